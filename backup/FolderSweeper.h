#pragma once

#include <QString>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

// Removes folders of files the program no longer needs, on a thread of its own. Freeing
// a large set of files can take seconds on a volume that discards freed blocks, and no
// one need wait for it: such a folder is hidden, and the program reads nothing in it.
// A folder still there when the program ends is removed at its next start.
class FolderSweeper
{
public:
    FolderSweeper() = default;
    // Stops after the file being removed; what is left waits for the next start.
    ~FolderSweeper();
    FolderSweeper(const FolderSweeper&) = delete;
    FolderSweeper& operator=(const FolderSweeper&) = delete;

    void removeLater(const QString& folder);
    // Returns once every folder handed in has been removed, or found impossible to remove.
    void waitForAll();

    // The program's own sweeper, ended with the program.
    static FolderSweeper& shared();

private:
    void work();
    void removeFolder(const std::string& folder) const;

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<std::string> m_queue; // the folder being removed stays first until it is gone
    std::atomic<bool> m_stopping = false;
    std::thread m_worker;
};
