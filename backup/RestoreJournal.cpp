#include "RestoreJournal.h"

#include "SetHash.h"
#include "common/NameList.h"
#include "common/RegularFile.h"
#include "common/SafeWrite.h"
#include "common/Seams.h"
#include "common/SystemName.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QByteArray Heading = "KESTRUNE-RESTORE-JOURNAL 3";
const QByteArray SecondHeading = "KESTRUNE-RESTORE-JOURNAL 2";
const QByteArray FirstHeading = "KESTRUNE-RESTORE-JOURNAL 1";
const QByteArray SumsHeading = "KESTRUNE-RESTORE-SUMS 1";
// The same, from a swap that adds a line to its journal before each move, a hint where
// marks and bytes cannot tell. A program that knows only the first version takes
// these sums for spoilt and knows the files by their marks, as it did without sums.
const QByteArray MovesNotedHeading = "KESTRUNE-RESTORE-SUMS 2";

QByteArray timeText(const timespec& t)
{
    return QByteArray::number(qint64(t.tv_sec)) + '.' +
           QByteArray::number(qint64(t.tv_nsec)).rightJustified(9, '0');
}

std::optional<timespec> timeFrom(QByteArrayView text)
{
    const qsizetype dot = text.indexOf('.');
    if (dot < 1 || text.size() - dot - 1 != 9)
        return std::nullopt;
    bool secondsOk = false, nanosOk = false;
    const qint64 seconds = text.first(dot).toLongLong(&secondsOk);
    const qint64 nanos = text.sliced(dot + 1).toLongLong(&nanosOk);
    if (!secondsOk || !nanosOk || nanos < 0 || text.at(dot + 1) == '+' || text.at(dot + 1) == '-')
        return std::nullopt;
    timespec t{};
    t.tv_sec = time_t(seconds);
    t.tv_nsec = long(nanos);
    return t;
}

bool sameTime(const timespec& a, const timespec& b)
{
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

bool isOurFolder(const QString& name, const QString& prefix)
{
    static const QRegularExpression tail(QStringLiteral("^[A-Za-z0-9]{6}$"));
    return name.startsWith(prefix) && tail.match(name.mid(prefix.size())).hasMatch();
}

bool isFolder(const QString& path)
{
    struct stat st;
    return ::lstat(SystemName::encode(path).constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The system's refusal, which only the user can lift: any other failure is no reason to
// wait for the next start.
bool isRefusal(int error)
{
    return error == EACCES || error == EPERM || error == EROFS;
}

bool isControl(uchar byte)
{
    return byte < 0x20 || byte == 0x7F;
}

// A name of an entry of the program folder itself: nothing that leads out of it.
bool isEntryName(const QString& name)
{
    return !name.isEmpty() && name != u"." && name != u".." && !name.contains(u'/') &&
           !name.contains(QChar(0));
}

// "out <name>", or "out% <name escaped>" for a name holding a control character or one
// that is not UTF-8; the identity, where there is one, between the keyword and the name.
QByteArray nameLine(const QByteArray& keyword, const QString& name, const QByteArray& identity)
{
    const QByteArray bytes = SystemName::encode(name);
    const bool utf8 = SystemName::isUtf8(bytes);
    const QByteArray id = identity.isEmpty() ? QByteArray() : identity + ' ';
    if (utf8 && std::none_of(bytes.begin(), bytes.end(), [](char c) { return isControl(uchar(c)); }))
        return keyword + ' ' + id + bytes + '\n';
    QByteArray line = keyword + "% " + id;
    for (char c : bytes) {
        if (isControl(uchar(c)) || c == '%' || (!utf8 && uchar(c) >= 0x80))
            line += '%' + QByteArray::number(uchar(c), 16).rightJustified(2, '0').toUpper();
        else
            line += c;
    }
    return line + '\n';
}

std::optional<QString> unescaped(const QByteArray& text)
{
    QByteArray bytes;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) != '%') {
            bytes += text.at(i);
            continue;
        }
        bool ok = false;
        const QByteArray hex = text.mid(i + 1, 2);
        const int byte = hex.toInt(&ok, 16);
        if (hex.size() != 2 || !ok || !std::isxdigit(uchar(hex.at(0))) || !std::isxdigit(uchar(hex.at(1))))
            return std::nullopt;
        bytes += char(byte);
        i += 2;
    }
    return SystemName::decode(bytes);
}

} // namespace

RestoreJournal::FileId RestoreJournal::FileId::of(const struct stat& st, bool withChange)
{
    FileId id;
    id.inode = quint64(st.st_ino);
    id.size = qint64(st.st_size);
    id.modified = st.st_mtim;
    id.changeKnown = withChange;
    if (withChange)
        id.changed = st.st_ctim;
    return id;
}

bool RestoreJournal::FileId::matches(const struct stat& st, bool changeAsked) const
{
    return quint64(st.st_ino) == inode && qint64(st.st_size) == size && sameTime(st.st_mtim, modified) &&
           (!changeKnown || !changeAsked || sameTime(st.st_ctim, changed));
}

QByteArray RestoreJournal::FileId::text() const
{
    return QByteArray::number(inode) + ':' + QByteArray::number(size) + ':' + timeText(modified) + ':' +
           (changeKnown ? timeText(changed) : QByteArray("-"));
}

std::optional<RestoreJournal::FileId> RestoreJournal::FileId::fromText(QByteArrayView text)
{
    const QList<QByteArray> parts = text.toByteArray().split(':');
    if (parts.size() != 4)
        return std::nullopt;
    FileId id;
    bool inodeOk = false, sizeOk = false;
    id.inode = parts.at(0).toULongLong(&inodeOk);
    id.size = parts.at(1).toLongLong(&sizeOk);
    const std::optional<timespec> modified = timeFrom(parts.at(2));
    if (!inodeOk || !sizeOk || id.size < 0 || !modified)
        return std::nullopt;
    id.modified = *modified;
    if (parts.at(3) != "-") {
        const std::optional<timespec> changed = timeFrom(parts.at(3));
        if (!changed)
            return std::nullopt;
        id.changeKnown = true;
        id.changed = *changed;
    }
    return id;
}

QByteArray RestoreJournal::encode() const
{
    const bool first = version == 1;
    QByteArray body = (first ? FirstHeading : version == 2 ? SecondHeading : Heading) + '\n';
    body += "staging " + staging.toUtf8() + '\n';
    body += "replaced " + replaced.toUtf8() + '\n';
    const auto identity = [first](const QHash<QString, FileId>& ids, const QString& name) {
        if (first)
            return QByteArray();
        const auto id = ids.constFind(name);
        return id == ids.constEnd() ? QByteArray("-") : id->text();
    };
    for (const QString& name : out)
        body += nameLine("out", name, identity(outIds, name));
    for (const QString& name : in)
        body += nameLine("in", name, identity(inIds, name));
    if (!first && state == State::Completed)
        body += "completed\n";
    else if (!first && state == State::Stopped)
        body += "stopped\n";
    body += "end " + Sha256::hexOf(body) + '\n';
    // Written again, the journal keeps saying which names the swap had begun to move.
    if (version >= 3) {
        for (const QStringList* names : {&out, &in}) {
            for (const QString& name : *names) {
                if (moving.contains(name) && !(names == &in && out.contains(name)))
                    body += nameLine("moving", name, {});
            }
        }
    }
    return body;
}

namespace {

// A line of a name, "out", "in" or their "%" forms, with its identity where the version
// has one; nullopt when it is not such a line.
struct NameEntry
{
    bool out = false;
    QString name;
    std::optional<RestoreJournal::FileId> id;
};

// The name written after the keyword of a line, or its "%" form.
std::optional<QString> nameOfLine(const QByteArray& keyword, const QByteArray& text)
{
    std::optional<QString> name;
    if (keyword.endsWith('%'))
        name = unescaped(text);
    else if (std::none_of(text.begin(), text.end(), [](char c) { return isControl(uchar(c)); }))
        name = SystemName::decode(text);
    if (!name || !isEntryName(*name))
        return std::nullopt;
    return name;
}

std::optional<NameEntry> nameEntry(const QByteArray& line, bool withIds)
{
    const qsizetype space = line.indexOf(' ');
    const QByteArray keyword = line.left(space);
    QByteArray text = line.mid(space + 1);
    NameEntry entry;
    entry.out = keyword == "out" || keyword == "out%";
    if (space < 0 || (!entry.out && keyword != "in" && keyword != "in%"))
        return std::nullopt;
    if (withIds) {
        const qsizetype idEnd = text.indexOf(' ');
        if (idEnd < 0)
            return std::nullopt;
        const QByteArray idText = text.left(idEnd);
        text = text.mid(idEnd + 1);
        if (idText != "-" && !(entry.id = RestoreJournal::FileId::fromText(idText)))
            return std::nullopt;
    }
    const std::optional<QString> name = nameOfLine(keyword, text);
    if (!name)
        return std::nullopt;
    entry.name = *name;
    return entry;
}

// The sealed part of a journal or of its sums: the lines above the first "end" line,
// when that line seals them; nullopt otherwise. What follows it is put in after.
std::optional<QByteArray> sealed(const QByteArray& bytes, QByteArray* after = nullptr)
{
    const qsizetype endAt = bytes.indexOf("\nend ");
    const qsizetype sealEnd = endAt < 0 ? -1 : bytes.indexOf('\n', endAt + 1);
    if (sealEnd < 0 || bytes.mid(endAt + 5, sealEnd - endAt - 5) != Sha256::hexOf(bytes.left(endAt + 1)))
        return std::nullopt;
    if (after)
        *after = bytes.mid(sealEnd + 1);
    return bytes.left(endAt);
}

} // namespace

std::optional<RestoreJournal> RestoreJournal::decode(const QByteArray& bytes)
{
    // The sealed part ends at the first "end" line: no other line starts so, since every
    // name stands after a keyword. What follows are the lines of the moves.
    QByteArray after;
    const std::optional<QByteArray> seal = sealed(bytes, &after);
    if (!seal)
        return std::nullopt;
    QList<QByteArray> lines = seal->split('\n');
    if (lines.size() < 3 ||
        (lines.at(0) != Heading && lines.at(0) != SecondHeading && lines.at(0) != FirstHeading) ||
        !lines.at(1).startsWith("staging ") || !lines.at(2).startsWith("replaced "))
        return std::nullopt;
    RestoreJournal journal;
    journal.version = lines.at(0) == Heading ? 3 : lines.at(0) == SecondHeading ? 2 : 1;
    journal.staging = QString::fromUtf8(lines.at(1).mid(8));
    journal.replaced = QString::fromUtf8(lines.at(2).mid(9));
    // Only our own folders and bare names of the program folder are ever acted on.
    if (!isOurFolder(journal.staging, StagingPrefix) || !isOurFolder(journal.replaced, ReplacedPrefix))
        return std::nullopt;
    qsizetype last = lines.size();
    if (journal.version >= 2 && (lines.last() == "completed" || lines.last() == "stopped")) {
        journal.state = lines.last() == "completed" ? State::Completed : State::Stopped;
        --last;
    }
    for (qsizetype i = 3; i < last; ++i) {
        const std::optional<NameEntry> entry = nameEntry(lines.at(i), journal.version >= 2);
        if (!entry)
            return std::nullopt;
        (entry->out ? journal.out : journal.in).append(entry->name);
        if (entry->id)
            (entry->out ? journal.outIds : journal.inIds).insert(entry->name, *entry->id);
    }
    if (journal.version < 3)
        return journal;
    // Each whole line of a move gives the file's change time once moved. These lines are
    // hints, never proof: a line cut short, spoilt or added by another program is passed
    // over, and says nothing of the lines after it.
    // A line before a move names the files about to move. An earlier version of the
    // program stops at it and knows the files without their change times, as it knew
    // them before their moves.
    const QList<QByteArray> moves = after.split('\n');
    for (qsizetype i = 0; i + 1 < moves.size(); ++i) {
        const QByteArray keyword = moves.at(i).left(moves.at(i).indexOf(' '));
        if (keyword == "moving" || keyword == "moving%") {
            const std::optional<QString> name = nameOfLine(keyword, moves.at(i).mid(keyword.size() + 1));
            if (!name || (!journal.out.contains(*name) && !journal.in.contains(*name)))
                continue;
            journal.moving.insert(*name);
            continue;
        }
        const std::optional<NameEntry> entry = nameEntry(moves.at(i), true);
        if (!entry || !entry->id || !entry->id->changeKnown)
            continue;
        QHash<QString, FileId>& ids = entry->out ? journal.outIds : journal.inIds;
        const auto known = ids.constFind(entry->name);
        if (known == ids.constEnd() || known->inode != entry->id->inode || known->size != entry->id->size ||
            !sameTime(known->modified, entry->id->modified))
            continue;
        ids.insert(entry->name, *entry->id);
    }
    return journal;
}

namespace {

// With durable, the file is synced before it takes its name.
WriteResult writeAt(const QString& path, const QByteArray& bytes, bool durable = false)
{
    // The name a start knows as a half-written journal, should the program end here.
    QByteArray temporary = SystemName::encode(path + QStringLiteral(".XXXXXX"));
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
        return WriteResult::failure(WriteResult::IoError, path, QString::fromLocal8Bit(std::strerror(errno)));
    qsizetype done = 0;
    int error = 0;
    while (done < bytes.size() && error == 0) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n > 0)
            done += n;
        else if (n == 0)
            error = ENOSPC;
        else if (errno != EINTR)
            error = errno;
    }
    if (error == 0 && durable)
        error = SafeWrite::syncError(fd);
    if (::close(fd) != 0 && error == 0 && errno != EINTR)
        error = errno;
    if (error == 0 && std::rename(temporary.constData(), SystemName::encode(path).constData()) != 0)
        error = errno;
    if (error != 0) {
        ::unlink(temporary.constData());
        return WriteResult::failure(WriteResult::IoError, path, QString::fromLocal8Bit(std::strerror(error)));
    }
    return WriteResult::success(path);
}

} // namespace

QByteArray RestoreJournal::encodeSums() const
{
    QByteArray body = (movesNoted ? MovesNotedHeading : SumsHeading) + "\nstaging " + staging.toUtf8() + '\n';
    for (const QString& name : in) {
        if (const auto sum = inSums.constFind(name); sum != inSums.constEnd())
            body += nameLine("sum", name, *sum);
    }
    for (const QString& name : out) {
        if (changedBack.contains(name))
            body += nameLine("changed", name, {});
    }
    return body + "end " + Sha256::hexOf(body) + '\n';
}

void RestoreJournal::decodeSums(const QByteArray& bytes)
{
    inSums.clear();
    changedBack.clear();
    movesNoted = false;
    // Only what the program sealed is believed: a line added after the seal, by
    // whatever added it, says nothing.
    const std::optional<QByteArray> seal = sealed(bytes);
    const QList<QByteArray> lines = seal ? seal->split('\n') : QList<QByteArray>();
    if (lines.size() < 2 || (lines.at(0) != SumsHeading && lines.at(0) != MovesNotedHeading) ||
        lines.at(1) != "staging " + staging.toUtf8())
        return;
    QHash<QString, QByteArray> sums;
    QSet<QString> changed;
    static const QRegularExpression hex(QStringLiteral("^[0-9a-f]{64}$"));
    for (qsizetype i = 2; i < lines.size(); ++i) {
        const QList<QByteArray> parts = lines.at(i).split(' ');
        const QByteArray& keyword = parts.at(0);
        if ((keyword == "changed" || keyword == "changed%") && parts.size() >= 2) {
            const std::optional<QString> name = nameOfLine(keyword, lines.at(i).mid(keyword.size() + 1));
            if (!name)
                return;
            changed.insert(*name);
            continue;
        }
        if (parts.size() < 3 || (keyword != "sum" && keyword != "sum%") ||
            !hex.match(QLatin1StringView(parts.at(1))).hasMatch())
            return;
        const std::optional<QString> name =
            nameOfLine(keyword, lines.at(i).mid(keyword.size() + parts.at(1).size() + 2));
        if (!name)
            return;
        sums.insert(*name, parts.at(1));
    }
    inSums = sums;
    changedBack = changed;
    movesNoted = lines.at(0) == MovesNotedHeading;
}

bool RestoreJournal::sealChangedBack(const ProgramFolder& folder) const
{
    const QString path = folder.path() + u'/' + SumsName;
    return writeAt(path, encodeSums(), true).ok() && syncFolder(folder.path()) == 0;
}

RestoreJournal::Moves::Moves(const ProgramFolder& folder, LineFault fault)
    : m_handle(::open(SystemName::encode(folder.path() + u'/' + FileName).constData(),
                      O_WRONLY | O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC)),
      m_fault(std::move(fault))
{
}

RestoreJournal::Moves::~Moves()
{
    if (m_handle >= 0)
        ::close(m_handle);
}

bool RestoreJournal::Moves::intend(const QString& name)
{
    return add(nameLine("moving", name, {}));
}

void RestoreJournal::Moves::note(bool out, const QString& name, const FileId& id)
{
    add(nameLine(out ? "out" : "in", name, id.text()));
}

bool RestoreJournal::Moves::add(const QByteArray& line)
{
    if (m_handle < 0) {
        if (m_why.isEmpty())
            m_why = QString::fromLocal8Bit(std::strerror(EBADF));
        return false;
    }
    // One write, so that a line is whole or not there at all when the program is ended.
    const ssize_t written = m_fault && m_fault(line)
                                ? (errno = ENOSPC, -1)
                                : ::write(m_handle, line.constData(), size_t(line.size()));
    if (written != ssize_t(line.size())) {
        m_why = QString::fromLocal8Bit(std::strerror(written < 0 ? errno : ENOSPC));
        // Whatever part went in spoils the line, and every later one would follow it.
        ::close(m_handle);
        m_handle = -1;
        return false;
    }
    return true;
}

WriteResult RestoreJournal::writeUnsynced(const ProgramFolder& folder) const
{
    // The sums first: a journal without them is still read, its files known by their
    // marks alone.
    const WriteResult sums = writeAt(folder.path() + u'/' + SumsName, encodeSums());
    if (!sums.ok())
        return sums;
    return writeAt(folder.path() + u'/' + FileName, encode());
}

WriteResult RestoreJournal::writeDurably(const ProgramFolder& folder, const SyncFault& fault) const
{
    const QString path = folder.path() + u'/' + FileName;
    const WriteResult written = writeAt(path, encode(), true);
    if (!written.ok())
        return written;
    // In place now, but durably so only once its name is: an error the disk reports
    // then is told, whichever sync it comes in.
    if (const int error = syncFolder(folder.path(), fault); error != 0)
        return WriteResult::failure(WriteResult::IoError, path, QString::fromLocal8Bit(std::strerror(error)));
    return written;
}

bool RestoreJournal::exists(const ProgramFolder& folder)
{
    return present(folder.path() + u'/' + FileName);
}

bool RestoreJournal::remove(const ProgramFolder& folder, QString* reason, const RemovalFault& fault,
                            bool* refused)
{
    const bool removed = fault && fault()
                             ? (errno = EIO, false)
                             : ::unlink(SystemName::encode(folder.path() + u'/' + FileName).constData()) == 0;
    if (!removed && reason)
        *reason = QString::fromLocal8Bit(std::strerror(errno));
    if (refused)
        *refused = !removed && isRefusal(errno);
    // Without the journal they prove nothing; a start removes them should this fail.
    if (removed)
        ::unlink(SystemName::encode(folder.path() + u'/' + SumsName).constData());
    syncFolder(folder.path());
    return removed;
}

bool RestoreJournal::present(const QString& path)
{
    struct stat st;
    return ::lstat(SystemName::encode(path).constData(), &st) == 0;
}

bool RestoreJournal::rename(const QString& from, const QString& to, QString* reason)
{
    return renameAt(AT_FDCWD, from, AT_FDCWD, to, reason);
}

bool RestoreJournal::renameAt(int fromFolder, const QString& fromName, int toFolder, const QString& toName,
                              QString* reason)
{
    const QByteArray source = SystemName::encode(fromName);
    const QByteArray target = SystemName::encode(toName);
    int result = ::renameat2(fromFolder, source.constData(), toFolder, target.constData(), RENAME_NOREPLACE);
    if (result != 0 && errno == EINVAL) {
        // A file system without the flag.
        struct stat st;
        if (::fstatat(toFolder, target.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0)
            errno = EEXIST;
        else
            result = ::renameat(fromFolder, source.constData(), toFolder, target.constData());
    }
    if (result != 0) {
        *reason = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    return true;
}

bool RestoreJournal::exchangeAt(int firstFolder, const QString& first, int secondFolder,
                                const QString& second, QString* reason, bool* unsupported)
{
    if (unsupported)
        *unsupported = false;
    if (::renameat2(firstFolder, SystemName::encode(first).constData(), secondFolder,
                    SystemName::encode(second).constData(), RENAME_EXCHANGE) == 0)
        return true;
    // A file system that cannot exchange says so before it changes anything.
    if (unsupported)
        *unsupported = errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP;
    *reason = QString::fromLocal8Bit(std::strerror(errno));
    return false;
}

int RestoreJournal::syncFolder(const QString& path, const SyncFault& fault)
{
    if (fault && fault(path))
        return EIO;
    const int handle = ::open(SystemName::encode(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (handle < 0)
        return errno;
    const int error = SafeWrite::syncError(handle);
    ::close(handle);
    return error;
}

std::optional<QStringList> RestoreJournal::entriesOf(const QString& folder, int opened)
{
    QStringList names;
    const int handle =
        opened >= 0 ? ::openat(opened, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC)
                    : ::open(SystemName::encode(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* entries = handle >= 0 ? ::fdopendir(handle) : nullptr;
    if (!entries) {
        if (handle >= 0)
            ::close(handle);
        return std::nullopt;
    }
    while (const dirent* entry = ::readdir(entries)) {
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
            names.append(SystemName::decode(entry->d_name));
    }
    ::closedir(entries);
    names.sort();
    return names;
}

QString RestoreJournal::cannotExamine(const QString& folder)
{
    const int handle =
        ::open(SystemName::encode(folder).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (handle < 0)
        return errno == ENOENT ? QString() : QString::fromLocal8Bit(std::strerror(errno));
    DIR* entries = ::fdopendir(handle);
    if (!entries) {
        const int error = errno;
        ::close(handle);
        return QString::fromLocal8Bit(std::strerror(error));
    }
    int error = 0;
    for (;;) {
        errno = 0;
        const dirent* entry = ::readdir(entries);
        if (!entry) {
            error = errno;
            break;
        }
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0)
            continue;
        struct stat st;
        if (::fstatat(::dirfd(entries), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 && errno != ENOENT) {
            error = errno;
            break;
        }
    }
    ::closedir(entries);
    return error == 0 ? QString() : QString::fromLocal8Bit(std::strerror(error));
}

QString RestoreJournal::notReadSumsLine(const QString& file, const QString& why)
{
    return QStringLiteral(
               "\nThe sums the restore keeps of its files (%1) could not be read (%2). Nothing has "
               "been moved or removed: both hidden folders of the restore and its record (%3 in "
               "the program folder) are kept exactly as they are. Once the program can read that "
               "file again, its next start will end the restore.")
        .arg(file, why, FileName);
}

QString RestoreJournal::keptLines(const Outcome& outcome)
{
    // Each kind of file the kept folder took, with why, and the names.
    const auto line = [&](const QString& why, const QStringList& names) {
        return names.isEmpty() ? QString()
                               : u'\n' + why.arg(outcome.keptFolder) + NameList::shortened(names, u", ");
    };
    return line(QStringLiteral("These files stood at the names of files the restore had moved, but nothing "
                               "proves them to be yours or the copies read from the backup (another program "
                               "changed or replaced them), so they have been moved to %1: "),
                outcome.movedAside) +
           line(
               QStringLiteral("These files were found in the restore's hidden folders, but are neither yours "
                              "nor the copies read from the backup (another program changed them or put them "
                              "there), so they have been kept in %1: "),
               outcome.strange) +
           line(QStringLiteral("These files were found where the restore had put the copies read from the "
                               "backup, but another program changed their marks and nothing left proves them "
                               "to be those copies, so they have been kept in %1: "),
                outcome.unproven) +
           line(QStringLiteral(
                    "These folders stood at the names of files the restore had moved, or in its "
                    "hidden folders, and are not the restore's (another program made them), so they "
                    "have been moved to %1: "),
                outcome.folders) +
           line(QStringLiteral(
                    "These hidden folders are named like the restore's own, but its record does not "
                    "name them (another program made them, or renamed one of the restore's), so "
                    "they have been moved to %1: "),
                outcome.foreignFolders) +
           line(QStringLiteral(
                    "These stood at the names of the restore's own records and folders, but are not "
                    "what it made, so they have been moved to %1: "),
                outcome.atRecordsNames);
}

QString RestoreJournal::notExaminedLine(const QString& folder, const QString& why)
{
    return QStringLiteral("\nThe restore's hidden folder %1 could not be read (%2). Nothing in it has been "
                          "removed: both hidden folders of the restore and its record (%3 in the program "
                          "folder) are kept exactly as they are. Once the program can read that folder "
                          "again, its next start will put your files back.")
        .arg(folder, why, FileName);
}

QString RestoreJournal::makeHiddenFolder(const QString& folder, const QString& prefix, QString* reason)
{
    QTemporaryDir dir(folder + u'/' + prefix + QStringLiteral("XXXXXX"));
    if (!dir.isValid()) {
        if (reason)
            *reason = dir.errorString();
        return {};
    }
    dir.setAutoRemove(false);
    return dir.path();
}

QString RestoreJournal::markDiscarded(const QString& programFolder, const QString& path)
{
    QString why;
    const QString discarded = makeHiddenFolder(programFolder, DiscardedPrefix, &why);
    if (discarded.isEmpty())
        return {};
    // Over the fresh empty folder, which a rename of a folder may replace.
    if (std::rename(SystemName::encode(path).constData(), SystemName::encode(discarded).constData()) != 0) {
        QDir().rmdir(discarded);
        return {};
    }
    return discarded;
}

namespace {

// What a start finds at one name in one folder. Only a regular file can be a file the
// swap moved: a folder, a link or a named pipe there is another program's, whatever its
// name, and stands in the way (the user's own link, which the swap moves as it moves the
// user's files, is known by its sealed marks alone: see Evidence::usersLink).
struct Spot
{
    // The program folder, the stage, or the folder of the replaced files.
    enum Place
    {
        Home,
        Stage,
        Aside,
    };
    QString path;
    Place place = Home;
    bool file = false;
    bool folder = false;
    bool inTheWay = false; // anything but a regular file
    struct stat st = {};

    // In a place that is not there (in empty), nothing.
    static Spot at(const QString& in, const QString& name, Place place)
    {
        Spot spot;
        spot.place = place;
        if (in.isEmpty())
            return spot;
        spot.path = in + name;
        if (::lstat(SystemName::encode(spot.path).constData(), &spot.st) == 0) {
            spot.file = S_ISREG(spot.st.st_mode);
            spot.folder = S_ISDIR(spot.st.st_mode);
            spot.inTheWay = !spot.file;
        }
        return spot;
    }
    bool sameFileAs(const Spot& other) const
    {
        return file && other.file && st.st_dev == other.st.st_dev && st.st_ino == other.st.st_ino;
    }
};

// What a file found is, as far as the evidence goes: the set's copy (proven by the marks
// the journal knows, or by its bytes against the sealed sums), a file proven not to be it
// (its bytes differ, or it stands where no file of the set was), or one that nothing
// proves either way (its marks changed and there is no sum).
enum class Kind
{
    Sets,
    Theirs,
    Unproven,
};

// The evidence of one start: each file is looked at where it stands, and hashed at most
// once.
class Evidence
{
public:
    Evidence(const RestoreJournal& journal, const QString& home) : m_journal(journal)
    {
        struct stat st;
        m_homeKnown = ::lstat(SystemName::encode(home).constData(), &st) == 0;
        m_device = st.st_dev;
    }

    // The user's file as the swap listed it: inode, size and modification time, whatever
    // its change time; with exact, its change time too where the journal knows it.
    bool users(const Spot& spot, const QString& name, bool exact = false) const
    {
        const auto id = m_journal.outIds.constFind(name);
        return spot.file && id != m_journal.outIds.constEnd() && onVolume(spot) &&
               id->matches(spot.st, exact);
    }
    // The set's copy by its marks; a record of the first version knows no file, and
    // whatever is there is taken as it.
    bool setsMarks(const Spot& spot, const QString& name, bool changeAsked) const
    {
        const auto id = m_journal.inIds.constFind(name);
        if (!spot.file || !m_journal.in.contains(name))
            return false;
        return id == m_journal.inIds.constEnd() || (onVolume(spot) && id->matches(spot.st, changeAsked));
    }
    // A link the user had at that name, which the swap moved as one of the user's files:
    // the very entry the record knows, by its inode, size and time.
    bool usersLink(const Spot& spot, const QString& name) const
    {
        const auto id = m_journal.outIds.constFind(name);
        return S_ISLNK(spot.st.st_mode) && id != m_journal.outIds.constEnd() && onVolume(spot) &&
               id->matches(spot.st, false);
    }
    bool hasSum(const QString& name) const { return m_journal.inSums.contains(name); }
    bool setsBytes(const Spot& spot, const QString& name)
    {
        const QByteArray sum = m_journal.inSums.value(name);
        const auto id = m_journal.inIds.constFind(name);
        if (sum.isEmpty() || !spot.file || !S_ISREG(spot.st.st_mode) ||
            (id != m_journal.inIds.constEnd() && qint64(spot.st.st_size) != id->size))
            return false;
        const auto known = m_hashed.constFind(spot.path);
        if (known != m_hashed.constEnd())
            return *known == sum;
        const QByteArray hex = Sha256::hexOfFile(spot.path).value_or(QByteArray());
        m_hashed.insert(spot.path, hex);
        return hex == sum;
    }
    // The set's copy: never the user's own file by its marks, whatever its bytes.
    bool setsCopy(const Spot& spot, const QString& name, bool changeAsked)
    {
        return spot.file && !users(spot, name) &&
               (setsMarks(spot, name, changeAsked) || setsBytes(spot, name));
    }
    Kind kindOf(const Spot& spot, const QString& name, bool changeAsked)
    {
        if (spot.inTheWay)
            return Kind::Theirs;
        if (setsCopy(spot, name, changeAsked))
            return Kind::Sets;
        return hasSum(name) ? Kind::Theirs : Kind::Unproven;
    }
    // The size and modification time alone, which a copy of the whole folder keeps.
    static bool sizeAndTime(const Spot& spot, const QHash<QString, RestoreJournal::FileId>& ids,
                            const QString& name)
    {
        const auto id = ids.constFind(name);
        return spot.file && id != ids.constEnd() && qint64(spot.st.st_size) == id->size &&
               spot.st.st_mtim.tv_sec == id->modified.tv_sec &&
               spot.st.st_mtim.tv_nsec == id->modified.tv_nsec;
    }

private:
    bool onVolume(const Spot& spot) const { return m_homeKnown && spot.st.st_dev == m_device; }

    const RestoreJournal& m_journal;
    bool m_homeKnown = false;
    dev_t m_device = 0;
    QHash<QString, QByteArray> m_hashed;
};

// One name of the journal, judged once from the evidence.
struct Verdict
{
    QString name;
    Spot users; // where the user's file stands; neither file nor folder: found nowhere
    bool usersAside = false;
    bool changed = false; // changed by another program while aside
    bool through = false; // the swap had put the set's side of this name in place
    bool listed = false;  // the user had a file of this name
    // Whatever else stands at the name, where the put-back or the completion deals with it.
    QList<std::pair<Spot, Kind>> others;
};

// Which of the two files of a name exchanged stands where: true when the exchange was
// made (the user's file in the stage). The marks the journal knows decide first, then
// the bytes against the sums, then the size and time alone, then the line the swap
// added once the exchange was made.
bool exchanged(Evidence& evidence, const RestoreJournal& journal, const QString& name, const Spot& home,
               const Spot& staged)
{
    const auto decide = [](bool notMade, bool made) -> std::optional<bool> {
        if (notMade != made)
            return made;
        return std::nullopt;
    };
    if (const auto by = decide(evidence.users(home, name) || evidence.setsMarks(staged, name, false),
                               evidence.users(staged, name) || evidence.setsMarks(home, name, false)))
        return *by;
    if (const auto by = decide(evidence.setsBytes(staged, name), evidence.setsBytes(home, name)))
        return *by;
    if (const auto by = decide(Evidence::sizeAndTime(home, journal.outIds, name) ||
                                   Evidence::sizeAndTime(staged, journal.inIds, name),
                               Evidence::sizeAndTime(staged, journal.outIds, name) ||
                                   Evidence::sizeAndTime(home, journal.inIds, name)))
        return *by;
    return journal.inIds.value(name).changeKnown;
}

// stage and replaced are empty where the place is not there; foreign holds the hidden
// folders the record does not name, where only the user's files proven by their sealed
// marks are looked for.
Verdict judge(Evidence& evidence, const RestoreJournal& journal, const QString& home, const QString& stage,
              const QString& replaced, const QStringList& foreign, const QString& name)
{
    Verdict v;
    v.name = name;
    const bool in = journal.in.contains(name);
    v.listed = journal.out.contains(name);
    // The table of the name: what stands at it in each place. A place that is gone holds
    // nothing. Anything but a regular file, anywhere, is another program's, whatever the
    // record says: it is taken out of the plan's way, and the place then holds nothing.
    Spot atHome = Spot::at(home, name, Spot::Home);
    Spot inStage = Spot::at(stage, name, Spot::Stage);
    Spot aside = Spot::at(replaced, name, Spot::Aside);
    const auto usersLink = [&](Spot& spot) {
        if (spot.inTheWay && evidence.usersLink(spot, name)) {
            spot.file = true;
            spot.inTheWay = false;
        }
    };
    for (Spot* spot : {&atHome, &inStage, &aside}) {
        usersLink(*spot);
        if (spot->inTheWay)
            v.others.append({*spot, Kind::Theirs});
    }
    // The user's file found in none of the three places may be in a folder another program
    // made of one of them (a stage renamed): there only its sealed marks prove it, and it
    // is taken for what the place it came from would hold.
    if (v.listed && !evidence.users(atHome, name) && !evidence.users(inStage, name) &&
        !evidence.users(aside, name)) {
        for (const QString& folder : foreign) {
            Spot found = Spot::at(folder, name, Spot::Aside);
            usersLink(found);
            if (!evidence.users(found, name))
                continue;
            if (in && !inStage.file)
                inStage = found;
            else if (!aside.file)
                aside = found;
            break;
        }
    }
    const auto other = [&](const Spot& spot, bool changeAsked) {
        if (spot.file)
            v.others.append({spot, evidence.kindOf(spot, name, changeAsked)});
    };
    const auto userAside = [&](const Spot& spot) {
        v.users = spot;
        v.usersAside = true;
        // Only a change of its bytes is a change: a new change time or inode alone (its
        // rights, its owner, a copy over itself) is not. Its size and modification time
        // are what the record knows of its bytes.
        v.changed = (journal.outIds.contains(name) && !Evidence::sizeAndTime(spot, journal.outIds, name)) ||
                    journal.changedBack.contains(name);
    };
    const auto stray = [&](const Spot& spot) {
        if (spot.file)
            v.others.append({spot, Kind::Theirs});
    };
    // The line the swap adds before a name moves is a hint where marks and bytes cannot
    // tell, never proof by its absence: a power cut may lose it while the renames stay.
    const bool hintedMoved = !journal.movesNoted || journal.moving.contains(name);
    // Where the sealed marks of the user's file are found at one place alone, the file
    // is there, whatever the lines after the seal say.
    const Spot* byMarks = nullptr;
    int matching = 0;
    for (const Spot* spot : {&atHome, &inStage, &aside}) {
        if (evidence.users(*spot, name)) {
            byMarks = spot;
            ++matching;
        }
    }
    if (matching != 1)
        byMarks = nullptr;

    if (v.listed && !in) {
        // Moved aside into the folder of the replaced files, or not yet.
        stray(inStage);
        const bool homeIsUsers =
            atHome.file && (byMarks == &atHome || (!byMarks && (!aside.file || !hintedMoved)));
        if (homeIsUsers) {
            v.users = atHome;
            stray(aside);
        } else if (aside.file) {
            userAside(aside);
            v.through = true;
            other(atHome, true);
        } else {
            v.through = !atHome.file;
        }
        return v;
    }
    if (!v.listed) {
        // A name of the set alone: moved in, or not yet.
        if (inStage.file && evidence.setsCopy(inStage, name, false)) {
            v.others.append({inStage, Kind::Sets});
            other(atHome, true);
        } else if (atHome.file) {
            v.through = true;
            other(atHome, true);
            other(inStage, false);
        } else {
            v.through = !inStage.file;
            other(inStage, false);
        }
        stray(aside);
        return v;
    }
    const bool setsInStage = evidence.setsCopy(inStage, name, false);
    const bool asideIsUsers =
        aside.file &&
        (byMarks ? byMarks == &aside
                 : !(atHome.file && evidence.users(atHome, name) && !evidence.users(aside, name)));
    if (asideIsUsers) {
        // Moved aside and the set's moved in, on a volume that cannot exchange.
        userAside(aside);
        if (inStage.file && setsInStage) {
            v.others.append({inStage, Kind::Sets});
            other(atHome, true);
        } else {
            v.through = atHome.file;
            other(atHome, true);
            other(inStage, false);
        }
        return v;
    }
    stray(aside);
    if (journal.version < 3) {
        // Nothing was ever exchanged: the stage holds the set's side alone.
        v.users = atHome.file ? atHome : Spot();
        other(inStage, false);
        return v;
    }
    const bool homeIsSets =
        atHome.file && !evidence.users(atHome, name) && evidence.setsMarks(atHome, name, false);
    if (atHome.file && inStage.file) {
        const bool made = byMarks == &inStage ||
                          (byMarks != &atHome && exchanged(evidence, journal, name, atHome, inStage));
        if (made) {
            userAside(inStage);
            v.through = true;
            other(atHome, true);
        } else {
            v.users = atHome;
            other(inStage, false);
        }
    } else if (inStage.file) {
        // Whatever stands in the stage at a name the swap exchanged is the user's file,
        // unless it is proven the set's copy that never moved: the user's is then gone.
        if (setsInStage) {
            v.others.append({inStage, Kind::Sets});
        } else {
            userAside(inStage);
            v.through = true;
        }
    } else if (atHome.file) {
        // Alone, it is the user's unless it is proven the set's copy the swap moved in.
        if (homeIsSets) {
            v.through = true;
            v.others.append({atHome, Kind::Sets});
        } else {
            v.users = atHome;
        }
    } else {
        v.through = true;
    }
    return v;
}

// The record of a restore put back, moved into its stage in one rename and the move
// made durable, and then its sums removed: the record is gone from its name at once,
// and the stage, until it is freed, says that a start dealt with it.
bool retire(const ProgramFolder& folder, const QString& stage)
{
    const QString home = folder.path() + u'/';
    QString why;
    if (!RestoreJournal::rename(home + RestoreJournal::FileName, stage + u'/' + RestoreJournal::FileName,
                                &why))
        return false;
    RestoreJournal::syncFolder(stage);
    RestoreJournal::syncFolder(folder.path());
    ::unlink(SystemName::encode(home + RestoreJournal::SumsName).constData());
    RestoreJournal::syncFolder(folder.path());
    return true;
}

} // namespace

RestoreJournal::Outcome RestoreJournal::recover(const ProgramFolder& folder, const CutPoint& cutPoint,
                                                const RemovalFault& removalFault, const Tell& tellFirst,
                                                bool putBack)
{
    Outcome outcome;
    const auto cut = [&](const QString& step) { return cutPoint && (outcome.killed = cutPoint(step)); };
    const QString home = folder.path() + u'/';
    if (!exists(folder))
        return outcome;
    std::optional<RestoreJournal> journal;
    if (const std::optional<QByteArray> record = readRecord(folder, &outcome.unreadableWhy))
        journal = decode(*record);
    if (!journal) {
        outcome.recovery = Recovery::Unreadable;
        return outcome;
    }
    const QString stage = home + journal->staging;
    const QString replaced = home + journal->replaced;
    QString kept = home + KeptPrefix + journal->staging.right(6);
    outcome.keptIn = replaced;
    outcome.stagingKept = stage;
    outcome.keptFolder = kept;
    const bool stageThere = isFolder(stage);
    outcome.stopped = journal->state == State::Stopped;

    // A hidden folder no longer needed: removed when empty, otherwise marked discarded.
    const auto removeOrDiscard = [&](const QString& hidden) {
        if (isFolder(hidden) && !QDir().rmdir(hidden)) {
            if (const QString discarded = markDiscarded(folder.path(), hidden); !discarded.isEmpty())
                outcome.discarded.append(discarded);
        }
    };
    const auto tidy = [&]() {
        // Neither folder holds anything needed now, only the files the completed restore
        // replaced. The record goes last.
        removeOrDiscard(stage);
        if (cut(QStringLiteral("stage removed")))
            return false;
        removeOrDiscard(replaced);
        if (cut(QStringLiteral("replaced removed")))
            return false;
        syncFolder(folder.path());
        QString why;
        if (!remove(folder, &why, removalFault, &outcome.recordRefused))
            outcome.recordNotRemoved = why;
        return true;
    };
    // The folder is as it was, and durably so: the record goes first. From here on the
    // stage holds only copies of the set, which a start that finds it without a record
    // sweeps, and the folder of the replaced files nothing. Once the record is gone
    // nothing names what the kept folder holds: it is told first.
    const auto putBackDone = [&]() {
        if (tellFirst) {
            outcome.recovery = Recovery::RolledBack;
            tellFirst(outcome);
            outcome.told = true;
        }
        // Into the stage, where the stage is still there: a later start that finds the
        // stage knows by it that this restore was dealt with and told.
        QString why;
        if (!(isFolder(stage) && retire(folder, stage)) &&
            !remove(folder, &why, {}, &outcome.recordRefused)) {
            // The record stays, and with it everything it names, for the next start.
            outcome.recordNotRemoved = why;
            outcome.recovery = Recovery::RolledBack;
            return outcome;
        }
        if (cut(QStringLiteral("journal removed")))
            return outcome;
        removeOrDiscard(stage);
        if (cut(QStringLiteral("stage removed")))
            return outcome;
        if (isFolder(replaced))
            QDir().rmdir(replaced);
        if (cut(QStringLiteral("replaced removed")))
            return outcome;
        syncFolder(folder.path());
        outcome.recovery = Recovery::RolledBack;
        return outcome;
    };
    // Whatever is proven neither the user's nor the set's copy goes, out of the user's way,
    // into the one kept folder. What could not be moved stays where it is, with the
    // record, named once however many moves of its name failed; only the system's refusal
    // is told as one the user can lift.
    const auto refuse = [&](const Spot& spot, const QString& name, int error) {
        QStringList& waiting = spot.place == Spot::Stage ? outcome.keptInStaging : outcome.kept;
        if (!outcome.keptInStaging.contains(name) && !outcome.kept.contains(name))
            waiting.append(name);
        QString& why = isRefusal(error) ? outcome.refusedWhy : outcome.failedWhy;
        if (why.isEmpty())
            why = QString::fromLocal8Bit(std::strerror(error));
    };
    const auto keep = [&](const Spot& spot, const QString& name, QStringList* list) {
        QString why;
        if (present(kept) && !isFolder(kept)) {
            // Something else stands at the kept folder's name: another folder of that kind
            // takes what is kept.
            kept = makeHiddenFolder(folder.path(), KeptPrefix, &why);
            if (kept.isEmpty())
                return refuse(spot, name, EEXIST);
            outcome.keptFolder = kept;
        }
        if (!isFolder(kept) && ::mkdir(SystemName::encode(kept).constData(), 0700) != 0 && errno != EEXIST)
            return refuse(spot, name, errno);
        QString at = name;
        for (int n = 2; present(kept + u'/' + at); ++n)
            at = name + QStringLiteral(" (%1)").arg(n);
        if (!rename(spot.path, kept + u'/' + at, &why))
            return refuse(spot, name, errno);
        list->append(at);
    };
    // Anything but a file at the sums' name is not what the restore wrote: it proves
    // nothing, and is moved out of the way with whatever else is another program's.
    const auto sumsInTheWay = [&] {
        struct stat st;
        return ::lstat(SystemName::encode(home + SumsName).constData(), &st) == 0 && !S_ISREG(st.st_mode);
    };
    const auto keepSumsInTheWay = [&] {
        if (sumsInTheWay())
            keep(Spot::at(home, SumsName, Spot::Home), SumsName, &outcome.atRecordsNames);
    };
    // A hidden folder named like the restore's own, other than a discarded one, that the
    // record does not name: another program made it, or renamed one of the restore's.
    const auto foreignPlace = [&](const QString& name) {
        return name.startsWith(QLatin1String(".restore-")) && name != journal->staging &&
               name != journal->replaced && name != FileName && name != SumsName &&
               !name.startsWith(KeptPrefix) && !name.startsWith(DiscardedPrefix) && isFolder(home + name);
    };
    if (journal->state == State::Completed && !putBack) {
        // The record says it: the files now at its names may have been changed by the
        // user since, and say nothing about the restore. Another program's folders are
        // still its own: kept and named, never freed with the restore's.
        outcome.foldersLeft = stageThere || isFolder(replaced);
        keepSumsInTheWay();
        for (const QString& name : entriesOf(folder.path()).value_or(QStringList())) {
            if (foreignPlace(name))
                keep(Spot::at(home, name, Spot::Home), name, &outcome.foreignFolders);
        }
        if (tidy())
            outcome.recovery = Recovery::RecordLeft;
        return outcome;
    }

    // Could not look is never not there: nothing is moved or removed, and the record stays
    // for a start that can look. Sums that are there and cannot be read are the same.
    const auto couldNotLook = [&](const QString& what, const QString& why, bool sums) {
        outcome.recovery = Recovery::FolderUnreadable;
        outcome.notExamined = what;
        outcome.notExaminedWhy = why;
        outcome.notExaminedSums = sums;
        return outcome;
    };
    {
        const QByteArray sumsPath = SystemName::encode(home + SumsName);
        struct stat st;
        const bool there = ::lstat(sumsPath.constData(), &st) == 0;
        if (there && !S_ISREG(st.st_mode)) {
            // Not the sums: kept below, out of the way.
        } else if (there) {
            const int handle = ::open(sumsPath.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
            if (handle < 0)
                return couldNotLook(home + SumsName, QString::fromLocal8Bit(std::strerror(errno)), true);
            QFile sums;
            QByteArray bytes;
            if (sums.open(handle, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle) &&
                sums.size() <= ProgramFolder::MaxFileBytes)
                bytes = sums.readAll();
            if (sums.error() != QFileDevice::NoError && S_ISREG(st.st_mode))
                return couldNotLook(home + SumsName, sums.errorString(), true);
            journal->decodeSums(bytes);
        } else if (errno != ENOENT) {
            return couldNotLook(home + SumsName, QString::fromLocal8Bit(std::strerror(errno)), true);
        }
    }
    // Only a folder can be one of the restore's places: anything else at a place's name is
    // in the way (kept, below, before anything moves), and the place holds nothing.
    QStringList inTheWay;
    for (const QString& hidden : {stage, replaced}) {
        struct stat st;
        if (::lstat(SystemName::encode(hidden).constData(), &st) == 0 && !S_ISDIR(st.st_mode))
            inTheWay.append(QDir(hidden).dirName());
        else if (const QString why = cannotExamine(hidden); !why.isEmpty())
            return couldNotLook(hidden, why, false);
    }
    // The hidden folders named like the restore's that its record does not name are
    // another program's doing, perhaps one of this restore's folders renamed: the user's
    // files proven by their sealed marks are looked for there too, and each such folder
    // goes into the kept folder. The kept folders of earlier restores are left as they are.
    // A discarded folder only ever holds what nobody needs, unless the user's files are
    // found in it: then another program renamed one of the restore's folders so.
    QStringList foreign;
    QStringList discardedFound;
    {
        const std::optional<QStringList> entries = entriesOf(folder.path());
        if (!entries)
            return couldNotLook(folder.path(), QString::fromLocal8Bit(std::strerror(errno)), false);
        for (const QString& name : *entries) {
            const bool discarded = name.startsWith(DiscardedPrefix) && isFolder(home + name);
            if (!discarded && !foreignPlace(name))
                continue;
            // One that cannot be looked at may hold the user's files, whatever its name.
            if (const QString why = cannotExamine(home + name); !why.isEmpty())
                return couldNotLook(home + name, why, false);
            (discarded ? discardedFound : foreign).append(name);
        }
    }
    // Only a journal of this version has the lines before the moves.
    if (journal->version < 3)
        journal->movesNoted = false;

    // Each name judged once from the evidence: where the user's file is, whether the
    // swap had got it through, and what else stands at its name.
    Evidence evidence(*journal, folder.path());
    QList<Verdict> verdicts;
    QSet<QString> names;
    const QString stageAt = inTheWay.contains(journal->staging) ? QString() : stage + u'/';
    const QString replacedAt = inTheWay.contains(journal->replaced) ? QString() : replaced + u'/';
    QStringList searched;
    for (const QString& name : foreign + discardedFound)
        searched.append(home + name + u'/');
    for (const QStringList* list : {&journal->out, &journal->in}) {
        for (const QString& name : *list) {
            if (!names.contains(name)) {
                names.insert(name);
                verdicts.append(judge(evidence, *journal, home, stageAt, replacedAt, searched, name));
            }
        }
    }
    // A discarded folder that holds a file the sealed marks prove the user's is not the
    // program's to free, wherever that file is put back from.
    for (const QString& discarded : std::as_const(discardedFound)) {
        const bool holdsUsers =
            std::any_of(journal->out.cbegin(), journal->out.cend(), [&](const QString& name) {
                const Spot spot = Spot::at(home + discarded + u'/', name, Spot::Aside);
                return evidence.users(spot, name) || evidence.usersLink(spot, name);
            });
        if (holdsUsers)
            foreign.append(discarded);
    }
    // Once the swap is whole, the restore is completed, as the user asked; otherwise the
    // folder is put back. A swap that stopped itself never completed.
    // Whole: every name through, and at each name of the set its copy, proven, in place.
    const auto whole = [&](const Verdict& v) {
        const bool ofTheSet = journal->in.contains(v.name);
        // The set's copy, or the user's file linked there as one with the same bytes.
        const auto setsAtHome = [&](const auto& other) {
            return (other.second == Kind::Sets || other.first.sameFileAs(v.users)) &&
                   other.first.place == Spot::Home;
        };
        // A file of the user's that another program wrote into while it was aside is
        // more than what the restore replaced: the folder is put back, with that file as
        // it now is, rather than freeing it with the replaced files.
        if (v.usersAside && v.changed)
            return false;
        return v.through && (!ofTheSet || std::any_of(v.others.cbegin(), v.others.cend(), setsAtHome)) &&
               std::none_of(v.others.cbegin(), v.others.cend(), [&](const auto& other) {
                   return other.second != Kind::Sets && !other.first.sameFileAs(v.users) && ofTheSet &&
                          other.first.place == Spot::Home;
               });
    };
    const bool complete =
        !putBack && !outcome.stopped && std::all_of(verdicts.cbegin(), verdicts.cend(), whole);

    const auto keepOther = [&](const Spot& spot, Kind kind, const QString& name) {
        if (spot.folder)
            keep(spot, name, &outcome.folders);
        else if (spot.place != Spot::Home)
            keep(spot, name, kind == Kind::Unproven ? &outcome.unproven : &outcome.strange);
        else
            keep(spot, name, &outcome.movedAside);
    };
    // What else the hidden folders hold, at names of no file of the journal: another
    // program's.
    const auto keepUnknown = [&]() {
        for (const auto& [hidden, place] :
             {std::pair{stage, Spot::Stage}, std::pair{replaced, Spot::Aside}}) {
            if (inTheWay.contains(QDir(hidden).dirName()))
                continue;
            for (const QString& name : entriesOf(hidden).value_or(QStringList())) {
                if (names.contains(name))
                    continue;
                const Spot spot = Spot::at(hidden + u'/', name, place);
                keep(spot, name, spot.folder ? &outcome.folders : &outcome.strange);
            }
        }
        // Once the user's files in them are back, another program's folders are kept.
        for (const QString& name : std::as_const(foreign))
            keep(Spot::at(home, name, Spot::Home), name, &outcome.foreignFolders);
    };

    keepSumsInTheWay();
    // What stands at a place's name goes first: no move of the plan may reach through it.
    for (const QString& name : std::as_const(inTheWay))
        keep(Spot::at(home, name, Spot::Home), name, &outcome.atRecordsNames);

    if (complete) {
        for (const Verdict& v : std::as_const(verdicts)) {
            for (const auto& [spot, kind] : v.others) {
                const bool atHome = spot.place == Spot::Home;
                // At home, a name of the set holds the set's side, as another program may
                // have changed it since; a name the user alone had is taken out of its way.
                if (atHome ? !journal->in.contains(v.name) : kind != Kind::Sets && !spot.sameFileAs(v.users))
                    keepOther(spot, kind, v.name);
            }
        }
        keepUnknown();
        if (!outcome.kept.isEmpty() || !outcome.keptInStaging.isEmpty()) {
            outcome.recovery = Recovery::FilesKept;
            return outcome;
        }
        // The start's own word, sealed, before anything of the user's goes: a start after
        // one ended on the way trusts it.
        journal->state = State::Completed;
        journal->writeDurably(folder);
        if (cut(QStringLiteral("completion written")))
            return outcome;
        if (tidy())
            outcome.recovery = Recovery::Completed;
        return outcome;
    }

    // Put back. The user's files changed while aside are named, sealed, before any moves.
    bool newlyChanged = false;
    for (const Verdict& v : std::as_const(verdicts)) {
        if (v.usersAside && v.changed && !journal->changedBack.contains(v.name)) {
            journal->changedBack.insert(v.name);
            newlyChanged = true;
        }
    }
    if (newlyChanged)
        journal->sealChangedBack(folder);
    for (const Verdict& v : std::as_const(verdicts)) {
        QString why;
        bool back = false;
        // What stands at the name in the program folder, where the user's file is not. The
        // set's copy goes back into the stage, in one exchange with the user's file where
        // that waits there, so that freeing it never holds the start up. Where the user's
        // file is found nowhere, the set's copy is the only version of that record left:
        // it stays, and is named.
        for (const auto& [spot, kind] : v.others) {
            const bool atHome = spot.place == Spot::Home;
            if (!atHome)
                continue;
            if (kind == Kind::Sets && v.listed && !v.users.file) {
                outcome.fromBackup.append(v.name);
                continue;
            }
            if (kind == Kind::Sets || spot.sameFileAs(v.users)) {
                const QString inStage = stage + u'/' + v.name;
                if (v.usersAside && v.users.path == inStage)
                    back = exchangeAt(AT_FDCWD, inStage, AT_FDCWD, spot.path, &why);
                // Alone in the stage, a file at a name the user had would be taken for
                // the user's: there, only a name of the set alone takes it.
                if (!back && !(!v.listed && !present(inStage) && rename(spot.path, inStage, &why)) &&
                    ::unlink(SystemName::encode(spot.path).constData()) != 0) {
                    // The user's file waits where it is; without one, the set's copy is
                    // what stays, and is named as such.
                    const int error = errno;
                    if (v.users.file) {
                        refuse(v.users, v.name, error);
                    } else {
                        outcome.setsLeft.append(v.name);
                        QString& why = isRefusal(error) ? outcome.refusedWhy : outcome.failedWhy;
                        if (why.isEmpty())
                            why = QString::fromLocal8Bit(std::strerror(error));
                    }
                }
            } else {
                keepOther(spot, kind, v.name);
            }
            if (cut(QStringLiteral("took out ") + v.name))
                return outcome;
        }
        if (back) {
            if (v.changed)
                outcome.changed.append(v.name);
            if (cut(QStringLiteral("put back ") + v.name))
                return outcome;
        } else if (v.usersAside) {
            // What stands at its name could not be taken out: it waits, named once.
            if (outcome.kept.contains(v.name) || outcome.keptInStaging.contains(v.name))
                continue;
            bool movedBack = rename(v.users.path, home + v.name, &why);
            if (!movedBack && errno == EEXIST) {
                // Something came to its name since the start looked: out of the way first.
                keep(Spot::at(home, v.name, Spot::Home), v.name, &outcome.movedAside);
                movedBack = rename(v.users.path, home + v.name, &why);
            }
            if (!movedBack) {
                refuse(v.users, v.name, errno);
                continue;
            }
            if (v.changed)
                outcome.changed.append(v.name);
            if (cut(QStringLiteral("put back ") + v.name))
                return outcome;
        } else if (v.users.file && journal->changedBack.contains(v.name)) {
            // Put back by an earlier start, as another program had changed it.
            outcome.changed.append(v.name);
        } else if (v.listed && !v.users.file && !outcome.fromBackup.contains(v.name)) {
            // Found nowhere, the user's file leaves the set's copy in the stage as the only
            // version of that record: it comes to its name, as the swap would have put it.
            const auto staged = std::find_if(v.others.cbegin(), v.others.cend(), [](const auto& other) {
                return other.second == Kind::Sets && other.first.place == Spot::Stage;
            });
            if (staged != v.others.cend()) {
                if (!rename(staged->first.path, home + v.name, &why)) {
                    refuse(staged->first, v.name, errno);
                    continue;
                }
                outcome.fromBackup.append(v.name);
                if (cut(QStringLiteral("put back ") + v.name))
                    return outcome;
            } else if (journal->outIds.contains(v.name)) {
                outcome.lost.append(v.name);
            }
        }
    }
    // What the hidden folders hold besides the set's copies and the user's files.
    for (const Verdict& v : std::as_const(verdicts)) {
        for (const auto& [spot, kind] : v.others) {
            const bool atHome = spot.place == Spot::Home;
            if (!atHome && kind != Kind::Sets && !spot.sameFileAs(v.users))
                keepOther(spot, kind, v.name);
        }
    }
    keepUnknown();
    syncFolder(folder.path());
    if (cut(QStringLiteral("synced")))
        return outcome;
    if (!outcome.kept.isEmpty() || !outcome.keptInStaging.isEmpty() || !outcome.setsLeft.isEmpty()) {
        // The system refused: the record stays, so the next start tries again.
        outcome.recovery = Recovery::FilesKept;
        return outcome;
    }

    return putBackDone();
}

QString RestoreJournal::notPutBackLine(const QStringList& lost)
{
    return QStringLiteral("\nThese files of yours are no longer where the restore put them aside, so they "
                          "could not be put back: ") +
           NameList::shortened(lost, u", ");
}

QString RestoreJournal::fromBackupLine(const QStringList& names)
{
    return QStringLiteral(
               "\nThese files of yours are no longer where they were, nor where the restore put them "
               "aside, so they could not be put back. The copies read from the backup stand at their "
               "names instead, so that no record is lost; restore the backup again to have all of "
               "its files: ") +
           NameList::shortened(names, u", ");
}

std::optional<QByteArray> RestoreJournal::readRecord(const ProgramFolder& folder, QString* why)
{
    const auto failed = [&](const QString& reason) -> std::optional<QByteArray> {
        if (why)
            *why = reason;
        return std::nullopt;
    };
    // Never waits on what another program put at its name, nor reads through a link.
    const RegularFile::Opened opened =
        RegularFile::open(folder.path() + u'/' + FileName, O_RDONLY, RegularFile::Links::Refuse);
    if (!opened) {
        if (opened.refusedKind == u"a folder" || opened.refusedKind == u"a link")
            return failed(QStringLiteral("it is %1, not a file").arg(opened.refusedKind));
        if (!opened.refusedKind.isEmpty())
            return failed(QStringLiteral("it is not a file"));
        return failed(QString::fromLocal8Bit(std::strerror(opened.error)));
    }
    QFile file;
    if (!file.open(opened.fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        return ::close(opened.fd), failed(file.errorString());
    if (opened.size > ProgramFolder::MaxFileBytes)
        return failed(QStringLiteral("it is larger than any record the program writes"));
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return failed(file.errorString());
    return bytes;
}

bool RestoreJournal::retiredIn(const QString& folder)
{
    return present(folder + u'/' + FileName);
}

void RestoreJournal::tellStoppedWhileReading(PromptService& prompts)
{
    prompts.inform(QStringLiteral("Restore Function"),
                   QStringLiteral("The program was ended while it was reading a backup to restore it, before "
                                  "the restore had changed any of your files: they are exactly as they were. "
                                  "What it had read from the backup is being removed."));
}

QString RestoreJournal::changedAsideLine(const QStringList& changed)
{
    return QStringLiteral("\nThese files of yours were changed by another program while the restore had put "
                          "them aside, and have been put back as they now are: ") +
           NameList::shortened(changed, u", ");
}

void RestoreJournal::recoverAtStart(const ProgramFolder& folder, PromptService& prompts,
                                    const RemovalFault& removalFault, const CutPoint& cut)
{
    const Outcome outcome =
        recover(folder, cut, removalFault, [&](const Outcome& found) { tellOutcome(found, prompts); });
    if (!outcome.told && !outcome.killed)
        tellOutcome(outcome, prompts);
}

void RestoreJournal::tellOutcome(const Outcome& outcome, PromptService& prompts)
{
    const QString title = QStringLiteral("Restore Function");
    // Said when the record is still there: the next start removes it.
    const QString recordStays =
        outcome.recordNotRemoved.isEmpty() ? QString()
        : outcome.recordRefused
            ? QStringLiteral(" Its record (%1 in the program folder) could not be removed (%2): give the "
                             "program the right to change the program folder (on a disk mounted read-only, "
                             "mount it for writing), then start it again.")
                  .arg(FileName, outcome.recordNotRemoved)
            : QStringLiteral(" Its record (%1 in the program folder) could not be removed (%2); the program "
                             "will remove it at its next start.")
                  .arg(FileName, outcome.recordNotRemoved);
    const auto tell = [&](const QString& text) {
        if (recordStays.isEmpty())
            prompts.inform(title, text);
        else
            prompts.warn(title, text + recordStays);
    };
    // What stands where, when the folder could not be put back exactly.
    QString whatIsWhere;
    if (!outcome.lost.isEmpty())
        whatIsWhere += notPutBackLine(outcome.lost);
    if (!outcome.fromBackup.isEmpty())
        whatIsWhere += fromBackupLine(outcome.fromBackup);
    if (!outcome.changed.isEmpty())
        whatIsWhere += changedAsideLine(outcome.changed);
    whatIsWhere += keptLines(outcome);
    const QString stopped =
        QStringLiteral("The last restore of a backup stopped itself and kept its two hidden "
                       "folders, because some of your earlier files could not be put back.");
    switch (outcome.recovery) {
    case Recovery::Nothing:
        return;
    case Recovery::RolledBack:
        // What the kept folder took is never the user's own: with nothing of theirs lost or
        // changed, their files are back exactly, and the kept folder holds only the rest.
        if (!whatIsWhere.isEmpty() && outcome.lost.isEmpty() && outcome.changed.isEmpty() &&
            outcome.fromBackup.isEmpty())
            prompts.warn(title,
                         (outcome.stopped ? stopped + QStringLiteral(" They have now been put back: your "
                                                                     "files are exactly as they were "
                                                                     "before that restore.")
                                          : QStringLiteral("The program was ended while it was "
                                                           "restoring a backup. Your files have been "
                                                           "put back exactly as they were before "
                                                           "that restore.")) +
                             whatIsWhere);
        else if (!whatIsWhere.isEmpty())
            prompts.warn(title, (outcome.stopped ? stopped
                                                 : QStringLiteral("The program was ended while it was "
                                                                  "restoring a backup.")) +
                                    QStringLiteral(" Your other files have been put back as they were before "
                                                   "that restore.") +
                                    whatIsWhere);
        else if (outcome.stopped)
            prompts.inform(title,
                           stopped + QStringLiteral(" They have now been put back: your files are exactly "
                                                    "as they were before that restore."));
        else
            prompts.inform(
                title,
                QStringLiteral("The program was ended while it was restoring a backup. Your files have "
                               "been put back exactly as they were before that restore."));
        return;
    case Recovery::Completed:
        tell(QStringLiteral("The program was ended just before it had finished restoring a backup. The "
                            "restore has now been completed: your files are those of the backup.") +
             whatIsWhere);
        return;
    case Recovery::RecordLeft:
        if (outcome.foldersLeft)
            tell(QStringLiteral(
                     "A backup had been restored completely; only the record of that restore and its "
                     "hidden folders had been left in the program folder.") +
                 (recordStays.isEmpty()
                      ? QStringLiteral(" The record has now been removed, and the hidden folders are being "
                                       "removed.")
                      : QStringLiteral(" Its hidden folders are being removed.")) +
                 whatIsWhere);
        else
            tell(QStringLiteral(
                     "A backup had been restored completely; only the record of that restore had been "
                     "left in the program folder.") +
                 (recordStays.isEmpty() ? QStringLiteral(" It has now been removed.") : QString()) +
                 whatIsWhere);
        return;
    case Recovery::FilesKept: {
        // Where each waits: most often all of them in the folder of the replaced files.
        // A start tries again only where the system refused, which the user can lift.
        const QString again =
            outcome.refusedWhy.isEmpty() ? QString() : QStringLiteral(", and the next start will try again");
        QString where;
        if (outcome.keptInStaging.isEmpty() || outcome.kept.isEmpty()) {
            const bool inStage = outcome.kept.isEmpty();
            where = QStringLiteral("kept in %1%2: %3")
                        .arg(inStage ? outcome.stagingKept : outcome.keptIn, again,
                             NameList::shortened(inStage ? outcome.keptInStaging : outcome.kept, u", "));
        } else {
            where = QStringLiteral("kept%1: in %2, %3; in %4, %5")
                        .arg(again, outcome.keptIn, NameList::shortened(outcome.kept, u", "),
                             outcome.stagingKept, NameList::shortened(outcome.keptInStaging, u", "));
        }
        if (!outcome.setsLeft.isEmpty())
            whatIsWhere += QStringLiteral("\nThese copies read from the backup are still in the program "
                                          "folder, and the next start will take them out: ") +
                           NameList::shortened(outcome.setsLeft, u", ");
        // Only the system's refusal is one the user can lift: what it said, and what to do.
        if (!outcome.refusedWhy.isEmpty())
            whatIsWhere += QStringLiteral("\nThe system refused to move them (%1): give the program the "
                                          "right to change the program folder and its hidden folders, "
                                          "then start it again.")
                               .arg(outcome.refusedWhy);
        if (!outcome.failedWhy.isEmpty())
            whatIsWhere += QStringLiteral("\nThe system could not move them (%1).").arg(outcome.failedWhy);
        if (outcome.stopped)
            prompts.error(title, stopped + QStringLiteral(" They are still ") + where +
                                     QStringLiteral("\nThe files read from the backup are kept in %1.")
                                         .arg(outcome.stagingKept) +
                                     whatIsWhere);
        else if (outcome.kept.isEmpty() && outcome.keptInStaging.isEmpty())
            prompts.error(title, QStringLiteral("The program was ended while it was restoring a backup, and "
                                                "your earlier files could not all be put back yet.") +
                                     whatIsWhere);
        else
            prompts.error(title,
                          QStringLiteral("The program was ended while it was restoring a backup, and some of "
                                         "your earlier files could not be put back yet. They are ") +
                              where + whatIsWhere);
        return;
    }
    case Recovery::FolderUnreadable:
        prompts.error(title, (outcome.stopped ? stopped
                                              : QStringLiteral("The program was ended while it was "
                                                               "restoring a backup.")) +
                                 (outcome.notExaminedSums
                                      ? notReadSumsLine(outcome.notExamined, outcome.notExaminedWhy)
                                      : notExaminedLine(outcome.notExamined, outcome.notExaminedWhy)));
        return;
    case Recovery::Unreadable:
        prompts.error(title,
                      QStringLiteral("The program was ended while it was restoring a backup, and its record "
                                     "of that restore (%1 in the program folder) could not be read%2. The "
                                     "hidden folders of that restore have been kept with every file in them.")
                          .arg(FileName, outcome.unreadableWhy.isEmpty()
                                             ? QString()
                                             : QStringLiteral(" (%1)").arg(outcome.unreadableWhy)));
        return;
    }
}
