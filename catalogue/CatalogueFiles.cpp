/*
 * Reads and writes the catalogue's three files: fixed-width entry records encoded in Windows-1252,
 * the list line for each entry at the same record number, and a one-item list holding the last
 * picture folder. DocImageRecord packs Title, Date and picture path into one blank-filled record
 * and reads them back by offset. The free-record rule decides which record a new entry takes.
 * Store pairs each entry write with its list line through writeBoth, which sets both records and
 * then commits the two files together. Undo keeps what a write replaced, so putBack can restore
 * the entry when only the first commit went through.
 */
#include "CatalogueFiles.h"

#include "common/QuotedListFile.h"
#include "common/RecordFile.h"
#include "common/Win1252.h"

#include <QFileInfo>
#include <cstring>

namespace CatalogueFiles {

namespace {

// A text filled up with blanks to width and cut there.
QString fitted(const QString& text, int width)
{
    // The text is cut first and then padded, so the result is always exactly width characters:
    // "abcdef" at width 4 gives "abcd", and "ab" gives "ab" plus two blanks.
    return text.left(width).leftJustified(width, u' ');
}

QString listText(const QString& title, int record, int blanksThrough)
{
    // The number follows the padding directly. With blanksThrough 42, the title "Cat" gets 39
    // blanks and record 17 lands at indexes 42 and 43, where recordNumberOf starts reading. A
    // trimmed title longer than blanksThrough is not cut, so the number moves right.
    return trimBlanks(title).leftJustified(blanksThrough, u' ') + QString::number(record);
}

} // namespace

QString trimBlanks(const QString& text)
{
    // Only U+0020 counts as a blank. For an all-blank text the two indexes meet, and the result is
    // empty.
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && text.at(start) == u' ')
        ++start;
    while (end > start && text.at(end - 1) == u' ')
        --end;
    return text.mid(start, end - start);
}

QString deletedListText()
{
    // Five '#' and 40 blanks make 45 characters, which fits a 60-byte list record. listTexts skips
    // any line that starts with "####".
    return QStringLiteral("#####") + QString(40, u' ');
}

DocImageRecord DocImageRecord::fromBytes(QByteArrayView bytes)
{
    DocImageRecord record;
    // At most EntryLength bytes are copied, and a shorter input keeps the default record's zeros.
    // For example, a 120-byte slice at the file's end gives 120 stored bytes and 180 NULs.
    std::memcpy(record.m_bytes.data(), bytes.data(), size_t(std::min<qsizetype>(EntryLength, bytes.size())));
    return record;
}

std::optional<DocImageRecord> DocImageRecord::fromFields(const QString& title, const QString& date,
                                                         const QString& picturePath)
{
    // The field widths 50 + 50 + 200 add up to EntryLength, and Windows-1252 stores one byte per
    // character.
    const auto bytes =
        Win1252::encode(fitted(title, TitleWidth) + fitted(date, DateWidth) + fitted(picturePath, PathWidth));
    // A character outside Windows-1252 fails the encoding, and no record is built.
    if (!bytes)
        return std::nullopt;
    return fromBytes(*bytes);
}

DocImageRecord DocImageRecord::deleted()
{
    // Safe to dereference, because "*****" and blanks always encode.
    return *fromFields(DeletedTitle, {}, {});
}

QString DocImageRecord::title() const
{
    // Fields sit at fixed offsets: Title at bytes 0–49, Date at 50–99, and picture path at
    // 100–299.
    return Win1252::decode(QByteArrayView(m_bytes).sliced(0, TitleWidth));
}

QString DocImageRecord::date() const
{
    return Win1252::decode(QByteArrayView(m_bytes).sliced(TitleWidth, DateWidth));
}

QString DocImageRecord::picturePath() const
{
    return Win1252::decode(QByteArrayView(m_bytes).sliced(TitleWidth + DateWidth, PathWidth));
}

namespace {

// The free-record rule on a record's stored bytes (shorter at the file's end, the rest
// reading as zero): the Title field keeps all 50 characters when its blanks are taken
// off both ends, or it begins with "****".
bool titleFieldIsFree(QByteArrayView record)
{
    // Bytes past the end of a short slice read as NUL, in the same way that fromBytes zero-fills.
    auto at = [&record](qsizetype i) { return i < record.size() ? record[i] : '\0'; };
    // DeletedTitle writes five '*', so a deleted record always passes this test.
    if (record.size() >= 4 && record.first(4) == "****")
        return true;
    // A stored Title is blank-filled to 50 from at most 40 characters, so its last byte is a blank
    // and it fails here. Fifty NULs pass. An empty slice beyond the file's end reads as all NUL,
    // so it is free.
    return at(0) != ' ' && at(TitleWidth - 1) != ' ';
}

} // namespace

bool DocImageRecord::isFree() const
{
    return titleFieldIsFree(m_bytes);
}

QString newEntryText(const QString& title, int record)
{
    // A new entry's number starts at index 42.
    return listText(title, record, 42);
}

QString changedEntryText(const QString& title, int record)
{
    // A re-saved entry's number starts at index 47, and recordNumberOf still finds it by skipping
    // the five extra blanks.
    return listText(title, record, 47);
}

int recordNumberOf(const QString& listText)
{
    // Everything before index 42 is ignored. The deleted line "#####" plus 40 blanks leaves a tail
    // of three blanks, which gives 0, and a line shorter than 43 characters gives 0 too.
    const QString tail = listText.mid(42);
    qsizetype at = 0;
    while (at < tail.size() && tail.at(at) == u' ')
        ++at;
    qint64 number = 0;
    // Digits are read up to the first non-digit, so a tail of "  17x" gives 17.
    while (at < tail.size() && tail.at(at) >= u'0' && tail.at(at) <= u'9') {
        number = number * 10 + (tail.at(at).unicode() - u'0');
        // The check runs after each digit, so a long run of digits stops early. Any value above
        // 50001 gives 0.
        if (number > LastEntry + 1)
            return 0; // no entry has such a number
        ++at;
    }
    return int(number);
}

bool titleLooksDeleted(const QString& title)
{
    // Leading blanks are dropped first, so "  ****x" still counts as a deleted mark.
    QString text = title;
    while (text.startsWith(u' '))
        text.remove(0, 1);
    return text.startsWith(QLatin1String("****")) || text.startsWith(QLatin1String("####"));
}

// ---------------------------------------------------------------- Store

std::optional<DocImageRecord> Store::readEntry(int record) const
{
    // A missing entries file is not an error: the record reads as 300 NULs, that is, never
    // written.
    if (!m_folder.exists(Entries))
        return DocImageRecord();
    const auto bytes = m_folder.readAll(Entries);
    if (!bytes)
        return std::nullopt;
    // The whole file is read for this one record, and fromBytes zero-fills whatever the slice
    // lacks.
    return DocImageRecord::fromBytes(RecordCodec::recordBytes(*bytes, EntryLength, record));
}

QStringList Store::listTexts() const
{
    if (!m_folder.exists(ListTexts))
        RecordFile::ensureExists(m_folder, ListTexts);
    const RecordFile file(m_folder, ListTexts, ListTextLength);
    QStringList lines;
    const int count = file.recordCount();
    // The loop starts at record 2 because record 1 is never written, and it ends at the file's
    // last record.
    for (int r = FirstEntry; r <= count; ++r) {
        const QString text = file.readString(r);
        // Never-written and deleted lines are skipped, so list rows do not follow record numbers.
        // A line's record comes from recordNumberOf.
        if (text.isEmpty() || text.startsWith(QLatin1String("####")))
            continue;
        lines.append(text);
    }
    return lines;
}

int Store::freeRecord() const
{
    // An unreadable file counts as empty, which yields record 2.
    const QByteArray file = m_folder.readAll(Entries).value_or(QByteArray());
    // Past the file's end every record reads as never written, so the search ends there.
    const int count = int((file.size() + EntryLength - 1) / EntryLength);
    // One record past the stored ones is tried as well, because it reads as never written. For
    // example, a 900-byte file holds 3 records, so records 2 to 4 are searched.
    const int last = std::min(LastEntry, std::max(FirstEntry, count + 1));
    for (int r = FirstEntry; r <= last; ++r) {
        if (titleFieldIsFree(RecordCodec::recordSlice(file, EntryLength, r)))
            return r;
    }
    // The result is 0 only when the file already holds at least LastEntry records and every one
    // from 2 on carries a live Title.
    return 0;
}

Store::Undo Store::undoOf(const RecordFile& file, int record) const
{
    // The record's bytes and whether the file existed are taken from the RecordFile that is about
    // to be written.
    Undo undo{file.fileName(), file.recordLength(), record, file.readRaw(record), file.existed(), 0};
    if (undo.existed)
        undo.oldSize = QFileInfo(m_folder.resolve(file.fileName())).size();
    return undo;
}

WriteResult Store::writeRecord(const QString& fileName, int recordLength, int record, QByteArrayView bytes,
                               Undo* undo) const
{
    RecordFile file(m_folder, fileName, recordLength);
    return writeRecord(file, record, bytes, undo);
}

WriteResult Store::writeRecord(RecordFile& file, int record, QByteArrayView bytes, Undo* undo) const
{
    // The undo is captured before setRaw; taken afterwards, it would hold the new bytes.
    if (undo)
        *undo = undoOf(file, record);
    const auto status = file.setRaw(record, bytes);
    // A failing setRaw returns before commit, with the file's name.
    if (status != WriteResult::Ok)
        return WriteResult::failure(status, file.fileName());
    return file.commit(true);
}

WriteResult Store::writeBoth(RecordFile& entries, QByteArrayView entry, int record,
                             QByteArrayView listText) const
{
    // Both files as one save: a failure before either is replaced leaves both as they
    // were, and the folder's names are made durable once for the two.
    RecordFile list(m_folder, ListTexts, ListTextLength);
    // Only the entries record is saved for undo, because the list file is committed second and so
    // is never the one left to put back.
    const Undo undo = undoOf(entries, record);
    // Both records are set before either file is committed, so a failure here returns with neither
    // file replaced.
    for (auto [file, bytes] : {std::pair{&entries, entry}, std::pair{&list, listText}}) {
        const auto status = file->setRaw(record, bytes);
        if (status != WriteResult::Ok)
            return WriteResult::failure(status, file->fileName());
    }
    int committed = 0;
    // committed counts the files replaced, in the order given: entries first, then the list.
    const WriteResult written = RecordFile::commitTogether({&entries, &list}, &committed);
    // The list could not be replaced after the entries were: the entry goes back.
    if (!written.ok() && committed == 1)
        putBack(undo);
    return written;
}

void Store::putBack(const Undo& undo) const
{
    // A file that the write created is removed whole.
    if (!undo.existed) {
        m_folder.remove(undo.file);
        return;
    }
    // If the record lay past the old end, the file is cut back to its old length. For example,
    // record 4 of a 900-byte file gives 4 × 300 = 1200 > 900, so the file returns to 900 bytes.
    // Record 3 gives 900, which is not greater, so that record is rewritten instead.
    if (qint64(undo.record) * undo.recordLength > undo.oldSize) {
        if (auto bytes = m_folder.readAll(undo.file)) {
            bytes->truncate(undo.oldSize);
            m_folder.writeAll(undo.file, *bytes);
        }
        return;
    }
    // Otherwise the old bytes are written back over the record.
    RecordFile file(m_folder, undo.file, undo.recordLength);
    file.setRaw(undo.record, undo.oldBytes);
    file.commit(true);
}

Store::Saved Store::saveNew(const DocImageRecord& entry, const QString& title)
{
    Saved saved;
    // One read of the file serves the search and the write.
    RecordFile entries(m_folder, Entries, EntryLength);
    const int count = entries.recordCount();
    // As in freeRecord, one record past the stored ones is searched. The loop stops at the first
    // free record.
    const int last = std::min(LastEntry, std::max(FirstEntry, count + 1));
    for (int r = FirstEntry; r <= last && saved.record == 0; ++r) {
        if (titleFieldIsFree(entries.readRaw(r)))
            saved.record = r;
    }
    // With no free record, full makes Saved::ok() false and nothing is written.
    if (saved.record == 0) {
        saved.full = true;
        return saved;
    }
    saved.listText = newEntryText(title, saved.record);
    QByteArray text;
    // The list line is encoded before any write, so a Title that cannot be encoded fails the save
    // with both files untouched.
    const auto encoded = RecordCodec::encodeString(saved.listText, ListTextLength, &text);
    if (encoded != WriteResult::Ok) {
        saved.written = WriteResult::failure(encoded, ListTexts);
        return saved;
    }
    saved.written = writeBoth(entries, entry.bytes(), saved.record, text);
    return saved;
}

Store::Saved Store::saveChanges(int record, const DocImageRecord& entry, const QString& title)
{
    Saved saved;
    // The record is taken as given, with no free-record check.
    saved.record = record;
    saved.listText = changedEntryText(title, record);
    QByteArray text;
    const auto encoded = RecordCodec::encodeString(saved.listText, ListTextLength, &text);
    if (encoded != WriteResult::Ok) {
        saved.written = WriteResult::failure(encoded, ListTexts);
        return saved;
    }
    RecordFile entries(m_folder, Entries, EntryLength);
    saved.written = writeBoth(entries, entry.bytes(), record, text);
    return saved;
}

WriteResult Store::deleteEntry(int record, bool onlyListedLine)
{
    RecordFile entries(m_folder, Entries, EntryLength);
    if (!onlyListedLine) {
        QByteArray text;
        // The deleted line is '#' and blanks only, so it always encodes.
        RecordCodec::encodeString(deletedListText(), ListTextLength, &text);
        return writeBoth(entries, DocImageRecord::deleted().bytes(), record, text);
    }
    Undo undo;
    // Only the entry record is written first, and its undo is kept.
    WriteResult written = writeRecord(entries, record, DocImageRecord::deleted().bytes(), &undo);
    if (!written.ok())
        return written;
    // With its last line gone the list file goes too; when it cannot be removed the line
    // is marked deleted instead, which lists the same.
    if (m_folder.remove(ListTexts))
        return written;
    QByteArray text;
    RecordCodec::encodeString(deletedListText(), ListTextLength, &text);
    // If marking the line fails too, the entry record is put back so the two files agree.
    written = writeRecord(ListTexts, ListTextLength, record, text, nullptr);
    if (!written.ok())
        putBack(undo);
    return written;
}

QString Store::lastFolder() const
{
    const QStringList items = QuotedListFile::read(m_folder, LastFolder);
    // Only the first item is used, and an empty list gives an empty text.
    return items.isEmpty() ? QString() : items.first();
}

WriteResult Store::setLastFolder(const QString& folder) const
{
    // The folder is written as a list of one item.
    return QuotedListFile::write(m_folder, LastFolder, {folder});
}

} // namespace CatalogueFiles
