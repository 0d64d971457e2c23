// The Omnibus Rule and HITECH screens' topics: their documents, and the web topics that
// open a page and fall back to topic 1.

#include "InfoScreenRun.h"

#include "infoscreens/ui/HITECHform1.h"
#include "infoscreens/ui/Omibusform1.h"
#include "platform/richtext/RichTextBox.h"
#include "platform/threed/SSPanel.h"

#include <QSignalSpy>

namespace {

// Index 5 builds the HITECH screen; any other index, 6 in these tests, builds the Omnibus one.
InfoScreenFrame* makeScreen(int index, const ProgramFolder& folder, const Seams& seams, ScreenNavigation& nav)
{
    if (index == 5)
        return new HITECHform1(folder, seams, nav);
    return new Omibusform1(folder, seams, nav);
}

const char* nameOf(int index)
{
    // Uses the same index rule as makeScreen and names the test rows after the screen's class.
    return index == 5 ? "HITECHform1" : "Omibusform1";
}

QString topicOneDocument(int index)
{
    // The document that topic 1 shows on each screen.
    return index == 5 ? QStringLiteral("HITECH1.Fl1") : QStringLiteral("HHSNewsRelease.Fl1");
}

QString topicOneCaption(int index)
{
    return index == 5 ? QStringLiteral("HITECH Rule - Impact of HITECH Rule on The Security Rule")
                      : QStringLiteral("Omibus Rule - HHS News Release Concerning the Omnibus Rule");
}

// A per-test fixture. It resets HINFO1, sets the window mode, writes all three topic documents and
// builds the chosen screen.
struct RuleRun
{
    TempProgramFolder tmp;
    FakeSeams fakes;
    Seams seams;
    FakeNavigation nav;
    // A QPointer, so the destructor sees null if the screen is already gone, and deleting null
    // does nothing.
    QPointer<InfoScreenFrame> screen;

    explicit RuleRun(int index, int windowMode = 9, bool show = true)
    {
        ResetHinfo1();
        HINFO1().WindowMode = windowMode;
        seams = fakes.seams();
        // Each document's text is its own marker, so a test can tell which file the box is
        // showing.
        for (const char* f : {"HHSNewsRelease.Fl1", "HITECH1.Fl1", "HITECH2.Fl1"})
            tmp.put(QString::fromLatin1(f), rtfDocument({markerOf(QString::fromLatin1(f))}));
        screen = makeScreen(index, tmp.folder(), seams, nav);
        // Passing show as false lets a test check layout or attach a spy before the first Show.
        if (show)
            screen->Show();
    }
    ~RuleRun()
    {
        delete screen.data();
        // Deletions posted while the screen is torn down are flushed here, before the members,
        // including the temp folder, are destroyed.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

// Returns the index of the one button drawn in the selected style in red 0xFF0000, or -1 if none
// is. It returns -2 if more than one is marked, and -3 at once if an unmarked button is not plain
// unselected with colour 0. For example, only button 1 marked in a row of four gives 1.
int markedIn(const QList<SSCommand*>& row)
{
    int found = -1;
    for (int i = 0; i < row.size(); ++i) {
        const bool marked =
            row[i]->buttonStyle() == SSCommand::SelectedStyle && row[i]->foreColor() == 0xFF0000u;
        if (marked)
            found = found == -1 ? i : -2;
        else if (row[i]->buttonStyle() != SSCommand::UnselectedStyle || row[i]->foreColor() != 0u)
            return -3;
    }
    return found;
}

// The widget's current rect in twips, after any rescaling.
QRect twips(const QWidget* w)
{
    return ElasticRescaler::currentTwips(w);
}

} // namespace

class TestRuleScreens : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { installFontSubstitutions(); }

    void topicRowsAsLaidOut_data();
    void topicRowsAsLaidOut();
    void firstShowPressesTopicOneTwice_data();
    void firstShowPressesTopicOneTwice();
    void webTopics_data();
    void webTopics();
    void documentTopics_data();
    void documentTopics();
    void switchingDocumentsKeepsTheBox();
    void panelHeightByDisplayMode_data();
    void panelHeightByDisplayMode();
    void unreadableDocumentLeavesTheBoxEmpty();
};

void TestRuleScreens::topicRowsAsLaidOut_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("topic");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("toolTip");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("width");
    QTest::newRow("Omnibus 0") << 6 << 0 << "View the Final Omnibus Rule (PDF on Internet)"
                               << "Final Omibus Bill (PDF)" << 0 << 4260;
    QTest::newRow("Omnibus 1") << 6 << 1 << "HHS News Release Concerning the Omnibus Rule"
                               << "HHS News Release" << 4315 << 4400;
    QTest::newRow("Omnibus 2") << 6 << 2 << "AMA Summary (PDF on Internet)"
                               << "AMA Summary (PDF)" << 8775 << 3060;
    QTest::newRow("Omnibus 3") << 6 << 3 << "ADA Updates (Internet)"
                               << "ADA Updates" << 11890 << 3100;
    QTest::newRow("HITECH 0") << 5 << 0 << "Modifications to HIPAA Under HITECH Rule (PDF on Internet)"
                              << "HITECH Rule (PDF)" << 0 << 5400;
    QTest::newRow("HITECH 1") << 5 << 1 << "Impact of HITECH Rule on The Security Rule"
                              << "Impact of HITECH Rule On Security Rule" << 5430 << 4800;
    QTest::newRow("HITECH 2") << 5 << 2 << "HITECH changes to HIPAA Enforcement"
                              << "HITECH changes to HIPAA Enforcement" << 10275 << 4730;
}

void TestRuleScreens::topicRowsAsLaidOut()
{
    QFETCH(int, index);
    QFETCH(int, topic);
    QFETCH(QString, caption);
    QFETCH(QString, toolTip);
    QFETCH(int, left);
    QFETCH(int, width);
    RuleRun run(index, 9, false);
    // HITECH has three topic buttons, Omnibus four.
    QCOMPARE(run.screen->SSCommand11.size(), index == 5 ? 3 : 4);
    SSCommand* button = run.screen->SSCommand11[topic];
    QCOMPARE(button->caption(), caption);
    QCOMPARE(button->toolTip(), toolTip);
    QCOMPARE(ElasticRescaler::designRect(button), QRect(left, 415, width, 345));
}

void TestRuleScreens::firstShowPressesTopicOneTwice_data()
{
    QTest::addColumn<int>("index");
    QTest::newRow(nameOf(5)) << 5;
    QTest::newRow(nameOf(6)) << 6;
}

void TestRuleScreens::firstShowPressesTopicOneTwice()
{
    QFETCH(int, index);
    RuleRun run(index, 9, false);
    // The spy counts Click signals from the topic 1 button across the first Show.
    QSignalSpy presses(run.screen->SSCommand11[1], &SSCommand::Click);
    run.screen->Show();
    // Once by the load step, once by the activation.
    QCOMPARE(presses.count(), 2);
    QCOMPARE(run.screen->ShownTopic, 1);
    QCOMPARE(markedIn(run.screen->SSCommand11), 1);
    QCOMPARE(run.screen->windowTitle(), topicOneCaption(index));
    QCOMPARE(run.screen->RText1->text(), markerOf(topicOneDocument(index)));
    // The document box offers no edit context menu.
    QVERIFY(!run.screen->RText1->editContextMenu());
}

void TestRuleScreens::webTopics_data()
{
    QTest::addColumn<int>("index");
    // Each row names a topic that opens a web address instead of a document.
    QTest::addColumn<int>("topic");
    QTest::addColumn<QString>("address");
    QTest::newRow("Omnibus 0") << 6 << 0
                               << "https://www.govinfo.gov/content/pkg/FR-2013-01-25/pdf/2013-01073.pdf";
    QTest::newRow("Omnibus 2") << 6 << 2 << "https://www.ama-assn.org";
    QTest::newRow("Omnibus 3") << 6 << 3 << "https://www.ada.org";
    QTest::newRow("HITECH 0") << 5 << 0 << "https://www.govinfo.gov/link/fr/75/40868?link-type=pdf";
}

void TestRuleScreens::webTopics()
{
    QFETCH(int, index);
    QFETCH(int, topic);
    QFETCH(QString, address);
    RuleRun run(index);
    InfoScreenFrame* s = run.screen;
    // A document changed since it was shown: the fall back to topic 1 reads it again.
    run.tmp.put(topicOneDocument(index), rtfDocument({QStringLiteral("Read again")}));
    // On HITECH, topic 2 is shown first, so the return to topic 1 after the web page is a real
    // change of document.
    if (index == 5)
        s->SSCommand11[2]->click();
    const int shownBefore = s->ShownTopic;
    const QString captionBefore = s->windowTitle();

    // What the screen looks like while the page is handed over.
    int shownThen = -1;
    QString textThen;
    QString captionThen;
    bool busyThen = false;
    int markedThen = -1;
    // The fake web opener records the screen's state at the moment the page is handed over.
    run.fakes.web.onOpen = [&](const QUrl&) {
        shownThen = s->ShownTopic;
        textThen = s->RText1->text();
        captionThen = s->windowTitle();
        busyThen = BusyCursorIsOn();
        markedThen = markedIn(s->SSCommand11);
    };
    s->SSCommand11[topic]->click();

    QCOMPARE(run.fakes.web.opened, QList<QUrl>{QUrl(address)});
    // During the hand-over the shown topic and caption are unchanged and the box is already empty.
    // The busy cursor is on, and the pressed web button is already marked.
    QCOMPARE(shownThen, shownBefore);
    QCOMPARE(captionThen, captionBefore);
    QCOMPARE(textThen, QString());
    QVERIFY(busyThen);
    QCOMPARE(markedThen, topic);
    // Then topic 1.
    QCOMPARE(s->ShownTopic, 1);
    QCOMPARE(markedIn(s->SSCommand11), 1);
    QCOMPARE(s->windowTitle(), topicOneCaption(index));
    QCOMPARE(s->RText1->text(), QStringLiteral("Read again"));
    QVERIFY(!BusyCursorIsOn());

    // A page that cannot be handed over is not reported and the fall back is the same.
    run.fakes.web.handedOver = false;
    run.fakes.web.onOpen = nullptr;
    s->SSCommand11[topic]->click();
    QCOMPARE(s->ShownTopic, 1);
    QCOMPARE(s->RText1->text(), QStringLiteral("Read again"));
    // No prompt was queued, so verifyDone confirms that none was shown.
    QVERIFY(run.fakes.prompts.verifyDone());
}

void TestRuleScreens::documentTopics_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("topic");
    QTest::addColumn<QString>("document");
    QTest::addColumn<QString>("caption");
    QTest::newRow("Omnibus 1") << 6 << 1 << "HHSNewsRelease.Fl1"
                               << "Omibus Rule - HHS News Release Concerning the Omnibus Rule";
    QTest::newRow("HITECH 1") << 5 << 1 << "HITECH1.Fl1"
                              << "HITECH Rule - Impact of HITECH Rule on The Security Rule";
    QTest::newRow("HITECH 2") << 5 << 2 << "HITECH2.Fl1"
                              << "HITECH Rule - HITECH changes to HIPAA Enforcement";
}

void TestRuleScreens::documentTopics()
{
    QFETCH(int, index);
    QFETCH(int, topic);
    QFETCH(QString, document);
    QFETCH(QString, caption);
    RuleRun run(index);
    InfoScreenFrame* s = run.screen;
    s->SSCommand11[topic]->click();
    QCOMPARE(s->ShownTopic, topic);
    QCOMPARE(markedIn(s->SSCommand11), topic);
    QCOMPARE(s->windowTitle(), caption);
    QCOMPARE(s->RText1->text(), markerOf(document));
    QVERIFY(s->RText1->isVisible());
    QVERIFY(!s->RText1->editContextMenu());
    // The box is 0.978 of the panel's height.
    QCOMPARE_TWIPS(twips(s->RText1).height(), 0.978 * twips(s->SSPanel1).height());
    // Document topics never open a web page.
    QVERIFY(run.fakes.web.opened.isEmpty());

    // Pressed again, it reads the document again.
    run.tmp.put(document, rtfDocument({QStringLiteral("Second edition")}));
    s->SSCommand11[topic]->click();
    QCOMPARE(s->RText1->text(), QStringLiteral("Second edition"));
}

void TestRuleScreens::switchingDocumentsKeepsTheBox()
{
    RuleRun run(5);
    InfoScreenFrame* s = run.screen;
    // The box's twips rect is kept from the first document, and switching topics back and forth
    // must not change it.
    const QRect box = twips(s->RText1);
    s->SSCommand11[2]->click();
    QCOMPARE(twips(s->RText1), box);
    s->SSCommand11[1]->click();
    QCOMPARE(twips(s->RText1), box);
    QCOMPARE(s->RText1->text(), markerOf("HITECH1.Fl1"));
}

void TestRuleScreens::panelHeightByDisplayMode_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("mode");
    for (int index : {5, 6}) {
        // Each screen gets a row for display mode 9 and a row for mode 0.
        QTest::addRow("%s, 9", nameOf(index)) << index << 9;
        QTest::addRow("%s, 0", nameOf(index)) << index << 0;
    }
}

void TestRuleScreens::panelHeightByDisplayMode()
{
    QFETCH(int, index);
    QFETCH(int, mode);
    RuleRun run(index, mode);
    InfoScreenFrame* s = run.screen;
    s->SSCommand11[1]->click();
    const QRect panel = twips(s->SSPanel1);
    // Mode 9 keeps the design rect of the panel; mode 0 sizes the panel to 0.85 of the window
    // frame's height in twips.
    if (mode == 9)
        QCOMPARE(ElasticRescaler::designRect(s->SSPanel1), QRect(0, 720, 15015, 9690));
    else
        QCOMPARE_TWIPS(panel.height(), 0.85 * pixelsToTwips(s->frameGeometry().height()));
    QCOMPARE_TWIPS(twips(s->RText1).height(), 0.978 * panel.height());
}

void TestRuleScreens::unreadableDocumentLeavesTheBoxEmpty()
{
    RuleRun run(5);
    // HITECH2.Fl1 is removed after topic 1 has been shown, so the press on topic 2 cannot read it.
    QVERIFY(QFile::remove(run.tmp.folder().resolve(u"HITECH2.Fl1")));
    QCOMPARE(run.screen->RText1->text(), markerOf("HITECH1.Fl1"));
    run.fakes.prompts.expect(PromptIcon::Exclamation, QStringLiteral("Document Not Available"),
                             QStringLiteral("The document HITECH2.Fl1 could not be read from the program folder.\n"
                                            "Installing Kestrune again restores the program's own documents."));
    QString captionWhileTold;
    // The caption is captured while the prompt is up, which shows that it changes to topic 2
    // before the user is told.
    run.fakes.prompts.whileShown([&] { captionWhileTold = run.screen->windowTitle(); });
    run.screen->SSCommand11[2]->click();
    QCOMPARE(captionWhileTold, QStringLiteral("HITECH Rule - HITECH changes to HIPAA Enforcement"));
    // The unreadable document leaves the box empty while the topic still counts as shown.
    QCOMPARE(run.screen->RText1->text(), QString());
    QCOMPARE(run.screen->windowTitle(), QStringLiteral("HITECH Rule - HITECH changes to HIPAA Enforcement"));
    QCOMPARE(run.screen->ShownTopic, 2);
    QVERIFY(run.fakes.prompts.verifyDone());
}

QTEST_MAIN(TestRuleScreens)
#include "tst_rulescreens.moc"
