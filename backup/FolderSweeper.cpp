#include "FolderSweeper.h"

#include <QFile>

#include <filesystem>
#include <vector>

#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

// A folder of the program's whose rights were taken away (mode 000 or 500) cannot be
// listed or emptied: it is given them back first, and so is every folder in it. Only the
// owner's rights change, which fails harmlessly for a folder the program does not own.
void giveRightsBack(const fs::path& folder)
{
    struct stat st;
    if (::lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        return;
    if ((st.st_mode & S_IRWXU) != S_IRWXU)
        ::chmod(folder.c_str(), (st.st_mode & 07777) | S_IRWXU);
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        if (it->is_directory(error) && !it->is_symlink(error))
            giveRightsBack(it->path());
    }
}

} // namespace

FolderSweeper::~FolderSweeper()
{
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_changed.notify_all();
    if (m_worker.joinable())
        m_worker.join();
}

FolderSweeper& FolderSweeper::shared()
{
    static FolderSweeper sweeper;
    return sweeper;
}

void FolderSweeper::removeLater(const QString& folder)
{
    {
        const std::lock_guard lock(m_mutex);
        m_queue.push_back(QFile::encodeName(folder).toStdString());
        if (!m_worker.joinable())
            m_worker = std::thread(&FolderSweeper::work, this);
    }
    m_changed.notify_all();
}

void FolderSweeper::waitForAll()
{
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return m_queue.empty() || m_stopping; });
}

void FolderSweeper::work()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_changed.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
        if (m_stopping)
            return;
        const std::string folder = m_queue.front();
        lock.unlock();
        removeFolder(folder);
        lock.lock();
        m_queue.pop_front();
        m_changed.notify_all();
    }
}

void FolderSweeper::removeFolder(const std::string& folder) const
{
    // Names first, then the removals: a folder is not changed while it is being read.
    std::error_code error;
    std::vector<fs::path> entries;
    struct stat st;
    if (::lstat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && (st.st_mode & S_IRWXU) != S_IRWXU)
        ::chmod(folder.c_str(), (st.st_mode & 07777) | S_IRWXU);
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        entries.push_back(it->path());
    for (const fs::path& entry : entries) {
        if (m_stopping)
            return;
        if (::lstat(entry.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
            giveRightsBack(entry);
        fs::remove_all(entry, error);
    }
    fs::remove(folder, error);
}
