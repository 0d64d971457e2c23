/*
 * Splits a ";"-joined pattern list once at construction into a catch-all flag, plain ASCII endings
 * tested as suffixes, and anchored case-insensitive expressions built from * and ?; matches()
 * tries them in that order and stops at the first hit.
 */
#include "NameWildcard.h"

#include <QStringList>

#include <algorithm>

namespace {

QRegularExpression compile(QStringView pattern)
{
    QString re;
    re.reserve(pattern.size() * 2 + 4);
    for (QChar c : pattern) {
        if (c == u'*')
            re += QStringLiteral(".*");
        else if (c == u'?')
            re += u'.';
        else
            re += QRegularExpression::escape(QString(c));
    }
    // Anchoring makes the whole name match, so "*.fil" rejects "a.fil.bak"; dot-matches-everything
    // lets * and ? cover line breaks as well.
    return QRegularExpression(QRegularExpression::anchoredPattern(re),
                              QRegularExpression::CaseInsensitiveOption |
                                  QRegularExpression::DotMatchesEverythingOption);
}

} // namespace

NameWildcard::NameWildcard(const QString& patterns)
{
    const QStringList parts = patterns.split(u';');
    for (const QString& part : parts) {
        const QString p = part.trimmed();
        if (p.isEmpty())
            continue;
        // p is non-empty here, so dropping its first character is in range.
        const QStringView ending = QStringView(p).sliced(1);
        if (p == u"*.*" || p == u"*")
            m_all = true;
        else if (p.startsWith(u'*') && std::all_of(ending.begin(), ending.end(), [](QChar c) {
                     // Only printable ASCII without further wildcards may be compared as a plain
                     // suffix; "*.j?g" goes to an expression instead.
                     return c.unicode() > 0x20 && c.unicode() < 0x7F && c != u'*' && c != u'?';
                 }))
            m_endings.append(ending.toString());
        else
            m_expressions.append(compile(p));
    }
}

bool NameWildcard::matches(QStringView name) const
{
    // An empty name never matches, not even "*".
    if (m_all)
        return !name.isEmpty();
    for (const QString& ending : m_endings) {
        if (name.endsWith(ending, Qt::CaseInsensitive))
            return true;
    }
    for (const QRegularExpression& re : m_expressions) {
        if (re.match(name).hasMatch())
            return true;
    }
    return false;
}
