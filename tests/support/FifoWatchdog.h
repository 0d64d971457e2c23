#pragma once

#include <QFile>
#include <QString>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

// A named pipe for a test, with a guard against the hang it is there to catch: code that
// waits on the pipe (an open or a read that waits for the other end) would stop the test
// for ever. If the test has not ended a minute after the guard was made, the guard
// serves the other end itself, over and over, so whatever waits is let go; fired()
// then tells the test it would have hung. The minute is a hang guard, not a measure.
class FifoWatchdog
{
public:
    explicit FifoWatchdog(const QString& path) : m_path(QFile::encodeName(path))
    {
        m_made = ::mkfifo(m_path.constData(), 0644) == 0;
        m_thread = std::thread([this] { watch(); });
    }
    ~FifoWatchdog()
    {
        {
            const std::lock_guard guard(m_lock);
            m_stopped = true;
        }
        m_wake.notify_all();
        m_thread.join();
    }
    FifoWatchdog(const FifoWatchdog&) = delete;
    FifoWatchdog& operator=(const FifoWatchdog&) = delete;

    // False when the pipe could not be made; the test should then fail, not pass.
    bool made() const { return m_made; }
    bool fired() const { return m_fired; }

private:
    void watch()
    {
        std::unique_lock lock(m_lock);
        if (m_wake.wait_for(lock, std::chrono::minutes(1), [this] { return m_stopped; }))
            return;
        m_fired = true;
        // A writer let go by the reader below must not end the test by a broken pipe.
        std::signal(SIGPIPE, SIG_IGN);
        while (!m_stopped) {
            lock.unlock();
            // A reader end releases a waiting writer and drains what it writes; a writer
            // end, closed at once, releases a waiting reader with an end of file.
            const int reader = ::open(m_path.constData(), O_RDONLY | O_NONBLOCK);
            const int writer = ::open(m_path.constData(), O_WRONLY | O_NONBLOCK);
            if (writer >= 0)
                ::close(writer);
            if (reader >= 0) {
                char drain[4096];
                while (::read(reader, drain, sizeof drain) > 0) {
                }
                ::close(reader);
            }
            lock.lock();
            m_wake.wait_for(lock, std::chrono::milliseconds(10), [this] { return m_stopped; });
        }
    }

    QByteArray m_path;
    bool m_made = false;
    std::atomic<bool> m_fired = false;
    std::mutex m_lock;
    std::condition_variable m_wake;
    bool m_stopped = false;
    std::thread m_thread;
};
