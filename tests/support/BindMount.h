#pragma once

#include <QFile>
#include <QString>

#include <sched.h>
#include <sys/mount.h>

// A folder mounted a second time at another path, as "mount --bind" does, for a test that
// must see one folder under two names that no link joins. The mount is made in a mount
// namespace of the test's own, with nothing shared back, so no other process ever sees it
// and it goes with the test even when the test does not end normally. made() is false
// where the system does not permit it; the test then skips.
class BindMount
{
public:
    BindMount(const QString& folder, const QString& at) : m_at(QFile::encodeName(at))
    {
        if (!privateNamespace())
            return;
        m_made =
            ::mount(QFile::encodeName(folder).constData(), m_at.constData(), nullptr, MS_BIND, nullptr) == 0;
    }
    ~BindMount()
    {
        if (m_made)
            ::umount2(m_at.constData(), MNT_DETACH);
    }
    BindMount(const BindMount&) = delete;
    BindMount& operator=(const BindMount&) = delete;

    bool made() const { return m_made; }

private:
    // Once per test process: its own copy of the mounts, none of them passing a change on.
    static bool privateNamespace()
    {
        static const bool made =
            ::unshare(CLONE_NEWNS) == 0 && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
        return made;
    }

    QByteArray m_at;
    bool m_made = false;
};
