#pragma once

#include "common/ProgramFolder.h"

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

#include <ctime>
#include <sys/stat.h>

class PromptService;

// The record a restore keeps, durably, in the program folder while it swaps the staged
// set in: the two hidden folders and the names it moves. Written before the first
// rename and removed only once the swap is over and durable, so a restore cut short
// at any instant (the program killed, the power gone) is found at the next start and
// the folder is put back exactly as it was, or, when every staged file was already in,
// the restore is completed.
//
// The format, LF line ends, UTF-8:
//
//     KESTRUNE-RESTORE-JOURNAL 3
//     staging .restore-staging-XXXXXX
//     replaced .restore-replaced-XXXXXX
//     out <identity> <name>   one per current file the set replaces, in order
//     in <identity> <name>    one per staged file moved into the program folder, in order
//     completed               only once every staged file is in and durable, or
//     stopped                 only once a failed swap has put back all it could
//     end <sha256 of every byte above this line>
//     moving <name>              before the files of a name move
//     out|in <identity> <name>   one per file moved, added as it moves
//
// A current file whose name the set also has (a name on an out line and an in line) is
// exchanged with the staged file in one step, so that it takes the staged file's place
// in the staging folder; every other current file is moved into the replaced folder.
// Where the volume cannot exchange two files, the current file is moved aside and the
// staged file in, as the second version of the journal always did; a start tells the two
// apart by the identities, and looks for a current file in both folders. A journal of
// the second version ("KESTRUNE-RESTORE-JOURNAL 2") reads as this one: an earlier
// version of the program, which never looks in the staging folder for the user's files,
// cannot read this one, and keeps every hidden folder.
//
// An identity is "<inode>:<size>:<modified>:<changed>", the times as seconds and nine
// digits of nanoseconds ("1765800000.012345678"): the file as the swap knows it, on the
// program folder's own volume. A file is known by its change time only once it has been
// moved (a rename sets it), so the journal written before the swap has "-" there; "-"
// alone stands for a file that could not be looked at. A journal of the first version
// ("KESTRUNE-RESTORE-JOURNAL 1") has "out <name>" and "in <name>" lines only and is
// still read.
//
// As the swap moves each file, it adds after the "end" line one more line of the same
// form, "out <identity> <name>" or "in <identity> <name>", the identity now with the
// change time the move gave the file (in the hidden folder for "out", in the program
// folder for "in"). These lines are outside the sealed part, which never changes until
// the whole journal is written again: a start takes a line only when it is whole, names
// a file of the journal and agrees with its identity there but for the change time, and
// passes over any other line (cut short, spoilt, or added by another program) to read
// the ones after it; a later line of a name stands for it. The journal written again at the end of the swap
// holds these change times in its sealed lines instead, and its "moving" lines again after the seal.
//
// The "moving" line is written before the files of a name move. Like every line after
// the seal, it is a hint, never proof by its absence: a power cut may keep the renames and
// lose the lines. What the sealed part knows decides where each file stands (its marks
// first, then its bytes against the sums); the lines only tell apart files that the
// marks and bytes cannot (both copied anew, as "cp -a" does). A start of the version before these lines
// stops reading at the first of them, as at any line it does not know, and knows the
// files without their change times, as before their moves: it puts the folder back as
// it did with a journal without these lines.
//
// A name runs to the end of its line. The program never makes a name with a control
// character, nor one that is not UTF-8, but a user or another program may leave one in
// the folder, and a line break in it would end the line: such a name is written on an
// "out% " or "in% " line instead, with each control character (codes 0 to 31 and 127),
// each "%" and, in a name that is not UTF-8, each byte from 128 up written as "%" and
// two hexadecimal digits of its byte ("Notes%09old.fil" for a tab, "R%E9sum%E9.fil" for
// a name in Latin-1). Every other name is written as it stands. Names are held as
// SystemName has them.
//
// Beside the journal, and written with it, a second file (SumsName) keeps the SHA-256
// of each staged file as the set was checked, for a file whose marks no longer agree
// with the journal's (another program changed only its change time, or wrote into a
// staged copy): its bytes then decide whether it is the set's copy. An earlier version
// of the program reads the journal as it always did and never looks at this file:
//
//     KESTRUNE-RESTORE-SUMS 2
//     staging .restore-staging-XXXXXX   the journal's own
//     sum <sha256> <name>             one per staged file, named as above
//     changed <name>                  written by a start, one per user's file it puts
//                                     back as another program changed it
//     end <sha256 of every byte above this line>
//
// The second version says that the journal has the "moving" lines; the first (an
// earlier version's, whose "changed" lines stood after the seal) is still read, but only
// sealed lines are believed. An earlier version reads the second as spoilt sums.
class RestoreJournal
{
public:
    static inline const QString FileName = QStringLiteral(".restore-journal");
    static inline const QString SumsName = QStringLiteral(".restore-sums");
    static inline const QString StagingPrefix = QStringLiteral(".restore-staging-");
    static inline const QString ReplacedPrefix = QStringLiteral(".restore-replaced-");
    static inline const QString DiscardedPrefix = QStringLiteral(".restore-discarded-");
    // What a start finds that is neither the user's nor the set's copy waits here, named
    // after the stage ("<prefix><the stage's six characters>"), and no start removes it.
    static inline const QString KeptPrefix = QStringLiteral(".restore-kept-");

    // A file as the swap knew it. The device is not kept: it is the program folder's,
    // whose number may differ after the machine is started again.
    struct FileId
    {
        quint64 inode = 0;
        qint64 size = 0;
        timespec modified{};
        bool changeKnown = false;
        timespec changed{};

        static FileId of(const struct stat& st, bool withChange);
        // Whether the entry st is this file: the change time only where it is known and
        // asked for. A rename of the file changes only its change time.
        bool matches(const struct stat& st, bool changeAsked = true) const;
        QByteArray text() const;
        static std::optional<FileId> fromText(QByteArrayView text);
    };
    enum class State
    {
        Swapping,  // the swap may have been cut short anywhere
        Completed, // every staged file was in, and durably so, before the tidying began
        Stopped,   // a failed swap put back all it could and kept both folders
    };

    QString staging; // folder names inside the program folder
    QString replaced;
    QStringList out;
    QStringList in;
    // By name, for out and in; a name without one (a journal of the first version, or a
    // file that could not be looked at) cannot be told from another file.
    QHash<QString, FileId> outIds;
    QHash<QString, FileId> inIds;
    State state = State::Swapping;
    int version = 3;
    // By name, for in: the SHA-256 of the staged file as lower-case hexadecimal digits.
    QHash<QString, QByteArray> inSums;
    // The user's files an earlier start put back as another program had changed them,
    // as the sums' sealed lines say.
    QSet<QString> changedBack;
    // The names the swap was about to move, from the lines it adds before each move: a
    // hint where marks and bytes cannot tell, since a power cut may lose such a line.
    // Known only where the sums say that the swap adds such lines (movesNoted).
    QSet<QString> moving;
    bool movesNoted = false;

    QByteArray encode() const;
    static std::optional<RestoreJournal> decode(const QByteArray& bytes);
    QByteArray encodeSums() const;
    // The sums, when the bytes are whole and are this journal's; none otherwise, and its
    // files are then known by their marks alone.
    void decodeSums(const QByteArray& bytes);
    // Writes the sums again, sealed, with the user's files a start puts back as another
    // program changed them (changedBack), durably, before it moves any: a start after
    // one ended on the way still says so. False when it could not.
    bool sealChangedBack(const ProgramFolder& folder) const;

    // Tests: the line added fails, as on a full disk, where the hook answers true.
    using LineFault = std::function<bool(const QByteArray& line)>;
    // The lines added after the seal as files move, through the journal's own handle.
    // Once a line cannot be added, none is: a start knows the file without its change
    // time, as before the move, and the swap stops (failed() and why()).
    class Moves
    {
    public:
        Moves() = default;
        explicit Moves(const ProgramFolder& folder, LineFault fault = {});
        ~Moves();
        Moves(const Moves&) = delete;
        Moves& operator=(const Moves&) = delete;
        void note(bool out, const QString& name, const FileId& id);
        // Before the files of a name move, a hint for a start where marks and bytes
        // cannot tell. False, and nothing may move, when it could not be added.
        bool intend(const QString& name);
        bool failed() const { return !m_why.isEmpty(); }
        QString why() const { return m_why; }

    private:
        // Adds the line; false, and nothing more is added, when it could not be.
        bool add(const QByteArray& line);

        int m_handle = -1;
        LineFault m_fault;
        QString m_why;
    };

    // Written whole under a temporary name and renamed into place, but made durable only
    // by the volume's sync that the caller makes next, which then covers every other file
    // written before it too: the swap makes its stage and its journal durable in one go.
    // The sums go first, the same way.
    WriteResult writeUnsynced(const ProgramFolder& folder) const;
    // Tests: a sync of a folder fails, as with an I/O error, where the hook answers true.
    using SyncFault = std::function<bool(const QString& folder)>;
    // As the program's other files are saved, durable before it answers: either the
    // journal that was there or this one is found after a cut. An error the disk reports
    // as its folder is synced fails it, though the journal is then in place.
    WriteResult writeDurably(const ProgramFolder& folder, const SyncFault& fault = {}) const;
    static bool exists(const ProgramFolder& folder);
    // Tests: the journal's removal fails, as with an I/O error, where the hook answers true.
    using RemovalFault = std::function<bool()>;
    // Removes it and makes the removal durable, and then its sums; false, with the
    // system's reason, when it could not be removed.
    // With refused, whether the system refused it (no right to, a read-only volume).
    static bool remove(const ProgramFolder& folder, QString* reason = nullptr, const RemovalFault& fault = {},
                       bool* refused = nullptr);

    enum class Recovery
    {
        Nothing,    // no restore was cut short
        RolledBack, // the folder is as it was before that restore
        Completed,  // the folder holds the restored set
        RecordLeft, // the restore had been completed and tidied: only its record was left
        FilesKept,  // some earlier files could not be put back yet; they wait in keptIn
        Unreadable, // the record could not be read; every hidden folder is kept
        // A hidden folder, or an entry in it, could not be looked at (notExamined): the
        // record and both folders are kept exactly as they were.
        FolderUnreadable,
    };
    struct Outcome
    {
        Recovery recovery = Recovery::Nothing;
        QString keptIn;
        QStringList kept;
        // Those that wait in the staging folder (stagingKept), where an exchange put them,
        // when they could not even be moved into keptIn.
        QStringList keptInStaging;
        // The set's copies the system refused to let a put-back take out of the program
        // folder, at names the user had no file of: they wait for the next start.
        QStringList setsLeft;
        // The user's files that were neither back in their places nor in keptIn.
        QStringList lost;
        // The user's files put back that another program had changed while they were
        // aside: put back as they now are.
        QStringList changed;
        // Entries of the hidden folders that are neither the user's files nor the copies
        // read from the backup (another program changed them or put them there): kept in
        // keptIn, which no start removes while it holds anything.
        QStringList strange;
        // Files found where the restore had put the copies read from the backup, in its
        // hidden folders, that nothing proves to be those copies (no sum, marks changed).
        QStringList unproven;
        // Files at names the restore had filled in the program folder that are not proven
        // to be the copies it put there: moved out of the user's way.
        QStringList movedAside;
        // What stood at the names of the restore's own files (its sums) and folders and is
        // not theirs.
        QStringList atRecordsNames;
        // Folders found at names of the record, in any place: never a file the swap moved.
        QStringList folders;
        // Hidden folders named like the restore's own that its record does not name: another
        // program made them, or renamed one of the restore's (the user's files found in them
        // by their sealed marks are put back first).
        QStringList foreignFolders;
        // The user's files found nowhere, at whose names the set's copy stays: the only
        // version of those records left, so the folder is as close to the user's as it can be.
        QStringList fromBackup;
        // Where strange, unproven, movedAside and atRecordsNames wait: the kept folder.
        QString keptFolder;
        // The system's reason why something could not be moved (FilesKept): its refusal
        // (no right, a read-only volume), which the user can lift, or another failure.
        QString refusedWhy;
        QString failedWhy;
        // The restore had stopped itself and kept its folders; stagingKept is where the
        // files read from the backup were.
        bool stopped = false;
        QString stagingKept;
        // Completed, by the record's own word, with its hidden folders still there.
        bool foldersLeft = false;
        QString unreadableWhy;        // why the record could not be read, where the system said
        QString notExamined;          // the folder that could not be looked at
        QString notExaminedWhy;       // and the system's reason
        bool notExaminedSums = false; // what could not be read is the sums, not a folder
        QString recordNotRemoved;     // why the record could not be removed, when it could not
        bool recordRefused = false;   // and whether the system refused it, which the user can lift
        bool killed = false;          // tests: stopped at a cut point
        bool told = false;            // told already through tellFirst
        QStringList discarded;        // hidden folders marked discarded, for the sweeper
    };
    // Tests: the hook is asked after each step of the recovery ("took out <name>", "put
    // back <name>", "synced", "journal removed", "stage removed", "replaced removed");
    // where it answers true the recovery stops as if the program were killed there.
    using CutPoint = std::function<bool(const QString& step)>;
    // Deals with a restore cut short, if any, in one start: each name of the journal is
    // looked at in every place (the program folder, the stage, the folder of the replaced
    // files; a place that is gone holds nothing) and judged once from the evidence (the
    // user's file, the set's copy, another program's file or folder, or could not look),
    // then one plan is carried out, the restore completed when the
    // swap was whole and the folder put back otherwise. Whatever is proven neither the
    // user's nor the set's copy goes into the kept folder. The record stays only where
    // something could not be looked at or the system refused a move. The steps go in an
    // order that a start cut short at any step leaves for the next start to finish. The
    // hidden folders it no longer needs are marked discarded for
    // RestoreStage::sweepLeftovers. A folder put back loses its record first, since its
    // hidden folders then hold nothing of the user's; a restore completed first says so in
    // its record, which it loses last. A record that says the restore completed is trusted
    // as it stands. Of the files at the set's names, only one proven the set's copy is
    // taken out: anything else there goes into the kept folder, named, and the user's own
    // file of that name comes back. Where the sealed marks of a user's file are found at
    // one place alone, that is the user's file; otherwise, in the hidden folders, whatever
    // stands at the name of a user's file and is not the set's copy is the user's file,
    // put back as it now is.
    // With tellFirst, a folder put back is told of just before its record goes, so that a
    // start ended after that removal has said what it found (told is then set).
    using Tell = std::function<void(const Outcome&)>;
    // With putBack, the folder is put back even when the swap was whole: a swap that
    // failed undoes itself so.
    static Outcome recover(const ProgramFolder& folder, const CutPoint& cut = {},
                           const RemovalFault& removalFault = {}, const Tell& tellFirst = {},
                           bool putBack = false);
    // At the start of the program: recovers and tells the user what was done.
    static void recoverAtStart(const ProgramFolder& folder, PromptService& prompts,
                               const RemovalFault& removalFault = {}, const CutPoint& cut = {});
    // The message of a recovery, if it has one.
    static void tellOutcome(const Outcome& outcome, PromptService& prompts);

    // ------------------------------------------------- steps shared with the swap

    // A plain rename that never replaces anything; false with the system's reason.
    static bool rename(const QString& from, const QString& to, QString* reason);
    // The same between two folders open as handles, by bare names: a swap of a thousand
    // files then never looks up the folders' paths again.
    static bool renameAt(int fromFolder, const QString& fromName, int toFolder, const QString& toName,
                         QString* reason);
    // Exchanges the two entries in one step, the same way as renameAt names them; false
    // with the system's reason, and unsupported set when the volume cannot exchange at all.
    static bool exchangeAt(int firstFolder, const QString& first, int secondFolder, const QString& second,
                           QString* reason, bool* unsupported = nullptr);
    // Makes the names in the folder durable; 0, or the error the disk reported (a volume
    // that cannot sync at all has none to report, as for the program's saves).
    static int syncFolder(const QString& path, const SyncFault& fault = {});
    // A fresh hidden folder of the prefix in the folder; empty with the reason when none.
    static QString makeHiddenFolder(const QString& folder, const QString& prefix, QString* reason);
    // Renames the folder as discarded, which only ever names what nobody needs; answers
    // the new path, or empty when that failed.
    static QString markDiscarded(const QString& programFolder, const QString& path);
    // Anything by that name, a dangling link included.
    static bool present(const QString& path);
    // The line that names the user's files found neither in their places nor where the
    // restore had put them aside, for the restore's own message and a later start's.
    static QString notPutBackLine(const QStringList& lost);
    // The line that names the user's files put back as another program left them.
    static QString changedAsideLine(const QStringList& changed);
    // The line that names the user's files found nowhere whose names keep the set's copy.
    static QString fromBackupLine(const QStringList& names);
    // The record as the program wrote it, read without following a link or waiting on a
    // pipe; none, with the system's reason or why it is not a record, when it is anything
    // but a regular file or cannot be read whole.
    static std::optional<QByteArray> readRecord(const ProgramFolder& folder, QString* why = nullptr);
    // A folder of the restore that a start has finished with: the record goes into it in
    // one rename, so that a later start that finds the folder knows the user was told.
    static bool retiredIn(const QString& folder);
    // Said at a start that found the stage of a restore ended while it was still reading
    // the set: nothing of the user's had been moved.
    static void tellStoppedWhileReading(PromptService& prompts);
    // The lines that name everything a start or a failed swap moved into the kept folder.
    static QString keptLines(const Outcome& outcome);
    // The names of the entries of a folder (through its handle where it is open), whatever
    // they are, sorted; nullopt when it cannot be read.
    static std::optional<QStringList> entriesOf(const QString& folder, int opened = -1);
    // Empty when the folder and every entry in it can be looked at, or there is nothing at
    // its path; otherwise the system's reason. Could not look is never taken as not there.
    static QString cannotExamine(const QString& folder);
    // The line that says the sums could not be read and everything is kept.
    static QString notReadSumsLine(const QString& file, const QString& why);
    // The line that says a hidden folder could not be looked at and everything is kept.
    static QString notExaminedLine(const QString& folder, const QString& why);
};
