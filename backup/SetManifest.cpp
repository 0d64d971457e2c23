#include "SetManifest.h"

#include "SetHash.h"
#include "common/NameWildcard.h"

#include <QSet>

#include <algorithm>
#include <limits>

namespace {

const QByteArray Heading = "KESTRUNE-BACKUP-MANIFEST 1";
constexpr int MaxDisks = 999;

char letterOf(SetManifest::Series series)
{
    return series == SetManifest::Series::UserFiles ? 'U' : 'C';
}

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
    QByteArray body = Heading + '\n';
    body += "set " + setId.toUtf8() + '\n';
    body += "user-files-disks " + QByteArray::number(disks(Series::UserFiles)) + '\n';
    body += "catalogue-disks " + QByteArray::number(disks(Series::Catalogue)) + '\n';
    for (const Entry& e : entries) {
        body += letterOf(e.series);
        body += ' ' + QByteArray::number(e.disk) + ' ' + QByteArray::number(e.size) + ' ' + e.sha256 + ' ' +
                e.name.toUtf8() + '\n';
    }
    return body + "end " + Sha256::hexOf(body) + '\n';
}

std::optional<SetManifest> SetManifest::decode(const QByteArray& bytes, QString* why)
{
    const auto fail = [why](const QString& what) -> std::optional<SetManifest> {
        if (why)
            *why = what;
        return std::nullopt;
    };
    const QString damaged = QStringLiteral("the list of its files (%1) is damaged").arg(FileName);
    // The closing line proves the list whole: a write cut short, or a byte changed
    // anywhere, no longer matches it.
    if (!bytes.endsWith('\n'))
        return fail(damaged);
    const qsizetype endAt = bytes.lastIndexOf("\nend ", bytes.size() - 2);
    if (endAt < 0)
        return fail(damaged);
    const QByteArray body = bytes.left(endAt + 1);
    const QByteArray seal = bytes.mid(endAt + 5, bytes.size() - endAt - 6);
    if (seal != Sha256::hexOf(body))
        return fail(damaged);

    QList<QByteArray> lines = body.split('\n');
    lines.removeLast(); // what follows the last line end
    if (lines.size() < 4 || lines.at(0) != Heading || !lines.at(1).startsWith("set ") ||
        !lines.at(2).startsWith("user-files-disks ") || !lines.at(3).startsWith("catalogue-disks "))
        return fail(damaged);
    SetManifest m;
    m.setId = QString::fromUtf8(lines.at(1).mid(4));
    const qint64 userDisks = numberIn(lines.at(2).mid(17), MaxDisks);
    const qint64 catalogueDisks = numberIn(lines.at(3).mid(16), MaxDisks);
    if (userDisks < 1 || catalogueDisks < 0)
        return fail(damaged);
    QSet<QString> keys;
    for (qsizetype i = 4; i < lines.size(); ++i) {
        const QByteArray& line = lines.at(i);
        const QList<QByteArray> fields = line.split(' ');
        if (fields.size() < 5 || (fields.at(0) != "U" && fields.at(0) != "C"))
            return fail(damaged);
        Entry e;
        e.series = fields.at(0) == "U" ? Series::UserFiles : Series::Catalogue;
        const qint64 disk =
            numberIn(fields.at(1), e.series == Series::UserFiles ? userDisks : catalogueDisks);
        e.size = numberIn(fields.at(2), std::numeric_limits<qint64>::max() / 2);
        e.sha256 = fields.at(3);
        const qsizetype nameAt = fields.at(0).size() + fields.at(1).size() + fields.at(2).size() + 68;
        e.name = QString::fromUtf8(line.mid(nameAt));
        if (disk < 1 || e.size < 0 || !isHex64(e.sha256) || e.name.isEmpty())
            return fail(damaged);
        e.disk = int(disk);
        if (keys.contains(keyOf(e.series, e.disk, e.name)))
            return fail(damaged);
        keys.insert(keyOf(e.series, e.disk, e.name));
        m.entries.append(e);
    }
    if (m.disks(Series::UserFiles) != userDisks || m.disks(Series::Catalogue) != catalogueDisks)
        return fail(damaged);
    return m;
}

QString SetManifest::keyOf(Series series, int disk, const QString& name)
{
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
    if (!m_entries.contains(key))
        m_order.append(key);
    m_entries.insert(key, {{series, disk, name, size, {}}, digest});
}

SetManifest::Entry SetFiles::entryOf(const Noted& noted) const
{
    SetManifest::Entry entry = noted.entry;
    entry.sha256 = noted.digest.get();
    return entry;
}

QString SetFiles::spelled(Series series, int disk, const QString& name) const
{
    const auto it = m_entries.constFind(SetManifest::keyOf(series, disk, name));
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
        if (it == m_entries.constEnd())
            found.append(what + QStringLiteral(" is missing"));
        else if (it->entry.size < e.size)
            found.append(what + QStringLiteral(" is shorter than the backup wrote it"));
        else if (it->entry.size > e.size)
            found.append(what + QStringLiteral(" is larger than the backup wrote it"));
        else if (it->digest.get() != e.sha256)
            found.append(what + QStringLiteral(" has been changed since the backup"));
    }
    for (const QString& key : m_order) {
        if (!listed.contains(key)) {
            const SetManifest::Entry& e = m_entries[key].entry;
            found.append(SetManifest::describe(e.series, e.disk, e.name) +
                         QStringLiteral(" is not part of it"));
        }
    }
    return found;
}
