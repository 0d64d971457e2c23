#pragma once

#include "common/ProgramFolder.h"
#include "common/SafeWrite.h"

#include <QStringList>

// The titles of the 42 document buttons (worksheets 0 to 20, other documents 21 to 41),
// kept in RAList.Fil: record k + 1, a 20-byte text record, holds the title of button k
// as the user typed it. A record never written, or empty, leaves the button's caption.
namespace DocumentTitles {

inline const QString FileName = QStringLiteral("RAList.Fil");
constexpr int RecordLength = 20;
constexpr int Count = 42;
// What the title editor's entry boxes take.
constexpr int MaxLength = 17;

// The 42 stored titles, as stored ("" where none). A missing file reads as none.
QStringList read(const ProgramFolder& folder);

// The first opening of the file creates it empty.
WriteResult ensureFile(const ProgramFolder& folder);

// Stores the typed titles, typed[k] for button k: an empty text changes nothing, any
// other (blanks too) is written as typed, cut to MaxLength. All or nothing: a title that
// cannot be stored leaves the file as it was and says why.
WriteResult store(const ProgramFolder& folder, const QStringList& typed);

// The caption and tooltip a stored title gives its button.
inline QString caption(const QString& title)
{
    return title.trimmed();
}

} // namespace DocumentTitles
