#pragma once

#include <QString>
#include <QStringList>

// The three read-only reference texts of a SpecTable entry, composed from the readable
// data files in data/ (built into the program) or taken from a shipped file:
//  - "Implementation specification": the rule's paragraphs that state the entry;
//  - "References in Rule": what the rule and the preamble of the 2003 final rule say about
//    it, for 15 entries a shipped file instead;
//  - "Additional Information": practical guidance, for entries 45 and 46 a shipped file.
// Lines are apart by CR LF, with no line break after the last.
namespace ReferenceTexts {

// The views in the order of their options and buffers (SpecPart 0 to 2).
enum class View
{
    ImplementationSpecification = 0,
    ReferencesInRule = 1,
    AdditionalInformation = 2
};

struct Text
{
    // The composed text; empty for an empty view and where a file stands instead.
    QString text;
    // The words to mark, without leading and trailing blanks; empty marks nothing.
    QString highlight;
    // The shipped file (a bare name) that is the view instead of a composed text.
    QString file;

    bool isFile() const { return !file.isEmpty(); }
};

// The view of entry 0 to 46; an empty Text for a number outside the table.
Text compose(View view, int specNumber);

// The nine lines that stand before the guidance of every entry marked Addressable.
QString addressableParagraph();

// The rule's paragraph at a designation as a line of the views: indented by four blanks,
// the rule's dash written "--".
QString ruleLine(const QString& designation);

// A paragraph of the preamble that the "References in Rule" texts use, by its name in
// the data, without its indent; empty when there is none of that name.
QString preambleParagraph(const QString& name);
QStringList preambleParagraphNames();

// What in the data files does not resolve: a part that names nothing, an entry that is
// missing or defined twice. Empty when the data is whole.
QStringList dataProblems();

} // namespace ReferenceTexts
