/*
 * Rules over the grid, seen through TimelineCells: copying cells to and from file rows, picking
 * rows, cleaning up after a sort, prompt texts, and review colouring from TimelineDates. Grid rows
 * and columns count from 1, while TimelineFile::Row counts from 0.
 */
#include "TimelineRules.h"

#include "TimelineDates.h"

namespace {

// Nothing but blanks: empty once leading, or trailing, blanks are removed.
bool blanksOnly(const QString& text)
{
    // Only the space character counts as a blank, and an empty string passes.
    for (QChar c : text) {
        if (c != u' ')
            return false;
    }
    return true;
}

} // namespace

namespace TimelineRules {

bool isBlank(const QString& text)
{
    return blanksOnly(text);
}

QList<TimelineFile::Row> rows(const TimelineCells& cells)
{
    QList<TimelineFile::Row> out(ItemRows);
    for (int r = 1; r <= ItemRows; ++r) {
        for (int c = 1; c <= TimelineFile::Columns; ++c)
            out[r - 1][c - 1] = cells.text(r, c);
    }
    return out;
}

void fill(TimelineCells& cells, const QList<TimelineFile::Row>& rows)
{
    // When fewer than 500 rows are given, the cells of the rows past them keep what they held.
    for (int r = 1; r <= ItemRows && r <= rows.size(); ++r) {
        for (int c = 1; c <= TimelineFile::Columns; ++c)
            cells.setText(r, c, rows.at(r - 1)[c - 1]);
    }
}

QString itemFromEntry(const QString& text)
{
    return QStringLiteral("  ") + text;
}

int rowForNewItem(const TimelineCells& cells)
{
    for (int r = 1; r <= ItemRows; ++r) {
        // A row holding only blanks, such as the two blanks of an empty entry, counts as free
        // here. firstRowWithoutItem, which wants an empty cell, does not count it.
        if (blanksOnly(cells.text(r, 1)))
            return r;
    }
    return 0;
}

int firstRowWithoutItem(const TimelineCells& cells)
{
    for (int r = 1; r <= ItemRows; ++r) {
        if (cells.text(r, 1).isEmpty())
            return r;
    }
    return 0;
}

bool lastRowInUse(const TimelineCells& cells)
{
    for (int c = 1; c <= TimelineFile::Columns; ++c) {
        if (!cells.text(ItemRows, c).isEmpty())
            return true;
    }
    return false;
}

bool cleanAfterSort(TimelineCells& cells, int col, int order)
{
    if (order != 1)
        return false;
    // Only rows above the last item need to go: below it every row is without an item
    // already, and removing one brings in another of the same.
    int last = ItemRows;
    // last ends at 0 when no row has an item, and then nothing is removed.
    while (last >= 1 && isBlank(cells.text(last, 1)))
        --last;
    // At most last removals happen: with rows 1 to 3 blank and items in rows 4 to 6, last is 6,
    // row 1 is removed three times, and then it holds an item.
    if (col == 1) {
        // The sort gathered the rows without an item at the top.
        for (int n = 0; n < last && isBlank(cells.text(1, 1)); ++n)
            cells.removeRow(1);
    } else {
        // Walking from last toward row 1, a removal shifts up only rows already checked, so no
        // blank row is skipped.
        for (int r = last; r >= 1; --r) {
            if (isBlank(cells.text(r, 1)))
                cells.removeRow(r);
        }
    }
    return true;
}

QString deletionQuestion(const QString& item, const QString& toDoDate)
{
    if (item.trimmed().isEmpty())
        return QStringLiteral("Delete This Row?");
    return QStringLiteral("Delete Activity and Dates for - \n") + item + QStringLiteral(", ") + toDoDate +
           QStringLiteral("?");
}

QString scrollTip(int row, const QString& item)
{
    return QStringLiteral(" Row ") + QString::number(row) + QStringLiteral(": ") + item + u' ';
}

Review review(const QString& nextReviewDate, const QDate& today, int* days)
{
    const std::optional<QDate> date = TimelineDates::read(nextReviewDate, today);
    if (!date)
        return Review::Unread;
    const int count = TimelineDates::dayCount(today, *date);
    if (days)
        *days = count;
    // A date 30 days ahead is soon; one 31 days ahead is later.
    if (count <= 0)
        return Review::Due;
    if (count <= 30)
        return Review::Soon;
    return Review::Later;
}

void markReviewDates(TimelineCells& cells, const QDate& today, const QVariant& normal, int* tempInt)
{
    for (int r = 1; r <= ItemRows; ++r) {
        // tempInt is overwritten by each readable row, so afterwards it holds the count of the
        // last one.
        switch (review(cells.text(r, 5), today, tempInt)) {
        case Review::Unread:
            break;
        // Due and soon colour only columns 1 and 5; the other cells keep the colour they had.
        case Review::Due:
            cells.setCellColor(r, 1, Red);
            cells.setCellColor(r, 5, Red);
            break;
        case Review::Soon:
            cells.setCellColor(r, 1, Yellow);
            cells.setCellColor(r, 5, Yellow);
            break;
        case Review::Later:
            for (int c = 1; c <= TimelineFile::Columns; ++c)
                cells.setCellColor(r, c, normal);
            break;
        }
    }
}

} // namespace TimelineRules
