#include "FolderSweeper.h"

#include <QFile>

#include <filesystem>
#include <vector>

namespace fs = std::filesystem;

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
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        entries.push_back(it->path());
    for (const fs::path& entry : entries) {
        if (m_stopping)
            return;
        fs::remove_all(entry, error);
    }
    fs::remove(folder, error);
}
