/*
 * Cuts each line to a readable length, keeps only a screenful, and counts the rest for the "and N
 * more" tail.
 */
#include "NameList.h"

#include "ShownName.h"

namespace NameList {

QString name(QStringView name)
{
    // 100 / 2 - 10 gives 40 characters.
    return ShownName::of(name, LineLength / 2 - 10);
}

void Shortened::add(QStringView line)
{
    // Counts every line but keeps only the first Screenful: 25 adds keep 20 and end with "and 5
    // more".
    if (m_count++ < Screenful)
        m_shown.append(ShownName::of(line, LineLength));
}

QString Shortened::text(QStringView separator) const
{
    QString out = m_shown.join(separator);
    if (m_count > m_shown.size())
        out += separator.toString() + QStringLiteral("and %1 more").arg(m_count - m_shown.size());
    return out;
}

QString shortened(const QStringList& lines, QStringView separator)
{
    Shortened list;
    for (const QString& line : lines)
        list.add(line);
    return list.text(separator);
}

} // namespace NameList
