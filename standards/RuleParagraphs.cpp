/*
 * Reads the built-in table of rule paragraphs once, on first use, into a hash keyed by
 * designation, together with the order in which designations first appear. paragraph and
 * designations both read that table, and withoutDesignation strips a paragraph's leading
 * parenthesised designation.
 */
#include "RuleParagraphs.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>

namespace {

struct Table
{
    QStringList order;
    QHash<QString, QString> text;
};

const Table& table()
{
    static const Table t = [] {
        Table t;
        QFile f(QStringLiteral(":/standards/RuleParagraphs.txt"));
        // An unreadable resource leaves the table empty, so every paragraph is empty and
        // designations is an empty list.
        if (!f.open(QIODevice::ReadOnly))
            return t;
        const QStringList lines = QString::fromUtf8(f.readAll()).split(u'\n');
        for (const QString& raw : lines) {
            const QString line = raw.endsWith(u'\r') ? raw.chopped(1) : raw;
            if (line.isEmpty() || line.startsWith(u'#'))
                continue;
            const qsizetype tab = line.indexOf(u'\t');
            // Lines without a tab, or with the tab at the very start, are skipped.
            if (tab <= 0)
                continue;
            const QString designation = line.left(tab);
            // A repeated designation keeps its first place in the order but takes the later text.
            if (!t.text.contains(designation))
                t.order.append(designation);
            t.text.insert(designation, line.mid(tab + 1));
        }
        return t;
    }();
    return t;
}

} // namespace

namespace RuleParagraphs {

QString paragraph(const QString& designation)
{
    return table().text.value(designation);
}

const QStringList& designations()
{
    return table().order;
}

QString withoutDesignation(const QString& paragraph)
{
    // The pattern matches one or more parenthesised groups followed by a space: "(b)(1) Standard:
    // ..." becomes "Standard: ...". A paragraph without such a lead comes back unchanged.
    static const QRegularExpression lead(QStringLiteral("^(\\([0-9a-zA-Z]+\\))+ "));
    const auto m = lead.match(paragraph);
    return m.hasMatch() ? paragraph.mid(m.capturedLength(0)) : paragraph;
}

} // namespace RuleParagraphs
