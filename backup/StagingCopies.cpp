/*
 * Runs copies on up to m_threads worker threads, each made only as a copy starts. Every job stays
 * in m_started, in start order, while m_waiting queues those no thread has taken. handBackOldest()
 * waits for the front job's finished flag, which a worker sets under the mutex, and calls its done
 * on the caller's thread.
 */
#include "StagingCopies.h"

StagingCopies::StagingCopies(int threads) : m_threads(threads) {}

StagingCopies::~StagingCopies()
{
    {
        std::unique_lock lock(m_mutex);
        // The copies taken by a thread end first; those not begun are dropped.
        m_waiting.clear();
        m_stopping = true;
    }
    m_queued.notify_all();
    for (std::thread& worker : m_workers)
        worker.join();
}

void StagingCopies::start(Copy copy, Done done)
{
    if (m_threads <= 1) {
        done(copy());
        return;
    }
    // A few copies waiting for each thread keep it busy; more would only hold more files
    // open.
    while (m_started.size() >= size_t(m_threads) * 2)
        handBackOldest();
    auto job = std::make_unique<Job>();
    job->copy = std::move(copy);
    job->done = std::move(done);
    {
        const std::lock_guard lock(m_mutex);
        m_waiting.push_back(job.get());
        m_started.push_back(std::move(job));
        if (m_workers.size() < size_t(m_threads))
            m_workers.emplace_back(&StagingCopies::work, this);
    }
    m_queued.notify_one();
}

void StagingCopies::finish()
{
    while (!m_started.empty())
        handBackOldest();
}

void StagingCopies::handBackOldest()
{
    Job* const oldest = m_started.front().get();
    {
        std::unique_lock lock(m_mutex);
        // Waits for this particular job. A worker finishing any other job wakes the wait but does
        // not end it.
        m_finished.wait(lock, [&] { return oldest->finished; });
    }
    const std::unique_ptr<Job> job = std::move(m_started.front());
    m_started.pop_front();
    // Called outside the lock, after the job has left the deque.
    job->done(job->result);
}

void StagingCopies::work()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_queued.wait(lock, [this] { return m_stopping || !m_waiting.empty(); });
        if (m_waiting.empty())
            return;
        Job* const job = m_waiting.front();
        m_waiting.pop_front();
        // The copy runs unlocked, so the other workers and the caller go on.
        lock.unlock();
        BackupDisk::Result result = job->copy();
        lock.lock();
        job->result = std::move(result);
        job->finished = true;
        // notify_all because the caller waits for one particular job, not for any job.
        m_finished.notify_all();
    }
}
