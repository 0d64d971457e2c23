#pragma once

#include "RestoreJournal.h"
#include "SetHash.h"
#include "common/ProgramFolder.h"

#include <QHash>
#include <QSet>
#include <QStringList>

#include <functional>
#include <memory>

#include <sys/stat.h>
#include <sys/types.h>

class BackupDisk;
class FolderSweeper;
class PromptService;

// Where a restore gathers the set before anything of the program folder changes: a
// hidden folder inside the program folder, so the staged files reach their places by
// renames on the same volume. Only when every file of the set is there does swapIn()
// put the staged files in: a current user file of a name the set also has is exchanged
// with the staged one in a single step, and so takes its place in the stage; the other
// current files move into a second hidden folder. Any failure on the way puts
// everything back as it was. Before the first rename the
// swap writes a journal (RestoreJournal), so that a swap the program did not live to
// finish is put back, or completed, at the next start.
//
// Both folders go when the stage does, whatever the outcome, except when the replaced
// files could not all be put back, or a folder holds anything that is not proven to be
// a copy of the set (another program's doing): the folders and the journal then stay
// for the next start to try again, and the message names what is kept. Nothing in them
// is removed on a guess: whatever stands at the name of a user's file, unless it is the
// set's copy, is the user's file as another program may have changed it.
// With a sweeper, a folder that still holds files is first renamed as discarded (which
// only ever names files nobody needs) and then removed on the sweeper's thread, so the
// user does not wait for the older set to be freed.
class RestoreStage
{
public:
    // The stage, or nullptr with the system's reason.
    static std::unique_ptr<RestoreStage> create(const ProgramFolder& folder, QString* reason);
    ~RestoreStage();

    void setSweeper(FolderSweeper* sweeper) { m_sweeper = sweeper; }
    // Tidies the hidden folders an earlier run left in the program folder, once any
    // journal of a cut-short swap has been dealt with (RestoreJournal::recover): the
    // discarded ones and stages go to the sweeper, empty folders of replaced files are
    // removed, and so is a journal whose write was cut short. A folder of replaced files
    // that still holds files is the user's and is kept. While a journal remains, nothing
    // is swept: what its start did not deal with may hold the user's files. Answers the names of
    // the folders handed to the sweeper (a stage's as it was found, before it was marked
    // discarded). With stoppedWhileReading, set when a stage was left by a restore ended
    // while it was still reading the set, which had moved nothing.
    static QStringList sweepLeftovers(const ProgramFolder& folder, FolderSweeper& sweeper,
                                      bool* stoppedWhileReading = nullptr);
    // At the start of the program, after RestoreJournal::recoverAtStart: the same, and the
    // user is told once of a restore ended while it was reading the set.
    static void sweepLeftoversAtStart(const ProgramFolder& folder, FolderSweeper& sweeper,
                                      PromptService& prompts);

    QString path() const { return m_stage; }
    // The staged file of this name (the name it will have in the program folder).
    QString pathOf(const QString& name) const;
    // Records a file written whole into the stage, of the size written and, where known,
    // its SHA-256: the swap moves in exactly the files recorded, as they were read and
    // checked, and the digest proves a copy whose marks change later to be the set's.
    void noteStaged(const QString& name, qint64 size, const Digest& digest = {});
    // Whether a file of this name, whatever its case, has been staged.
    bool holds(const QString& name) const;
    bool drop(const QString& name);

    // Makes the staged files durable, moves every current "*.fil", "*.Fla" and "*.Flc"
    // file out (into the stage, by exchange, where the set has a file of its name) and
    // the staged files in. A current file named in keptUnlessStaged stays
    // when the stage brings no file of that name. Before anything moves, the stage must
    // hold the files recorded, of their sizes, and nothing else; a file gone, added or
    // changed in size refuses the swap. False, with the reason, when any step failed;
    // the program folder is then as it was.
    bool swapIn(BackupDisk& disk, const QStringList& keptUnlessStaged, QString* reason);

    // Tests: a rename for which the hook answers true fails.
    void setRenameFault(std::function<bool(const QString& from, const QString& to)> hook)
    {
        m_renameFault = std::move(hook);
    }
    // Tests: the volume is taken for one that cannot exchange two files in one step.
    void setCannotExchange(bool cannot) { m_cannotExchange = cannot; }
    // Tests: the hook is asked at each step of the swap ("staged", "journal written",
    // "moved out <name>", "moved in <name>", "synced", "put back <name>"...); where it
    // answers true the swap stops as if the program were killed there, and the stage
    // leaves every file and folder as it is.
    void setCutPoint(std::function<bool(const QString& step)> hook) { m_cutPoint = std::move(hook); }
    bool killed() const { return m_killed; }
    // Tests: the journal's removal fails where the hook answers true.
    void setJournalRemovalFault(RestoreJournal::RemovalFault hook)
    {
        m_journalRemovalFault = std::move(hook);
    }
    // After a swap that went through and once the user has been told so: its journal
    // goes, and then the hidden folders are freed.
    void endRecord();
    // After endRecord: why its journal could not be removed, or empty.
    // The restore is complete all the same; the next start removes the journal.
    QString journalLeft() const { return m_journalLeft; }
    // Tests: a line the swap adds to its journal fails where the hook answers true.
    void setJournalLineFault(RestoreJournal::LineFault hook) { m_lineFault = std::move(hook); }
    // Tests: the swap's syncs of its folders fail where the hook answers true.
    void setSyncFault(RestoreJournal::SyncFault hook) { m_syncFault = std::move(hook); }
    // After a swap that went through: the error the disk reported as the names of the
    // files moved, or the record that the restore completed, were made durable; empty
    // when it reported none. The files are in place all the same.
    QString diskError() const { return m_diskError; }

    // Set when a failed swap could not put every replaced file back; they are in
    // replacedFolder(), which is then kept.
    bool replacedKept() const { return m_keepReplaced; }
    QString replacedFolder() const { return m_replaced; }
    // Whether a swap that failed left the program folder as it found it: every current
    // file it moved out back in its place, and no file it moved in still there. When it
    // did not, the reason swapIn() gave says what is where.
    bool folderAsItWas() const { return m_asItWas; }

private:
    RestoreStage(const ProgramFolder& folder, const QString& stage);
    bool rename(const QString& from, const QString& to, QString* reason) const;
    // A rename of the name from one folder to the other, through their handles where both
    // are open.
    bool rename(int fromHandle, const QString& fromFolder, int toHandle, const QString& toFolder,
                const QString& name, QString* reason) const;
    // The ways the stage differs from the files recorded; empty when it holds exactly them.
    // Notes each staged file's identity, by which the swap knows its own files later.
    QStringList stagedDifferences();
    struct CurrentFile
    {
        QString name;
        struct stat state;
    };
    static QList<CurrentFile> currentFiles(int folder, const QString& folderPath);
    // What a swap has done so far, in order.
    struct SwapDone
    {
        QStringList movedOut;    // into the replaced folder
        QStringList movedIn;     // every staged file now in the program folder
        QSet<QString> exchanged; // of those, the ones whose current file took its place in the stage
    };
    bool moveOut(int homeHandle, int replacedHandle, const QString& name, SwapDone* done, QString* reason);
    // The staged file of that name and the current one, each put in the other's place.
    bool exchange(int homeHandle, const QString& name, QString* reason, bool* unsupported);
    // The user's file, just moved into one of the hidden folders.
    void identifyAside(int folder, const QString& folderPath, const QString& name);
    void identifyMovedIn(int homeHandle, const QString& name);
    // A sync of the folder's names after the swap; the first error the disk reports is
    // kept for diskError().
    void noteSync(const QString& folder);
    // A failed swap undone by the start's own put-back (RestoreJournal::recover), from the
    // journal the swap keeps: the user's files back, the set's copies out, and whatever
    // is proven neither moved into the kept folder. False when the swap was killed.
    bool rollBack(QString* reason);
    bool cut(const QString& step);
    // The swap went through: the journal says so, then the stage and the replaced files
    // go, in an order the next start can finish from any point; the journal itself goes
    // in endRecord, once the user has been told.
    void finish();
    // The discarded folders of a finished swap, handed to the sweeper.
    void freeFolders();
    static void removeFolder(const QString& folder);
    // With freeLater, a folder marked discarded is left for the caller to hand to the
    // sweeper; its path is given there.
    void discard(const QString& folder, QString* freeLater = nullptr) const;

    ProgramFolder m_folder;
    QString m_stage;
    // The stage's folder, open from the start: its volume's sync then reports a write
    // that failed at any time since, not only one that fails during the sync.
    int m_stageHandle = -1;
    QString m_replaced;
    QHash<QString, qint64> m_staged; // name -> size written
    QHash<QString, Digest> m_stagedSums;
    // A file as the swap knew it. Device and inode name it while it exists; its size and
    // modification time tell it from a file made since under an inode freed meanwhile,
    // and, for a file once moved in, its change time (which the rename set) from one
    // made since with the same size and modification time.
    struct Identity
    {
        dev_t device = 0;
        RestoreJournal::FileId file;
    };
    static Identity identityOf(const struct stat& st, bool withChange = false)
    {
        return {st.st_dev, RestoreJournal::FileId::of(st, withChange)};
    }
    // Whether the entry of that name in the folder (its handle, or its path when that is
    // -1) is the file known by that identity.
    static bool stillThere(int folder, const QString& folderPath, const QString& name, const Identity& id,
                           bool changeAsked = true);
    QHash<QString, Identity> m_currentIds;  // the current files, as listed before the swap
    QHash<QString, Identity> m_stagedIds;   // as the check found them
    QHash<QString, Identity> m_movedInIds;  // the staged files, as they reached their places
    QHash<QString, Identity> m_movedOutIds; // the current files, as they reached either hidden folder
    bool m_keepReplaced = false;
    bool m_asItWas = true;
    bool m_killed = false;
    FolderSweeper* m_sweeper = nullptr;
    std::function<bool(const QString&, const QString&)> m_renameFault;
    bool m_cannotExchange = false;
    std::function<bool(const QString&)> m_cutPoint;
    RestoreJournal::RemovalFault m_journalRemovalFault;
    RestoreJournal::SyncFault m_syncFault;
    RestoreJournal::LineFault m_lineFault;
    QString m_journalLeft;
    bool m_recordToEnd = false;
    QStringList m_freeLater;
    QString m_diskError;
    RestoreJournal m_journal;
    std::unique_ptr<RestoreJournal::Moves> m_moves;
};
