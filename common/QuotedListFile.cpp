#include "QuotedListFile.h"

#include "Win1252.h"

#include <algorithm>

namespace QuotedListFile {

namespace {

// A double quote and CR LF around each item.
constexpr qsizetype FramingBytes = 4;

} // namespace

Encoder::Encoder(qsizetype itemCount, qsizetype itemChars)
{
    // A file of thousands of items otherwise grows through a string of ever larger copies.
    m_bytes.reserve(itemChars + itemCount * FramingBytes);
}

bool Encoder::add(QStringView item)
{
    const qsizetype start = m_bytes.size();
    m_bytes.resize(start + item.size() + FramingBytes);
    char* to = m_bytes.data() + start;
    *to++ = '"';
    // The quote and the line breaks are the same bytes in the code page, so the bytes
    // are looked through for them in one pass.
    const auto unstorable = [](char b) { return b == '"' || b == '\r' || b == '\n'; };
    if (!Win1252::encodeTo(item, to) || std::any_of(to, to + item.size(), unstorable)) {
        m_bytes.truncate(start);
        return false;
    }
    to += item.size();
    *to++ = '"';
    *to++ = '\r';
    *to = '\n';
    return true;
}

WriteResult::Status encode(const QStringList& items, QByteArray* out)
{
    qsizetype chars = 0;
    for (const QString& item : items)
        chars += item.size();
    Encoder encoder(items.size(), chars);
    for (const QString& item : items) {
        if (!encoder.add(item))
            return WriteResult::NotEncodable;
    }
    *out = encoder.take();
    return WriteResult::Ok;
}

void decodeEach(QByteArrayView bytes, const std::function<bool(QString&& item)>& take)
{
    qsizetype pos = 0;
    while (pos < bytes.size()) {
        qsizetype end = bytes.indexOf('\n', pos);
        const bool lastLine = end < 0;
        if (lastLine)
            end = bytes.size();
        QByteArrayView line = bytes.sliced(pos, end - pos);
        pos = end + 1;
        if (line.endsWith('\r'))
            line.chop(1);
        if (lastLine && line.isEmpty())
            break;
        // The quotes are the same byte in the code page: only the item is decoded.
        if (line.startsWith('"')) {
            line = line.sliced(1);
            const qsizetype close = line.indexOf('"');
            if (close >= 0)
                line.truncate(close);
        }
        if (!take(Win1252::decode(line)))
            return;
    }
}

QStringList decode(QByteArrayView bytes)
{
    QStringList items;
    decodeEach(bytes, [&items](QString&& item) {
        items.append(std::move(item));
        return true;
    });
    return items;
}

QStringList read(const ProgramFolder& folder, const QString& fileName)
{
    const auto bytes = folder.readAll(fileName);
    return bytes ? decode(*bytes) : QStringList();
}

FileNames readFileNames(const ProgramFolder& folder, const QString& fileName, const QString& extension)
{
    FileNames out;
    const auto bytes = folder.readAll(fileName);
    if (!bytes)
        return out;
    decodeEach(*bytes, [&](QString&& item) {
        if (item.trimmed().isEmpty())
            return true;
        // A line not in the quoted form can hand over a name holding a quote, which no
        // list can write back: taken in, it would stop every later change to the list.
        const bool used = ProgramFolder::isBareName(item) && !item.contains(u'"') &&
                          item.size() > extension.size() && item.endsWith(extension, Qt::CaseInsensitive) &&
                          item.compare(fileName, Qt::CaseInsensitive) != 0;
        (used ? out.names : out.skipped).append(std::move(item));
        return true;
    });
    return out;
}

WriteResult write(const ProgramFolder& folder, const QString& fileName, const QStringList& items)
{
    QByteArray bytes;
    const auto status = encode(items, &bytes);
    if (status != WriteResult::Ok)
        return WriteResult::failure(status, fileName);
    return folder.writeAll(fileName, bytes);
}

} // namespace QuotedListFile
