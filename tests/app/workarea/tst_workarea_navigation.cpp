/*
 * Tests how the Action Area hands control to and back from the other main screens. These are the
 * information screens opened through its tabs, the backup dialog, the about box and the catalogue.
 * Each test opens a fresh WorkAreaRun with its screen-opening documents, presses tabs, triggers
 * menu items or closes windows. It then checks which windows are shown, which tab captions are
 * blue, HINFO1's ScreenIndex and ScratchNumber, the dirty flag and how often the fake program end
 * ran. Screens go by an index 0 to 6 that the helpers map to a tab, a window name and a caption;
 * index 4 is the exit.
 */
#include "WorkAreaRun.h"

#include "common/Helpers.h"

#include "backup/ui/Backup1.h"
#include "catalogue/ui/PhotoVIEW1.h"
#include "infoscreens/ui/InfoAdv.h"
#include "infoscreens/ui/InformationScreen.h"
#include "platform/threed/SSPanel.h"
#include "printing/ui/PrintOptionsPanel.h"

#include <QAction>
#include <QMenu>
#include <QMouseEvent>

namespace {

// The Action Area's tab that opens each screen.
int actionAreaTab(int screenIndex)
{
    // Indexes 0 to 4 keep their own tab and 5 and 6 sit one tab further on, at 6 and 7;
    // SSCommand4[5] is skipped, and another test finds its caption to be Close.
    static const int tab[7] = {0, 1, 2, 3, 4, 6, 7};
    return tab[screenIndex];
}

// Window object names by screen index, as shownWindows reports them; index 4 has none because that
// tab exits.
QString screenName(int screenIndex)
{
    static const char* names[7] = {"WorkArea1", "InfoAdv",     "PrivRule",   "Miscform1",
                                   "",          "HITECHform1", "Omibusform1"};
    return QString::fromLatin1(names[screenIndex]);
}

// The title the hidden Action Area carries while it opens each screen; empty for 0 and 4.
QString captionWhileOpening(int screenIndex)
{
    static const char* names[7] = {"", "Information Advisor", "Security Rule", "Miscellaneous",
                                   "", "HITECH Rule",         "Omnibus Rule"};
    return QString::fromLatin1(names[screenIndex]);
}

// The ScreenIndex while a screen shows that the Action Area's tab opened: the advisor's
// load leaves the tab's request, the Security Rule reader records its own tab.
int screenIndexWhileShown(int screenIndex)
{
    // Screens 1 and 2 keep their index while shown, so 1 gives 1 and 2 gives 2, while 3, 5 and 6
    // give 0.
    return screenIndex <= 2 ? screenIndex : 0;
}

// The same when the Action Area's activation opened it, having cleared the request.
int screenIndexAfterActivation(int screenIndex)
{
    // Only the Security Rule keeps its index: 2 gives 2, and 1, 3, 5 or 6 give 0.
    return screenIndex == 2 ? 2 : 0;
}

// The caption colours of an information screen's seven tabs, "B" blue or "-" black.
QString screenTabMarks(const InformationScreen& screen)
{
    // Built tab by tab, so a Security Rule screen with only its own tab blue gives --B----.
    QString marks;
    for (int i = 0; i < 7; ++i)
        marks += screen.tab(i)->foreColor() == 0xFF0000u ? u'B' : u'-';
    return marks;
}

// For example, ownMarks(5) is -----B-: seven marks, with only the given one blue.
QString ownMarks(int own)
{
    QString marks(7, u'-');
    marks[own] = u'B';
    return marks;
}

// Queues the exit question with the given answer; the fake prompts match icon, title and text.
void expectExit(WorkAreaRun& run, PromptAnswer answer)
{
    run.fakes.prompts.expect(PromptIcon::Question, QStringLiteral("Exit"), QStringLiteral("Exit Kestrune?"),
                             answer);
}

// Queues the save question with the given answer.
void expectSave(WorkAreaRun& run, PromptAnswer answer)
{
    run.fakes.prompts.expect(PromptIcon::Question, QStringLiteral("Save Changes?"),
                             QStringLiteral("Save changes/entries before next action?"), answer);
}

// A save prompt whose Yes fails: the user has to stay on the document.
class FailingSavePrompt : public SavePrompt
{
public:
    // Counts the calls so tests can check how often a save was asked.
    int asked = 0;
    // Returning false reports the save as failed without changing the state.
    bool AskSave(ActionAreaState&) override
    {
        ++asked;
        return false;
    }
};

} // namespace

// The hand-over between the Action Area and the other main screens.
class TestWorkAreaNavigation : public QObject
{
    Q_OBJECT
private slots:
    void actionAreaTabs_data();
    void actionAreaTabs();
    void actionAreaOwnTabOnlyMarks();
    void actionAreaExit_data();
    void actionAreaExit();
    void failedSaveKeepsTheUserHere();
    void informationScreenTabs_data();
    void informationScreenTabs();
    void closeBoxReturnsToAreaZero_data();
    void closeBoxReturnsToAreaZero();
    void smallerDisplayCarriesThePlace();
    void fullScreenDisplayStaysMaximised();
    void optionsMenuTabItems_data();
    void optionsMenuTabItems();
    void optionsMenuClosesThePreviewFirst();
    void informationScreenOptionsMenu_data();
    void informationScreenOptionsMenu();
    void escAsksToExit();
    void exportPanelCloseOnlyHidesIt();
    void closingReturnsToTheStartScreen_data();
    void closingReturnsToTheStartScreen();
    void secondTabClickDuringAHandOver();
    void backupDialogHandOver_data();
    void backupDialogHandOver();
    void backupItemsWaitForThePreview();
    void aboutBoxReturnsToAreaZero();
    void catalogueHandOver_data();
    void catalogueHandOver();
    void advisorLinksOpenNoOtherScreen();
    // Flushing after each test lets closed screens finish being destroyed before the next run.
    void cleanup() { WorkAreaRun::flush(); }
};

void TestWorkAreaNavigation::actionAreaTabs_data()
{
    QTest::addColumn<int>("request");
    QTest::addColumn<bool>("dirty");
    QTest::addColumn<bool>("documentPanelHidden");
    // Screens 1, 2, 3, 5 and 6, each saved and unsaved; the document panel must end hidden only
    // for screens 1 to 3.
    for (int request : {1, 2, 3, 5, 6}) {
        for (bool dirty : {false, true}) {
            QTest::addRow("%s%s", qPrintable(screenName(request)), dirty ? ", unsaved" : "")
                << request << dirty << (request <= 3);
        }
    }
}

void TestWorkAreaNavigation::actionAreaTabs()
{
    QFETCH(int, request);
    QFETCH(bool, dirty);
    QFETCH(bool, documentPanelHidden);
    WorkAreaRun run;
    run.putScreenOpeningDocuments();
    run.open();
    // Showing the document panel first lets the last check see whether the hand-over hid it.
    run.area->SSPanel1->show();
    run.area->state().DirtyFlag = dirty ? 1 : 0;
    // An unsaved document raises the save question, answered No, before the screen opens; either
    // way DirtyFlag ends 0.
    if (dirty)
        expectSave(run, PromptAnswer::No);

    run.area->SSCommand4[actionAreaTab(request)]->click();

    QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));
    // Only the opened screen remains shown, at the Action Area's geometry and with its own tab
    // blue.
    QCOMPARE(WorkAreaRun::shownWindows(), QStringList({screenName(request)}));
    InformationScreen* screen = run.area->screen(request);
    QVERIFY(screen);
    QCOMPARE(screen->geometry(), run.area->geometry());
    QCOMPARE(screenTabMarks(*screen), ownMarks(request));
    QCOMPARE(HINFO1().ScreenIndex, screenIndexWhileShown(request));
    QCOMPARE(run.area->state().DirtyFlag, 0);
    QCOMPARE(run.area->SSPanel1->isHidden(), documentPanelHidden);
    QVERIFY(!BusyCursorIsOn());
}

void TestWorkAreaNavigation::actionAreaOwnTabOnlyMarks()
{
    WorkAreaRun run;
    run.putScreenOpeningDocuments();
    run.open();
    run.area->state().DirtyFlag = 1;
    // Pressing the own tab 0 opens nothing and asks nothing, even when unsaved, so DirtyFlag stays
    // 1; B---- has five marks for tabs 0 to 4.
    run.area->SSCommand4[0]->click();
    QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));
    QCOMPARE(tabMarks(*run.area), QStringLiteral("B----"));
    QCOMPARE(HINFO1().ScreenIndex, 0);
    QCOMPARE(run.area->state().DirtyFlag, 1);
    QCOMPARE(WorkAreaRun::shownWindows(), QStringList({"WorkArea1"}));
}

void TestWorkAreaNavigation::actionAreaExit_data()
{
    QTest::addColumn<PromptAnswer>("answer");
    QTest::addColumn<bool>("dirty");
    // Each exit answer with and without unsaved changes: six rows.
    for (bool dirty : {false, true}) {
        QTest::addRow("Yes%s", dirty ? ", unsaved" : "") << PromptAnswer::Yes << dirty;
        QTest::addRow("No%s", dirty ? ", unsaved" : "") << PromptAnswer::No << dirty;
        QTest::addRow("Cancel%s", dirty ? ", unsaved" : "") << PromptAnswer::Cancel << dirty;
    }
}

void TestWorkAreaNavigation::actionAreaExit()
{
    QFETCH(PromptAnswer, answer);
    QFETCH(bool, dirty);
    WorkAreaRun run;
    run.putScreenOpeningDocuments();
    run.open();
    run.area->state().DirtyFlag = dirty ? 1 : 0;
    // The save question comes first; the exit asks nothing more.
    if (dirty)
        expectSave(run, PromptAnswer::Yes);
    expectExit(run, answer);

    run.area->SSCommand4[4]->click();

    QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));
    // When dirty, the save question was answered Yes, so DirtyFlag ends 0 whatever the exit
    // answer.
    QCOMPARE(run.area->state().DirtyFlag, 0);
    if (answer == PromptAnswer::Yes) {
        // The Action Area's unload starts the shared number afresh.
        QCOMPARE(HINFO1().ScratchNumber, 0.0);
        // Yes runs the fake program end once, unloads the area, leaves no window and does not
        // activate the start screen.
        QCOMPARE(run.fakes.end.calls, 1);
        QVERIFY(!run.area->isLoaded());
        QCOMPARE(WorkAreaRun::shownWindows(), QStringList());
        QCOMPARE(run.startActivations, 0);
    } else {
        // The answer was tested; pressing the own tab again then counted its marks on
        // the shared number.
        QCOMPARE(HINFO1().ScratchNumber, 5.0);
        // No and Cancel both stay on the Action Area with only tab 0 blue.
        QCOMPARE(run.fakes.end.calls, 0);
        QCOMPARE(WorkAreaRun::shownWindows(), QStringList({"WorkArea1"}));
        QCOMPARE(tabMarks(*run.area), QStringLiteral("B----"));
        QCOMPARE(HINFO1().ScreenIndex, 0);
    }
}

void TestWorkAreaNavigation::failedSaveKeepsTheUserHere()
{
    WorkAreaRun run;
    run.putScreenOpeningDocuments();
    run.open();
    // The run takes ownership through the unique_ptr; the raw pointer is kept only to read the
    // count.
    auto* prompt = new FailingSavePrompt;
    run.area->setSavePrompt(std::unique_ptr<SavePrompt>(prompt));
    run.area->state().DirtyFlag = 1;

    // With the save failing, the Security Rule tab changes nothing: one window, ScreenIndex 0, tab
    // 0 blue, still dirty.
    run.area->SSCommand4[2]->click();
    QCOMPARE(prompt->asked, 1);
    QCOMPARE(WorkAreaRun::shownWindows(), QStringList({"WorkArea1"}));
    QCOMPARE(HINFO1().ScreenIndex, 0);
    QCOMPARE(tabMarks(*run.area), QStringLiteral("B----"));
    QCOMPARE(run.area->state().DirtyFlag, 1);

    // Nor does the window close on an unsaved document that cannot be saved.
    run.area->close();
    // Closing asks a second time and, on failure, keeps the area shown and the start screen
    // hidden.
    QCOMPARE(prompt->asked, 2);
    QVERIFY(run.area->isVisible());
    QVERIFY(run.start.isHidden());
    QCOMPARE(run.area->state().DirtyFlag, 1);
}

void TestWorkAreaNavigation::informationScreenTabs_data()
{
    QTest::addColumn<int>("screen");
    QTest::addColumn<int>("tab");
    QTest::addColumn<PromptAnswer>("answer");
    // Every tab of every screen; the exit tab gets one row per answer, others carry an unused Ok:
    // 5 * (6 + 3) = 45 rows.
    for (int screen : {1, 2, 3, 5, 6}) {
        for (int tab = 0; tab < 7; ++tab) {
            if (tab == 4) {
                for (PromptAnswer a : {PromptAnswer::Yes, PromptAnswer::No, PromptAnswer::Cancel}) {
                    QTest::addRow("%s, exit, %s", qPrintable(screenName(screen)),
                                  a == PromptAnswer::Yes  ? "Yes"
                                  : a == PromptAnswer::No ? "No"
                                                          : "Cancel")
                        << screen << tab << a;
                }
            } else {
                QTest::addRow("%s, tab %d", qPrintable(screenName(screen)), tab)
                    << screen << tab << PromptAnswer::Ok;
            }
        }
    }
}

void TestWorkAreaNavigation::informationScreenTabs()
{
    QFETCH(int, screen);
    QFETCH(int, tab);
    QFETCH(PromptAnswer, answer);
    WorkAreaRun run;
    run.putScreenOpeningDocuments();
    run.open();
    run.area->SSCommand4[actionAreaTab(screen)]->click();
    QPointer<InformationScreen> from = run.area->screen(screen);
    QVERIFY(from);
    if (tab == 4)
        expectExit(run, answer);

    from->tab(tab)->click();
    QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));

    // The screen stays when its own tab is pressed or the exit is declined, e.g. tab 3 on screen
    // 3, or tab 4 answered No.
    const bool stays = tab == screen || (tab == 4 && answer != PromptAnswer::Yes);
    if (stays) {
        QVERIFY(!from->isUnloading());
        QCOMPARE(WorkAreaRun::shownWindows(), QStringList({screenName(screen)}));
        QCOMPARE(screenTabMarks(*from), ownMarks(screen));
        QCOMPARE(HINFO1().ScreenIndex, screenIndexWhileShown(screen));
        QCOMPARE(run.fakes.end.calls, 0);
        return;
    }
    // Any other tab starts unloading the screen it was pressed on.
    QVERIFY(from->isUnloading());
    if (tab == 4) {
        // Yes ends the program from there: nothing hands back.
        QCOMPARE(run.fakes.end.calls, 1);
        QVERIFY(run.area->isHidden());
        QCOMPARE(WorkAreaRun::shownWindows(), QStringList());
        return;
    }
    QCOMPARE(run.fakes.end.calls, 0);
    // Tab 0 returns to the Action Area with its document panel hidden, work area 0 selected in
    // blue and ScreenIndex 0.
    if (tab == 0) {
        QCOMPARE(WorkAreaRun::shownWindows(), QStringList({"WorkArea1"}));
        QVERIFY(run.area->SSPanel5->isHidden());
        QCOMPARE(tabMarks(*run.area), QStringLiteral("B----"));
        QCOMPARE(run.area->SSCommand11[0]->foreColor(), 0xFF0000u);
        QCOMPARE(run.area->state().CurrentArea, 0);
        QCOMPARE(HINFO1().ScreenIndex, 0);
        return;
    }
    // Through the Action Area, covered, to the next screen.
    QCOMPARE(WorkAreaRun::shownWindows(), QStringList({screenName(tab)}));
    // The Action Area stays hidden with SSPanel5 shown and the target's caption as title, while
    // the target, a new object, shows only its own tab blue.
    QVERIFY(run.area->isHidden());
    QVERIFY(!run.area->SSPanel5->isHidden());
    QCOMPARE(run.area->windowTitle(), captionWhileOpening(tab));
    QCOMPARE(HINFO1().ScreenIndex, screenIndexAfterActivation(tab));
    InformationScreen* to = run.area->screen(tab);
    QVERIFY(to && to != from);
    QCOMPARE(screenTabMarks(*to), ownMarks(tab));
    QVERIFY(!BusyCursorIsOn());
}

void TestWorkAreaNavigation::closeBoxReturnsToAreaZero_data()
{
    QTest::addColumn<int>("screen");
    // One row for each of the five screens.
    for (int screen : {1, 2, 3, 5, 6})
        QTest::newRow(qPrintable(screenName(screen))) << screen;
}

void TestWorkAreaNavigation::closeBoxReturnsToAreaZero()
{
    QFETCH(int, screen);
    WorkAreaRun run;
    run.putScreenOpeningDocuments();
    run.open();
    run.area->SSCommand4[actionAreaTab(screen)]->click();
    QPointer<InformationScreen> open = run.area->screen(screen);
    // Closing by the close box has to bring back the Action Area on work area 0.
    open->close();
    QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));
    QCOMPARE(WorkAreaRun::shownWindows(), QStringList({"WorkArea1"}));
    QCOMPARE(HINFO1().ScreenIndex, 0);
    QVERIFY(run.area->SSPanel5->isHidden());
    QCOMPARE(tabMarks(*run.area), QStringLiteral("B----"));
    QCOMPARE(run.area->state().CurrentArea, 0);
    // After the flush the QPointer is null and the area no longer finds the screen, so the closed
    // screen was destroyed.
    WorkAreaRun::flush();
    QVERIFY(!open);
    QVERIFY(!run.area->screen(screen));
}

void TestWorkAreaNavigation::smallerDisplayCarriesThePlace()
{
    // Mode 9 keeps windows unmaximised, so the geometry set on the area is handed to the opened
    // screen unchanged.
    WorkAreaRun run(9);
    run.putScreenOpeningDocuments();
    run.open();
    run.area->setGeometry(QRect(100, 50, 1001, 740));
    run.area->SSCommand4[3]->click();
    InformationScreen* misc = run.area->screen(3);
    QCOMPARE(misc->geometry(), QRect(100, 50, 1001, 740));

    // The user moves the screen (its size is the program's): the Action Area follows.
    misc->move(160, 90);
    misc->tab(1)->click();
    InformationScreen* advisor = run.area->screen(1);
    QVERIFY(advisor);
    // Both the Action Area and the advisor take the moved position 160,90, keeping the size 1001
    // by 740.
    QCOMPARE(run.area->geometry(), QRect(160, 90, 1001, 740));
    QCOMPARE(advisor->geometry(), QRect(160, 90, 1001, 740));

    advisor->move(20, 30);
    advisor->close();
    // Closing puts the Action Area back at the advisor's last position and shows it.
    QCOMPARE(run.area->geometry().topLeft(), advisor->geometry().topLeft());
    QVERIFY(run.area->isVisible());
}

void TestWorkAreaNavigation::fullScreenDisplayStaysMaximised()
{
    // Mode 0 opens screens maximised, and after closing the area is maximised again at 0,0 1024 by
    // 768.
    WorkAreaRun run(0);
    run.putScreenOpeningDocuments();
    run.open();
    run.area->SSCommand4[2]->click();
    InformationScreen* reader = run.area->screen(2);
    QVERIFY(reader->windowState() & Qt::WindowMaximized);
    reader->close();
    QVERIFY(run.area->isVisible());
    QVERIFY(run.area->windowState() & Qt::WindowMaximized);
    QCOMPARE(run.area->geometry(), QRect(0, 0, 1024, 768));
}

void TestWorkAreaNavigation::optionsMenuTabItems_data()
{
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("opens");
    // The Action Area's first four Options items with their captions and the screen index each
    // opens; item 2 opens screen 5.
    QTest::newRow("0") << 0 << "&Information Advisor" << 1;
    QTest::newRow("1") << 1 << "&Security Rule" << 2;
    QTest::newRow("2") << 2 << "&HITECH Information" << 5;
    QTest::newRow("3") << 3 << "&Miscellaneous" << 3;
}

void TestWorkAreaNavigation::optionsMenuTabItems()
{
    QFETCH(int, item);
    QFETCH(QString, caption);
    QFETCH(int, opens);
    WorkAreaRun run;
    run.putScreenOpeningDocuments();
    run.open();
    // The caption is checked before triggering, so a mismatch shows which item was moved.
    QCOMPARE(run.area->mOTab[item]->text(), caption);
    run.area->mOTab[item]->trigger();
    QCOMPARE(WorkAreaRun::shownWindows(), QStringList({screenName(opens)}));
}

void TestWorkAreaNavigation::optionsMenuClosesThePreviewFirst()
{
    WorkAreaRun run;
    run.putScreenOpeningDocuments();
    run.open();
    QCOMPARE(run.area->mOTab[4]->text(), QStringLiteral("&Exit Program"));
    // An open preview panel and a print job set before the exit item; the item must close the
    // preview and reset PrintJob to 0 before tab 4 asks.
    run.area->SSPanel80->show();
    run.area->state().PrintJob = 11;
    bool previewOpenWhenAsked = true;
    run.fakes.prompts.expect(PromptIcon::Question, QStringLiteral("Exit"), QStringLiteral("Exit Kestrune?"),
                             PromptAnswer::No);
    // The preview is closed before the question comes.
    QObject::connect(run.area->SSCommand4[4], &SSCommand::Click, run.area.get(),
                     [&] { previewOpenWhenAsked = run.area->SSPanel80->isVisible(); });
    run.area->mOTab[4]->trigger();
    QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));
    QVERIFY(!previewOpenWhenAsked);
    QCOMPARE(run.area->state().PrintJob, 0);
    QCOMPARE(tabMarks(*run.area), QStringLiteral("B----"));
}

void TestWorkAreaNavigation::informationScreenOptionsMenu_data()
{
    QTest::addColumn<int>("screen");
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<QList<int>>("tabs");
    // Each screen's five Options captions and the tab each presses; the own screen is left out, so
    // InfoAdv's list lacks the advisor, and PrivRule's exit caption has its accelerator on x.
    QTest::newRow("InfoAdv") << 1
                             << QStringList{"&Action Area", "&Security Rule", "&HITECH Information",
                                            "&Miscellaneous", "&Exit Program"}
                             << QList<int>{0, 2, 5, 3, 4};
    QTest::newRow("PrivRule") << 2
                              << QStringList{"&Action Area", "&Information Advisor", "&HITECH Information",
                                             "&Miscellaneous", "E&xit Program"}
                              << QList<int>{0, 1, 5, 3, 4};
    QTest::newRow("Miscform1") << 3
                               << QStringList{"&Action Area", "&Information Advisor", "&Security Rule",
                                              "&HITECH Information", "&Exit Program"}
                               << QList<int>{0, 1, 2, 5, 4};
    for (int screen : {5, 6}) {
        QTest::newRow(qPrintable(screenName(screen)))
            << screen
            << QStringList{"&Action Area", "&Information Advisor", "&Security Rule", "&Miscellaneous",
                           "&Exit Program"}
            << QList<int>{0, 1, 2, 3, 4};
    }
}

void TestWorkAreaNavigation::informationScreenOptionsMenu()
{
    QFETCH(int, screen);
    QFETCH(QStringList, captions);
    QFETCH(QList<int>, tabs);
    // A fresh run for each of the five items, since an item may unload the screen.
    for (int item = 0; item < 5; ++item) {
        WorkAreaRun run;
        run.putScreenOpeningDocuments();
        run.open();
        run.area->SSCommand4[actionAreaTab(screen)]->click();
        InformationScreen* open = run.area->screen(screen);
        QCOMPARE(open->mOTab[item]->text(), captions[item]);
        QList<int> pressed;
        for (int t = 0; t < 7; ++t)
            QObject::connect(open->tab(t), &SSCommand::Click, open, [&pressed, t] { pressed.append(t); });
        if (tabs[item] == 4)
            expectExit(run, PromptAnswer::Cancel);
        open->mOTab[item]->trigger();
        // The declined exit presses the own tab again, inside the exit tab's press.
        const QList<int> expected = tabs[item] == 4 ? QList<int>{screen, 4} : QList<int>{tabs[item]};
        QCOMPARE(pressed, expected);
        QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));
    }
}

void TestWorkAreaNavigation::escAsksToExit()
{
    WorkAreaRun run;
    run.putScreenOpeningDocuments();
    run.open();
    expectExit(run, PromptAnswer::No);
    // Escape on the Action Area, then on each information screen, asks the exit question;
    // declined, the screen stays with its own tab blue and is closed before the next.
    QTest::keyClick(run.area.get(), Qt::Key_Escape);
    QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));

    for (int screen : {1, 2, 3, 5, 6}) {
        run.area->SSCommand4[actionAreaTab(screen)]->click();
        InformationScreen* open = run.area->screen(screen);
        expectExit(run, PromptAnswer::No);
        QTest::keyClick(open, Qt::Key_Escape);
        QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));
        QCOMPARE(screenTabMarks(*open), ownMarks(screen));
        open->close();
    }
}

void TestWorkAreaNavigation::exportPanelCloseOnlyHidesIt()
{
    WorkAreaRun run;
    run.putScreenOpeningDocuments();
    run.open();
    // The export panel is shown and the document marked dirty; the marks are kept to compare after
    // Close.
    run.area->SSPanel7->show();
    run.area->state().DirtyFlag = 1;
    const QString marks = tabMarks(*run.area);
    QCOMPARE(run.area->SSCommand4[5]->caption(), QStringLiteral("Close"));
    run.area->SSCommand4[5]->click();
    // Close only hides the panel: the marks, ScreenIndex 0 and the dirty flag are untouched.
    QVERIFY(run.area->SSPanel7->isHidden());
    QCOMPARE(tabMarks(*run.area), marks);
    QCOMPARE(HINFO1().ScreenIndex, 0);
    QCOMPARE(run.area->state().DirtyFlag, 1);
    // The next activation opens no other screen.
    run.area->activate();
    QCOMPARE(WorkAreaRun::shownWindows(), QStringList({"WorkArea1"}));
    QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));
}

void TestWorkAreaNavigation::closingReturnsToTheStartScreen_data()
{
    QTest::addColumn<bool>("dirty");
    // One saved and one unsaved row.
    QTest::newRow("saved") << false;
    QTest::newRow("unsaved") << true;
}

void TestWorkAreaNavigation::closingReturnsToTheStartScreen()
{
    QFETCH(bool, dirty);
    WorkAreaRun run;
    run.putScreenOpeningDocuments();
    run.open();
    QVERIFY(run.start.isHidden());
    run.area->move(40, 60);
    run.area->state().DirtyFlag = dirty ? 1 : 0;
    // A to-do name and ScratchNumber 12 are set so their clearing on close can be seen.
    run.area->state().ToDoNames[1] = QStringLiteral("Train staff");
    if (dirty)
        expectSave(run, PromptAnswer::No);
    HINFO1().ScratchNumber = 12;

    run.area->close();
    QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));
    QVERIFY(run.area->isHidden());
    // The start screen comes back at the area's position 40,60 with its own size, activated once,
    // without the program ending.
    QVERIFY(run.start.isVisible());
    QCOMPARE(run.start.geometry(), QRect(QPoint(40, 60), WorkAreaRun::startGeometry().size()));
    QCOMPARE(run.startActivations, 1);
    QCOMPARE(run.area->state().DirtyFlag, 0);
    QCOMPARE(run.area->state().ToDoNames[1], QString());
    QCOMPARE(HINFO1().ScratchNumber, 0.0);
    QCOMPARE(run.fakes.end.calls, 0);

    // And the start screen's Begin opens it again.
    run.open();
    QVERIFY(run.area->isVisible());
    QVERIFY(run.start.isHidden());
}

void TestWorkAreaNavigation::secondTabClickDuringAHandOver()
{
    WorkAreaRun run;
    run.putScreenOpeningDocuments();
    run.open();
    // A click on "&Information Advisor" is waiting when "&Security Rule" is pressed: the
    // hand-over lets pending events run, but the click must not start a second one.
    SSCommand* advisorTab = run.area->SSCommand4[1];
    // Press and release are posted at the tab's centre, not delivered, so they are still pending
    // when the Security Rule tab is pressed.
    const QPointF inside = QPointF(advisorTab->rect().center());
    QCoreApplication::postEvent(advisorTab, new QMouseEvent(QEvent::MouseButtonPress, inside,
                                                            advisorTab->mapToGlobal(inside), Qt::LeftButton,
                                                            Qt::LeftButton, Qt::NoModifier));
    QCoreApplication::postEvent(advisorTab, new QMouseEvent(QEvent::MouseButtonRelease, inside,
                                                            advisorTab->mapToGlobal(inside), Qt::LeftButton,
                                                            Qt::NoButton, Qt::NoModifier));
    run.area->SSCommand4[2]->click();
    QCoreApplication::processEvents();

    // Only PrivRule is shown, the advisor was never loaded and ScreenIndex is 2, as
    // screenIndexWhileShown(2) gives.
    QCOMPARE(WorkAreaRun::shownWindows(), QStringList({"PrivRule"}));
    QVERIFY(!run.area->screen(1));
    QCOMPARE(HINFO1().ScreenIndex, 2);

    // The same on an information screen: a tab click waiting while it hands over.
    InformationScreen* reader = run.area->screen(2);
    SSCommand* miscTab = reader->tab(3);
    QCoreApplication::postEvent(miscTab, new QMouseEvent(QEvent::MouseButtonPress, inside,
                                                         miscTab->mapToGlobal(inside), Qt::LeftButton,
                                                         Qt::LeftButton, Qt::NoModifier));
    QCoreApplication::postEvent(miscTab, new QMouseEvent(QEvent::MouseButtonRelease, inside,
                                                         miscTab->mapToGlobal(inside), Qt::LeftButton,
                                                         Qt::NoButton, Qt::NoModifier));
    reader->tab(5)->click();
    QCoreApplication::processEvents();
    // Only screen 5 is shown, screen 3 was never loaded, and ScreenIndex is 0 after the Action
    // Area's activation.
    QCOMPARE(WorkAreaRun::shownWindows(), QStringList({"HITECHform1"}));
    QVERIFY(!run.area->screen(3));
    QCOMPARE(HINFO1().ScreenIndex, 0);
    QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));
}

void TestWorkAreaNavigation::backupDialogHandOver_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<bool>("restore");
    // The Action Area (0) and each screen, for backup and for restore: twelve rows.
    for (int from : {0, 1, 2, 3, 5, 6}) {
        QTest::addRow("%s, backup", qPrintable(screenName(from))) << from << false;
        QTest::addRow("%s, restore", qPrintable(screenName(from))) << from << true;
    }
}

void TestWorkAreaNavigation::backupDialogHandOver()
{
    QFETCH(int, from);
    QFETCH(bool, restore);
    WorkAreaRun run;
    run.putScreenOpeningDocuments();
    run.open();
    QAction* item = nullptr;
    QWidget* owner = run.area.get();
    InformationScreen* screen = nullptr;
    // From the Action Area the items are its own; otherwise they are the opened screen's, which
    // must become the dialog's parent.
    if (from == 0) {
        item = restore ? run.area->mURestore : run.area->mUBack;
        // Unsaved changes are asked about before either; a restore leaves nothing marked
        // to be saved over the restored files.
        run.area->state().DirtyFlag = 1;
        expectSave(run, PromptAnswer::No);
        // Tab captions are set black first, so blue marks afterwards show the reactivation redrew
        // them.
        for (int i = 0; i <= 4; ++i)
            run.area->SSCommand4[i]->setForeColor(0);
    } else {
        run.area->SSCommand4[actionAreaTab(from)]->click();
        screen = run.area->screen(from);
        owner = screen;
        item = restore ? screen->mURestore : screen->mUBack;
        for (int i = 0; i < 7; ++i)
            screen->tab(i)->setForeColor(0);
    }
    // ScratchNumber 5 is set before the trigger so whether it is kept or reset can be seen.
    HINFO1().ScratchNumber = 5;

    int openedSignal = -1;
    int openedKind = -1;
    QWidget* parent = nullptr;
    // The callback reads the dialog's values when it is shown, before HINFO1's copies are cleared.
    DialogWatcher watcher(QStringLiteral("Backup1"), [&](QWidget* dialog) {
        auto* backup = qobject_cast<Backup1*>(dialog);
        openedSignal = backup->openedSignalFlag();
        openedKind = backup->openedBackupKind();
        parent = backup->parentWidget();
    });
    item->trigger();

    QCOMPARE(watcher.shown, 1);
    // Restore opens with signal 99 and kind 1, backup with 0 and 0; HINFO1 holds 0 for both
    // afterwards.
    QCOMPARE(openedSignal, restore ? 99 : 0);
    QCOMPARE(openedKind, restore ? 1 : 0);
    QCOMPARE(parent, owner);
    // The restore leaves the shared number alone; the backup starts it afresh, and the
    // Action Area's activation after the dialog counts its tab marks on it.
    if (!restore)
        QCOMPARE(HINFO1().ScratchNumber, from == 0 ? 5.0 : 0.0);
    QCOMPARE(HINFO1().SignalFlag, 0);
    QCOMPARE(HINFO1().BackupKind, 0);
    QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));
    // The screen that opened the dialog is activated again.
    if (from == 0) {
        QCOMPARE(tabMarks(*run.area), QStringLiteral("B----"));
        QCOMPARE(run.area->state().DirtyFlag, 0);
        QCOMPARE(WorkAreaRun::shownWindows(), QStringList({"WorkArea1"}));
    } else {
        QCOMPARE(WorkAreaRun::shownWindows(), QStringList({screenName(from)}));
        QVERIFY(!screen->isUnloading());
    }
    QVERIFY(!BusyCursorIsOn());
}

void TestWorkAreaNavigation::backupItemsWaitForThePreview()
{
    WorkAreaRun run;
    run.putScreenOpeningDocuments();
    run.open();
    // Backup and Restore are evaluated when mU's aboutToShow fires: disabled while the preview
    // panel is shown, enabled once it is hidden, on the Action Area and on a screen.
    run.area->SSPanel80->show();
    emit run.area->mU->aboutToShow();
    QVERIFY(!run.area->mUBack->isEnabled());
    QVERIFY(!run.area->mURestore->isEnabled());
    run.area->SSPanel80->hide();
    emit run.area->mU->aboutToShow();
    QVERIFY(run.area->mUBack->isEnabled());
    QVERIFY(run.area->mURestore->isEnabled());

    run.area->SSCommand4[2]->click();
    InformationScreen* reader = run.area->screen(2);
    reader->SSPanel80->show();
    emit reader->mU->aboutToShow();
    QVERIFY(!reader->mUBack->isEnabled());
    reader->SSPanel80->hide();
    emit reader->mU->aboutToShow();
    QVERIFY(reader->mUBack->isEnabled());
}

void TestWorkAreaNavigation::aboutBoxReturnsToAreaZero()
{
    WorkAreaRun run;
    run.putScreenOpeningDocuments();
    run.open();
    // Work area 5 is selected and the document is dirty before the About item.
    run.area->SSCommand11[5]->click();
    QCOMPARE(run.area->state().CurrentArea, 5);
    run.area->state().DirtyFlag = 1;
    expectSave(run, PromptAnswer::No);
    DialogWatcher watcher(QStringLiteral("About1"), {});
    run.area->mHA->trigger();
    QCOMPARE(watcher.shown, 1);
    QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));
    // After the About1 dialog, declining the save, the area is back on work area 0, its first
    // panel shown, with buttons 0 blue and 5 black.
    QCOMPARE(run.area->state().CurrentArea, 0);
    QCOMPARE(run.area->state().DirtyFlag, 0);
    QCOMPARE(run.area->SSCommand11[0]->foreColor(), 0xFF0000u);
    QCOMPARE(run.area->SSCommand11[5]->foreColor(), 0u);
    QVERIFY(run.area->SSPanel3[0]->isVisible());
    QCOMPARE(tabMarks(*run.area), QStringLiteral("B----"));
}

void TestWorkAreaNavigation::catalogueHandOver_data()
{
    QTest::addColumn<int>("windowMode");
    QTest::addColumn<bool>("dirty");
    // Smaller mode saved and unsaved, and full screen saved.
    QTest::newRow("smaller, saved") << 9 << false;
    QTest::newRow("smaller, unsaved") << 9 << true;
    QTest::newRow("full screen") << 0 << false;
}

void TestWorkAreaNavigation::catalogueHandOver()
{
    QFETCH(int, windowMode);
    QFETCH(bool, dirty);
    WorkAreaRun run(windowMode);
    run.putScreenOpeningDocuments();
    run.open();
    ActionAreaState& s = run.area->state();
    s.DirtyFlag = dirty ? 1 : 0;
    if (dirty)
        expectSave(run, PromptAnswer::No);
    // DocImageMode 1 before the hand-over must be 0 once the catalogue hands back.
    HINFO1().DocImageMode = 1;
    const QRect place = run.area->geometry();

    // Button 12 opens the catalogue at the area's geometry without changing the selected work
    // area.
    run.area->SSCommand11[12]->click();
    QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));
    QPointer<PhotoVIEW1> catalogue = run.area->catalogueScreen();
    QVERIFY(catalogue);
    QCOMPARE(WorkAreaRun::shownWindows(), QStringList({"PhotoVIEW1"}));
    QCOMPARE(catalogue->geometry(), place);
    // The Action Area's work area stays as it was.
    QCOMPARE(s.LastArea, 0);
    QCOMPARE(s.CurrentArea, 0);
    QCOMPARE(s.DirtyFlag, 0);
    QCOMPARE(run.area->SSCommand11[0]->foreColor(), 0xFF0000u);
    QVERIFY(run.area->SSCommand11[12]->foreColor() != 0xFF0000u);

    // Only a smaller window can be moved; a maximised one stays at its place.
    if (windowMode != 0)
        catalogue->move(70, 80);
    // Tabs are set black so the reactivation's blue mark can be seen.
    for (int i = 0; i <= 4; ++i)
        run.area->SSCommand4[i]->setForeColor(0);
    // The catalogue's first button hands back to the Action Area.
    catalogue->Command1[0]->click();
    QCOMPARE(WorkAreaRun::shownWindows(), QStringList({"WorkArea1"}));
    QCOMPARE(HINFO1().DocImageMode, 0);
    // Back at the catalogue's place (a maximised Action Area stays put), and activated.
    QCOMPARE(run.area->geometry(), windowMode != 0 ? QRect(QPoint(70, 80), place.size()) : place);
    QCOMPARE(tabMarks(*run.area), QStringLiteral("B----"));
    WorkAreaRun::flush();
    // The catalogue was destroyed after the flush.
    QVERIFY(!catalogue);
}

// The advisor's links once named the Security Rule screen as their owner, which loaded
// it hidden and made closing the advisor open it. Now closing always comes back here.
void TestWorkAreaNavigation::advisorLinksOpenNoOtherScreen()
{
    // Three of the advisor's five link actions open web pages through the fake, and none of them
    // loads another screen.
    WorkAreaRun run;
    run.putScreenOpeningDocuments();
    run.open();
    run.area->SSCommand4[actionAreaTab(1)]->click();
    auto* advisor = qobject_cast<InfoAdv*>(run.area->screen(1));
    QVERIFY(advisor);
    advisor->SSCommand11[7]->click();
    advisor->SSCommand1[1]->click();
    advisor->SSCommand3->click();
    advisor->findChild<QAction*>(QStringLiteral("mHWeb"))->trigger();
    advisor->SSCommand11[10]->click();
    QCOMPARE(run.fakes.web.opened.size(), 3);
    for (int screen : {2, 3, 5, 6})
        QVERIFY2(!run.area->screen(screen), qPrintable(screenName(screen)));

    // Closing the advisor returns to the Action Area on work area 0, and after the flush no screen
    // remains loaded.
    advisor->close();
    QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));
    QCOMPARE(WorkAreaRun::shownWindows(), QStringList({"WorkArea1"}));
    QCOMPARE(HINFO1().ScreenIndex, 0);
    QCOMPARE(run.area->state().CurrentArea, 0);
    QCOMPARE(tabMarks(*run.area), QStringLiteral("B----"));
    WorkAreaRun::flush();
    for (int screen : {1, 2, 3, 5, 6})
        QVERIFY2(!run.area->screen(screen), qPrintable(screenName(screen)));
}

QTEST_MAIN(TestWorkAreaNavigation)
#include "tst_workarea_navigation.moc"
