#include "TimelineRun.h"
#include "support/KeysReaching.h"

#include "common/DateLanguage.h"

#include "platform/entry/DropDownCombo.h"
#include "platform/threed/SSPanel.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>

namespace {

const QString History = QStringLiteral("TODONAME.FIL");

QStringList numbered(int count)
{
    QStringList names;
    for (int i = 1; i <= count; ++i)
        names.append(QStringLiteral("Name %1").arg(i));
    return names;
}

// Types into the entry box as the user does, the box having the focus.
void type(TimelineRun& run, const QString& text)
{
    QLineEdit* box = run.w().Text1[0];
    box->setFocus();
    QTest::keyClicks(box, text);
}

void add(TimelineRun& run, const QString& text)
{
    run.w().Text1[0]->clear();
    type(run, text);
    QTest::mouseClick(run.w().SSCommand19[2], Qt::LeftButton);
}

QColor entryColour(const WorkArea1& w)
{
    return w.Text1[0]->palette().color(QPalette::Base);
}

const QColor LightYellow(255, 255, 192);

// A key with its modifiers, as a table holds it.
int withModifiers(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    return QKeyCombination(modifiers, key).toCombined();
}

void press(QWidget* control, int combined)
{
    const QKeyCombination key = QKeyCombination::fromCombined(combined);
    QTest::keyClick(control, key.key(), key.keyboardModifiers());
}

// The timeline with its cell at row 1 clicked, the window active as the user has it; the
// picker shows.
QWidget* openPickerOn(TimelineRun& run, int col)
{
    WorkArea1& w = run.w();
    w.activateWindow();
    if (!QTest::qWaitForWindowActive(&w))
        return nullptr;
    run.click(1, col);
    if (!w.MonthView1->isVisible())
        return nullptr;
    QApplication::processEvents();
    QWidget* focus = QApplication::focusWidget();
    return focus && focus->window() == &w ? focus : nullptr;
}

struct DesktopLanguage
{
    explicit DesktopLanguage(const QLocale& locale) { QLocale::setDefault(locale); }
    ~DesktopLanguage() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
};

// The timeline entered under a desktop language: the Action Area built under it, and its
// dates read and written under it, though the run's own set-up turns to English.
struct TimelineUnder
{
    TimelineUnder(const QLocale& desktop, const QByteArray& file) : language(desktop), run(file)
    {
        QLocale::setDefault(desktop);
        run.enter();
    }
    DesktopLanguage language;
    TimelineRun run;
};

} // namespace

// The timeline's entry row and item history, the date picker and the review colours.
class TestWorkAreaTimelineEntry : public QObject
{
    Q_OBJECT
private slots:
    // First: the names of every language, once gathered, stay for the process.
    void anEmptyListGathersNoLanguage();
    void entryRowAsLaidOut_data();
    void entryRowAsLaidOut();
    void historyKeepsNewNames();
    void deletingNames();
    void historyLimits();
    void aFailedHistoryWrite();
    void typing();
    void quotesAndUnstorableCharacters();
    void placing();
    void enterAndListChoice_data();
    void enterAndListChoice();
    void afterEditInTheGrid();
    void cellClicks_data();
    void cellClicks();
    void pickingADate();
    void keysOnTheOpenPicker_data();
    void keysOnTheOpenPicker();
    void turningThePickersMonth_data();
    void turningThePickersMonth();
    void keysThePickerLeavesAlone_data();
    void keysThePickerLeavesAlone();
    void reviewColoursAtEntry();
    void pickerUnderAnotherDesktopLanguage_data();
    void pickerUnderAnotherDesktopLanguage();
    void datesOfAnotherDesktopLanguage_data();
    void datesOfAnotherDesktopLanguage();
};

// Entering the timeline of an empty list marks its 500 empty review dates: none holds a
// date, so none gathers every language's names.
void TestWorkAreaTimelineEntry::anEmptyListGathersNoLanguage()
{
    TimelineRun run(timelineFile({}));
    run.enter();
    QCOMPARE(run.grid().textMatrix(1, 5), QString());
    QVERIFY(!DateLanguage::everyLanguageRead());
}

void TestWorkAreaTimelineEntry::entryRowAsLaidOut_data()
{
    QTest::addColumn<int>("windowMode");
    QTest::newRow("full screen") << 0;
    QTest::newRow("smaller display") << 9;
}

void TestWorkAreaTimelineEntry::entryRowAsLaidOut()
{
    QFETCH(int, windowMode);
    TimelineRun run;
    HINFO1().WindowMode = windowMode;
    run.enter();
    WorkArea1& w = run.w();
    QCOMPARE(w.Text1[0]->maxLength(), 45);
    QCOMPARE(w.Text1[0]->font().family(), QStringLiteral("MS Sans Serif"));
    QCOMPARE(w.Text1[0]->font().pointSizeF(), 8.25);
    QCOMPARE(w.Combo2->font().family(), QStringLiteral("Times New Roman"));
    QCOMPARE(w.Combo2->font().pointSizeF(), 9.75);
    QVERIFY(w.Combo2->font().bold());
    // The list lies under the box and shows only past its right end.
    const QRect box = w.Text1[0]->geometry();
    const QRect list = w.Combo2->geometry();
    QVERIFY(list.contains(box));
    QVERIFY(list.right() > box.right() + 10);
    QCOMPARE(w.SSCommand19[1]->caption(), QStringLiteral("&Delete Item fm File"));
    QCOMPARE(w.SSCommand19[2]->caption(), QStringLiteral("&Add to To Do Grid"));
    QCOMPARE(w.Text1[0]->accessibleName(), QStringLiteral("To Do Item"));

    // Left to right as drawn: the history's delete, the entry box in its frame with the
    // list's arrow at the frame's right end, the add, then the date.
    QWidget* row = w.Panel3D2[2];
    auto inRow = [row](const QWidget* c) {
        return c->isVisible() ? QRect(c->mapTo(row, QPoint(0, 0)), c->size()) : QRect();
    };
    const QRect del = inRow(w.SSCommand19[1]);
    const QRect frame = inRow(w.Panel3D2[0]);
    const QRect add = inRow(w.SSCommand19[2]);
    const QRect date = inRow(w.Label10);
    for (const QRect& r : {del, frame, add, date, inRow(w.Text1[0]), inRow(w.Combo2)})
        QVERIFY(!r.isNull() && row->rect().contains(r));
    QVERIFY(del.right() < frame.left());
    QVERIFY(frame.right() < add.left());
    QVERIFY(add.right() < date.left());
    QVERIFY(frame.contains(inRow(w.Combo2)) && frame.contains(inRow(w.Text1[0])));
    QVERIFY(frame.right() - inRow(w.Combo2).right() <= 6);
}

// New names join the history as typed; a name present under the presence rule does not,
// and leading blanks make a name new.
void TestWorkAreaTimelineEntry::historyKeepsNewNames()
{
    TimelineRun run;
    run.tmp.put(History, listFile({"audit"}));
    run.enter();
    WorkArea1& w = run.w();

    add(run, QStringLiteral("AUDIT "));
    QCOMPARE(run.grid().textMatrix(1, 1), QStringLiteral("AUDIT "));
    QCOMPARE(run.tmp.bytes(History), listFile({"audit"}));
    QCOMPARE(w.state().DirtyFlag, 1);

    add(run, QStringLiteral(" Audit"));
    QCOMPARE(run.grid().textMatrix(2, 1), QStringLiteral(" Audit"));
    QCOMPARE(run.tmp.bytes(History), listFile({"audit", " Audit"}));
    QCOMPARE(w.Combo2->names(), (QStringList{" Audit", "audit"}));
    QCOMPARE(w.state().ToDoNames.mid(0, 4), (QStringList{"", "audit", " Audit", ""}));
    QCOMPARE(w.Text1[0]->text(), QString());
    QCOMPARE(run.grid().editable(), 0);
    QTRY_VERIFY(w.SSCommand19[0]->hasFocus());
    QVERIFY(!w.SSCommand19[2]->isEnabled());

    // Read back, both are trimmed.
    run.w().state().DirtyFlag = 0;
    w.SSCommand11[0]->setValue(true);
    w.SSCommand11[1]->setValue(true);
    QCOMPARE(w.Combo2->names(), (QStringList{"Audit", "audit"}));
}

void TestWorkAreaTimelineEntry::deletingNames()
{
    TimelineRun run;
    run.tmp.put(History, listFile({"Audit"}));
    run.enter();
    WorkArea1& w = run.w();

    // A name chosen from the list into the box can be deleted from the file.
    w.Combo2->setCurrentIndex(0);
    emit w.Combo2->activated(0);
    QCOMPARE(w.Text1[0]->text(), QStringLiteral("Audit"));
    QCOMPARE(entryColour(w), LightYellow);
    QCOMPARE(w.Combo2->text(), QString());
    QVERIFY(w.SSCommand19[1]->isEnabled());
    QVERIFY(w.SSCommand19[2]->isEnabled());
    QTest::mouseClick(w.SSCommand19[1], Qt::LeftButton);
    // The only name leaves one empty item, in the file and in the list.
    QCOMPARE(run.tmp.bytes(History), hexBytes("22 22 0D 0A"));
    QCOMPARE(w.Combo2->names(), QStringList{QString()});
    QCOMPARE(w.Text1[0]->text(), QString());
    QVERIFY(!w.SSCommand19[1]->isEnabled());
    QVERIFY(!w.SSCommand19[2]->isEnabled());

    // The next name takes its place.
    add(run, QStringLiteral("Keys"));
    QCOMPARE(run.tmp.bytes(History), listFile({"Keys"}));
    QCOMPARE(w.Combo2->names(), QStringList{"Keys"});

    // A blank box deletes nothing: the file is written again as it was, the box emptied.
    run.tmp.put(History, listFile({"Keys", "Audit"}));
    run.fakes.prompts.expect(QStringLiteral("Save Changes?"), QStringLiteral("Save changes/entries before next action?"),
                             PromptAnswer::No);
    w.SSCommand11[0]->setValue(true);
    QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));
    w.SSCommand11[1]->setValue(true);
    w.Text1[0]->setText(QStringLiteral("   "));
    w.SSCommand19[1]->setValue(true);
    QCOMPARE(run.tmp.bytes(History), listFile({"Keys", "Audit"}));
    QCOMPARE(w.Text1[0]->text(), QString());
}

void TestWorkAreaTimelineEntry::historyLimits()
{
    TimelineRun run;
    run.tmp.put(History, listFile(numbered(1200)));
    run.enter();
    WorkArea1& w = run.w();
    QCOMPARE(w.Combo2->count(), 1000);
    QCOMPARE(w.state().ToDoNames.at(1000), QStringLiteral("Name 1000"));

    // Full: the item is placed, the name not kept, the box emptied as after an addition.
    add(run, QStringLiteral("One more"));
    QCOMPARE(run.grid().textMatrix(1, 1), QStringLiteral("One more"));
    QCOMPARE(run.tmp.bytes(History), listFile(numbered(1000)));
    QCOMPARE(w.Text1[0]->text(), QString());
}

void TestWorkAreaTimelineEntry::aFailedHistoryWrite()
{
    TimelineRun run;
    run.tmp.put(History, listFile({"Audit"}));
    run.tmp.folder().setWriteFault([](const QString& name) { return name == u"TODONAME.FIL"; });
    run.enter();
    run.fakes.prompts.expectContaining(PromptIcon::Critical, QStringLiteral("File Save Command"), History);
    add(run, QStringLiteral("Keys"));
    QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));
    QCOMPARE(run.tmp.bytes(History), listFile({"Audit"}));
    // The list is rebuilt all the same.
    QCOMPARE(run.w().Combo2->names(), (QStringList{"Audit", "Keys"}));
    QCOMPARE(run.grid().textMatrix(1, 1), QStringLiteral("Keys"));
}

// Each key proposes the first name of the list that starts with the text typed, as the
// list's selection when it opens.
void TestWorkAreaTimelineEntry::typing()
{
    TimelineRun run;
    run.tmp.put(History, listFile({"Security officer", "Backup tapes", "second audit"}));
    run.enter();
    WorkArea1& w = run.w();
    QCOMPARE(w.Combo2->names(), (QStringList{"Backup tapes", "second audit", "Security officer"}));
    type(run, QStringLiteral("  sec"));
    QCOMPARE(w.Combo2->text(), QStringLiteral("second audit"));
    QVERIFY(w.SSCommand19[2]->isEnabled());
    QCOMPARE(entryColour(w), LightYellow);
    type(run, QStringLiteral("u"));
    QCOMPARE(w.Combo2->text(), QStringLiteral("Security officer"));
    // Every key first gives the list the box's text; when no name matches, that stays.
    type(run, QStringLiteral("x"));
    QCOMPARE(w.Combo2->text(), QStringLiteral("  secu"));

    // The box taking the focus hides the date picker; so does the list opening, which
    // also disables the deletion and selects the proposal.
    w.SSCommand19[0]->setFocus();
    w.MonthView1->show();
    w.Text1[0]->clear();
    type(run, QStringLiteral("SECU"));
    QVERIFY(w.MonthView1->isHidden());
    w.MonthView1->show();
    w.SSCommand19[1]->setEnabled(true);
    w.Combo2->showPopup();
    QCOMPARE(w.Combo2->currentIndex(), 2);
    QVERIFY(!w.SSCommand19[1]->isEnabled());
    QVERIFY(w.MonthView1->isHidden());
    w.Combo2->hidePopup();
}

void TestWorkAreaTimelineEntry::quotesAndUnstorableCharacters()
{
    TimelineRun run;
    run.enter();
    WorkArea1& w = run.w();
    QLineEdit* box = w.Text1[0];
    type(run, QStringLiteral("Audit logs"));
    box->setCursorPosition(5);
    QTest::keyClick(box, '"');
    QCOMPARE(box->text(), QStringLiteral("Audit logs"));
    QCOMPARE(box->cursorPosition(), 10);
    QCOMPARE(w.state().EntryKeyPressed, 0);

    const QString full(45, u'x');
    box->setText(full);
    box->setCursorPosition(20);
    QTest::keyClick(box, '"');
    QCOMPARE(box->text(), full);

    box->setText(QStringLiteral("Audit"));
    QApplication::clipboard()->setText(QStringLiteral(" \"weekly\"\tlogs\r\n"));
    box->paste();
    QCOMPARE(box->text(), QStringLiteral("Audit weeklylogs"));

    run.fakes.prompts.expectContaining(PromptIcon::Exclamation, QStringLiteral("Project Timeline/To Do List"),
                                       QStringLiteral("\u0141"));
    QApplication::clipboard()->setText(QStringLiteral(" \u0141\u00F3d\u017A"));
    box->paste();
    QCOMPARE(box->text(), QStringLiteral("Audit weeklylogs"));
    QTRY_COMPARE(run.fakes.prompts.problems(), QStringList());
    // The euro sign is Windows-1252's own.
    box->insert(QStringLiteral(" \u20AC"));
    QCOMPARE(box->text(), QStringLiteral("Audit weeklylogs \u20AC"));
}

void TestWorkAreaTimelineEntry::placing()
{
    TimelineRun run(timelineFile({"Audit logs|||", "  |Tue - Mar 5, 24||", "Keys|||"}));
    run.enter();
    WorkArea1& w = run.w();
    // The first item that is blank once its trailing blanks go takes the item, dates and all.
    add(run, QStringLiteral("Badges"));
    QCOMPARE(gridRows(run.grid(), 3), (QStringList{"Audit logs|||", "Badges|Tue - Mar 5, 24||", "Keys|||"}));
    QCOMPARE(run.grid().col(), 1);
    QCOMPARE(run.tmp.bytes(History), listFile({"Badges"}));

    // A double-click in the box places it too.
    type(run, QStringLiteral("Locks"));
    QTest::mouseDClick(w.Text1[0], Qt::LeftButton);
    QCOMPARE(run.grid().textMatrix(4, 1), QStringLiteral("Locks"));

    // A full grid places nothing, and the box keeps its text.
    QStringList rows;
    for (int r = 1; r <= 500; ++r)
        rows.append(QStringLiteral("Item %1|||").arg(r));
    TimelineRun full(timelineFile(rows));
    full.enter();
    add(full, QStringLiteral("One more"));
    QCOMPARE(full.w().Text1[0]->text(), QStringLiteral("One more"));
    QCOMPARE(full.w().state().DirtyFlag, 0);
    QVERIFY(!full.tmp.has(History));
}

void TestWorkAreaTimelineEntry::enterAndListChoice_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("col");
    QTest::addColumn<QString>("cell");     // the clicked cell afterwards
    QTest::addColumn<QString>("box");      // the entry box afterwards
    QTest::addColumn<QStringList>("names"); // the history afterwards
    QTest::newRow("Enter on an item cell") << "enter" << 1 << "  Audit" << "" << QStringList{"Keys", "Audit"};
    QTest::newRow("Enter on a date cell") << "enter" << 2 << "" << "Audit" << QStringList{"Keys"};
    QTest::newRow("a list choice with the grid editable") << "list" << 1 << "Keys" << "" << QStringList{"Keys"};
    QTest::newRow("a list choice without") << "list" << 0 << "" << "Keys" << QStringList{"Keys"};
    QTest::newRow("Enter in the list") << "list enter" << 0 << "" << "" << QStringList{"Keys", "Audit"};
}

// With a cell clicked the grid is editable (1): Enter in the box and a choice from the list
// go into an item cell; otherwise the choice goes into the box.
void TestWorkAreaTimelineEntry::enterAndListChoice()
{
    QFETCH(QString, how);
    QFETCH(int, col);
    QFETCH(QString, cell);
    QFETCH(QString, box);
    QFETCH(QStringList, names);
    TimelineRun run(timelineFile({"Badges|||", "||"}));
    run.tmp.put(History, listFile({"Keys"}));
    run.enter();
    WorkArea1& w = run.w();
    const int row = col == 1 ? 2 : 1;
    if (col > 0) {
        run.click(row, col);
        QCOMPARE(run.grid().editable(), 1);
    }
    if (how == u"enter") {
        type(run, QStringLiteral("Audit"));
        QTest::keyClick(w.Text1[0], Qt::Key_Return);
    } else if (how == u"list") {
        w.Combo2->setFocus();
        w.Combo2->setCurrentIndex(0);
        emit w.Combo2->activated(0);
    } else {
        w.Combo2->setFocus();
        w.Combo2->setText(QStringLiteral("Audit"));
        QTest::keyClick(w.Combo2, Qt::Key_Return);
    }
    QCOMPARE(run.grid().textMatrix(row, col > 0 ? col : 1), col == 0 && row == 1 ? QStringLiteral("Badges") : cell);
    QCOMPARE(w.Text1[0]->text(), box);
    QCOMPARE(w.state().ToDoNames.mid(1, int(names.size())), names);
    if (how == u"enter" && col == 1) {
        // Enter leaves the grid editable: a second Enter writes the same cell again.
        QCOMPARE(run.grid().editable(), 1);
        QCOMPARE(w.state().DirtyFlag, 1);
    }
    if (how == u"list" && col == 1) {
        QCOMPARE(run.grid().editable(), 0);
        QCOMPARE(w.state().DirtyFlag, 1);
        QTRY_VERIFY(w.SSCommand19[0]->hasFocus());
    }
}

void TestWorkAreaTimelineEntry::afterEditInTheGrid()
{
    TimelineRun run(timelineFile({"Badges|||"}));
    run.tmp.put(History, listFile({"Keys"}));
    run.enter();
    WorkArea1& w = run.w();
    auto editCell = [&](int row, int col, const QString& text, const QString& box = {}) {
        run.click(row, col);
        w.Text1[0]->setText(box);
        w.SSCommand19[1]->setEnabled(true);
        w.SSCommand19[2]->setEnabled(true);
        run.grid().table()->setFocus();
        QTest::keyClick(run.grid().table(), 'x');
        QLineEdit* editor = run.editor();
        QVERIFY(editor);
        editor->setText(text);
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_VERIFY(!run.grid().isEditing());
    };
    // A date column, and an item left blank: only the entry row's buttons go off.
    editCell(1, 3, QStringLiteral("soon"));
    QVERIFY(!w.SSCommand19[1]->isEnabled());
    QVERIFY(!w.SSCommand19[2]->isEnabled());
    QCOMPARE(run.grid().textMatrix(1, 3), QStringLiteral("soon"));
    QCOMPARE(w.state().ToDoNames.at(2), QString());
    editCell(2, 1, QStringLiteral("   "));
    QCOMPARE(w.state().ToDoNames.at(2), QString());

    // A new item joins the history untrimmed; the edited cell stays current.
    editCell(3, 1, QStringLiteral(" Audit logs "), QStringLiteral("left over"));
    QCOMPARE(run.tmp.bytes(History), listFile({"Keys", " Audit logs "}));
    QCOMPARE(run.grid().row(), 3);
    QCOMPARE(run.grid().col(), 1);
    QCOMPARE(run.grid().editable(), 0);
    QCOMPARE(w.Text1[0]->text(), QString());
    QCOMPARE(w.state().DirtyFlag, 1);
}

void TestWorkAreaTimelineEntry::cellClicks_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("col");
    QTest::addColumn<QString>("expect"); // what follows
    // Rows: 1 "Audit logs" with a to-do date, 2 and 3 without an item.
    QTest::newRow("empty box, To Do Date of a row without an item") << "" << 3 << 2 << "warning";
    QTest::newRow("empty box, spacer of a row without an item") << "" << 3 << 4 << "warning";
    QTest::newRow("text in the box, Actual Date of a row without an item") << "Keys" << 3 << 3 << "picker kept";
    QTest::newRow("empty box, an empty date") << "" << 1 << 3 << "picker today";
    QTest::newRow("empty box, a filled date") << "" << 1 << 2 << "picker on the date";
    QTest::newRow("empty box, an item") << "" << 1 << 1 << "item";
    QTest::newRow("empty box, the spacer") << "" << 1 << 4 << "spacer";
    QTest::newRow("text in the box, an item") << "Keys" << 1 << 1 << "replaced";
}

void TestWorkAreaTimelineEntry::cellClicks()
{
    QFETCH(QString, entry);
    QFETCH(int, row);
    QFETCH(int, col);
    QFETCH(QString, expect);
    TimelineRun run(timelineFile({"Audit logs|Tue - Mar 5, 24||", "|||", "|||"}));
    run.enter();
    WorkArea1& w = run.w();
    w.MonthView1->setSelectedDate(QDate(2023, 1, 1));
    w.Text1[0]->setText(entry);
    if (expect == u"warning")
        run.fakes.prompts.expect(PromptIcon::Information, QStringLiteral("Item Grid"),
                                 QStringLiteral("Please, enter an Item before any dates."));
    run.click(row, col);
    QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));
    QCOMPARE(w.Text1[0]->text(), QString());

    if (expect == u"warning") {
        // The cursor waits on the first row without an item, ready for it.
        QCOMPARE(w.state().GridRow, 2);
        QCOMPARE(w.state().SelectedRow, 2);
        QCOMPARE(w.state().GridCol, 1);
        QCOMPARE(run.grid().row(), 2);
        QCOMPARE(run.grid().col(), 1);
        QCOMPARE(run.grid().editable(), 1);
        QVERIFY(w.MonthView1->isHidden());
        QVERIFY(w.SSCommand19[3]->isEnabled());
        return;
    }
    QCOMPARE(w.state().GridRow, row);
    QCOMPARE(w.state().SelectedRow, row);
    const QRect panel = ElasticRescaler::currentTwips(w.Panel3D1);
    const int left = ElasticRescaler::currentTwips(w.MonthView1).left();
    if (expect.startsWith(u"picker")) {
        QVERIFY(w.MonthView1->isVisible());
        const double share = col == 2 ? 0.59 : col == 3 ? 0.26 : 0.46;
        QVERIFY(qAbs(left - share * panel.width()) <= 16);
        QCOMPARE(run.grid().col(), col);
    }
    if (expect == u"picker kept") {
        QCOMPARE(w.MonthView1->selectedDate(), QDate(2023, 1, 1));
        QCOMPARE(run.grid().textMatrix(3, 1), QString());
    }
    if (expect == u"picker today") {
        QCOMPARE(w.MonthView1->selectedDate(), QDate(2024, 3, 10));
        QTRY_VERIFY(w.SSCommand19[4]->hasFocus());
    }
    if (expect == u"picker on the date")
        QCOMPARE(w.MonthView1->selectedDate(), QDate(2024, 3, 5));
    if (expect == u"item" || expect == u"spacer") {
        QVERIFY(w.MonthView1->isHidden());
        QCOMPARE(run.grid().editable(), 1);
        QVERIFY(w.SSCommand19[3]->isEnabled());
        QVERIFY(w.mODel->isEnabled());
        QCOMPARE(run.grid().col(), 1);
    }
    if (expect == u"replaced") {
        QCOMPARE(run.grid().textMatrix(1, 1), QStringLiteral("Keys"));
        QCOMPARE(run.tmp.bytes(History), listFile({"Keys"}));
        QCOMPARE(w.state().DirtyFlag, 1);
        QTRY_VERIFY(w.SSCommand19[0]->hasFocus());
    }
}

// A day picked for the review date is written as text and colours the grid at once.
void TestWorkAreaTimelineEntry::pickingADate()
{
    TimelineRun run(timelineFile({"Audit logs|||", "Keys|||Tue - Apr 9, 24"}));
    run.enter();
    WorkArea1& w = run.w();
    QCOMPARE(rowColours(run.grid(), 2), QStringLiteral("Y---Y"));
    run.click(1, 5);
    QVERIFY(w.MonthView1->isVisible());
    emit w.MonthView1->clicked(QDate(2024, 3, 5));
    QCOMPARE(run.grid().textMatrix(1, 5), QStringLiteral("Tue - Mar 5, 24"));
    QCOMPARE(rowColours(run.grid(), 1), QStringLiteral("R---R"));
    QCOMPARE(w.state().TempInt, 30); // the day count of the last date read, row 2's
    QVERIFY(w.MonthView1->isHidden());
    QCOMPARE(w.state().DirtyFlag, 1);
    QVERIFY(w.SSCommand19[5]->isEnabled());
    QCOMPARE(run.grid().row(), 500);
    QCOMPARE(run.grid().col(), 5);

    // A to-do date does not recolour.
    run.grid().clearCellBackColors();
    run.click(2, 2);
    emit w.MonthView1->activated(QDate(2024, 12, 31));
    QCOMPARE(run.grid().textMatrix(2, 2), QStringLiteral("Tue - Dec 31, 24"));
    QCOMPARE(rowColours(run.grid(), 1), QStringLiteral("-----"));
}

void TestWorkAreaTimelineEntry::keysOnTheOpenPicker_data()
{
    QTest::addColumn<int>("col");
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QString>("focused"); // where the cell's click leaves the focus
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QList<QDate>>("days"); // the picker's day after each key but the last
    QTest::addColumn<QString>("written");
    // Today is Sunday 10 March 2024: an empty cell opens the picker on it, with the focus on
    // the print options button.
    QTest::newRow("To Do Date, empty")
        << 2 << ""
        << "SSCommand19_4"
        << QList<int>{Qt::Key_Right, Qt::Key_Right, Qt::Key_Down, Qt::Key_PageDown, Qt::Key_Return}
        << QList<QDate>{{2024, 3, 11}, {2024, 3, 12}, {2024, 3, 19}, {2024, 4, 19}} << "Fri - Apr 19, 24";
    QTest::newRow("To Do Date, dated")
        << 2 << "Wed - Jan 31, 24"
        << "VSGd2" << QList<int>{Qt::Key_PageDown, Qt::Key_PageUp, Qt::Key_Home,  Qt::Key_End,
                                 Qt::Key_Up,       Qt::Key_Left,   Qt::Key_Return}
        << QList<QDate>{{2024, 2, 29}, {2024, 1, 29}, {2024, 1, 1},
                        {2024, 1, 31}, {2024, 1, 24}, {2024, 1, 23}}
        << "Tue - Jan 23, 24";
    QTest::newRow("Actual Date, empty, keypad Enter")
        << 3 << ""
        << "SSCommand19_4"
        << QList<int>{Qt::Key_Left, Qt::Key_Up, Qt::Key_PageUp, Qt::Key_End,
                      withModifiers(Qt::Key_Enter, Qt::KeypadModifier)}
        << QList<QDate>{{2024, 3, 9}, {2024, 3, 2}, {2024, 2, 2}, {2024, 2, 29}} << "Thu - Feb 29, 24";
    QTest::newRow("Actual Date, dated, keypad arrows")
        << 3 << "Sat - Mar 2, 24"
        << "VSGd2"
        << QList<int>{withModifiers(Qt::Key_Down, Qt::KeypadModifier),
                      withModifiers(Qt::Key_Right, Qt::KeypadModifier), Qt::Key_Home, Qt::Key_PageDown,
                      Qt::Key_Return}
        << QList<QDate>{{2024, 3, 9}, {2024, 3, 10}, {2024, 3, 1}, {2024, 4, 1}} << "Mon - Apr 1, 24";
    QTest::newRow("Next Review, empty")
        << 5 << ""
        << "SSCommand19_4" << QList<int>{Qt::Key_End, Qt::Key_Right, Qt::Key_PageUp, Qt::Key_Return}
        << QList<QDate>{{2024, 3, 31}, {2024, 4, 1}, {2024, 3, 1}} << "Fri - Mar 1, 24";
    QTest::newRow("Next Review, dated, into the next year")
        << 5 << "Fri - Nov 29, 24"
        << "VSGd2" << QList<int>{Qt::Key_Down, Qt::Key_PageDown, Qt::Key_Home, Qt::Key_Return}
        << QList<QDate>{{2024, 12, 6}, {2025, 1, 6}, {2025, 1, 1}} << "Wed - Jan 1, 25";
}

// The open picker takes its keys wherever the cell's click left the focus: they move its
// day and turn its month, Enter writes the day into the cell as a click on it does, and
// the control with the focus gets none of them (no button under the grid is pressed).
void TestWorkAreaTimelineEntry::keysOnTheOpenPicker()
{
    QFETCH(int, col);
    QFETCH(QString, cell);
    QFETCH(QString, focused);
    QFETCH(QList<int>, keys);
    QFETCH(QList<QDate>, days);
    QFETCH(QString, written);
    QStringList row{QStringLiteral("Audit logs"), QString(), QString(), QString()};
    row[col == 5 ? 3 : col - 1] = cell;
    TimelineRun run(timelineFile({row.join(u'|'), QStringLiteral("Keys|||")}));
    run.enter();
    WorkArea1& w = run.w();
    QWidget* focus = openPickerOn(run, col);
    QVERIFY(focus);
    QWidget* control = focus;
    if (control->parentWidget() && control->parentWidget()->objectName() == QLatin1String("VSGd2"))
        control = control->parentWidget();
    QCOMPARE(control->objectName(), focused);
    const KeysReaching reaching(focus);

    for (int i = 0; i < days.size(); ++i) {
        press(focus, keys.at(i));
        QVERIFY2(w.MonthView1->isVisible(), qPrintable(QString::number(i)));
        QCOMPARE(w.MonthView1->selectedDate(), days.at(i));
        // The month on show turns with the day.
        QCOMPARE(w.MonthView1->yearShown(), days.at(i).year());
        QCOMPARE(w.MonthView1->monthShown(), days.at(i).month());
        QCOMPARE(run.grid().textMatrix(1, col), cell);
        QCOMPARE(QApplication::focusWidget(), focus);
    }
    press(focus, keys.last());
    QCOMPARE(run.grid().textMatrix(1, col), written);
    QVERIFY(w.MonthView1->isHidden());
    QTRY_VERIFY(w.SSCommand19[4]->hasFocus());
    QCOMPARE(w.state().DirtyFlag, 1);
    QCOMPARE(w.state().CurrentArea, 1);
    QCOMPARE(gridRows(run.grid(), 2).at(1), QStringLiteral("Keys|||"));
    QCOMPARE(reaching.keys, QList<int>());
    QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));
    w.state().DirtyFlag = 0;
}

void TestWorkAreaTimelineEntry::turningThePickersMonth_data()
{
    QTest::addColumn<int>("col");
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QString>("turn"); // the month button's name, or the year typed in the year box
    QTest::addColumn<QString>("written");
    QTest::newRow("Next Month") << 2 << "Mon - Jun 15, 26"
                                << "Next Month"
                                << "Wed - Jul 15, 26";
    QTest::newRow("Previous Month, into a leap February") << 5 << "Sun - Mar 31, 24"
                                                          << "Previous Month"
                                                          << "Thu - Feb 29, 24";
    QTest::newRow("a year typed, from Feb 29") << 3 << "Thu - Feb 29, 24"
                                               << "2025"
                                               << "Fri - Feb 28, 25";
}

// The picker opened on a cell's date and turned to another month by the mouse then picks,
// with Enter, the day it shows framed there, never the cell's old date.
void TestWorkAreaTimelineEntry::turningThePickersMonth()
{
    QFETCH(int, col);
    QFETCH(QString, cell);
    QFETCH(QString, turn);
    QFETCH(QString, written);
    QStringList row{QStringLiteral("Audit logs"), QString(), QString(), QString()};
    row[col == 5 ? 3 : col - 1] = cell;
    TimelineRun run(timelineFile({row.join(u'|')}));
    run.enter();
    WorkArea1& w = run.w();
    QVERIFY(openPickerOn(run, col));
    const QList<QAbstractButton*> buttons = w.MonthView1->findChildren<QAbstractButton*>();
    const auto button = [&](auto matches) {
        const auto found = std::find_if(buttons.begin(), buttons.end(), matches);
        return found == buttons.end() ? nullptr : *found;
    };
    if (turn.endsWith(u"Month")) {
        QAbstractButton* month = button([&](QAbstractButton* b) { return b->accessibleName() == turn; });
        QVERIFY2(month, qPrintable(turn));
        QTest::mouseClick(month, Qt::LeftButton);
    } else {
        // The year on show is clicked, and the year typed over it in the box that opens.
        const QString shown = QString::number(w.MonthView1->yearShown());
        QAbstractButton* year =
            button([&](QAbstractButton* b) { return b->isVisible() && b->text() == shown; });
        QVERIFY(year);
        QTest::mouseClick(year, Qt::LeftButton);
        QAbstractSpinBox* box = nullptr;
        for (QAbstractSpinBox* b : w.MonthView1->findChildren<QAbstractSpinBox*>()) {
            if (b->accessibleName() == u"Year")
                box = b;
        }
        QVERIFY(box && box->isVisible());
        QTest::keyClicks(box, turn);
        QTest::keyClick(box, Qt::Key_Return);
        QVERIFY(!box->isVisible());
    }
    QVERIFY(w.MonthView1->isVisible());
    QCOMPARE(run.grid().textMatrix(1, col), cell);
    QWidget* focus = QApplication::focusWidget();
    QVERIFY(focus && focus->window() == &w);
    press(focus, Qt::Key_Return);
    QCOMPARE(run.grid().textMatrix(1, col), written);
    QVERIFY(w.MonthView1->isHidden());
    QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));
    w.state().DirtyFlag = 0;
}

void TestWorkAreaTimelineEntry::keysThePickerLeavesAlone_data()
{
    QTest::addColumn<QString>("cell");
    QTest::addColumn<bool>("editing"); // the cell's editor opened with F2 after the click
    QTest::addColumn<int>("key");
    const QString dated = QStringLiteral("Wed - Jan 31, 24");
    QTest::newRow("Tab") << "" << false << withModifiers(Qt::Key_Tab);
    QTest::newRow("Shift+Tab") << dated << false << withModifiers(Qt::Key_Backtab, Qt::ShiftModifier);
    QTest::newRow("a letter") << "" << false << withModifiers(Qt::Key_A);
    QTest::newRow("Shift+Right") << "" << false << withModifiers(Qt::Key_Right, Qt::ShiftModifier);
    QTest::newRow("Ctrl+Page Down") << dated << false << withModifiers(Qt::Key_PageDown, Qt::ControlModifier);
    QTest::newRow("Ctrl+Home") << "" << false << withModifiers(Qt::Key_Home, Qt::ControlModifier);
    QTest::newRow("Alt+Down") << dated << false << withModifiers(Qt::Key_Down, Qt::AltModifier);
    QTest::newRow("Home in the cell's editor") << dated << true << withModifiers(Qt::Key_Home);
    QTest::newRow("Left in the cell's editor") << dated << true << withModifiers(Qt::Key_Left);
}

// Keys the open picker has no use for, and those typed into the cell being edited, go to
// the control with the focus as they always did; the picker's day stays.
void TestWorkAreaTimelineEntry::keysThePickerLeavesAlone()
{
    QFETCH(QString, cell);
    QFETCH(bool, editing);
    QFETCH(int, key);
    TimelineRun run(timelineFile({QStringLiteral("Audit logs|%1||").arg(cell)}));
    run.enter();
    WorkArea1& w = run.w();
    QWidget* focus = openPickerOn(run, 2);
    QVERIFY(focus);
    const QDate day = w.MonthView1->selectedDate();
    if (editing) {
        QTest::keyClick(focus, Qt::Key_F2);
        QVERIFY(run.editor());
        QTRY_COMPARE(QApplication::focusWidget(), run.editor());
        focus = run.editor();
        QVERIFY(w.MonthView1->isVisible());
    }
    const KeysReaching reaching(focus);
    press(focus, key);
    QCOMPARE(reaching.keys, QList<int>{key});
    QCOMPARE(w.MonthView1->selectedDate(), day);
    QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));
    w.state().DirtyFlag = 0;
}

// With today 10 March: 9 and 10 March red, 11 March and 9 April yellow, 10 April the
// normal colour on all five cells; a row without a date keeps its colours and the rows
// after it are still coloured.
void TestWorkAreaTimelineEntry::reviewColoursAtEntry()
{
    TimelineRun run(timelineFile({"a|||Sat - Mar 9, 24", "b|||Sun - Mar 10, 24", "c|||Mon - Mar 11, 24",
                                  "d|||Tue - Apr 9, 24", "e|||Wed - Apr 10, 24", "f|||", "g|||Thu - Mar 1, 24"}));
    run.enter();
    WorkArea1& w = run.w();
    QStringList colours;
    for (int r = 1; r <= 7; ++r)
        colours.append(rowColours(run.grid(), r));
    QCOMPARE(colours, (QStringList{"R---R", "R---R", "Y---Y", "Y---Y", "-----", "-----", "R---R"}));
    QCOMPARE(run.grid().row(), 500);
    QCOMPARE(run.grid().col(), 5);

    // Once a row marked for deletion has had its colour back, the normal colour is the
    // grid's own, given to the later rows' five cells.
    run.click(6, 1);
    run.fakes.prompts.expect(QStringLiteral("Delete Row"), QStringLiteral("Delete Activity and Dates for - \nf, ?"),
                             PromptAnswer::No);
    w.SSCommand19[3]->setValue(true);
    QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));
    QCOMPARE(rowColours(run.grid(), 6), QStringLiteral("NNNNN"));
    run.grid().setCellBackColor(6, 1, 65535);
    run.click(1, 5);
    emit w.MonthView1->clicked(QDate(2024, 5, 1));
    colours.clear();
    for (int r = 1; r <= 7; ++r)
        colours.append(rowColours(run.grid(), r));
    QCOMPARE(colours, (QStringList{"NNNNN", "R---R", "Y---Y", "Y---Y", "NNNNN", "YNNNN", "R---R"}));
}

void TestWorkAreaTimelineEntry::pickerUnderAnotherDesktopLanguage_data()
{
    QTest::addColumn<QLocale>("desktop");
    QTest::newRow("Arabic") << QLocale(QLocale::Arabic, QLocale::Egypt);
    QTest::newRow("Japanese") << QLocale(QLocale::Japanese, QLocale::Japan);
    QTest::newRow("Hindi") << QLocale(QLocale::Hindi, QLocale::India);
    QTest::newRow("Persian") << QLocale(QLocale::Persian, QLocale::Iran);
    // Names the files hold, but one holds the hyphen of the cell and the file name.
    QTest::newRow("Manx") << QLocale(QLocale::Manx, QLocale::IsleOfMan);
    QTest::newRow("Polish") << QLocale(QLocale::Polish, QLocale::Poland);
    // Qt has no names of their own: "M03" would head the picker, its weeks from Monday.
    QTest::newRow("Occitan") << QLocale(QLocale::Occitan, QLocale::France);
    QTest::newRow("Walloon") << QLocale(QLocale::Walloon, QLocale::Belgium);
    // English names of its own, so English weeks though its own start on Monday.
    QTest::newRow("British English") << QLocale(QLocale::English, QLocale::UnitedKingdom);
}

// Under a desktop language whose names the files cannot hold, or that writes English names,
// the picker is the English run's to the pixel (English names, left to right, the
// program's digits and fonts, weeks from Sunday), and a day picked from it is written in
// English.
void TestWorkAreaTimelineEntry::pickerUnderAnotherDesktopLanguage()
{
    QFETCH(QLocale, desktop);
    auto drawnPicker = [&](const QLocale& language, QString* picked) {
        TimelineUnder under(language, timelineFile({"Audit logs|||Tue - Mar 5, 24"}));
        TimelineRun& run = under.run;
        run.click(1, 5);
        [&] { QVERIFY(run.w().MonthView1->isVisible()); }();
        const QImage drawn = run.w().MonthView1->grab().toImage();
        emit run.w().MonthView1->clicked(QDate(2024, 3, 21));
        *picked = run.grid().textMatrix(1, 5);
        return drawn;
    };
    QString english;
    const QImage expected = drawnPicker(QLocale(QLocale::English, QLocale::UnitedStates), &english);
    QString picked;
    const QImage drawn = drawnPicker(desktop, &picked);
    QCOMPARE(picked, QStringLiteral("Thu - Mar 21, 24"));
    QCOMPARE(drawn.size(), expected.size());
    QVERIFY(drawn == expected);
}

void TestWorkAreaTimelineEntry::datesOfAnotherDesktopLanguage_data()
{
    QTest::addColumn<QLocale>("desktop");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("colours");
    QTest::addColumn<QDate>("pickerOpensOn");
    QTest::addColumn<QStringList>("sorted");
    // Today 10 March 2024.
    // Made under German: the 17th is due within a month, the 9th past, May far off.
    const QString march17 = QStringLiteral("Audit logs|||So. - M\u00E4rz 17, 24");
    const QString may1 = QStringLiteral("Keys|||Mi. - Mai 1, 24");
    const QString march9 = QStringLiteral("Badges|||Sa. - M\u00E4rz 9, 24");
    for (const QLocale& desktop :
         {QLocale(QLocale::English, QLocale::UnitedStates), QLocale::c(),
          QLocale(QLocale::Russian, QLocale::Russia), QLocale(QLocale::Japanese, QLocale::Japan)}) {
        QTest::addRow("German under %s", qPrintable(desktop.name()))
            << desktop << QStringList{march17, may1, march9} << "Y---Y ----- R---R" << QDate(2024, 3, 17)
            << QStringList{march9, march17, may1};
    }
    // The earlier program's Polish cells, whose month names other languages give to other
    // months ("lut" is September in Croatian, "lis" October): each cell's weekday tells its
    // language. Tuesday 27 February is past, Thursday 7 November far off, Monday 1 April
    // due within a month.
    const QString february27 = QStringLiteral("Audit logs|||wt. - lut 27, 24");
    const QString november7 = QStringLiteral("Keys|||czw. - lis 7, 24");
    const QString april1 = QStringLiteral("Badges|||pon. - kwi 1, 24");
    for (const QLocale& desktop :
         {QLocale(QLocale::Polish, QLocale::Poland), QLocale(QLocale::English, QLocale::UnitedStates),
          QLocale(QLocale::Czech, QLocale::CzechRepublic)}) {
        QTest::addRow("earlier Polish under %s", qPrintable(desktop.name()))
            << desktop << QStringList{february27, november7, april1} << "R---R ----- Y---Y"
            << QDate(2024, 2, 27) << QStringList{february27, april1, november7};
    }
}

// A file made under another language, its timeline opened under a desktop language: the
// review colours, the day the picker opens on and the sort by date all read its dates.
void TestWorkAreaTimelineEntry::datesOfAnotherDesktopLanguage()
{
    QFETCH(QLocale, desktop);
    QFETCH(QStringList, rows);
    QFETCH(QString, colours);
    QFETCH(QDate, pickerOpensOn);
    QFETCH(QStringList, sorted);
    TimelineUnder under(desktop, timelineFile(rows));
    TimelineRun& run = under.run;
    QCOMPARE(rowColours(run.grid(), 1) + u' ' + rowColours(run.grid(), 2) + u' ' + rowColours(run.grid(), 3),
             colours);
    run.click(1, 5);
    QVERIFY(run.w().MonthView1->isVisible());
    QCOMPARE(run.w().MonthView1->selectedDate(), pickerOpensOn);
    run.grid().sort(5, 1);
    QCOMPARE(gridRows(run.grid(), 3), sorted);
}

QTEST_MAIN(TestWorkAreaTimelineEntry)
#include "tst_workarea_timelineentry.moc"
