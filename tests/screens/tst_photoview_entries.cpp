/*
 * Drives the document-image catalogue screen (PhotoVIEW1) through CatalogueRun, which opens it
 * over the files in run.tmp, types into its two fields, picks list lines, and fakes prompts,
 * navigation and help. Each test arranges files with putCatalogue or raw bytes, queues the prompts
 * it expects with their answers before the action that raises them, acts, and then checks them
 * with CHECK_PROMPTS. statesOf flattens every control into one text line, so a whole mode can be
 * compared against entryScreen or viewScreen, patched with with() where single lines differ.
 * HINFO1().DocImageMode tells the mode: 0 for the Entry Screen, 1 for the View Screen.
 */
#include "CatalogueRun.h"

#include "common/Hinfo1.h"
#include "common/RecordFile.h"
#include "platform/threed/SSCommand.h"
#include "platform/threed/SSPanel.h"
#include "printing/ui/PrintOptionsPanel.h"

#include <QAction>
#include <QLabel>
#include <QMenu>

// The catalogue screen's two modes with the user's entries: what each button, menu item
// and field offers at each step, the save questions before an entry is left, the keys
// and the colours.
class TestPhotoViewEntries : public QObject
{
    Q_OBJECT
private slots:
    // Each slot ending in _data supplies rows to the slot of the same name, and QTest runs that
    // slot once per row.
    void controlStates_data();
    void controlStates();
    void emptyCatalogueReportedOnce();
    void emptyRecordTwoDoesNotHideTheCatalogue();
    void savingEntriesAndFindingThemListed();
    void deletingTheOnlyLine();
    void deleteAnswers_data();
    void deleteAnswers();
    void listClickAsks_data();
    void listClickAsks();
    void modeChangeAsks_data();
    void modeChangeAsks();
    void exitAsks_data();
    void exitAsks();
    void closeBoxAsks_data();
    void closeBoxAsks();
    void saveModificationsKeepsTheEntryPicked();
    void failedWriteKeepsTheEntryOnScreen();
    void fieldRules();
    void escOrder();
    void f1Topics();
    void helpMenu();
    void textColour_data();
    void textColour();
    void rightClickMenu();
};

namespace {

// Asked under the title "Entry/View Screen" before a changed entry is left by a list click, a mode
// change, Exit or Esc.
const QString EntryQuestion = QStringLiteral("Save changes made to data?");
// Asked instead of EntryQuestion when the window is closed through close(), as the close box does.
const QString CloseQuestion = QStringLiteral("Save changes made to data before exiting?");
// Follows a Yes when the Title field is empty, and the screen then stays; the list-click path
// expects a different wording instead.
const QString NoTitle = QStringLiteral("Title of Photo must be entered to save file!");
// Window caption in the View Screen (DocImageMode 1).
const QString ViewCaption =
    QStringLiteral("Company Data - Company Agreements/Docs - Document Image View Screen");
// Window caption and status text in the Entry Screen (DocImageMode 0).
const QString EntryCaption =
    QStringLiteral("Company Data - Company Agreements/Docs - Document Image Entry Screen");

// Two letters: 's' or 'h' for shown or hidden, then 'e' or 'd' for enabled or disabled; shown but
// disabled gives "sd".
QString flags(bool shown, bool enabled)
{
    return QString(shown ? u's' : u'h') + QString(enabled ? u'e' : u'd');
}

// Every button, menu item and field of the two modes: caption where it changes, shown or
// hidden, enabled or disabled, and whether a field is locked.
QStringList statesOf(const PhotoVIEW1& s)
{
    // Order is fixed, because QCOMPARE on two QStringLists compares them line by line and with()
    // finds lines by their first word.
    QStringList out;
    // Command1[1] is not part of the check; each other button gives its index, caption and flags,
    // e.g. "Command1_0 E&xit se".
    for (int i : {0, 2, 3, 4, 5}) {
        const SSCommand* b = s.Command1[i];
        out << QStringLiteral("Command1_%1 %2 %3")
                   .arg(i)
                   .arg(b->caption(), flags(!b->isHidden(), b->isEnabled()));
    }
    // Command4 carries its caption because it switches between "&View Screen" and "E&ntry Screen"
    // with the mode.
    out << QStringLiteral("Command4 %1 %2")
               .arg(s.Command4->caption(), flags(!s.Command4->isHidden(), s.Command4->isEnabled()));
    // Command3 has no caption in the line, only its two flags.
    out << QStringLiteral("Command3 %1").arg(flags(!s.Command3->isHidden(), s.Command3->isEnabled()));
    // A field is "locked" when read-only, which is how the View Screen keeps an entry from being
    // typed over.
    for (int i = 0; i < 2; ++i)
        out << QStringLiteral("Text1_%1 %2").arg(i).arg(s.Text1[i]->isReadOnly() ? "locked" : "open");
    out << QStringLiteral("List1 %1").arg(s.List1->isHidden() ? "hidden" : "shown");
    // A hidden menu item is disabled as well (Qt keeps what it had for when it shows).
    for (const QAction* a :
         {s.mOClr, s.mONS, s.mODel, s.mOPrt, s.mOM, s.mOS, s.mOVS, s.mOES, s.mOEx, s.mEMod1})
        out << QStringLiteral("%1 %2").arg(a->objectName(),
                                           a->isVisible() ? flags(true, a->isEnabled()) : "h");
    // One line per control: six buttons, two fields, the list and ten menu actions, twenty lines
    // in all.
    return out;
}

// The four letters are the enabled flag of the Clear and Save buttons and of their menu items;
// entryScreen("e", "e", "e", "e") gives "Command1_4 &Clear Current Data se". mEMod1 takes both
// flags and is shown but disabled unless told otherwise.
QStringList entryScreen(const QString& clear, const QString& save, const QString& clearItem,
                        const QString& saveItem, const QString& mEMod1 = QStringLiteral("sd"))
{
    // In Entry mode Delete File is hidden and disabled and Print Options hidden but enabled; "&&"
    // in a caption is a literal ampersand, not a mnemonic marker.
    return {QStringLiteral("Command1_0 E&xit se"),
            QStringLiteral("Command1_2 Delete &File hd"),
            QStringLiteral("Command1_3 &Print Options he"),
            QStringLiteral("Command1_4 &Clear Current Data s") + clear,
            QStringLiteral("Command1_5 &Save && New Screen s") + save,
            QStringLiteral("Command4 &View Screen se"),
            QStringLiteral("Command3 se"),
            QStringLiteral("Text1_0 open"),
            QStringLiteral("Text1_1 open"),
            QStringLiteral("List1 hidden"),
            QStringLiteral("mOClr s") + clearItem,
            QStringLiteral("mONS s") + saveItem,
            QStringLiteral("mODel h"),
            QStringLiteral("mOPrt h"),
            QStringLiteral("mOM h"),
            QStringLiteral("mOS h"),
            QStringLiteral("mOVS se"),
            QStringLiteral("mOES h"),
            QStringLiteral("mOEx se"),
            QStringLiteral("mEMod1 ") + mEMod1};
}

// The View Screen: picked tells whether an entry is on show; open whether its fields
// are unlocked; save the state of "&Save Modifications" (button, menu item).
QStringList viewScreen(bool picked, bool open, char save, char saveItem)
{
    // Delete, Print, Make Modifications and their menu items follow whether an entry is picked, so
    // viewScreen(true, ...) turns all of them to "se".
    const QString chosen = picked ? QStringLiteral("se") : QStringLiteral("sd");
    // Command3 and both fields follow open; the list is always shown, and only Delete, Print, Save
    // Modifications and Exit menu items are shown apart from the Entry Screen item.
    return {QStringLiteral("Command1_0 E&xit se"),
            QStringLiteral("Command1_2 Delete &File ") + chosen,
            QStringLiteral("Command1_3 &Print Options ") + chosen,
            QStringLiteral("Command1_4 &Make Modifications ") + chosen,
            QStringLiteral("Command1_5 &Save Modifications s") + QLatin1Char(save),
            QStringLiteral("Command4 E&ntry Screen se"),
            QStringLiteral("Command3 ") + (open ? "se" : "sd"),
            QStringLiteral("Text1_0 ") + (open ? "open" : "locked"),
            QStringLiteral("Text1_1 ") + (open ? "open" : "locked"),
            QStringLiteral("List1 shown"),
            QStringLiteral("mOClr h"),
            QStringLiteral("mONS h"),
            QStringLiteral("mODel ") + chosen,
            QStringLiteral("mOPrt ") + chosen,
            QStringLiteral("mOM h"),
            QStringLiteral("mOS s") + QLatin1Char(saveItem),
            QStringLiteral("mOVS h"),
            QStringLiteral("mOES se"),
            QStringLiteral("mOEx se"),
            QStringLiteral("mEMod1 ") + chosen};
}

// The list with the lines named by their first word replaced.
QStringList with(QStringList lines, const QStringList& changed)
{
    // Each changed line replaces every line with the same first word; a changed line whose word
    // matches nothing is not added. with({"A x", "B y"}, {"B z"}) gives {"A x", "B z"}.
    for (const QString& line : changed) {
        const QString name = line.section(u' ', 0, 0);
        for (QString& old : lines) {
            if (old.section(u' ', 0, 0) == name)
                old = line;
        }
    }
    return lines;
}

// Any prompt this click raises must be queued before the call, as fieldRules does with its No
// answer.
void toViewScreen(CatalogueRun& run)
{
    run.screen->Command4->click();
    QCOMPARE(HINFO1().DocImageMode, 1);
}

} // namespace

void TestPhotoViewEntries::controlStates_data()
{
    // steps is a space-separated list of words that controlStates plays in order against a
    // two-entry catalogue.
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QStringList>("expected");
    // A fresh Entry Screen has nothing to clear or save; one key enables both, and a save or an
    // answered Clear turns both off again.
    QTest::newRow("fresh Entry Screen") << "" << entryScreen("d", "d", "d", "d");
    QTest::newRow("after one key") << "key" << entryScreen("e", "e", "e", "e");
    QTest::newRow("after a save") << "key save" << entryScreen("d", "d", "d", "d");
    QTest::newRow("after Clear") << "key clear" << entryScreen("d", "d", "d", "d");
    // In the View Screen nothing is picked at first, so every control tied to an entry is disabled
    // and the fields are locked.
    QTest::newRow("View Screen") << "view" << viewScreen(false, false, 'd', 'd');
    QTest::newRow("View Screen, an entry picked") << "view pick" << viewScreen(true, false, 'd', 'd');
    // Both routes unlock the fields, but only the button is expected to leave "&Save
    // Modifications" enabled; the menu item leaves it disabled.
    QTest::newRow("Make Modifications button") << "view pick button" << viewScreen(true, true, 'e', 'd');
    QTest::newRow("Make Modifications menu") << "view pick menu" << viewScreen(true, true, 'd', 'd');
    // After a save of changes in the View Screen the Save Modifications menu item is enabled too.
    QTest::newRow("after a save of changes")
        << "view pick button key save" << viewScreen(true, true, 'e', 'e');
    // Back in the Entry Screen the Edit menu keeps its Make Modifications.
    QTest::newRow("Entry Screen after the View Screen")
        << "view pick entry"
        << with(entryScreen("d", "d", "d", "d", QStringLiteral("se")),
                {QStringLiteral("Command1_2 Delete &File he")});
}

// Plays one row of controlStates_data and compares every control of the screen with the expected
// list.
void TestPhotoViewEntries::controlStates()
{
    QFETCH(QString, steps);
    QFETCH(QStringList, expected);
    CatalogueRun run;
    // Two entries, so "pick" can choose Lease while Audit stays in the list.
    putCatalogue(run.tmp, {"Lease", "Audit"});
    run.open();
    PhotoVIEW1& s = *run.screen;
    // Words that match no branch are skipped without effect.
    for (const QString& step : steps.split(u' ', Qt::SkipEmptyParts)) {
        // "key" types into Text1[0] (Title); "button" clicks Command1[4], which in the View Screen
        // is Make Modifications.
        if (step == QLatin1String("key"))
            run.type(0, QStringLiteral("L"));
        else if (step == QLatin1String("save"))
            s.Command1[5]->click();
        else if (step == QLatin1String("clear")) {
            // Clear asks first; the Yes is queued before the click so the fake prompt can answer
            // it.
            run.fakes.prompts.expect(PromptIcon::Question, QStringLiteral("Clear Current Data"),
                                     QStringLiteral("Do you really want to clear currently displayed data?"),
                                     PromptAnswer::Yes);
            s.Command1[4]->click();
        } else if (step == QLatin1String("view"))
            toViewScreen(run);
        else if (step == QLatin1String("entry"))
            s.Command4->click();
        else if (step == QLatin1String("pick"))
            run.pick(QStringLiteral("Lease"));
        else if (step == QLatin1String("button"))
            s.Command1[4]->click();
        else if (step == QLatin1String("menu"))
            s.mEMod1->trigger();
    }
    // Prompts are checked before the states, so an unexpected or missing question fails here
    // first.
    CHECK_PROMPTS(run);
    QCOMPARE(statesOf(s), expected);
    // After a save or Clear the entry is no longer marked changed; the Title is empty, except in
    // View Screen rows where the saved entry stays on show.
    if (steps.endsWith(QLatin1String("save")) || steps.endsWith(QLatin1String("clear"))) {
        QVERIFY(s.Text1[0]->text().isEmpty() || steps.startsWith(QLatin1String("view")));
        QCOMPARE(s.state().EntryModified, 0);
    }
}

// With no catalogue at all, the View Screen refuses with an information prompt and every Entry
// Screen setting stays as it was.
void TestPhotoViewEntries::emptyCatalogueReportedOnce()
{
    CatalogueRun run;
    run.open();
    run.fakes.prompts.expect(
        PromptIcon::Information, QStringLiteral("View Data"),
        QStringLiteral("There are currently no files to view,\nuse entry screen to input data."));
    // One click, one queued prompt: the check that follows proves the message is given once.
    run.screen->Command4->click();
    CHECK_PROMPTS(run);
    QCOMPARE(HINFO1().DocImageMode, 0);
    QCOMPARE(run.screen->windowTitle(), EntryCaption);
    QCOMPARE(run.screen->Command4->caption(), QStringLiteral("&View Screen"));
    QVERIFY(!run.screen->Text1[0]->isReadOnly());
    QVERIFY(run.screen->List1->isHidden());
    QCOMPARE(run.screen->statusText(), EntryCaption);
    // Looking left an empty list file behind.
    QVERIFY(run.tmp.has(QStringLiteral("Photobk4.Fil")));
    QCOMPARE(run.tmp.bytes(QStringLiteral("Photobk4.Fil")), QByteArray());
}

void TestPhotoViewEntries::emptyRecordTwoDoesNotHideTheCatalogue()
{
    // The first title is empty, then record 2 of the list file is overwritten with 60 zero bytes
    // at offset 60.
    CatalogueRun run;
    putCatalogue(run.tmp, {"", "Audit"});
    // Record 2 of the list as an empty text.
    QByteArray list = run.tmp.bytes(QStringLiteral("Photobk4.Fil"));
    // The list file is treated here as 60-byte records, record 2 starting at byte 60.
    list.replace(60, 60, QByteArray(60, '\0'));
    run.tmp.put(QStringLiteral("Photobk4.Fil"), list);
    run.open();
    toViewScreen(run);
    CHECK_PROMPTS(run);
    // Only Audit is listed, with its record number 3 after its title padded to 42 columns; the
    // empty record is skipped, not shown as a blank line.
    QCOMPARE(run.listLines(), QStringList({QStringLiteral("Audit").leftJustified(42) + u'3'}));
    QCOMPARE(run.screen->Label5->text(), QStringLiteral(" 1 - Entries "));
}

void TestPhotoViewEntries::savingEntriesAndFindingThemListed()
{
    // Saves three entries one after another from the Entry Screen, then finds them in the View
    // Screen list.
    CatalogueRun run;
    run.open();
    PhotoVIEW1& s = *run.screen;
    for (const char* title : {"lease", "Insurance", "Audit"}) {
        run.type(0, QString::fromLatin1(title));
        run.type(1, QStringLiteral("May 2004"));
        // Each save empties the Title and puts the focus back on it for the next entry.
        s.Command1[5]->click();
        QCOMPARE(s.Text1[0]->text(), QString());
        QCOMPARE(QApplication::focusWidget(), s.Text1[0]);
    }
    toViewScreen(run);
    CHECK_PROMPTS(run);
    QCOMPARE(s.windowTitle(), ViewCaption);
    // Sorted without regard to case.
    QCOMPARE(run.listLines(), QStringList({QStringLiteral("Audit").leftJustified(42) + u'4',
                                           QStringLiteral("Insurance").leftJustified(42) + u'3',
                                           QStringLiteral("lease").leftJustified(42) + u'2'}));
    QCOMPARE(s.Label5->text(), QStringLiteral(" 3 - Entries "));
    run.pick(QStringLiteral("Insurance"));
    QCOMPARE(s.Text1[0]->text(), QStringLiteral("Insurance"));
    QCOMPARE(s.Text1[1]->text(), QStringLiteral("May 2004"));
    QCOMPARE(s.state().CurrentRecord, 3);
    QCOMPARE(s.state().EntryJustPicked, 1);
    // A newly typed entry has no picture, and its PicturePath is the marker "**".
    QCOMPARE(s.state().PicturePath, QStringLiteral("**"));
}

// Deleting the last remaining entry removes the list file and sends the screen back to the Entry
// Screen.
void TestPhotoViewEntries::deletingTheOnlyLine()
{
    CatalogueRun run;
    putCatalogue(run.tmp, {"Lease"});
    run.open();
    toViewScreen(run);
    run.pick(QStringLiteral("Lease"));
    run.fakes.prompts.expect(PromptIcon::Question, QStringLiteral("Delete Current File"),
                             QStringLiteral("Do You really want to delete\nLease file?"), PromptAnswer::Yes);
    run.screen->Command1[2]->click();
    CHECK_PROMPTS(run);
    QVERIFY(!run.tmp.has(QStringLiteral("Photobk4.Fil")));
    // The entry record after the first 300 bytes of Photobk3.Fil is overwritten with the "*****"
    // marker rather than removed.
    QCOMPARE(run.tmp.bytes(QStringLiteral("Photobk3.Fil")).mid(300), catalogueEntryBytes("*****", "", ""));
    QCOMPARE(HINFO1().DocImageMode, 0);
    QCOMPARE(run.screen->Command4->caption(), QStringLiteral("&View Screen"));
    QCOMPARE(run.screen->Label5->text(), QStringLiteral(" 0 - Entries "));
    QVERIFY(!run.screen->Text1[0]->isReadOnly());

    // The next entry takes the freed record and makes the list file anew.
    run.type(0, QStringLiteral("Audit"));
    run.screen->Command1[5]->click();
    // The next saved entry reuses that freed record, so Audit becomes record 2 with picture marker
    // "**".
    QCOMPARE(run.tmp.bytes(QStringLiteral("Photobk3.Fil")).mid(300), catalogueEntryBytes("Audit", "", "**"));
    // The recreated list file holds 60 zero bytes before Audit's line, which ends in record number
    // 2.
    QCOMPARE(run.tmp.bytes(QStringLiteral("Photobk4.Fil")),
             QByteArray(60, '\0') + catalogueListBytes(QByteArray("Audit").leftJustified(42) + "2"));
}

void TestPhotoViewEntries::deleteAnswers_data()
{
    QTest::addColumn<int>("answer");
    QTest::newRow("Yes") << int(PromptAnswer::Yes);
    QTest::newRow("No") << int(PromptAnswer::No);
    QTest::newRow("Cancel") << int(PromptAnswer::Cancel);
}

// Deletes Lease from a three-entry catalogue through the menu item and checks each answer.
void TestPhotoViewEntries::deleteAnswers()
{
    QFETCH(int, answer);
    const bool yes = PromptAnswer(answer) == PromptAnswer::Yes;
    CatalogueRun run;
    putCatalogue(run.tmp, {"Lease", "Audit", "Policy"});
    // Kept so a No or Cancel can be shown to leave the list file byte for byte unchanged.
    const QByteArray list = run.tmp.bytes(QStringLiteral("Photobk4.Fil"));
    run.open();
    toViewScreen(run);
    run.pick(QStringLiteral("Lease"));
    // Blanked so the check below proves the count is written again whatever the answer: 2 after
    // Yes, 3 otherwise.
    run.screen->Label5->setText(QString());
    run.fakes.prompts.expectContaining(QStringLiteral("Delete Current File"), QStringLiteral("Lease"),
                                       PromptAnswer(answer));
    run.screen->mODel->trigger();
    CHECK_PROMPTS(run);
    QCOMPARE(run.screen->Label5->text(),
             yes ? QStringLiteral(" 2 - Entries ") : QStringLiteral(" 3 - Entries "));
    QCOMPARE(run.listLines().size(), yes ? 2 : 3);
    QCOMPARE(run.tmp.bytes(QStringLiteral("Photobk4.Fil")) == list, !yes);
    QCOMPARE(run.screen->Text1[0]->text(), yes ? QString() : QStringLiteral("Lease"));
    // The busy cursor must be off again on every answer.
    QVERIFY(!BusyCursorIsOn());
    if (yes) {
        // After a Yes no entry is picked, so the screen matches a fresh View Screen.
        QCOMPARE(statesOf(*run.screen), viewScreen(false, false, 'd', 'd'));
        // Nothing on show: a key marks nothing.
        run.type(0, QStringLiteral("x"));
        QCOMPARE(run.screen->state().EntryModified, 0);
    }
}

void TestPhotoViewEntries::listClickAsks_data()
{
    // answer is what the save question gets, title what is typed in place of Lease, shown the
    // Title expected afterwards, saved whether Photobk3.Fil changed.
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("saved");
    QTest::newRow("Yes") << int(PromptAnswer::Yes) << "Leases"
                         << "Audit" << true;
    QTest::newRow("No") << int(PromptAnswer::No) << "Leases"
                        << "Audit" << false;
    // Cancel stays on the entry being left, its typing kept.
    QTest::newRow("Cancel") << int(PromptAnswer::Cancel) << "Leases"
                            << "Leases" << false;
    // Yes with an empty Title raises the no-name message and keeps the empty entry on screen.
    QTest::newRow("Yes, no Title") << int(PromptAnswer::Yes) << ""
                                   << "" << false;
}

// Changes the picked Lease entry, then clicks Audit in the list, which must first ask whether to
// save.
void TestPhotoViewEntries::listClickAsks()
{
    QFETCH(int, answer);
    QFETCH(QString, title);
    QFETCH(QString, shown);
    QFETCH(bool, saved);
    CatalogueRun run;
    putCatalogue(run.tmp, {"Lease", "Audit"});
    const QByteArray entries = run.tmp.bytes(QStringLiteral("Photobk3.Fil"));
    run.open();
    toViewScreen(run);
    run.pick(QStringLiteral("Lease"));
    // Command1[4] is Make Modifications here; it unlocks the fields before the Title is cleared
    // and retyped.
    run.screen->Command1[4]->click();
    run.screen->Text1[0]->selectAll();
    QTest::keyClick(run.screen->Text1[0], Qt::Key_Delete);
    run.type(0, title);
    QCOMPARE(run.screen->state().EntryModified, 1);

    run.fakes.prompts.expect(PromptIcon::Question, QStringLiteral("Entry/View Screen"), EntryQuestion,
                             PromptAnswer(answer));
    // The list-click path expects its own no-name wording, queued after the save question it
    // follows.
    if (title.isEmpty())
        run.fakes.prompts.expect(QStringLiteral("Save"),
                                 QStringLiteral("A photo name must be entered to save file!"));
    run.pick(QStringLiteral("Audit"));
    CHECK_PROMPTS(run);
    QCOMPARE(run.screen->Text1[0]->text(), shown);
    // left is true when the click went through: Audit is on show as record 3 and the entry is no
    // longer marked changed.
    const bool left = shown == QLatin1String("Audit");
    QCOMPARE(run.screen->state().CurrentRecord, left ? 3 : 2);
    QCOMPARE(run.screen->state().EntryModified, left ? 0 : 1);
    // When the click is refused, the list selection goes back to the Lease line.
    QVERIFY(run.screen->List1->currentItem()->text().startsWith(left ? QStringLiteral("Audit")
                                                                     : QStringLiteral("Lease")));
    QCOMPARE(run.tmp.bytes(QStringLiteral("Photobk3.Fil")) != entries, saved);
    if (saved) {
        // A line rewritten by a save of changes is expected padded to 47 columns, others to 42;
        // Leases keeps record number 2.
        QCOMPARE(run.listLines(), QStringList({QStringLiteral("Audit").leftJustified(42) + u'3',
                                               QStringLiteral("Leases").leftJustified(47) + u'2'}));
    }
}

void TestPhotoViewEntries::modeChangeAsks_data()
{
    // mode is the DocImageMode expected afterwards; lines the number of list lines then shown.
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("lines");
    // Yes saves the typed Lease beside Audit (2 lines), No drops it (1 line); Cancel and a
    // Title-less Yes stay in the Entry Screen, where the hidden list counts 0.
    QTest::newRow("Yes") << int(PromptAnswer::Yes) << "Lease" << 1 << 2;
    QTest::newRow("No") << int(PromptAnswer::No) << "Lease" << 1 << 1;
    QTest::newRow("Cancel") << int(PromptAnswer::Cancel) << "Lease" << 0 << 0;
    QTest::newRow("Yes, no Title") << int(PromptAnswer::Yes) << "" << 0 << 0;
}

// Types an entry in the Entry Screen and switches to the View Screen through the menu item, which
// must ask first.
void TestPhotoViewEntries::modeChangeAsks()
{
    QFETCH(int, answer);
    QFETCH(QString, title);
    QFETCH(int, mode);
    QFETCH(int, lines);
    CatalogueRun run;
    putCatalogue(run.tmp, {"Audit"});
    run.open();
    // The date is typed first, so even an empty Title leaves the entry marked changed.
    run.type(1, QStringLiteral("May 2004"));
    run.type(0, title);
    run.fakes.prompts.expect(PromptIcon::Question, QStringLiteral("Entry/View Screen"), EntryQuestion,
                             PromptAnswer(answer));
    if (title.isEmpty())
        run.fakes.prompts.expect(QStringLiteral("Save"), NoTitle);
    run.screen->mOVS->trigger();
    CHECK_PROMPTS(run);
    QCOMPARE(HINFO1().DocImageMode, mode);
    QCOMPARE(run.listLines().size(), lines);
    if (mode == 0) {
        // The change stopped: the typing is still there, still marked.
        QCOMPARE(run.screen->Text1[1]->text(), QStringLiteral("May 2004"));
        QCOMPARE(run.screen->state().EntryModified, 1);
        QCOMPARE(run.screen->Command4->caption(), QStringLiteral("&View Screen"));
    }
    // A refused Title-less save puts the focus back on the Title field.
    if (title.isEmpty())
        QCOMPARE(QApplication::focusWidget(), run.screen->Text1[0]);
}

void TestPhotoViewEntries::exitAsks_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("title");
    // closes is whether the window goes away and the navigation return is made; saved whether
    // Photobk3.Fil was written.
    QTest::addColumn<bool>("closes");
    QTest::addColumn<bool>("saved");
    QTest::newRow("Yes") << int(PromptAnswer::Yes) << "Lease" << true << true;
    QTest::newRow("No") << int(PromptAnswer::No) << "Lease" << true << false;
    QTest::newRow("Cancel") << int(PromptAnswer::Cancel) << "Lease" << false << false;
    QTest::newRow("Yes, no Title") << int(PromptAnswer::Yes) << "" << false << false;
}

// Runs each row twice with a new CatalogueRun, once through the Exit button and once through the
// Exit menu item.
void TestPhotoViewEntries::exitAsks()
{
    QFETCH(int, answer);
    QFETCH(QString, title);
    QFETCH(bool, closes);
    QFETCH(bool, saved);
    for (bool menu : {false, true}) {
        CatalogueRun run;
        run.open();
        run.type(1, QStringLiteral("2004"));
        run.type(0, title);
        run.fakes.prompts.expect(PromptIcon::Question, QStringLiteral("Entry/View Screen"), EntryQuestion,
                                 PromptAnswer(answer));
        if (title.isEmpty())
            run.fakes.prompts.expect(QStringLiteral("Save"), NoTitle);
        if (menu)
            run.screen->mOEx->trigger();
        else
            run.screen->Command1[0]->click();
        CHECK_PROMPTS(run);
        QCOMPARE(run.screen->isHidden(), closes);
        // nav.returns counts the return to the calling screen: 1 only when the screen closes.
        QCOMPARE(run.nav.returns, closes ? 1 : 0);
        // No catalogue exists beforehand, so Photobk3.Fil exists only if the Yes save went
        // through.
        QCOMPARE(run.tmp.has(QStringLiteral("Photobk3.Fil")), saved);
        if (!closes)
            QCOMPARE(run.screen->state().EntryModified, 1);
    }
}

void TestPhotoViewEntries::closeBoxAsks_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("title");
    // No Cancel row; the close-box path is tested only with Yes and No.
    QTest::addColumn<bool>("closes");
    QTest::addColumn<bool>("saved");
    QTest::newRow("Yes") << int(PromptAnswer::Yes) << "Lease" << true << true;
    QTest::newRow("No") << int(PromptAnswer::No) << "Lease" << true << false;
    QTest::newRow("Yes, no Title") << int(PromptAnswer::Yes) << "" << false << false;
}

void TestPhotoViewEntries::closeBoxAsks()
{
    QFETCH(int, answer);
    QFETCH(QString, title);
    QFETCH(bool, closes);
    QFETCH(bool, saved);
    CatalogueRun run;
    run.open();
    run.type(1, QStringLiteral("2004"));
    run.type(0, title);
    run.fakes.prompts.expect(PromptIcon::Question, QStringLiteral("Entry/View Screen"), CloseQuestion,
                             PromptAnswer(answer));
    if (title.isEmpty())
        run.fakes.prompts.expect(QStringLiteral("Save"), NoTitle);
    // close() goes through the same close handling as the close box, so CloseQuestion is asked.
    run.screen->close();
    CHECK_PROMPTS(run);
    QCOMPARE(run.screen->isHidden(), closes);
    QCOMPARE(run.tmp.has(QStringLiteral("Photobk3.Fil")), saved);
    // After the flush, the screen pointer is expected null exactly when the close went through.
    CatalogueRun::flush();
    QCOMPARE(run.screen.isNull(), closes);
}

void TestPhotoViewEntries::saveModificationsKeepsTheEntryPicked()
{
    CatalogueRun run;
    // Every entry is given the same picture path so a pick can be seen to load it.
    putCatalogue(run.tmp, {"Audit", "Lease", "Policy"}, "/scans/lease.jpg");
    run.open();
    toViewScreen(run);
    run.pick(QStringLiteral("Lease"));
    QCOMPARE(run.screen->state().PicturePath, QStringLiteral("/scans/lease.jpg"));
    run.screen->Command1[4]->click();
    run.screen->Text1[0]->selectAll();
    run.type(0, QStringLiteral("Zoning permit"));
    // In the View Screen Command1[5] is Save Modifications.
    run.screen->Command1[5]->click();
    // The changed Title sorts last and stays the line picked, with its picture.
    QCOMPARE(run.screen->List1->currentRow(), 2);
    QCOMPARE(run.screen->List1->currentItem()->text(),
             QStringLiteral("Zoning permit").leftJustified(47) + u'3');
    QCOMPARE(run.screen->state().SelectedEntryIndex, 2);
    QCOMPARE(run.screen->state().EntryModified, 0);
    QCOMPARE(QApplication::focusWidget(), run.screen->Command1[0]);

    // Typing again is marked, and the second save replaces the same line.
    run.screen->Text1[0]->selectAll();
    run.type(0, QStringLiteral("Building lease"));
    QCOMPARE(run.screen->state().EntryModified, 1);
    run.screen->mOS->trigger();
    // "Building lease" sorts between Audit and Policy, so the same record 3 line moves to row 1
    // instead of gaining a new line.
    QCOMPARE(run.listLines(), QStringList({QStringLiteral("Audit").leftJustified(42) + u'2',
                                           QStringLiteral("Building lease").leftJustified(47) + u'3',
                                           QStringLiteral("Policy").leftJustified(42) + u'4'}));
    QCOMPARE(run.screen->List1->currentRow(), 1);
    CHECK_PROMPTS(run);
}

// A failing write of the list file must leave the typed entry, its changed mark and the Save
// button as they were.
void TestPhotoViewEntries::failedWriteKeepsTheEntryOnScreen()
{
    CatalogueRun run;
    run.open();
    // Only writes of Photobk4.Fil fail; Photobk3.Fil is still expected missing after the failed
    // save.
    run.tmp.folder().setWriteFault([](const QString& name) { return name == QLatin1String("Photobk4.Fil"); });
    run.type(0, QStringLiteral("Lease"));
    run.fakes.prompts.expectContaining(PromptIcon::Critical, QStringLiteral("Save"),
                                       QStringLiteral("Photobk4.Fil"));
    run.screen->Command1[5]->click();
    CHECK_PROMPTS(run);
    QCOMPARE(run.screen->Text1[0]->text(), QStringLiteral("Lease"));
    QCOMPARE(run.screen->state().EntryModified, 1);
    QVERIFY(run.screen->Command1[5]->isEnabled());
    QVERIFY(!run.tmp.has(QStringLiteral("Photobk3.Fil")));

    // Leaving asks again; a failing Yes keeps the screen.
    run.fakes.prompts.expect(QStringLiteral("Entry/View Screen"), EntryQuestion, PromptAnswer::Yes);
    run.fakes.prompts.expectContaining(PromptIcon::Critical, QStringLiteral("Save"),
                                       QStringLiteral("Photobk4.Fil"));
    run.screen->Command1[0]->click();
    CHECK_PROMPTS(run);
    QVERIFY(run.screen->isVisible());
}

// Covers Enter, the focus colour, the field lengths and the locked-field behaviour of the View
// Screen.
void TestPhotoViewEntries::fieldRules()
{
    CatalogueRun run;
    putCatalogue(run.tmp, {"Lease"});
    run.open();
    PhotoVIEW1& s = *run.screen;
    // Enter moves between the fields and marks nothing.
    s.Text1[0]->setFocus();
    // Return moves the focus between the two fields in turn without typing anything or marking the
    // entry.
    QTest::keyClick(s.Text1[0], Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), s.Text1[1]);
    QTest::keyClick(s.Text1[1], Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), s.Text1[0]);
    QCOMPARE(s.state().EntryModified, 0);
    QVERIFY(!s.Command1[5]->isEnabled());
    QCOMPARE(s.Text1[0]->text(), QString());
    // The field being typed into is yellow; leaving it gives back the window colour.
    QCOMPARE(s.Text1[0]->palette().color(QPalette::Base), QColor(255, 255, 0));
    s.Command1[0]->setFocus();
    // Text3's Base colour stands for the window colour the field must return to.
    QCOMPARE(s.Text1[0]->palette().color(QPalette::Base), s.Text3->palette().color(QPalette::Base));
    // The fields keep to 40 and 30 characters.
    run.type(0, QString(45, u'T'));
    run.type(1, QString(35, u'D'));
    QCOMPARE(s.Text1[0]->text().size(), 40);
    QCOMPARE(s.Text1[1]->text().size(), 30);
    // The typed fields mark the entry, so the switch to the View Screen asks; No drops them.
    run.fakes.prompts.expect(QStringLiteral("Entry/View Screen"), EntryQuestion, PromptAnswer::No);
    toViewScreen(run);

    // A locked field says so when clicked, and its first key still marks the entry.
    run.pick(QStringLiteral("Lease"));
    // Clicking a locked field raises this hint but still gives it the yellow focus colour.
    run.fakes.prompts.expect(PromptIcon::Information, QStringLiteral("Make Modifications"),
                             QStringLiteral("Please click Make Modifications Button to modify data!"));
    QTest::mouseClick(s.Text1[0], Qt::LeftButton);
    CHECK_PROMPTS(run);
    QCOMPARE(s.Text1[0]->palette().color(QPalette::Base), QColor(255, 255, 0));
    // The key changes no text, yet marks the entry changed and enables Save Modifications.
    QTest::keyClick(s.Text1[0], Qt::Key_X);
    QCOMPARE(s.Text1[0]->text(), QStringLiteral("Lease"));
    QCOMPARE(s.state().EntryModified, 1);
    QVERIFY(s.Command1[5]->isEnabled());
    // Leaving that entry asks.
    run.fakes.prompts.expect(QStringLiteral("Entry/View Screen"), EntryQuestion, PromptAnswer::No);
    s.Command4->click();
    CHECK_PROMPTS(run);
    QCOMPARE(HINFO1().DocImageMode, 0);
}

// Esc handles the print options panel first: it shrinks the enlarged panel, then hides it, and
// only later reaches the screen.
void TestPhotoViewEntries::escOrder()
{
    CatalogueRun run;
    run.open();
    PhotoVIEW1& s = *run.screen;
    PrintOptionsPanel& panel = *s.SSPanel80;
    panel.show();
    // SSCommand1 enlarges the panel.
    panel.SSCommand1->click();
    QVERIFY(panel.isEnlarged());
    QTest::keyClick(&s, Qt::Key_Escape);
    QVERIFY(!panel.isEnlarged());
    QVERIFY(panel.isVisible());
    QTest::keyClick(&s, Qt::Key_Escape);
    QVERIFY(panel.isHidden());
    QVERIFY(s.isVisible());

    // Esc in a field counts as a key first, so the exit asks; a Title-less Yes stays.
    s.Text1[0]->setFocus();
    run.fakes.prompts.expect(QStringLiteral("Entry/View Screen"), EntryQuestion, PromptAnswer::Yes);
    run.fakes.prompts.expect(PromptIcon::Information, QStringLiteral("Save"), NoTitle);
    // Esc in a field first counts as a key, marking the entry, so the exit asks; Yes without a
    // Title stays, with the focus on Title.
    QTest::keyClick(s.Text1[0], Qt::Key_Escape);
    CHECK_PROMPTS(run);
    QVERIFY(s.isVisible());
    QCOMPARE(QApplication::focusWidget(), s.Text1[0]);
    // The refused exit is expected to leave ScratchNumber at 99.
    QCOMPARE(HINFO1().ScratchNumber, 99.0);

    // No leaves.
    run.fakes.prompts.expect(QStringLiteral("Entry/View Screen"), EntryQuestion, PromptAnswer::No);
    // This time No closes the screen without saving.
    QTest::keyClick(s.Text1[0], Qt::Key_Escape);
    CHECK_PROMPTS(run);
    QVERIFY(s.isHidden());
}

void TestPhotoViewEntries::f1Topics()
{
    CatalogueRun run;
    run.open();
    // F1 in a field and F1 with the print options panel shown give two help topics, in that order.
    QTest::keyClick(run.screen->Text1[0], Qt::Key_F1);
    run.screen->SSPanel80->show();
    QTest::keyClick(run.screen.data(), Qt::Key_F1);
    // The status line still shows the Entry Screen caption after both help calls.
    QCOMPARE(run.fakes.help.topics, QList<int>({5060, 1014}));
    QCOMPARE(run.screen->statusText(), EntryCaption);
}

void TestPhotoViewEntries::helpMenu()
{
    CatalogueRun run;
    run.open();
    // The three help menu items each give one topic, in the order triggered.
    run.screen->mHDoc->trigger();
    run.screen->mHPrint->trigger();
    run.screen->mHLimit->trigger();
    QCOMPARE(run.fakes.help.topics, QList<int>({5060, 1014, 5070}));
}

void TestPhotoViewEntries::textColour_data()
{
    // record19 is written as record 19 of GColor3.Fil; colour is the text colour then expected on
    // both fields and the list.
    QTest::addColumn<QByteArray>("record19");
    QTest::addColumn<QColor>("colour");
    QTest::newRow("255") << QByteArray("\x03\x00"
                                       "255",
                                       5)
                         << QColor(255, 0, 0);
    // The empty row writes nothing, leaving the file all zero bytes; black is expected then.
    QTest::newRow("empty") << QByteArray() << QColor(0, 0, 0);
}

void TestPhotoViewEntries::textColour()
{
    QFETCH(QByteArray, record19);
    QFETCH(QColor, colour);
    CatalogueRun run;
    // 19 records of 20 bytes; record 19 starts at 18 * 20 = 360.
    QByteArray gcolor3(19 * 20, '\0');
    gcolor3.replace(18 * 20, record19.size(), record19);
    run.tmp.put(QStringLiteral("GColor3.Fil"), gcolor3);
    run.open();
    for (QWidget* w : {static_cast<QWidget*>(run.screen->Text1[0]),
                       static_cast<QWidget*>(run.screen->Text1[1]), static_cast<QWidget*>(run.screen->List1)})
        QCOMPARE(w->palette().color(QPalette::Text), colour);
    // PrintFontColor is expected to hold the red part of that colour: 255 in the first row, 0 in
    // the second.
    QCOMPARE(HINFO1().PrintFontColor.toUInt(), quint32(colour.red()));
}

// The right-click menu mO is offered in both modes; its Make Modifications item only once an entry
// is picked.
void TestPhotoViewEntries::rightClickMenu()
{
    CatalogueRun run;
    putCatalogue(run.tmp, {"Lease"});
    run.open();
    PhotoVIEW1& s = *run.screen;
    // In the Entry Screen a right click on a label shows mO without Make Modifications.
    QTest::mouseClick(s.Label1[9], Qt::RightButton);
    QVERIFY(s.mO->isVisible());
    QVERIFY(!s.mOM->isVisible());
    s.mO->hide();

    toViewScreen(run);
    run.pick(QStringLiteral("Lease"));
    QTest::mouseClick(s.Command4, Qt::RightButton);
    QVERIFY(s.mO->isVisible());
    QVERIFY(s.mOM->isVisible());
    s.mO->hide();
    // A right click on the list picks nothing.
    s.List1->setCurrentRow(-1);
    QTest::mouseClick(s.List1->viewport(), Qt::RightButton, {},
                      s.List1->visualItemRect(s.List1->item(0)).center());
    QVERIFY(s.mO->isVisible());
    QCOMPARE(s.List1->currentRow(), -1);
    s.mO->hide();
}

// Generates main(), which creates the application object and runs every private slot of the test
// class.
QTEST_MAIN(TestPhotoViewEntries)
#include "tst_photoview_entries.moc"
