// The Miscellaneous screen's topics, its page of web links and their press effect, and
// the rules of the frame it shares with the Omnibus Rule and HITECH screens: the Ctrl
// key and the right-button popups.

#include "InfoScreenRun.h"

#include "infoscreens/ui/HITECHform1.h"
#include "infoscreens/ui/Miscform1.h"
#include "infoscreens/ui/Omibusform1.h"
#include "platform/richtext/RichTextBox.h"
#include "platform/threed/SSPanel.h"
#include "printing/ui/PrintOptionsPanel.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QPushButton>

namespace {

using Run = InfoScreenRun<Miscform1>;

// The six documents the topics read, in no topic order: topics_data maps topics 0, 1, 3, 4, 5 and
// 6 to them, and topic 2 has none because it shows the web-links page.
const QStringList MiscDocuments = {"Misc2.Fl1",  "Misc1.Fl1",  "Misc57.Fl1",
                                   "Misc56.Fl1", "Wksht1.Fl1", "Wksht2.Fl1"};

// Puts the six documents in place before the screen is shown. Tests that must alter or remove one
// first, such as worksheetWidthRule, call documents and show themselves.
void open(Run& run)
{
    run.documents(MiscDocuments);
    run.show();
}

// The rectangle as the rescaler holds it now, in twips. designRect, used elsewhere, gives the
// laid-out rectangle instead.
QRect twips(const QWidget* w)
{
    return ElasticRescaler::currentTwips(w);
}

// Returns the index of the one button whose style is SelectedStyle with fore colour 0xFF0000. It
// returns -1 if none is marked and -2 if more than one is. It returns -3 as soon as any button is
// neither marked nor UnselectedStyle with fore colour 0. A topic compared against any negative
// result fails.
int markedIn(const QList<SSCommand*>& row)
{
    int found = -1;
    for (int i = 0; i < row.size(); ++i) {
        const bool marked =
            row[i]->buttonStyle() == SSCommand::SelectedStyle && row[i]->foreColor() == 0xFF0000u;
        // The first mark records its index. A second mark sets -2, which later marks keep because
        // found is no longer -1. For example, marks at 1 and 4 give 1, then -2.
        if (marked)
            found = found == -1 ? i : -2;
        else if (row[i]->buttonStyle() != SSCommand::UnselectedStyle || row[i]->foreColor() != 0u)
            return -3;
    }
    return found;
}

// The width a label in Times New Roman 9.75 takes for the widest of the lines.
double labelTwips(const QStringList& lines)
{
    // The font is built by hand, not taken from any widget, so the measure depends only on the
    // lines and the font substitutions installed for the run.
    QFont font(QStringLiteral("Times New Roman"));
    font.setPointSizeF(9.75);
    const QFontMetricsF metrics(font);
    double widest = 0;
    for (const QString& line : lines)
        widest = std::max(widest, metrics.horizontalAdvance(line));
    // Converts the widest pixel advance to twips at 15 per pixel. For example, a widest line of
    // 200 pixels gives 3000 twips.
    return widest * 15;
}

// The links of the page: label index, caption, top, tool tip and address.
struct LinkRow
{
    // The slot in Label4. Slots 3 and 4 carry no link, and topics checks that they are null.
    int index;
    const char* caption;
    // The top in design twips. The rows step by 720, from 2520 to 5400.
    int top;
    const char* toolTip;
    const char* address;
};
// The five rows, at Label4 slots 0, 1, 2, 5 and 6, drive webLinksPage, topics and linkLabels
// alike. A caption written with a double ampersand shows a single one, which webLinksPage checks
// through the accessible name.
const LinkRow Links[] = {
    {0, "Office of Civil Rights", 2520, " Official Government Website ",
     "https://www.hhs.gov/ocr/index.html"},
    {1, "U.S. Department of Health and Human Services", 3240, " Official Government Website ",
     "https://www.hhs.gov/hipaa/index.html"},
    {2, "Centers for Medicare && Medicaid Services (CMS)", 3960, " Official Government Website ",
     "https://www.cms.gov"},
    {5, "NIST Special Publications (800 Series)", 4680,
     " Contains several publications that may be useful, like SP 800-66 ",
     "https://csrc.nist.gov/publications/sp800"},
    {6, "Workgroup for Electronic Data Interchange (WEDI)", 5400,
     " Contains helpful HIPAA security information ", "https://www.wedi.org"},
};

// Index 3 gives Miscform1 and 5 gives HITECHform1. Any other index, 6 in the tests, gives
// Omibusform1. The same index names the screen's own tab, SSCommand4_ with that number, in
// rightButtonPopups.
InfoScreenFrame* makeScreen(int index, const ProgramFolder& folder, const Seams& seams, ScreenNavigation& nav)
{
    switch (index) {
    case 3:
        return new Miscform1(folder, seams, nav);
    case 5:
        return new HITECHform1(folder, seams, nav);
    default:
        return new Omibusform1(folder, seams, nav);
    }
}

// Mirrors makeScreen's choice so that data-driven row names show which screen a row builds.
const char* nameOf(int index)
{
    return index == 3 ? "Miscform1" : index == 5 ? "HITECHform1" : "Omibusform1";
}

// Any of the three screens, with every document in place.
struct FrameRun
{
    // Members are destroyed in reverse order after the destructor body. The screen is deleted in
    // that body, so the folder, fakes and navigation outlive it.
    TempProgramFolder tmp;
    FakeSeams fakes;
    Seams seams;
    FakeNavigation nav;
    QPointer<InfoScreenFrame> screen;

    // The global info is reset and WindowMode set to 9 before the screen exists. Every document of
    // all three screens is written with its marker as the first paragraph and a second paragraph
    // after it. The second paragraph gives text beyond the first paragraph for ctrlKey's selection
    // from 3 of length 8.
    explicit FrameRun(int index)
    {
        ResetHinfo1();
        HINFO1().WindowMode = 9;
        seams = fakes.seams();
        for (const QString& f :
             MiscDocuments + QStringList{"HHSNewsRelease.Fl1", "HITECH1.Fl1", "HITECH2.Fl1"})
            tmp.put(f, rtfDocument({markerOf(f), QStringLiteral("A second paragraph of the document")}));
        // seams is filled from the fakes before the screen is built with it.
        screen = makeScreen(index, tmp.folder(), seams, nav);
        screen->Show();
    }
    // QPointer does not own the screen, so it is deleted explicitly. Posted deferred deletes are
    // then flushed so that objects scheduled with deleteLater go before the next test row.
    ~FrameRun()
    {
        screen->mO->hide();
        delete screen.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

} // namespace

class TestMiscScreen : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs initTestCase once before all test functions, so every font measure below uses
    // the same substitutions.
    void initTestCase() { installFontSubstitutions(); }

    void topicRowAsLaidOut_data();
    void topicRowAsLaidOut();
    void topics_data();
    void topics();
    void printPanelClosedByTheFirstTopics_data();
    void printPanelClosedByTheFirstTopics();
    void aboutBoxBringsTopicOneBack();
    void panelHeightByDisplayMode_data();
    void panelHeightByDisplayMode();
    void worksheetWidthRule_data();
    void worksheetWidthRule();
    void unreadableDocumentLeavesTheBoxEmpty();
    void webLinksPage();
    void webLinksPageEndsInsideItsPanel_data();
    void webLinksPageEndsInsideItsPanel();
    void linkLabels_data();
    void linkLabels();
    void linkLabelPressEffect_data();
    void linkLabelPressEffect();
    void ctrlKey_data();
    void ctrlKey();
    void rightButtonPopups_data();
    void rightButtonPopups();
};

// Each topic's design rectangle. Buttons follow each other with gaps of 25 to 40 twips. Topic 4
// sits at 12300, to the right of topics 5 and 6, so index order is not left-to-right order.
void TestMiscScreen::topicRowAsLaidOut_data()
{
    QTest::addColumn<int>("topic");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("width");
    QTest::newRow("0") << 0 << "Disclaimer" << 0 << 1300;
    QTest::newRow("1") << 1 << "Program Information" << 1330 << 2000;
    QTest::newRow("2") << 2 << "HIPAA Web Links" << 3360 << 1900;
    QTest::newRow("3") << 3 << "Risk Anlysis Worksheet" << 5290 << 2400;
    QTest::newRow("4") << 4 << "Sample Incident Report" << 12300 << 2700;
    QTest::newRow("5") << 5 << "Risk Anlysis Sample #1" << 7730 << 2245;
    QTest::newRow("6") << 6 << "Risk Anlysis Sample #2" << 10000 << 2260;
}

void TestMiscScreen::topicRowAsLaidOut()
{
    QFETCH(int, topic);
    QFETCH(QString, caption);
    QFETCH(int, left);
    QFETCH(int, width);
    Run run;
    SSCommand* button = run.screen->SSCommand11[topic];
    QCOMPARE(button->objectName(), QStringLiteral("SSCommand11_%1").arg(topic));
    QCOMPARE(button->caption(), caption);
    // Every topic button shares the top 415 and the height 345. Only left and width vary.
    QCOMPARE(ElasticRescaler::designRect(button), QRect(left, 415, width, 345));
    QCOMPARE(button->cursor().shape(), Qt::PointingHandCursor);
}

void TestMiscScreen::topics_data()
{
    QTest::addColumn<int>("topic");
    QTest::addColumn<QString>("document"); // empty: the web-links page
    QTest::addColumn<bool>("worksheet");   // measured by Misc57.Fl1, copy and print offered
    QTest::newRow("0") << 0 << "Misc2.Fl1" << false;
    QTest::newRow("1") << 1 << "Misc1.Fl1" << false;
    QTest::newRow("2") << 2 << "" << false;
    QTest::newRow("3") << 3 << "Misc57.Fl1" << true;
    QTest::newRow("4") << 4 << "Misc56.Fl1" << true;
    QTest::newRow("5") << 5 << "Wksht1.Fl1" << true;
    QTest::newRow("6") << 6 << "Wksht2.Fl1" << true;
}

void TestMiscScreen::topics()
{
    QFETCH(int, topic);
    QFETCH(QString, document);
    QFETCH(bool, worksheet);
    Run run;
    open(run);
    Miscform1* s = run.screen;
    // From the page when the topic is a document and from a document when it is the page.
    s->SSCommand11[topic == 2 ? 4 : 2]->click();
    s->SSCommand11[topic]->click();

    // Both the recorded topic and the button marks must agree. markedIn also proves that exactly
    // one button is marked.
    QCOMPARE(s->ShownTopic, topic);
    QCOMPARE(markedIn(s->SSCommand11), topic);
    QCOMPARE(s->windowTitle(), QStringLiteral("Miscellaneous - ") + s->SSCommand11[topic]->caption());
    const QRect panel = twips(s->SSPanel1);
    const QRect box = twips(s->RText1);
    if (worksheet) {
        // Every worksheet topic is sized by Misc57.Fl1's widest line, even when another document
        // is shown. For example, a 2000-twip line gives a 2420-twip box at 90 percent of the panel
        // height.
        QCOMPARE_TWIPS(box.width(), 1.21 * labelTwips({markerOf("Misc57.Fl1")}));
        QCOMPARE_TWIPS(box.height(), 0.9 * panel.height());
    } else {
        QCOMPARE_TWIPS(box.width(), 0.98 * panel.width());
        QCOMPARE_TWIPS(box.height(), 0.98 * panel.height());
    }
    // The box is centred horizontally in the panel, whichever width rule applies.
    QCOMPARE_TWIPS(box.left(), panel.width() / 2.0 - box.width() / 2.0);
    // Only worksheet topics offer the box's own edit menu.
    QCOMPARE(s->RText1->editContextMenu(), worksheet);

    const bool page = document.isEmpty();
    QCOMPARE(s->RText1->isVisible(), !page);
    if (!page)
        QCOMPARE(s->RText1->text(), markerOf(document));
    QCOMPARE(s->Label1->isVisible(), page);
    QCOMPARE(s->Label3->isVisible(), page);
    for (const LinkRow& l : Links)
        QCOMPARE(s->Label4[l.index]->isVisible(), page);
    // The link array has gaps, so code walking Label4 must skip the null slots.
    QVERIFY(!s->Label4[3] && !s->Label4[4]);

    // The copy and print buttons and all four menu items show exactly on worksheet topics and hide
    // on the others.
    for (SSCommand* button : s->SSCommand2)
        QCOMPARE(button->isVisible(), worksheet);
    for (QAction* item : {s->mO1, s->mOClip, s->mO2, s->mOPrint})
        QCOMPARE(item->isVisible(), worksheet);
    QCOMPARE(s->mOClip->text(), QStringLiteral("&Copy to Clickboard"));
    QCOMPARE(s->mOPrint->text(), QStringLiteral("&Print Options"));

    // The topic on show, pressed again, reads its document again.
    if (!page) {
        // The file is rewritten under the open screen. Pressing the same topic again must show the
        // new text, so the document is read on every press, not kept from the first read.
        run.tmp.put(document, rtfDocument({QStringLiteral("Read again")}));
        s->SSCommand11[topic]->click();
        QCOMPARE(s->RText1->text(), QStringLiteral("Read again"));
    }
}

void TestMiscScreen::printPanelClosedByTheFirstTopics_data()
{
    QTest::addColumn<int>("topic");
    QTest::addColumn<bool>("stays");
    // Topics 0 to 2 close the print panel; topics 3 to 6 leave it open.
    for (int topic = 0; topic <= 6; ++topic)
        QTest::addRow("%d", topic) << topic << (topic >= 3);
}

void TestMiscScreen::printPanelClosedByTheFirstTopics()
{
    QFETCH(int, topic);
    QFETCH(bool, stays);
    Run run;
    open(run);
    // The print panel is opened from worksheet topic 3 through mOPrint, then another topic is
    // pressed. Topic 3 itself is among the rows that keep it.
    run.screen->SSCommand11[3]->click();
    run.screen->mOPrint->trigger();
    QVERIFY(run.screen->SSPanel80->isVisible());
    run.screen->SSCommand11[topic]->click();
    QCOMPARE(run.screen->SSPanel80->isVisible(), stays);
}

void TestMiscScreen::aboutBoxBringsTopicOneBack()
{
    Run run;
    open(run);
    Miscform1* s = run.screen;
    s->SSCommand11[3]->click();
    // SSCommand2[1] is the print button, per the control names in rightButtonPopups, and it opens
    // SSPanel80 like the menu item does.
    s->SSCommand2[1]->click();
    QVERIFY(s->SSPanel80->isVisible());
    // The action is found by object name, with no member in the test's view. Navigation must
    // record the screen as the about box's owner exactly once.
    s->findChild<QAction*>(QStringLiteral("mHA"))->trigger();
    QCOMPARE(run.nav.aboutOwners, QList<QWidget*>{s});
    // After the about box the screen is on topic 1, with its document, its single mark and the
    // print panel and print item hidden.
    QCOMPARE(s->ShownTopic, 1);
    QCOMPARE(markedIn(s->SSCommand11), 1);
    QCOMPARE(s->RText1->text(), markerOf("Misc1.Fl1"));
    QVERIFY(!s->SSPanel80->isVisible());
    QVERIFY(!s->mOPrint->isVisible());
}

void TestMiscScreen::panelHeightByDisplayMode_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("mode");
    // Each of the three screens is tried with WindowMode 9 and with 0.
    for (int index : {3, 5, 6}) {
        QTest::addRow("%s, 9", nameOf(index)) << index << 9;
        QTest::addRow("%s, 0", nameOf(index)) << index << 0;
    }
}

void TestMiscScreen::panelHeightByDisplayMode()
{
    QFETCH(int, index);
    QFETCH(int, mode);
    // The screen is built by hand so that WindowMode can be set before construction. The locals
    // are declared before it, so they are destroyed after it.
    TempProgramFolder tmp;
    FakeSeams fakes;
    Seams seams = fakes.seams();
    FakeNavigation nav;
    ResetHinfo1();
    HINFO1().WindowMode = mode;
    std::unique_ptr<InfoScreenFrame> screen(makeScreen(index, tmp.folder(), seams, nav));
    // The design rectangle is captured before Show so that any change made while showing or
    // switching topics would differ from it.
    const QRect laidOut = ElasticRescaler::designRect(screen->SSPanel1);
    screen->Show();
    for (int topic = 0; topic < screen->SSCommand11.size(); ++topic) {
        screen->SSCommand11[topic]->click();
        // With mode 9 the panel keeps its laid-out rectangle. Otherwise it takes 85 percent of the
        // window's frame height. For example, an 8000-twip frame gives a 6800-twip panel.
        if (mode == 9) {
            QCOMPARE(ElasticRescaler::designRect(screen->SSPanel1), laidOut);
        } else {
            const int window = pixelsToTwips(screen->frameGeometry().height());
            QCOMPARE_TWIPS(twips(screen->SSPanel1).height(), 0.85 * window);
        }
    }
    // The screen is released before the deferred deletes are flushed, so its deleteLater children
    // go inside the test.
    screen.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TestMiscScreen::worksheetWidthRule_data()
{
    QTest::addColumn<QStringList>("lines"); // of Misc57.Fl1; none: missing
    QTest::addColumn<bool>("measured");
    QTest::newRow("short lines") << QStringList{"Risk Analysis Worksheet", "Threat",
                                                "Vulnerability and likelihood"}
                                 << true;
    // A 400-character line is wider than the panel, and a missing file has no lines to measure.
    // Both fall back to 98 percent of the panel width.
    QTest::newRow("a line wider than the panel") << QStringList{QString(400, u'W')} << false;
    QTest::newRow("missing") << QStringList() << false;
}

void TestMiscScreen::worksheetWidthRule()
{
    QFETCH(QStringList, lines);
    QFETCH(bool, measured);
    Run run;
    // Misc57.Fl1 is replaced or removed after the documents are placed and before show, so the
    // screen never sees the default version.
    run.documents(MiscDocuments);
    if (lines.isEmpty())
        QVERIFY(QFile::remove(run.tmp.folder().resolve(u"Misc57.Fl1")));
    else
        run.tmp.put(QStringLiteral("Misc57.Fl1"), rtfDocument(lines));
    run.show();
    Miscform1* s = run.screen;
    const int panelWidth = twips(s->SSPanel1).width();
    // For example, a labelTwips of 3000 expects a 3630-twip box. Either rule must still fit inside
    // the panel, which the last check proves.
    const double expected = measured ? 1.21 * labelTwips(lines) : 0.98 * panelWidth;
    // The one measure serves every worksheet and sample.
    for (int topic : {3, 4, 5, 6}) {
        s->SSCommand11[topic]->click();
        const QRect box = twips(s->RText1);
        QCOMPARE_TWIPS(box.width(), expected);
        QCOMPARE_TWIPS(box.left(), panelWidth / 2.0 - box.width() / 2.0);
        QVERIFY(box.left() >= 0 && box.width() <= panelWidth);
    }
}

void TestMiscScreen::unreadableDocumentLeavesTheBoxEmpty()
{
    Run run;
    open(run);
    // Misc1.Fl1 is removed after the screen is open, so the failure comes from reading on the
    // press and not from showing.
    QVERIFY(QFile::remove(run.tmp.folder().resolve(u"Misc1.Fl1")));
    run.screen->SSCommand11[0]->click();
    QCOMPARE(run.screen->RText1->text(), markerOf("Misc2.Fl1"));
    // The prompt fake expects exactly this icon, title and text. verifyDone later proves that it
    // was shown.
    run.fakes.prompts.expect(PromptIcon::Exclamation, QStringLiteral("Document Not Available"),
                             QStringLiteral("The document Misc1.Fl1 could not be read from the program folder.\n"
                                            "Installing Kestrune again restores the program's own documents."));
    // Told under the topic it belongs to, never under the one shown before.
    QString captionWhileTold;
    // The title is captured while the prompt is up, to prove that the caption switches before the
    // message appears.
    run.fakes.prompts.whileShown([&] { captionWhileTold = run.screen->windowTitle(); });
    run.screen->SSCommand11[1]->click();
    QCOMPARE(captionWhileTold, QStringLiteral("Miscellaneous - Program Information"));
    // The box is emptied rather than left with Misc2.Fl1's text from the topic shown before.
    QCOMPARE(run.screen->RText1->text(), QString());
    QCOMPARE(run.screen->windowTitle(), QStringLiteral("Miscellaneous - Program Information"));
    QVERIFY(run.fakes.prompts.verifyDone());
}

void TestMiscScreen::webLinksPage()
{
    Run run;
    open(run);
    Miscform1* s = run.screen;
    s->SSCommand11[2]->click();
    QCOMPARE(s->Label1->text(), QStringLiteral("HIPAA Web Links"));
    // Label1 frames the whole page, and its blue colour is what webLinksPageEndsInsideItsPanel
    // looks for along the bottom border.
    QCOMPARE(ElasticRescaler::designRect(s->Label1), QRect(195, 105, 14625, 9330));
    QCOMPARE(s->Label1->font().pointSizeF(), 18.0);
    QVERIFY(s->Label1->font().bold());
    QCOMPARE(s->Label1->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    QVERIFY(s->Label1->alignment() & Qt::AlignHCenter);
    QCOMPARE(s->Label3->text(),
             QStringLiteral(
                 "The following websites contain additional HIPAA information that may be of use to you.  "
                 "If your internet provider is running in the background, just click on the link and "
                 "you will be taken to that site."));
    QCOMPARE(ElasticRescaler::designRect(s->Label3), QRect(1410, 1080, 12510, 1290));
    QCOMPARE(s->Label3->font().pointSizeF(), 14.25);
    for (const LinkRow& l : Links) {
        QPushButton* label = s->Label4[l.index];
        QCOMPARE(label->objectName(), QStringLiteral("Label4_%1").arg(l.index));
        QCOMPARE(label->text(), QString::fromLatin1(l.caption));
        QCOMPARE(label->accessibleName(), QString::fromLatin1(l.caption).replace("&&", "&"));
        QCOMPARE(label->toolTip(), QString::fromLatin1(l.toolTip));
        const QRect place = ElasticRescaler::designRect(label);
        QCOMPARE(place.left(), 4995);
        QCOMPARE(place.top(), l.top);
        QCOMPARE(label->font().pointSizeF(), 15.75);
        QVERIFY(label->font().bold() && label->font().underline());
        QCOMPARE(label->cursor().shape(), Qt::PointingHandCursor);
        // Sized to the caption.
        QVERIFY(label->width() >= label->fontMetrics().horizontalAdvance(label->accessibleName()));
        // Tab focus lets linkLabels reach each link from the keyboard.
        QVERIFY(label->focusPolicy() & Qt::TabFocus);
    }
}

void TestMiscScreen::webLinksPageEndsInsideItsPanel_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QSize>("size"); // of the Action Area, which a normal window takes over
    // An invalid size leaves the Action Area and fake screen untouched. expandedTo keeps the fake
    // screen at least 1024 by 768, so 1001 by 740 becomes 1024 by 768, while 1280 by 1000 stays.
    QTest::newRow("full screen") << 0 << QSize();
    QTest::newRow("smaller display") << 9 << QSize(1001, 740);
    QTest::newRow("large window") << 9 << QSize(1280, 1000);
}

// The web-links page stands whole inside the document panel, on the window: its bottom
// border is drawn along its whole width, as its top border is.
void TestMiscScreen::webLinksPageEndsInsideItsPanel()
{
    QFETCH(int, mode);
    QFETCH(QSize, size);
    // The mode is given to the run so that it is in place before the screen is built.
    Run run(mode);
    if (size.isValid()) {
        run.nav.actionArea.resize(size);
        run.fakes.screen.size = size.expandedTo({1024, 768});
    }
    open(run);
    Miscform1* s = run.screen;
    s->SSCommand11[2]->click();
    QCoreApplication::processEvents();
    QVERIFY(s->Label1->isVisible());

    QWidget* window = s;
    // Maps a widget-local rectangle into the window's coordinates so that rectangles of different
    // widgets can be compared.
    auto shown = [window](const QWidget* w, const QRect& r) {
        return r.translated(w->mapTo(window, QPoint(0, 0)));
    };
    const QRect page = shown(s->Label1, s->Label1->rect());
    // contentsRect leaves out the panel's frame, so the page must also clear the border.
    const QRect panel = shown(s->SSPanel1, s->SSPanel1->contentsRect());
    const QRect surface = shown(s->centralWidget(), s->centralWidget()->rect());
    QVERIFY2(panel.contains(page) && surface.contains(page),
             qPrintable(QStringLiteral("page %1 to %2, panel to %3, window to %4")
                            .arg(page.top())
                            .arg(page.bottom())
                            .arg(panel.bottom())
                            .arg(surface.bottom())));

    // Each column's pixel on the page's bottom row must match its pixel on the top row. A bottom
    // border clipped or cut off anywhere shows as a count above zero.
    const QImage drawn = s->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    int differing = 0;
    for (int x = page.left(); x <= page.right(); ++x)
        differing += drawn.pixel(x, page.top()) != drawn.pixel(x, page.bottom());
    QVERIFY2(differing == 0,
             qPrintable(QStringLiteral("%1 pixels of the bottom border missing").arg(differing)));
    // The middle of the bottom row must be the label's blue, not the panel's background.
    QCOMPARE(drawn.pixelColor(page.left() + page.width() / 2, page.bottom()), QColor(0, 0, 255));
}

void TestMiscScreen::linkLabels_data()
{
    QTest::addColumn<int>("label");
    QTest::addColumn<QString>("address");
    for (const LinkRow& l : Links)
        QTest::addRow("%d", l.index) << l.index << l.address;
}

void TestMiscScreen::linkLabels()
{
    QFETCH(int, label);
    QFETCH(QString, address);
    Run run;
    open(run);
    run.screen->SSCommand11[2]->click();
    // A left click and then Space each open the row's address once, so the list grows to two equal
    // entries. Neither press changes the topic or the title.
    QTest::mouseClick(run.screen->Label4[label], Qt::LeftButton);
    QCOMPARE(run.fakes.web.opened, QList<QUrl>{QUrl(address)});
    // From the keyboard, as a reader of the screen would press it.
    run.screen->Label4[label]->setFocus();
    QTest::keyClick(run.screen->Label4[label], Qt::Key_Space);
    QCOMPARE(run.fakes.web.opened, (QList<QUrl>{QUrl(address), QUrl(address)}));
    QCOMPARE(run.screen->ShownTopic, 2);
    QCOMPARE(run.screen->windowTitle(), QStringLiteral("Miscellaneous - HIPAA Web Links"));
}

void TestMiscScreen::linkLabelPressEffect_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("opens");
    QTest::newRow("left") << int(Qt::LeftButton) << true;
    QTest::newRow("right") << int(Qt::RightButton) << false;
}

void TestMiscScreen::linkLabelPressEffect()
{
    QFETCH(int, button);
    QFETCH(bool, opens);
    Run run;
    open(run);
    Miscform1* s = run.screen;
    s->SSCommand11[2]->click();
    // Slot 5 is one of the five link labels in Links.
    QPushButton* label = s->Label4[5];
    const int top = twips(label).top();
    QTest::mousePress(label, Qt::MouseButton(button));
    // A press of either button records the label's top in LabelPressTop and lowers the label by 45
    // twips. Release puts it back at the recorded top.
    QCOMPARE(s->LabelPressTop, top);
    QCOMPARE(twips(label).top(), top + 45);
    QTest::mouseRelease(label, Qt::MouseButton(button));
    QCOMPARE(twips(label).top(), top);
    // Only the left button opens the address. The right button gives the press effect without
    // opening anything, and after pending events mO is not visible.
    QCOMPARE(run.fakes.web.opened.size(), opens ? 1 : 0);
    QCoreApplication::processEvents();
    QVERIFY(!s->mO->isVisible());
}

void TestMiscScreen::ctrlKey_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("topic");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("collapses");
    const int ctrl = Qt::ControlModifier;
    const int ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
    // Ctrl alone empties the selection on the document topics of each screen. It does nothing on
    // the Miscellaneous worksheet topics 3 and 6, and with Shift held.
    QTest::newRow("Miscellaneous 0, Ctrl") << 3 << 0 << ctrl << true;
    QTest::newRow("Miscellaneous 1, Ctrl") << 3 << 1 << ctrl << true;
    QTest::newRow("Miscellaneous 1, Ctrl Shift") << 3 << 1 << ctrlShift << false;
    QTest::newRow("Miscellaneous 3, Ctrl") << 3 << 3 << ctrl << false;
    QTest::newRow("Miscellaneous 6, Ctrl") << 3 << 6 << ctrl << false;
    QTest::newRow("HITECH 1, Ctrl") << 5 << 1 << ctrl << true;
    QTest::newRow("HITECH 2, Ctrl") << 5 << 2 << ctrl << true;
    QTest::newRow("HITECH 2, Ctrl Shift") << 5 << 2 << ctrlShift << false;
    QTest::newRow("Omnibus 1, Ctrl") << 6 << 1 << ctrl << true;
    QTest::newRow("Omnibus 1, Ctrl Shift") << 6 << 1 << ctrlShift << false;
}

void TestMiscScreen::ctrlKey()
{
    QFETCH(int, index);
    QFETCH(int, topic);
    QFETCH(int, modifiers);
    QFETCH(bool, collapses);
    FrameRun run(index);
    InfoScreenFrame* s = run.screen;
    s->SSCommand11[topic]->click();
    QCOMPARE(s->ShownTopic, topic);
    // Selecting from 3 for 8 characters makes the collapse visible: start and length both drop to
    // 0.
    s->RText1->setSelStart(3);
    s->RText1->setSelLength(8);
    QTest::keyClick(s->RText1, Qt::Key_Control, Qt::KeyboardModifiers(modifiers));
    QCOMPARE(s->RText1->selStart(), collapses ? 0 : 3);
    QCOMPARE(s->RText1->selLength(), collapses ? 0 : 8);
}

void TestMiscScreen::rightButtonPopups_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("topic");
    QTest::addColumn<QString>("control");
    QTest::addColumn<bool>("popup");
    // Topic 1 is shown on each screen. A control is found by object name, so surface must be a
    // widget named so on every screen. Own tab is SSCommand4_ with the screen's own index.
    for (int index : {3, 5, 6}) {
        QTest::addRow("%s, window", nameOf(index)) << index << 1 << "surface" << true;
        QTest::addRow("%s, panel", nameOf(index)) << index << 1 << "SSPanel1" << true;
        QTest::addRow("%s, tab", nameOf(index)) << index << 1 << "SSCommand4_2" << true;
        QTest::addRow("%s, own tab", nameOf(index))
            << index << 1 << QStringLiteral("SSCommand4_%1").arg(index) << true;
        QTest::addRow("%s, topic", nameOf(index)) << index << 1 << "SSCommand11_0" << true;
        // A document box without its own menu leaves the right button alone.
        QTest::addRow("%s, document box", nameOf(index)) << index << 1 << "RText1" << false;
    }
    // The copy and print buttons exist only on worksheet topics, hence topic 3. Label1 exists only
    // on the links page, hence topic 2.
    QTest::newRow("Miscform1, copy button") << 3 << 3 << "SSCommand2_0" << true;
    QTest::newRow("Miscform1, print button") << 3 << 3 << "SSCommand2_1" << true;
    QTest::newRow("Miscform1, links page") << 3 << 2 << "Label1" << true;
}

void TestMiscScreen::rightButtonPopups()
{
    QFETCH(int, index);
    QFETCH(int, topic);
    QFETCH(QString, control);
    QFETCH(bool, popup);
    FrameRun run(index);
    InfoScreenFrame* s = run.screen;
    s->SSCommand11[topic]->click();
    QWidget* widget = s->findChild<QWidget*>(control);
    QVERIFY(widget && widget->isVisible());
    QPoint at(3, 3);
    // Other controls are clicked 3 pixels in from their corner. The surface is clicked at a point
    // chosen to fall outside every button.
    if (control == QLatin1String("surface")) {
        // Between two buttons of the topic row.
        const int gap = index == 3 ? 1315 : index == 5 ? 5415 : 4287;
        at = QPoint(twipsToPixels(gap), twipsToPixels(580));
    }
    // A right click on the text box goes to its viewport, where a scroll area receives mouse
    // events.
    QTest::mouseClick(control == QLatin1String("RText1") ? s->RText1->viewport() : widget, Qt::RightButton,
                      {}, at);
    // QTRY_VERIFY waits for a popup that opens after the click returns. The exact comparison after
    // processing events also covers the rows where nothing must appear.
    if (popup)
        QTRY_VERIFY(s->mO->isVisible());
    QCoreApplication::processEvents();
    QCOMPARE(s->mO->isVisible(), popup);
    // A right click changes neither the shown topic nor the hidden print panel.
    QCOMPARE(s->ShownTopic, topic);
    QVERIFY(!s->SSPanel80->isVisible());
}

// Creates the application object and runs every private slot, with each data row, in declaration
// order.
QTEST_MAIN(TestMiscScreen)
#include "tst_miscscreen.moc"
