#pragma once

#include "SetHash.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class QIODevice;

// The list of a backup set's files that its backup writes as its very last act, onto
// the set's last disk: the set id, how many disks each series took, and every file of
// every disk with its size and SHA-256. A set is whole when each file the restore reads
// matches its line and no line is left unread. The file is ours alone; the disk
// descriptions keep their own bytes.
//
// The format, one line each, LF line ends, UTF-8:
//
//     KESTRUNE-BACKUP-MANIFEST 1
//     set <the set id>
//     user-files-disks <count>
//     catalogue-disks <count>
//     U <disk> <size> <sha256> <name>       one per file of the user files' disks
//     C <disk> <size> <sha256> <name>       one per file of the catalogue series' disks
//     end <sha256 of every byte above this line>
//
// Disks are numbered as each series numbers them (the catalogue's disk 1 is the user
// files' last disk); a name runs to the end of its line and may hold blanks.
class SetManifest
{
public:
    static inline const QString FileName = QStringLiteral("Manifest.bkm");
    // Far more than any set has lines for.
    static constexpr qint64 MaxBytes = 16 * 1024 * 1024;
    // A line names one file by its bare name (at most 255 bytes) with its disk, size and
    // digest; one longer is no line of a manifest.
    static constexpr qsizetype MaxLineBytes = 1024;
    // Files of a set: far more than any program folder holds.
    static constexpr qint64 MaxLines = 100000;

    enum class Series
    {
        UserFiles,
        Catalogue
    };
    struct Entry
    {
        Series series = Series::UserFiles;
        int disk = 1;
        QString name;
        qint64 size = 0;
        QByteArray sha256; // lower-case hexadecimal
    };

    QString setId;
    QList<Entry> entries;

    int disks(Series series) const;
    QByteArray encode() const;
    // The manifest, or nullopt with what is wrong with it. The device is read from its
    // start as a stream, twice (the closing line first), and must be able to seek.
    static std::optional<SetManifest> decode(const QByteArray& bytes, QString* why);
    // With readFailure, a read of the device that failed leaves the system's reason
    // there, apart from why.
    static std::optional<SetManifest> decode(QIODevice& in, QString* why, QString* readFailure = nullptr);

    // A file's place in the set, whatever the case of its name.
    static QString keyOf(Series series, int disk, const QString& name);
    // "Action3.hb1 of disk 2", "Photobk3.ZY2 of disk 2 of the Document Images"
    static QString describe(Series series, int disk, const QString& name);
};

// What a run has written of a set, or read of one, file by file. The backup gathers
// its manifest here; the restore gathers what it read and holds it against the
// manifest.
class SetFiles
{
public:
    using Series = SetManifest::Series;

    // A file written or read whole, with its digest (which may still be being worked
    // out); a later note of the same file replaces it.
    void note(Series series, int disk, const QString& name, qint64 size, const Digest& digest);
    // The file as it is spelled on that disk when it has been noted, else the name given.
    QString spelled(Series series, int disk, const QString& name) const;
    void drop(Series series, int disk, const QString& name);
    // The files of the disk the wildcards match (NameWildcard), or all of a series.
    void forget(Series series, int disk, const QString& wildcards);
    void forgetSeries(Series series);
    void clear()
    {
        m_entries.clear();
        m_order.clear();
    }

    // The highest disk of the series noted, 0 for none.
    int disks(Series series) const;
    // These two wait for every digest noted.
    SetManifest manifest(const QString& setId) const;
    // Every way the files noted differ from the manifest, for the user; empty when
    // they are the same set.
    QStringList differences(const SetManifest& manifest) const;

private:
    struct Noted
    {
        SetManifest::Entry entry; // its sha256 left empty
        Digest digest;
    };
    SetManifest::Entry entryOf(const Noted& noted) const;

    QHash<QString, Noted> m_entries;
    QStringList m_order; // keys in the order first noted
};
