#include "TimelineFile.h"

#include "common/QuotedListFile.h"

namespace {

QString readable(const QString& item)
{
    if (!item.contains(u'"'))
        return item;
    const QString text = item.trimmed();
    if (text.startsWith(u'"')) {
        const qsizetype close = text.indexOf(u'"', 1);
        const QString inner = close < 0 ? text.mid(1) : text.mid(1, close - 1);
        return inner;
    }
    QString cleaned = item;
    cleaned.remove(u'"');
    return cleaned;
}

QString writable(const QString& text)
{
    if (!text.contains(u'"') && !text.contains(u'\r') && !text.contains(u'\n'))
        return text;
    QString cleaned = text;
    cleaned.remove(u'"');
    cleaned.replace(u'\r', u' ');
    cleaned.replace(u'\n', u' ');
    return cleaned;
}

} // namespace

namespace TimelineFile {

QList<Row> decode(const QStringList& items)
{
    QList<Row> rows(Rows);
    const qsizetype count = std::min<qsizetype>(items.size(), qsizetype(Rows) * Columns);
    for (qsizetype k = 0; k < count; ++k) {
        const int column = int(k % Columns);
        if (column != 3)
            rows[k / Columns][column] = readable(items.at(k));
    }
    return rows;
}

QStringList encode(const QList<Row>& rows)
{
    QStringList items;
    items.reserve(rows.size() * Columns);
    for (const Row& row : rows) {
        for (int column = 0; column < Columns; ++column)
            items.append(column == 3 ? QString() : writable(row[column]));
    }
    return items;
}

QList<Row> read(const ProgramFolder& folder)
{
    return decode(QuotedListFile::read(folder, FileName));
}

WriteResult write(const ProgramFolder& folder, const QList<Row>& rows)
{
    return QuotedListFile::write(folder, FileName, encode(rows));
}

} // namespace TimelineFile
