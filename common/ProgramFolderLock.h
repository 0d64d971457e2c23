#pragma once

#include <QString>

// One program per program folder. Two programs on one folder undo each other's work:
// each start tidies what a restore leaves in the folder, and a restore of one program
// would lose the files another program's start took for leftovers. The program takes
// this lock before it touches anything and holds it until it ends.
//
// The lock is the system's own lock (flock) on a hidden, empty file of the folder, so it
// goes with the program however the program ends: a program killed, or a power cut,
// leaves at most the file, which the next start takes over. The file is named so that
// no wildcard of the program's (the backup's "*.fil", the swept leftovers) ever matches
// it, and it is removed when the program ends.
class ProgramFolderLock
{
public:
    static inline const QString FileName = QStringLiteral(".kestrune.lock");

    enum class Result
    {
        Taken,         // this program now holds the folder
        HeldElsewhere, // another program holds it
        NotLockable,   // the folder gives no lock (read only, no lock support): nobody can tell
    };

    explicit ProgramFolderLock(const QString& folderPath);
    ~ProgramFolderLock();
    ProgramFolderLock(const ProgramFolderLock&) = delete;
    ProgramFolderLock& operator=(const ProgramFolderLock&) = delete;

    // Takes the lock without waiting. The reason says why a folder is not lockable.
    Result take(QString* reason = nullptr);
    bool held() const { return m_handle >= 0; }
    // Lets go and removes the file. Idempotent.
    void release();
    // Lets go of every lock this program holds: the end of the program, which does not
    // wait for the objects that hold them.
    static void releaseAll();

    QString path() const { return m_path; }

private:
    QString m_path;
    int m_handle = -1;
};
