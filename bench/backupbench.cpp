// Times the backup and the restore on a large program folder: 184 documents of 200 KB,
// 400 incident reports and 400 archive copies of 100 KB, and a catalogue of 5,000
// entries, against "cp -r" of the same files followed by "sync" on the same machine in
// the same run. Each figure is the median of five runs; the fixed pauses of the runs
// are on a clock that does not wait.
//
// Targets: the copies through the disk seam at most 1.2 times the peer, the whole
// backup at most 1.3, the restore at most 1.3; peak memory under 64 MB. Both runs are
// timed whole: the backup with every file hashed and its manifest written, the restore
// with every file hashed, the set checked against its manifest and its swap journaled.
// The restore runs as the dialog runs it: the older set it replaces is freed on the sweeper's
// thread after the restore has ended, so the user's wait is timed against the peer.
// The restore with that freeing waited for as well is set against "rm -rf" of an older
// copy, "cp -r" and "sync" on an extra line, the like-for-like peer.
//
// Then a catalogue of 50,000 records (15 MB) alone, backed up and restored with its
// series on one disk, against "cp" of Photobk3.Fil and "sync": at most 1.5 each. The
// restore, too, runs as the dialog runs it, the catalogue it replaces freed on the
// sweeper's thread; the time until that is done as well is printed beside it.
// "--catalogue" runs only that part; "--backup" only the copies through the disk seam and
// the whole backup; "--profile-backup" only the whole backup, without its peer;
// "--profile-restore" one backup and then only the restores over older sets, without
// their peer.
//
// "--growth" prints how the backup and the restore grow with the number of files against
// "cp -r" + "sync" in the same run: program folders of 1,000, 5,000, 20,000 and 50,000
// small files (4 KB incident reports and archive copies, half each), each figure the
// median of three runs ("--growth-runs N" for another number).
//
// "--long-list" backs up and restores a small program folder whose incident list names
// its five reports and then 1.08 million reports that are not there (63 MB), against the
// same runs with the list of the five alone: the time of each and the ratio, "cp -r" and
// "sync" of each folder beside them, and the peak memory of the process.
//
// "--manifest" reads lists of a set's files of up to 16 MB built to be refused (one
// endless line, a broken closing line, more files than any set has) and the largest one
// that is taken, each in a process of its own, and prints the time and the memory each
// cost beyond the process at rest.

#include "BenchSupport.h"
#include "backup/BackupDisk.h"
#include "backup/BackupProgress.h"
#include "backup/BackupRun.h"
#include "backup/CatalogueSeries.h"
#include "backup/FolderSweeper.h"
#include "backup/SetHash.h"
#include "backup/SetManifest.h"
#include "backup/UserFilesBackup.h"
#include "backup/UserFilesRestore.h"
#include "common/ProgramFolder.h"
#include "support/FakeDiskDrive.h"
#include "support/FakeSeams.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr int Runs = 5;

// Answers every question as a user who goes ahead would; at a full disk it inserts
// the next one first.
class GoAhead : public PromptService
{
public:
    std::function<void()> onFullDisk;
    int messages = 0;

    PromptAnswer message(const Prompt& prompt) override
    {
        ++messages;
        if (getenv("BENCH_VERBOSE"))
            std::fprintf(stderr, "%s: %s\n", qPrintable(prompt.title), qPrintable(prompt.text));
        if (prompt.text.startsWith(QLatin1String("Disk is Full.")) && onFullDisk)
            onFullDisk();
        if (prompt.buttons == PromptButtons::YesNoCancel || prompt.buttons == PromptButtons::YesNo)
            return PromptAnswer::Yes;
        return PromptAnswer::Ok;
    }
    std::optional<QString> input(const QString&, const QString&, const QString&) override { return std::nullopt; }
};

// What a run needs of the program with nobody at the screen: the given prompts, a clock
// whose pauses pass at once and choosers that are never asked.
struct Unattended
{
    explicit Unattended(PromptService& prompts)
    {
        seams.prompts = &prompts;
        seams.clock = &clock;
        seams.files = &choosers;
    }
    FakeClock clock;
    FakeChoosers choosers;
    Seams seams;
};

class Unseen : public BackupProgress
{
public:
    QString text;
    void setStatus(const QString& t) override { text = t; }
    QString status() const override { return text; }
    void setStatusVisible(bool) override {}
    void setProgressMaximum(int) override {}
    void setProgressValue(int) override {}
    void setProgressVisible(bool) override {}
    void hideFloppyNote() override {}
    void setActionEnabled(bool) override {}
    void setMenuItemEnabled(bool) override {}
    void selectProgramDrive() override {}
    QString pathText() const override { return QStringLiteral("bench"); }
    void letEventsRun() override {}
};

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        std::exit(1);
    }
}

QByteArray noise(qsizetype size, quint32 seed)
{
    QRandomGenerator random(seed);
    QByteArray b(size, Qt::Uninitialized);
    random.fillRange(reinterpret_cast<quint32*>(b.data()), size / 4);
    return b;
}

QByteArray stringRecord(const QByteArray& text, int length)
{
    QByteArray r;
    r.append(char(text.size() & 0xFF));
    r.append(char(text.size() >> 8));
    r.append(text);
    return r.leftJustified(length, '\0');
}

QString documentStem(int index)
{
    if (index < 47)
        return QStringLiteral("Action%1").arg(index);
    if (index < 94)
        return QStringLiteral("Comment%1").arg(index - 47);
    if (index < 141)
        return QStringLiteral("Policy%1").arg(index - 94);
    if (index < 183)
        return QStringLiteral("Wksht%1").arg(index - 141);
    return QStringLiteral("DRPln1");
}

// The large program folder; seed tells one generation of it from another.
void makeProgramFolder(const QString& path, quint32 seed, int catalogueEntries)
{
    QDir().mkpath(path);
    const char* settings[] = {"TODONAME.FIL", "GColor3.Fil", "TODOActv.FIL", "HINV3.Fil", "Stat1.Fil", "RAList.Fil"};
    for (const char* name : settings)
        writeFile(path + u'/' + QLatin1String(name), noise(4000, seed++));
    for (int i = 0; i < 184; ++i)
        writeFile(path + u'/' + documentStem(i) + QStringLiteral(".Fil"), noise(200 * 1024, seed++));
    QByteArray incidents, archives;
    for (int i = 0; i < 400; ++i) {
        const QString report = QStringLiteral("Incident %1.Flc").arg(i);
        const QString copy = QStringLiteral("Archive %1.Fla").arg(i);
        writeFile(path + u'/' + report, noise(100 * 1024, seed++));
        writeFile(path + u'/' + copy, noise(100 * 1024, seed++));
        incidents += '"' + report.toLatin1() + "\"\r\n";
        archives += '"' + copy.toLatin1() + "\"\r\n";
    }
    writeFile(path + QStringLiteral("/IncidHold.Flc"), incidents);
    writeFile(path + QStringLiteral("/ArchiveHold.Fla"), archives);

    QByteArray entries(300, '\0'), list(60, '\0');
    for (int r = 2; r <= catalogueEntries + 1; ++r) {
        entries += QByteArray("Scanned document ").append(QByteArray::number(r)).leftJustified(50, ' ') +
                   QByteArray("March 2026").leftJustified(50, ' ') +
                   QByteArray("/home/officer/scans/page").append(QByteArray::number(r)).append(".jpg").leftJustified(200, ' ');
        list += stringRecord(QByteArray("Scanned document ").append(QByteArray::number(r)).leftJustified(42, ' ') +
                                 QByteArray::number(r),
                             60);
    }
    writeFile(path + QStringLiteral("/Photobk3.Fil"), entries);
    writeFile(path + QStringLiteral("/Photobk4.Fil"), list);
    writeFile(path + QStringLiteral("/GColor44.Fil"), "\"/home/officer/scans/\"\r\n");
}

// The settings files of the small program folders, 4,000 bytes each; answers how many.
int writeSettingsFiles(const QString& path, quint32& seed)
{
    const char* settings[] = {"TODONAME.FIL", "GColor3.Fil", "TODOActv.FIL",
                              "HINV3.Fil",    "Stat1.Fil",   "RAList.Fil"};
    for (const char* name : settings)
        writeFile(path + u'/' + QLatin1String(name), noise(4000, seed++));
    return int(std::size(settings));
}

// A program folder of many small files: the settings and, half each, incident reports
// and archive copies of 4 KB named in their lists.
void makeSmallFilesFolder(const QString& path, quint32 seed, int files)
{
    QDir().mkpath(path);
    const int settings = writeSettingsFiles(path, seed);
    QByteArray incidents, archives;
    const int reports = (files - settings - 2) / 2;
    for (int i = 0; i < reports; ++i) {
        const QString report = QStringLiteral("Incident %1.Flc").arg(i);
        const QString copy = QStringLiteral("Archive %1.Fla").arg(i);
        writeFile(path + u'/' + report, noise(4096, seed++));
        writeFile(path + u'/' + copy, noise(4096, seed++));
        incidents += '"' + report.toLatin1() + "\"\r\n";
        archives += '"' + copy.toLatin1() + "\"\r\n";
    }
    writeFile(path + QStringLiteral("/IncidHold.Flc"), incidents);
    writeFile(path + QStringLiteral("/ArchiveHold.Fla"), archives);
}

// Writes out what earlier steps left in the page cache, so neither side pays for them.
void settle()
{
    QProcess::execute(QStringLiteral("sync"), {});
}

double peerCopy(const QString& from, const QString& to)
{
    settle();
    QElapsedTimer t;
    t.start();
    if (QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-r"), from, to}) != 0 ||
        QProcess::execute(QStringLiteral("sync"), {}) != 0) {
        std::fprintf(stderr, "cp -r or sync failed\n");
        std::exit(1);
    }
    return t.nsecsElapsed() / 1e9;
}

// The same work a restore over an older set does: the older files go, the set comes.
// On a volume mounted with "discard" freeing the older files is most of it.
double peerReplace(const QString& older, const QString& from, const QString& to)
{
    settle();
    QElapsedTimer t;
    t.start();
    if (QProcess::execute(QStringLiteral("rm"), {QStringLiteral("-rf"), older}) != 0 ||
        QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-r"), from, to}) != 0 ||
        QProcess::execute(QStringLiteral("sync"), {}) != 0)
        std::exit(1);
    return t.nsecsElapsed() / 1e9;
}

double median(const std::vector<double>& v)
{
    return Bench::percentile(v, 0.5);
}

void report(const char* what, const std::vector<double>& ours, const std::vector<double>& peer, double target)
{
    const double o = median(ours), p = median(peer);
    std::printf("%-44s %8.3f s   cp -r + sync %8.3f s   ratio %5.2f (target <= %.1f)\n", what, o, p, o / p, target);
}

// Every file of the folder through the disk seam, then the volume made durable.
double seamCopy(const QString& from, const QString& to)
{
    FolderDisk disk;
    QDir().mkpath(to);
    settle();
    QElapsedTimer t;
    t.start();
    for (const QString& name : QDir(from).entryList(QDir::Files)) {
        const BackupDisk::Result r = disk.copyFile(from + u'/' + name, to + u'/' + name);
        if (!r.ok()) {
            std::fprintf(stderr, "copy of %s failed: %s\n", qPrintable(name), qPrintable(r.reason));
            std::exit(1);
        }
    }
    if (!disk.sync(to).ok())
        std::exit(1);
    return t.nsecsElapsed() / 1e9;
}

double backUp(const ProgramFolder& folder, BackupDisk& disk, const QString& target, GoAhead& prompts)
{
    Unattended services(prompts);
    const Seams& seams = services.seams;
    Unseen progress;
    settle();
    QElapsedTimer t;
    t.start();
    BackupRun run(folder, seams, disk, progress, target);
    UserFilesBackup backup(run);
    backup.run();
    const double s = t.nsecsElapsed() / 1e9;
    if (progress.text != QLatin1String("Backup Complete")) {
        std::fprintf(stderr, "the backup did not complete: %s\n", qPrintable(progress.text));
        std::exit(1);
    }
    return s;
}

// The user's wait; freed gets the time until the older set was freed as well.
double restore(const ProgramFolder& folder, const QString& target, double* freed)
{
    FolderSweeper sweeper;
    FolderDisk disk;
    GoAhead prompts;
    Unattended services(prompts);
    const Seams& seams = services.seams;
    Unseen progress;
    settle();
    QElapsedTimer t;
    t.start();
    UserFilesRestore run(folder, seams, disk, progress, target);
    run.setSweeper(&sweeper);
    run.RestoreUserFiles();
    const double s = t.nsecsElapsed() / 1e9;
    sweeper.waitForAll();
    *freed = t.nsecsElapsed() / 1e9;
    if (progress.text != QLatin1String("Restoration Completed")) {
        std::fprintf(stderr, "the restore did not complete (%d messages)\n", prompts.messages);
        std::exit(1);
    }
    return s;
}

// A program folder with nothing but a catalogue of entries records: Photobk3.Fil of
// 300-byte records and the list naming each of them.
void makeCatalogue(const QString& path, int entries)
{
    QDir().mkpath(path);
    QByteArray records(300, '\0');
    QByteArray list(60, '\0');
    const QByteArray fill = noise(300, 7).toHex().left(300);
    for (int r = 2; r <= entries + 1; ++r) {
        records += fill;
        list += stringRecord(QByteArray("Scan ") + QByteArray::number(r).leftJustified(37, ' ') +
                                 QByteArray::number(r),
                             60);
    }
    writeFile(path + QStringLiteral("/Photobk3.Fil"), records);
    writeFile(path + QStringLiteral("/Photobk4.Fil"), list);
    writeFile(path + QStringLiteral("/GColor44.Fil"), "\"/home/officer/scans/\"\r\n");
}

double peerFileCopy(const QString& from, const QString& to)
{
    settle();
    QElapsedTimer t;
    t.start();
    if (QProcess::execute(QStringLiteral("cp"), {from, to}) != 0 || QProcess::execute(QStringLiteral("sync"), {}) != 0)
        std::exit(1);
    return t.nsecsElapsed() / 1e9;
}

// A backup and a restore of nothing but the catalogue, each with its series; the closing
// pauses are on a clock that does not wait.
void catalogueRuns(QTemporaryDir& work)
{
    const QString source = work.filePath(QStringLiteral("catalogue"));
    makeCatalogue(source, 50000);
    std::vector<double> backups, restores, freed, peer;
    for (int i = 0; i < Runs; ++i) {
        const QString target = work.filePath(QStringLiteral("catset%1").arg(i));
        QDir().mkpath(target);
        FolderDisk disk;
        GoAhead prompts;
        Unattended services(prompts);
        const Seams& seams = services.seams;
        Unseen progress;
        settle();
        QElapsedTimer t;
        t.start();
        {
            BackupRun run(ProgramFolder(source), seams, disk, progress, target);
            UserFilesBackup backup(run);
            backup.setCatalogueSeries([](BackupRun& r) { return BackupCatalogueSeries(r).run(); });
            backup.run();
        }
        backups.push_back(t.nsecsElapsed() / 1e9);
        if (progress.text != QLatin1String("Backup Complete") ||
            QFileInfo(target + QStringLiteral("/Photobk3.ZY1")).size() != 50000 * 300 + 300) {
            std::fprintf(stderr, "the catalogue backup did not complete: %s\n", qPrintable(progress.text));
            std::exit(1);
        }

        const QString into = work.filePath(QStringLiteral("catinto%1").arg(i));
        makeCatalogue(into, 10);
        Unseen restoring;
        settle();
        t.restart();
        FolderSweeper sweeper;
        {
            UserFilesRestore run(ProgramFolder(into), seams, disk, restoring, target + u'/');
            run.setCatalogueSeries([](UserFilesRestore& r) { return RestoreCatalogueSeries(r).run(); });
            run.setSweeper(&sweeper);
            run.RestoreUserFiles();
        }
        restores.push_back(t.nsecsElapsed() / 1e9);
        sweeper.waitForAll();
        freed.push_back(t.nsecsElapsed() / 1e9);
        if (restoring.text != QLatin1String("Restoration Completed") ||
            QFileInfo(into + QStringLiteral("/Photobk3.Fil")).size() != 50000 * 300 + 300) {
            std::fprintf(stderr, "the catalogue restore did not complete\n");
            std::exit(1);
        }
        peer.push_back(peerFileCopy(source + QStringLiteral("/Photobk3.Fil"),
                                    work.filePath(QStringLiteral("cpcat%1").arg(i))));
        QFile::remove(work.filePath(QStringLiteral("cpcat%1").arg(i)));
        QDir(target).removeRecursively();
        QDir(into).removeRecursively();
    }
    std::printf("\nCatalogue of 50,000 records (15 MB) on one disk\n");
    const double p = median(peer);
    std::printf("%-44s %8.3f s   cp + sync %8.3f s   ratio %5.2f (target <= 1.5)\n", "Backup with the catalogue series",
                median(backups), p, median(backups) / p);
    std::printf("%-44s %8.3f s   cp + sync %8.3f s   ratio %5.2f (target <= 1.5)\n", "Restore with the catalogue series",
                median(restores), p, median(restores) / p);
    std::printf("%-44s %8.3f s   cp + sync %8.3f s   ratio %5.2f (no target)\n",
                "  with the older catalogue freed as well", median(freed), p, median(freed) / p);
}

// A small program folder: the settings files, a few documents and five incident reports,
// listed; with missing, that many names of reports that are not there listed after them.
void makeListFolder(const QString& path, int missing)
{
    QDir(path).removeRecursively();
    QDir().mkpath(path);
    quint32 seed = 7;
    writeSettingsFiles(path, seed);
    for (int i = 0; i < 10; ++i)
        writeFile(path + u'/' + documentStem(i) + QStringLiteral(".Fil"), noise(20 * 1024, seed++));
    QByteArray list;
    list.reserve(qsizetype(missing) * 61 + 1024);
    for (int i = 1; i <= 5; ++i) {
        const QString report = QStringLiteral("Incident %1.Flc").arg(i);
        writeFile(path + u'/' + report, noise(10 * 1024, seed++));
        list += '"' + report.toLatin1() + "\"\r\n";
    }
    for (int i = 1; i <= missing; ++i)
        list += "\"Report of an incident no longer kept, number " +
                QByteArray::number(i).rightJustified(7, '0') + ".Flc\"\r\n";
    writeFile(path + QStringLiteral("/IncidHold.Flc"), list);
}

void longListRuns(QTemporaryDir& work)
{
    constexpr int Missing = 1080000;
    constexpr int ListRuns = 3;
    std::printf("A program folder whose incident list names 5 reports, alone and with %d names of reports "
                "that are not there\n",
                Missing);
    std::vector<double> backups[2], restores[2], copies[2];
    qint64 listBytes[2] = {0, 0};
    // The short list first: the peak memory afterwards is the long list's.
    for (int withList = 0; withList < 2; ++withList) {
        const QString source = work.filePath(QStringLiteral("listed"));
        makeListFolder(source, withList ? Missing : 0);
        listBytes[withList] = QFileInfo(source + QStringLiteral("/IncidHold.Flc")).size();
        for (int i = 0; i < ListRuns; ++i) {
            const QString target = work.filePath(QStringLiteral("listset"));
            QDir(target).removeRecursively();
            QDir().mkpath(target);
            FolderDisk disk;
            GoAhead prompts;
            backups[withList].push_back(backUp(ProgramFolder(source), disk, target, prompts));
            const QString into = work.filePath(QStringLiteral("listinto"));
            makeListFolder(into, 0);
            double freed = 0;
            restores[withList].push_back(restore(ProgramFolder(into), target + u'/', &freed));
            QDir(into).removeRecursively();
            const QString copied = work.filePath(QStringLiteral("listcp"));
            copies[withList].push_back(peerCopy(source, copied));
            QDir(copied).removeRecursively();
        }
    }
    std::printf(
        "%-44s %8.3f s   with the list of 5 (%lld bytes) %8.3f s   ratio %6.2f\n",
        qPrintable(QStringLiteral("The backup, list of %1 MB").arg(listBytes[1] / 1048576.0, 0, 'f', 1)),
        median(backups[1]), listBytes[0], median(backups[0]), median(backups[1]) / median(backups[0]));
    std::printf(
        "%-44s %8.3f s   with the list of 5 %8.3f s   ratio %6.2f\n",
        qPrintable(QStringLiteral("The restore, list of %1 MB").arg(listBytes[1] / 1048576.0, 0, 'f', 1)),
        median(restores[1]), median(restores[0]), median(restores[1]) / median(restores[0]));
    std::printf("%-44s %8.3f s   with the list of 5 %8.3f s\n", "  cp -r + sync of the same folder",
                median(copies[1]), median(copies[0]));
}

double residentMegabytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.startsWith("VmRSS:"))
                return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
        }
    }
    return 0;
}

// The manifests of "--manifest", each about 16 MB: the name, and its bytes.
QList<std::pair<QString, QByteArray>> hostileManifests()
{
    const QByteArray sha(64, 'a');
    const QByteArray head =
        "KESTRUNE-BACKUP-MANIFEST 1\nset 0123456789AB\nuser-files-disks 1\ncatalogue-disks 0\n";
    const auto sealed = [](const QByteArray& body) { return body + "end " + Sha256::hexOf(body) + '\n'; };
    // Entry lines named to fill the most a manifest may hold.
    const auto entries = [&](qint64 count, int nameLength) {
        QByteArray lines = head;
        for (qint64 i = 0; i < count; ++i)
            lines +=
                "U 1 1 " + sha + " R" + QByteArray::number(i).rightJustified(nameLength - 5, '0') + ".Hb2\n";
        return lines;
    };
    const int longest = int((SetManifest::MaxBytes - 200) / SetManifest::MaxLines) - 73;
    const QByteArray full = entries(SetManifest::MaxLines, longest);
    return {
        {QStringLiteral("one line of 16 MB"),
         sealed(head + "U 1 1 " + sha + ' ' + QByteArray(SetManifest::MaxBytes - 200, 'n') + '\n')},
        {QStringLiteral("the most files, closing line broken"), full + "end " + QByteArray(64, '0') + '\n'},
        {QStringLiteral("more files than any set has"), sealed(entries(SetManifest::MaxLines + 1, 11))},
        {QStringLiteral("the most files a list may name (taken)"), sealed(full)},
    };
}

// One manifest read in this process: "<seconds> <megabytes beyond the process at rest> <taken>".
int readManifest(const QString& path)
{
    const double atRest = residentMegabytes();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 1;
    QElapsedTimer t;
    t.start();
    QString why;
    const bool taken = SetManifest::decode(file, &why).has_value();
    std::printf("%.3f %.1f %d\n", t.nsecsElapsed() / 1e9, Bench::peakMegabytes() - atRest, taken ? 1 : 0);
    return 0;
}

void manifestRuns(QTemporaryDir& work, const QString& program)
{
    std::printf("Lists of a set's files built to be refused, read from a file\n");
    for (const auto& [name, bytes] : hostileManifests()) {
        const QString path = work.filePath(QStringLiteral("Manifest.bkm"));
        writeFile(path, bytes);
        QProcess child;
        child.start(program, {QStringLiteral("--read-manifest"), path});
        child.waitForFinished(-1);
        const QList<QByteArray> figures = child.readAllStandardOutput().trimmed().split(' ');
        if (figures.size() != 3) {
            std::fprintf(stderr, "reading %s failed\n", qPrintable(name));
            std::exit(1);
        }
        std::printf("%-44s %6.1f MB   %7.3f s   %5.1f MB beyond the process at rest   %s\n", qPrintable(name),
                    bytes.size() / 1048576.0, figures.at(0).toDouble(), figures.at(1).toDouble(),
                    figures.at(2) == "1" ? "taken" : "refused");
    }
}

// How the backup and the restore grow with the number of files, each against "cp -r"
// and "sync" of the same folder in the same run; the restore goes over an older set of
// as many files, as in the main runs.
void growthRuns(QTemporaryDir& work, int runs)
{
    std::printf(
        "Program folders of small files (4 KB): medians of %d runs; seconds, and ms per 1,000 files\n\n",
        runs);
    std::printf("%7s   %-20s   %-26s   %-26s   %s\n", "files", "cp -r + sync", "whole backup      ratio",
                "restore           ratio", "older freed too  ratio");
    for (const int files : {1000, 5000, 20000, 50000}) {
        const QString source = work.filePath(QStringLiteral("growth"));
        makeSmallFilesFolder(source, 1, files);
        const ProgramFolder folder(source);
        std::vector<double> peer, backups, restores, freed;
        for (int i = 0; i < runs; ++i) {
            const QString target = work.filePath(QStringLiteral("growthset"));
            const QString copy = work.filePath(QStringLiteral("growthcp"));
            const QString older = work.filePath(QStringLiteral("growthold"));
            QDir().mkpath(target);
            FolderDisk disk;
            GoAhead prompts;
            backups.push_back(backUp(folder, disk, target, prompts));
            peer.push_back(peerCopy(source, copy));
            QDir(copy).removeRecursively();
            makeSmallFilesFolder(older, 1000 + i, files);
            double untilFreed = 0;
            restores.push_back(restore(ProgramFolder(older), target + u'/', &untilFreed));
            freed.push_back(untilFreed);
            QDir(older).removeRecursively();
            QDir(target).removeRecursively();
        }
        const double p = median(peer), b = median(backups), r = median(restores), f = median(freed);
        const double per = 1000.0 / files;
        std::printf("%7d   %6.2f s %6.0f ms/1k   %6.2f s %6.0f ms/1k %5.2f   %6.2f s %6.0f ms/1k %5.2f   "
                    "%6.2f s %5.2f\n",
                    files, p, p * per * 1000, b, b * per * 1000, b / p, r, r * per * 1000, r / p, f, f / p);
        std::fflush(stdout);
        QDir(source).removeRecursively();
    }
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    Bench::printFiguresInC();
    if (app.arguments().size() == 3 && app.arguments().at(1) == u"--read-manifest")
        return readManifest(app.arguments().at(2));
    QTemporaryDir work;
    if (app.arguments().contains(QStringLiteral("--manifest"))) {
        manifestRuns(work, app.applicationFilePath());
        return 0;
    }
    if (app.arguments().contains(QStringLiteral("--long-list"))) {
        longListRuns(work);
        std::printf("\nPeak memory: %.1f MB\n", Bench::peakMegabytes());
        return 0;
    }
    // "--catalogue": the catalogue's series alone, with its own peak memory.
    if (app.arguments().contains(QStringLiteral("--catalogue"))) {
        catalogueRuns(work);
        std::printf("\nPeak memory: %.1f MB (target < 64 MB)\n", Bench::peakMegabytes());
        return 0;
    }
    if (const qsizetype growth = app.arguments().indexOf(QStringLiteral("--growth")); growth > 0) {
        int runs = 3;
        if (const qsizetype n = app.arguments().indexOf(QStringLiteral("--growth-runs"));
            n > 0 && n + 1 < app.arguments().size())
            runs = std::max(1, app.arguments().at(n + 1).toInt());
        growthRuns(work, runs);
        // The 64 MB target is the main runs'; this is the largest folder's, for the record.
        std::printf("\nPeak memory: %.1f MB (over the runs of 50,000 files; no target)\n",
                    Bench::peakMegabytes());
        return 0;
    }
    const QString source = work.filePath(QStringLiteral("program"));
    makeProgramFolder(source, 1, 5000);
    const ProgramFolder folder(source);
    // "--profile-backup": the whole backup alone, five times, for a profiler to watch.
    if (app.arguments().contains(QStringLiteral("--profile-backup"))) {
        for (int i = 0; i < Runs; ++i) {
            const QString target = work.filePath(QStringLiteral("set%1").arg(i));
            QDir().mkpath(target);
            FolderDisk disk;
            GoAhead prompts;
            std::printf("%.3f s\n", backUp(folder, disk, target, prompts));
        }
        return 0;
    }
    // "--profile-restore": one backup, then only the restores over older sets.
    if (app.arguments().contains(QStringLiteral("--profile-restore"))) {
        const QString set = work.filePath(QStringLiteral("set0"));
        QDir().mkpath(set);
        FolderDisk disk;
        GoAhead prompts;
        backUp(folder, disk, set, prompts);
        for (int i = 0; i < Runs; ++i) {
            const QString older = work.filePath(QStringLiteral("older%1").arg(i));
            makeProgramFolder(older, 1000 + i, 5000);
            double untilFreed = 0;
            std::printf("%.3f s\n", restore(ProgramFolder(older), set + u'/', &untilFreed));
            QDir(older).removeRecursively();
        }
        return 0;
    }
    std::printf("Program folder: 184 documents of 200 KB, 400 + 400 reports and copies of 100 KB, "
                "5,000 catalogue entries\n\n");

    std::vector<double> ours, peer;
    for (int i = 0; i < Runs; ++i) {
        ours.push_back(seamCopy(source, work.filePath(QStringLiteral("seam%1").arg(i))));
        peer.push_back(peerCopy(source, work.filePath(QStringLiteral("cp%1").arg(i))));
        QDir(work.filePath(QStringLiteral("seam%1").arg(i))).removeRecursively();
        QDir(work.filePath(QStringLiteral("cp%1").arg(i))).removeRecursively();
    }
    report("Every file through the disk seam", ours, peer, 1.2);

    ours.clear();
    peer.clear();
    for (int i = 0; i < Runs; ++i) {
        const QString target = work.filePath(QStringLiteral("set%1").arg(i));
        QDir().mkpath(target);
        FolderDisk disk;
        GoAhead prompts;
        ours.push_back(backUp(folder, disk, target, prompts));
        peer.push_back(peerCopy(source, work.filePath(QStringLiteral("cp%1").arg(i))));
        QDir(work.filePath(QStringLiteral("cp%1").arg(i))).removeRecursively();
        if (i > 0)
            QDir(target).removeRecursively();
    }
    report("The whole backup into an empty folder", ours, peer, 1.3);
    // "--backup": the backups alone, to profile them.
    if (app.arguments().contains(QStringLiteral("--backup")))
        return 0;

    {
        // The documents spread over the small disks; the lists and every file they
        // name stay together on the last disk, which must hold them all.
        FakeDiskDrive drive;
        qint64 documents = 0;
        for (int i = 0; i < 184; ++i)
            documents += QFileInfo(source + u'/' + documentStem(i) + QStringLiteral(".Fil")).size();
        const qint64 limit = documents / 19;
        for (int k = 0; k < 19; ++k)
            drive.addDisk(limit);
        for (int k = 0; k < 5; ++k)
            drive.addDisk();
        drive.insert(1);
        GoAhead prompts;
        prompts.onFullDisk = [&drive] { drive.insert(drive.inserted() + 1); };
        const double s = backUp(folder, drive, drive.targetPath(), prompts);
        std::printf("%-44s %8.3f s   (%d disks, %lld KB each but the last; no target)\n",
                    "A backup over FakeDiskDrive", s, drive.inserted(), limit / 1024);
    }

    ours.clear();
    peer.clear();
    std::vector<double> replace, freed;
    const QString set = work.filePath(QStringLiteral("set0"));
    for (int i = 0; i < Runs; ++i) {
        const QString older = work.filePath(QStringLiteral("older%1").arg(i));
        makeProgramFolder(older, 1000 + i, 5000);
        double untilFreed = 0;
        ours.push_back(restore(ProgramFolder(older), set + u'/', &untilFreed));
        freed.push_back(untilFreed);
        peer.push_back(peerCopy(source, work.filePath(QStringLiteral("cp%1").arg(i))));
        QDir(work.filePath(QStringLiteral("cp%1").arg(i))).removeRecursively();
        QDir(older).removeRecursively();
        // The like-for-like peer: an older copy removed, then the copy and the sync.
        makeProgramFolder(older, 2000 + i, 5000);
        replace.push_back(peerReplace(older, source, work.filePath(QStringLiteral("cp%1").arg(i))));
        QDir(work.filePath(QStringLiteral("cp%1").arg(i))).removeRecursively();
    }
    report("The restore over an older set of the same size", ours, peer, 1.3);
    std::printf(
        "%-44s %8.3f s   rm -rf older + cp -r + sync %6.3f s   ratio %5.2f (like for like, no target)\n",
        "  with the older set freed as well", median(freed), median(replace),
        median(freed) / median(replace));

    catalogueRuns(work);

    std::printf("\nPeak memory: %.1f MB (target < 64 MB)\n", Bench::peakMegabytes());
    return 0;
}
