#pragma once

#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QStringView>

// File-name wildcards as the program's patterns are written: * and ?, matched against
// the whole name without regard to case, so "*.fil" finds "Stat1.FIL" and never
// "PR1.Fl1". Several patterns may be joined by ";" ("*.jpg;*.JPEG"); a name matches
// when any of them does. "*.*" is every name, dotted or not, as users of these lists
// expect. Other characters, [ and ] included, stand for themselves.
class NameWildcard
{
public:
    explicit NameWildcard(const QString& patterns);

    bool matches(QStringView name) const;

private:
    QList<QRegularExpression> m_expressions;
    // The patterns that are a star and a plain ASCII ending ("*.fil"), told by the
    // ending alone: a folder of thousands of names is read against them.
    QStringList m_endings;
    bool m_all = false;
};
