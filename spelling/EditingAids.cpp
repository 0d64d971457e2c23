/*
 * Helpers for the spelling and editing tools: reading a QFont into attributes, building two fixed
 * prompts, trimming a selection before lookup, and seeding and clamping a font dialog's start.
 */
#include "EditingAids.h"

#include <QFont>
#include <QtGlobal>

// QFont carries no colour, so color is not set here.
FontAttributes fontAttributesOf(const QFont& font)
{
    FontAttributes a;
    a.name = font.family();
    a.size = font.pointSizeF();
    a.bold = font.bold();
    a.italic = font.italic();
    a.underline = font.underline();
    a.strikethru = font.strikeOut();
    return a;
}

Prompt documentCheckEnded()
{
    return {PromptIcon::Information, QStringLiteral("Spell Check"),
            QStringLiteral("Spell Check has been canceled or has reached the end of your document"),
            PromptButtons::Ok, 1};
}

Prompt thesaurusWithoutSelection()
{
    return {PromptIcon::Question, QStringLiteral("Thesaurus"),
            QStringLiteral("Please highlight word you desire to look up!"), PromptButtons::Ok, 1};
}

// Drops trailing spaces, commas, periods, colons and semicolons: "word., " gives 4, and "..."
// gives 0.
int lookupLength(QStringView selection)
{
    int n = int(selection.size());
    while (n > 0 && QStringView(u" ,.:;").contains(selection[n - 1]))
        --n;
    return n;
}

// Each attribute present in current overrides lastShown. The size is clamped last, even when it
// came from lastShown.
FontChoice fontDialogStart(const FontAttributes& current, const FontChoice& lastShown)
{
    FontChoice f = lastShown;
    if (current.name)
        f.name = *current.name;
    if (current.size)
        f.size = *current.size;
    if (current.bold)
        f.bold = *current.bold;
    if (current.italic)
        f.italic = *current.italic;
    if (current.underline)
        f.underline = *current.underline;
    if (current.strikethru)
        f.strikethru = *current.strikethru;
    if (current.color)
        f.color = *current.color;
    f.size = fontDialogSize(f.size);
    return f;
}

// Clamps to 4 through 72 points: 3 becomes 4, and 100 becomes 72.
double fontDialogSize(double points)
{
    return qBound(4.0, points, 72.0);
}
