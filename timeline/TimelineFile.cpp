/*
 * Converts between the timeline file's flat item list and 500 five-column rows. read counts the
 * rows the raw items hold, then decodes them; write encodes first and calls the folder only when
 * encoding succeeds. readable and writable keep quotes and line breaks out of the cells, so a
 * decoded row can always be encoded again.
 */
#include "TimelineFile.h"

#include "common/QuotedListFile.h"

#include <algorithm>

namespace {

QString readable(const QString& item)
{
    if (!item.contains(u'"'))
        return item;
    // Example: '  "abc" x' trims to '"abc" x' and gives 'abc'; an opening quote with no closing
    // one keeps everything after it.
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
    // Quotes are dropped and each line break becomes one blank, so "a\r\nb" gives "a  b".
    const auto unwritable = [](QChar c) { return c == u'"' || c == u'\r' || c == u'\n'; };
    if (std::none_of(text.begin(), text.end(), unwritable))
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
    // At most 2,500 items are used. Index k lands in row index k / 5 and column index k % 5, so
    // item 7 goes to row index 1, column index 2.
    const qsizetype count = std::min<qsizetype>(items.size(), qsizetype(Rows) * Columns);
    for (qsizetype k = 0; k < count; ++k) {
        const int column = int(k % Columns);
        if (column != 3)
            rows[k / Columns][column] = readable(items.at(k));
    }
    return rows;
}

WriteResult::Status encode(const QList<Row>& rows, QByteArray* out)
{
    // Straight into the file's bytes: the save gathers no second copy of 2,500 items.
    qsizetype chars = 0;
    for (const Row& row : rows) {
        for (const QString& text : row)
            chars += text.size();
    }
    QuotedListFile::Encoder encoder(rows.size() * Columns, chars);
    for (const Row& row : rows) {
        for (int column = 0; column < Columns; ++column) {
            // Returning here skips the assignment below, so out keeps the bytes it had.
            if (!encoder.add(column == 3 ? QString() : writable(row[column])))
                return WriteResult::NotEncodable;
        }
    }
    *out = encoder.take();
    return WriteResult::Ok;
}

int rowsHeld(const QStringList& items)
{
    // The scan runs from the end: with 2,503 items whose last non-empty one is at index 2,502, the
    // result is 2502 / 5 + 1 = 501. Items without any text give 0.
    for (qsizetype k = items.size() - 1; k >= 0; --k) {
        if (!items.at(k).isEmpty())
            return int(k / Columns + 1);
    }
    return 0;
}

QString tooManyRowsText(int rowsHeld)
{
    return QStringLiteral("%1 holds %2 rows, but the grid has room for %3: only the first %3 are shown, and "
                          "a save will keep only those %3.")
        .arg(FileName)
        .arg(rowsHeld)
        .arg(Rows);
}

QList<Row> read(const ProgramFolder& folder, int* held)
{
    const QStringList items = QuotedListFile::read(folder, FileName);
    if (held)
        *held = rowsHeld(items);
    return decode(items);
}

WriteResult write(const ProgramFolder& folder, const QList<Row>& rows)
{
    QByteArray bytes;
    const WriteResult::Status status = encode(rows, &bytes);
    if (status != WriteResult::Ok)
        return WriteResult::failure(status, FileName);
    return folder.writeAll(FileName, bytes);
}

} // namespace TimelineFile
