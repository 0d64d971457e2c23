#pragma once

#include <QString>

// The words of the rule and of the program's own texts that the main word list lacks:
// the subject's abbreviations and terms as the shipped documents spell them. The checker
// takes them as spelled right from the first start, without a word of them going into
// the user's own custom dictionary.
namespace ProgramWords {

// Whether a word of a text is one of them, with the latitude the main list gives its own
// words: a word in small letters also stands capitalised or in capitals, any word in
// capitals, and each with "'s" after it. An abbreviation in small letters ("hipaa") is
// not the abbreviation.
bool contains(const QString& word);

} // namespace ProgramWords
