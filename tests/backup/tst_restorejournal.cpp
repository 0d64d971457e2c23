#include "BackupFixtures.h"
#include "backup/FolderSweeper.h"
#include "backup/RestoreJournal.h"
#include "backup/RestoreStage.h"
#include "common/Hinfo1.h"
#include "support/FakeDiskDrive.h"
#include "support/FakeSeams.h"
#include "support/FifoWatchdog.h"
#include "support/TempProgramFolder.h"

#include <QCryptographicHash>
#include <QtTest>

#include <linux/capability.h>
#include <sys/syscall.h>
#include <sys/xattr.h>

// The swap of a restore cut short at any instant, and what the next start makes of it.
using namespace BackupFixtures;

namespace {

// A line of a name as the format says: as it stands, or with its control characters,
// "%" and, in a name that is not UTF-8, its bytes from 128 up escaped on a line of the
// keyword followed by "%".
// The identity, when there is one, stands between the keyword and the name.
QByteArray nameLine(const QByteArray& keyword, const QString& name, const QByteArray& id = {})
{
    const QByteArray bytes = SystemName::encode(name);
    const bool utf8 = QString::fromUtf8(bytes).toUtf8() == bytes;
    const auto control = [](char c) { return uchar(c) < 0x20 || uchar(c) == 0x7F; };
    const QByteArray identity = id.isEmpty() ? QByteArray() : id + ' ';
    if (utf8 && std::none_of(bytes.begin(), bytes.end(), control))
        return keyword + ' ' + identity + bytes + '\n';
    QByteArray line = keyword + "% " + identity;
    for (char c : bytes)
        line += control(c) || c == '%' || (!utf8 && uchar(c) >= 0x80)
                    ? QByteArray("%") + QByteArray(1, c).toHex().toUpper()
                    : QByteArray(1, c);
    return line + '\n';
}

// The journal as its first version wrote it, written out again by the test: a start
// still reads such a journal, and acts on it as it always did (it knows no identities).
QByteArray journalText(const QString& staging, const QString& replaced, const QStringList& out,
                       const QStringList& in)
{
    QByteArray body =
        "KESTRUNE-RESTORE-JOURNAL 1\nstaging " + staging.toUtf8() + "\nreplaced " + replaced.toUtf8() + '\n';
    for (const QString& name : out)
        body += nameLine("out", name);
    for (const QString& name : in)
        body += nameLine("in", name);
    return body + "end " + QCryptographicHash::hash(body, QCryptographicHash::Sha256).toHex() + '\n';
}

// A journal of the first version (no identities) reads as it always did; the journals
// of the second and third versions have each name with the identity of its file and,
// once the swap is over, a line that says how it ended. The third (the one written now)
// differs only in where a start looks for the user's files.
QByteArray journalWithIds(const QString& staging, const QString& replaced,
                          const QList<std::pair<QString, QByteArray>>& out,
                          const QList<std::pair<QString, QByteArray>>& in, const QByteArray& state = {},
                          int version = 3)
{
    QByteArray body = "KESTRUNE-RESTORE-JOURNAL " + QByteArray::number(version) + "\nstaging " +
                      staging.toUtf8() + "\nreplaced " + replaced.toUtf8() + '\n';
    for (const auto& [name, id] : out)
        body += nameLine("out", name, id);
    for (const auto& [name, id] : in)
        body += nameLine("in", name, id);
    if (!state.isEmpty())
        body += state + '\n';
    return body + "end " + QCryptographicHash::hash(body, QCryptographicHash::Sha256).toHex() + '\n';
}

// The sums written beside the journal: the SHA-256 of each file of the set it moves in,
// in the journal's order, with the stage they are the sums of, the catalogue's records
// too. Their heading says that the swap adds a line to its journal before each move.
QByteArray sumsText(const QString& staging, const QStringList& in, const QMap<QString, QByteArray>& set)
{
    QByteArray body = "KESTRUNE-RESTORE-SUMS 2\nstaging " + staging.toUtf8() + '\n';
    for (const QString& name : in)
        body += nameLine("sum", name,
                         QCryptographicHash::hash(set.value(name), QCryptographicHash::Sha256).toHex());
    return body + "end " + QCryptographicHash::hash(body, QCryptographicHash::Sha256).toHex() + '\n';
}

// Said of what stood at the name of a file the restore had moved and is proven neither
// the user's nor the set's copy, before the kept folder's path.
const QString MovedAside =
    QStringLiteral("\nThese files stood at the names of files the restore had moved, but nothing proves them "
                   "to be yours or the copies read from the backup (another program changed or replaced "
                   "them), so they have been moved to ");

// Said of a folder another program put at a name of the record, before the kept folder's path.
const QString FolderMovedAside = QStringLiteral(
    "\nThese folders stood at the names of files the restore had moved, or in its hidden folders, "
    "and are not the restore's (another program made them), so they have been moved to ");

// Said of the user's files gone from where the restore had put them aside, where the
// set's copy stands at the name instead.
const QString FromBackup = QStringLiteral(
    "\nThese files of yours are no longer where they were, nor where the restore put them aside, "
    "so they could not be put back. The copies read from the backup stand at their names "
    "instead, so that no record is lost; restore the backup again to have all of its files: ");

// The kept folder is named after the stage.
QString keptFolderOf(const QString& home)
{
    const QStringList stages =
        QDir(home).entryList({QStringLiteral(".restore-staging-*")}, QDir::Dirs | QDir::Hidden);
    return stages.size() == 1 ? QStringLiteral(".restore-kept-") + stages.first().right(6) : QString();
}

QByteArray timeText(const timespec& t)
{
    return QByteArray::number(qint64(t.tv_sec)) + '.' +
           QByteArray::number(qint64(t.tv_nsec)).rightJustified(9, '0');
}

// A file's identity as the journal writes it: inode, size, modification time and, where
// asked for, the change time.
QByteArray idOf(const QString& path, bool withChange = false)
{
    struct stat st;
    if (::lstat(SystemName::encode(path).constData(), &st) != 0)
        return "-";
    return QByteArray::number(quint64(st.st_ino)) + ':' + QByteArray::number(qint64(st.st_size)) + ':' +
           timeText(st.st_mtim) + ':' + (withChange ? timeText(st.st_ctim) : QByteArray("-"));
}

// Files a user or another program may leave in the program folder, whose names the
// program itself never makes.
const QMap<QString, QByteArray> OddNames = {
    {QStringLiteral("Tab\tname.fil"), "a tab"},
    {QStringLiteral("Line\nbreak.fil"), "a line break"},
    {QStringLiteral("Carriage\rreturn.Flc"), "a carriage return"},
    {QStringLiteral("Both\r\n.Fla"), "a carriage return and a line break"},
    {QStringLiteral("Escape\x1b[0m.fil"), "an escape"},
    {QStringLiteral("Delete\x7f.fil"), "a delete"},
    {QStringLiteral("Bell\x07 %0A.fil"), "a bell and what looks like an escape"},
    {QStringLiteral("100% done.fil"), "a percent sign"},
    {QStringLiteral("back\\slash.fil"), "a backslash"},
    {QStringLiteral("end 0.fil"), "a name like the last line"},
};

// Files whose names are not UTF-8, as another system or an old archive tool leaves them.
const QMap<QString, QByteArray> NotUtf8Names = {
    {SystemName::decode("R\xE9sum\xE9.fil"), "a name in Latin-1"},
    {SystemName::decode("Report \xFF.Flc"), "a byte 0xFF"},
    {SystemName::decode("\xC0\xAF.Fla"), "an overlong slash"},
    {SystemName::decode("Tab\t\xE9t\xE9.fil"), "a tab and Latin-1"},
    {SystemName::decode("Notes \xE9t\xE9.txt"), "not of the kinds a restore replaces"},
};

// Puts the file by its name as the system holds it.
void putRaw(const QString& folder, const QString& name, const QByteArray& bytes)
{
    const std::filesystem::path file = pathOf(folder) / pathOf(name);
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    QVERIFY(fd >= 0);
    QCOMPARE(::write(fd, bytes.constData(), size_t(bytes.size())), ssize_t(bytes.size()));
    ::close(fd);
}

// Made again by links (FolderImage), each file is the same file, but a new link gives it
// a new change time: the journal is written again with the change times its files have
// now, where it knew them as they were before the links. A change another program made
// before stays seen.
struct ChangeTimes
{
    QHash<quint64, timespec> last;

    explicit ChangeTimes(const QString& folder) : last(of(folder)) {}

    // Of every file of the program folder and its hidden folders, by inode.
    static QHash<quint64, timespec> of(const QString& folder)
    {
        QHash<quint64, timespec> times;
        const auto note = [&](const QString& where) {
            for (const QString& name : RestoreJournal::entriesOf(where).value_or(QStringList())) {
                struct stat st;
                if (::lstat(SystemName::encode(where + u'/' + name).constData(), &st) == 0 &&
                    S_ISREG(st.st_mode))
                    times.insert(quint64(st.st_ino), st.st_ctim);
            }
        };
        note(folder);
        for (const QString& hidden :
             QDir(folder).entryList({QStringLiteral(".restore-*")}, QDir::Dirs | QDir::Hidden))
            note(folder + u'/' + hidden);
        return times;
    }

    void relink(const QString& folder)
    {
        const QHash<quint64, timespec> now = of(folder);
        const QString path = folder + QStringLiteral("/.restore-journal");
        QFile file(path);
        std::optional<RestoreJournal> journal;
        if (file.open(QIODevice::ReadOnly))
            journal = RestoreJournal::decode(file.readAll());
        file.close();
        if (journal) {
            const auto same = [](const timespec& a, const timespec& b) {
                return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
            };
            for (QHash<QString, RestoreJournal::FileId>* ids : {&journal->inIds, &journal->outIds}) {
                for (RestoreJournal::FileId& id : *ids) {
                    if (id.changeKnown && now.contains(id.inode) && last.contains(id.inode) &&
                        same(last.value(id.inode), id.changed))
                        id.changed = now.value(id.inode);
                }
            }
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(journal->encode());
        }
        last = now;
    }
};

// Another program acts at a later tick of the volume's clock than the move that gave the
// file its change time: a probe beside the program folder is touched until its change
// time is past that one.
void waitForALaterTick(const QString& home, const struct stat& moved)
{
    QTemporaryFile probe(home + QStringLiteral("../probe-XXXXXX"));
    QVERIFY(probe.open());
    struct stat tick;
    do {
        QVERIFY(::futimens(probe.handle(), nullptr) == 0 && ::fstat(probe.handle(), &tick) == 0);
    } while (tick.st_ctim.tv_sec < moved.st_ctim.tv_sec ||
             (tick.st_ctim.tv_sec == moved.st_ctim.tv_sec && tick.st_ctim.tv_nsec <= moved.st_ctim.tv_nsec));
}

// The program runs as a normal user, whom the rights of a folder hold back: run as root,
// the test gives up, for as long as it lives, the capabilities that pass over them.
struct AsANormalUser
{
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct was[2]{};
    bool dropped = false;

    AsANormalUser()
    {
        if (::syscall(SYS_capget, &header, was) != 0)
            return;
        __user_cap_data_struct now[2] = {was[0], was[1]};
        now[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        dropped = ::syscall(SYS_capset, &header, now) == 0;
    }
    ~AsANormalUser()
    {
        if (dropped)
            ::syscall(SYS_capset, &header, was);
    }
    AsANormalUser(const AsANormalUser&) = delete;
    AsANormalUser& operator=(const AsANormalUser&) = delete;
};

// The one hidden folder of that prefix in the program folder, by its name.
QString hiddenFolder(const QString& home, const QString& prefix)
{
    const QStringList folders = QDir(home).entryList({prefix + u'*'}, QDir::Dirs | QDir::Hidden);
    return folders.size() == 1 ? folders.first() : QString();
}

// What another program does to a file's marks alone, not to its bytes: each changes only
// its change time.
void changeMarksOnly(const QString& path, const QString& how)
{
    const QByteArray file = QFile::encodeName(path);
    struct stat st;
    QCOMPARE(::lstat(file.constData(), &st), 0);
    if (how == u"chmod -R") {
        QCOMPARE(::chmod(file.constData(), st.st_mode & 07777), 0);
    } else if (how == u"chown -R") {
        QCOMPARE(::chown(file.constData(), st.st_uid, st.st_gid), 0);
    } else if (how == u"access times put back") {
        const timespec times[2] = {st.st_atim, {0, UTIME_OMIT}};
        QCOMPARE(::utimensat(AT_FDCWD, file.constData(), times, AT_SYMLINK_NOFOLLOW), 0);
    } else {
        const QByteArray link = file + ".link";
        QCOMPARE(::link(file.constData(), link.constData()), 0);
        QCOMPARE(::unlink(link.constData()), 0);
    }
}

// Every copy of a file of that name in the program folder and the restore's hidden folders.
QStringList copiesOf(const QString& home, const QString& name)
{
    QStringList paths;
    if (QFileInfo::exists(home + name))
        paths.append(home + name);
    for (const QString& hidden :
         QDir(home).entryList({QStringLiteral(".restore-*")}, QDir::Dirs | QDir::Hidden)) {
        if (QFileInfo::exists(home + hidden + u'/' + name))
            paths.append(home + hidden + u'/' + name);
    }
    return paths;
}

// What another program or the user does to a file between a kill and the next start:
// its marks alone (see changeMarksOnly), an extended attribute, the file copied over
// itself as "cp -a" or a backup tool putting it back does (a new inode, the same bytes
// and times), or a tool that turns identical files into hard links of one.
void changeCopy(const QString& home, const QString& path, const QString& how)
{
    const QByteArray file = QFile::encodeName(path);
    if (how == u"none")
        return;
    if (how == u"an extended attribute") {
        QCOMPARE(::lsetxattr(file.constData(), "user.kestrune-test", "1", 1, 0), 0);
    } else if (how == u"cp -a") {
        struct stat st;
        QCOMPARE(::lstat(file.constData(), &st), 0);
        const QByteArray bytes = bytesAt(pathOf(path));
        const QByteArray copy = file + ".cp-a";
        const int fd = ::open(copy.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, st.st_mode & 07777);
        QVERIFY(fd >= 0);
        QCOMPARE(::write(fd, bytes.constData(), size_t(bytes.size())), ssize_t(bytes.size()));
        const timespec times[2] = {st.st_atim, st.st_mtim};
        QCOMPARE(::futimens(fd, times), 0);
        ::close(fd);
        QCOMPARE(::rename(copy.constData(), file.constData()), 0);
    } else if (how == u"identical files linked") {
        const QByteArray bytes = bytesAt(pathOf(path));
        const FolderImage all = FolderImage::of(home);
        for (auto it = all.files.constBegin(); it != all.files.constEnd(); ++it) {
            const QString other = home + it.key();
            if (other == path || it.value() != bytes)
                continue;
            QCOMPARE(::unlink(file.constData()), 0);
            QCOMPARE(::link(QFile::encodeName(other).constData(), file.constData()), 0);
            return;
        }
    } else {
        changeMarksOnly(path, how);
    }
}

// The next start as the program makes it, telling the user what it did: the journal
// dealt with, then the leftovers swept.
void startTelling(const ProgramFolder& folder, ScriptedPrompts& prompts,
                  const RestoreJournal::RemovalFault& removalFault = {})
{
    RestoreJournal::recoverAtStart(folder, prompts, removalFault);
    FolderSweeper sweeper;
    RestoreStage::sweepLeftoversAtStart(folder, sweeper, prompts);
    sweeper.waitForAll();
}

// The next start, its words left out: the outcome says what it did.
RestoreJournal::Outcome startUntold(const ProgramFolder& folder)
{
    const RestoreJournal::Outcome outcome = RestoreJournal::recover(folder);
    FolderSweeper sweeper;
    RestoreStage::sweepLeftovers(folder, sweeper);
    sweeper.waitForAll();
    return outcome;
}

// The next start, as the program makes it, says nothing.
void nextStartSilent(const ProgramFolder& folder, const QString& where = {})
{
    FakeSeams fakes;
    startTelling(folder, fakes.prompts);
    QVERIFY2(fakes.prompts.report().isEmpty(), qPrintable(where + u' ' + fakes.prompts.report()));
}

// The next start tells what the prompts expect, and the one after it has nothing to
// say: the folder is the one expected after each.
void startTwice(const ProgramFolder& folder, ScriptedPrompts& prompts,
                const QMap<QString, QByteArray>& expected)
{
    for (int i = 0; i < 2; ++i) {
        startTelling(folder, prompts);
        QString why;
        QVERIFY2(prompts.verifyDone(&why), qPrintable(why));
        QCOMPARE(snapshot(folder.path()), expected);
    }
}

// A set on one disk, and the program folder it is restored into, holding files of
// today that the set replaces, one it does not bring, and one the restore never touches.
struct Scene
{
    TempProgramFolder source;
    TempProgramFolder into;
    FakeDiskDrive drive;
    QMap<QString, QByteArray> before;
    QMap<QString, QByteArray> set;

    explicit Scene(const QMap<QString, QByteArray>& alsoThere = {})
    {
        userFiles(source, range(0, 5));
        catalogue(source, 4, 4);
        drive.addDisk();
        drive.insert(1);
        FakeSeams fakes;
        RecordingProgress progress;
        progress.path = QStringLiteral("/media/stick");
        fakes.prompts.expect("Delete Files", BackupConfirmation, PromptAnswer::Yes);
        seriesRuns(source.folder(), fakes.seams(), drive).runBackup(drive.targetPath(), progress);
        [&] { QCOMPARE(progress.statusText, QStringLiteral("Backup Complete")); }();

        into.put(QStringLiteral("Stat1.Fil"), "the statuses of today");
        into.put(QStringLiteral("Action3.Fil"), "a document of today");
        into.put(QStringLiteral("Wksht9.Fil"), "a worksheet the set does not have");
        into.put(QStringLiteral("PR1.Fl1"), "{\\rtf1 shipped}");
        for (auto it = alsoThere.constBegin(); it != alsoThere.constEnd(); ++it)
            putRaw(into.path(), it.key(), it.value());
        before = snapshot(into.path());
        set = snapshot(source.path());
        set.insert(QStringLiteral("PR1.Fl1"), before.value(QStringLiteral("PR1.Fl1")));
        // What is of none of the kinds a restore replaces stays.
        for (auto it = alsoThere.constBegin(); it != alsoThere.constEnd(); ++it) {
            if (it.key().endsWith(QLatin1String(".txt")))
                set.insert(it.key(), it.value());
        }
    }

    // The folder back as it was before, hidden folders and all.
    void reset()
    {
        QDir home(into.path());
        for (const QString& name : home.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)) {
            if (!QFile::remove(home.filePath(name)))
                QDir(home.filePath(name)).removeRecursively();
        }
        for (auto it = before.constBegin(); it != before.constEnd(); ++it)
            putRaw(into.path(), it.key(), it.value());
    }

    // A restore the user goes through; the swap asks cut at each step, and renames
    // fail where fault says.
    void restore(const std::function<bool(const QString&)>& cut,
                 const std::function<bool(const QString&, const QString&)>& fault = {},
                 FolderSweeper* sweeper = nullptr, bool cannotExchange = false)
    {
        FakeSeams fakes;
        fakes.prompts.expect(PromptIcon::Question, "Delete Files", RestoreConfirmation, PromptAnswer::Yes);
        RecordingProgress progress;
        drive.insert(1);
        UserFilesRestore restore(into.folder(), fakes.seams(), drive, progress, drive.targetPath());
        restore.setCatalogueSeries([](UserFilesRestore& r) { return RestoreCatalogueSeries(r).run(); });
        restore.setCutPoint(cut);
        restore.setRenameFault(fault);
        restore.setSweeper(sweeper);
        restore.setCannotExchange(cannotExchange);
        restore.RestoreUserFiles();
        // Killed, the restore says nothing more; after a failed rename it may say that
        // it stopped, which the tests of the failure itself look at.
        const bool quiet = fakes.prompts.verifyDone();
        if (!fault)
            [&] { QVERIFY(quiet); }();
    }

    // A restore with the test's own prompts (the confirmation first) and set-up.
    void run(FakeSeams& fakes, RecordingProgress& progress,
             const std::function<void(UserFilesRestore&)>& setUp)
    {
        drive.insert(1);
        UserFilesRestore restore(into.folder(), fakes.seams(), drive, progress, drive.targetPath());
        restore.setCatalogueSeries([](UserFilesRestore& r) { return RestoreCatalogueSeries(r).run(); });
        setUp(restore);
        restore.RestoreUserFiles();
    }

    // The next start: the journal dealt with, then the leftovers swept.
    RestoreJournal::Recovery start() { return startUntold(into.folder()).recovery; }
};

// The folder after one start is the one before the restore or the set, byte for byte,
// with at most the kept folder beside it; the next start says nothing and changes nothing.
void endedInOneStart(Scene& scene, const QString& where)
{
    QMap<QString, QByteArray> after = snapshot(scene.into.path());
    for (auto it = after.begin(); it != after.end();) {
        if (it.key().startsWith(QLatin1String(".restore-kept-")) && it.key().endsWith(u'/'))
            it = after.erase(it);
        else
            ++it;
    }
    QVERIFY2(after == scene.before || after == scene.set, qPrintable(where));
    const QMap<QString, QByteArray> once = snapshot(scene.into.path());
    FakeSeams fakes;
    startTelling(scene.into.folder(), fakes.prompts);
    QString why;
    QVERIFY2(fakes.prompts.verifyDone(&why), qPrintable(where + u' ' + why));
    QVERIFY2(snapshot(scene.into.path()) == once, qPrintable(where));
}

// The journal as a power cut may leave it: the sealed part, which the swap made durable
// before its first move, and of the lines it added after the seal only the first few, as
// a volume that keeps the renames but not the appends leaves them. The change times in
// those lines are those the files had at the kill; now the files were made again by
// links (FolderImage), each has a new one, which the lines are given.
struct CutBackJournal
{
    QByteArray sealed;
    QList<QByteArray> lines;

    explicit CutBackJournal(const QByteArray& journal)
    {
        const qsizetype end = journal.indexOf("\nend ");
        const qsizetype sealEnd = journal.indexOf('\n', end + 1);
        sealed = journal.left(sealEnd + 1);
        for (const QByteArray& line : journal.mid(sealEnd + 1).split('\n')) {
            if (!line.isEmpty())
                lines.append(line + '\n');
        }
    }

    QByteArray withFirst(qsizetype count, const QHash<quint64, timespec>& was,
                         const QHash<quint64, timespec>& now) const
    {
        QByteArray after;
        for (qsizetype i = 0; i < count; ++i)
            after += lines.at(i);
        for (auto it = was.constBegin(); it != was.constEnd(); ++it) {
            if (now.contains(it.key()))
                after.replace(timeText(it.value()), timeText(now.value(it.key())));
        }
        return sealed + after;
    }
};

// What a start says of a folder it left exactly as it was, or exactly the set, and
// nothing else: nothing kept, changed, lost or moved aside.
const QString PutBackExactly = QStringLiteral("The program was ended while it was restoring a backup. Your "
                                              "files have been put back exactly as they were "
                                              "before that restore.");
const QString CompletedByTheStart = QStringLiteral(
    "The program was ended just before it had finished restoring a backup. The restore has now "
    "been completed: your files are those of the backup.");
const QString CompletedLeftFolders = QStringLiteral(
    "A backup had been restored completely; only the record of that restore and its hidden folders had been "
    "left "
    "in the program folder. The record has now been removed, and the hidden folders are being removed.");
const QString CompletedLeftRecord = QStringLiteral(
    "A backup had been restored completely; only the record of that restore had been left in the "
    "program folder. It has now been removed.");

} // namespace

class TestRestoreJournal : public QObject
{
    Q_OBJECT
private slots:
    void init() { ResetHinfo1(); }
    void swapCutAtAnyPoint_data();
    void swapCutAtAnyPoint();
    void journalAsWritten();
    void journalsThatCannotBeTrusted_data();
    void journalsThatCannotBeTrusted();
    void filesThatCannotBePutBackWait();
    void exchangedFileThatCannotBePutBackWaits();
    void exchangeBackFailing();
    void oddNamesInTheJournal();
    void movesAfterTheSeal_data();
    void movesAfterTheSeal();
    void journalWithoutItsStage_data();
    void journalWithoutItsStage();
    void stageChangedBeforeTheSwap_data();
    void stageChangedBeforeTheSwap();
    void rollbackTakesOutOnlyItsOwn_data();
    void rollbackTakesOutOnlyItsOwn();
    void recordLeftAfterARestore_data();
    void recordLeftAfterARestore();
    void anotherProgramsFileAtARestoredName_data();
    void anotherProgramsFileAtARestoredName();
    void anotherProgramWhileTheSwapRuns_data();
    void anotherProgramWhileTheSwapRuns();
    void diskErrorAfterTheSwap_data();
    void diskErrorAfterTheSwap();
    void hiddenFolderThatCannotBeRead_data();
    void hiddenFolderThatCannotBeRead();
    void marksChangedAfterAKill_data();
    void marksChangedAfterAKill();
    void setsCopyChangedBeforeItsExchange_data();
    void setsCopyChangedBeforeItsExchange();
    void startKilledAfterPuttingBackAChangedFile();
    void startKilledAfterItRemovedTheRecord();
    void journalLineThatCannotBeAdded_data();
    void journalLineThatCannotBeAdded();
    void oneStartEndsIt_data();
    void oneStartEndsIt();
    void stagedCopyEdited_data();
    void stagedCopyEdited();
    void sumsThatProveNothing_data();
    void sumsThatProveNothing();
    void sumsThatCannotBeRead();
    void whatAnotherProgramAddsIsNotBelieved();
    void discardedFolderWithoutRights_data();
    void discardedFolderWithoutRights();
    void powerCutAfterAnyKill_data();
    void powerCutAfterAnyKill();
    void lineAnotherProgramAppends_data();
    void lineAnotherProgramAppends();
    void somethingInThePlansWay_data();
    void somethingInThePlansWay();
    void folderAtTheSumsName_data();
    void folderAtTheSumsName();
    void stageRemoved_data();
    void stageRemoved();
    void setsCopyMarkedAfterItsExchange_data();
    void setsCopyMarkedAfterItsExchange();
    void recordTheSystemKeeps();
    void startTheSystemRefuses();
    void everyCompletionIsTold();
    void somethingComesInTheWayDuringTheStart();
    void folderWhereTheSetsCopyWas_data();
    void folderWhereTheSetsCopyWas();
    void placeRemovedLosesNoRecord_data();
    void placeRemovedLosesNoRecord();
    void placeRenamed_data();
    void placeRenamed();
    void renamedPlaceThatCannotBeRead_data();
    void renamedPlaceThatCannotBeRead();
    void notAFileAtTheRecordsName_data();
    void notAFileAtTheRecordsName();
    void notAFolderAtAPlacesName_data();
    void notAFolderAtAPlacesName();
    void onlyARegularFileIsAFile_data();
    void onlyARegularFileIsAFile();
    void usersOwnLinkPutBack();
    void killedWhileReadingTheSet_data();
    void killedWhileReadingTheSet();
    void changedAsideOnceTheSwapWasWhole_data();
    void changedAsideOnceTheSwapWasWhole();
    void anotherProgramsStageOnceCompleted_data();
    void anotherProgramsStageOnceCompleted();
};

void TestRestoreJournal::swapCutAtAnyPoint_data()
{
    QTest::addColumn<bool>("failingRename");
    QTest::addColumn<bool>("sweeper");
    QTest::addColumn<QString>("oddNames");
    QTest::addColumn<bool>("cannotExchange");
    QTest::newRow("a swap that goes through") << false << false << QString() << false;
    QTest::newRow("a swap that goes through, freeing on the sweeper") << false << true << QString() << false;
    QTest::newRow("a swap putting everything back after a failed rename")
        << true << false << QString() << false;
    QTest::newRow("a swap that goes through, control characters in names")
        << false << false << QStringLiteral("control") << false;
    QTest::newRow("a swap putting everything back, control characters in names")
        << true << false << QStringLiteral("control") << false;
    QTest::newRow("a swap that goes through, names not in UTF-8")
        << false << false << QStringLiteral("bytes") << false;
    QTest::newRow("a swap that goes through, names not in UTF-8, freeing on the sweeper")
        << false << true << QStringLiteral("bytes") << false;
    QTest::newRow("a swap putting everything back, names not in UTF-8")
        << true << false << QStringLiteral("bytes") << false;
    // A volume that cannot exchange two files in one step: each file the set replaces
    // is moved aside and the set's moved in, as for any other name.
    QTest::newRow("a swap that goes through, the volume unable to exchange")
        << false << false << QString() << true;
    QTest::newRow("a swap putting everything back, the volume unable to exchange")
        << true << false << QString() << true;
}

// The swap killed after each of its steps (the journal written, every rename out and
// in, the sync, the tidying, every rename back after a failure): the next start leaves
// the program folder byte for byte as it was before the restore or as the set has it,
// says which, and no hidden folder or journal remains. That start killed in its turn
// after each of its own steps (every file taken out or put back, the sync, the journal
// and each hidden folder removed) is finished by a further start, which leaves the
// folder as the uncut start would have, again with no journal or hidden folder.
void TestRestoreJournal::swapCutAtAnyPoint()
{
    QFETCH(bool, failingRename);
    QFETCH(bool, sweeper);
    QFETCH(QString, oddNames);
    QFETCH(bool, cannotExchange);
    Scene scene(oddNames == u"control" ? OddNames
                : oddNames == u"bytes" ? NotUtf8Names
                                       : QMap<QString, QByteArray>());
    std::function<bool(const QString&, const QString&)> fault;
    if (failingRename) {
        const QString into = scene.into.path() + QStringLiteral("/Action4.Fil");
        fault = [into](const QString& from, const QString& to) {
            return to == into && from.contains(QLatin1String("/.restore-staging-"));
        };
    }
    QStringList steps;
    FolderSweeper freeing;
    scene.restore([&](const QString& step) { return steps.append(step), false; }, fault,
                  sweeper ? &freeing : nullptr, cannotExchange);
    freeing.waitForAll();
    QCOMPARE(snapshot(scene.into.path()), failingRename ? scene.before : scene.set);
    QVERIFY(steps.contains(QStringLiteral("journal written")));
    // A file only the folder has is moved aside; one the set replaces is exchanged with
    // the set's in one step; one only the set has is moved in.
    QVERIFY(steps.contains(QStringLiteral("moved out Wksht9.Fil")));
    QCOMPARE(steps.contains(QStringLiteral("moved out Action3.Fil")), cannotExchange);
    QVERIFY(steps.contains(QStringLiteral("moved in Action3.Fil")));
    QVERIFY(steps.contains(QStringLiteral("moved in Action0.Fil")));
    QCOMPARE(steps.contains(QStringLiteral("put back Action3.Fil")), failingRename);
    QCOMPARE(steps.contains(QStringLiteral("put back Wksht9.Fil")), failingRename);
    QVERIFY(steps.size() > 10);
    if (oddNames == u"control")
        QVERIFY(steps.contains(QStringLiteral("moved out Line\nbreak.fil")));
    if (oddNames == u"bytes")
        QVERIFY(steps.contains(QStringLiteral("moved out ") + SystemName::decode("R\xE9sum\xE9.fil")));
    // Once the swap has put everything back and its record is gone, only hidden
    // folders without a record are left.
    // The journal is there from the moment it is made; it is durable once written.
    const qsizetype journalAt = steps.indexOf(QStringLiteral("journal made"));
    QVERIFY(journalAt >= 0 && journalAt + 1 == steps.indexOf(QStringLiteral("journal written")));
    const qsizetype journalGone =
        failingRename ? steps.indexOf(QStringLiteral("journal removed")) : steps.size();
    QVERIFY(journalGone > journalAt);

    int nested = 0;
    for (qsizetype cut = 0; cut < steps.size(); ++cut) {
        const QString where = QStringLiteral("killed after %1").arg(steps.at(cut));
        scene.reset();
        qsizetype at = 0;
        scene.restore([&](const QString&) { return at++ == cut; }, fault, sweeper ? &freeing : nullptr,
                      cannotExchange);
        QVERIFY2(at == cut + 1, qPrintable(where));
        freeing.waitForAll();
        // Without exchanges, the swap does what an earlier version did: its journal then
        // reads the same as the one that version wrote, under the earlier heading.
        const QString journalPath = scene.into.path() + QStringLiteral("/.restore-journal");
        if (cannotExchange && QFileInfo::exists(journalPath)) {
            std::optional<RestoreJournal> earlier =
                RestoreJournal::decode(scene.into.bytes(".restore-journal"));
            QVERIFY2(earlier.has_value(), qPrintable(where));
            earlier->version = 2;
            QFile file(journalPath);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(earlier->encode());
        }
        // Made again by links, so that each file is still the one the journal names.
        ChangeTimes times(scene.into.path());
        const FolderImage killed = FolderImage::of(scene.into.path(), true);
        times.relink(scene.into.path());

        const RestoreJournal::Recovery recovery = scene.start();
        freeing.waitForAll();
        const QMap<QString, QByteArray> after = snapshot(scene.into.path());
        if (after == scene.set) {
            // Killed once its record said so, the restore had completed; killed before,
            // with every file of the set in, it is completed now.
            // Killed once it had told the user and its record was gone, nothing is left to say.
            const qsizetype said = steps.indexOf(QStringLiteral("completion written"));
            const qsizetype gone = steps.indexOf(QStringLiteral("journal removed"));
            QVERIFY2(said >= 0 && gone > said, qPrintable(where));
            QVERIFY2(recovery == (cut >= gone   ? RestoreJournal::Recovery::Nothing
                                  : cut >= said ? RestoreJournal::Recovery::RecordLeft
                                                : RestoreJournal::Recovery::Completed),
                     qPrintable(where));
            QVERIFY2(!failingRename, qPrintable(where));
        } else {
            QVERIFY2(after == scene.before, qPrintable(where));
            // Killed before its journal, the restore had changed nothing to put back.
            const bool journaled = cut >= journalAt && cut < journalGone;
            QVERIFY2(recovery == (journaled ? RestoreJournal::Recovery::RolledBack
                                            : RestoreJournal::Recovery::Nothing),
                     qPrintable(where));
        }

        killed.restore(scene.into.path());
        times.relink(scene.into.path());
        QStringList startSteps;
        RestoreJournal::recover(scene.into.folder(),
                                [&](const QString& step) { return startSteps.append(step), false; });
        for (qsizetype inner = 0; inner < startSteps.size(); ++inner) {
            const QString twice = where + QStringLiteral(", its start killed after ") + startSteps.at(inner);
            killed.restore(scene.into.path());
            times.relink(scene.into.path());
            qsizetype innerAt = 0;
            const RestoreJournal::Outcome cutShort = RestoreJournal::recover(
                scene.into.folder(), [&](const QString&) { return innerAt++ == inner; });
            QVERIFY2(cutShort.killed, qPrintable(twice));
            const RestoreJournal::Recovery further = scene.start();
            QVERIFY2(further != RestoreJournal::Recovery::Unreadable &&
                         further != RestoreJournal::Recovery::FilesKept,
                     qPrintable(twice));
            QVERIFY2(snapshot(scene.into.path()) == after, qPrintable(twice));
            ++nested;
        }
    }
    // Every start that had a journal to deal with was cut at each of its steps.
    QVERIFY(nested > steps.size());
}

// Before the first rename, the journal names the two hidden folders, every current
// file it moves out and every staged one it moves in.
void TestRestoreJournal::journalAsWritten()
{
    Scene scene;
    scene.restore([](const QString& step) { return step == u"journal written"; });
    const QStringList hidden =
        QDir(scene.into.path())
            .entryList({QStringLiteral(".restore-*")}, QDir::Dirs | QDir::Hidden, QDir::Name);
    QCOMPARE(hidden.size(), 2);
    QVERIFY(hidden.at(0).startsWith(QLatin1String(".restore-replaced-")));
    QVERIFY(hidden.at(1).startsWith(QLatin1String(".restore-staging-")));
    // Nothing has moved yet.
    for (auto it = scene.before.constBegin(); it != scene.before.constEnd(); ++it)
        QCOMPARE(scene.into.bytes(it.key()), it.value());
    const QString stage = scene.into.path() + u'/' + hidden.at(1);
    const QStringList staged = QDir(stage).entryList(QDir::Files, QDir::Name);
    QCOMPARE(staged.size(), scene.set.size() - 1);
    // Each file by its identity: the current ones as they stand, the staged ones as read
    // (their change time is not known until they are moved in).
    QList<std::pair<QString, QByteArray>> out, in;
    for (const QString name : {"Action3.Fil", "Stat1.Fil", "Wksht9.Fil"})
        out.append({name, idOf(scene.into.path() + u'/' + name)});
    for (const QString& name : staged)
        in.append({name, idOf(stage + u'/' + name)});
    QVERIFY(out.first().second.endsWith(":-"));
    QCOMPARE(scene.into.bytes(QStringLiteral(".restore-journal")),
             journalWithIds(hidden.at(1), hidden.at(0), out, in));
}

void TestRestoreJournal::journalsThatCannotBeTrusted_data()
{
    QTest::addColumn<QByteArray>("journal");
    const QStringList out = {"Stat1.Fil"};
    const QByteArray good = journalText(".restore-staging-Ab3dEf", ".restore-replaced-Gh5jKl", out, out);
    QTest::newRow("cut short") << good.left(good.size() - 20);
    QByteArray changed = good;
    changed[40] = 'X';
    QTest::newRow("a byte changed") << changed;
    QTest::newRow("a folder outside") << journalText("../elsewhere", ".restore-replaced-Gh5jKl", out, out);
    QTest::newRow("a staging folder not of ours")
        << journalText(".restore-staging-", ".restore-replaced-Gh5jKl", out, out);
    QTest::newRow("a name with a path")
        << journalText(".restore-staging-Ab3dEf", ".restore-replaced-Gh5jKl", {"../Stat1.Fil"}, out);
    QTest::newRow("an unknown line") << journalText(".restore-staging-Ab3dEf", ".restore-replaced-Gh5jKl", {},
                                                    {})
                                            .replace("end ", "move Stat1.Fil\nend ");
    const auto sealed = [](const QByteArray& lines) {
        const QByteArray body = "KESTRUNE-RESTORE-JOURNAL 1\nstaging .restore-staging-Ab3dEf\nreplaced "
                                ".restore-replaced-Gh5jKl\n" +
                                lines;
        return body + "end " + QCryptographicHash::hash(body, QCryptographicHash::Sha256).toHex() + '\n';
    };
    QTest::newRow("a tab as it stands") << sealed("out Tab\tname.fil\n");
    QTest::newRow("an escape cut short") << sealed("out% Tab%0\n");
    QTest::newRow("an escape not hexadecimal") << sealed("in% Tab%0G.fil\n");
    QTest::newRow("an escaped path") << sealed("out% ..%2FStat1.Fil\n");
}

// A journal that cannot be read whole, or names anything but our hidden folders and
// bare names, is never acted on: every hidden folder and every file stays, and the
// user is told.
void TestRestoreJournal::journalsThatCannotBeTrusted()
{
    QFETCH(QByteArray, journal);
    TempProgramFolder tmp;
    QDir home(tmp.path());
    for (const char* folder : {".restore-staging-Ab3dEf", ".restore-replaced-Gh5jKl"}) {
        QVERIFY(home.mkdir(QLatin1String(folder)));
        tmp.put(QLatin1String(folder) + QStringLiteral("/Stat1.Fil"), folder);
    }
    tmp.put(QStringLiteral(".restore-journal"), journal);
    const QMap<QString, QByteArray> before = snapshot(tmp.path());

    FakeSeams fakes;
    fakes.prompts.expectContaining(
        PromptIcon::Critical, "Restore Function",
        "its record of that restore (.restore-journal in the program folder) could not be "
        "read. The hidden folders of that restore have been kept with every file in them.");
    RestoreJournal::recoverAtStart(tmp.folder(), fakes.prompts);
    FolderSweeper sweeper;
    QCOMPARE(RestoreStage::sweepLeftovers(tmp.folder(), sweeper), QStringList());
    QString why;
    QVERIFY2(fakes.prompts.verifyDone(&why), qPrintable(why));
    QCOMPARE(snapshot(tmp.path()), before);
    QCOMPARE(tmp.bytes(QStringLiteral(".restore-staging-Ab3dEf/Stat1.Fil")),
             QByteArray(".restore-staging-Ab3dEf"));
}

// A replaced file that cannot go back to its place (something else stands there) is
// never lost: it stays in its hidden folder with the journal, the user is told where,
// and the next start finishes once the way is clear.
void TestRestoreJournal::filesThatCannotBePutBackWait()
{
    TempProgramFolder tmp;
    QDir home(tmp.path());
    const QString stage = QStringLiteral(".restore-staging-Ab3dEf");
    const QString replaced = QStringLiteral(".restore-replaced-Gh5jKl");
    QVERIFY(home.mkdir(stage));
    QVERIFY(home.mkdir(replaced));
    // Killed in the middle of moving the current files out: Stat1.Fil went, Notes.fil
    // went, and a Notes.fil has turned up in its place since.
    tmp.put(replaced + QStringLiteral("/Stat1.Fil"), "the user's statuses");
    tmp.put(replaced + QStringLiteral("/Notes.fil"), "the user's notes");
    tmp.put(QStringLiteral("Action1.Fil"), "the user's document");
    tmp.put(QStringLiteral("Notes.fil"), "in the way");
    tmp.put(stage + QStringLiteral("/Stat1.Fil"), "the set's statuses");
    tmp.put(QStringLiteral(".restore-journal"),
            journalText(stage, replaced, {"Notes.fil", "Stat1.Fil", "Action1.Fil"}, {"Stat1.Fil"}));
    const QString aside = tmp.path() + u'/' + replaced;
    const auto giveBack = qScopeGuard([&] { ::chmod(QFile::encodeName(aside).constData(), 0700); });

    // The system refuses every move out of the folder of the replaced files: nothing is
    // lost, and the start says why and what the user must do.
    {
        AsANormalUser user;
        QCOMPARE(::chmod(QFile::encodeName(aside).constData(), 0500), 0);
        FakeSeams fakes;
        fakes.prompts.expect(
            PromptIcon::Critical, "Restore Function",
            "The program was ended while it was restoring a backup, and some of your earlier "
            "files could not be put back yet. They are kept in " +
                aside + ", and the next start will try again: Notes.fil, Stat1.Fil" + MovedAside +
                tmp.path() +
                "/.restore-kept-Ab3dEf: Notes.fil\nThe system refused to move them "
                "(Permission denied): give the program the right to change the program folder "
                "and its hidden folders, then start it again.");
        startTelling(tmp.folder(), fakes.prompts);
        QVERIFY2(fakes.prompts.report().isEmpty(), qPrintable(fakes.prompts.report()));
        QCOMPARE(tmp.bytes(replaced + QStringLiteral("/Notes.fil")), QByteArray("the user's notes"));
        QVERIFY(tmp.has(QStringLiteral(".restore-journal")));
        QCOMPARE(::chmod(QFile::encodeName(aside).constData(), 0700), 0);
    }

    // Once it may, one start ends the restore; the one after has nothing to say.
    FakeSeams fakes;
    fakes.prompts.expect(
        PromptIcon::Information, "Restore Function",
        "The program was ended while it was restoring a backup. Your files have been put back "
        "exactly as they were before that restore.");
    startTwice(tmp.folder(), fakes.prompts,
               {{"Action1.Fil", "the user's document"},
                {"Notes.fil", "the user's notes"},
                {"Stat1.Fil", "the user's statuses"},
                {".restore-kept-Ab3dEf/", "<folder>"}});
    QCOMPARE(tmp.bytes(QStringLiteral(".restore-kept-Ab3dEf/Notes.fil")), QByteArray("in the way"));
}

// A user's file that an exchange put in the stage, with another program's file at its
// name (not the set's copy): one start moves that file into the kept folder, names it, and
// puts the user's back; the next start says nothing.
void TestRestoreJournal::exchangedFileThatCannotBePutBackWaits()
{
    TempProgramFolder tmp;
    QDir home(tmp.path());
    const QString stage = QStringLiteral(".restore-staging-Ab3dEf");
    QVERIFY(home.mkdir(stage));
    tmp.put(stage + QStringLiteral("/Stat1.Fil"), "the user's statuses");
    tmp.put(QStringLiteral("Stat1.Fil"), "in the way");
    const QByteArray setsFile = "1:19:1765800000.000000000:-";
    tmp.put(QStringLiteral(".restore-journal"),
            journalWithIds(stage, QStringLiteral(".restore-replaced-Gh5jKl"),
                           {{"Stat1.Fil", idOf(tmp.path() + u'/' + stage + QStringLiteral("/Stat1.Fil"))}},
                           {{"Stat1.Fil", setsFile}}));

    FakeSeams fakes;
    fakes.prompts.expect(
        PromptIcon::Exclamation, "Restore Function",
        "The program was ended while it was restoring a backup. Your files have been put back "
        "exactly as they were before that restore." +
            MovedAside + tmp.path() + "/.restore-kept-Ab3dEf: Stat1.Fil");
    startTwice(tmp.folder(), fakes.prompts,
               {{"Stat1.Fil", "the user's statuses"}, {".restore-kept-Ab3dEf/", "<folder>"}});
    QCOMPARE(tmp.bytes(QStringLiteral(".restore-kept-Ab3dEf/Stat1.Fil")), QByteArray("in the way"));
}

// A swap that fails after it has exchanged a file, while the system refuses to let the
// program move anything out of its stage (its rights taken away): the set's file goes,
// the user's own waits in the stage, the restore says so, where, the system's reason and
// what the user must do, and so does every start while the refusal lasts. Once the
// rights are back, one start puts it back and the one after has nothing to say.
void TestRestoreJournal::exchangeBackFailing()
{
    Scene scene;
    const QString home = scene.into.path() + u'/';
    QString stage;
    const auto giveBack = qScopeGuard([&] {
        if (!stage.isEmpty())
            ::chmod(QFile::encodeName(stage).constData(), 0700);
    });
    const auto fault = [&](const QString& from, const QString& to) {
        return from.contains(QLatin1String("/.restore-staging-")) &&
               to == home + QStringLiteral("Action4.Fil");
    };
    const QString refused = QStringLiteral("\nThe system refused to move them (Permission denied): give the "
                                           "program the right to change the program folder and its hidden "
                                           "folders, then start it again.");
    FakeSeams fakes;
    fakes.prompts.expect(PromptIcon::Question, "Delete Files", RestoreConfirmation, PromptAnswer::Yes);
    RecordingProgress progress;
    {
        AsANormalUser user;
        scene.run(fakes, progress, [&](UserFilesRestore& restore) {
            restore.setRenameFault(fault);
            restore.setCutPoint([&](const QString& at) {
                if (at == u"moved in Action3.Fil") {
                    stage = home + hiddenFolder(home, QStringLiteral(".restore-staging-"));
                    [&] { QCOMPARE(::chmod(QFile::encodeName(stage).constData(), 0500), 0); }();
                    fakes.prompts.expect(
                        PromptIcon::Critical, "Restore Function",
                        "The restore was stopped, but not all of your files could be put back "
                        "as they were.\nAction4.Fil could not be moved into place: Input/output "
                        "error\nThese files could not be put back and are kept in " +
                            stage + ": Action3.Fil" + refused);
                }
                return false;
            });
        });
        QString why;
        QVERIFY2(fakes.prompts.verifyDone(&why), qPrintable(why));
        QVERIFY(!scene.into.has(QStringLiteral("Action3.Fil")));
        const std::optional<RestoreJournal> record =
            RestoreJournal::decode(scene.into.bytes(QStringLiteral(".restore-journal")));
        QVERIFY(record && record->state == RestoreJournal::State::Stopped);
        QCOMPARE(scene.into.bytes(record->staging + QStringLiteral("/Action3.Fil")),
                 scene.before.value(QStringLiteral("Action3.Fil")));

        fakes.prompts.expect(
            PromptIcon::Critical, "Restore Function",
            "The last restore of a backup stopped itself and kept its two hidden folders, "
            "because some of your earlier files could not be put back. They are still kept in " +
                stage +
                ", and the next start will try again: Action3.Fil\nThe files read from "
                "the backup are kept in " +
                stage + "." + refused);
        startTelling(scene.into.folder(), fakes.prompts);
        QVERIFY2(fakes.prompts.verifyDone(&why), qPrintable(why));
    }
    QCOMPARE(::chmod(QFile::encodeName(stage).constData(), 0700), 0);
    fakes.prompts.expect(PromptIcon::Information, "Restore Function",
                         "The last restore of a backup stopped itself and kept its two hidden folders, "
                         "because some of your earlier files could not be put back. They have now been "
                         "put back: your files are exactly as they were before that restore.");
    startTwice(scene.into.folder(), fakes.prompts, scene.before);
}

void TestRestoreJournal::oddNamesInTheJournal()
{
    for (const int version : {1, 2, 3}) {
        RestoreJournal journal;
        journal.version = version;
        journal.staging = QStringLiteral(".restore-staging-Ab3dEf");
        journal.replaced = QStringLiteral(".restore-replaced-Gh5jKl");
        journal.out = OddNames.keys() + NotUtf8Names.keys() + QStringList{"Stat1.Fil"};
        journal.in = QStringList{"Stat1.Fil", "Action1.Fil"};
        QList<std::pair<QString, QByteArray>> out, in;
        if (version >= 2) {
            RestoreJournal::FileId id;
            id.inode = 1234567;
            id.size = 180;
            id.modified = {1765800000, 12345678};
            journal.outIds.insert(QStringLiteral("Stat1.Fil"), id);
            id.changeKnown = true;
            id.changed = {1765800001, 5};
            journal.inIds.insert(QStringLiteral("Stat1.Fil"), id);
            journal.state = RestoreJournal::State::Stopped;
            for (const QString& name : std::as_const(journal.out))
                out.append({name, name == u"Stat1.Fil" ? "1234567:180:1765800000.012345678:-" : "-"});
            for (const QString& name : std::as_const(journal.in))
                in.append({name, name == u"Stat1.Fil"
                                     ? "1234567:180:1765800000.012345678:1765800001.000000005"
                                     : "-"});
        }
        const QByteArray bytes = journal.encode();
        const QByteArray id = version >= 2 ? "- " : "";
        QVERIFY(bytes.contains("\nout% " + id + "R%E9sum%E9.fil\n"));
        QVERIFY(bytes.contains("\nout% " + id + "Tab%09%E9t%E9.fil\n"));
        QVERIFY(bytes.contains("\nout% " + id + "%C0%AF.Fla\n"));
        if (version == 1)
            QCOMPARE(bytes, journalText(journal.staging, journal.replaced, journal.out, journal.in));
        else
            QCOMPARE(bytes, journalWithIds(journal.staging, journal.replaced, out, in, "stopped", version));
        QVERIFY(bytes.contains("\nout% " + id + "Tab%09name.fil\n"));
        QVERIFY(bytes.contains("\nout% " + id + "Both%0D%0A.Fla\n"));
        QVERIFY(bytes.contains("\nout% " + id + "Bell%07 %250A.fil\n"));
        QVERIFY(bytes.contains("\nout " + id + "100% done.fil\n"));
        QVERIFY(bytes.contains("\nout " + id + "back\\slash.fil\n"));
        QVERIFY(bytes.contains("\nout " + id + "end 0.fil\n"));
        const std::optional<RestoreJournal> back = RestoreJournal::decode(bytes);
        QVERIFY(back.has_value());
        QCOMPARE(back->version, version);
        QCOMPARE(back->staging, journal.staging);
        QCOMPARE(back->replaced, journal.replaced);
        QCOMPARE(back->out, journal.out);
        QCOMPARE(back->in, journal.in);
        QCOMPARE(back->state, journal.state);
        QCOMPARE(back->outIds.keys(), journal.outIds.keys());
        QCOMPARE(back->inIds.keys(), journal.inIds.keys());
        if (version >= 2) {
            QCOMPARE(back->inIds.value("Stat1.Fil").text(), QByteArray("1234567:180:1765800000.012345678:"
                                                                       "1765800001.000000005"));
            QCOMPARE(back->outIds.value("Stat1.Fil").text(),
                     QByteArray("1234567:180:1765800000.012345678:-"));
        }
    }
}

void TestRestoreJournal::movesAfterTheSeal_data()
{
    QTest::addColumn<QByteArray>("moves");
    QTest::addColumn<QByteArray>("in");  // Stat1.Fil's identity as read
    QTest::addColumn<QByteArray>("out"); // Notes.fil's
    const QByteArray in = "1234567:180:1765800000.012345678:-";
    const QByteArray out = "7654321:40:1765700000.000000001:-";
    const QByteArray inMoved = "1234567:180:1765800000.012345678:1765800002.000000003";
    const QByteArray outMoved = "7654321:40:1765700000.000000001:1765800001.500000000";
    const QByteArray otherMoved = "7654321:40:1765700000.000000001:1765800009.000000000";
    QTest::newRow("none") << QByteArray() << in << out;
    QTest::newRow("a file moved out and one moved in")
        << "out " + outMoved + " Notes.fil\nin " + inMoved + " Stat1.Fil\n"
        << inMoved << outMoved;
    QTest::newRow("the later line of a name stands")
        << "out " + outMoved + " Notes.fil\nout " + otherMoved + " Notes.fil\n"
        << in << otherMoved;
    QTest::newRow("a last line cut short")
        << "out " + outMoved + " Notes.fil\nin " + inMoved.left(30) << in << outMoved;
    // Whatever comes after a line that does not hold is not read.
    QTest::newRow("zeros where the lines were, after a power cut")
        << QByteArray(64, '\0') + "in " + inMoved + " Stat1.Fil\n"
        << in << out;
    // A line that does not hold is passed over: the lines after it are still read.
    QTest::newRow("a line of another file at the name")
        << "in 1234568:180:1765800000.012345678:1765800002.000000003 Stat1.Fil\nout " + outMoved +
               " Notes.fil\n"
        << in << outMoved;
    QTest::newRow("a line without its change time")
        << "in " + in + " Stat1.Fil\nout " + outMoved + " Notes.fil\n"
        << in << outMoved;
    QTest::newRow("a line of a name not in the journal")
        << "in " + inMoved + " Stat2.Fil\nout " + outMoved + " Notes.fil\n"
        << in << outMoved;
    QTest::newRow("another program's line between the swap's")
        << "out " + outMoved + " Notes.fil\n# a note of a sync tool\nin " + inMoved + " Stat1.Fil\n"
        << inMoved << outMoved;
    QTest::newRow("a line of an in file on an out line") << "out " + inMoved + " Stat1.Fil\n" << in << out;
}

// The lines the swap adds after the seal as it moves each file give the file's change
// time once moved; the sealed part stands whatever follows it, and a start takes each
// line that holds, whatever stands before it.
void TestRestoreJournal::movesAfterTheSeal()
{
    QFETCH(QByteArray, moves);
    QFETCH(QByteArray, in);
    QFETCH(QByteArray, out);
    const QByteArray sealed =
        journalWithIds(QStringLiteral(".restore-staging-Ab3dEf"), QStringLiteral(".restore-replaced-Gh5jKl"),
                       {{"Notes.fil", "7654321:40:1765700000.000000001:-"}},
                       {{"Stat1.Fil", "1234567:180:1765800000.012345678:-"}});
    const std::optional<RestoreJournal> journal = RestoreJournal::decode(sealed + moves);
    QVERIFY(journal.has_value());
    QCOMPARE(journal->out, QStringList{"Notes.fil"});
    QCOMPARE(journal->in, QStringList{"Stat1.Fil"});
    QCOMPARE(journal->inIds.value(QStringLiteral("Stat1.Fil")).text(), in);
    QCOMPARE(journal->outIds.value(QStringLiteral("Notes.fil")).text(), out);
    // Written again, the change times stand in the sealed lines.
    const std::optional<RestoreJournal> again = RestoreJournal::decode(journal->encode());
    QVERIFY(again.has_value());
    QCOMPARE(again->inIds.value(QStringLiteral("Stat1.Fil")).text(), in);
    QCOMPARE(again->outIds.value(QStringLiteral("Notes.fil")).text(), out);
}

void TestRestoreJournal::journalWithoutItsStage_data()
{
    QTest::addColumn<QString>("state");
    QTest::newRow("every file back, the replaced folder empty") << QStringLiteral("back");
    QTest::newRow("every file back, the replaced folder gone") << QStringLiteral("no folders");
    QTest::newRow("a file of the set still in") << QStringLiteral("set file in");
    QTest::newRow("a replaced file not back") << QStringLiteral("not back");
}

// A journal whose stage is gone (an earlier version's start, killed between removing the
// stage and removing the journal, or another program removed it): a place that is gone
// holds nothing. The next start takes out what is the set's, puts back the user's files
// that wait in the folder of the replaced files, and removes the journal.
void TestRestoreJournal::journalWithoutItsStage()
{
    QFETCH(QString, state);
    TempProgramFolder tmp;
    QDir home(tmp.path());
    const QString replaced = QStringLiteral(".restore-replaced-Gh5jKl");
    if (state != u"no folders")
        QVERIFY(home.mkdir(replaced));
    tmp.put(QStringLiteral("Stat1.Fil"), "the user's statuses");
    if (state == u"not back")
        tmp.put(replaced + QStringLiteral("/Action1.Fil"), "the user's document");
    else
        tmp.put(QStringLiteral("Action1.Fil"), "the user's document");
    if (state == u"set file in")
        tmp.put(QStringLiteral("Wksht2.Fil"), "the set's worksheet");
    tmp.put(QStringLiteral(".restore-journal"),
            journalText(QStringLiteral(".restore-staging-Ab3dEf"), replaced, {"Stat1.Fil", "Action1.Fil"},
                        {"Stat1.Fil", "Wksht2.Fil"}));

    FakeSeams fakes;
    fakes.prompts.expect(PromptIcon::Information, "Restore Function",
                         "The program was ended while it was restoring a backup. Your files have been put "
                         "back exactly as they were before that restore.");
    startTwice(tmp.folder(), fakes.prompts,
               {{"Action1.Fil", "the user's document"}, {"Stat1.Fil", "the user's statuses"}});
}

void TestRestoreJournal::stageChangedBeforeTheSwap_data()
{
    QTest::addColumn<QString>("when");
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("checked");
    QTest::newRow("an older second start sweeping as the set is read")
        << QStringLiteral("reading Action3.hb1") << QStringLiteral("sweep") << false;
    QTest::newRow("an older second start sweeping once the set is staged")
        << QStringLiteral("staged") << QStringLiteral("sweep") << true;
    QTest::newRow("half of the stage swept") << QStringLiteral("staged") << QStringLiteral("half") << true;
    QTest::newRow("a staged file removed") << QStringLiteral("staged") << QStringLiteral("remove") << true;
    QTest::newRow("a staged file removed, the replaced folder made")
        << QStringLiteral("replaced folder made") << QStringLiteral("remove") << true;
    QTest::newRow("a file added to the stage") << QStringLiteral("staged") << QStringLiteral("add") << true;
    QTest::newRow("a folder added to the stage")
        << QStringLiteral("staged") << QStringLiteral("folder") << true;
    QTest::newRow("a staged file made longer")
        << QStringLiteral("staged") << QStringLiteral("longer") << true;
    QTest::newRow("a staged file made shorter, the replaced folder made")
        << QStringLiteral("replaced folder made") << QStringLiteral("shorter") << true;
    QTest::newRow("a staged file turned into a link")
        << QStringLiteral("staged") << QStringLiteral("link") << true;
    QTest::newRow("the stage swapped for a copy of itself")
        << QStringLiteral("replaced folder made") << QStringLiteral("copy") << true;
}

// The swap moves in exactly the files read and checked. Whatever changes the stage
// between the check of the set and the swap (a second program's start taking it for a
// leftover, as a program without the folder's lock would, or anything else), the
// restore stops with every file of the program folder as it was, and leaves no hidden
// folder behind.
void TestRestoreJournal::stageChangedBeforeTheSwap()
{
    QFETCH(QString, when);
    QFETCH(QString, change);
    QFETCH(bool, checked);
    Scene scene;
    const auto stageOf = [&] {
        const QStringList stages =
            QDir(scene.into.path())
                .entryList({QStringLiteral(".restore-staging-*")}, QDir::Dirs | QDir::Hidden);
        return stages.isEmpty() ? QString() : scene.into.path() + u'/' + stages.first();
    };
    bool done = false;
    const auto act = [&] {
        done = true;
        const QString stage = stageOf();
        QVERIFY(!stage.isEmpty());
        const QStringList files = QDir(stage).entryList(QDir::Files | QDir::Hidden, QDir::Name);
        QVERIFY(files.contains(QStringLiteral("Stat1.Fil")));
        const QString stat1 = stage + QStringLiteral("/Stat1.Fil");
        if (change == u"sweep") {
            FolderSweeper sweeper;
            RestoreStage::sweepLeftovers(scene.into.folder(), sweeper);
            sweeper.waitForAll();
        } else if (change == u"half") {
            for (qsizetype i = 0; i < files.size(); i += 2)
                QVERIFY(QFile::remove(stage + u'/' + files.at(i)));
        } else if (change == u"remove") {
            QVERIFY(QFile::remove(stat1));
        } else if (change == u"add") {
            QFile extra(stage + QStringLiteral("/Wksht40.Fil"));
            QVERIFY(extra.open(QIODevice::WriteOnly));
            extra.write("not of the set");
        } else if (change == u"folder") {
            QVERIFY(QDir(stage).mkdir(QStringLiteral("Wksht40.Fil")));
        } else if (change == u"copy") {
            // Every name and size as read, but not the folder that was read into.
            const QString aside = stage + QStringLiteral(".aside");
            QVERIFY(QDir().rename(stage, aside));
            QVERIFY(QDir().mkdir(stage));
            for (const QString& name : files)
                QVERIFY(QFile::copy(aside + u'/' + name, stage + u'/' + name));
            QVERIFY(QDir(aside).removeRecursively());
        } else if (change == u"link") {
            QVERIFY(QFile::remove(stat1));
            QVERIFY(QFile::link(scene.source.path() + QStringLiteral("/Stat1.Fil"), stat1));
        } else {
            QFile file(stat1);
            QVERIFY(change == u"longer" ? file.open(QIODevice::Append) : file.resize(5));
            if (change == u"longer")
                file.write("more");
        }
    };

    FakeSeams fakes;
    fakes.prompts.expect(PromptIcon::Question, "Delete Files", RestoreConfirmation, PromptAnswer::Yes);
    fakes.prompts.expectContaining(PromptIcon::Critical, "Restore Function",
                                   checked
                                       ? RestoreStopped + QStringLiteral("\nThe files read from the backup "
                                                                         "were changed before they could "
                                                                         "be put in place: ")
                                       : RestoreStopped);
    RecordingProgress progress;
    scene.drive.insert(1);
    if (when.startsWith(u"reading ")) {
        const QString name = u'/' + when.mid(8);
        scene.drive.beforeOpen = [&, name](const QString& path) {
            if (!done && path.endsWith(name))
                act();
        };
    }
    UserFilesRestore restore(scene.into.folder(), fakes.seams(), scene.drive, progress,
                             scene.drive.targetPath());
    restore.setCatalogueSeries([](UserFilesRestore& r) { return RestoreCatalogueSeries(r).run(); });
    restore.setCutPoint([&](const QString& step) {
        if (step == when)
            act();
        return false;
    });
    restore.RestoreUserFiles();
    QVERIFY(done);
    QString why;
    QVERIFY2(fakes.prompts.verifyDone(&why), qPrintable(why));
    QVERIFY(progress.statusText != QStringLiteral("Restoration Completed"));
    QCOMPARE(snapshot(scene.into.path()), scene.before);
}

void TestRestoreJournal::rollbackTakesOutOnlyItsOwn_data()
{
    QTest::addColumn<QString>("when");
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("asItWas");
    // Another program's start, as one without the folder's lock would, puts the folder
    // back and sweeps the stage in the middle of the swap, which then fails.
    QTest::newRow("the folder put back by another program, a file moved out")
        << QStringLiteral("moved out Wksht9.Fil") << QStringLiteral("put back") << true;
    QTest::newRow("the folder put back by another program, a file of the set moved in")
        << QStringLiteral("moved in Action3.Fil") << QStringLiteral("put back") << true;
    // A file put at a name the set took, or one of the user's files taken from where the
    // swap had put it aside; a later rename fails, or the swap finds it at its end. The
    // kept folder takes another program's file, never the user's: they are as they were.
    QTest::newRow("a file put at a name the set took")
        << QStringLiteral("moved in Action0.Fil") << QStringLiteral("new file") << true;
    QTest::newRow("a file put at a name the set took, found at the end")
        << QStringLiteral("moved in Stat1.Fil") << QStringLiteral("new file") << true;
    QTest::newRow("a file put at the name of one the set replaced")
        << QStringLiteral("moved in Action3.Fil") << QStringLiteral("new file") << true;
    QTest::newRow("a replaced file taken away")
        << QStringLiteral("moved out Wksht9.Fil") << QStringLiteral("taken away") << false;
    QTest::newRow("a replaced file taken away from where its exchange put it")
        << QStringLiteral("moved in Action3.Fil") << QStringLiteral("taken away") << false;
}

// A swap that fails takes out only the files it moved in itself (the same file, by
// device and inode) and puts back the user's own: whatever else stands at a name by then
// goes into the kept folder, and is named. It says "Your files have not been changed" only
// when that is so, and otherwise says what is where.
void TestRestoreJournal::rollbackTakesOutOnlyItsOwn()
{
    QFETCH(QString, when);
    QFETCH(QString, change);
    QFETCH(bool, asItWas);
    Scene scene;
    const QString home = scene.into.path() + u'/';
    // The last file moved in is found replaced at the end; otherwise the file named.
    const QString name =
        when == u"moved in Stat1.Fil" ? QStringLiteral("Action0.Fil") : when.section(u' ', 2);
    QMap<QString, QByteArray> expected = scene.before;
    const QByteArray newFile = "a document the user saved meanwhile";
    bool done = false;
    const auto act = [&] {
        done = true;
        if (change == u"put back") {
            QCOMPARE(startUntold(scene.into.folder()).recovery, RestoreJournal::Recovery::RolledBack);
            QCOMPARE(snapshot(scene.into.path()), scene.before);
        } else if (change == u"new file") {
            QVERIFY(QFile::remove(home + name));
            scene.into.put(name, newFile);
            expected.insert(name, newFile);
        } else {
            // From the folder of the files moved aside, or from the stage where the file was
            // exchanged with the set's.
            const QStringList replaced =
                QDir(home).entryList({QStringLiteral(".restore-replaced-*")}, QDir::Dirs | QDir::Hidden);
            const QStringList stages =
                QDir(home).entryList({QStringLiteral(".restore-staging-*")}, QDir::Dirs | QDir::Hidden);
            QCOMPARE(replaced.size(), 1);
            QCOMPARE(stages.size(), 1);
            const bool aside = QFileInfo::exists(home + replaced.first() + u'/' + name);
            QCOMPARE(aside, when.startsWith(u"moved out"));
            QVERIFY(QFile::remove(home + (aside ? replaced : stages).first() + u'/' + name));
            if (scene.set.contains(name))
                expected.insert(name, scene.set.value(name));
            else
                expected.remove(name);
        }
    };
    // Where the folder was not put back, a later rename fails.
    std::function<bool(const QString&, const QString&)> fault;
    if (change != u"put back" && when != u"moved in Stat1.Fil")
        fault = [&](const QString& from, const QString& to) {
            return to == home + QStringLiteral("Action4.Fil") &&
                   from.contains(QLatin1String("/.restore-staging-"));
        };

    QString failure;
    if (change == u"put back" && when.startsWith(u"moved out"))
        failure = QStringLiteral("Action0.Fil could not be moved into place: No such file or directory");
    else if (when == u"moved in Stat1.Fil")
        failure = QStringLiteral("Action0.Fil was moved or replaced by another program while the restore put "
                                 "the files in place.");
    else if (change == u"put back")
        failure = QStringLiteral("Action4.Fil could not be moved into place: No such file or directory");
    else
        failure = QStringLiteral("Action4.Fil could not be moved into place: Input/output error");
    QString replaced;
    if (change == u"new file")
        failure += MovedAside + QStringLiteral("%1: ") + name;
    // Taken from where its exchange put it, the user's file leaves the set's copy at its
    // name, the only version of it left.
    if (change == u"taken away")
        failure += (scene.set.contains(name)
                        ? FromBackup
                        : QStringLiteral("\nThese files of yours are no longer where the restore put them "
                                         "aside, so they could not be put back: ")) +
                   name;
    FakeSeams fakes;
    const QString notAsItWas =
        QStringLiteral("The restore was stopped, but not all of your files could be put back as they were.");
    fakes.prompts.expect(PromptIcon::Question, "Delete Files", RestoreConfirmation, PromptAnswer::Yes);
    // Where the other program's file is kept is known once the swap has made its stage.
    if (change != u"new file")
        fakes.prompts.expect(PromptIcon::Critical, "Restore Function",
                             (asItWas ? RestoreStopped : notAsItWas) + u'\n' + failure);
    RecordingProgress progress;
    scene.run(fakes, progress, [&](UserFilesRestore& restore) {
        restore.setRenameFault(fault);
        restore.setCutPoint([&](const QString& step) {
            if (step == when && !done) {
                act();
                if (change == u"new file") {
                    replaced = keptFolderOf(home);
                    fakes.prompts.expect(PromptIcon::Critical, "Restore Function",
                                         RestoreStopped + u'\n' + failure.arg(home + replaced));
                }
            }
            return false;
        });
    });
    QVERIFY(done);
    QString why;
    QVERIFY2(fakes.prompts.verifyDone(&why), qPrintable(why));
    QVERIFY(progress.statusText != QStringLiteral("Restoration Completed"));
    if (change == u"new file") {
        // The other program's file in the kept folder, the user's own back in its place.
        QCOMPARE(scene.into.bytes(replaced + u'/' + name), newFile);
        expected = scene.before;
        expected.insert(replaced + u'/', "<folder>");
    }
    QCOMPARE(snapshot(scene.into.path()), expected);
}

void TestRestoreJournal::recordLeftAfterARestore_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("startFailsToo");
    QTest::addColumn<QString>("change");
    const QList<std::pair<const char*, QString>> changes = {
        {"", QString()},
        {", then a restored document deleted", QStringLiteral("deleted")},
        {", then a file made at a name the restore had replaced", QStringLiteral("made")},
        {", then both", QStringLiteral("both")},
    };
    for (const auto& [what, change] : changes) {
        QTest::addRow("its removal failing%s", what) << QStringLiteral("removal failing") << false << change;
        QTest::addRow("its removal failing, and again at the next start%s", what)
            << QStringLiteral("removal failing") << true << change;
        QTest::addRow("the program ended once the record said so%s", what)
            << QStringLiteral("completion written") << false << change;
        QTest::addRow("the program ended with the stage removed%s", what)
            << QStringLiteral("stage removed") << false << change;
        QTest::addRow("the program ended just before its removal%s", what)
            << QStringLiteral("replaced discarded") << false << change;
    }
}

// A restore that has done everything but remove its journal (the removal failing with an
// I/O error, or the program ended as it tidied up): the journal says itself, durably and
// before anything is tidied, that the restore completed. The next start trusts that,
// whatever the user has done to the files since (a restored document deleted, a file
// made at a name the restore had replaced): it says the restore had completed and only
// its record (and its hidden folders) had been left, not that the program was ended,
// removes them, or says that it could not, and leaves the user's files byte for byte.
void TestRestoreJournal::recordLeftAfterARestore()
{
    QFETCH(QString, how);
    QFETCH(bool, startFailsToo);
    QFETCH(QString, change);
    Scene scene;
    const QString journalName = QStringLiteral(".restore-journal");
    QList<std::pair<QString, QByteArray>> out;
    for (const QString name : {"Action3.Fil", "Stat1.Fil", "Wksht9.Fil"})
        out.append({name, idOf(scene.into.path() + u'/' + name)});
    FakeSeams fakes;
    fakes.prompts.expect(PromptIcon::Question, "Delete Files", RestoreConfirmation, PromptAnswer::Yes);
    if (how == u"removal failing")
        fakes.prompts.expect(PromptIcon::Exclamation, "Restore Function",
                             "Your files are those of the backup, but the record of this restore "
                             "(.restore-journal in the program folder) could not be removed (Input/output "
                             "error). The program will remove it at its next start.");
    RecordingProgress progress;
    FolderSweeper sweeper;
    scene.run(fakes, progress, [&](UserFilesRestore& restore) {
        restore.setSweeper(&sweeper);
        if (how == u"removal failing")
            restore.setJournalRemovalFault([] { return true; });
        else
            restore.setCutPoint([&](const QString& step) { return step == how; });
    });
    sweeper.waitForAll();
    QString why;
    QVERIFY2(fakes.prompts.verifyDone(&why), qPrintable(why));
    // Ended, the program said nothing more.
    QCOMPARE(progress.statusText == u"Restoration Completed", how == u"removal failing");
    QVERIFY(scene.into.has(journalName));
    // The record as it was left: every name with its file, and the line that says the
    // restore completed.
    const QStringList hidden =
        QDir(scene.into.path())
            .entryList({QStringLiteral(".restore-*")}, QDir::Dirs | QDir::Hidden, QDir::Name);
    const bool foldersLeft = how == u"completion written" || how == u"stage removed";
    QCOMPARE(hidden.isEmpty(), !foldersLeft);
    const std::optional<RestoreJournal> record = RestoreJournal::decode(scene.into.bytes(journalName));
    QVERIFY(record.has_value());
    QList<std::pair<QString, QByteArray>> in;
    for (const QString& name : record->in)
        in.append({name, idOf(scene.into.path() + u'/' + name)});
    QCOMPARE(scene.into.bytes(journalName),
             journalWithIds(record->staging, record->replaced, out, in, "completed"));
    const QString sumsName = QStringLiteral(".restore-sums");
    QCOMPARE(scene.into.bytes(sumsName), sumsText(record->staging, record->in, scene.set));
    QMap<QString, QByteArray> set = scene.set;
    QMap<QString, QByteArray> withRecord = snapshot(scene.into.path());
    for (const QString& folder : hidden)
        withRecord.remove(folder + u'/');
    withRecord.remove(journalName);
    withRecord.remove(sumsName);
    QCOMPARE(withRecord, set);

    // The user goes on working with the program's files.
    if (change == u"deleted" || change == u"both") {
        QVERIFY(QFile::remove(scene.into.path() + QStringLiteral("/Action2.Fil")));
        set.remove(QStringLiteral("Action2.Fil"));
    }
    if (change == u"made" || change == u"both") {
        scene.into.put(QStringLiteral("Wksht9.Fil"), "a worksheet made again");
        set.insert(QStringLiteral("Wksht9.Fil"), "a worksheet made again");
    }

    const QString done = foldersLeft
                             ? QStringLiteral("A backup had been restored completely; only the record of "
                                              "that restore and its hidden folders had been left in the "
                                              "program folder.")
                             : QStringLiteral("A backup had been restored completely; only the record of "
                                              "that restore had been left in the program folder.");
    if (startFailsToo) {
        fakes.prompts.expect(PromptIcon::Exclamation, "Restore Function",
                             done +
                                 QStringLiteral(" Its record (.restore-journal in the program folder) could "
                                                "not be removed (Input/output error); the program will "
                                                "remove it at its next start."));
        startTelling(scene.into.folder(), fakes.prompts, [] { return true; });
        QVERIFY2(fakes.prompts.report().isEmpty(), qPrintable(fakes.prompts.report()));
        QMap<QString, QByteArray> stillRecorded = set;
        stillRecorded.insert(journalName, scene.into.bytes(journalName));
        stillRecorded.insert(sumsName, scene.into.bytes(sumsName));
        QCOMPARE(snapshot(scene.into.path()), stillRecorded);
    }
    fakes.prompts.expect(PromptIcon::Information, "Restore Function",
                         done + (foldersLeft && !startFailsToo
                                     ? QStringLiteral(" The record has now been removed, and the hidden "
                                                      "folders are being removed.")
                                     : QStringLiteral(" It has now been removed.")));
    startTelling(scene.into.folder(), fakes.prompts);
    QVERIFY2(fakes.prompts.report().isEmpty(), qPrintable(fakes.prompts.report()));
    QCOMPARE(snapshot(scene.into.path()), set);
    // And nothing more at the start after.
    RestoreJournal::recoverAtStart(scene.into.folder(), fakes.prompts);
    QVERIFY2(fakes.prompts.verifyDone(&why), qPrintable(why));
}

void TestRestoreJournal::anotherProgramsFileAtARestoredName_data()
{
    QTest::addColumn<QString>("act");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("how");
    // The other program acts just after the swap moved the file in: it removes it and
    // makes its own of the same size and times (where the volume gives it the inode just
    // freed, only the change time tells it from the swap's), writes into it and puts its
    // times back (the same inode, size and modification time), or makes one of another
    // size.
    const QStringList acts = {QStringLiteral("made anew"), QStringLiteral("written into")};
    const QStringList names = {QStringLiteral("Action0.Fil"), QStringLiteral("Action3.Fil")};
    for (const QString& act : acts) {
        for (const QString& name : names) {
            const char* which =
                name == u"Action0.Fil" ? "a name only the set has" : "a name the set replaced";
            QTest::addRow("%s, %s, the swap going on", qPrintable(act), which)
                << act << name << QStringLiteral("on");
            QTest::addRow("%s, %s, a later rename failing", qPrintable(act), which)
                << act << name << QStringLiteral("failing");
        }
    }
    // Killed before the record knows the change times, the next start still tells a file
    // of another size or inode from the swap's.
    QTest::addRow("made anew, another size, a name the set replaced, the program killed")
        << QStringLiteral("another size") << QStringLiteral("Action3.Fil") << QStringLiteral("killed");
    QTest::addRow("made anew, another size, a name only the set has, the program killed")
        << QStringLiteral("another size") << QStringLiteral("Action0.Fil") << QStringLiteral("killed");
}

// Another program changes a file the swap has just moved in, so that it is the same
// file by device, inode, size and modification time, or plainly another. The swap
// never says "Restoration Completed" over it, its rollback never takes it for its own,
// and never says the files have not been changed: it moves it into the kept folder and
// names it, and the user's own file of that name comes back. Killed instead, the next
// start does the same: one start ends it, and the one after has nothing to say.
void TestRestoreJournal::anotherProgramsFileAtARestoredName()
{
    QFETCH(QString, act);
    QFETCH(QString, name);
    QFETCH(QString, how);
    Scene scene;
    const QString home = scene.into.path() + u'/';
    const QString path = home + name;
    const QByteArray theirs = act == u"another size" ? QByteArray("another program's file")
                                                     : QByteArray(scene.set.value(name).size(), 'z');
    bool done = false;
    const auto actNow = [&] {
        done = true;
        struct stat in;
        QCOMPARE(::lstat(QFile::encodeName(path).constData(), &in), 0);
        waitForALaterTick(home, in);
        int fd;
        if (act == u"written into") {
            fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CLOEXEC);
        } else {
            QVERIFY(QFile::remove(path));
            fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        }
        QVERIFY(fd >= 0);
        QCOMPARE(::write(fd, theirs.constData(), size_t(theirs.size())), ssize_t(theirs.size()));
        if (act != u"another size") {
            const timespec times[2] = {in.st_atim, in.st_mtim};
            QCOMPARE(::futimens(fd, times), 0);
        }
        struct stat after;
        QCOMPARE(::fstat(fd, &after), 0);
        ::close(fd);
        if (act == u"written into")
            QCOMPARE(after.st_ino, in.st_ino);
        if (act != u"another size") {
            QCOMPARE(after.st_size, in.st_size);
            QCOMPARE(after.st_mtim.tv_nsec, in.st_mtim.tv_nsec);
        }
    };
    std::function<bool(const QString&, const QString&)> fault;
    if (how == u"failing")
        fault = [&](const QString& from, const QString& to) {
            return to == home + QStringLiteral("Action4.Fil") &&
                   from.contains(QLatin1String("/.restore-staging-"));
        };

    // What the folder holds once the restore has stopped: exactly what it held before, and
    // the other program's file in the kept folder, named once.
    QString keptFolder;
    const auto movedAside = [&] { return MovedAside + home + keptFolder + QStringLiteral(": ") + name; };
    const QString failure =
        how == u"failing"
            ? QStringLiteral("Action4.Fil could not be moved into place: Input/output error")
            : name + QStringLiteral(" was moved or replaced by another program while the restore "
                                    "put the files in place.");

    FakeSeams fakes;
    fakes.prompts.expect(PromptIcon::Question, "Delete Files", RestoreConfirmation, PromptAnswer::Yes);
    RecordingProgress progress;
    scene.run(fakes, progress, [&](UserFilesRestore& restore) {
        restore.setRenameFault(fault);
        restore.setCutPoint([&](const QString& step) {
            if (step != QStringLiteral("moved in ") + name || done)
                return false;
            actNow();
            keptFolder = keptFolderOf(home);
            if (how != u"killed")
                fakes.prompts.expect(PromptIcon::Critical, "Restore Function",
                                     RestoreStopped + u'\n' + failure + movedAside());
            return how == u"killed";
        });
    });
    QVERIFY(done);
    QString why;
    QVERIFY2(fakes.prompts.verifyDone(&why), qPrintable(why));
    QVERIFY(progress.statusText != QStringLiteral("Restoration Completed"));
    if (how == u"killed") {
        // The next start, once, ends it all the same.
        fakes.prompts.expect(
            PromptIcon::Exclamation, "Restore Function",
            QStringLiteral("The program was ended while it was restoring a backup. Your files "
                           "have been put back exactly as they were before that restore.") +
                movedAside());
    }
    QMap<QString, QByteArray> expected = scene.before;
    expected.insert(keptFolder + u'/', "<folder>");
    startTwice(scene.into.folder(), fakes.prompts, expected);
    QCOMPARE(scene.into.bytes(keptFolder + u'/' + name), theirs);
}

void TestRestoreJournal::anotherProgramWhileTheSwapRuns_data()
{
    QTest::addColumn<QString>("where");
    QTest::addColumn<QString>("act");
    QTest::addColumn<QString>("end");
    // The user's file the set replaces, exchanged into the stage; the user's file the set
    // does not have, moved into the folder of the replaced files; the set's file of a name
    // only the set has, moved into the program folder.
    const QList<std::pair<const char*, QString>> places = {
        {"the user's file in the stage", QStringLiteral("stage")},
        {"the user's file among the replaced", QStringLiteral("replaced")},
        {"the set's file moved in", QStringLiteral("moved in")},
    };
    const QStringList acts = {
        QStringLiteral("writes into"),     QStringLiteral("appends"),
        QStringLiteral("cuts to nothing"), QStringLiteral("replaces by rename"),
        QStringLiteral("removes"),         QStringLiteral("writes and puts the time back")};
    QTest::addRow("a file of another program's put in the stage, a later rename failing")
        << QStringLiteral("stage") << QStringLiteral("puts its own file there") << QStringLiteral("rollback");
    QTest::addRow("a file of another program's put in the stage, the program killed")
        << QStringLiteral("stage") << QStringLiteral("puts its own file there") << QStringLiteral("killed");
    for (const auto& [what, where] : places) {
        for (const QString& act : acts) {
            QTest::addRow("%s, another program %s, a later rename failing", what, qPrintable(act))
                << where << act << QStringLiteral("rollback");
            QTest::addRow("%s, another program %s, the program killed", what, qPrintable(act))
                << where << act << QStringLiteral("killed");
        }
    }
}

// Another program acts on a file the swap has just moved, where it now is: the user's
// own file in the stage (where an exchange put it) or among the replaced files, or the
// set's file in the program folder. The swap then fails at a later rename and rolls
// back, or the program is killed there and started twice. Nothing of the user's is
// removed: the user's file comes back as the other program left it, or, where it is
// gone, is named as gone; a file at a restored name that is no longer the set's (its
// change time tells even a change that kept its size and modification time) is left
// and named. Every hidden folder goes, and every message says what is so.
void TestRestoreJournal::anotherProgramWhileTheSwapRuns()
{
    QFETCH(QString, where);
    QFETCH(QString, act);
    QFETCH(QString, end);
    Scene scene;
    const QString home = scene.into.path() + u'/';
    const QString name = where == u"stage"      ? QStringLiteral("Action3.Fil")
                         : where == u"replaced" ? QStringLiteral("Wksht9.Fil")
                                                : QStringLiteral("Action0.Fil");
    const QString step =
        (where == u"replaced" ? QStringLiteral("moved out ") : QStringLiteral("moved in ")) + name;
    const QByteArray was = where == u"moved in" ? scene.set.value(name) : scene.before.value(name);
    QByteArray now = was;
    if (act == u"writes into" || act == u"writes and puts the time back")
        now.replace(0, 5, "XXXXX");
    else if (act == u"appends")
        now += "\r\na line another program added";
    else if (act == u"cuts to nothing")
        now.clear();
    else if (act == u"replaces by rename")
        now = "saved anew by another program";
    const bool removed = act == u"removes";
    const QByteArray theirs = "another program's notes";
    QMap<QString, QByteArray> expected = scene.before;
    QString whatIsWhere;
    FakeSeams fakes;

    bool done = false;
    const auto actNow = [&] {
        done = true;
        const QStringList folders =
            QDir(home).entryList({where == u"stage" ? QStringLiteral(".restore-staging-*")
                                                    : QStringLiteral(".restore-replaced-*")},
                                 QDir::Dirs | QDir::Hidden);
        QCOMPARE(folders.size(), 1);
        const QString folder = where == u"moved in" ? scene.into.path() : home + folders.first();
        const QString path = folder + u'/' + name;
        QCOMPARE(bytesAt(pathOf(path)), was);
        struct stat moved;
        QCOMPARE(::lstat(QFile::encodeName(path).constData(), &moved), 0);
        waitForALaterTick(home, moved);
        if (removed) {
            QVERIFY(QFile::remove(path));
            return;
        }
        if (act == u"puts its own file there") {
            QFile file(folder + QStringLiteral("/Notes.txt"));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(theirs);
            // Kept in the kept folder, named after the stage, and named.
            const QString aside = keptFolderOf(home);
            expected.insert(aside + u'/', "<folder>");
            whatIsWhere = QStringLiteral("\nThese files were found in the restore's hidden folders, but are "
                                         "neither yours nor the copies read from the backup (another program "
                                         "changed them or put them there), so they have been kept in ") +
                          home + aside + QStringLiteral(": Notes.txt");
            if (end == u"rollback")
                fakes.prompts.expect(PromptIcon::Critical, "Restore Function",
                                     RestoreStopped +
                                         QStringLiteral("\nAction4.Fil could not be moved into place: "
                                                        "Input/output error") +
                                         whatIsWhere);
            return;
        }
        if (where == u"moved in") {
            // The set's copy changed at its place: moved out of the user's way, and named.
            const QString aside = keptFolderOf(home);
            expected.insert(aside + u'/', "<folder>");
            whatIsWhere = MovedAside + home + aside + QStringLiteral(": ") + name;
            if (end == u"rollback")
                fakes.prompts.expect(PromptIcon::Critical, "Restore Function",
                                     RestoreStopped +
                                         QStringLiteral("\nAction4.Fil could not be moved into place: "
                                                        "Input/output error") +
                                         whatIsWhere);
        }
        if (act == u"replaces by rename") {
            const QString temporary = folder + QStringLiteral("/.~") + name;
            QFile file(temporary);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(now);
            file.close();
            QCOMPARE(::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(path).constData()),
                     0);
            return;
        }
        const int fd = ::open(QFile::encodeName(path).constData(),
                              O_WRONLY | O_CLOEXEC | (act == u"appends" ? O_APPEND : 0) |
                                  (act == u"cuts to nothing" ? O_TRUNC : 0));
        QVERIFY(fd >= 0);
        const QByteArray bytes = act == u"appends" ? now.mid(was.size()) : now.left(5);
        QCOMPARE(::write(fd, bytes.constData(), size_t(bytes.size())), ssize_t(bytes.size()));
        if (act == u"writes and puts the time back") {
            const timespec times[2] = {moved.st_atim, moved.st_mtim};
            QCOMPARE(::futimens(fd, times), 0);
        }
        ::close(fd);
    };
    std::function<bool(const QString&, const QString&)> fault;
    if (end == u"rollback")
        fault = [&](const QString& from, const QString& to) {
            return to == home + QStringLiteral("Action4.Fil") &&
                   from.contains(QLatin1String("/.restore-staging-"));
        };

    // The folder as the restore, and the start after a kill, leave it.
    if (act == u"puts its own file there") {
        // Known once the swap has made the folder it is kept in.
    } else if (where == u"moved in") {
        // Known once the swap has made the stage the kept folder is named after.
    } else if (removed && scene.set.contains(name)) {
        expected.insert(name, scene.set.value(name));
        whatIsWhere = FromBackup + name;
    } else if (removed) {
        expected.remove(name);
        whatIsWhere =
            QStringLiteral("\nThese files of yours are no longer where the restore put them aside, so "
                           "they could not be put back: ") +
            name;
    } else if (act == u"writes and puts the time back") {
        // Its size and modification time are as the record has them: nothing the record
        // keeps tells this write from a change of its rights or owner, and a change of
        // marks alone is not told as a change.
        expected.insert(name, now);
    } else {
        expected.insert(name, now);
        whatIsWhere =
            QStringLiteral("\nThese files of yours were changed by another program while the restore "
                           "had put them aside, and have been put back as they now are: ") +
            name;
    }

    fakes.prompts.expect(PromptIcon::Question, "Delete Files", RestoreConfirmation, PromptAnswer::Yes);
    if (end == u"rollback" && act != u"puts its own file there" && (where != u"moved in" || removed))
        fakes.prompts.expect(
            PromptIcon::Critical, "Restore Function",
            (whatIsWhere.isEmpty()
                 ? RestoreStopped
                 : QStringLiteral("The restore was stopped, but not all of your files could be "
                                  "put back as they were.")) +
                QStringLiteral("\nAction4.Fil could not be moved into place: Input/output error") +
                whatIsWhere);
    RecordingProgress progress;
    scene.run(fakes, progress, [&](UserFilesRestore& restore) {
        restore.setRenameFault(fault);
        restore.setCutPoint([&](const QString& at) {
            if (at != step || done)
                return false;
            actNow();
            return end == u"killed";
        });
    });
    QVERIFY(done);
    QString why;
    QVERIFY2(fakes.prompts.verifyDone(&why), qPrintable(why));
    QVERIFY(progress.statusText != QStringLiteral("Restoration Completed"));
    // Another program's file, wherever it is kept, as it left it.
    const auto theirsKept = [&] {
        const QString aside = expected.firstKey();
        return !aside.startsWith(QLatin1String(".restore-kept-")) ||
               scene.into.bytes(aside +
                                (act == u"puts its own file there" ? QStringLiteral("Notes.txt") : name)) ==
                   (act == u"puts its own file there" ? theirs : now);
    };
    if (end == u"rollback") {
        QCOMPARE(snapshot(scene.into.path()), expected);
        QVERIFY(theirsKept());
        return;
    }

    // The next start puts the folder back and says what it found; the one after it
    // finds nothing to do.
    if (whatIsWhere.isEmpty())
        fakes.prompts.expect(
            PromptIcon::Information, "Restore Function",
            "The program was ended while it was restoring a backup. Your files have been put "
            "back exactly as they were before that restore.");
    else
        fakes.prompts.expect(
            PromptIcon::Exclamation, "Restore Function",
            (removed || (where != u"moved in" && act != u"puts its own file there")
                 ? QStringLiteral("The program was ended while it was restoring a backup. Your other "
                                  "files have been put back as they were before that restore.")
                 : QStringLiteral("The program was ended while it was restoring a backup. Your files have "
                                  "been put back exactly as they were before that restore.")) +
                whatIsWhere);
    ChangeTimes times(scene.into.path());
    const FolderImage killed = FolderImage::of(scene.into.path(), true);
    times.relink(scene.into.path());
    startTelling(scene.into.folder(), fakes.prompts);
    QVERIFY2(fakes.prompts.verifyDone(&why), qPrintable(why));
    QCOMPARE(snapshot(scene.into.path()), expected);
    startTelling(scene.into.folder(), fakes.prompts);
    QVERIFY2(fakes.prompts.verifyDone(&why), qPrintable(why));
    QCOMPARE(snapshot(scene.into.path()), expected);
    QVERIFY(theirsKept());

    // That start killed after each of its steps, and started again: the folder ends the
    // same, byte for byte.
    killed.restore(scene.into.path());
    times.relink(scene.into.path());
    QStringList startSteps;
    RestoreJournal::recover(scene.into.folder(),
                            [&](const QString& at) { return startSteps.append(at), false; });
    QVERIFY(!startSteps.isEmpty());
    for (qsizetype cut = 0; cut < startSteps.size(); ++cut) {
        const QString where = QStringLiteral("its start killed after ") + startSteps.at(cut);
        killed.restore(scene.into.path());
        times.relink(scene.into.path());
        qsizetype at = 0;
        QVERIFY2(
            RestoreJournal::recover(scene.into.folder(), [&](const QString&) { return at++ == cut; }).killed,
            qPrintable(where));
        QVERIFY2(scene.start() != RestoreJournal::Recovery::Unreadable, qPrintable(where));
        QVERIFY2(snapshot(scene.into.path()) == expected, qPrintable(where));
        QVERIFY2(theirsKept(), qPrintable(where));
    }
}

void TestRestoreJournal::diskErrorAfterTheSwap_data()
{
    QTest::addColumn<int>("failing");
    QTest::newRow("the folder of the replaced files") << 0;
    QTest::newRow("the stage") << 1;
    QTest::newRow("the program folder, once the files are in") << 2;
    QTest::newRow("the program folder, as the record that the restore completed takes its name") << 3;
    QTest::newRow("the program folder, once the record says the restore completed") << 4;
}

// Every file is in place when the disk reports an error as the swap makes its folders
// durable: the restore says so, and that the disk reported an error, never a plain
// "Restoration Completed"; it tidies up as after any swap that went through.
void TestRestoreJournal::diskErrorAfterTheSwap()
{
    QFETCH(int, failing);
    Scene scene;
    FakeSeams fakes;
    fakes.prompts.expect(PromptIcon::Question, "Delete Files", RestoreConfirmation, PromptAnswer::Yes);
    fakes.prompts.expect(
        PromptIcon::Critical, "Restore Function",
        "Your files are those of the backup, but the disk of the program folder reported an error while they "
        "were being made durable (Input/output error). Should the computer stop before the disk has written "
        "them out, some of them may be lost or damaged: check that disk, and restore the backup again if a "
        "file is missing or damaged.");
    RecordingProgress progress;
    QStringList synced;
    FolderSweeper sweeper;
    scene.run(fakes, progress, [&](UserFilesRestore& restore) {
        restore.setSweeper(&sweeper);
        restore.setSyncFault([&](const QString& folder) {
            synced.append(QDir(folder).dirName());
            return synced.size() == failing + 1;
        });
    });
    sweeper.waitForAll();
    QString why;
    QVERIFY2(fakes.prompts.verifyDone(&why), qPrintable(why));
    QCOMPARE(progress.statusText, QStringLiteral("Disk Error"));
    QCOMPARE(synced.size(), 5);
    QVERIFY(synced.at(0).startsWith(QLatin1String(".restore-replaced-")));
    QVERIFY(synced.at(1).startsWith(QLatin1String(".restore-staging-")));
    QCOMPARE(synced.at(2), QDir(scene.into.path()).dirName());
    QCOMPARE(synced.at(3), synced.at(2));
    QCOMPARE(synced.at(4), synced.at(2));
    QCOMPARE(snapshot(scene.into.path()), scene.set);
}

void TestRestoreJournal::hiddenFolderThatCannotBeRead_data()
{
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("end");
    const QList<std::pair<const char*, QString>> folders = {
        {"the stage", QStringLiteral(".restore-staging-")},
        {"the folder of the replaced files", QStringLiteral(".restore-replaced-")},
    };
    const QList<std::pair<const char*, int>> modes = {
        {"no rights at all", 0},
        {"listed but its entries not looked at", 0400},
        {"entered but not listed", 0300},
    };
    for (const auto& [what, prefix] : folders) {
        for (const auto& [how, mode] : modes) {
            QTest::addRow("%s, %s, a later rename failing", what, how)
                << prefix << mode << QStringLiteral("rollback");
            QTest::addRow("%s, %s, the program killed", what, how)
                << prefix << mode << QStringLiteral("killed");
        }
    }
}

// Another program takes the rights away from one of the restore's hidden folders in the
// middle of the swap. The swap then fails at a later rename, or the program is killed
// and started while the folder still cannot be read: what cannot be looked at is never
// taken as not there. Nothing is moved or removed, the record stays, and the message
// says which folder could not be read and why. Once the rights are back, the next start
// puts the folder back exactly as it was, and the one after it has nothing to say.
void TestRestoreJournal::hiddenFolderThatCannotBeRead()
{
    QFETCH(QString, prefix);
    QFETCH(int, mode);
    QFETCH(QString, end);
    Scene scene;
    AsANormalUser user;
    const QString home = scene.into.path() + u'/';
    QString folder;
    QMap<QString, QByteArray> atTheCut;
    const auto rightsBack = [&] {
        if (!folder.isEmpty())
            ::chmod(QFile::encodeName(folder).constData(), 0700);
    };
    // Whatever the test's end, the folder can be removed.
    const auto giveBack = qScopeGuard(rightsBack);
    const auto rightsTaken = [&] {
        QCOMPARE(::chmod(QFile::encodeName(folder).constData(), mode_t(mode)), 0);
    };
    const auto unreadable = [&] {
        return QStringLiteral(
                   "\nThe restore's hidden folder %1 could not be read (Permission denied). Nothing "
                   "in it has been removed: both hidden folders of the restore and its record "
                   "(.restore-journal in the program folder) are kept exactly as they are. Once "
                   "the program can read that folder again, its next start will put your files "
                   "back.")
            .arg(folder);
    };

    FakeSeams fakes;
    fakes.prompts.expect(PromptIcon::Question, "Delete Files", RestoreConfirmation, PromptAnswer::Yes);
    RecordingProgress progress;
    bool done = false;
    scene.run(fakes, progress, [&](UserFilesRestore& restore) {
        if (end == u"rollback")
            restore.setRenameFault([&](const QString& from, const QString& to) {
                return to == home + QStringLiteral("Action4.Fil") &&
                       from.contains(QLatin1String("/.restore-staging-"));
            });
        restore.setCutPoint([&](const QString& at) {
            // The user's Action3.Fil is in the stage, Wksht9.Fil among the replaced files,
            // Action0.Fil to Action3.Fil of the set in the program folder.
            if (at != u"moved in Action3.Fil" || done)
                return false;
            done = true;
            folder = home + hiddenFolder(home, prefix);
            atTheCut = snapshot(scene.into.path());
            rightsTaken();
            if (end == u"rollback")
                fakes.prompts.expect(
                    PromptIcon::Critical, "Restore Function",
                    QStringLiteral("The restore was stopped, but not all of your files could "
                                   "be put back as they were.\nAction4.Fil could not be moved "
                                   "into place: Input/output error") +
                        unreadable());
            return end == u"killed";
        });
    });
    QVERIFY(done);
    QString why;
    const bool told = fakes.prompts.verifyDone(&why);
    QVERIFY2(told, qPrintable(why));
    QVERIFY(progress.statusText != QStringLiteral("Restoration Completed"));

    if (end == u"killed") {
        // A start while the folder still cannot be read changes nothing, and says so.
        fakes.prompts.expect(PromptIcon::Critical, "Restore Function",
                             QStringLiteral("The program was ended while it was restoring a backup.") +
                                 unreadable());
        startTelling(scene.into.folder(), fakes.prompts);
        QVERIFY2(fakes.prompts.verifyDone(&why), qPrintable(why));
        rightsBack();
        QCOMPARE(snapshot(scene.into.path()), atTheCut);
        fakes.prompts.expect(
            PromptIcon::Information, "Restore Function",
            "The program was ended while it was restoring a backup. Your files have been put "
            "back exactly as they were before that restore.");
    } else {
        // Every file where the failed swap left it, the record with them.
        rightsBack();
        const QMap<QString, QByteArray> left = snapshot(scene.into.path());
        for (auto it = atTheCut.constBegin(); it != atTheCut.constEnd(); ++it) {
            if (!it.key().startsWith(QLatin1String(".restore-journal")))
                QVERIFY2(left.value(it.key()) == it.value(), qPrintable(it.key()));
        }
        QVERIFY(left.contains(QStringLiteral(".restore-journal")));
        QVERIFY(left.contains(QStringLiteral(".restore-sums")));
        fakes.prompts.expect(PromptIcon::Information, "Restore Function",
                             "The last restore of a backup stopped itself and kept its two hidden folders, "
                             "because some of your earlier files could not be put back. They have now been "
                             "put back: your files are exactly as they were before that restore.");
    }
    startTwice(scene.into.folder(), fakes.prompts, scene.before);
}

void TestRestoreJournal::marksChangedAfterAKill_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("bytesChanged");
    for (const char* how : {"chmod -R", "chown -R", "access times put back", "hard links made",
                            "an extended attribute", "cp -a"})
        QTest::newRow(how) << QString::fromLatin1(how) << false;
    QTest::newRow("modification times moved") << QStringLiteral("modification times moved") << true;
}

// The program is killed in the middle of the swap, and before the next start another
// program changes only the marks of every file (a scan that puts access times back, a
// chmod or chown of the whole folder, a tool that makes hard links, a copy over itself):
// each file's change time or inode is new, its bytes the same. The set's copies are
// proven by their bytes and taken out; the user's files are put back and, since only
// their marks changed, the folder is told as exactly as it was. A new modification time
// may mean new bytes: those files are named as changed. The next start says nothing.
void TestRestoreJournal::marksChangedAfterAKill()
{
    QFETCH(QString, how);
    QFETCH(bool, bytesChanged);
    Scene scene;
    const QString home = scene.into.path() + u'/';
    scene.restore([](const QString& at) { return at == u"moved in Action3.Fil"; });
    QVERIFY(scene.into.has(QStringLiteral(".restore-journal")));
    const FolderImage killed = FolderImage::of(scene.into.path());
    for (auto it = killed.files.constBegin(); it != killed.files.constEnd(); ++it) {
        if (!bytesChanged) {
            changeCopy(home, home + it.key(), how);
            continue;
        }
        const timespec times[2] = {{0, UTIME_OMIT}, {1765000000, 0}};
        QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(home + it.key()).constData(), times, 0), 0);
    }

    FakeSeams fakes;
    if (bytesChanged)
        fakes.prompts.expect(PromptIcon::Exclamation, "Restore Function",
                             "The program was ended while it was restoring a backup. Your other files have "
                             "been put back as they were before that restore.\nThese files of yours were "
                             "changed by another program while the restore had put them aside, and have "
                             "been put back as they now are: Action3.Fil, Wksht9.Fil");
    else
        fakes.prompts.expect(PromptIcon::Information, "Restore Function",
                             "The program was ended while it was restoring a backup. Your files have been "
                             "put back exactly as they were before that restore.");
    startTwice(scene.into.folder(), fakes.prompts, scene.before);
}

void TestRestoreJournal::setsCopyChangedBeforeItsExchange_data()
{
    QTest::addColumn<QString>("act");
    for (const char* act : {"writes into", "appends", "cuts to nothing", "replaces by rename"})
        QTest::newRow(act) << QString::fromLatin1(act);
}

// Another program changes the set's copy of a file in the stage before the swap has
// exchanged it with the user's, and the program is killed. The user's file never left
// its place; the changed copy is neither the user's nor the set's: the next start keeps
// it in the kept folder and names it once, and the start after says nothing.
void TestRestoreJournal::setsCopyChangedBeforeItsExchange()
{
    QFETCH(QString, act);
    Scene scene;
    const QString home = scene.into.path() + u'/';
    QString replaced;
    QByteArray theirs;
    scene.restore([&](const QString& at) {
        if (at != u"moved in Action0.Fil")
            return false;
        const QString staged =
            home + hiddenFolder(home, QStringLiteral(".restore-staging-")) + QStringLiteral("/Action3.Fil");
        replaced = keptFolderOf(home);
        theirs = scene.set.value(QStringLiteral("Action3.Fil"));
        QFile file(staged);
        if (act == u"writes into") {
            theirs.replace(0, 5, "XXXXX");
            [&] { QVERIFY(file.open(QIODevice::ReadWrite)); }();
            file.write("XXXXX");
        } else if (act == u"appends") {
            theirs += "\r\na line another program added";
            [&] { QVERIFY(file.open(QIODevice::Append)); }();
            file.write("\r\na line another program added");
        } else if (act == u"cuts to nothing") {
            theirs.clear();
            [&] { QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate)); }();
        } else {
            theirs = "saved anew by another program";
            QFile fresh(staged + QStringLiteral(".new"));
            [&] { QVERIFY(fresh.open(QIODevice::WriteOnly)); }();
            fresh.write(theirs);
            fresh.close();
            QFile::remove(staged);
            fresh.rename(staged);
        }
        return true;
    });
    QVERIFY(!replaced.isEmpty());

    FakeSeams fakes;
    fakes.prompts.expect(
        PromptIcon::Exclamation, "Restore Function",
        QStringLiteral("The program was ended while it was restoring a backup. Your files have "
                       "been put back exactly as they were before that restore.\nThese files were "
                       "found in the restore's hidden folders, but are neither yours nor the "
                       "copies read from the backup (another program changed them or put them "
                       "there), so they have been kept in %1: Action3.Fil")
            .arg(home + replaced));
    QMap<QString, QByteArray> expected = scene.before;
    expected.insert(replaced + u'/', "<folder>");
    startTwice(scene.into.folder(), fakes.prompts, expected);
    QCOMPARE(QDir(home + replaced).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("Action3.Fil")});
    QCOMPARE(scene.into.bytes(replaced + QStringLiteral("/Action3.Fil")), theirs);
}

// The program is killed in the middle of the swap after another program wrote into a
// file of the user's that the swap had put aside. The start that puts it back is killed
// after each of its steps up to the removal of the record: the start after it still says
// that the file was changed, never that the files are exactly as they were.
void TestRestoreJournal::startKilledAfterPuttingBackAChangedFile()
{
    Scene scene;
    const QString home = scene.into.path() + u'/';
    const QByteArray theirs = "a worksheet another program wrote into";
    scene.restore([&](const QString& at) {
        if (at != u"moved in Action3.Fil")
            return false;
        QFile file(home + hiddenFolder(home, QStringLiteral(".restore-replaced-")) +
                   QStringLiteral("/Wksht9.Fil"));
        [&] { QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate)); }();
        file.write(theirs);
        return true;
    });
    QMap<QString, QByteArray> expected = scene.before;
    expected.insert(QStringLiteral("Wksht9.Fil"), theirs);
    const QString told = QStringLiteral(
        "The program was ended while it was restoring a backup. Your other files have been put back as they "
        "were before that restore.\nThese files of yours were changed by another program while the restore "
        "had "
        "put them aside, and have been put back as they now are: Wksht9.Fil");

    ChangeTimes times(scene.into.path());
    const FolderImage killed = FolderImage::of(scene.into.path(), true);
    const QString sums = QStringLiteral(".restore-sums");
    QVERIFY(killed.files.contains(sums));
    // Made again as it was, the sums a file of their own, which a start adds to.
    const auto again = [&] {
        killed.restore(scene.into.path());
        times.relink(scene.into.path());
        QVERIFY(QFile::remove(home + sums));
        scene.into.put(sums, killed.files.value(sums));
    };
    again();
    QStringList steps;
    RestoreJournal::recover(scene.into.folder(), [&](const QString& at) { return steps.append(at), false; });
    QVERIFY(steps.contains(QStringLiteral("put back Wksht9.Fil")));
    for (qsizetype cut = 0; cut < steps.indexOf(QStringLiteral("journal removed")); ++cut) {
        const QString where = QStringLiteral("its start killed after ") + steps.at(cut);
        again();
        qsizetype at = 0;
        QVERIFY2(
            RestoreJournal::recover(scene.into.folder(), [&](const QString&) { return at++ == cut; }).killed,
            qPrintable(where));
        FakeSeams fakes;
        fakes.prompts.expect(PromptIcon::Exclamation, "Restore Function", told);
        startTelling(scene.into.folder(), fakes.prompts);
        QString why;
        QVERIFY2(fakes.prompts.verifyDone(&why), qPrintable(where + u' ' + why));
        QVERIFY2(snapshot(scene.into.path()) == expected, qPrintable(where));
    }
}

// Another program puts a file of its own in the stage and the program is killed; the
// start that puts the folder back keeps that file in the kept folder and is killed
// just after it removed the record. It had named the file by then, and no start after it
// has anything to say.
void TestRestoreJournal::startKilledAfterItRemovedTheRecord()
{
    Scene scene;
    const QString home = scene.into.path() + u'/';
    const QByteArray theirs = "another program's notes";
    QString aside;
    scene.restore([&](const QString& at) {
        if (at != u"moved in Action3.Fil")
            return false;
        QFile file(home + hiddenFolder(home, QStringLiteral(".restore-staging-")) +
                   QStringLiteral("/Notes.txt"));
        [&] { QVERIFY(file.open(QIODevice::WriteOnly)); }();
        file.write(theirs);
        aside = keptFolderOf(home);
        return true;
    });
    QVERIFY(!aside.isEmpty());

    FakeSeams fakes;
    fakes.prompts.expect(
        PromptIcon::Exclamation, "Restore Function",
        QStringLiteral(
            "The program was ended while it was restoring a backup. Your files have been put "
            "back exactly as they were before that restore.\nThese files were found in the restore's "
            "hidden folders, but are neither yours nor the copies read from the backup (another "
            "program changed them or put them there), so they have been kept in %1: Notes.txt")
            .arg(home + aside));
    RestoreJournal::recoverAtStart(scene.into.folder(), fakes.prompts, {},
                                   [](const QString& at) { return at == u"journal removed"; });
    QString why;
    QVERIFY2(fakes.prompts.verifyDone(&why), qPrintable(why));
    QVERIFY(!scene.into.has(QStringLiteral(".restore-journal")));
    QMap<QString, QByteArray> expected = scene.before;
    expected.insert(aside + u'/', "<folder>");
    startTwice(scene.into.folder(), fakes.prompts, expected);
    QCOMPARE(scene.into.bytes(aside + QStringLiteral("/Notes.txt")), theirs);
}

void TestRestoreJournal::journalLineThatCannotBeAdded_data()
{
    QTest::addColumn<int>("failing");
    QTest::newRow("the first line") << 1;
    QTest::newRow("a later line") << 3;
}

// A line the swap adds to its record as it moves a file cannot be written (the disk
// full): the swap stops there and puts everything back, and says why; it never goes on
// with a record that could not tell another program's change later.
void TestRestoreJournal::journalLineThatCannotBeAdded()
{
    QFETCH(int, failing);
    Scene scene;
    FakeSeams fakes;
    fakes.prompts.expect(PromptIcon::Question, "Delete Files", RestoreConfirmation, PromptAnswer::Yes);
    fakes.prompts.expect(PromptIcon::Critical, "Restore Function",
                         RestoreStopped + QStringLiteral("\nThe restore could not add to its record in the "
                                                         "program folder: No space left on device"));
    RecordingProgress progress;
    int lines = 0;
    scene.run(fakes, progress, [&](UserFilesRestore& restore) {
        restore.setJournalLineFault([&](const QByteArray&) { return ++lines == failing; });
    });
    QString why;
    QVERIFY2(fakes.prompts.verifyDone(&why), qPrintable(why));
    QCOMPARE(lines, failing);
    QVERIFY(progress.statusText != QStringLiteral("Restoration Completed"));
    QCOMPARE(snapshot(scene.into.path()), scene.before);
}

void TestRestoreJournal::oneStartEndsIt_data()
{
    QTest::addColumn<QString>("killedAfter");
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("file");
    // Action3.Fil has a sum and is exchanged with the user's; Photobk3.Fil is the
    // catalogue's record, put together from the disks of its series; Action1.Fil, the
    // user's unchanged since the backup and so identical to the set's copy, is not moved
    // yet at the first three kill points.
    const QStringList kills = {QStringLiteral("journal written"), QStringLiteral("moved in Action0.Fil"),
                               QStringLiteral("moved in Action3.Fil"),
                               QStringLiteral("moved in Photobk3.Fil"), QStringLiteral("synced")};
    const QStringList changes = {QStringLiteral("none"),
                                 QStringLiteral("chmod -R"),
                                 QStringLiteral("chown -R"),
                                 QStringLiteral("access times put back"),
                                 QStringLiteral("an extended attribute"),
                                 QStringLiteral("hard links made"),
                                 QStringLiteral("cp -a"),
                                 QStringLiteral("identical files linked")};
    for (const QString& file :
         {QStringLiteral("Action3.Fil"), QStringLiteral("Photobk3.Fil"), QStringLiteral("Action1.Fil")}) {
        for (const QString& kill : kills) {
            for (const QString& change : changes)
                QTest::addRow("%s, killed after %s, %s", qPrintable(file), qPrintable(kill),
                              qPrintable(change))
                    << kill << change << file;
        }
    }
}

// The restore killed at a point of the swap, and before the next start another program
// changes every copy of one file (in the program folder and the hidden folders) in a way
// that keeps its bytes. That one start ends the restore: the folder is byte for byte the
// one before the restore, or the set once the swap was whole, with nothing hidden left
// but the kept folder; the start after says nothing.
void TestRestoreJournal::oneStartEndsIt()
{
    QFETCH(QString, killedAfter);
    QFETCH(QString, change);
    QFETCH(QString, file);
    // One set for the whole table, the program folder made again for each case.
    static std::unique_ptr<Scene> shared;
    if (!shared) {
        shared = std::make_unique<Scene>();
        shared->into.put(QStringLiteral("Action1.Fil"), shared->set.value(QStringLiteral("Action1.Fil")));
        shared->into.put(QStringLiteral("Photobk3.Fil"), "the user's own catalogue records");
        shared->before = snapshot(shared->into.path());
    }
    Scene& scene = *shared;
    scene.reset();
    bool killed = false;
    scene.restore([&](const QString& at) { return killed = killed || at == killedAfter; });
    QVERIFY(killed);
    QVERIFY(scene.into.has(QStringLiteral(".restore-journal")));
    const QString home = scene.into.path() + u'/';
    for (const QString& path : copiesOf(home, file))
        changeCopy(home, path, change);
    scene.start();
    endedInOneStart(scene, QStringLiteral("the first start"));
    QVERIFY(QDir(home).entryList({QStringLiteral(".restore-*")}, QDir::AllEntries | QDir::Hidden).isEmpty());
    QCOMPARE(snapshot(scene.into.path()), killedAfter == u"synced" ? scene.set : scene.before);
}

void TestRestoreJournal::stagedCopyEdited_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<bool>("afterItsExchange");
    QTest::addColumn<bool>("killed");
    for (const char* edit : {"write", "cut", "link", "replace"}) {
        for (const bool after : {false, true}) {
            for (const bool killed : {false, true})
                QTest::addRow("%s, %s its exchange, %s", edit, after ? "after" : "before",
                              killed ? "the program killed" : "the swap going on")
                    << QString::fromLatin1(edit) << after << killed;
        }
    }
}

// Another program edits the set's copy of Action3.Fil: in the stage before the swap
// exchanges it with the user's, or in the program folder just after. Written into, cut
// short, replaced by a link or by a new file at its name, it is neither the user's nor
// the set's: the swap (or, killed, the next start) puts the user's own file back, moves
// the edited copy into the kept folder and names it, and the start after says nothing.
void TestRestoreJournal::stagedCopyEdited()
{
    QFETCH(QString, edit);
    QFETCH(bool, afterItsExchange);
    QFETCH(bool, killed);
    Scene scene;
    const QString home = scene.into.path() + u'/';
    const QString outside = scene.source.path() + QStringLiteral("/elsewhere.txt");
    QByteArray theirs;
    QString kept;
    const QString when =
        afterItsExchange ? QStringLiteral("moved in Action3.Fil") : QStringLiteral("moved in Action0.Fil");
    bool done = false;
    FakeSeams fakes;
    fakes.prompts.expect(PromptIcon::Question, "Delete Files", RestoreConfirmation, PromptAnswer::Yes);
    RecordingProgress progress;
    scene.run(fakes, progress, [&](UserFilesRestore& restore) {
        restore.setCutPoint([&](const QString& at) {
            if (at != when || done)
                return false;
            done = true;
            kept = keptFolderOf(home);
            const QString copy = afterItsExchange
                                     ? home + QStringLiteral("Action3.Fil")
                                     : home + hiddenFolder(home, QStringLiteral(".restore-staging-")) +
                                           QStringLiteral("/Action3.Fil");
            const QByteArray file = QFile::encodeName(copy);
            theirs = scene.set.value(QStringLiteral("Action3.Fil"));
            if (edit == u"write") {
                theirs.replace(0, 5, "XXXXX");
                const int fd = ::open(file.constData(), O_WRONLY | O_CLOEXEC);
                [&] { QVERIFY(fd >= 0); }();
                [&] { QCOMPARE(::write(fd, "XXXXX", 5), ssize_t(5)); }();
                ::close(fd);
            } else if (edit == u"cut") {
                theirs.clear();
                [&] { QCOMPARE(::truncate(file.constData(), 0), 0); }();
            } else if (edit == u"link") {
                theirs = QFile::encodeName(outside);
                [&] { QCOMPARE(::unlink(file.constData()), 0); }();
                [&] { QCOMPARE(::symlink(theirs.constData(), file.constData()), 0); }();
            } else {
                theirs = "saved anew by another program";
                putRaw(QFileInfo(copy).path(), QStringLiteral("Action3.Fil.new"), theirs);
                [&] { QCOMPARE(::rename((file + ".new").constData(), file.constData()), 0); }();
            }
            if (!killed)
                fakes.prompts.expect(PromptIcon::Critical, "Restore Function",
                                     RestoreStopped +
                                         QStringLiteral("\nAction3.Fil was moved or replaced by another "
                                                        "program while the restore put the files in place.") +
                                         MovedAside + home + kept + QStringLiteral(": Action3.Fil"));
            return killed;
        });
    });
    QVERIFY(done);
    QString why;
    QVERIFY2(fakes.prompts.verifyDone(&why), qPrintable(why));
    QVERIFY(progress.statusText != QStringLiteral("Restoration Completed"));
    if (killed) {
        fakes.prompts.expect(
            PromptIcon::Exclamation, "Restore Function",
            QStringLiteral("The program was ended while it was restoring a backup. Your files have been put "
                           "back exactly as they were before that restore.") +
                (afterItsExchange
                     ? MovedAside + home + kept + QStringLiteral(": Action3.Fil")
                     : QStringLiteral("\nThese files were found in the restore's hidden folders, but "
                                      "are neither yours nor the copies read from the backup (another "
                                      "program changed them or put them there), so they have been "
                                      "kept in %1: Action3.Fil")
                           .arg(home + kept)));
    }
    QMap<QString, QByteArray> expected = scene.before;
    expected.insert(kept + u'/', "<folder>");
    startTwice(scene.into.folder(), fakes.prompts, expected);
    const QString keptCopy = home + kept + QStringLiteral("/Action3.Fil");
    if (edit == u"link")
        QCOMPARE(QFile::encodeName(QFileInfo(keptCopy).symLinkTarget()), theirs);
    else
        QCOMPARE(scene.into.bytes(kept + QStringLiteral("/Action3.Fil")), theirs);
}

void TestRestoreJournal::sumsThatProveNothing_data()
{
    QTest::addColumn<QString>("sums");
    QTest::addColumn<QString>("killedAfter");
    for (const char* sums : {"gone", "cut short", "a byte changed", "of the earlier program"}) {
        for (const char* kill : {"moved in Action3.Fil", "moved in Photobk3.Fil", "synced"})
            QTest::addRow("%s, killed after %s", sums, kill)
                << QString::fromLatin1(sums) << QString::fromLatin1(kill);
    }
}

// Sums that are gone or spoilt, or written by the earlier program (which writes none, and
// no line before a move), prove nothing, and every file's marks have changed (chmod -R):
// one start still ends the restore, whatever it can no longer prove kept and named.
void TestRestoreJournal::sumsThatProveNothing()
{
    QFETCH(QString, sums);
    QFETCH(QString, killedAfter);
    Scene scene;
    bool killed = false;
    scene.restore([&](const QString& at) { return killed = killed || at == killedAfter; });
    QVERIFY(killed);
    const QString home = scene.into.path() + u'/';
    const QString path = home + QStringLiteral(".restore-sums");
    QByteArray bytes = scene.into.bytes(QStringLiteral(".restore-sums"));
    if (sums == u"gone") {
        QVERIFY(QFile::remove(path));
    } else if (sums == u"of the earlier program") {
        // No sums, and a journal without the lines before the moves.
        QVERIFY(QFile::remove(path));
        QByteArray journal = scene.into.bytes(QStringLiteral(".restore-journal"));
        QByteArray kept;
        for (const QByteArray& line : journal.split('\n')) {
            if (!line.startsWith("moving"))
                kept += line + '\n';
        }
        kept.chop(1);
        QVERIFY(QFile::remove(home + QStringLiteral(".restore-journal")));
        scene.into.put(QStringLiteral(".restore-journal"), kept);
    } else {
        if (sums == u"cut short")
            bytes.chop(10);
        else
            bytes[bytes.size() / 2] = bytes.at(bytes.size() / 2) == 'a' ? 'b' : 'a';
        QVERIFY(QFile::remove(path));
        scene.into.put(QStringLiteral(".restore-sums"), bytes);
    }
    for (const QString& name : FolderImage::of(scene.into.path()).files.keys())
        changeMarksOnly(home + name, QStringLiteral("chmod -R"));
    scene.start();
    endedInOneStart(scene, QStringLiteral("the first start"));
}

// The program runs as a normal user and the restore's sums cannot be read: the start
// could not look, and keeps everything exactly as it is, and says so; once they can be
// read, one start ends the restore.
void TestRestoreJournal::sumsThatCannotBeRead()
{
    Scene scene;
    scene.restore([](const QString& at) { return at == u"moved in Action3.Fil"; });
    const QString home = scene.into.path() + u'/';
    const QByteArray sums = QFile::encodeName(home + QStringLiteral(".restore-sums"));
    const auto giveBack = qScopeGuard([&] { ::chmod(sums.constData(), 0600); });
    const FolderImage killed = FolderImage::of(scene.into.path());
    for (const QString& name : killed.files.keys())
        changeMarksOnly(home + name, QStringLiteral("chmod -R"));
    FakeSeams fakes;
    {
        AsANormalUser user;
        QCOMPARE(::chmod(sums.constData(), 0), 0);
        fakes.prompts.expect(
            PromptIcon::Critical, "Restore Function",
            QStringLiteral(
                "The program was ended while it was restoring a backup.\nThe sums the restore keeps of its "
                "files (%1.restore-sums) could not be read (Permission denied). Nothing has been moved or "
                "removed: both hidden folders of the restore and its record (.restore-journal in the "
                "program folder) are kept exactly as they are. Once the program can read that file "
                "again, its next start will end the restore.")
                .arg(home));
        startTelling(scene.into.folder(), fakes.prompts);
        QString why;
        QVERIFY2(fakes.prompts.verifyDone(&why), qPrintable(why));
    }
    // Given back first: a normal user running the tests could not read the sums either.
    QCOMPARE(::chmod(sums.constData(), 0600), 0);
    QCOMPARE(FolderImage::of(scene.into.path()).files, killed.files);
    // Their rights changed, not their bytes: the folder is back exactly.
    fakes.prompts.expect(PromptIcon::Information, "Restore Function",
                         "The program was ended while it was restoring a backup. Your files have been put "
                         "back exactly as they were before that restore.");
    startTwice(scene.into.folder(), fakes.prompts, scene.before);
}

// What another program adds to the restore's files is not believed: a "changed" line
// after the sums' seal names no file as changed. A folder it makes in the stage is not
// one of the user's files: it is kept and named once.
void TestRestoreJournal::whatAnotherProgramAddsIsNotBelieved()
{
    Scene scene;
    scene.restore([](const QString& at) { return at == u"moved in Action3.Fil"; });
    const QString home = scene.into.path() + u'/';
    QFile sums(home + QStringLiteral(".restore-sums"));
    QVERIFY(sums.open(QIODevice::Append));
    sums.write("changed Action3.Fil\nchanged Wksht9.Fil\n");
    sums.close();
    const QString stage = hiddenFolder(home, QStringLiteral(".restore-staging-"));
    const QString kept = keptFolderOf(home);
    QVERIFY(QDir(home + stage).mkpath(QStringLiteral("Scans/2026")));
    putRaw(home + stage + QStringLiteral("/Scans"), QStringLiteral("page1.txt"), "a scan");
    FakeSeams fakes;
    fakes.prompts.expect(
        PromptIcon::Exclamation, "Restore Function",
        QStringLiteral("The program was ended while it was restoring a backup. Your files have been put back "
                       "exactly as they were before that restore.") +
            FolderMovedAside + home + kept + QStringLiteral(": Scans"));
    QMap<QString, QByteArray> expected = scene.before;
    expected.insert(kept + u'/', "<folder>");
    startTwice(scene.into.folder(), fakes.prompts, expected);
    QCOMPARE(scene.into.bytes(kept + QStringLiteral("/Scans/page1.txt")), QByteArray("a scan"));
}

void TestRestoreJournal::discardedFolderWithoutRights_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("no rights at all") << 0;
    QTest::newRow("read only") << 0500;
}

// A folder the program marked discarded, whose rights another program took away (its
// own and a folder's in it): the program owns it, gives them back and removes it.
void TestRestoreJournal::discardedFolderWithoutRights()
{
    QFETCH(int, mode);
    TempProgramFolder tmp;
    const QString discarded = QStringLiteral(".restore-discarded-Ab3dEf");
    QVERIFY(QDir(tmp.path()).mkpath(discarded + QStringLiteral("/inner")));
    tmp.put(discarded + QStringLiteral("/Action1.Fil"), "an earlier document");
    tmp.put(discarded + QStringLiteral("/inner/Notes.fil"), "earlier notes");
    tmp.put(QStringLiteral("Stat1.Fil"), "the statuses");
    const QByteArray folder = QFile::encodeName(tmp.path() + u'/' + discarded);
    const auto giveBack = qScopeGuard([&] {
        ::chmod((folder + "/inner").constData(), 0700);
        ::chmod(folder.constData(), 0700);
    });
    AsANormalUser user;
    QCOMPARE(::chmod((folder + "/inner").constData(), mode_t(mode)), 0);
    QCOMPARE(::chmod(folder.constData(), mode_t(mode)), 0);
    FakeSeams fakes;
    startTwice(tmp.folder(), fakes.prompts, {{"Stat1.Fil", "the statuses"}});
}

void TestRestoreJournal::powerCutAfterAnyKill_data()
{
    QTest::addColumn<bool>("cannotExchange");
    QTest::newRow("the volume exchanging") << false;
    QTest::newRow("the volume unable to exchange") << true;
}

// The power goes at any point of the swap, and the volume keeps its renames but loses
// the lines the swap had added to its record after the seal, all of them or all but the
// first few. What the sealed record knows of each file (its marks, its bytes against the
// sums) decides where it stands: one start leaves the folder exactly as it was, or the
// set once the swap was whole, says only that, and the next start is silent.
void TestRestoreJournal::powerCutAfterAnyKill()
{
    QFETCH(bool, cannotExchange);
    Scene scene;
    QStringList steps;
    scene.restore([&](const QString& step) { return steps.append(step), false; }, {}, nullptr,
                  cannotExchange);
    const QString journalPath = scene.into.path() + QStringLiteral("/.restore-journal");
    int states = 0;
    for (qsizetype cut = 0; cut < steps.size(); ++cut) {
        scene.reset();
        qsizetype at = 0;
        scene.restore([&](const QString&) { return at++ == cut; }, {}, nullptr, cannotExchange);
        if (!QFileInfo::exists(journalPath))
            continue;
        const CutBackJournal journal(scene.into.bytes(".restore-journal"));
        const QHash<quint64, timespec> atTheKill = ChangeTimes::of(scene.into.path());
        const FolderImage killed = FolderImage::of(scene.into.path(), true);
        for (qsizetype kept = 0; kept <= journal.lines.size(); ++kept) {
            const QString where = QStringLiteral("killed after %1, %2 of %3 later lines kept")
                                      .arg(steps.at(cut))
                                      .arg(kept)
                                      .arg(journal.lines.size());
            killed.restore(scene.into.path());
            QFile file(journalPath);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(journal.withFirst(kept, atTheKill, ChangeTimes::of(scene.into.path())));
            file.close();
            // The start as the program makes it: its words are true of the folder it leaves.
            FakeSeams fakes;
            startTelling(scene.into.folder(), fakes.prompts);
            const QList<Prompt> told = fakes.prompts.shown();
            fakes.prompts.verifyDone();
            const QMap<QString, QByteArray> after = snapshot(scene.into.path());
            QVERIFY2(after == scene.before || after == scene.set, qPrintable(where));
            QVERIFY2(told.size() == 1, qPrintable(where));
            const QStringList trueWords =
                after == scene.before
                    ? QStringList{PutBackExactly}
                    : QStringList{CompletedByTheStart, CompletedLeftFolders, CompletedLeftRecord};
            QVERIFY2(trueWords.contains(told.first().text), qPrintable(where + u' ' + told.first().text));
            endedInOneStart(scene, where);
            ++states;
        }
    }
    QVERIFY(states > steps.size());
}

void TestRestoreJournal::lineAnotherProgramAppends_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::newRow("a line of its own") << QByteArray("# checked by the sync tool\n");
    QTest::newRow("a line about a name the restore does not know") << QByteArray("moving Unknown.Fil\n");
    QTest::newRow("a line cut short, which the swap's next line then ends") << QByteArray("out 1:2:3");
}

// Another program appends a line to the record while the swap is still adding its own:
// the swap's later lines are still read, and in any case the sealed marks decide. Killed
// after the set's copy of Action3.Fil is in, one start puts the folder back exactly.
void TestRestoreJournal::lineAnotherProgramAppends()
{
    QFETCH(QByteArray, line);
    Scene scene;
    const QString journalPath = scene.into.path() + QStringLiteral("/.restore-journal");
    scene.restore([&](const QString& at) {
        if (at == u"moved out Wksht9.Fil") {
            QFile file(journalPath);
            [&] { QVERIFY(file.open(QIODevice::Append)); }();
            file.write(line);
        }
        return at == u"moved in Photobk3.Fil";
    });
    QVERIFY(scene.into.has(QStringLiteral(".restore-journal")));
    FakeSeams fakes;
    fakes.prompts.expect(PromptIcon::Information, "Restore Function",
                         "The program was ended while it was restoring a backup. Your files have been put "
                         "back exactly as they were before that restore.");
    startTwice(scene.into.folder(), fakes.prompts, scene.before);
}

void TestRestoreJournal::somethingInThePlansWay_data()
{
    QTest::addColumn<QString>("place");
    QTest::addColumn<bool>("folder");
    for (const char* place : {"program folder", "stage", "replaced-files folder"}) {
        QTest::addRow("a folder in the %s", place) << QString::fromLatin1(place) << true;
        QTest::addRow("a stray file in the %s", place) << QString::fromLatin1(place) << false;
    }
}

// Another program puts a folder, or a file of its own, at a name of the record where
// nothing stood: in the program folder, the stage or the folder of the replaced files, at
// a name the swap exchanges, one only the set has or one only the user had, before the
// swap is whole or after. One start moves it into the kept folder and names it, then
// carries out its plan: the folder exactly as it was, or the set once the swap was
// whole. Nothing waits for a next start, which is silent.
void TestRestoreJournal::somethingInThePlansWay()
{
    QFETCH(QString, place);
    QFETCH(bool, folder);
    static std::unique_ptr<Scene> shared;
    if (!shared)
        shared = std::make_unique<Scene>();
    Scene& scene = *shared;
    const QString home = scene.into.path() + u'/';
    int cases = 0;
    for (const QString& kill : {QStringLiteral("moved out Wksht9.Fil"),
                                QStringLiteral("moved in Action3.Fil"), QStringLiteral("synced")}) {
        for (const QString& name :
             {QStringLiteral("Action3.Fil"), QStringLiteral("Action0.Fil"), QStringLiteral("Wksht9.Fil")}) {
            const QString where = QStringLiteral("%1, killed after %2").arg(name, kill);
            scene.reset();
            scene.restore([&](const QString& at) { return at == kill; });
            QVERIFY2(scene.into.has(QStringLiteral(".restore-journal")), qPrintable(where));
            const QString in = place == u"program folder" ? home
                               : place == u"stage"
                                   ? home + hiddenFolder(home, QStringLiteral(".restore-staging-")) + u'/'
                                   : home + hiddenFolder(home, QStringLiteral(".restore-replaced-")) + u'/';
            if (RestoreJournal::present(in + name))
                continue;
            if (folder) {
                QVERIFY(QDir().mkpath(in + name));
                putRaw(in + name, QStringLiteral("note.txt"), "another program's note");
            } else {
                putRaw(in, name, "another program's file");
            }
            const QString kept = keptFolderOf(home);
            const RestoreJournal::Outcome outcome = startUntold(scene.into.folder());
            QVERIFY2(outcome.kept.isEmpty() && outcome.keptInStaging.isEmpty() &&
                         outcome.refusedWhy.isEmpty(),
                     qPrintable(where + u' ' + outcome.refusedWhy));
            // A folder is named as one, never among the files.
            QVERIFY2((outcome.strange + outcome.movedAside + outcome.unproven).contains(name) != folder,
                     qPrintable(where));
            QVERIFY2(outcome.folders.contains(name) == folder, qPrintable(where));
            QVERIFY2(outcome.changed.isEmpty() && outcome.lost.isEmpty(), qPrintable(where));
            if (folder)
                QVERIFY2(scene.into.bytes(kept + u'/' + name + QStringLiteral("/note.txt")) ==
                             "another program's note",
                         qPrintable(where));
            else
                QVERIFY2(scene.into.bytes(kept + u'/' + name) == "another program's file", qPrintable(where));
            QMap<QString, QByteArray> after = snapshot(scene.into.path());
            QVERIFY2(after.remove(kept + u'/') == 1, qPrintable(where));
            QVERIFY2(after == (kill == u"synced" ? scene.set : scene.before), qPrintable(where));
            endedInOneStart(scene, where);
            ++cases;
        }
    }
    QVERIFY(cases > 0);
}

void TestRestoreJournal::folderAtTheSumsName_data()
{
    QTest::addColumn<QString>("killedAfter");
    QTest::addColumn<bool>("completed");
    QTest::newRow("swap cut short") << QStringLiteral("moved in Action3.Fil") << false;
    QTest::newRow("record says completed") << QStringLiteral("completion written") << true;
}

// Another program puts a folder at the name of the sums the restore keeps beside its
// record: the sums are then not there, and the files are known by the record's marks. One
// start puts the folder back (or, where the record says the restore completed, tidies it
// up), moves that folder into the kept folder and names it.
void TestRestoreJournal::folderAtTheSumsName()
{
    QFETCH(QString, killedAfter);
    QFETCH(bool, completed);
    Scene scene;
    scene.restore([&](const QString& at) { return at == killedAfter; });
    const QString home = scene.into.path() + u'/';
    QVERIFY(QFile::remove(home + QStringLiteral(".restore-sums")));
    QVERIFY(QDir().mkpath(home + QStringLiteral(".restore-sums")));
    putRaw(home + QStringLiteral(".restore-sums"), QStringLiteral("note.txt"), "another program's note");
    const QString kept = keptFolderOf(home);
    const QString keptLine =
        QStringLiteral("\nThese stood at the names of the restore's own records and "
                       "folders, but are not what it made, so they have been moved to %1: "
                       ".restore-sums")
            .arg(home + kept);
    FakeSeams fakes;
    if (completed)
        fakes.prompts.expect(PromptIcon::Information, "Restore Function",
                             QStringLiteral("A backup had been restored completely; only the record of that "
                                            "restore and its hidden folders had been left in the program "
                                            "folder. The record has now been removed, and the hidden folders "
                                            "are being removed.") +
                                 keptLine);
    else
        fakes.prompts.expect(PromptIcon::Exclamation, "Restore Function",
                             QStringLiteral("The program was ended while it was restoring a backup. Your "
                                            "files have been put back exactly as they were before that "
                                            "restore.") +
                                 keptLine);
    QMap<QString, QByteArray> expected = completed ? scene.set : scene.before;
    expected.insert(kept + u'/', "<folder>");
    startTwice(scene.into.folder(), fakes.prompts, expected);
    QCOMPARE(scene.into.bytes(kept + QStringLiteral("/.restore-sums/note.txt")),
             QByteArray("another program's note"));
}

void TestRestoreJournal::stageRemoved_data()
{
    QTest::addColumn<QString>("killedAfter");
    QTest::addColumn<QStringList>("lost");
    QTest::newRow("before any file of the set was in")
        << QStringLiteral("moved out Wksht9.Fil") << QStringList();
    QTest::newRow("after an exchange")
        << QStringLiteral("moved in Action3.Fil") << QStringList{QStringLiteral("Action3.Fil")};
}

// Another program removes the stage while the restore is cut short. A place that is gone
// holds nothing: one start takes the set's copies out, puts back the user's files that
// wait in the folder of the replaced files, and names those that were in the stage; the
// set's copies at their names stay, as the only versions of those records left.
void TestRestoreJournal::stageRemoved()
{
    QFETCH(QString, killedAfter);
    QFETCH(QStringList, lost);
    Scene scene;
    scene.restore([&](const QString& at) { return at == killedAfter; });
    const QString home = scene.into.path() + u'/';
    QVERIFY(QDir(home + hiddenFolder(home, QStringLiteral(".restore-staging-"))).removeRecursively());
    FakeSeams fakes;
    if (lost.isEmpty())
        fakes.prompts.expect(PromptIcon::Information, "Restore Function",
                             "The program was ended while it was restoring a backup. Your files have been "
                             "put back exactly as they were before that restore.");
    else
        fakes.prompts.expect(PromptIcon::Exclamation, "Restore Function",
                             "The program was ended while it was restoring a backup. Your other files have "
                             "been put back as they were before that restore." +
                                 FromBackup + lost.join(u", "));
    QMap<QString, QByteArray> expected = scene.before;
    for (const QString& name : lost)
        expected.insert(name, scene.set.value(name));
    startTwice(scene.into.folder(), fakes.prompts, expected);
}

void TestRestoreJournal::setsCopyMarkedAfterItsExchange_data()
{
    QTest::addColumn<QString>("act");
    QTest::addColumn<bool>("completes");
    QTest::newRow("its rights changed") << QStringLiteral("chmod -R") << true;
    QTest::newRow("a hard link made and removed") << QStringLiteral("hard links made") << true;
    QTest::newRow("written into, its time put back") << QStringLiteral("write") << false;
}

// Just after the set's copy of Action3.Fil is exchanged into the program folder, another
// program changes its marks alone: its bytes against the sum prove it the set's copy, and
// the restore completes. Written into with its time put back, it is not the set's copy
// any more: the swap stops and puts the user's files back.
void TestRestoreJournal::setsCopyMarkedAfterItsExchange()
{
    QFETCH(QString, act);
    QFETCH(bool, completes);
    Scene scene;
    const QString home = scene.into.path() + u'/';
    FakeSeams fakes;
    fakes.prompts.expect(PromptIcon::Question, "Delete Files", RestoreConfirmation, PromptAnswer::Yes);
    if (!completes)
        fakes.prompts.expectContaining(PromptIcon::Critical, "Restore Function",
                                       "Action3.Fil was moved or replaced by another program");
    RecordingProgress progress;
    scene.run(fakes, progress, [&](UserFilesRestore& restore) {
        restore.setCutPoint([&](const QString& at) {
            if (at != u"moved in Action3.Fil")
                return false;
            const QString path = home + QStringLiteral("Action3.Fil");
            struct stat moved;
            [&] { QCOMPARE(::lstat(QFile::encodeName(path).constData(), &moved), 0); }();
            waitForALaterTick(home, moved);
            if (act != u"write")
                return changeMarksOnly(path, act), false;
            const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CLOEXEC);
            [&] { QVERIFY(fd >= 0); }();
            [&] { QCOMPARE(::write(fd, "XXXXX", 5), ssize_t(5)); }();
            const timespec times[2] = {moved.st_atim, moved.st_mtim};
            [&] { QCOMPARE(::futimens(fd, times), 0); }();
            ::close(fd);
            return false;
        });
    });
    QString why;
    QVERIFY2(fakes.prompts.verifyDone(&why), qPrintable(why));
    QCOMPARE(progress.statusText == QStringLiteral("Restoration Completed"), completes);
    QMap<QString, QByteArray> after = snapshot(scene.into.path());
    after.removeIf([](const auto& entry) { return entry.key().startsWith(QLatin1String(".restore-kept-")); });
    QCOMPARE(after, completes ? scene.set : scene.before);
}

// A completed restore's record that the system will not let the start remove (the
// program folder not writable): the start says what the user must do, and once that is
// done, one start removes it and the next says nothing.
void TestRestoreJournal::recordTheSystemKeeps()
{
    TempProgramFolder tmp;
    tmp.put(QStringLiteral("Stat1.Fil"), "the restored statuses");
    tmp.put(QStringLiteral(".restore-journal"),
            journalWithIds(QStringLiteral(".restore-staging-Ab3dEf"),
                           QStringLiteral(".restore-replaced-Gh5jKl"), {},
                           {{"Stat1.Fil", idOf(tmp.path() + QStringLiteral("/Stat1.Fil"))}}, "completed"));
    const QByteArray home = QFile::encodeName(tmp.path());
    const auto giveBack = qScopeGuard([&] { ::chmod(home.constData(), 0700); });
    {
        AsANormalUser user;
        QCOMPARE(::chmod(home.constData(), 0500), 0);
        FakeSeams fakes;
        fakes.prompts.expect(
            PromptIcon::Exclamation, "Restore Function",
            "A backup had been restored completely; only the record of that restore had been "
            "left in the program folder. Its record (.restore-journal in the program folder) "
            "could not be removed (Permission denied): give the program the right to change "
            "the program folder (on a disk mounted read-only, mount it for writing), then "
            "start it again.");
        RestoreJournal::recoverAtStart(tmp.folder(), fakes.prompts);
        QVERIFY2(fakes.prompts.report().isEmpty(), qPrintable(fakes.prompts.report()));
    }
    QCOMPARE(::chmod(home.constData(), 0700), 0);
    FakeSeams fakes;
    fakes.prompts.expect(PromptIcon::Information, "Restore Function",
                         "A backup had been restored completely; only the record of that restore had been "
                         "left in the program folder. It has now been removed.");
    startTwice(tmp.folder(), fakes.prompts, {{"Stat1.Fil", "the restored statuses"}});
}

// Killed after an exchange, and the program folder then not writable: the start can move
// nothing back, says so once for each file with the system's reason and what to do, and
// keeps everything where it is; once the right is back, one start puts the folder back.
void TestRestoreJournal::startTheSystemRefuses()
{
    Scene scene;
    scene.restore([](const QString& at) { return at == u"moved in Action3.Fil"; });
    const QString home = scene.into.path() + u'/';
    const QString stage = home + hiddenFolder(home, QStringLiteral(".restore-staging-"));
    const QString replaced = home + hiddenFolder(home, QStringLiteral(".restore-replaced-"));
    const QByteArray folder = QFile::encodeName(scene.into.path());
    const auto giveBack = qScopeGuard([&] { ::chmod(folder.constData(), 0700); });
    const QMap<QString, QByteArray> atTheKill = snapshot(scene.into.path());
    {
        AsANormalUser user;
        QCOMPARE(::chmod(folder.constData(), 0500), 0);
        FakeSeams fakes;
        fakes.prompts.expect(
            PromptIcon::Critical, "Restore Function",
            "The program was ended while it was restoring a backup, and some of your earlier files could "
            "not be put back yet. They are kept, and the next start will try again: in " +
                replaced + ", Wksht9.Fil; in " + stage +
                ", Action3.Fil\nThese copies read from the backup are still in the program folder, and the "
                "next start will take them out: Action0.Fil, Action1.Fil, Action2.Fil\nThe system refused "
                "to move them (Permission denied): give the program the right to change the program folder "
                "and its hidden folders, then start it again.");
        startTelling(scene.into.folder(), fakes.prompts);
        QVERIFY2(fakes.prompts.report().isEmpty(), qPrintable(fakes.prompts.report()));
        QCOMPARE(snapshot(scene.into.path()), atTheKill);
    }
    QCOMPARE(::chmod(folder.constData(), 0700), 0);
    FakeSeams fakes;
    fakes.prompts.expect(PromptIcon::Information, "Restore Function",
                         "The program was ended while it was restoring a backup. Your files have been put "
                         "back exactly as they were before that restore.");
    startTwice(scene.into.folder(), fakes.prompts, scene.before);
}

// A restore killed at any step, its hidden folders freed on the sweeper: wherever the
// folder ends as the set, the user learns it, from the restore itself ("Restoration
// Completed") or from the next start.
void TestRestoreJournal::everyCompletionIsTold()
{
    Scene scene;
    FolderSweeper freeing;
    QStringList steps;
    scene.restore([&](const QString& step) { return steps.append(step), false; }, {}, &freeing);
    freeing.waitForAll();
    for (qsizetype cut = 0; cut < steps.size(); ++cut) {
        const QString where = QStringLiteral("killed after %1").arg(steps.at(cut));
        scene.reset();
        FakeSeams fakes;
        fakes.prompts.expect(PromptIcon::Question, "Delete Files", RestoreConfirmation, PromptAnswer::Yes);
        RecordingProgress progress;
        qsizetype at = 0;
        scene.run(fakes, progress, [&](UserFilesRestore& restore) {
            restore.setCutPoint([&](const QString&) { return at++ == cut; });
            restore.setSweeper(&freeing);
        });
        freeing.waitForAll();
        const bool toldByTheRestore = progress.statusText == QStringLiteral("Restoration Completed");
        const RestoreJournal::Outcome outcome = startUntold(scene.into.folder());
        if (snapshot(scene.into.path()) == scene.set)
            QVERIFY2(toldByTheRestore || outcome.recovery != RestoreJournal::Recovery::Nothing,
                     qPrintable(where));
    }
}

// Another program makes a folder at the name of a user's file that waits among the
// replaced files while the start is already putting the folder back: the start moves it
// into the kept folder and puts the user's file back, in that one start.
void TestRestoreJournal::somethingComesInTheWayDuringTheStart()
{
    Scene scene;
    scene.restore([](const QString& at) { return at == u"moved in Action3.Fil"; });
    const QString home = scene.into.path() + u'/';
    const QString kept = keptFolderOf(home);
    const QString name = QStringLiteral("Wksht9.Fil");
    bool made = false;
    const RestoreJournal::Outcome outcome = RestoreJournal::recover(scene.into.folder(), [&](const QString&) {
        if (!made && !QFileInfo::exists(home + name)) {
            made = QDir().mkdir(home + name);
            putRaw(home + name, QStringLiteral("note.txt"), "another program's note");
        }
        return false;
    });
    QVERIFY(made);
    QCOMPARE(outcome.recovery, RestoreJournal::Recovery::RolledBack);
    QCOMPARE(outcome.movedAside, QStringList{name});
    QCOMPARE(scene.into.bytes(kept + u'/' + name + QStringLiteral("/note.txt")),
             QByteArray("another program's note"));
    QMap<QString, QByteArray> expected = scene.before;
    expected.insert(kept + u'/', "<folder>");
    FolderSweeper sweeper;
    RestoreStage::sweepLeftovers(scene.into.folder(), sweeper);
    sweeper.waitForAll();
    QCOMPARE(snapshot(scene.into.path()), expected);
    endedInOneStart(scene, QStringLiteral("the start after"));
}

void TestRestoreJournal::folderWhereTheSetsCopyWas_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("a name the swap exchanged") << QStringLiteral("Action3.Fil");
    QTest::newRow("a name only the set has") << QStringLiteral("Action0.Fil");
}

// The swap was whole when the program was killed, and then another program put a folder
// where the set's copy of a file was. The set is no longer whole: one start moves the
// folder into the kept folder, names it, and puts the user's files back exactly.
void TestRestoreJournal::folderWhereTheSetsCopyWas()
{
    QFETCH(QString, name);
    Scene scene;
    scene.restore([](const QString& at) { return at == u"synced"; });
    const QString home = scene.into.path() + u'/';
    const QString kept = keptFolderOf(home);
    QVERIFY(QFile::remove(home + name));
    QVERIFY(QDir().mkdir(home + name));
    putRaw(home + name, QStringLiteral("note.txt"), "another program's note");
    FakeSeams fakes;
    fakes.prompts.expect(PromptIcon::Exclamation, "Restore Function",
                         "The program was ended while it was restoring a backup. Your files have been put "
                         "back exactly as they were before that restore." +
                             FolderMovedAside + home + kept + ": " + name);
    QMap<QString, QByteArray> expected = scene.before;
    expected.insert(kept + u'/', "<folder>");
    startTwice(scene.into.folder(), fakes.prompts, expected);
    QCOMPARE(scene.into.bytes(kept + u'/' + name + QStringLiteral("/note.txt")),
             QByteArray("another program's note"));
}

namespace {

// The names of the user's kinds that hold a regular file anywhere in the program folder:
// in it, or in any hidden folder in it.
QSet<QString> namesWithAVersion(const QString& home)
{
    QSet<QString> names;
    const auto note = [&](const QString& where) {
        for (const QString& name : RestoreJournal::entriesOf(where).value_or(QStringList())) {
            struct stat st;
            if (!name.startsWith(u'.') &&
                ::lstat(SystemName::encode(where + u'/' + name).constData(), &st) == 0 && S_ISREG(st.st_mode))
                names.insert(name);
        }
    };
    note(home);
    for (const QString& hidden :
         QDir(home).entryList({QStringLiteral(".restore-*")}, QDir::Dirs | QDir::Hidden))
        note(home + u'/' + hidden);
    return names;
}

// The folder once the kept folder and what it holds are left out.
QMap<QString, QByteArray> withoutKept(const QString& home)
{
    QMap<QString, QByteArray> after = snapshot(home);
    after.removeIf([](const auto& entry) { return entry.key().startsWith(QLatin1String(".restore-kept-")); });
    return after;
}

} // namespace

void TestRestoreJournal::placeRemovedLosesNoRecord_data()
{
    QTest::addColumn<QString>("prefix");
    QTest::newRow("the stage removed") << QStringLiteral(".restore-staging-");
    QTest::newRow("the replaced-files folder removed") << QStringLiteral(".restore-replaced-");
}

// Killed at any step of the swap, and then one of the restore's hidden folders removed
// by another program with whatever it held. One start cannot give back what went with
// it, but no record loses its only copy: every name that held a version anywhere in
// the program folder before the start holds one in it after, the user's where it is
// left, otherwise the set's; the user is told which are the backup's, and which of
// theirs are gone. The next start is silent.
void TestRestoreJournal::placeRemovedLosesNoRecord()
{
    QFETCH(QString, prefix);
    static std::unique_ptr<Scene> shared;
    if (!shared)
        shared = std::make_unique<Scene>();
    Scene& scene = *shared;
    const QString home = scene.into.path() + u'/';
    QStringList steps;
    scene.reset();
    scene.restore([&](const QString& step) { return steps.append(step), false; });
    int cases = 0;
    for (qsizetype cut = 0; cut < steps.size(); ++cut) {
        const QString where = QStringLiteral("killed after %1").arg(steps.at(cut));
        scene.reset();
        qsizetype at = 0;
        scene.restore([&](const QString&) { return at++ == cut; });
        const QString place = hiddenFolder(home, prefix);
        if (!scene.into.has(QStringLiteral(".restore-journal")) || place.isEmpty())
            continue;
        QVERIFY(QDir(home + place).removeRecursively());
        // Of the records the user had: a name only the set has was never the user's.
        QSet<QString> before = namesWithAVersion(scene.into.path());
        before.removeIf([&](const QString& name) { return !scene.before.contains(name); });
        const RestoreJournal::Outcome outcome = startUntold(scene.into.folder());
        QVERIFY2(outcome.kept.isEmpty() && outcome.keptInStaging.isEmpty() && outcome.setsLeft.isEmpty(),
                 qPrintable(where));
        QVERIFY2(!RestoreJournal::exists(scene.into.folder()), qPrintable(where));
        const QMap<QString, QByteArray> after = withoutKept(scene.into.path());
        // Where the swap was whole, the restore the user asked for is completed.
        const bool completed = outcome.recovery == RestoreJournal::Recovery::Completed ||
                               outcome.recovery == RestoreJournal::Recovery::RecordLeft;
        if (completed) {
            QVERIFY2(after == scene.set, qPrintable(where));
            QVERIFY2(outcome.fromBackup.isEmpty() && outcome.lost.isEmpty(), qPrintable(where));
        }
        for (const QString& name : before) {
            if (!completed)
                QVERIFY2(after.contains(name), qPrintable(where + u' ' + name));
        }
        for (auto it = after.constBegin(); it != after.constEnd(); ++it) {
            const bool users = scene.before.value(it.key()) == it.value() && scene.before.contains(it.key());
            const bool sets = scene.set.value(it.key()) == it.value() && scene.set.contains(it.key());
            QVERIFY2(users || sets, qPrintable(where + u' ' + it.key()));
            // A name the user had that now holds the set's copy is named as such.
            if (!users && scene.before.contains(it.key()) && !completed)
                QVERIFY2(outcome.fromBackup.contains(it.key()), qPrintable(where + u' ' + it.key()));
        }
        for (const QString& name : outcome.fromBackup)
            QVERIFY2(after.value(name) == scene.set.value(name), qPrintable(where + u' ' + name));
        // Lost is said only of a name that holds no version now.
        for (const QString& name : outcome.lost)
            QVERIFY2(!after.contains(name), qPrintable(where + u' ' + name));
        if (outcome.recovery == RestoreJournal::Recovery::RolledBack) {
            for (auto it = scene.before.constBegin(); it != scene.before.constEnd(); ++it) {
                if (!after.contains(it.key()))
                    QVERIFY2(outcome.lost.contains(it.key()), qPrintable(where + u' ' + it.key()));
            }
        }
        // One start ended it: the next says nothing and changes nothing.
        const QMap<QString, QByteArray> once = snapshot(scene.into.path());
        nextStartSilent(scene.into.folder(), where);
        QVERIFY2(snapshot(scene.into.path()) == once, qPrintable(where));
        ++cases;
    }
    QVERIFY(cases > 10);
}

void TestRestoreJournal::placeRenamed_data()
{
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("renamedTo");
    QTest::addColumn<QString>("killedAfter");
    QTest::addColumn<bool>("completes");
    // Stat1.Fil is the last name the swap moves: killed after it, the swap was whole.
    for (const char* kill : {"moved out Wksht9.Fil", "moved in Action3.Fil", "moved in Stat1.Fil"}) {
        const bool whole = kill == std::string_view("moved in Stat1.Fil");
        QTest::addRow("the stage renamed, killed after %s", kill)
            << QStringLiteral(".restore-staging-") << QStringLiteral(".restore-staging-zzzzzz")
            << QString::fromLatin1(kill) << whole;
        QTest::addRow("the stage renamed as discarded, killed after %s", kill)
            << QStringLiteral(".restore-staging-") << QStringLiteral(".restore-discarded-zzzzzz")
            << QString::fromLatin1(kill) << whole;
        QTest::addRow("the replaced-files folder renamed, killed after %s", kill)
            << QStringLiteral(".restore-replaced-") << QStringLiteral(".restore-replaced-zzzzzz")
            << QString::fromLatin1(kill) << whole;
    }
}

// Killed mid-swap, and one of the restore's hidden folders then renamed by another
// program. The user's files in it are proven theirs by their sealed marks and put back;
// the renamed folder, with what else it holds, goes into the kept folder and is named;
// nothing of it is swept. The folder is exactly as before the restore, or the set where
// the swap was whole. A folder named as discarded is the program's to free only while
// nothing of the user's is found in it.
void TestRestoreJournal::placeRenamed()
{
    QFETCH(QString, prefix);
    QFETCH(QString, renamedTo);
    QFETCH(QString, killedAfter);
    QFETCH(bool, completes);
    Scene scene;
    scene.restore([&](const QString& at) { return at == killedAfter; });
    const QString home = scene.into.path() + u'/';
    const QString place = hiddenFolder(home, prefix);
    const QString kept = keptFolderOf(home);
    QVERIFY(!place.isEmpty() && !kept.isEmpty());
    const QMap<QString, QByteArray> held = snapshot(home + place);
    QVERIFY(QDir().rename(home + place, home + renamedTo));

    const RestoreJournal::Outcome outcome = startUntold(scene.into.folder());
    QCOMPARE(outcome.recovery,
             completes ? RestoreJournal::Recovery::Completed : RestoreJournal::Recovery::RolledBack);
    QCOMPARE(outcome.lost, QStringList());
    QCOMPARE(outcome.fromBackup, QStringList());
    QCOMPARE(withoutKept(scene.into.path()), completes ? scene.set : scene.before);
    const bool usersThere = std::any_of(held.keyBegin(), held.keyEnd(), [&](const QString& name) {
        return scene.before.contains(name) && scene.before.value(name) == held.value(name);
    });
    if (renamedTo.startsWith(QLatin1String(".restore-discarded-")) && !usersThere) {
        QCOMPARE(outcome.foreignFolders, QStringList());
        return;
    }
    QCOMPARE(outcome.foreignFolders, QStringList{renamedTo});
    // What it held besides the user's files is kept with it.
    const QMap<QString, QByteArray> keptThere = snapshot(home + kept + u'/' + renamedTo);
    for (auto it = keptThere.constBegin(); it != keptThere.constEnd(); ++it)
        QVERIFY2(held.value(it.key()) == it.value(), qPrintable(it.key()));
    for (auto it = held.constBegin(); it != held.constEnd(); ++it) {
        if (scene.before.value(it.key()) != it.value())
            QVERIFY2(keptThere.contains(it.key()), qPrintable(it.key()));
    }
    nextStartSilent(scene.into.folder());
}

void TestRestoreJournal::renamedPlaceThatCannotBeRead_data()
{
    QTest::addColumn<QString>("renamedTo");
    QTest::newRow("renamed as a stage") << QStringLiteral(".restore-staging-zzzzzz");
    QTest::newRow("renamed as discarded") << QStringLiteral(".restore-discarded-zzzzzz");
}

// Killed after the exchange of Action3.Fil, the stage renamed by another program and its
// rights taken away: what cannot be looked at may hold the user's files. The start moves
// and removes nothing, sweeps nothing, and says which folder it could not read; once it
// can, one start puts the folder back exactly and keeps the renamed folder.
void TestRestoreJournal::renamedPlaceThatCannotBeRead()
{
    QFETCH(QString, renamedTo);
    Scene scene;
    scene.restore([](const QString& at) { return at == u"moved in Action3.Fil"; });
    const QString home = scene.into.path() + u'/';
    QVERIFY(QDir().rename(home + hiddenFolder(home, QStringLiteral(".restore-staging-")), home + renamedTo));
    const QByteArray renamed = QFile::encodeName(home + renamedTo);
    const auto giveBack = qScopeGuard([&] { ::chmod(renamed.constData(), 0700); });
    const FolderImage killed = FolderImage::of(scene.into.path());
    {
        AsANormalUser user;
        QCOMPARE(::chmod(renamed.constData(), 0), 0);
        FakeSeams fakes;
        fakes.prompts.expectContaining(PromptIcon::Critical, "Restore Function",
                                       "\nThe restore's hidden folder " + home + renamedTo +
                                           " could not be read (Permission denied). Nothing in it has been "
                                           "removed");
        startTelling(scene.into.folder(), fakes.prompts);
        QVERIFY2(fakes.prompts.report().isEmpty(), qPrintable(fakes.prompts.report()));
    }
    QCOMPARE(::chmod(renamed.constData(), 0700), 0);
    QVERIFY(FolderImage::of(scene.into.path()) == killed);
    const RestoreJournal::Outcome outcome = startUntold(scene.into.folder());
    QCOMPARE(outcome.recovery, RestoreJournal::Recovery::RolledBack);
    QCOMPARE(outcome.foreignFolders, QStringList{renamedTo});
    QCOMPARE(withoutKept(scene.into.path()), scene.before);
    nextStartSilent(scene.into.folder());
}

void TestRestoreJournal::notAFileAtTheRecordsName_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("why");
    QTest::newRow("a named pipe") << QStringLiteral("pipe") << QStringLiteral("it is not a file");
    QTest::newRow("a folder") << QStringLiteral("folder") << QStringLiteral("it is a folder, not a file");
    QTest::newRow("a link to the record")
        << QStringLiteral("link") << QStringLiteral("it is a link, not a file");
}

// Killed mid-swap, and something that is not a file put at the record's name: the start
// never waits on it nor reads through it. It is a record that cannot be read: nothing is
// moved, swept or removed, and the user is told why.
void TestRestoreJournal::notAFileAtTheRecordsName()
{
    QFETCH(QString, entry);
    QFETCH(QString, why);
    Scene scene;
    scene.restore([&](const QString& at) { return at == u"moved in Action3.Fil"; });
    const QString record = scene.into.path() + QStringLiteral("/.restore-journal");
    QTemporaryDir outside;
    const QString copy = outside.filePath(QStringLiteral("record"));
    QVERIFY(QFile::rename(record, copy));
    std::unique_ptr<FifoWatchdog> pipe;
    if (entry == u"pipe") {
        pipe = std::make_unique<FifoWatchdog>(record);
        QVERIFY(pipe->made());
    } else if (entry == u"folder") {
        QVERIFY(QDir().mkdir(record));
    } else {
        QVERIFY(QFile::link(copy, record));
    }
    const FolderImage before = FolderImage::of(scene.into.path());
    for (int start = 0; start < 2; ++start) {
        FakeSeams fakes;
        fakes.prompts.expect(PromptIcon::Critical, "Restore Function",
                             "The program was ended while it was restoring a backup, and its record of that "
                             "restore (.restore-journal in the program folder) could not be read (" +
                                 why +
                                 "). The hidden folders of that restore have been kept with every file in "
                                 "them.");
        startTelling(scene.into.folder(), fakes.prompts);
        QVERIFY2(fakes.prompts.report().isEmpty(), qPrintable(fakes.prompts.report()));
        QVERIFY(FolderImage::of(scene.into.path()) == before);
    }
    if (pipe)
        QVERIFY(!pipe->fired());
}

void TestRestoreJournal::notAFolderAtAPlacesName_data()
{
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("entry");
    for (const char* place : {"stage", "replaced-files folder"}) {
        const QString prefix = place == std::string_view("stage") ? QStringLiteral(".restore-staging-")
                                                                  : QStringLiteral(".restore-replaced-");
        for (const char* entry :
             {"a file", "a link to the folder moved away", "a dangling link", "a named pipe"})
            QTest::addRow("%s at the %s's name", entry, place) << prefix << QString::fromLatin1(entry);
    }
}

// Killed after the swap had moved the user's files into both hidden folders, and then
// one of them removed or moved out of the program folder, with a file, a link or a pipe
// left at its name. What stands there is in the way: one start moves it into the kept
// folder and names it, and the place holds nothing. Nothing is moved through a link.
// The names whose user's file went with the place keep the set's copy where there is
// one; the next start is silent.
void TestRestoreJournal::notAFolderAtAPlacesName()
{
    QFETCH(QString, prefix);
    QFETCH(QString, entry);
    Scene scene;
    scene.restore([&](const QString& at) { return at == u"moved in Action3.Fil"; });
    const QString home = scene.into.path() + u'/';
    const QString place = hiddenFolder(home, prefix);
    const QString kept = keptFolderOf(home);
    QVERIFY(!place.isEmpty() && !kept.isEmpty());
    // The user's files that go with it.
    QStringList wentWithIt;
    for (const QString& name : QDir(home + place).entryList(QDir::Files | QDir::Hidden)) {
        const QByteArray bytes = bytesAt(pathOf(home + place + u'/' + name));
        if (scene.before.contains(name) && scene.before.value(name) == bytes)
            wentWithIt.append(name);
    }
    QVERIFY(!wentWithIt.isEmpty());
    QTemporaryDir outside;
    const QString movedAway = outside.filePath(QStringLiteral("moved"));
    QVERIFY(QDir().rename(home + place, movedAway));
    const QMap<QString, QByteArray> awayBefore = snapshot(movedAway);
    std::unique_ptr<FifoWatchdog> pipe;
    if (entry == u"a file") {
        putRaw(home, place, "another program's file");
    } else if (entry == u"a link to the folder moved away") {
        QVERIFY(QFile::link(movedAway, home + place));
    } else if (entry == u"a dangling link") {
        QVERIFY(QFile::link(outside.filePath(QStringLiteral("gone")), home + place));
    } else {
        pipe = std::make_unique<FifoWatchdog>(home + place);
        QVERIFY(pipe->made());
    }

    const RestoreJournal::Outcome outcome = startUntold(scene.into.folder());
    QCOMPARE(outcome.recovery, RestoreJournal::Recovery::RolledBack);
    QCOMPARE(outcome.atRecordsNames, QStringList{place});
    QVERIFY(RestoreJournal::present(home + kept + u'/' + place));
    QCOMPARE(snapshot(movedAway), awayBefore);
    QMap<QString, QByteArray> expected = scene.before;
    for (const QString& name : wentWithIt) {
        if (scene.set.contains(name)) {
            expected.insert(name, scene.set.value(name));
            QVERIFY2(outcome.fromBackup.contains(name), qPrintable(name));
        } else {
            expected.remove(name);
            QVERIFY2(outcome.lost.contains(name), qPrintable(name));
        }
    }
    QCOMPARE(withoutKept(scene.into.path()), expected);
    nextStartSilent(scene.into.folder());
    if (pipe)
        QVERIFY(!pipe->fired());
}

void TestRestoreJournal::onlyARegularFileIsAFile_data()
{
    QTest::addColumn<QString>("entry");
    QTest::newRow("a named pipe") << QStringLiteral("pipe");
    QTest::newRow("a link to a file") << QStringLiteral("link to a file");
    QTest::newRow("a link to a folder") << QStringLiteral("link to a folder");
    QTest::newRow("a dangling link") << QStringLiteral("dangling link");
}

// Killed after the exchange of Action3.Fil: Wksht9.Fil (the user's alone) is in the
// folder of the replaced files, Action3.Fil exchanged, Action0.Fil (the set's alone) in,
// and Stat1.Fil not yet reached. Another program puts a named pipe or a link at each
// name in each place, over whatever file stood there. It is never taken for the user's
// file nor the set's copy: one start moves it into the kept folder and names it, and
// never as changed. A user's file it replaced is gone: where the set has a copy of that
// name, the copy stands at it and is named; the rest is exactly as before the restore.
void TestRestoreJournal::onlyARegularFileIsAFile()
{
    QFETCH(QString, entry);
    static std::unique_ptr<Scene> shared;
    if (!shared)
        shared = std::make_unique<Scene>();
    Scene& scene = *shared;
    const QString home = scene.into.path() + u'/';
    QTemporaryDir outside;
    putRaw(outside.path(), QStringLiteral("elsewhere.fil"), "a file outside");
    int cases = 0;
    for (const QString& placeName : {QStringLiteral("program folder"), QStringLiteral("stage"),
                                     QStringLiteral("replaced-files folder")}) {
        for (const QString& name : {QStringLiteral("Action3.Fil"), QStringLiteral("Action0.Fil"),
                                    QStringLiteral("Wksht9.Fil"), QStringLiteral("Stat1.Fil")}) {
            const QString where = QStringLiteral("%1 in the %2").arg(name, placeName);
            scene.reset();
            scene.restore([&](const QString& at) { return at == u"moved in Action3.Fil"; });
            const QString in = placeName == u"program folder" ? home
                               : placeName == u"stage"
                                   ? home + hiddenFolder(home, QStringLiteral(".restore-staging-")) + u'/'
                                   : home + hiddenFolder(home, QStringLiteral(".restore-replaced-")) + u'/';
            const QString path = in + name;
            // Whose file it replaces: the user's bytes stand there, or the set's, or nothing.
            const QByteArray was =
                scene.into.has(path.mid(home.size())) ? bytesAt(pathOf(path)) : QByteArray();
            const bool usersReplaced =
                !was.isEmpty() && scene.before.value(name) == was && !(scene.set.value(name) == was);
            QFile::remove(path);
            std::unique_ptr<FifoWatchdog> pipe;
            if (entry == u"pipe") {
                pipe = std::make_unique<FifoWatchdog>(path);
                QVERIFY2(pipe->made(), qPrintable(where));
            } else {
                const QString target = entry == u"link to a file"     ? outside.filePath("elsewhere.fil")
                                       : entry == u"link to a folder" ? outside.path()
                                                                      : outside.filePath("gone");
                QVERIFY2(QFile::link(target, path), qPrintable(where));
            }
            const QString kept = keptFolderOf(home);
            const RestoreJournal::Outcome outcome = startUntold(scene.into.folder());
            QVERIFY2(outcome.recovery == RestoreJournal::Recovery::RolledBack, qPrintable(where));
            QVERIFY2(outcome.changed.isEmpty(), qPrintable(where + u' ' + outcome.changed.join(u',')));
            QVERIFY2((outcome.strange + outcome.movedAside + outcome.unproven).contains(name),
                     qPrintable(where));
            struct stat st;
            QVERIFY2(::lstat(SystemName::encode(home + kept + u'/' + name).constData(), &st) == 0 &&
                         (entry == u"pipe" ? S_ISFIFO(st.st_mode) : S_ISLNK(st.st_mode)),
                     qPrintable(where));
            QMap<QString, QByteArray> expected = scene.before;
            if (usersReplaced) {
                if (scene.set.contains(name)) {
                    expected.insert(name, scene.set.value(name));
                    QVERIFY2(outcome.fromBackup == QStringList{name}, qPrintable(where));
                } else {
                    expected.remove(name);
                    QVERIFY2(outcome.lost == QStringList{name}, qPrintable(where));
                }
            } else {
                QVERIFY2(outcome.fromBackup.isEmpty() && outcome.lost.isEmpty(), qPrintable(where));
            }
            QVERIFY2(withoutKept(scene.into.path()) == expected, qPrintable(where));
            QCOMPARE(bytesAt(pathOf(outside.filePath("elsewhere.fil"))), QByteArray("a file outside"));
            nextStartSilent(scene.into.folder(), where);
            if (pipe)
                QVERIFY2(!pipe->fired(), qPrintable(where));
            ++cases;
        }
    }
    QCOMPARE(cases, 12);
}

// A link the user keeps in the program folder at a name of the user's kinds is moved
// aside by the swap as the user's files are: its sealed marks prove it the user's own,
// and a start puts it back as it was.
void TestRestoreJournal::usersOwnLinkPutBack()
{
    QTemporaryDir outside;
    putRaw(outside.path(), QStringLiteral("Notes.fil"), "the user's notes, kept elsewhere");
    Scene scene;
    QVERIFY(QFile::link(outside.filePath(QStringLiteral("Notes.fil")),
                        scene.into.path() + QStringLiteral("/Notes.fil")));
    const FolderImage before = FolderImage::of(scene.into.path());
    scene.restore([](const QString& at) { return at == u"moved in Action3.Fil"; });
    QVERIFY(!QFileInfo::exists(scene.into.path() + QStringLiteral("/Notes.fil")));
    FakeSeams fakes;
    fakes.prompts.expect(PromptIcon::Information, "Restore Function",
                         "The program was ended while it was restoring a backup. Your files have been put "
                         "back exactly as they were before that restore.");
    startTelling(scene.into.folder(), fakes.prompts);
    QVERIFY2(fakes.prompts.report().isEmpty(), qPrintable(fakes.prompts.report()));
    QVERIFY(FolderImage::of(scene.into.path()) == before);
    QCOMPARE(QFile::symLinkTarget(scene.into.path() + QStringLiteral("/Notes.fil")),
             outside.filePath(QStringLiteral("Notes.fil")));
}

void TestRestoreJournal::killedWhileReadingTheSet_data()
{
    QTest::addColumn<QString>("killedAfter");
    QTest::addColumn<bool>("journaled");
    QTest::newRow("the whole set read, before its record") << QStringLiteral("staged") << false;
    QTest::newRow("the folder for the replaced files made")
        << QStringLiteral("replaced folder made") << false;
    QTest::newRow("its record made, nothing moved yet") << QStringLiteral("journal written") << true;
}

// A restore killed while it still read the set, or before its first move: the next start
// says once what happened, and that the user's files are as they were. Once its record
// was made, the start that puts the folder back says so instead; a start after it, even
// one cut short before it could free the stage, says nothing more.
void TestRestoreJournal::killedWhileReadingTheSet()
{
    QFETCH(QString, killedAfter);
    QFETCH(bool, journaled);
    Scene scene;
    scene.restore([&](const QString& at) { return at == killedAfter; });
    const QString home = scene.into.path() + u'/';
    QVERIFY(!hiddenFolder(home, QStringLiteral(".restore-staging-")).isEmpty());
    const FolderImage killed = FolderImage::of(scene.into.path(), true);
    FakeSeams fakes;
    if (journaled)
        fakes.prompts.expect(
            PromptIcon::Information, "Restore Function",
            "The program was ended while it was restoring a backup. Your files have been put "
            "back exactly as they were before that restore.");
    else
        fakes.prompts.expect(PromptIcon::Information, "Restore Function",
                             "The program was ended while it was reading a backup to restore it, before the "
                             "restore had changed any of your files: they are exactly as they were. What it "
                             "had read from the backup is being removed.");
    startTwice(scene.into.folder(), fakes.prompts, scene.before);
    if (!journaled)
        return;
    // The start killed at each of its steps: the one after it never tells of a restore
    // stopped while reading.
    QStringList steps;
    killed.restore(scene.into.path());
    RestoreJournal::recover(scene.into.folder(),
                            [&](const QString& step) { return steps.append(step), false; });
    QVERIFY(steps.contains(QStringLiteral("journal removed")));
    for (qsizetype cut = 0; cut < steps.size(); ++cut) {
        killed.restore(scene.into.path());
        qsizetype at = 0;
        QVERIFY(
            RestoreJournal::recover(scene.into.folder(), [&](const QString&) { return at++ == cut; }).killed);
        FakeSeams again;
        if (cut < steps.indexOf(QStringLiteral("journal removed")))
            again.prompts.expect(
                PromptIcon::Information, "Restore Function",
                "The program was ended while it was restoring a backup. Your files have been "
                "put back exactly as they were before that restore.");
        startTelling(scene.into.folder(), again.prompts);
        QVERIFY2(again.prompts.report().isEmpty(), qPrintable(steps.at(cut) + u' ' + again.prompts.report()));
        QVERIFY2(snapshot(scene.into.path()) == scene.before, qPrintable(steps.at(cut)));
    }
}

namespace {

// Every file under a folder, hidden folders and the kept folder included, by its bytes.
bool bytesAnywhereUnder(const QString& path, const QByteArray& bytes)
{
    std::error_code error;
    for (auto it = std::filesystem::recursive_directory_iterator(pathOf(path), error);
         it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        if (it->is_regular_file(error) && bytesAt(it->path()) == bytes)
            return true;
    }
    return false;
}

} // namespace

void TestRestoreJournal::changedAsideOnceTheSwapWasWhole_data()
{
    QTest::addColumn<QString>("killedAfter");
    QTest::addColumn<QString>("place"); // the hidden folder's prefix
    QTest::addColumn<QString>("name");
    for (const char* kill : {"moved in Stat1.Fil", "synced"}) {
        QTest::addRow("the user's file aside, killed after %s", kill)
            << QString::fromLatin1(kill) << QStringLiteral(".restore-replaced-")
            << QStringLiteral("Wksht9.Fil");
        QTest::addRow("the user's file exchanged into the stage, killed after %s", kill)
            << QString::fromLatin1(kill) << QStringLiteral(".restore-staging-")
            << QStringLiteral("Action3.Fil");
    }
}

// The swap was whole when the program was killed, and another program then wrote into a
// file of the user's that the swap had put aside. That file is no longer only what the
// restore replaced: the start puts the folder back, with that file as it now is, and
// names it; the next start says nothing.
void TestRestoreJournal::changedAsideOnceTheSwapWasWhole()
{
    QFETCH(QString, killedAfter);
    QFETCH(QString, place);
    QFETCH(QString, name);
    Scene scene;
    const QString home = scene.into.path() + u'/';
    const QByteArray theirs = "written into by another program after the swap";
    scene.restore([&](const QString& at) {
        if (at != killedAfter)
            return false;
        QFile file(home + hiddenFolder(home, place) + u'/' + name);
        [&] { QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate)); }();
        file.write(theirs);
        return true;
    });
    QMap<QString, QByteArray> expected = scene.before;
    expected.insert(name, theirs);
    FakeSeams fakes;
    fakes.prompts.expect(
        PromptIcon::Exclamation, "Restore Function",
        QStringLiteral(
            "The program was ended while it was restoring a backup. Your other files have been put back as "
            "they were before that restore.\nThese files of yours were changed by another program while "
            "the restore had put them aside, and have been put back as they now are: ") +
            name);
    startTwice(scene.into.folder(), fakes.prompts, expected);
}

void TestRestoreJournal::anotherProgramsStageOnceCompleted_data()
{
    QTest::addColumn<QString>("renamedTo");
    QTest::newRow("named as a stage") << QStringLiteral(".restore-staging-zzzzzz");
    QTest::newRow("named as a replaced-files folder") << QStringLiteral(".restore-replaced-zzzzzz");
}

// The record says the restore completed; a folder named like the restore's own that it
// does not name holds a file of another program's. It is kept and named, never swept.
void TestRestoreJournal::anotherProgramsStageOnceCompleted()
{
    QFETCH(QString, renamedTo);
    Scene scene;
    const QString home = scene.into.path() + u'/';
    const QByteArray notes = "notes of another program";
    scene.restore([&](const QString& at) { return at == u"completion written"; });
    QVERIFY(QDir(home).mkdir(renamedTo));
    putRaw(home + renamedTo, QStringLiteral("Notes.txt"), notes);
    FakeSeams fakes;
    startTelling(scene.into.folder(), fakes.prompts);
    const QList<Prompt> told = fakes.prompts.shown();
    QVERIFY(bytesAnywhereUnder(scene.into.path(), notes));
    QCOMPARE(told.size(), 1);
    QVERIFY2(told.first().text.startsWith(QStringLiteral("A backup had been restored completely;")),
             qPrintable(told.first().text));
    QVERIFY2(told.first().text.contains(QStringLiteral("but its record does not name them")) &&
                 told.first().text.endsWith(u' ' + renamedTo),
             qPrintable(told.first().text));
    nextStartSilent(scene.into.folder());
}

QTEST_GUILESS_MAIN(TestRestoreJournal)
#include "tst_restorejournal.moc"
