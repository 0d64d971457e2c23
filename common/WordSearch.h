#pragma once

#include <QString>

// The word search of the document boxes and of the builders that mark a word in a text,
// on plain text so that logic without a window searches exactly as a box does.
namespace WordSearch {

// Letters, digits, combining marks and the underscore make up a word.
bool isWordChar(QChar c);

// The position of the first match of word at or after start whose end is at or before
// end (-1: the end of the text), or -1. A whole-word match must not be part of a longer
// word: the character before and the one after it are no word characters, where the word
// itself begins or ends with one.
qsizetype find(const QString& text, const QString& word, qsizetype start = 0, qsizetype end = -1,
               Qt::CaseSensitivity cs = Qt::CaseInsensitive, bool wholeWord = true);

} // namespace WordSearch
