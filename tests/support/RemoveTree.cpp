#include "RemoveTree.h"

#include <QFile>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

namespace {

// Never crosses into another volume: a folder mounted inside the tree (a bind mount a
// test left) is someone else's files.
bool removeAt(int parent, const char* name, const dev_t* volume)
{
    struct stat st;
    if (fstatat(parent, name, &st, AT_SYMLINK_NOFOLLOW) != 0)
        return errno == ENOENT;
    if (!S_ISDIR(st.st_mode))
        return unlinkat(parent, name, 0) == 0 || errno == ENOENT;
    if (volume && st.st_dev != *volume)
        return false;

    // A test may have taken the rights away to provoke a failure.
    if ((st.st_mode & S_IRWXU) != S_IRWXU)
        fchmodat(parent, name, S_IRWXU, 0);
    bool allGone = true;
    const int fd = openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd >= 0) {
        // The names are gathered first: removing while reading may skip entries.
        std::vector<std::string> names;
        if (DIR* dir = fdopendir(fd)) {
            while (const dirent* entry = readdir(dir)) {
                const std::string entryName = entry->d_name;
                if (entryName != "." && entryName != "..")
                    names.push_back(entryName);
            }
            for (const std::string& entryName : names)
                allGone = removeAt(dirfd(dir), entryName.c_str(), &st.st_dev) && allGone;
            closedir(dir);
        } else {
            close(fd);
            allGone = false;
        }
    }
    return (unlinkat(parent, name, AT_REMOVEDIR) == 0 || errno == ENOENT) && allGone;
}

} // namespace

bool removeTree(const QString& path)
{
    if (path.isEmpty())
        return false;
    return removeAt(AT_FDCWD, QFile::encodeName(path).constData(), nullptr);
}
