/*
 * Finds a word in plain text by taking each indexOf hit in turn. In a whole-word search it skips
 * any hit that touches a word character on a side where the word itself begins or ends with one.
 */
#include "WordSearch.h"

#include <algorithm>

namespace WordSearch {

bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c.isMark() || c == u'_';
}

qsizetype find(const QString& text, const QString& word, qsizetype start, qsizetype end,
               Qt::CaseSensitivity cs, bool wholeWord)
{
    if (end < 0 || end > text.size())
        end = text.size();
    start = std::max<qsizetype>(start, 0);
    if (word.isEmpty() || start >= end)
        return -1;
    // A word such as "-x" needs no boundary before it, so it is found inside "a-x".
    const bool wordStarts = isWordChar(word.front());
    const bool wordEnds = isWordChar(word.back());
    for (qsizetype from = start;;) {
        const qsizetype at = text.indexOf(word, from, cs);
        if (at < 0 || at + word.size() > end)
            return -1;
        const qsizetype after = at + word.size();
        const bool boundaryBefore = at == 0 || !wordStarts || !isWordChar(text.at(at - 1));
        const bool boundaryAfter = after == text.size() || !wordEnds || !isWordChar(text.at(after));
        if (!wholeWord || (boundaryBefore && boundaryAfter))
            return at;
        from = at + 1;
    }
}

} // namespace WordSearch
