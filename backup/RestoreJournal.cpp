#include "RestoreJournal.h"

#include "SetHash.h"
#include "common/NameList.h"
#include "common/Seams.h"
#include "common/SystemName.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QByteArray Heading = "KESTRUNE-RESTORE-JOURNAL 1";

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
// that is not UTF-8.
QByteArray nameLine(const QByteArray& keyword, const QString& name)
{
    const QByteArray bytes = SystemName::encode(name);
    const bool utf8 = SystemName::isUtf8(bytes);
    if (utf8 && std::none_of(bytes.begin(), bytes.end(), [](char c) { return isControl(uchar(c)); }))
        return keyword + ' ' + bytes + '\n';
    QByteArray line = keyword + "% ";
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

QByteArray RestoreJournal::encode() const
{
    QByteArray body = Heading + '\n';
    body += "staging " + staging.toUtf8() + '\n';
    body += "replaced " + replaced.toUtf8() + '\n';
    for (const QString& name : out)
        body += nameLine("out", name);
    for (const QString& name : in)
        body += nameLine("in", name);
    return body + "end " + Sha256::hexOf(body) + '\n';
}

std::optional<RestoreJournal> RestoreJournal::decode(const QByteArray& bytes)
{
    if (!bytes.endsWith('\n'))
        return std::nullopt;
    const qsizetype endAt = bytes.lastIndexOf("\nend ", bytes.size() - 2);
    if (endAt < 0 || bytes.mid(endAt + 5, bytes.size() - endAt - 6) != Sha256::hexOf(bytes.left(endAt + 1)))
        return std::nullopt;
    QList<QByteArray> lines = bytes.left(endAt).split('\n');
    if (lines.size() < 3 || lines.at(0) != Heading || !lines.at(1).startsWith("staging ") ||
        !lines.at(2).startsWith("replaced "))
        return std::nullopt;
    RestoreJournal journal;
    journal.staging = QString::fromUtf8(lines.at(1).mid(8));
    journal.replaced = QString::fromUtf8(lines.at(2).mid(9));
    // Only our own folders and bare names of the program folder are ever acted on.
    if (!isOurFolder(journal.staging, StagingPrefix) || !isOurFolder(journal.replaced, ReplacedPrefix))
        return std::nullopt;
    for (qsizetype i = 3; i < lines.size(); ++i) {
        const QByteArray& line = lines.at(i);
        const qsizetype space = line.indexOf(' ');
        const QByteArray keyword = line.left(space);
        const QByteArray text = line.mid(space + 1);
        const bool isOut = keyword == "out" || keyword == "out%";
        if (space < 0 || (!isOut && keyword != "in" && keyword != "in%"))
            return std::nullopt;
        std::optional<QString> name;
        if (keyword.endsWith('%'))
            name = unescaped(text);
        else if (std::none_of(text.begin(), text.end(), [](char c) { return isControl(uchar(c)); }))
            name = SystemName::decode(text);
        if (!name || !isEntryName(*name))
            return std::nullopt;
        (isOut ? journal.out : journal.in).append(*name);
    }
    return journal;
}

WriteResult RestoreJournal::writeUnsynced(const ProgramFolder& folder) const
{
    const QString path = folder.path() + u'/' + FileName;
    // The name a start knows as a half-written journal, should the program end here.
    QByteArray temporary = SystemName::encode(path + QStringLiteral(".XXXXXX"));
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
        return WriteResult::failure(WriteResult::IoError, path, QString::fromLocal8Bit(std::strerror(errno)));
    const QByteArray bytes = encode();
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

void RestoreJournal::syncFolder(const QString& path)
{
    const int handle = ::open(SystemName::encode(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (handle < 0)
        return;
    while (::fsync(handle) != 0 && errno == EINTR) {
    }
    ::close(handle);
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
                                                const RemovalFault& removalFault)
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
    const QString stage = home + journal->staging;
    const QString replaced = home + journal->replaced;
    const bool stageThere = isFolder(stage);

    // Every staged file in its place, and every current file it replaced moved out:
    // the swap had only its tidying left.
    bool complete = true;
    for (const QString& name : std::as_const(journal->in)) {
        if ((stageThere && present(stage + u'/' + name)) || !present(home + name))
            complete = false;
    }
    for (const QString& name : std::as_const(journal->out)) {
        if (!journal->in.contains(name) && present(home + name))
            complete = false;
    }

    if (complete) {
        // With both folders gone as well, the restore had done everything but remove its
        // record: it was ended just then, or the removal failed.
        const bool tidied = !stageThere && !isFolder(replaced);
        // Neither folder holds anything needed now: the stage nothing, the replaced
        // folder the files the completed restore replaced. The record goes last.
        if (isFolder(stage) && !QDir().rmdir(stage))
            markDiscarded(folder.path(), stage);
        if (cut(QStringLiteral("stage removed")))
            return outcome;
        if (isFolder(replaced) && !QDir().rmdir(replaced))
            markDiscarded(folder.path(), replaced);
        if (cut(QStringLiteral("replaced removed")))
            return outcome;
        syncFolder(folder.path());
        QString why;
        if (!remove(folder, &why, removalFault))
            outcome.recordNotRemoved = why;
        outcome.recovery = tidied ? Recovery::RecordLeft : Recovery::Completed;
        return outcome;
    }

    if (stageThere) {
        QString why;
        // The set's files out first, then the user's own back in their places.
        for (const QString& name : std::as_const(journal->in)) {
            if (!present(stage + u'/' + name) && present(home + name)) {
                if (!rename(home + name, stage + u'/' + name, &why))
                    ::unlink(SystemName::encode(home + name).constData());
                if (cut(QStringLiteral("took out ") + name))
                    return outcome;
            }
        }
        for (const QString& name : std::as_const(journal->out)) {
            if (!present(replaced + u'/' + name))
                continue;
            if (!rename(replaced + u'/' + name, home + name, &why))
                outcome.kept.append(name);
            else if (cut(QStringLiteral("put back ") + name))
                return outcome;
        }
        syncFolder(folder.path());
        if (cut(QStringLiteral("synced")))
            return outcome;
        if (!outcome.kept.isEmpty()) {
            // The record stays, so the next start tries again; nothing else is touched.
            outcome.recovery = Recovery::FilesKept;
            outcome.keptIn = replaced;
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
                [&](const QString& name) { return !journal->out.contains(name) && present(home + name); }) &&
            std::all_of(journal->out.cbegin(), journal->out.cend(), [&](const QString& name) {
                return present(home + name) && !present(replaced + u'/' + name);
            });
        if (!asBefore) {
            outcome.recovery = Recovery::Unreadable;
            return outcome;
        }
    }

    // The folder is as it was, and durably so: the record goes first. From here on the
    // hidden folders hold only copies of the set and nothing at all, and a start that
    // finds them without a record sweeps them.
    remove(folder);
    if (cut(QStringLiteral("journal removed")))
        return outcome;
    if (isFolder(stage) && !QDir().rmdir(stage))
        markDiscarded(folder.path(), stage);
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

void RestoreJournal::recoverAtStart(const ProgramFolder& folder, PromptService& prompts,
                                    const RemovalFault& removalFault)
{
    const Outcome outcome = recover(folder, {}, removalFault);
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
    switch (outcome.recovery) {
    case Recovery::Nothing:
        return;
    case Recovery::RolledBack:
        prompts.inform(
            title, QStringLiteral("The program was ended while it was restoring a backup. Your files have "
                                  "been put back exactly as they were before that restore."));
        return;
    case Recovery::Completed:
        tell(QStringLiteral("The program was ended just before it had finished restoring a backup. The "
                            "restore has now been completed: your files are those of the backup."));
        return;
    case Recovery::RecordLeft:
        tell(QStringLiteral("A backup had been restored, and your files are those of the backup; only the "
                            "record of that restore had been left in the program folder.") +
             (recordStays.isEmpty() ? QStringLiteral(" It has now been removed.") : QString()));
        return;
    case Recovery::FilesKept:
        prompts.error(
            title, QStringLiteral("The program was ended while it was restoring a backup, and some of your "
                                  "earlier files could not be put back yet. They are kept in %1, and the "
                                  "next start will try again: %2")
                       .arg(outcome.keptIn, NameList::shortened(outcome.kept, u", ")));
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
