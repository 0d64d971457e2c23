#pragma once

#include "BackupDisk.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

// Copies made on a few threads of their own while the caller goes on opening the next
// files: a set is a thousand small files, and one thread copying them spends most of its
// time waiting on the system for each. Whatever a copy answers is handed back on the
// caller's thread, in the order the copies were started, so that the first failure
// told is the one a copy after copy would have met first.
class StagingCopies
{
public:
    using Copy = std::function<BackupDisk::Result()>;
    using Done = std::function<void(const BackupDisk::Result&)>;

    // With one thread or fewer, each copy is made at once on the caller's thread.
    explicit StagingCopies(int threads);
    // Waits for the copies under way; what they answer is no longer handed back.
    ~StagingCopies();
    StagingCopies(const StagingCopies&) = delete;
    StagingCopies& operator=(const StagingCopies&) = delete;

    // Starts the copy. With as many under way as the threads keep busy, first waits for
    // the oldest and hands back what it answered.
    void start(Copy copy, Done done);
    // Waits for every copy started, handing back each answer in order.
    void finish();
    // Whether the copies run on threads of their own.
    bool onThreads() const { return m_threads > 1; }

private:
    struct Job
    {
        Copy copy;
        Done done;
        BackupDisk::Result result;
        bool finished = false;
    };
    void work();
    // Waits for the oldest copy and hands back its answer.
    void handBackOldest();

    const int m_threads;
    std::mutex m_mutex;
    std::condition_variable m_queued;   // the threads wait for copies
    std::condition_variable m_finished; // the caller waits for the oldest
    // Every job lives here, in order, until handed back, and goes on the caller's thread:
    // a thread only ever points at the one it works on, which waits for it.
    std::deque<std::unique_ptr<Job>> m_started;
    std::deque<Job*> m_waiting; // not yet taken by a thread
    bool m_stopping = false;
    std::vector<std::thread> m_workers;
};
