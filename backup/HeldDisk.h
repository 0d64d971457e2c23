#pragma once

#include "BackupDisk.h"

// The medium a run works on, held from the moment the run takes it: the run notes the
// folder's identity when it accepts a disk, and every file of that folder is read,
// written or removed only while the folder still is that disk. A stick pulled out, a
// lazy unmount that leaves the mount point as an empty folder of the system disk, or
// another medium mounted in its place is found out before the next file, so a run
// never writes the rest of a set beside the disk, nor takes an empty folder for a disk
// with nothing on it.
//
// Everything else, the program folder and the restore's stage included, passes straight
// through to the medium's own seam.
class HeldDisk : public BackupDisk
{
public:
    explicit HeldDisk(BackupDisk& medium) : m_medium(medium) {}

    // Takes the disk now in the folder (ending in "/" or not) as the run's disk, and
    // holds its folder open: a sync of the folder goes through that handle, so it hears
    // of every write to the disk that failed since the disk was taken.
    void hold(const QString& folder);
    // Closes the folder held open, so that the disk can be taken out; what was written
    // to it must have been synced first. The disk stays the one taken.
    void letGo()
    {
        m_open.reset();
        m_medium.closeHandlesLeft();
    }
    // Whether the held folder is still the disk taken; false when nothing was taken.
    bool inPlace() const;
    // A folder that is never a disk, whatever path reaches it: the program folder, seen
    // through a link, a bind mount or another mount of its volume. Held, it is refused
    // like a disk no longer in place, so nothing of it is read, written or removed as a
    // file of a set. Compared by identity, as identityOf() tells it.
    void keepOut(const QString& folder);
    // Whether the folder held is the one kept out.
    bool holdsKeptOut() const;
    // What the user is told when it is not.
    static QString notInPlaceReason();
    // What the user is told when the folder held is the one kept out.
    static QString keptOutReason();

    std::unique_ptr<QIODevice> openRead(const QString& path, QString* reason = nullptr) override;
    std::unique_ptr<Writer> openWrite(const QString& path, WriteMode mode, Result* failure) override;
    Result writeAt(const QString& path, qint64 offset, QByteArrayView bytes) override;
    bool remove(const QString& path) override;
    std::optional<QStringList> fileNames(const QString& folder) const override;
    bool canRead(const QString& folder) const override { return m_medium.canRead(folder); }
    QString volumeOf(const QString& path) const override { return m_medium.volumeOf(path); }
    QString identityOf(const QString& folder) const override { return m_medium.identityOf(folder); }
    Result sync(const QString& folder) override;
    std::optional<Space> spaceOf(const QString& folder) const override { return m_medium.spaceOf(folder); }
    std::unique_ptr<OpenFolder> openFolder(const QString& folder) override
    {
        return m_medium.openFolder(folder);
    }
    Result syncThrough(OpenFolder& opened, const QString& folder) override;
    int copiesAtOnce() const override { return m_medium.copiesAtOnce(); }
    void closeHandlesLeft() override { m_medium.closeHandlesLeft(); }

private:
    QString refusal() const;
    // True when the path is a file of the held folder and that folder is not in place.
    bool refuses(const QString& path) const;
    bool refusesFolder(const QString& folder) const;

    BackupDisk& m_medium;
    QString m_folder;   // cleaned, without a final "/"
    QString m_identity; // empty while nothing is held
    QString m_keptOut;  // the identity of the folder that is never a disk
    std::unique_ptr<OpenFolder> m_open;
};
