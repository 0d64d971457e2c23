#pragma once

#include <QString>

#include <optional>

// The rules of the spreadsheet export: the file name the user may give, the path it is
// written to and the texts of the export panel. The file itself is the grid's
// tab-separated text, written by the grid.
namespace SpreadsheetExport {

// The name the panel proposes.
inline const QString ProposedName = QStringLiteral("Timeline.xls");

// The name to write, without its leading and trailing blanks; nullopt when it is
// refused: empty once trimmed, not ending in ".xls" in any case of letters (blanks after
// the ending count), or holding what a bare file name may not ("/", "\", ":", a double
// quote, a control character, "." or ".." alone).
std::optional<QString> acceptedName(const QString& typed);

// The folder (trimmed) and the accepted name joined by one "/".
QString targetPath(const QString& folder, const QString& name);

// The folder as the panel shows it after a folder change: with a closing "/".
QString withSeparator(const QString& folder);

// The explanation above the name box, naming the folder the file goes to.
QString explanation(const QString& folder);

} // namespace SpreadsheetExport
