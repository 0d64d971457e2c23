#pragma once

#include "common/Seams.h"

#include <QString>
#include <optional>

class QFont;

// The rules of the document box's editing aids that need no window.

// The thesaurus looks up the selected word without what a selection by mouse tends to
// take along after it: the selection's length once trailing blanks, commas, full stops,
// colons and semicolons are dropped. Leading characters stay.
int lookupLength(QStringView selection);

// The font the dialog opens with. An attribute the selection does not have throughout
// (nullopt) keeps what the dialog showed last time.
struct FontAttributes
{
    std::optional<QString> name;
    std::optional<double> size;
    std::optional<bool> bold, italic, underline, strikethru;
    std::optional<quint32> color;
};
FontChoice fontDialogStart(const FontAttributes& current, const FontChoice& lastShown);

// Without a selection the dialog starts from the box's own font, which has every
// attribute but a colour.
FontAttributes fontAttributesOf(const QFont& font);

// The dialog offers sizes 4 to 72 points; a size outside them is brought inside.
double fontDialogSize(double points);

// The help topic of the spell check dialog's Help button.
constexpr int SpellHelpTopic = 5050;

// Told when the document check ends, whether the user cancelled it or it reached the end.
Prompt documentCheckEnded();
// The thesaurus looks up a selected word only.
Prompt thesaurusWithoutSelection();

// The thesaurus as the lookup sees it: takes a word, gives back the word the user picked
// to replace it, or an empty text when the user picked none.
class SynonymChooser
{
public:
    virtual ~SynonymChooser() = default;
    virtual QString chooseSynonym(const QString& word) = 0;
};
