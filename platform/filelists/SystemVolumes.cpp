/*
 * Turns the mounts that Qt reports into the volumes a user may pick, and finds which volume holds
 * a given path. volumes filters each mount through isUserVolume and a folder test, and keeps one
 * entry per root in root order. volumeOf walks up from the path to the nearest folder that exists,
 * then asks Qt for the mount that holds it.
 */
#include "SystemVolumes.h"

#include "FolderReading.h"

#include <QFileInfo>
#include <QStorageInfo>
#include <algorithm>

bool SystemVolumes::isUserVolume(const QString& root)
{
    // Checked before the list below, since "/run" in that list would otherwise exclude removable
    // media mounted under it.
    if (root.startsWith(QStringLiteral("/run/media/")))
        return true;
    static const QStringList system = {
        QStringLiteral("/proc"), QStringLiteral("/sys"),  QStringLiteral("/dev"), QStringLiteral("/run"),
        QStringLiteral("/boot"), QStringLiteral("/snap"), QStringLiteral("/efi"), QStringLiteral("/var/lib")};
    // Matches the entry itself or a path below it: "/sys/kernel" is excluded, but "/sysdata" is
    // not, because of the "/" that is added.
    return std::none_of(system.begin(), system.end(),
                        [&root](const QString& s) { return root == s || root.startsWith(s + u'/'); });
}

QList<Volume> SystemVolumes::volumes() const
{
    QList<Volume> out;
    const QList<QStorageInfo> mounted = QStorageInfo::mountedVolumes();
    for (const QStorageInfo& v : mounted) {
        const QString root = FileLists::cleanFolder(v.rootPath());
        // A container's bind mounts of single files are volumes too; they hold no folder.
        if (!v.isValid() || !v.isReady() || !QFileInfo(root).isDir() || !isUserVolume(root))
            continue;
        // Two mounts of the same root give one entry, the first one reported.
        if (std::any_of(out.begin(), out.end(), [&root](const Volume& o) { return o.root == root; }))
            continue;
        out.append(Volume{root, v.name()});
    }
    std::sort(out.begin(), out.end(), [](const Volume& a, const Volume& b) { return a.root < b.root; });
    return out;
}

QString SystemVolumes::volumeOf(const QString& path) const
{
    // A path that does not exist (yet) lies on the volume of its nearest existing folder.
    QString existing = FileLists::cleanFolder(path);
    // For example, "/media/stick/new/a.txt", where "new" does not exist yet, climbs to
    // "/media/stick". The walk stops at "/", which is never tested for existence.
    while (!existing.isEmpty() && existing != u"/" && !QFileInfo::exists(existing))
        existing = FileLists::cleanFolder(existing + QStringLiteral("/.."));
    if (existing.isEmpty())
        return {};
    const QStorageInfo info(existing);
    // When Qt finds no mount for the folder, the root filesystem "/" is answered.
    return info.isValid() ? FileLists::cleanFolder(info.rootPath()) : QStringLiteral("/");
}
