#include "NameWildcard.h"

#include <QStringList>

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
        if (p == u"*.*" || p == u"*")
            m_all = true;
        else
            m_expressions.append(compile(p));
    }
}

bool NameWildcard::matches(QStringView name) const
{
    if (m_all)
        return !name.isEmpty();
    for (const QRegularExpression& re : m_expressions) {
        if (re.match(name).hasMatch())
            return true;
    }
    return false;
}
