#pragma once

#include <QString>

#include <sys/types.h>

// Opens files whose names come from outside the program's own choosing (a backup medium,
// a picture the user picked) so that nothing but a regular file is ever read or written
// through them. The open never waits: a named pipe would wait for its other end for ever,
// and a device may never end. What was opened is checked on the open handle itself, so
// nothing can be swapped in between the check and the use. With Links::Refuse a link
// is refused as it stands, so a write never lands outside the folder meant.
namespace RegularFile {

enum class Links
{
    Follow,
    Refuse
};

struct Opened
{
    int fd = -1;
    // Why there is no handle: the system's error of a failed open, or, when something
    // other than a regular file stands at the path, what it is ("a link", ...).
    int error = 0;
    QString refusedKind;
    qint64 size = 0;

    explicit operator bool() const { return fd >= 0; }
    // The reason for the user, naming the file: "Action3.hb1 is a link, not a plain file."
    QString reason(const QString& name) const;
    // For a refused kind, the same without the full stop, for a reason to go on from.
    QString refusal(const QString& name) const;
};

// flags as for open(2): O_RDONLY, or O_WRONLY with O_CREAT, O_APPEND or O_TRUNC. An
// existing file is truncated only once it is known to be a regular file.
Opened open(const QString& path, int flags, Links links, mode_t mode = 0644);

// What stands at the path, as the user would name it ("a link", "a folder", "a named
// pipe", "a device", "a socket"); empty for a regular file or nothing at all.
QString kindOf(const QString& path, Links links);

} // namespace RegularFile
