#pragma once

#include <QString>

// A name from the user or from a file, as a message echoes it. A character that would not
// show (a control character, which also cuts a message short at a NUL, or an invisible
// format or separator character) is written out: \x00 to \xFF below 0x100, \u200B above.
// Every message that repeats such a name shows it this one way.
namespace ShownName {

// With a maxLength, a longer result is cut, between two characters of the name, and
// ends in "..." within that length.
QString of(QStringView name, qsizetype maxLength = -1);

} // namespace ShownName
