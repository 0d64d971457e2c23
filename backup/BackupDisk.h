#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <limits>
#include <memory>
#include <optional>

#include <sys/types.h>

class QIODevice;

// Everything the backup and the restore do to the backup medium goes through here: a
// folder on a stick, a mounted disk, another folder of this machine. Paths are
// absolute. The real one (FolderDisk) is the folder itself; the tests' FakeDiskDrive
// gives every disk a byte limit so that a set can be spread over several of them.
//
// Only a disk without room counts as full: a copy that fails for any other reason is
// a failure the run reports and stops on, never a reason to ask for another disk.
//
// Only regular files are read or written: a link is never followed (a link in the target
// would carry a write to a file outside it), and a named pipe, a device or a folder is
// refused at once, without waiting on it, with a reason that names it.
class BackupDisk
{
public:
    struct Result
    {
        enum Status { Ok, Full, Failed };
        Status status = Ok;
        QString reason; // the system's own words, for the user

        bool ok() const { return status == Ok; }
        static Result success() { return {}; }
        static Result full(const QString& reason) { return {Full, reason}; }
        static Result failed(const QString& reason) { return {Failed, reason}; }
    };

    // A file being written from its start or its end.
    class Writer
    {
    public:
        virtual ~Writer() = default;
        // Writes every byte, or as many as fit before the answer Full.
        virtual Result write(QByteArrayView bytes) = 0;
        // Closes the file; the close is checked too, as some systems report a full disk
        // only there. Idempotent.
        virtual Result close() = 0;
        virtual qint64 written() const = 0;
    };

    enum class WriteMode { Replace, Append };

    virtual ~BackupDisk() = default;

    // The file opened for reading, or nullptr (with the reason) when it cannot be.
    virtual std::unique_ptr<QIODevice> openRead(const QString& path, QString* reason = nullptr) = 0;
    // The file opened for writing, created when missing; nullptr with the reason when it
    // cannot be. Replace truncates an existing regular file; anything else standing at
    // the path (a link, a pipe, a folder) is refused and left as it is.
    virtual std::unique_ptr<Writer> openWrite(const QString& path, WriteMode mode, Result* failure) = 0;
    // Overwrites bytes of an existing file in place (it grows when they reach past its end).
    virtual Result writeAt(const QString& path, qint64 offset, QByteArrayView bytes) = 0;
    virtual bool remove(const QString& path) = 0;

    // Names of the entries of the folder other than its subfolders (links and pipes too,
    // so that a file of a set that is one is found and refused by its name), or nullopt
    // when the folder cannot be read.
    virtual std::optional<QStringList> fileNames(const QString& folder) const = 0;
    // True when the folder is there and can be listed: a medium that was taken out, or
    // a mount point left empty without its own files, is found out by the caller.
    virtual bool canRead(const QString& folder) const = 0;
    // An identity of the volume that holds the path; empty when none can be found.
    virtual QString volumeOf(const QString& path) const = 0;
    // An identity of the folder itself (its file system and its place in it): a medium
    // taken out, another one inserted, or a mount point left behind as an empty folder of
    // the system disk all answer another one. Empty when the folder is not there.
    virtual QString identityOf(const QString& folder) const = 0;
    // Makes what was written into the folder's volume durable. Answers the failure the
    // system reports, so a disk is never taken as done when its data may be lost.
    virtual Result sync(const QString& folder) = 0;
    // How large the folder's volume is and how much of it is free, in bytes. A run
    // tells by it what no disk of that size could ever take.
    struct Space
    {
        qint64 total = 0;
        qint64 free = 0;
    };
    // nullopt when the system cannot tell.
    virtual std::optional<Space> spaceOf(const QString& folder) const
    {
        (void)folder;
        return std::nullopt;
    }

    // A folder of the medium held open. The system writes files out to a disk after the
    // writes themselves have answered, and tells of a write that failed then to each
    // handle open at the time, once, at its next sync; a handle opened later hears of it
    // only while no one at all has been told. So a run opens its disk's folder when it
    // takes the disk and syncs through that: another program's sync of the disk meanwhile
    // cannot take the news of a lost write away from it.
    class OpenFolder
    {
    public:
        virtual ~OpenFolder() = default;
        // Whether the folder opened is the one at that path now; asked before every
        // file of a disk is touched, so it is cheaper than comparing identities.
        virtual bool isAt(const QString& folder) const = 0;
    };
    // The folder opened now; nullptr when it cannot be.
    virtual std::unique_ptr<OpenFolder> openFolder(const QString& folder) = 0;
    // How many copies of whole files onto or from this medium may run at once, each on
    // a thread of its own, openWrite() and what the writers do included.
    virtual int copiesAtOnce() const { return 1; }
    // Closes whatever handles of files written the medium still holds after their writers
    // closed, so that no file of a disk stays open while the disk is taken out.
    virtual void closeHandlesLeft() {}
    // sync() through the folder opened earlier: every write to its volume that failed
    // since it was opened and was not yet told to it counts.
    virtual Result syncThrough(OpenFolder& opened, const QString& folder) = 0;

    // ------------------------------------------------- built on the operations above

    // Copies the file whole, in chunks, over an existing target. On any failure the
    // partial target is removed, so the medium never holds half a file under a good name.
    // A source longer than maxBytes is not copied: nothing of a set is ever that large.
    Result copyFile(const QString& source, const QString& target, qint64 maxBytes = NoLimit);
    // The same from a file already open, read to its end.
    Result copyFrom(QIODevice& source, const QString& target, qint64 maxBytes = NoLimit);
    // Copies from the reader to the writer until the reader ends or limit bytes have
    // gone; with padWithZeros, what the reader lacks of limit is written as zeros
    // (records past the end of a record file read as zeros).
    static Result pump(QIODevice& from, Writer& to, qint64 limit, bool padWithZeros = false);
    // Writes the whole file afresh with these bytes.
    Result writeFile(const QString& path, QByteArrayView bytes);
    // The whole file, at most maxBytes of it; nullopt when it cannot be read or is larger.
    // With reason, the system's reason is given there when it could not be read, and
    // nothing when it is larger.
    std::optional<QByteArray> readFile(const QString& path, qint64 maxBytes, QString* reason = nullptr);

    // The name under which the folder holds a file, whatever its case; empty when none.
    QString findFile(const QString& folder, const QString& name) const;
    // The full path of a file of the folder, found whatever its case; the folder plus
    // the name as given when there is none.
    QString pathOf(const QString& folder, const QString& name) const;
    // Deletes the folder's files that match the wildcards (NameWildcard: "*.hb1;*.ZY*"),
    // without regard to case. Answers how many went.
    int removeMatching(const QString& folder, const QString& wildcards);

    // What tells one version of a file from another: the file itself (device and inode),
    // its size, and the times of its last change of content and of any change at all, to
    // the nanosecond. A file written while it was read, cut short or replaced under its
    // name has another state afterwards.
    struct FileState
    {
        quint64 device = 0;
        quint64 inode = 0;
        qint64 size = 0;
        qint64 modifiedNs = 0;
        qint64 changedNs = 0;
        bool operator==(const FileState&) const = default;
    };
    // The state of a file opened by openRead, from its handle; nullopt for a device that
    // is not such a file.
    static std::optional<FileState> stateOf(QIODevice& opened);
    // The state of whatever the path names now, a link not followed; nullopt when nothing.
    static std::optional<FileState> stateAt(const QString& path);

    static constexpr qint64 ChunkBytes = 1 << 20;
    static constexpr qint64 NoLimit = std::numeric_limits<qint64>::max();
};

// The target folder itself.
class FolderDisk : public BackupDisk
{
public:
    std::unique_ptr<QIODevice> openRead(const QString& path, QString* reason = nullptr) override;
    std::unique_ptr<Writer> openWrite(const QString& path, WriteMode mode, Result* failure) override;
    Result writeAt(const QString& path, qint64 offset, QByteArrayView bytes) override;
    bool remove(const QString& path) override;
    std::optional<QStringList> fileNames(const QString& folder) const override;
    bool canRead(const QString& folder) const override;
    QString volumeOf(const QString& path) const override;
    QString identityOf(const QString& folder) const override;
    Result sync(const QString& folder) override;
    std::optional<Space> spaceOf(const QString& folder) const override;
    std::unique_ptr<OpenFolder> openFolder(const QString& folder) override;
    Result syncThrough(OpenFolder& opened, const QString& folder) override;
    // A few: each copy spends most of its time in the system's calls, which run side by
    // side on a machine of several processors.
    int copiesAtOnce() const override;
    void closeHandlesLeft() override { closeWriteBehind(); }

    // The folder's handle.
    class Opened : public OpenFolder
    {
    public:
        Opened(int fd, dev_t device, ino_t inode) : handle(fd), m_device(device), m_inode(inode) {}
        ~Opened() override;
        Opened(const Opened&) = delete;
        Opened& operator=(const Opened&) = delete;
        bool isAt(const QString& folder) const override;
        const int handle;

    private:
        dev_t m_device;
        ino_t m_inode;
    };

    // Full only for no space (ENOSPC) or no quota left (EDQUOT); anything else Failed.
    static Result fromErrno(int error);
    // Makes everything written to the folder's volume, and the folder's names, durable:
    // 0, or the system's error. With the folder's handle opened earlier, a write-back
    // that failed at any time since counts too; else only one since this call.
    static int syncVolume(const QString& folder, int openedEarlier = -1);
    // Closes every handle the writing behind the copies still holds (syncVolume does so
    // first): the files written are then open nowhere in the program.
    static void closeWriteBehind();
};
