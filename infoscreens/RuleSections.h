#pragma once

#include <QString>

// The Security Rule reader's 25 sections, in the order the reader lists them. Each has
// a short label for its option, a title for its tool tip and the window caption, and a
// shipped rich-text file in the program folder.
namespace RuleSections {

inline constexpr int Count = 25;

struct Section
{
    // The option's caption as stored: "&&" shows a single "&".
    QString caption;
    // The tool tip, and the end of the window caption while the section is shown.
    QString title;
};

// Section 0 to 24; an index out of range gives an empty section.
Section section(int index);

// "PR" + the index in decimal + ".Fl1": the bare name of the section's file.
QString fileName(int index);

// The parts of "III. Analysis of, ..." (5 to 17) stand indented under it in the list.
bool isIndented(int index);

} // namespace RuleSections
