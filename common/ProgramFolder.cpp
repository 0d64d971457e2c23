#include "ProgramFolder.h"

#include "NameWildcard.h"
#include "RegularFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

QString ReadResult::message() const
{
    const QString name = fileName;
    switch (status) {
    case Ok:
    case Missing:
        return {};
    case Unreadable:
        return QStringLiteral("Could not read %1. It is not a file this program can open; it was left as it "
                              "was.")
            .arg(name);
    case TooLarge:
        return QStringLiteral(
                   "%1 is too large for this program (over %2 MB) and was not opened. The file was "
                   "left as it was.")
            .arg(name)
            .arg(ProgramFolder::MaxFileBytes / (1024 * 1024));
    }
    return {};
}

struct ProgramFolder::Listing
{
    std::mutex lock;
    bool kept = false;
    // What identifies this state of the folder: a name added, removed or renamed moves
    // both change times, and the change time cannot be set back by hand.
    dev_t device = 0;
    ino_t inode = 0;
    timespec modified{};
    timespec changed{};
    QStringList names;
};

namespace {

bool sameTime(const timespec& a, const timespec& b)
{
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

// Whether a change made after the listing could still leave the folder's times as
// they are. The kernel stamps times from a clock that moves in ticks of a few
// milliseconds, and some file systems keep whole seconds (FAT even two): a listing read
// within that grain of the last change is used once and not kept.
bool racy(const struct stat& st)
{
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    const timespec& last = st.st_ctim.tv_sec > st.st_mtim.tv_sec
                                   || (st.st_ctim.tv_sec == st.st_mtim.tv_sec && st.st_ctim.tv_nsec > st.st_mtim.tv_nsec)
                               ? st.st_ctim
                               : st.st_mtim;
    const bool wholeSeconds = st.st_mtim.tv_nsec == 0 && st.st_ctim.tv_nsec == 0;
    const qint64 grainNs = wholeSeconds ? qint64(3) * 1000 * 1000 * 1000 : qint64(50) * 1000 * 1000;
    const qint64 sinceNs = (qint64(now.tv_sec) - qint64(last.tv_sec)) * 1000 * 1000 * 1000
                           + (qint64(now.tv_nsec) - qint64(last.tv_nsec));
    return sinceNs < grainNs; // a time ahead of the clock is racy too
}

} // namespace

ProgramFolder::ProgramFolder(const QString& path)
    : m_path(QDir(path.isEmpty() ? QDir::currentPath() : path).absolutePath()),
      m_fault(std::make_shared<std::function<bool(const QString&)>>()),
      m_listing(std::make_shared<Listing>())
{
}

QStringList ProgramFolder::listing() const
{
    struct stat st;
    const bool known = ::stat(QFile::encodeName(m_path).constData(), &st) == 0;
    const std::lock_guard guard(m_listing->lock);
    Listing& l = *m_listing;
    if (known && l.kept && l.device == st.st_dev && l.inode == st.st_ino && sameTime(l.modified, st.st_mtim)
        && sameTime(l.changed, st.st_ctim))
        return l.names;
    l.names = QDir(m_path).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    l.kept = known && !racy(st);
    if (known) {
        l.device = st.st_dev;
        l.inode = st.st_ino;
        l.modified = st.st_mtim;
        l.changed = st.st_ctim;
    }
    return l.names;
}

void ProgramFolder::dropListing() const
{
    const std::lock_guard guard(m_listing->lock);
    m_listing->kept = false;
    m_listing->names.clear();
}

bool ProgramFolder::isBareName(QStringView name)
{
    if (name.isEmpty() || name == u"." || name == u"..")
        return false;
    for (QChar c : name) {
        if (c == u'/' || c == u'\\' || c.unicode() < 0x20 || c.unicode() == 0x7F)
            return false;
    }
    return true;
}

bool ProgramFolder::isShippedContentName(QStringView name)
{
    if (name.endsWith(u".fl1", Qt::CaseInsensitive) || name.endsWith(u".dat", Qt::CaseInsensitive))
        return true;
    static const QRegularExpression wallpaper(QStringLiteral("^wp[0-9]+\\.jpg$"),
                                              QRegularExpression::CaseInsensitiveOption);
    return wallpaper.match(name).hasMatch();
}

ProgramFolder::Kind ProgramFolder::kindOf(const QString& name) const
{
    const QString path = m_path + u'/' + name;
    struct stat st;
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return errno == ENOENT || errno == ENOTDIR ? Kind::Missing : Kind::Other;
    if (S_ISREG(st.st_mode))
        return Kind::Regular;
    if (!S_ISLNK(st.st_mode))
        return Kind::Other;
    // A link is followed only to a regular file of this folder: one planted to a file
    // elsewhere would be read, and then written over by the next save.
    const QString target = QFileInfo(path).canonicalFilePath();
    if (target.isEmpty() || QFileInfo(target).absolutePath() != QDir(m_path).canonicalPath())
        return Kind::Other;
    if (::stat(QFile::encodeName(target).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return Kind::Other;
    return Kind::Link;
}

ProgramFolder::Entry ProgramFolder::find(QStringView bareName) const
{
    if (!isBareName(bareName))
        return {};
    // The exact spelling is the common case and costs one look.
    const QString exact = bareName.toString();
    const Kind exactKind = kindOf(exact);
    if (exactKind == Kind::Regular || exactKind == Kind::Link)
        return {exact, exactKind};
    for (int pass = 0; pass < 2; ++pass) {
        Entry found;
        if (exactKind != Kind::Missing)
            found = {exact, exactKind};
        bool vanished = false;
        const QStringList entries = listing();
        for (const QString& entry : entries) {
            if (entry == exact || entry.compare(bareName, Qt::CaseInsensitive) != 0)
                continue;
            const Kind kind = kindOf(entry);
            if (kind == Kind::Regular || kind == Kind::Link)
                return {entry, kind};
            if (kind == Kind::Missing)
                vanished = true;
            else if (found.kind == Kind::Missing)
                found = {entry, kind};
        }
        // A kept name that is gone means the listing is stale after all: read it again.
        if (!vanished || pass == 1)
            return found;
        dropListing();
    }
    return {};
}

QString ProgramFolder::existingName(QStringView bareName) const
{
    const Entry e = find(bareName);
    return e.kind == Kind::Regular || e.kind == Kind::Link ? e.name : QString();
}

QString ProgramFolder::resolve(QStringView bareName) const
{
    if (!isBareName(bareName))
        return {};
    const Entry e = find(bareName);
    return m_path + u'/' + (e.kind == Kind::Missing ? bareName.toString() : e.name);
}

QString ProgramFolder::readablePath(QStringView bareName) const
{
    const QString name = existingName(bareName);
    return name.isEmpty() ? QString() : m_path + u'/' + name;
}

bool ProgramFolder::exists(QStringView bareName) const
{
    return find(bareName).kind != Kind::Missing;
}

std::unique_ptr<QFile> ProgramFolder::openForReading(QStringView bareName, ReadResult* result) const
{
    *result = ReadResult{};
    result->fileName = bareName.toString();
    const Entry e = find(bareName);
    if (e.kind == Kind::Missing)
        return nullptr;
    result->fileName = e.name;
    result->status = ReadResult::Unreadable;
    if (e.kind == Kind::Other)
        return nullptr;
    // find() let through only a regular file or a link to one of this folder's own files.
    const RegularFile::Opened opened =
        RegularFile::open(m_path + u'/' + e.name, O_RDONLY, RegularFile::Links::Follow);
    if (!opened)
        return nullptr;
    const int handle = opened.fd;
    const qint64 size = opened.size;
    auto file = std::make_unique<QFile>();
    if (!file->open(handle, QIODevice::ReadOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
        ::close(handle);
        return nullptr;
    }
    result->status = ReadResult::Ok;
    result->size = size;
    return file;
}

namespace {

// Reads up to want bytes from the start of the file; false on a failed read.
bool readStart(QFile& file, qint64 want, QByteArray* bytes)
{
    bytes->resize(want);
    qint64 done = 0;
    while (done < want) {
        const qint64 n = file.read(bytes->data() + done, want - done);
        if (n < 0) {
            bytes->clear();
            return false;
        }
        if (n == 0)
            break; // the file shrank meanwhile: what is there is what it holds
        done += n;
    }
    bytes->truncate(done);
    return true;
}

} // namespace

ReadResult ProgramFolder::readHead(QStringView bareName, qint64 count, QByteArray* bytes) const
{
    bytes->clear();
    ReadResult result;
    const std::unique_ptr<QFile> file = openForReading(bareName, &result);
    if (file && !readStart(*file, std::clamp<qint64>(std::min(count, result.size), 0, MaxFileBytes), bytes))
        result.status = ReadResult::Unreadable;
    return result;
}

ReadResult ProgramFolder::read(QStringView bareName, QByteArray* bytes, qint64 limit) const
{
    bytes->clear();
    ReadResult result;
    const std::unique_ptr<QFile> file = openForReading(bareName, &result);
    if (!file)
        return result;
    if (result.size > std::min(limit, MaxFileBytes))
        result.status = ReadResult::TooLarge;
    else if (!readStart(*file, result.size, bytes))
        result.status = ReadResult::Unreadable;
    return result;
}

std::optional<QByteArray> ProgramFolder::readAll(QStringView bareName) const
{
    QByteArray bytes;
    if (!read(bareName, &bytes))
        return std::nullopt;
    return bytes;
}

std::optional<SafeWrite::FileContent> ProgramFolder::saveTarget(QStringView bareName,
                                                                WriteResult* refusal) const
{
    const QString name = bareName.toString();
    if (!isBareName(bareName) || isShippedContentName(bareName)) {
        *refusal = WriteResult::failure(WriteResult::Refused, name);
        return std::nullopt;
    }
    const Entry e = find(bareName);
    // QSaveFile writes to the target of a link, so a link is never written through;
    // nor is a device or a pipe replaced by a file.
    if (e.kind == Kind::Link || e.kind == Kind::Other) {
        *refusal = WriteResult::failure(WriteResult::IoError, e.name,
                                        QStringLiteral("It is not a file this program can open."));
        return std::nullopt;
    }
    const bool fail = *m_fault && (*m_fault)(name);
    return SafeWrite::FileContent{m_path + u'/' + (e.kind == Kind::Missing ? name : e.name), {}, fail};
}

WriteResult ProgramFolder::writeAll(QStringView bareName, const QByteArray& bytes) const
{
    WriteResult refusal;
    const auto target = saveTarget(bareName, &refusal);
    if (!target)
        return refusal;
    const WriteResult result = SafeWrite::writeFile(target->absolutePath, bytes, target->simulateFailure);
    dropListing();
    return result;
}

WriteResult ProgramFolder::writeAll(const QList<std::pair<QString, QByteArray>>& files, int* committed) const
{
    if (committed)
        *committed = 0;
    QList<SafeWrite::FileContent> contents;
    for (const auto& [name, bytes] : files) {
        WriteResult refusal;
        auto target = saveTarget(name, &refusal);
        if (!target)
            return refusal;
        target->bytes = bytes;
        contents.append(std::move(*target));
    }
    const WriteResult result = SafeWrite::writeFiles(contents, committed);
    dropListing();
    return result;
}

bool ProgramFolder::remove(QStringView bareName) const
{
    const QString name = existingName(bareName);
    if (name.isEmpty() || isShippedContentName(name))
        return false;
    const bool removed = QFile::remove(m_path + u'/' + name);
    dropListing();
    return removed;
}

QStringList ProgramFolder::match(const QString& wildcard) const
{
    const NameWildcard pattern(wildcard);
    QStringList out;
    const QStringList entries = QDir(m_path).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QString& entry : entries) {
        if (!pattern.matches(entry))
            continue;
        const Kind kind = kindOf(entry);
        if (kind == Kind::Regular || kind == Kind::Link)
            out.append(entry);
    }
    out.sort(Qt::CaseInsensitive);
    return out;
}

QStringList ProgramFolder::removeInterruptedSaves() const
{
    // QSaveFile writes beside the file, under its name followed by a dot and six random
    // letters, and renames that over the file at the end. Only such names of the
    // program's own record, list and document files are taken. Qt's six letters mix
    // upper and lower case in all but one name in 32; a suffix of one case, such as
    // "Stat1.Fil.backup", is far more likely a copy of the user's own and is kept.
    static const QRegularExpression leftover(QStringLiteral("^(.+\\.(fil|fls|flc|fla))\\.([A-Za-z]{6})$"),
                                             QRegularExpression::CaseInsensitiveOption);
    QStringList removed;
    const QStringList entries = QDir(m_path).entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& entry : entries) {
        const QRegularExpressionMatch m = leftover.match(entry);
        if (!m.hasMatch())
            continue;
        const QString letters = m.captured(3);
        if (letters == letters.toLower() || letters == letters.toUpper())
            continue;
        if (kindOf(entry) != Kind::Regular)
            continue;
        if (QFile::remove(m_path + u'/' + entry))
            removed.append(entry);
    }
    if (!removed.isEmpty())
        dropListing();
    return removed;
}

void ProgramFolder::setWriteFault(std::function<bool(const QString&)> hook)
{
    *m_fault = std::move(hook);
}
