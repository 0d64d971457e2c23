#pragma once

#include <QString>

#include <optional>

// One program per program folder. Two programs on one folder undo each other's work:
// each start tidies what a restore leaves in the folder, and a restore of one program
// would lose the files another program's start took for leftovers. The program takes
// this lock before it touches anything and holds it until it ends.
//
// The lock is the system's own lock (flock) on the program folder itself, taken through
// the folder's open handle. Nothing in the folder stands for it, so nobody can take it
// away while the program runs: no file of the folder can be removed, or replaced by a
// folder, a link or a pipe, to let a second program in. It goes with the program however
// the program ends (killed, or the power cut), and leaves nothing behind.
//
// Earlier versions locked the hidden file ".kestrune.lock" instead. A start removes one
// that is left over, and stops when an earlier version still holds it.
//
// What the lock covers: the programs of this machine that reach the folder through its
// own file system, whatever path, link or bind mount they take. The system keeps such a
// lock on the machine that takes it, so it does not reach a program on another machine,
// nor one that reaches the folder through a second mount of a network or FUSE file
// system (which the system takes for another folder).
//
// A program that cannot change its folder (another user's, that it may only read) takes
// no lock: it can do none of the harm the lock prevents, and holding it would keep the
// folder's owner out. It still keeps out while a lock is held.
class ProgramFolderLock
{
public:
    static inline const QString OldFileName = QStringLiteral(".kestrune.lock");
    // The name the install gives the program in its folder.
    static inline const QString ProgramFileName = QStringLiteral("kestrune");

    enum class Result
    {
        Taken,         // this program now holds the folder
        HeldElsewhere, // another program holds it
        NotLockable,   // the folder cannot be locked: whether another program works with it is unknown
        ReadOnly,      // this program cannot change the folder and took no lock; nobody else holds one
    };

    // The process holding the lock, as far as the system tells (/proc/locks).
    struct Holder
    {
        qint64 pid = 0;
        QString program;      // the process's name
        QString user;         // its user's name, or number when it has none
        bool ownUser = false; // run by this program's user
        // The same program file as this one, or the program of this folder as it was before
        // an install replaced it (an earlier version still running).
        bool thisProgram = false;
        QString programFile; // the path it was started from, when the system tells it
    };

    explicit ProgramFolderLock(const QString& folderPath);
    ~ProgramFolderLock();
    ProgramFolderLock(const ProgramFolderLock&) = delete;
    ProgramFolderLock& operator=(const ProgramFolderLock&) = delete;

    // Takes the lock without waiting. The reason says why a folder is not lockable.
    Result take(QString* reason = nullptr);
    bool held() const { return m_handle >= 0; }
    // Lets go. Idempotent.
    void release();
    // Lets go of every lock this program holds: the end of the program, which does not
    // wait for the objects that hold them.
    static void releaseAll();

    QString folder() const { return m_folder; }
    // After HeldElsewhere: the holder, when it can be told.
    const std::optional<Holder>& holder() const { return m_holder; }
    // The process holding an exclusive lock on that folder or file itself, when there is
    // one and the system tells which.
    static std::optional<Holder> holderOf(const QString& path);

private:
    // The holder of this folder's lock, an earlier copy of this program counted as this one.
    std::optional<Holder> folderHolder(const QString& path) const;
    // The lock file of an earlier version: HeldElsewhere while that version runs; else
    // a leftover one is removed and Taken answered.
    Result retireOldLockFile() const;

    QString m_folder;
    int m_handle = -1;
    std::optional<Holder> m_holder;
};
