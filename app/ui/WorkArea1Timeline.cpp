// The project timeline: the to-do grid, its file, its commands, the date picker and the
// review colours. The rules and the files are the timeline's own (timeline/); this file
// wires the controls to them.

#include "WorkArea1.h"

#include "TimelineGridCells.h"
#include "common/Helpers.h"
#include "platform/commoncontrols/MonthView.h"
#include "platform/grid/VSFlexGrid.h"
#include "platform/printing/PrintPreview.h"
#include "platform/screens/PictureFile.h"
#include "platform/screens/ScreenSupport.h"
#include "platform/threed/ElasticRescaler.h"
#include "platform/threed/SSCommand.h"
#include "platform/threed/SSPanel.h"
#include "printing/ui/PrintOptionsPanel.h"
#include "timeline/TimelineDates.h"
#include "timeline/TimelineFile.h"
#include "timeline/TimelineRules.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QSignalBlocker>

namespace {

const QString SaveTitle = QStringLiteral("File Save Command");
constexpr int TitleRow = 0;

bool isDateColumn(int col)
{
    return col == 2 || col == 3 || col == 5;
}

} // namespace

void WorkArea1::connectTimelineHandlers()
{
    for (int i = 0; i < int(SSCommand19.size()); ++i) {
        SSCommand* button = SSCommand19[i];
        connect(button, &SSCommand::Click, this, [this, i] { SSCommand19_Click(i); });
        button->installEventFilter(this);
    }
    connect(mOCl, &QAction::triggered, this, &WorkArea1::mOCl_Click);
    connect(mOIn, &QAction::triggered, this, &WorkArea1::mOIn_Click);
    connect(mODel, &QAction::triggered, this, &WorkArea1::mODel_Click);

    connect(VSGd2, &VSFlexGrid::Click, this, &WorkArea1::VSGd2_Click);
    connect(VSGd2, &VSFlexGrid::AfterSort, this, &WorkArea1::VSGd2_AfterSort);
    connect(VSGd2, &VSFlexGrid::CellChanged, this, &WorkArea1::VSGd2_CellChanged);
    connect(VSGd2, &VSFlexGrid::AfterMoveRow, this, [this] { m_state.DirtyFlag = 1; });
    connect(VSGd2, &VSFlexGrid::KeyPressEdit, this, &WorkArea1::HideDatePicker);
    connect(VSGd2, &VSFlexGrid::ChangeEdit, this, &WorkArea1::VSGd2_ChangeEdit);
    connect(VSGd2, &VSFlexGrid::AfterScroll, this, &WorkArea1::HideDatePicker);
    connect(VSGd2, &VSFlexGrid::BeforeScrollTip, this, &WorkArea1::VSGd2_BeforeScrollTip);
    connect(VSGd2, &VSFlexGrid::GotFocus, this, &WorkArea1::VSGd2_GotFocus);
    connect(VSGd2, &VSFlexGrid::AfterEdit, this, &WorkArea1::VSGd2_AfterEdit);
    VSGd2->setEditGuard([this](QChar c) { refuseCharacter(c); });
    // Dates sort by the date they hold, items by character codes with case ignored.
    for (int col : {2, 3, 5}) {
        VSGd2->setColSort(col, [this](const QString& a, const QString& b) {
            return TimelineDates::compare(a, b, m_seams.clock->today());
        });
    }
    connect(MonthView1, &QCalendarWidget::clicked, this, &WorkArea1::MonthView1_DateClick);
    // Enter on a day picks it from the keyboard.
    connect(MonthView1, &QCalendarWidget::activated, this, &WorkArea1::MonthView1_DateClick);
    connectEntryHandlers();
}

// ---- Entry, load and save

void WorkArea1::enterTimeline()
{
    VSGd2->clear();
    LoadToDoNames();
    LoadTimeline();
    HideDatePicker();
    SSCommand19[5]->setEnabled(false);
    mOSave->setEnabled(false);
    MarkReviewDates();
    letPendingEventsRun();
    m_state.DirtyFlag = 0;
}

void WorkArea1::LoadTimeline()
{
    static const char* titles[6] = {"", "To Do Item", "To Do Date", "Actual Date", "", "Next Review Date"};
    VSGd2->setRows(TimelineRules::ItemRows + 1);
    VSGd2->setRow(TitleRow);
    for (int c = 1; c <= 5; ++c) {
        VSGd2->setTextMatrix(TitleRow, c, QString::fromLatin1(titles[c]));
        VSGd2->setFixedAlignment(c, VSFlexGrid::AlignCenterCenter);
        if (c >= 2)
            VSGd2->setColAlignment(c, VSFlexGrid::AlignCenterCenter);
    }
    int rowsHeld = 0;
    {
        // The grid is drawn once, and the load is no user's change: the entry clears
        // DirtyFlag and disables the saves after it.
        const VSFlexGrid::BulkWrite once(*VSGd2);
        const QSignalBlocker quiet(VSGd2);
        TimelineGridCells cells(*VSGd2);
        TimelineRules::fill(cells, TimelineFile::read(m_folder, &rowsHeld));
    }
    letPendingEventsRun();
    // Rows the grid has no room for would go with the next save: the user hears of it
    // before anything can be saved.
    if (rowsHeld > TimelineRules::ItemRows)
        m_seams.prompts->warn(QStringLiteral("Project Timeline/To Do List"),
                              TimelineFile::tooManyRowsText(rowsHeld));
    mOCl->setEnabled(true);
}

bool WorkArea1::writeTimeline()
{
    const TimelineGridCells cells(*VSGd2);
    const WriteResult result = TimelineFile::write(m_folder, TimelineRules::rows(cells));
    if (result.ok())
        return true;
    BusyCursorOff();
    m_seams.prompts->error(SaveTitle, result.message());
    return false;
}

void WorkArea1::SaveTimeline()
{
    // A cell still being typed in is saved with the rest.
    VSGd2->commitEdit();
    if (m_state.DirtyFlag == 0)
        return;
    BusyCursorOn();
    // A write that fails keeps the changes marked, so leaving still asks.
    if (writeTimeline()) {
        m_state.DirtyFlag = 0;
        BusyCursorOff();
        m_seams.prompts->inform(SaveTitle, QStringLiteral("Project Timeline/To Do List Has Been Saved/Updated!"));
    }
    BusyCursorOff();
}

bool WorkArea1::saveTimelineQuietly()
{
    VSGd2->commitEdit();
    if (m_state.DirtyFlag == 0)
        return true;
    BusyCursorOn();
    if (!writeTimeline())
        return false;
    m_state.DirtyFlag = 0;
    SSCommand19[5]->setEnabled(false);
    mOSave->setEnabled(false);
    BusyCursorOff();
    return true;
}

// ---- The grid-wide commands

void WorkArea1::mOCl_Click()
{
    if (SSPanel80->isVisible()) {
        QApplication::beep();
        return;
    }
    const PromptAnswer answer =
        m_seams.prompts->message({PromptIcon::Question, QStringLiteral("Clear Grid"),
                                  QStringLiteral("Do you really want To Clear the Grid?"), PromptButtons::YesNoCancel, 2});
    if (answer != PromptAnswer::Yes)
        return;
    VSGd2->setRows(TitleRow + 1);
    letPendingEventsRun();
    VSGd2->setRows(TimelineRules::ItemRows + 1);
    m_state.DirtyFlag = 1;
}

void WorkArea1::mOIn_Click()
{
    const int row = m_state.SelectedRow;
    if (row >= 1 && row <= TimelineRules::ItemRows) {
        TimelineGridCells cells(*VSGd2);
        // The grid has no room for the last row's texts: the user deletes a row first,
        // rather than losing them.
        if (TimelineRules::lastRowInUse(cells)) {
            m_seams.prompts->warn(QStringLiteral("Insert Row"),
                                  QStringLiteral("The last row holds an item. Delete a row first."));
            return;
        }
        cells.insertRow(row);
        m_state.DirtyFlag = 1;
        VSGd2->setRow(row);
    }
    m_state.SelectedRow = 999;
    VSGd2->setEditable(0);
    SSCommand19[0]->setFocus();
}

void WorkArea1::mODel_Click()
{
    VSGd2->setEditable(0);
    if (m_state.SelectedRow == 0) {
        m_state.SelectedRow = 1;
        m_state.GridRow = 1;
    }
    // Right after an insertion or a deletion no row is chosen until a cell is clicked.
    const int row = m_state.SelectedRow;
    if (row < 1 || row > TimelineRules::ItemRows)
        return;
    TimelineGridCells cells(*VSGd2);
    m_state.SavedRowColor = QVariant::fromValue(VSGd2->backColor());
    for (int c = 1; c <= 5; ++c)
        VSGd2->setCellBackColor(row, c, TimelineRules::Red);
    // The question names the row it marks and removes.
    const QString question = TimelineRules::deletionQuestion(cells.text(row, 1), cells.text(row, 2));
    const PromptAnswer answer = m_seams.prompts->message(
        {PromptIcon::Question, QStringLiteral("Delete Row"), question, PromptButtons::YesNoCancel, 2});
    const bool removed = answer == PromptAnswer::Yes;
    if (removed) {
        m_state.DirtyFlag = 1;
        cells.removeRow(row);
        VSGd2->setRow(row);
        m_state.SelectedRow = 999;
    }
    if (m_state.GridBackground.toString().left(2).compare(u"WP", Qt::CaseInsensitive) == 0) {
        repaintGridPicture();
    } else if (!removed) {
        for (int c = 1; c <= 5; ++c)
            cells.setCellColor(row, c, m_state.SavedRowColor);
    }
    SSCommand19[3]->setEnabled(false);
    mODel->setEnabled(false);
    SSCommand19[5]->setEnabled(true);
    SSCommand19[0]->setFocus();
    VSGd2->setEditable(0);
}

void WorkArea1::repaintGridPicture()
{
    // Every cell colour goes, the red marking and the review colours with it; the texts
    // stay where they are.
    VSGd2->clearCellBackColors();
    QPixmap picture;
    const QString name = m_folder.existingName(m_state.GridBackground.toString() + QStringLiteral(".jpg"));
    if (!name.isEmpty())
        picture = QPixmap::fromImage(readPictureFile(m_folder.resolve(name)));
    VSGd2->setWallPaper(QPixmap());
    VSGd2->setWallPaper(picture);
    VSGd2->setRow(1);
    VSGd2->setCol(1);
    m_state.SavedRowColor = QVariant();
}

void WorkArea1::VSGd2_AfterSort(int col, int order)
{
    HideDatePicker();
    TimelineGridCells cells(*VSGd2);
    if (TimelineRules::cleanAfterSort(cells, col, order))
        m_state.DirtyFlag = 1;
    VSGd2->setRows(TimelineRules::ItemRows + 1);
}

// ---- The toolbar and the grid's notifications

void WorkArea1::SSCommand19_Click(int index)
{
    HideDatePicker();
    SSPanel80->SSCommand80[0]->setToolTip(QString());
    switch (index) {
    case 0:
        SSCommand11[0]->setValue(true);
        break;
    case 1:
        DeleteToDoName();
        break;
    case 2:
        AddToDoItem();
        break;
    case 3:
        mODel_Click();
        break;
    case 4:
        SSPanel80->VSP1->setNavigationBar(3);
        mOPrint_Click();
        break;
    case 5:
        SaveTimeline();
        break;
    case 6:
        mOCl_Click();
        break;
    default:
        break;
    }
    BusyCursorOff();
}

void WorkArea1::SSCommand19_GotFocus()
{
    restoreEntryColour();
    if (m_state.SelectedRow == 999) {
        m_state.SelectedRow = 0;
        VSGd2->setEditable(0);
    }
}

void WorkArea1::VSGd2_GotFocus()
{
    if (VSGd2->editable() == 1)
        m_state.SelectedRow = VSGd2->row();
    SSCommand19[3]->setEnabled(VSGd2->col() == 1 && !TimelineRules::isBlank(VSGd2->text()) && VSGd2->editable() == 1);
}

// A cell whose editor holds a change is a change not yet saved: Save is offered, and puts
// the editor's text into its cell before it writes.
void WorkArea1::VSGd2_ChangeEdit()
{
    if (!VSGd2->editChanged())
        return;
    SSCommand19[5]->setEnabled(true);
    mOSave->setEnabled(true);
}

void WorkArea1::VSGd2_CellChanged()
{
    m_state.DirtyFlag = 1;
    SSCommand19[5]->setEnabled(true);
    mOSave->setEnabled(true);
}

void WorkArea1::VSGd2_BeforeScrollTip(int row)
{
    VSGd2->setScrollTipText(TimelineRules::scrollTip(row, VSGd2->textMatrix(row, 1)));
}

void WorkArea1::refuseCharacter(QChar c)
{
    m_seams.prompts->warn(QStringLiteral("Project Timeline/To Do List"),
                          QStringLiteral("The character %1 cannot be stored in the to-do list, so it was not "
                                         "entered.")
                              .arg(c));
}

// ---- The cell click and the dates

void WorkArea1::VSGd2_Click()
{
    const int col = VSGd2->col();
    m_state.GridCol = col;
    m_state.GridRow = VSGd2->row();
    m_state.SelectedRow = m_state.GridRow;
    if (TimelineRules::isBlank(Text1[0]->text())) {
        // Dates wait for the row's item.
        if (col > 1) {
            VSGd2->setCol(1);
            if (VSGd2->text().isEmpty()) {
                WarnItemFirst();
                return;
            }
        }
        restoreEntryColour();
        if (VSGd2->col() != 0)
            VSGd2->setEditable(1);
        MonthView1->setSelectedDate(m_seams.clock->today());
        if (isDateColumn(col)) {
            showDatePicker(col);
            VSGd2->setCol(col);
            if (VSGd2->text().isEmpty()) {
                if (SSCommand19[4]->isEnabled())
                    SSCommand19[4]->setFocus();
            } else if (const auto date = TimelineDates::read(VSGd2->text(), m_seams.clock->today())) {
                MonthView1->setSelectedDate(*date);
            }
        }
        if (col == 1)
            HideDatePicker();
        SSCommand19[3]->setEnabled(true);
        mODel->setEnabled(true);
        return;
    }
    // The entry box holds an item: a click on an item cell places it there, a click on
    // a date drops it.
    if (col == 1) {
        VSGd2->setText(Text1[0]->text());
        m_state.DirtyFlag = 1;
        CheckToDoName();
        Text1[0]->clear();
        restoreEntryColour();
        SSCommand19[0]->setFocus();
        return;
    }
    Text1[0]->clear();
    restoreEntryColour();
    if (isDateColumn(col)) {
        showDatePicker(col);
        VSGd2->setCol(col);
        if (const auto date = TimelineDates::read(VSGd2->text(), m_seams.clock->today()))
            MonthView1->setSelectedDate(*date);
    }
}

void WorkArea1::showDatePicker(int col)
{
    const double share = col == 2 ? 0.59 : col == 3 ? 0.26 : 0.46;
    QRect picker = ElasticRescaler::currentTwips(MonthView1);
    picker.moveLeft(int(share * ElasticRescaler::currentTwips(Panel3D1).width()));
    ElasticRescaler::setCurrentTwips(MonthView1, picker);
    MonthView1->show();
    MonthView1->raise();
}

void WorkArea1::HideDatePicker()
{
    if (MonthView1)
        MonthView1->hide();
}

void WorkArea1::WarnItemFirst()
{
    HideDatePicker();
    m_seams.prompts->inform(QStringLiteral("Item Grid"), QStringLiteral("Please, enter an Item before any dates."));
    VSGd2->setCol(1);
    const int row = TimelineRules::firstRowWithoutItem(TimelineGridCells(*VSGd2));
    if (row == 0)
        return;
    VSGd2->setLeftCol(1);
    VSGd2->setTopRow(row);
    VSGd2->setRow(row);
    VSGd2->setCol(1);
    VSGd2_Click();
}

void WorkArea1::MonthView1_DateClick(const QDate& date)
{
    const int row = m_state.GridRow;
    const int col = m_state.GridCol;
    if (!MonthView1->isVisible() || row < 1 || row > TimelineRules::ItemRows || !isDateColumn(col))
        return;
    VSGd2->setRow(row);
    VSGd2->setCol(col);
    VSGd2->setText(TimelineDates::format(date));
    letPendingEventsRun();
    if (col == 5)
        MarkReviewDates();
    m_state.DirtyFlag = 1;
    HideDatePicker();
    if (SSCommand19[4]->isEnabled())
        SSCommand19[4]->setFocus();
}

void WorkArea1::MarkReviewDates()
{
    // Events run once before the walk, not for every row: the grid does not visibly run
    // through its 500 rows.
    letPendingEventsRun();
    {
        const VSFlexGrid::BulkWrite once(*VSGd2);
        TimelineGridCells cells(*VSGd2);
        TimelineRules::markReviewDates(cells, m_seams.clock->today(), m_state.SavedRowColor, &m_state.TempInt);
    }
    VSGd2->setRow(TimelineRules::ItemRows);
    VSGd2->setCol(5);
}
