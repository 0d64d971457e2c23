#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The standards matrix of area 0: for each safeguard group its title and one row per
// standard, with the specifications, their Required/Addressable marks and the status
// stored for each. The matrix keeps its own wording of the names.
namespace StandardsMatrix {

constexpr int GroupCount = 3;
constexpr int ColumnCount = 5;

// One row ready for the grid. A cell of several lines holds them joined by CR LF.
struct Row
{
    QStringList cells;
    // The row's height as a fraction of the grid's height; 0 keeps the default height.
    double height = 0;
};

// The header row's cells.
QStringList headers();

// The group's title as the label above the matrix shows it; group 0 Administrative,
// 1 Physical, 2 Technical.
QString title(int group);

// The group's rows, the status column read from statusList by StatusRecord (a record
// the list does not reach shows empty). An unknown group has no rows.
QList<Row> rows(int group, const QStringList& statusList);

} // namespace StandardsMatrix
