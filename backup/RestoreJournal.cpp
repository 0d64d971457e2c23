#include "RestoreJournal.h"

#include "SetHash.h"
#include "common/NameList.h"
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
    return body + "end " + Sha256::hexOf(body) + '\n';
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
    // Each whole line of a move gives the file's change time once moved; a line cut short
    // or spoilt, and all after it, is left unread.
    const QList<QByteArray> moves = after.split('\n');
    for (qsizetype i = 0; i + 1 < moves.size(); ++i) {
        const std::optional<NameEntry> entry = nameEntry(moves.at(i), true);
        if (!entry || !entry->id || !entry->id->changeKnown)
            break;
        QHash<QString, FileId>& ids = entry->out ? journal.outIds : journal.inIds;
        const auto known = ids.constFind(entry->name);
        if (known == ids.constEnd() || known->inode != entry->id->inode || known->size != entry->id->size ||
            !sameTime(known->modified, entry->id->modified))
            break;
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
    QByteArray body = SumsHeading + "\nstaging " + staging.toUtf8() + '\n';
    for (const QString& name : in) {
        if (const auto sum = inSums.constFind(name); sum != inSums.constEnd())
            body += nameLine("sum", name, *sum);
    }
    return body + "end " + Sha256::hexOf(body) + '\n';
}

void RestoreJournal::decodeSums(const QByteArray& bytes)
{
    inSums.clear();
    changedBack.clear();
    QByteArray after;
    const std::optional<QByteArray> seal = sealed(bytes, &after);
    const QList<QByteArray> lines = seal ? seal->split('\n') : QList<QByteArray>();
    if (lines.size() < 2 || lines.at(0) != SumsHeading || lines.at(1) != "staging " + staging.toUtf8())
        return;
    QHash<QString, QByteArray> sums;
    static const QRegularExpression hex(QStringLiteral("^[0-9a-f]{64}$"));
    for (qsizetype i = 2; i < lines.size(); ++i) {
        const QList<QByteArray> parts = lines.at(i).split(' ');
        const QByteArray& keyword = parts.at(0);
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
    // Only whole lines, up to the first that is not.
    const QList<QByteArray> added = after.split('\n');
    for (qsizetype i = 0; i + 1 < added.size(); ++i) {
        const QByteArray keyword = added.at(i).left(added.at(i).indexOf(' '));
        const std::optional<QString> name = keyword == "changed" || keyword == "changed%"
                                                ? nameOfLine(keyword, added.at(i).mid(keyword.size() + 1))
                                                : std::nullopt;
        if (!name)
            break;
        changedBack.insert(*name);
    }
}

bool RestoreJournal::noteChangedBack(const ProgramFolder& folder, const QString& name) const
{
    const QString path = folder.path() + u'/' + SumsName;
    // A journal of an earlier version has none: sums of no file, to add to.
    if (!present(path) && !writeAt(path, encodeSums()).ok())
        return false;
    const int handle =
        ::open(SystemName::encode(path).constData(), O_WRONLY | O_APPEND | O_NOFOLLOW | O_CLOEXEC);
    if (handle < 0)
        return false;
    const QByteArray line = nameLine("changed", name, {});
    const bool written = ::write(handle, line.constData(), size_t(line.size())) == ssize_t(line.size()) &&
                         SafeWrite::syncError(handle) == 0;
    ::close(handle);
    return written;
}

RestoreJournal::Moves::Moves(const ProgramFolder& folder, LineFault fault)
    : m_handle(::open(SystemName::encode(folder.path() + u'/' + FileName).constData(),
                      O_WRONLY | O_APPEND | O_NOFOLLOW | O_CLOEXEC)),
      m_fault(std::move(fault))
{
}

RestoreJournal::Moves::~Moves()
{
    if (m_handle >= 0)
        ::close(m_handle);
}

void RestoreJournal::Moves::note(bool out, const QString& name, const FileId& id)
{
    if (m_handle < 0) {
        if (m_why.isEmpty())
            m_why = QString::fromLocal8Bit(std::strerror(EBADF));
        return;
    }
    // One write, so that a line is whole or not there at all when the program is ended.
    const QByteArray line = nameLine(out ? "out" : "in", name, id.text());
    const ssize_t written = m_fault && m_fault(line)
                                ? (errno = ENOSPC, -1)
                                : ::write(m_handle, line.constData(), size_t(line.size()));
    if (written != ssize_t(line.size())) {
        m_why = QString::fromLocal8Bit(std::strerror(written < 0 ? errno : ENOSPC));
        // Whatever part went in spoils the line, and every later one would follow it.
        ::close(m_handle);
        m_handle = -1;
    }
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

bool RestoreJournal::remove(const ProgramFolder& folder, QString* reason, const RemovalFault& fault)
{
    const bool removed = fault && fault()
                             ? (errno = EIO, false)
                             : ::unlink(SystemName::encode(folder.path() + u'/' + FileName).constData()) == 0;
    if (!removed && reason)
        *reason = QString::fromLocal8Bit(std::strerror(errno));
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

QString RestoreJournal::notExaminedLine(const QString& folder, const QString& why)
{
    return QStringLiteral("\nThe restore's hidden folder %1 could not be read (%2). Nothing in it has been "
                          "removed: both hidden folders of the restore and its record (%3 in the program "
                          "folder) are kept exactly as they are. Once the program can read that folder "
                          "again, its next start will put your files back.")
        .arg(folder, why, FileName);
}

bool RestoreJournal::isSetsCopy(bool setsMarks, bool usersMarks, const QString& path, const FileId* known,
                                const QByteArray& sum)
{
    if (setsMarks)
        return true;
    struct stat st;
    if (usersMarks || sum.isEmpty() || ::lstat(SystemName::encode(path).constData(), &st) != 0 ||
        !S_ISREG(st.st_mode) || (known && qint64(st.st_size) != known->size))
        return false;
    return Sha256::hexOfFile(path) == sum;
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

RestoreJournal::Outcome RestoreJournal::recover(const ProgramFolder& folder, const CutPoint& cutPoint,
                                                const RemovalFault& removalFault, const Tell& tellFirst)
{
    Outcome outcome;
    const auto cut = [&](const QString& step) { return cutPoint && (outcome.killed = cutPoint(step)); };
    const QString home = folder.path() + u'/';
    if (!exists(folder))
        return outcome;
    QFile file(home + FileName);
    std::optional<RestoreJournal> journal;
    if (file.open(QIODevice::ReadOnly) && file.size() <= ProgramFolder::MaxFileBytes)
        journal = decode(file.readAll());
    file.close();
    if (!journal) {
        outcome.recovery = Recovery::Unreadable;
        return outcome;
    }
    QFile sums(home + SumsName);
    if (sums.open(QIODevice::ReadOnly) && sums.size() <= ProgramFolder::MaxFileBytes)
        journal->decodeSums(sums.readAll());
    sums.close();
    const QString stage = home + journal->staging;
    const QString replaced = home + journal->replaced;
    outcome.keptIn = replaced;
    outcome.stagingKept = stage;
    const bool stageThere = isFolder(stage);

    // The files at the names of the set are judged by what the record knew of them: a
    // file made since at such a name, whatever its inode, is another program's.
    struct stat homeSt;
    const bool homeKnown = ::lstat(SystemName::encode(folder.path()).constData(), &homeSt) == 0;
    // In the folder of that path, ending in "/": the program folder or one of the two.
    const auto matchesIn = [&](const QString& in, const QHash<QString, FileId>& ids, const QString& name,
                               bool changeAsked = true) {
        const auto id = ids.constFind(name);
        struct stat st;
        if (::lstat(SystemName::encode(in + name).constData(), &st) != 0)
            return false;
        // A record of the first version knows no file: whatever is there is taken as it.
        if (id == ids.constEnd())
            return true;
        FileId known = *id;
        known.changeKnown = known.changeKnown && changeAsked;
        return homeKnown && st.st_dev == homeSt.st_dev && known.matches(st);
    };
    // The set's copy: as the record knows it or, where its marks disagree (another
    // program changed its change time alone, or its bytes), by its bytes.
    const auto setsCopyIn = [&](const QString& in, const QString& name, bool changeAsked = true) {
        const auto id = journal->inIds.constFind(name);
        return isSetsCopy(matchesIn(in, journal->inIds, name, changeAsked),
                          journal->outIds.contains(name) && matchesIn(in, journal->outIds, name, false),
                          in + name, id == journal->inIds.constEnd() ? nullptr : &*id,
                          journal->inSums.value(name));
    };
    const auto setsCopyAtHome = [&](const QString& name) { return setsCopyIn(home, name); };
    const QString inStage = stage + u'/';
    // The set's file still in the stage, where the swap found it: not moved in, or
    // moved back. Anything else there is the user's file an exchange put there.
    const QSet<QString> inNames(journal->in.cbegin(), journal->in.cend());
    const QSet<QString> outNames(journal->out.cbegin(), journal->out.cend());
    const auto stagedThere = [&](const QString& name) {
        return stageThere && inNames.contains(name) && setsCopyIn(inStage, name, false);
    };
    // The user's own file, never moved or back already: the one the swap listed, by its
    // inode, size and modification time, whatever its change time.
    const auto usersAtHome = [&](const QString& name) {
        return journal->outIds.contains(name) && matchesIn(home, journal->outIds, name, false);
    };
    // The user's file that an exchange put in the stage, as it now is: whatever stands
    // at the name of one of the user's files there, unless it is the set's copy or the
    // user's file is proven at home (what stands there is then another program's). Before
    // the third version nothing was exchanged.
    const auto usersInStage = [&](const QString& name) {
        return stageThere && journal->version >= 3 && outNames.contains(name) && inNames.contains(name) &&
               present(inStage + name) && !stagedThere(name) && !usersAtHome(name);
    };
    // Whether the user's file in that folder is no longer the one the swap put there:
    // another program changed it, or put another at its name.
    const auto changedAside = [&](const QString& in, const QString& name) {
        return journal->outIds.contains(name) && !matchesIn(in, journal->outIds, name);
    };

    // A hidden folder no longer needed: removed when empty, otherwise marked discarded.
    const auto removeOrDiscard = [&](const QString& hidden) {
        if (isFolder(hidden) && !QDir().rmdir(hidden))
            markDiscarded(folder.path(), hidden);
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
        if (!remove(folder, &why, removalFault))
            outcome.recordNotRemoved = why;
        return true;
    };

    if (journal->state == State::Completed) {
        // The record says it: the files now at its names may have been changed by the
        // user since, and say nothing about the restore.
        outcome.foldersLeft = stageThere || isFolder(replaced);
        if (tidy())
            outcome.recovery = Recovery::RecordLeft;
        return outcome;
    }
    outcome.stopped = journal->state == State::Stopped;

    // Every staged file in its place, and every current file it replaced moved out:
    // the swap had only its tidying left. A swap that stopped itself never completed.
    bool complete = !outcome.stopped;
    for (const QString& name : std::as_const(journal->in)) {
        if (stagedThere(name) || !setsCopyAtHome(name))
            complete = false;
    }
    for (const QString& name : std::as_const(journal->out)) {
        if (!inNames.contains(name) && present(home + name))
            complete = false;
    }

    if (complete) {
        // With both folders gone as well, the restore had done everything but remove its
        // record: it was ended just then, or the removal failed.
        const bool tidied = !stageThere && !isFolder(replaced);
        if (tidy())
            outcome.recovery = tidied ? Recovery::RecordLeft : Recovery::Completed;
        return outcome;
    }

    // Could not look is never not there: nothing is moved or removed, and the record stays
    // for a start that can look.
    for (const QString& hidden : {stage, replaced}) {
        if (const QString why = cannotExamine(hidden); !why.isEmpty()) {
            outcome.recovery = Recovery::FolderUnreadable;
            outcome.notExamined = hidden;
            outcome.notExaminedWhy = why;
            return outcome;
        }
    }

    if (stageThere) {
        QString why;
        // The set's files out first, then the user's own back in their places. Only a
        // file that is the one the swap moved in is taken out.
        for (const QString& name : std::as_const(journal->in)) {
            if (stagedThere(name) || !present(home + name))
                continue;
            if (!setsCopyAtHome(name)) {
                // The user's own file, back already, stays without a word.
                if (!usersAtHome(name))
                    outcome.left.append(name);
                continue;
            }
            if (usersInStage(name)) {
                // Exchanged: back in one step. Failing that, the set's file goes (it is
                // the one the swap moved in), and the user's comes back with the others
                // below.
                const bool changed = changedAside(inStage, name);
                if (changed)
                    journal->noteChangedBack(folder, name);
                if (exchangeAt(AT_FDCWD, inStage + name, AT_FDCWD, home + name, &why)) {
                    if (changed)
                        outcome.changed.append(name);
                } else {
                    ::unlink(SystemName::encode(home + name).constData());
                }
            } else if (!rename(home + name, inStage + name, &why)) {
                ::unlink(SystemName::encode(home + name).constData());
            }
            if (cut(QStringLiteral("took out ") + name))
                return outcome;
        }
        for (const QString& name : std::as_const(journal->out)) {
            if (present(replaced + u'/' + name)) {
                const bool changed = changedAside(replaced + u'/', name);
                if (changed)
                    journal->noteChangedBack(folder, name);
                if (!rename(replaced + u'/' + name, home + name, &why)) {
                    outcome.kept.append(name);
                    continue;
                }
                if (changed)
                    outcome.changed.append(name);
                if (cut(QStringLiteral("put back ") + name))
                    return outcome;
            } else if (usersInStage(name)) {
                const bool changed = changedAside(inStage, name);
                if (changed)
                    journal->noteChangedBack(folder, name);
                if (rename(inStage + name, home + name, &why)) {
                    if (changed)
                        outcome.changed.append(name);
                    if (cut(QStringLiteral("put back ") + name))
                        return outcome;
                } else if (isFolder(replaced) && rename(inStage + name, replaced + u'/' + name, &why)) {
                    // Something stands at its name: it waits with the others moved aside,
                    // known there by the change time the move gave it, unless another
                    // program had changed it already.
                    outcome.kept.append(name);
                    struct stat st;
                    if (!changed && journal->outIds.contains(name) &&
                        ::lstat(SystemName::encode(replaced + u'/' + name).constData(), &st) == 0)
                        Moves(folder).note(true, name, FileId::of(st, true));
                } else {
                    outcome.keptInStaging.append(name);
                }
            }
        }
        // Those an earlier start put back as another program had changed them, back in
        // their places since.
        for (const QString& name : std::as_const(journal->out)) {
            if (journal->changedBack.contains(name) && !outcome.changed.contains(name) &&
                present(home + name) && !(inNames.contains(name) && setsCopyAtHome(name)))
                outcome.changed.append(name);
        }
        syncFolder(folder.path());
        if (cut(QStringLiteral("synced")))
            return outcome;
        for (const QString& name : std::as_const(journal->out)) {
            // Neither back (whatever now stands at its name: the user's file, changed
            // since, or what another program put there, which is named) nor aside.
            const bool atHome = present(home + name) && !outcome.left.contains(name) &&
                                !(inNames.contains(name) && setsCopyAtHome(name));
            if (journal->outIds.contains(name) && !atHome && !present(replaced + u'/' + name) &&
                !usersInStage(name))
                outcome.lost.append(name);
        }
        // Nothing else the stage holds is proven to be a copy of the set: it joins the
        // user's files aside, whose folder no start removes while it holds anything, and
        // is named. What that folder holds at other names than the user's stays there.
        for (const QString& name : entriesOf(stage).value_or(QStringList())) {
            if (stagedThere(name) || outcome.keptInStaging.contains(name))
                continue;
            if (isFolder(replaced) && rename(inStage + name, replaced + u'/' + name, &why))
                outcome.strange.append(name);
            else
                outcome.keptInStaging.append(name);
        }
        for (const QString& name : entriesOf(replaced).value_or(QStringList())) {
            if (!outcome.kept.contains(name) && !outcome.strange.contains(name))
                (outNames.contains(name) ? outcome.kept : outcome.strange).append(name);
        }
        if (!outcome.kept.isEmpty() || !outcome.keptInStaging.isEmpty()) {
            // The record stays, so the next start tries again; nothing else is touched.
            outcome.recovery = Recovery::FilesKept;
            outcome.keptIn = replaced;
            outcome.stagingKept = stage;
            return outcome;
        }
    } else {
        // Without the stage, what was moved in cannot be told from what never left,
        // unless nothing of the set is in and every replaced file is back: the folder
        // is then as it was (a start of an earlier version put it back and was ended
        // before its record went).
        const bool asBefore =
            std::none_of(
                journal->in.cbegin(), journal->in.cend(),
                [&](const QString& name) { return !outNames.contains(name) && present(home + name); }) &&
            std::all_of(journal->out.cbegin(), journal->out.cend(), [&](const QString& name) {
                return present(home + name) && !present(replaced + u'/' + name);
            });
        if (!asBefore) {
            outcome.recovery = Recovery::Unreadable;
            return outcome;
        }
    }

    // The folder is as it was, and durably so: the record goes first. From here on the
    // stage holds only copies of the set, which a start that finds it without a record
    // sweeps, and the folder of the replaced files nothing, or only what was named above.
    // Once the record is gone nothing names what that folder keeps: it is told first.
    if (tellFirst) {
        outcome.recovery = Recovery::RolledBack;
        tellFirst(outcome);
        outcome.told = true;
    }
    remove(folder);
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
}

QString RestoreJournal::notPutBackLine(const QStringList& lost)
{
    return QStringLiteral("\nThese files of yours are no longer where the restore put them aside, so they "
                          "could not be put back: ") +
           NameList::shortened(lost, u", ");
}

QString RestoreJournal::changedAsideLine(const QStringList& changed)
{
    return QStringLiteral("\nThese files of yours were changed by another program while the restore had put "
                          "them aside, and have been put back as they now are: ") +
           NameList::shortened(changed, u", ");
}

QString RestoreJournal::strangeLine(const QString& folder, const QStringList& strange)
{
    return QStringLiteral(
               "\nThese files were found in the restore's hidden folders, but are neither yours nor "
               "the copies read from the backup (another program changed them or put them there), "
               "so they have been kept in %1: ")
               .arg(folder) +
           NameList::shortened(strange, u", ");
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
        outcome.recordNotRemoved.isEmpty()
            ? QString()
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
    if (!outcome.left.isEmpty())
        whatIsWhere += QStringLiteral("\nThese files are not the ones the restore had put in place (another "
                                      "program changed or replaced them since), so they have been left as "
                                      "they are: ") +
                       NameList::shortened(outcome.left, u", ");
    if (!outcome.lost.isEmpty())
        whatIsWhere += notPutBackLine(outcome.lost);
    if (!outcome.changed.isEmpty())
        whatIsWhere += changedAsideLine(outcome.changed);
    if (!outcome.strange.isEmpty())
        whatIsWhere += strangeLine(outcome.keptIn, outcome.strange);
    const QString stopped =
        QStringLiteral("The last restore of a backup stopped itself and kept its two hidden "
                       "folders, because some of your earlier files could not be put back.");
    switch (outcome.recovery) {
    case Recovery::Nothing:
        return;
    case Recovery::RolledBack:
        if (!whatIsWhere.isEmpty())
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
                            "restore has now been completed: your files are those of the backup."));
        return;
    case Recovery::RecordLeft:
        if (outcome.foldersLeft)
            tell(QStringLiteral(
                     "A backup had been restored completely; only the record of that restore and its "
                     "hidden folders had been left in the program folder.") +
                 (recordStays.isEmpty() ? QStringLiteral(" They have now been removed.")
                                        : QStringLiteral(" Its hidden folders have now been removed.")));
        else
            tell(QStringLiteral(
                     "A backup had been restored completely; only the record of that restore had been "
                     "left in the program folder.") +
                 (recordStays.isEmpty() ? QStringLiteral(" It has now been removed.") : QString()));
        return;
    case Recovery::FilesKept: {
        // Where each waits: most often all of them in the folder of the replaced files.
        QString where;
        if (outcome.keptInStaging.isEmpty() || outcome.kept.isEmpty()) {
            const bool inStage = outcome.kept.isEmpty();
            where = QStringLiteral("kept in %1, and the next start will try again: %2")
                        .arg(inStage ? outcome.stagingKept : outcome.keptIn,
                             NameList::shortened(inStage ? outcome.keptInStaging : outcome.kept, u", "));
        } else {
            where = QStringLiteral("kept, and the next start will try again: in %1, %2; in %3, %4")
                        .arg(outcome.keptIn, NameList::shortened(outcome.kept, u", "), outcome.stagingKept,
                             NameList::shortened(outcome.keptInStaging, u", "));
        }
        if (outcome.stopped)
            prompts.error(title, stopped + QStringLiteral(" They are still ") + where +
                                     QStringLiteral("\nThe files read from the backup are kept in %1.")
                                         .arg(outcome.stagingKept) +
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
                                 notExaminedLine(outcome.notExamined, outcome.notExaminedWhy));
        return;
    case Recovery::Unreadable:
        prompts.error(title,
                      QStringLiteral("The program was ended while it was restoring a backup, and its record "
                                     "of that restore (%1 in the program folder) could not be read. The "
                                     "hidden folders of that restore have been kept with every file in them.")
                          .arg(FileName));
        return;
    }
}
