#pragma once

#include "common/Seams.h"

// The machine's mounted volumes: those that are valid, ready and mounted on a folder,
// without the system's own mounts (/proc, /sys, /dev, /run, /boot...), which hold
// nothing a user keeps files on. Removable media under /run/media stay.
class SystemVolumes : public VolumeService
{
public:
    QList<Volume> volumes() const override;
    QString volumeOf(const QString& path) const override;

    // Whether a volume mounted at this root is one a user would choose.
    static bool isUserVolume(const QString& root);
};
