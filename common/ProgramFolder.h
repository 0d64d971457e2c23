#pragma once

#include "SafeWrite.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class QFile;

// What became of a read. Only regular files of the program folder are ever read: a
// link that leaves the folder, a device, a pipe, a socket or a folder reads as
// unreadable, and nothing larger than the program can hold is read at all.
struct ReadResult
{
    enum Status
    {
        Ok,
        Missing,    // no file by that name
        Unreadable, // there, but not a regular file of the folder, or the read failed
        TooLarge,   // larger than the limit of the read: nothing was read
    };
    Status status = Missing;
    QString fileName;
    qint64 size = 0; // the file's whole size in bytes, where it could be told

    bool ok() const { return status == Ok; }
    explicit operator bool() const { return ok(); }
    // A plain sentence for the user, naming the file; empty for Ok and Missing, which
    // need no telling.
    QString message() const;
};

// The folder that holds the program, its shipped content and the user's files. Every
// file is named by its bare name; names are matched without regard to case, so an
// existing file is found whatever its spelling and a save never makes a second file
// that differs only in case. Cheap to copy: copies share the test fault hook and the
// kept listing of the folder.
class ProgramFolder
{
public:
    explicit ProgramFolder(const QString& path = {});

    // The largest file the program reads or rewrites. Its files are a few kilobytes; a
    // document of this size is already far beyond anything typed.
    static constexpr qint64 MaxFileBytes = qint64(64) * 1024 * 1024;

    QString path() const { return m_path; }

    // A bare file name: no folder part, no control character, not "." or "..".
    static bool isBareName(QStringView name);
    // The files the program ships (documents ending .Fl1 or .Dat, wallpapers WPn.jpg)
    // are read only; the save path refuses them.
    static bool isShippedContentName(QStringView name);

    // The existing readable file's name as it is spelled on disk, or an empty string.
    // Readable: a regular file, or a link to a regular file of this same folder.
    QString existingName(QStringView bareName) const;
    // Absolute path of the file: the existing spelling when there is one, else the
    // spelling asked for. Empty for a name that is not bare.
    QString resolve(QStringView bareName) const;
    // Absolute path of the readable file, or empty.
    QString readablePath(QStringView bareName) const;
    // Whether anything at all goes by the name, readable or not.
    bool exists(QStringView bareName) const;

    // The whole file into bytes; nothing is read when it is larger than limit.
    ReadResult read(QStringView bareName, QByteArray* bytes, qint64 limit = MaxFileBytes) const;
    // The file's first count bytes (all of it when shorter); the result's size tells
    // whether there is more.
    ReadResult readHead(QStringView bareName, qint64 count, QByteArray* bytes) const;
    // The readable file opened for reading, for reads at any offset; null otherwise, with
    // the reason in result.
    std::unique_ptr<QFile> openForReading(QStringView bareName, ReadResult* result) const;

    // The whole file, or nullopt when it is missing, cannot be read or is too large.
    std::optional<QByteArray> readAll(QStringView bareName) const;
    // Replaces the whole file through the safe-write path. A name that is a link, a
    // device or anything but a regular file is never written through.
    WriteResult writeAll(QStringView bareName, const QByteArray& bytes) const;
    // Files that belong together, replaced as one save (SafeWrite::writeFiles): a failure
    // before the first is replaced leaves every one as it was; committed says how many of
    // the first were replaced.
    WriteResult writeAll(const QList<std::pair<QString, QByteArray>>& files, int* committed = nullptr) const;
    bool remove(QStringView bareName) const;

    // Names of the readable files matching a wildcard (NameWildcard), without regard to
    // case, sorted.
    QStringList match(const QString& wildcard) const;

    // The temporary files that a save cut short (the program killed, the power gone)
    // left beside the file it was replacing; removes them and returns their names.
    QStringList removeInterruptedSaves() const;

    // Tests: every write for which the hook returns true fails as a full disk would.
    void setWriteFault(std::function<bool(const QString& bareName)> hook);

private:
    enum class Kind
    {
        Missing,
        Regular, // a regular file
        Link,    // a link to a regular file of this folder: read, never written through
        Other,   // anything else: never read or written
    };
    struct Entry
    {
        QString name;
        Kind kind = Kind::Missing;
    };
    Kind kindOf(const QString& name) const;
    // The entry by that name: the exact spelling first, else any spelling, a readable
    // one before one that is not.
    Entry find(QStringView bareName) const;
    // Where a save of the file goes, with the test fault; a refusal when it may not be written.
    std::optional<SafeWrite::FileContent> saveTarget(QStringView bareName, WriteResult* refusal) const;
    // Every name in the folder. A lookup of a name missing or spelled in another case
    // needs the whole listing, and the screens look up dozens of such names in a row,
    // so the listing is kept while the folder's change times stay as they were.
    QStringList listing() const;
    // Our own writes, renames and removes drop the kept listing at once, whatever the
    // clock's grain.
    void dropListing() const;

    struct Listing;
    QString m_path;
    std::shared_ptr<std::function<bool(const QString&)>> m_fault;
    std::shared_ptr<Listing> m_listing;
};
