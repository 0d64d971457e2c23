#pragma once

#include "common/ProgramFolder.h"
#include "common/SafeWrite.h"

#include <QList>
#include <QStringList>

#include <array>

// TODOActv.FIL, the timeline's file in the program folder: a list file of five items for
// each of the 500 item rows, in row order: the item, the to-do date, the actual date, an
// empty item for the spacer column and the next review date. Always written whole.
namespace TimelineFile {

inline const QString FileName = QStringLiteral("TODOActv.FIL");
constexpr int Rows = 500;
constexpr int Columns = 5;

// The texts of grid columns 1 to 5 of one item row (index 0 is column 1).
using Row = std::array<QString, Columns>;

// 500 rows from the file's items, five to a row from row 1: a row the items do not
// reach is empty, a last row cut short keeps the items it has, and items past row 500
// are left out. The spacer column stays empty whatever its item holds. An item that
// reads with a double quote in it (a line whose quotes follow blanks, or no quotes
// at all) keeps what lies between its quotes, or loses its stray quotes, so that every
// row can be written back.
QList<Row> decode(const QStringList& items);
// The file's bytes for the rows, five items to a row, the spacer always empty. Double
// quotes and line breaks, which the file cannot hold, are left out of the texts; a
// character the code page cannot hold leaves the rows unstorable.
WriteResult::Status encode(const QList<Row>& rows, QByteArray* out);

// The rows the items fill, five items to a row, up to the last row that holds any text;
// more than Rows means that a read leaves rows out.
int rowsHeld(const QStringList& items);
// What the grid says when the file holds more rows than it shows.
QString tooManyRowsText(int rowsHeld);

// A missing or unreadable file gives 500 empty rows. rowsHeld, when given, takes the
// rows the file holds (rowsHeld() of its items).
QList<Row> read(const ProgramFolder& folder, int* rowsHeld = nullptr);
WriteResult write(const ProgramFolder& folder, const QList<Row>& rows);

} // namespace TimelineFile
