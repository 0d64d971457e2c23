/*
 * Qt Test cases drive the information screens one at a time, each chosen by index. ScreenRun
 * resets the shared HINFO1 state, writes the opening documents into a temporary program folder and
 * builds the screen through makeScreen. The screen gets fake seams and a FakeNavigation that
 * records every hand-back, backup and about box. Each data function lists rows per screen index
 * and often per window mode. Each test shows the screen and acts through its tabs, menus, keys or
 * print options panel. It then checks HINFO1 fields, the fakes' recorded calls and the widgets'
 * state, so every run must start from ResetHinfo1 before a screen exists.
 */
#include "FakeNavigation.h"

#include "common/Helpers.h"
#include "infoscreens/ui/HITECHform1.h"
#include "infoscreens/ui/InfoAdv.h"
#include "infoscreens/ui/Miscform1.h"
#include "infoscreens/ui/Omibusform1.h"
#include "infoscreens/ui/PrivRule.h"
#include "platform/threed/ElasticRescaler.h"
#include "platform/threed/SSCommand.h"
#include "platform/threed/SSOption.h"
#include "platform/threed/SSPanel.h"
#include "printing/ui/PrintOptionsPanel.h"
#include "support/FakeSeams.h"
#include "support/TempProgramFolder.h"

#include <QAction>
#include <QApplication>
#include <QMenuBar>
#include <QPointer>
#include <QtTest>

#include <algorithm>
#include <memory>

namespace {

// Maps a screen index to a new screen: 1, 2, 3, 5 and 6 each build one, while 4 (the tab bar's
// exit tab) and any other value give nullptr. The caller owns the result; ScreenRun deletes it in
// its destructor.
InformationScreen* makeScreen(int index, const ProgramFolder& folder, const Seams& seams,
                              ScreenNavigation& nav)
{
    switch (index) {
    case 1:
        return new InfoAdv(folder, seams, nav);
    case 2:
        return new PrivRule(folder, seams, nav);
    case 3:
        return new Miscform1(folder, seams, nav);
    case 5:
        return new HITECHform1(folder, seams, nav);
    case 6:
        return new Omibusform1(folder, seams, nav);
    default:
        return nullptr;
    }
}

// Callers pass only 1, 2, 3, 5 or 6; slots 0 and 4 are empty because no screen has those indices.
// The names double as test row names and as the object names loadAndActivation expects.
const char* nameOf(int index)
{
    static const char* names[7] = {"", "InfoAdv", "PrivRule", "Miscform1", "", "HITECHform1", "Omibusform1"};
    return names[index];
}

// Builds `record` zeroed 20-byte records with the 1-based record `record` holding the text's
// length in its first byte and the text from its third byte. For example, records20(11, "1") is
// 220 bytes with byte 200 set to 1 and byte 202 to '1'; an empty text leaves every byte zero.
QByteArray records20(int record, const QByteArray& text)
{
    QByteArray file(record * 20, '\0');
    file[(record - 1) * 20] = char(text.size());
    file.replace((record - 1) * 20 + 2, text.size(), text);
    return file;
}

// One information screen over a stand-in Action Area, in a fresh program folder.
struct ScreenRun
{
    TempProgramFolder tmp;
    FakeSeams fakes;
    // Copied from fakes before the screen is built; the screen takes it by reference, so this
    // member must outlive the screen, which the destructor deletes first.
    Seams seams;
    FakeNavigation nav;
    // A QPointer so that a screen that deletes itself on close reads as null here, which
    // unloadHandsBack relies on.
    QPointer<InformationScreen> screen;

    // windowMode 0 makes the screen open maximized; the default 9 fits it to the Action Area's
    // geometry (see loadAndActivation).
    explicit ScreenRun(int index, int windowMode = 9)
    {
        // HINFO1 is shared across runs, so it is reset before anything reads it, and WindowMode is
        // set before the screen's load looks at it.
        ResetHinfo1();
        HINFO1().WindowMode = windowMode;
        seams = fakes.seams();
        // The documents the screens open on, so that none reports a missing one.
        for (const char* document : {"Misc1.Fl1", "Misc3.Fl1", "HITECH1.Fl1", "HHSNewsRelease.Fl1"})
            tmp.put(QString::fromLatin1(document), QByteArray("{\\rtf1\\ansi Opening page\\par }"));
        // Built last, after the seams and the documents exist, because the screen's load reads
        // both.
        screen = makeScreen(index, tmp.folder(), seams, nav);
    }
    ~ScreenRun()
    {
        // Deleting through data() is harmless when the screen already went away, since the
        // QPointer then holds null.
        delete screen.data();
        // Flushes any deleteLater still queued so no screen from this run survives into the next
        // run's ResetHinfo1.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Copies are deleted so that two runs can never delete the same screen.
    ScreenRun(const ScreenRun&) = delete;
    ScreenRun& operator=(const ScreenRun&) = delete;
};

} // namespace

// The information screens' own part of the hand-over, each on its own.
class TestInfoScreens : public QObject
{
    Q_OBJECT
private slots:
    void loadAndActivation_data();
    void loadAndActivation();
    void tabBarLayout_data();
    void tabBarLayout();
    void guideLinesRestoredWithoutWriting_data();
    void guideLinesRestoredWithoutWriting();
    void unloadHandsBack_data();
    void unloadHandsBack();
    void confirmedExitEndsWithoutHandingBack_data();
    void confirmedExitEndsWithoutHandingBack();
    void utilitiesOpenTheBackupDialog_data();
    void utilitiesOpenTheBackupDialog();
    void previewPlaceKeptAtActivation_data();
    void previewPlaceKeptAtActivation();
    void printPanelHidesTheScreen_data();
    void printPanelHidesTheScreen();
    void helpTopics_data();
    void helpTopics();
    void helpMenus_data();
    void helpMenus();
};

void TestInfoScreens::loadAndActivation_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("windowMode");
    QTest::addColumn<int>("screenIndexAfter");
    QTest::addColumn<QString>("caption");
    // after is the ScreenIndex expected once the screen is active: 1 for the advisor, which keeps
    // the request it was given, 2 for the Security Rule screen, and 0 for the other three.
    const struct
    {
        int index;
        int after;
        const char* caption;
    } screens[] = {{1, 1, "Information Advisor - Addressable Safeguards"},
                   {2, 2, "Security Rule"},
                   {3, 0, "Miscellaneous - Program Information"},
                   {5, 0, "HITECH Rule - Impact of HITECH Rule on The Security Rule"},
                   {6, 0, "Omibus Rule - HHS News Release Concerning the Omnibus Rule"}};
    for (const auto& s : screens) {
        for (int mode : {9, 0}) {
            // The advisor's load leaves the request alone; the reader presses its own tab.
            // Each opens on a topic, which gives the window its caption.
            QTest::addRow("%s, mode %d", nameOf(s.index), mode) << s.index << mode << s.after << s.caption;
        }
    }
}

void TestInfoScreens::loadAndActivation()
{
    QFETCH(int, index);
    QFETCH(int, windowMode);
    QFETCH(int, screenIndexAfter);
    QFETCH(QString, caption);
    ScreenRun run(index, windowMode);
    // Presets a pending request (1 for the advisor, 4 for the rest) so that screenIndexAfter shows
    // what the load did with it.
    HINFO1().ScreenIndex = index == 1 ? 1 : 4;
    // Switched on beforehand so the later check proves that activation turns the busy pointer off.
    BusyCursorOn();
    run.screen->Show();

    QVERIFY(run.screen->isVisible());
    QCOMPARE(run.screen->objectName(), QString::fromLatin1(nameOf(index)));
    QCOMPARE(run.screen->windowTitle(), caption);
    // Mode 0 opens maximized; any other mode takes exactly the Action Area's rectangle.
    if (windowMode == 0) {
        QVERIFY(run.screen->windowState() & Qt::WindowMaximized);
    } else {
        QVERIFY(!(run.screen->windowState() & Qt::WindowMaximized));
        QCOMPARE(run.screen->geometry(), run.nav.actionArea.geometry());
    }
    // Activation: the Action Area steps aside, the pointer is the default again.
    QVERIFY(run.nav.actionArea.isHidden());
    QVERIFY(!BusyCursorIsOn());
    QCOMPARE(HINFO1().ScreenIndex, screenIndexAfter);
    // No prompt was queued with expect, so this checks that the prompt fake is left with nothing
    // outstanding after the load.
    QVERIFY(run.fakes.prompts.verifyDone());
}

void TestInfoScreens::tabBarLayout_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("arrayName");
    for (int index : {1, 2, 3, 5, 6})
        QTest::newRow(nameOf(index)) << index << (index == 2 ? "SSCommand2" : "SSCommand4");
}

// Every screen carries the same seven-tab bar; only the tab for the screen's own index is drawn
// red and in the selected style.
void TestInfoScreens::tabBarLayout()
{
    QFETCH(int, index);
    QFETCH(QString, arrayName);
    ScreenRun run(index);
    run.screen->Show();
    const struct
    {
        int tab;
        const char* caption;
        int left;
        int width;
    } tabs[] = {{0, "&Action Area", 0, 2200},      {1, "&Information Advisor", 2200, 2200},
                {2, "&Security Rule", 4400, 2200}, {5, "&HITECH Rule", 6600, 2200},
                {6, "&Omnibus Rule", 8800, 2200},  {3, "&Miscellaneous", 11000, 2200},
                {4, "E&xit Program", 13200, 1800}};
    for (const auto& t : tabs) {
        SSCommand* tab = run.screen->tab(t.tab);
        QCOMPARE(tab->objectName(), QStringLiteral("%1_%2").arg(arrayName).arg(t.tab));
        QCOMPARE(tab->caption(), QString::fromLatin1(t.caption));
        QCOMPARE(ElasticRescaler::designRect(tab), QRect(t.left, 0, t.width, 400));
        QCOMPARE(tab->font().family(), QStringLiteral("Times New Roman"));
        QVERIFY(tab->font().bold());
        const bool own = t.tab == index;
        QCOMPARE(tab->foreColor(), own ? 0xFF0000u : 0u);
        QCOMPARE(tab->buttonStyle(), own ? SSCommand::SelectedStyle : SSCommand::UnselectedStyle);
    }
}

void TestInfoScreens::guideLinesRestoredWithoutWriting_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QByteArray>("record11");
    QTest::addColumn<int>("selected");
    // The advisor (index 1) has no print options panel, so it is left out. Only a stored "1"
    // selects option 1; an empty record or "7" falls back to option 0.
    for (int index : {2, 3, 5, 6}) {
        QTest::addRow("%s, empty", nameOf(index)) << index << QByteArray() << 0;
        QTest::addRow("%s, 1", nameOf(index)) << index << QByteArray("1") << 1;
        QTest::addRow("%s, 7", nameOf(index)) << index << QByteArray("7") << 0;
    }
}

// GColor3.Fil is written before Show so the screen's load reads it. The final byte comparison
// proves the load only restored the choice and wrote nothing back.
void TestInfoScreens::guideLinesRestoredWithoutWriting()
{
    QFETCH(int, index);
    QFETCH(QByteArray, record11);
    QFETCH(int, selected);
    ScreenRun run(index);
    // Record 11 of the file holds the guide-lines choice; records20 places its length byte and
    // text there.
    const QByteArray gcolor3 = records20(11, record11);
    run.tmp.put(QStringLiteral("GColor3.Fil"), gcolor3);
    run.screen->Show();
    // Exactly one of the two options is set, so the opposite one (1 - selected) must be clear.
    QVERIFY(run.screen->SSPanel80->SSOption82[selected]->value());
    QVERIFY(!run.screen->SSPanel80->SSOption82[1 - selected]->value());
    QCOMPARE(run.screen->SSPanel80->pageOrientation(), 0);
    QCOMPARE(run.screen->SSPanel80->Panel3D80[2]->caption(), QStringLiteral(" Portrait"));
    QVERIFY(run.screen->SSPanel80->isHidden());
    QCOMPARE(run.tmp.bytes(QStringLiteral("GColor3.Fil")), gcolor3);
}

void TestInfoScreens::unloadHandsBack_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("pending");
    QTest::addColumn<int>("after");
    for (int index : {1, 2, 3, 5, 6}) {
        // A request for the closing screen itself is dropped; any other stays for the
        // Action Area to open.
        QTest::addRow("%s, own request", nameOf(index)) << index << index << 0;
        // Picks a request that is never the closing screen's own index: 5 for Miscellaneous, 3 for
        // all others.
        const int other = index == 3 ? 5 : 3;
        QTest::addRow("%s, request %d", nameOf(index), other) << index << other << other;
    }
}

void TestInfoScreens::unloadHandsBack()
{
    QFETCH(int, index);
    QFETCH(int, pending);
    QFETCH(int, after);
    ScreenRun run(index);
    run.screen->Show();
    // Moves the window to a known spot so the position handed back to navigation can be compared.
    run.screen->move(77, 66);
    // Set after Show because the load itself may rewrite ScreenIndex (see loadAndActivation).
    HINFO1().ScreenIndex = pending;
    run.screen->close();
    // Closing returns to navigation exactly once and does not end the program, unlike the
    // confirmed exit below.
    QCOMPARE(run.nav.returns, 1);
    QCOMPARE(run.nav.returnedTo, QPoint(77, 66));
    QVERIFY(run.nav.actionArea.isVisible());
    QCOMPARE(HINFO1().ScreenIndex, after);
    QCOMPARE(run.fakes.end.calls, 0);
    // Closed for good: the next visit loads a new screen.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!run.screen);
}

void TestInfoScreens::confirmedExitEndsWithoutHandingBack_data()
{
    QTest::addColumn<int>("index");
    for (int index : {1, 2, 3, 5, 6})
        QTest::newRow(nameOf(index)) << index;
}

// The exit tab asks a Yes/No question; answering Yes ends the program once, with no hand-back to
// navigation. The Action Area stays hidden and the screen is left unloading.
void TestInfoScreens::confirmedExitEndsWithoutHandingBack()
{
    QFETCH(int, index);
    ScreenRun run(index);
    run.screen->Show();
    run.fakes.prompts.expect(PromptIcon::Question, QStringLiteral("Exit"), QStringLiteral("Exit Kestrune?"),
                             PromptAnswer::Yes);
    run.screen->tab(4)->click();
    QVERIFY(run.fakes.prompts.verifyDone());
    QCOMPARE(run.fakes.end.calls, 1);
    QCOMPARE(run.nav.returns, 0);
    QVERIFY(run.nav.actionArea.isHidden());
    QVERIFY(run.screen->isUnloading());
}

void TestInfoScreens::utilitiesOpenTheBackupDialog_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("restore");
    for (int index : {1, 2, 3, 5, 6}) {
        QTest::addRow("%s, backup", nameOf(index)) << index << false;
        QTest::addRow("%s, restore", nameOf(index)) << index << true;
    }
}

void TestInfoScreens::utilitiesOpenTheBackupDialog()
{
    QFETCH(int, index);
    QFETCH(bool, restore);
    ScreenRun run(index);
    run.screen->Show();
    // Backup should reset ScratchNumber to 0 while restore should leave it at 5, so a non-zero
    // starting value tells the two apart.
    HINFO1().ScratchNumber = 5;
    // Something showed the Action Area meanwhile: the activation after the dialog hides it.
    run.nav.actionArea.show();
    (restore ? run.screen->mURestore : run.screen->mUBack)->trigger();
    // Backup records the pair (0, 0) and restore (99, 1), one call each, with the screen as the
    // dialog's owner.
    QCOMPARE(run.nav.backups, (QList<QPair<int, int>>{restore ? qMakePair(99, 1) : qMakePair(0, 0)}));
    QCOMPARE(run.nav.backupOwner, run.screen.data());
    QCOMPARE(HINFO1().ScratchNumber, restore ? 5.0 : 0.0);
    QVERIFY(run.nav.actionArea.isHidden());
    QVERIFY(!run.screen->isUnloading());
}

void TestInfoScreens::previewPlaceKeptAtActivation_data()
{
    QTest::addColumn<int>("index");
    for (int index : {2, 3, 5, 6})
        QTest::newRow(nameOf(index)) << index;
}

// Activation stores the preview's current left and width in HINFO1, which the size toggle later
// uses to return to normal size.
void TestInfoScreens::previewPlaceKeptAtActivation()
{
    QFETCH(int, index);
    ScreenRun run(index);
    run.screen->Show();
    PrintOptionsPanel* panel = run.screen->SSPanel80;
    const QRect preview = ElasticRescaler::currentTwips(panel->VSP1);
    QCOMPARE(HINFO1().PreviewWidth, preview.width());
    QCOMPARE(HINFO1().PreviewLeft, preview.left());
    const int panelTop = ElasticRescaler::currentTwips(panel).top();
    // The size toggle is expected 100 twips below the panel's top. The 7-twip tolerance absorbs
    // rounding in the rescaled position.
    QVERIFY(qAbs(ElasticRescaler::currentTwips(panel->SSCommand1).top() - (panelTop + 100)) <= 7);
}

// The print options panel, shown, is all the user sees of the window: where the tab bar
// lies beneath it, the window draws exactly what the panel draws, at both display sizes.
// (The Information Advisor carries no panel.)
void TestInfoScreens::printPanelHidesTheScreen_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("windowMode");
    for (int index : {2, 3, 5, 6}) {
        for (int mode : {9, 0})
            QTest::addRow("%s, mode %d", nameOf(index), mode) << index << mode;
    }
}

void TestInfoScreens::printPanelHidesTheScreen()
{
    QFETCH(int, index);
    QFETCH(int, windowMode);
    ScreenRun run(index, windowMode);
    run.screen->Show();
    PrintOptionsPanel* panel = run.screen->SSPanel80;
    // The panel starts hidden, so it is shown and raised over the tab bar; processEvents lets
    // layout and painting settle before the grabs.
    panel->show();
    panel->raise();
    QCoreApplication::processEvents();

    QWidget* window = run.screen;
    // The panel's rectangle and the tabs' union are both mapped into window coordinates so they
    // can be intersected.
    const QRect covered(panel->mapTo(window, QPoint(0, 0)), panel->size());
    QRect tabBar;
    for (int t : {0, 1, 2, 3, 4, 5, 6})
        tabBar |= QRect(run.screen->tab(t)->mapTo(window, QPoint(0, 0)), run.screen->tab(t)->size());
    const QRect checked = tabBar & covered;
    // Requires a sizeable overlap so that the pixel comparison below cannot pass on an empty or
    // sliver region.
    QVERIFY(checked.width() > 900 && checked.height() > 20);
    // The panel covers the window and the tab bar stands on the window's top edge.
    QVERIFY(covered.top() <= tabBar.top() && covered.width() >= window->width() - 2);

    // Both grabs are converted to ARGB32 so that pixel() values compare in the same format. The
    // panel's region is shifted by the panel's own offset into panel coordinates.
    const QImage drawn = window->grab(checked).toImage().convertToFormat(QImage::Format_ARGB32);
    const QImage own =
        panel->grab(checked.translated(-covered.topLeft())).toImage().convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(drawn.size(), own.size());
    int differing = 0;
    QPoint first(-1, -1);
    for (int y = 0; y < drawn.height(); ++y) {
        for (int x = 0; x < drawn.width(); ++x) {
            if (drawn.pixel(x, y) != own.pixel(x, y)) {
                // The post-increment tests the old count, so only the first difference records its
                // position, converted back to window coordinates.
                if (!differing++)
                    first = QPoint(x, y) + checked.topLeft();
            }
        }
    }
    QVERIFY2(differing == 0, qPrintable(QStringLiteral("%1 pixels of the window differ from the panel's, "
                                                       "the first at %2, %3")
                                            .arg(differing)
                                            .arg(first.x())
                                            .arg(first.y())));
}

void TestInfoScreens::helpTopics_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("previewOpen");
    QTest::addColumn<int>("topic");
    // Each row gives the single help topic F1 should request; with the preview panel open, the
    // Security Rule and Miscellaneous screens switch to 1014.
    QTest::newRow("InfoAdv") << 1 << false << 3066;
    QTest::newRow("PrivRule") << 2 << false << 3012;
    QTest::newRow("PrivRule, preview") << 2 << true << 1014;
    QTest::newRow("Miscform1") << 3 << false << 3014;
    QTest::newRow("Miscform1, preview") << 3 << true << 1014;
    QTest::newRow("HITECHform1") << 5 << false << 3014;
    QTest::newRow("Omibusform1") << 6 << false << 3014;
}

void TestInfoScreens::helpTopics()
{
    QFETCH(int, index);
    QFETCH(bool, previewOpen);
    QFETCH(int, topic);
    ScreenRun run(index);
    run.screen->Show();
    // Showing the panel is what changes F1's topic for the preview rows.
    if (previewOpen)
        run.screen->SSPanel80->show();
    QTest::keyClick(run.screen.data(), Qt::Key_F1);
    QCOMPARE(run.fakes.help.topics, QList<int>{topic});

    // The Omnibus Rule and HITECH screens' Help menu has no items: choosing it opens
    // the program overview.
    if (index == 5 || index == 6) {
        auto* help = run.screen->menuBar()->findChild<QAction*>(QStringLiteral("mH"));
        QVERIFY(help);
        QCOMPARE(help->text(), QStringLiteral("Help"));
        help->trigger();
        // Topics accumulate in order, so the menu's 1000 follows the F1 topic.
        QCOMPARE(run.fakes.help.topics, (QList<int>{topic, 1000}));
    }
}

void TestInfoScreens::helpMenus_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QList<int>>("topics");
    // items are each screen's own help entries, listed before the three shared ones. topics are
    // the topics those entries request, in trigger order.
    QTest::newRow("InfoAdv") << 1 << QStringList{"mHI", "mHScreen"} << QList<int>{1000, 3066};
    QTest::newRow("PrivRule") << 2 << QStringList{"mHI", "mHSec", "mHPrint"} << QList<int>{1000, 3012, 1014};
    QTest::newRow("Miscform1") << 3 << QStringList{"mHI", "mHScreen", "mHPrint"}
                               << QList<int>{1000, 3014, 1014};
}

void TestInfoScreens::helpMenus()
{
    QFETCH(int, index);
    QFETCH(QStringList, items);
    QFETCH(QList<int>, topics);
    ScreenRun run(index);
    run.screen->Show();
    QCOMPARE(run.screen->mH->title(), QStringLiteral("&Help"));
    QStringList found;
    // Separators are skipped; only the screen's own entries are triggered here, while the shared
    // ones are checked separately below.
    for (QAction* action : run.screen->mH->actions()) {
        if (action->isSeparator())
            continue;
        found.append(action->objectName());
        if (items.contains(action->objectName()))
            action->trigger();
    }
    // The three shared entries (about, download, web) always follow a screen's own entries.
    QCOMPARE(found, items + QStringList({"mHA", "mODownload", "mHWeb"}));
    QCOMPARE(run.fakes.help.topics, topics);

    // The about box is modal over the screen, which is activated again when it closes.
    run.nav.actionArea.show();
    auto* about = run.screen->findChild<QAction*>(QStringLiteral("mHA"));
    QCOMPARE(about->text(), QStringLiteral("&About Kestrune"));
    about->trigger();
    QCOMPARE(run.nav.aboutOwners, QList<QWidget*>{run.screen.data()});
    QVERIFY(run.nav.actionArea.isHidden());

    // Each link opens exactly one address through the web fake, in trigger order.
    run.screen->findChild<QAction*>(QStringLiteral("mODownload"))->trigger();
    run.screen->findChild<QAction*>(QStringLiteral("mHWeb"))->trigger();
    QCOMPARE(run.fakes.web.opened,
             (QList<QUrl>{QUrl(QStringLiteral("https://www.kestrune.example/Brevalon.zip")),
                          QUrl(QStringLiteral("https://www.kestrune.example"))}));
    // Naming another screen as a link's owner opens nothing else.
    const QWidgetList windows = QApplication::topLevelWidgets();
    // Only the screen itself is visible afterwards; the Action Area was hidden by the about box's
    // reactivation.
    QCOMPARE(std::count_if(windows.begin(), windows.end(), [](QWidget* w) { return w->isVisible(); }), 1);
}

QTEST_MAIN(TestInfoScreens)
#include "tst_infoscreens.moc"
