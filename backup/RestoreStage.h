#pragma once

#include "common/ProgramFolder.h"

#include <QStringList>

#include <functional>
#include <memory>

class BackupDisk;
class FolderSweeper;

// Where a restore gathers the set before anything of the program folder changes: a
// hidden folder inside the program folder, so the staged files reach their places by
// renames on the same volume. Only when every file of the set is there does swapIn()
// move the current user files into a second hidden folder and the staged ones in;
// any failure on the way puts everything back as it was.
//
// Both folders go when the stage does, whatever the outcome, except the folder of the
// replaced files when they could not all be put back: it then holds the user's only
// copy, and the message names it. With a sweeper, a folder that still holds files is
// first renamed as discarded (which only ever names files nobody needs) and then
// removed on the sweeper's thread, so the user does not wait for the older set to be
// freed.
class RestoreStage
{
public:
    // The stage, or nullptr with the system's reason.
    static std::unique_ptr<RestoreStage> create(const ProgramFolder& folder, QString* reason);
    ~RestoreStage();

    void setSweeper(FolderSweeper* sweeper) { m_sweeper = sweeper; }
    // Hands the discarded folders an earlier run left in the program folder (the program
    // ended before its sweeper was done) to the sweeper; answers their names.
    static QStringList sweepLeftovers(const ProgramFolder& folder, FolderSweeper& sweeper);

    QString path() const { return m_stage; }
    // The staged file of this name (the name it will have in the program folder).
    QString pathOf(const QString& name) const;
    // Whether a file of this name, whatever its case, has been staged.
    bool holds(const QString& name) const;
    bool drop(const QString& name);

    // Makes the staged files durable, moves every current "*.fil", "*.Fla" and "*.Flc"
    // file out and the staged files in. A current file named in keptUnlessStaged stays
    // when the stage brings no file of that name. False, with the reason, when any step
    // failed; the program folder is then as it was.
    bool swapIn(BackupDisk& disk, const QStringList& keptUnlessStaged, QString* reason);

    // Tests: a rename for which the hook answers true fails.
    void setRenameFault(std::function<bool(const QString& from, const QString& to)> hook)
    {
        m_renameFault = std::move(hook);
    }

    // Set when a failed swap could not put every replaced file back; they are in
    // replacedFolder(), which is then kept.
    bool replacedKept() const { return m_keepReplaced; }
    QString replacedFolder() const { return m_replaced; }

private:
    RestoreStage(const ProgramFolder& folder, const QString& stage);
    bool rename(const QString& from, const QString& to, QString* reason) const;
    static void removeFolder(const QString& folder);
    void discard(const QString& folder) const;

    ProgramFolder m_folder;
    QString m_stage;
    QString m_replaced;
    bool m_keepReplaced = false;
    FolderSweeper* m_sweeper = nullptr;
    std::function<bool(const QString&, const QString&)> m_renameFault;
};
