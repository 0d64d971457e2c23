#pragma once

#include "TimelineFile.h"

#include <QDate>
#include <QString>
#include <QVariant>

// The timeline grid as its rules see it: the item rows 1 to 500 by the columns 1 to 5
// (1 the item, 2 the to-do date, 3 the actual date, 4 the spacer, 5 the next review
// date). The screen's grid stands behind it; the tests use a table in memory.
class TimelineCells
{
public:
    virtual ~TimelineCells() = default;
    virtual QString text(int row, int col) const = 0;
    virtual void setText(int row, int col, const QString& text) = 0;
    // A cell's own background colour value; an invalid one gives the cell back the
    // grid's background.
    virtual QVariant cellColor(int row, int col) const = 0;
    virtual void setCellColor(int row, int col, const QVariant& color) = 0;
    // Both keep 500 item rows. Removing a row moves the rows below it up and brings in
    // an empty row 500; inserting an empty row moves the rows from there down and drops
    // row 500. A row's colours go with it.
    virtual void removeRow(int row) = 0;
    virtual void insertRow(int row) = 0;
};

namespace TimelineRules {

constexpr int ItemRows = TimelineFile::Rows;
// The review colours: red, and yellow.
constexpr quint32 Red = 255;
constexpr quint32 Yellow = 65535;

// Empty once its leading blanks are removed.
bool isBlank(const QString& text);

QList<TimelineFile::Row> rows(const TimelineCells& cells);
void fill(TimelineCells& cells, const QList<TimelineFile::Row>& rows);

// What Enter in the entry box writes into an item cell: the item after two blanks.
QString itemFromEntry(const QString& text);

// The row that takes a new item: the first whose item is empty once trailing blanks are
// removed; 0 when every row holds one.
int rowForNewItem(const TimelineCells& cells);
// The first row whose item is empty, where dates wait for an item; 0 when none is.
int firstRowWithoutItem(const TimelineCells& cells);
// Whether row 500 holds anything, which an inserted row would push out of the grid.
bool lastRowInUse(const TimelineCells& cells);

// The clean-up after the user sorted the grid by a column (order 1 ascending, 2
// descending). Ascending, the rows without an item go, whatever their dates, and the
// rows with one close up from row 1; descending leaves the rows as sorted. True when
// the grid counts as changed (every ascending sort).
bool cleanAfterSort(TimelineCells& cells, int col, int order);

// The question before a row is deleted, naming the row's item and its to-do date.
QString deletionQuestion(const QString& item, const QString& toDoDate);
// The tip beside the scroll box: " Row 12: Audit logs ".
QString scrollTip(int row, const QString& item);

// A row by its next review date: none that can be read; due (today or past); soon (1
// to 30 days); later.
enum class Review
{
    Unread,
    Due,
    Soon,
    Later
};
Review review(const QString& nextReviewDate, const QDate& today, int* days = nullptr);

// Colours every item row by its next review date: a due row's item and review date
// red, a soon one's yellow, a later row's five cells the normal colour (an invalid
// value: the grid's own). A row without a readable date keeps its colours. tempInt
// receives the day count of each row read.
void markReviewDates(TimelineCells& cells, const QDate& today, const QVariant& normal, int* tempInt);

} // namespace TimelineRules
