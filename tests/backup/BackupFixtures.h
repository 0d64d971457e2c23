#pragma once

// What the backup tests share: the documents by index, file contents, the system's
// prompt texts written out again, and a program folder read back whole.

#include "backup/BackupRun.h"
#include "backup/CatalogueSeries.h"
#include "backup/UserFilesRestore.h"
#include "backup/UserFilesRuns.h"
#include "common/SystemName.h"
#include "support/FakeDiskDrive.h"
#include "support/TempProgramFolder.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QDir>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <unistd.h>

namespace BackupFixtures {

inline const QString BackupConfirmation = QStringLiteral(
    "This utility will first Delete all existing User Created Files files\nlocated in Path: /media/stick\n\nProceed?");
inline const QString RestoreConfirmation = QStringLiteral(
    "This utility will first Delete all existing User Created Files\nlocated in Kestrune Program!\n\nProceed?");
inline const QString NextDisk =
    QStringLiteral("Disk is Full.\nPlease Insert Backup Disk #%1\nCAUTION: Wait till Disk Drive light goes out and Be "
                   "sure New Disk is inserted before Clicking OK");
inline const QString NewBlankDisk = QStringLiteral(
    "Disk is either Full, or there is not enough room\nremaining for the requested backup files!\nPlease Insert a "
    "New Blank Formatted\nBackup Disk and then Click on OK.\nCAUTION: Wait till Disk Drive light goes out and\nBe "
    "sure New Disk is inserted before Clicking OK");
inline const QString BackupCancelled = QStringLiteral(
    "You have cancelled the backup proceedure!\nIf backup files were on this disk they have been deleted!\nMay we "
    "suggest you initiate Backup for these files again!");
inline const QString WriteTest =
    QStringLiteral("Unable to access Disk or Disk is Full!\nMake sure Disk is in Drive and Not Write Protected!");
inline const QString InsertDisk = QStringLiteral("Please insert Backup Disk #%1");
inline const QString NoDiskOne =
    QStringLiteral("Unable to find Backup Disk #1 or Backup files!\nPlease insert Disk #1 into selected Drive and Try "
                   "again.");
inline const QString RestoreStopped = QStringLiteral("The restore was stopped. Your files have not been changed.");
inline const QString NotInPlace =
    QStringLiteral("The backup disk is no longer in place: it was taken out, or another "
                   "disk or an empty folder now stands where it was.");
inline const QString OlderSet = QStringLiteral("This backup was made by an older version of the program and "
                                               "carries no list of its files, so whether it is "
                                               "complete cannot be checked.\n\nRestore it anyway?");
inline QString incomplete(const QString& what)
{
    return QStringLiteral("This backup is incomplete: ") + what + QStringLiteral(". Nothing was restored.");
}

inline constexpr int DocumentBytes = 100;
inline constexpr int InfoBytes = 180;
// HINV3.Fil, GColor3.Fil and Stat1.Fil of the usual folder.
inline constexpr int SettingsBytes = 50 + 60 + 70;

inline QString stem(int index)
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

inline QByteArray content(const QString& name, int size)
{
    QByteArray b = name.toLatin1() + ':';
    while (b.size() < size)
        b += char('a' + b.size() % 26);
    return b.left(size);
}

inline QByteArray quotedList(const QStringList& items)
{
    QByteArray b;
    for (const QString& item : items)
        b += '"' + item.toLatin1() + "\"\r\n";
    return b;
}

inline QList<int> range(int from, int to)
{
    QList<int> r;
    for (int i = from; i <= to; ++i)
        r.append(i);
    return r;
}

// A 30-byte record file of DiskInfo.bk1's shape from its texts.
inline QByteArray diskInfo(const QStringList& records)
{
    QByteArray file;
    for (const QString& text : records) {
        QByteArray record;
        if (!text.isEmpty()) {
            record.append(char(text.size()));
            record.append('\0');
            record.append(text.toLatin1());
        }
        file += record.leftJustified(30, '\0');
    }
    return file;
}

// The settings files, the documents given and, with lists, an incident report and an
// archive copy with their lists.
inline void userFiles(const TempProgramFolder& tmp, const QList<int>& documents, bool lists = true)
{
    tmp.put(QStringLiteral("HINV3.Fil"), content(QStringLiteral("HINV3"), 50));
    tmp.put(QStringLiteral("GColor3.Fil"), content(QStringLiteral("GColor3"), 60));
    tmp.put(QStringLiteral("Stat1.Fil"), content(QStringLiteral("Stat1"), 70));
    for (int index : documents)
        tmp.put(stem(index) + QStringLiteral(".Fil"), content(stem(index), DocumentBytes));
    if (lists) {
        tmp.put(QStringLiteral("IncidHold.Flc"), quotedList({QStringLiteral("Break in.Flc")}));
        tmp.put(QStringLiteral("Break in.Flc"), content(QStringLiteral("Break in"), 30));
        tmp.put(QStringLiteral("ArchiveHold.Fla"), quotedList({QStringLiteral("Policy 2024.Fla")}));
        tmp.put(QStringLiteral("Policy 2024.Fla"), content(QStringLiteral("Policy 2024"), 40));
    }
}

// The disk in the drive goes as a run goes on: "eject" pulls it out, "unmount" leaves
// its mount point as an empty folder of the system disk, "insert" puts disk other in
// its place.
inline void takeTheDisk(FakeDiskDrive& drive, const QString& how, int other)
{
    const int disk = drive.inserted();
    if (how == u"eject")
        drive.eject();
    else if (how == u"unmount")
        drive.unmount(disk);
    else
        drive.insert(other);
}

// The scanned-document catalogue and its series.
inline constexpr int Record = 300;
inline constexpr int ListRecord = 60;
inline constexpr int SeriesInfoBytes = 6 * 15;

inline QByteArray stringRecord(const QString& text, int length)
{
    QByteArray record;
    if (!text.isEmpty()) {
        record.append(char(text.size()));
        record.append('\0');
        record.append(text.toLatin1());
    }
    return record.leftJustified(length, '\0');
}

inline QByteArray entry(int r)
{
    return content(QStringLiteral("entry %1").arg(r), Record);
}

// Photobk3.Fil with records 1 to count (record 1 never written, as the catalogue leaves
// it) and Photobk4.Fil naming records 2 to listed. Record 5 is deleted; the highest one
// is named in the form a changed entry takes, the others as new ones.
inline void catalogue(const TempProgramFolder& tmp, int count, int listed)
{
    QByteArray records(Record, '\0');
    for (int r = 2; r <= count; ++r)
        records += entry(r);
    tmp.put(QStringLiteral("Photobk3.Fil"), records);
    QByteArray list(ListRecord, '\0');
    for (int r = 2; r <= listed; ++r) {
        QString line;
        if (r == 5)
            line = QStringLiteral("####");
        else if (r == listed)
            line = QStringLiteral("Title %1").arg(r).leftJustified(47) + QString::number(r);
        else
            line = QStringLiteral("Title %1").arg(r).leftJustified(42) + QString::number(r);
        list += stringRecord(line, ListRecord);
    }
    tmp.put(QStringLiteral("Photobk4.Fil"), list);
}

inline QByteArray seriesInfo(const QStringList& records)
{
    QByteArray file;
    for (const QString& text : records)
        file += stringRecord(text, 15);
    return file;
}

// Both runs over the drive with the catalogue's series, as the dialog wires them.
inline UserFilesRuns seriesRuns(const ProgramFolder& folder, const Seams& seams, BackupDisk& drive)
{
    UserFilesRuns runs(folder, seams, drive);
    runs.setCatalogueSeries([](BackupRun& r) { return BackupCatalogueSeries(r).run(); },
                            [](UserFilesRestore& r) { return RestoreCatalogueSeries(r).run(); });
    return runs;
}

// A disk of a set as the manifest counts it: its folder and its number in each series
// whose files it holds (0 for none).
struct SealedDisk
{
    QString path;
    int userDisk = 0;
    int catalogueDisk = 0;
};

// The manifest of what the disks hold now, written out again from its documented
// format with Qt's own SHA-256: a set changed by hand in a test is sealed again with it.
inline QByteArray manifestOf(const QString& setId, const QList<SealedDisk>& disks)
{
    QByteArray lines;
    int userDisks = 0, catalogueDisks = 0;
    for (const SealedDisk& d : disks) {
        userDisks = std::max(userDisks, d.userDisk);
        catalogueDisks = std::max(catalogueDisks, d.catalogueDisk);
        const QDir dir(d.path);
        for (const QString& name : dir.entryList(QDir::Files, QDir::Name)) {
            const QString lower = name.toLower();
            const bool catalogue =
                lower.contains(QLatin1String(".zy")) || lower == u"photobk4.fil" || lower == u"gcolor44.fil";
            const bool user = lower.endsWith(QLatin1String(".bk1")) ||
                              lower.endsWith(QLatin1String(".hb1")) ||
                              lower.endsWith(QLatin1String(".hb2")) || lower.endsWith(QLatin1String(".hb3"));
            const int number = catalogue ? d.catalogueDisk : user ? d.userDisk : 0;
            if (number == 0)
                continue;
            QFile f(dir.filePath(name));
            if (!f.open(QIODevice::ReadOnly))
                continue;
            const QByteArray bytes = f.readAll();
            lines += QByteArray(catalogue ? "C " : "U ") + QByteArray::number(number) + ' ' +
                     QByteArray::number(bytes.size()) + ' ' +
                     QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex() + ' ' +
                     name.toUtf8() + '\n';
        }
    }
    const QByteArray body = "KESTRUNE-BACKUP-MANIFEST 1\nset " + setId.toLatin1() + "\nuser-files-disks " +
                            QByteArray::number(userDisks) + "\ncatalogue-disks " +
                            QByteArray::number(catalogueDisks) + '\n' + lines;
    return body + "end " + QCryptographicHash::hash(body, QCryptographicHash::Sha256).toHex() + '\n';
}

// Seals the set again after a test changed it: the manifest goes on its last disk.
inline void reseal(const QString& setId, const QList<SealedDisk>& disks)
{
    for (const SealedDisk& d : disks)
        QFile::remove(d.path + QStringLiteral("/Manifest.bkm"));
    QFile f(disks.last().path + QStringLiteral("/Manifest.bkm"));
    if (f.open(QIODevice::WriteOnly))
        f.write(manifestOf(setId, disks));
}

// The bytes of a file, followed through a link; "<unreadable>" when it cannot be read.
inline QByteArray bytesAt(const std::filesystem::path& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return QByteArray("<unreadable>");
    QByteArray bytes;
    char buffer[65536];
    ssize_t n;
    while ((n = ::read(fd, buffer, sizeof buffer)) > 0)
        bytes.append(buffer, n);
    ::close(fd);
    return n < 0 ? QByteArray("<unreadable>") : bytes;
}

// A name of the system as the program holds it (SystemName): a name that is not UTF-8
// is kept whole, so a file the listing of Qt would lose is seen, and written back.
inline QString nameOf(const std::filesystem::path& path)
{
    return SystemName::decode(QByteArrayView(path.native().data(), qsizetype(path.native().size())));
}

inline std::filesystem::path pathOf(const QString& name)
{
    return std::filesystem::path(SystemName::encode(name).toStdString());
}

// Every file of a folder with its bytes; hidden files and folders too, so nothing a
// restore leaves behind goes unseen, whatever its name.
inline QMap<QString, QByteArray> snapshot(const QString& path)
{
    QMap<QString, QByteArray> files;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(pathOf(path), error)) {
        const QString name = nameOf(entry.path().filename());
        if (entry.is_directory(error))
            files.insert(name + u'/', QByteArray("<folder>"));
        else
            files.insert(name, bytesAt(entry.path()));
    }
    return files;
}

// Everything under a folder, hidden files and folders and what they hold included: the
// state a run left at a cut point, set up again as often as a test needs it.
struct FolderImage
{
    QMap<QString, QByteArray> files; // relative path -> bytes
    QStringList folders;             // relative paths, parents first
    // Linked: each file also kept by a hard link here, so that it is made again as the
    // same file (inode, size and times), as a restore's journal knows it.
    std::shared_ptr<QTemporaryDir> links;

    static FolderImage of(const QString& path, bool linked = false)
    {
        FolderImage image;
        if (linked)
            image.links = std::make_shared<QTemporaryDir>();
        const std::filesystem::path root = pathOf(path);
        std::error_code error;
        for (auto it = std::filesystem::recursive_directory_iterator(root, error);
             it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
            const QString relative = nameOf(std::filesystem::relative(it->path(), root, error));
            if (it->is_directory(error) && !it->is_symlink(error)) {
                image.folders.append(relative);
                continue;
            }
            image.files.insert(relative, bytesAt(it->path()));
            if (linked)
                std::filesystem::create_hard_link(it->path(), image.linkOf(relative), error);
        }
        std::sort(image.folders.begin(), image.folders.end(),
                  [](const QString& a, const QString& b) { return a.count(u'/') < b.count(u'/'); });
        return image;
    }

    // The folder emptied and made this image again.
    void restore(const QString& path) const
    {
        const std::filesystem::path home = pathOf(path);
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(home, error))
            std::filesystem::remove_all(entry.path(), error);
        for (const QString& folder : folders)
            std::filesystem::create_directories(home / pathOf(folder), error);
        for (auto it = files.constBegin(); it != files.constEnd(); ++it) {
            const std::filesystem::path file = home / pathOf(it.key());
            if (links) {
                std::filesystem::create_hard_link(linkOf(it.key()), file, error);
                continue;
            }
            const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
            if (fd < 0)
                continue;
            [[maybe_unused]] const ssize_t n = ::write(fd, it.value().constData(), size_t(it.value().size()));
            ::close(fd);
        }
    }

    std::filesystem::path linkOf(const QString& relative) const
    {
        return pathOf(links->path()) /
               QCryptographicHash::hash(SystemName::encode(relative), QCryptographicHash::Sha1)
                   .toHex()
                   .toStdString();
    }

    bool operator==(const FolderImage& other) const
    {
        QStringList mine = folders, theirs = other.folders;
        mine.sort();
        theirs.sort();
        return files == other.files && mine == theirs;
    }
};

} // namespace BackupFixtures
