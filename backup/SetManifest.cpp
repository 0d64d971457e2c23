/*
 * Writes and reads the manifest text, and keeps the record of a run's files that becomes one or is
 * checked against one. encode() derives the disk counts from the entries and seals every byte with
 * a closing SHA-256 line. decode() reads the device twice through LineReader: the first pass
 * checks the seal without keeping any lines, and the second parses the lines, hashes them again
 * and checks that seal too. SetFiles keys each file by keyOf() in a hash, with a separate list of
 * keys in the order first noted. manifest() and differences() block on the noted digests.
 */
#include "SetManifest.h"

#include "SetHash.h"
#include "common/NameWildcard.h"

#include <QBuffer>
#include <QSet>

#include <algorithm>
#include <limits>

namespace {

// Written as the first line and compared whole on decode, once its line end is removed.
const QByteArray Heading = "KESTRUNE-BACKUP-MANIFEST 1";
// Bounds both header disk counts, and through them every entry's disk number.
constexpr int MaxDisks = 999;

char letterOf(SetManifest::Series series)
{
    return series == SetManifest::Series::UserFiles ? 'U' : 'C';
}

// Upper-case digits are refused, so only the lower-case form that Sha256::hex gives passes.
bool isHex64(const QByteArray& text)
{
    if (text.size() != 64)
        return false;
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// A decimal number of digits only, within 0..limit; -1 otherwise.
qint64 numberIn(const QByteArray& text, qint64 limit)
{
    // Twelve digits keep toLongLong far inside qint64. The later digit check refuses whatever else
    // toLongLong would take, such as a sign.
    if (text.isEmpty() || text.size() > 12)
        return -1;
    bool ok = false;
    const qint64 n = text.toLongLong(&ok);
    if (!ok || n < 0 || n > limit ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return -1;
    return n;
}

} // namespace

// Returns 0 when the series has no entry. Since encode() writes counts from this, a manifest it
// writes always passes decode's count check.
int SetManifest::disks(Series series) const
{
    int highest = 0;
    for (const Entry& e : entries) {
        if (e.series == series)
            highest = std::max(highest, e.disk);
    }
    return highest;
}

QByteArray SetManifest::encode() const
{
    // The body starts with the heading. Every line up to the closing one goes into the hash, line
    // ends included.
    QByteArray body = Heading + '\n';
    body += "set " + setId.toUtf8() + '\n';
    body += "user-files-disks " + QByteArray::number(disks(Series::UserFiles)) + '\n';
    body += "catalogue-disks " + QByteArray::number(disks(Series::Catalogue)) + '\n';
    for (const Entry& e : entries) {
        body += letterOf(e.series);
        // The name goes last because it may hold blanks; decode takes it to the end of the line.
        body += ' ' + QByteArray::number(e.disk) + ' ' + QByteArray::number(e.size) + ' ' + e.sha256 + ' ' +
                e.name.toUtf8() + '\n';
    }
    return body + "end " + Sha256::hexOf(body) + '\n';
}

std::optional<SetManifest> SetManifest::decode(const QByteArray& bytes, QString* why)
{
    // A QBuffer can seek, which the stream decode needs for its second pass.
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return decode(buffer, why);
}

namespace {

// The lines of a manifest as they come from the file, each with its line end; a line
// longer than any a backup writes, or more of the file than any manifest holds, stops
// the reading, so a file built to be refused costs no more than its first bad line.
class LineReader
{
public:
    // Line means a line was returned with its '\n'. Refused means a line over MaxLineBytes, or
    // more than MaxBytes read. Failed means the device's read answered negative.
    enum Status
    {
        Line,
        End,
        Refused,
        Failed
    };

    explicit LineReader(QIODevice& in) : m_in(in) {}

    Status next(QByteArray& line)
    {
        for (;;) {
            const qsizetype lineEnd = m_buffer.indexOf('\n', m_at);
            // A last line without '\n' is still returned once the device has ended.
            if (lineEnd >= 0 || (m_ended && m_at < m_buffer.size())) {
                const qsizetype to = lineEnd >= 0 ? lineEnd + 1 : m_buffer.size();
                // The limit counts the line end: a line of 1024 bytes including '\n' passes, and
                // one of 1025 is refused.
                if (to - m_at > SetManifest::MaxLineBytes)
                    return Refused;
                line = m_buffer.sliced(m_at, to - m_at);
                m_at = to;
                return Line;
            }
            if (m_ended)
                return End;
            // If no line end is found in more than MaxLineBytes, the reader refuses before reading
            // more, so the buffer never grows past about MaxLineBytes plus one chunk.
            if (m_buffer.size() - m_at > SetManifest::MaxLineBytes)
                return Refused;
            m_buffer.remove(0, m_at);
            m_at = 0;
            const qsizetype had = m_buffer.size();
            m_buffer.resize(had + ChunkBytes);
            const qint64 n = m_in.read(m_buffer.data() + had, ChunkBytes);
            // On a failed read, the buffer shrinks back so that no unfilled bytes stay in it.
            m_buffer.resize(had + std::max<qint64>(n, 0));
            if (n < 0)
                return Failed;
            // A read of zero bytes is taken as the device's end.
            m_ended = n == 0;
            m_read += n;
            // Counts every byte read, so a file over MaxBytes is refused even when each of its
            // lines is short.
            if (m_read > SetManifest::MaxBytes)
                return Refused;
        }
    }

private:
    static constexpr qsizetype ChunkBytes = 64 * 1024;
    QIODevice& m_in;
    QByteArray m_buffer;
    qsizetype m_at = 0;
    qint64 m_read = 0;
    bool m_ended = false;
};

QByteArray withoutLineEnd(const QByteArray& line)
{
    return line.endsWith('\n') ? line.chopped(1) : line;
}

} // namespace

std::optional<SetManifest> SetManifest::decode(QIODevice& in, QString* why, QString* readFailure)
{
    const auto fail = [why](const QString& what) -> std::optional<SetManifest> {
        if (why)
            *why = what;
        return std::nullopt;
    };
    const QString damaged = QStringLiteral("the list of its files (%1) is damaged").arg(FileName);
    const QString unreadable = QStringLiteral("the list of its files (%1) cannot be read").arg(FileName);
    // A read the disk failed is no damage of the list: the system says why.
    const auto unread = [&]() {
        if (readFailure)
            *readFailure = in.errorString();
        return fail(unreadable);
    };

    // First the closing line, which proves the list whole: a write cut short, or a byte
    // changed anywhere, no longer matches it. Nothing of the list is kept meanwhile.
    Sha256 hash;
    QByteArray line, last;
    qint64 lines = 0;
    // The hash runs one line behind: each line is added only when the next arrives. After the
    // loop, last holds the final line and the hash covers every byte before it.
    LineReader seal(in);
    for (LineReader::Status status; (status = seal.next(line)) != LineReader::End;) {
        if (status == LineReader::Failed)
            return unread();
        // The five extra lines are the four header lines and the closing line.
        if (status == LineReader::Refused || ++lines > MaxLines + 5)
            return fail(damaged);
        hash.add(last);
        last = line;
    }
    // Takes what lies between "end " and the line end. With no lines at all, last is empty and
    // fails startsWith. hex() resets this hash; the second pass uses a fresh one.
    if (!last.startsWith("end ") || !last.endsWith('\n') || last.sliced(4, last.size() - 5) != hash.hex())
        return fail(damaged);

    // Then the lines themselves, the closing line aside, hashed again as they are read:
    // what is taken is what the closing line proved, even from a disk whose file changed
    // between the two readings.
    if (!in.seek(0))
        return fail(unreadable);
    LineReader body(in);
    Sha256 again;
    LineReader::Status bodyStatus = LineReader::Line;
    // Hashes the line with its end before stripping it. Any status but Line answers false and
    // stays in bodyStatus.
    const auto nextLine = [&](QByteArray& text) {
        bodyStatus = body.next(text);
        if (bodyStatus != LineReader::Line)
            return false;
        again.add(text);
        text = withoutLineEnd(text);
        return true;
    };
    QByteArray heading, setLine, userLine, catalogueLine;
    // Fewer than five lines leaves no room for the four header lines and the closing line.
    if (lines < 5 || !nextLine(heading) || !nextLine(setLine) || !nextLine(userLine) ||
        !nextLine(catalogueLine))
        return bodyStatus == LineReader::Failed ? unread() : fail(damaged);
    if (heading != Heading || !setLine.startsWith("set ") || !userLine.startsWith("user-files-disks ") ||
        !catalogueLine.startsWith("catalogue-disks "))
        return fail(damaged);
    SetManifest m;
    m.setId = QString::fromUtf8(setLine.mid(4));
    // 17 and 16 are the lengths of "user-files-disks " and "catalogue-disks ".
    const qint64 userDisks = numberIn(userLine.mid(17), MaxDisks);
    const qint64 catalogueDisks = numberIn(catalogueLine.mid(16), MaxDisks);
    // The user files take at least one disk; the catalogue may take none.
    if (userDisks < 1 || catalogueDisks < 0)
        return fail(damaged);
    QSet<QString> keys;
    // Reads lines - 5 entries. For example, lines = 7 gives i = 4 and 5, so two entries.
    for (qint64 i = 4; i < lines - 1; ++i) {
        if (!nextLine(line))
            return bodyStatus == LineReader::Failed ? unread() : fail(unreadable);
        // "U <disk> <size> <sha256> <name>": the name runs to the end of the line.
        const qsizetype diskAt = 2, sizeAt = line.indexOf(' ', diskAt) + 1;
        const qsizetype shaAt = sizeAt > 0 ? line.indexOf(' ', sizeAt) + 1 : 0;
        const qsizetype nameAt = shaAt + 65;
        if (line.size() < 2 || (line.at(0) != 'U' && line.at(0) != 'C') || line.at(1) != ' ' || shaAt <= 0 ||
            line.size() <= nameAt || line.at(nameAt - 1) != ' ')
            return fail(damaged);
        Entry e;
        e.series = line.at(0) == 'U' ? Series::UserFiles : Series::Catalogue;
        // The disk must lie within its series' header count. With a catalogue count of 0, no C
        // line can pass.
        const qint64 disk = numberIn(line.sliced(diskAt, sizeAt - 1 - diskAt),
                                     e.series == Series::UserFiles ? userDisks : catalogueDisks);
        e.size = numberIn(line.sliced(sizeAt, shaAt - 1 - sizeAt), std::numeric_limits<qint64>::max() / 2);
        e.sha256 = line.sliced(shaAt, 64);
        e.name = QString::fromUtf8(line.sliced(nameAt));
        if (disk < 1 || e.size < 0 || !isHex64(e.sha256) || e.name.isEmpty())
            return fail(damaged);
        e.disk = int(disk);
        // Two lines naming one file, in any case, on the same disk and series are refused.
        const QString key = keyOf(e.series, e.disk, e.name);
        if (keys.contains(key))
            return fail(damaged);
        keys.insert(key);
        m.entries.append(e);
    }
    // The counts must equal the highest disk listed, so a count naming a disk without a file is
    // refused.
    if (m.disks(Series::UserFiles) != userDisks || m.disks(Series::Catalogue) != catalogueDisks)
        return fail(damaged);
    QByteArray closing;
    // The bytes just parsed must themselves match the seal the first pass checked.
    if (last.sliced(4, 64) != again.hex())
        return fail(damaged);
    // After the entries must come the very closing line the first pass saw, and then the end, with
    // nothing after it.
    for (const LineReader::Status expected : {LineReader::Line, LineReader::End}) {
        const LineReader::Status status = body.next(closing);
        if (status == LineReader::Failed)
            return unread();
        if (status != expected || (expected == LineReader::Line && closing != last))
            return fail(damaged);
    }
    return m;
}

QString SetManifest::keyOf(Series series, int disk, const QString& name)
{
    // For example (UserFiles, 2, "Action3.HB1") gives "U2/action3.hb1".
    return QLatin1Char(letterOf(series)) + QString::number(disk) + u'/' + name.toLower();
}

QString SetManifest::describe(Series series, int disk, const QString& name)
{
    QString text = name + QStringLiteral(" of disk ") + QString::number(disk);
    if (series == Series::Catalogue)
        text += QStringLiteral(" of the Document Images");
    return text;
}

void SetFiles::note(Series series, int disk, const QString& name, qint64 size, const Digest& digest)
{
    const QString key = SetManifest::keyOf(series, disk, name);
    // A later note replaces the entry but keeps the key's first place in m_order.
    if (!m_entries.contains(key))
        m_order.append(key);
    m_entries.insert(key, {{series, disk, name, size, {}}, digest});
}

SetManifest::Entry SetFiles::entryOf(const Noted& noted) const
{
    SetManifest::Entry entry = noted.entry;
    // Blocks until the digest has been worked out.
    entry.sha256 = noted.digest.get();
    return entry;
}

QString SetFiles::spelled(Series series, int disk, const QString& name) const
{
    const auto it = m_entries.constFind(SetManifest::keyOf(series, disk, name));
    // Answers the spelling of the latest note, since note() replaces the entry.
    return it == m_entries.constEnd() ? name : it->entry.name;
}

void SetFiles::drop(Series series, int disk, const QString& name)
{
    const QString key = SetManifest::keyOf(series, disk, name);
    if (m_entries.remove(key))
        m_order.removeOne(key);
}

void SetFiles::forget(Series series, int disk, const QString& wildcards)
{
    const NameWildcard pattern(wildcards);
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        // The wildcards are matched against the noted spelling. Erasing through the iterator lets
        // the loop go on over the rest.
        if (it->entry.series == series && it->entry.disk == disk && pattern.matches(it->entry.name)) {
            m_order.removeOne(it.key());
            it = m_entries.erase(it);
        } else {
            ++it;
        }
    }
}

void SetFiles::forgetSeries(Series series)
{
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        if (it->entry.series == series) {
            m_order.removeOne(it.key());
            it = m_entries.erase(it);
        } else {
            ++it;
        }
    }
}

int SetFiles::disks(Series series) const
{
    int highest = 0;
    for (const Noted& n : m_entries) {
        if (n.entry.series == series)
            highest = std::max(highest, n.entry.disk);
    }
    return highest;
}

SetManifest SetFiles::manifest(const QString& setId) const
{
    SetManifest m;
    m.setId = setId;
    for (const QString& key : m_order)
        m.entries.append(entryOf(m_entries[key]));
    return m;
}

QStringList SetFiles::differences(const SetManifest& manifest) const
{
    QStringList found;
    QSet<QString> listed;
    for (const SetManifest::Entry& e : manifest.entries) {
        const QString key = SetManifest::keyOf(e.series, e.disk, e.name);
        listed.insert(key);
        const QString what = SetManifest::describe(e.series, e.disk, e.name);
        const auto it = m_entries.constFind(key);
        // Sizes are compared first, so only the digests of files of the right size are waited for.
        if (it == m_entries.constEnd())
            found.append(what + QStringLiteral(" is missing"));
        else if (it->entry.size < e.size)
            found.append(what + QStringLiteral(" is shorter than the backup wrote it"));
        else if (it->entry.size > e.size)
            found.append(what + QStringLiteral(" is larger than the backup wrote it"));
        else if (it->digest.get() != e.sha256)
            found.append(what + QStringLiteral(" has been changed since the backup"));
    }
    // Noted files the manifest lacks, in first-noted order.
    for (const QString& key : m_order) {
        if (!listed.contains(key)) {
            const SetManifest::Entry& e = m_entries[key].entry;
            found.append(SetManifest::describe(e.series, e.disk, e.name) +
                         QStringLiteral(" is not part of it"));
        }
    }
    return found;
}
