#include "common/ProgramFolderLock.h"
#include "support/TempProgramFolder.h"

#include <QProcess>
#include <QStandardPaths>
#include <QtTest>

#include <cstdio>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

// One program per program folder: the lock a start takes, and what it makes of a lock
// another program holds, a killed one left, or an earlier version's lock file.
namespace {

const QString OldLockName = QStringLiteral(".kestrune.lock");

// Tells the test it holds, then holds until its input ends.
int holdUntilInputEnds()
{
    std::fputs("held\n", stdout);
    std::fflush(stdout);
    char c;
    while (::read(STDIN_FILENO, &c, 1) > 0) {
    }
    return 0;
}

// This test run again as another program that holds the folder.
int holdLock(const char* folder)
{
    ProgramFolderLock lock(QString::fromLocal8Bit(folder));
    if (lock.take() != ProgramFolderLock::Result::Taken)
        return 2;
    return holdUntilInputEnds();
}

// This test run again as an earlier version of the program, which locked the file
// ".kestrune.lock" of the folder.
int holdOldLock(const char* folder)
{
    const QByteArray path = QByteArray(folder) + "/.kestrune.lock";
    const int handle = ::open(path.constData(), O_RDONLY | O_CREAT | O_CLOEXEC, 0644);
    if (handle < 0 || ::flock(handle, LOCK_EX | LOCK_NB) != 0)
        return 2;
    return holdUntilInputEnds();
}

// This test run again as a program of a user who may read the folder but not change it
// (when the test runs as root, as the user "nobody"): it says what its start made of the
// lock, then holds whatever it took until its input ends.
int takeReadOnly(const char* folder)
{
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
        return 2;
    ProgramFolderLock lock(QString::fromLocal8Bit(folder));
    const ProgramFolderLock::Result result = lock.take();
    const char* names[] = {"taken", "held elsewhere", "not lockable", "read only"};
    std::printf("%s\n", names[int(result)]);
    std::fflush(stdout);
    char c;
    while (::read(STDIN_FILENO, &c, 1) > 0) {
    }
    return 0;
}

// Makes the folder one that the reading program may read and not change, or gives it
// back to its owner.
void letOthersOnlyRead(const QString& folder, bool onlyRead)
{
    // root changes any folder: the reading program is then another user's.
    const bool root = ::geteuid() == 0;
    ::chmod(QFile::encodeName(folder).constData(), onlyRead ? (root ? 0755 : 0555) : 0700);
}

// Another program of the test, holding the folder as the option says until it is told
// to end.
struct OtherProgram
{
    QProcess process;

    OtherProgram(const QString& option, const QString& folder)
    {
        process.start(QCoreApplication::applicationFilePath(), {option, folder});
    }
    bool holds()
    {
        return process.waitForStarted() && process.waitForReadyRead(30000) &&
               process.readAllStandardOutput() == "held\n";
    }
    ~OtherProgram()
    {
        process.closeWriteChannel();
        process.waitForFinished(30000);
    }
};

// What a user or another tool may do to the folder's hidden names while the program runs.
void meddle(const QString& folder, const QString& how)
{
    const QString name = folder + u'/' + OldLockName;
    if (how == u"a file")
        QFile(name).open(QIODevice::WriteOnly);
    else if (how == u"a folder")
        QDir(folder).mkdir(OldLockName);
    else if (how == u"a link")
        QFile::link(QStringLiteral("/nowhere"), name);
    else if (how == u"a pipe")
        ::mkfifo(QFile::encodeName(name).constData(), 0600);
}

} // namespace

class TestProgramFolderLock : public QObject
{
    Q_OBJECT
private slots:
    void oneHolderAtATime();
    void anotherProgramsLock_data();
    void anotherProgramsLock();
    void nothingByNameStandsForTheLock_data();
    void nothingByNameStandsForTheLock();
    void earlierVersionsLockFile_data();
    void earlierVersionsLockFile();
    void folderThatCannotBeLocked();
    void readerTakesNoLock_data();
    void readerTakesNoLock();
    void holderIsNamed();
    void earlierCopyOfTheProgram_data();
    void earlierCopyOfTheProgram();
    void releaseAllAtTheEnd();
};

// The lock leaves nothing in the folder, and a second holder waits its turn.
void TestProgramFolderLock::oneHolderAtATime()
{
    TempProgramFolder tmp;
    tmp.put(QStringLiteral("Stat1.Fil"), "statuses");
    ProgramFolderLock first(tmp.path());
    QCOMPARE(first.take(), ProgramFolderLock::Result::Taken);
    QVERIFY(first.held());
    QCOMPARE(tmp.files(), QStringList{"Stat1.Fil"});

    ProgramFolderLock second(tmp.path());
    QCOMPARE(second.take(), ProgramFolderLock::Result::HeldElsewhere);
    QVERIFY(!second.held());

    first.release();
    QCOMPARE(second.take(), ProgramFolderLock::Result::Taken);
    QCOMPARE(second.take(), ProgramFolderLock::Result::Taken);
    second.release();
    second.release();
    QCOMPARE(tmp.files(), QStringList{"Stat1.Fil"});
    QCOMPARE(QDir(tmp.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{"Stat1.Fil"});
}

void TestProgramFolderLock::anotherProgramsLock_data()
{
    QTest::addColumn<bool>("killed");
    QTest::newRow("a program killed") << true;
    QTest::newRow("a program that ended") << false;
}

// Another program (this test run again) holds the folder: a start is refused while it
// runs, and takes the folder once it has gone, whether it ended or was killed.
void TestProgramFolderLock::anotherProgramsLock()
{
    QFETCH(bool, killed);
    TempProgramFolder tmp;
    OtherProgram other(QStringLiteral("--hold-lock"), tmp.path());
    QVERIFY(other.holds());

    ProgramFolderLock lock(tmp.path());
    QCOMPARE(lock.take(), ProgramFolderLock::Result::HeldElsewhere);
    if (killed)
        other.process.kill();
    else
        other.process.closeWriteChannel();
    QVERIFY(other.process.waitForFinished(30000));
    QCOMPARE(other.process.exitStatus(), killed ? QProcess::CrashExit : QProcess::NormalExit);

    QCOMPARE(lock.take(), ProgramFolderLock::Result::Taken);
    QCOMPARE(QDir(tmp.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList());
}

void TestProgramFolderLock::nothingByNameStandsForTheLock_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("the lock's file removed") << QString();
    QTest::newRow("a file put in its place") << QStringLiteral("a file");
    QTest::newRow("a folder put in its place") << QStringLiteral("a folder");
    QTest::newRow("a link put in its place") << QStringLiteral("a link");
    QTest::newRow("a pipe put in its place") << QStringLiteral("a pipe");
}

// While another program holds the folder, whatever is removed from it or put there
// under the hidden name an earlier lock used, a start is still refused.
void TestProgramFolderLock::nothingByNameStandsForTheLock()
{
    QFETCH(QString, how);
    TempProgramFolder tmp;
    OtherProgram other(QStringLiteral("--hold-lock"), tmp.path());
    QVERIFY(other.holds());
    const QString name = tmp.path() + u'/' + OldLockName;
    if (!QFile::remove(name))
        QDir(tmp.path()).rmdir(OldLockName);
    meddle(tmp.path(), how);

    ProgramFolderLock lock(tmp.path());
    QCOMPARE(lock.take(), ProgramFolderLock::Result::HeldElsewhere);
    QVERIFY(!lock.held());
}

void TestProgramFolderLock::earlierVersionsLockFile_data()
{
    QTest::addColumn<QString>("left");
    QTest::addColumn<bool>("held");
    QTest::newRow("left by an earlier version that ended") << QStringLiteral("a file") << false;
    QTest::newRow("held by an earlier version that runs") << QStringLiteral("a file") << true;
    QTest::newRow("a folder by that name") << QStringLiteral("a folder") << false;
    QTest::newRow("a link by that name") << QStringLiteral("a link") << false;
    QTest::newRow("a pipe by that name") << QStringLiteral("a pipe") << false;
}

// The lock file an earlier version used: a start waits for the version that still
// holds it, and removes one that is left over. Anything else by that name is no lock
// file and stays as it is.
void TestProgramFolderLock::earlierVersionsLockFile()
{
    QFETCH(QString, left);
    QFETCH(bool, held);
    TempProgramFolder tmp;
    std::unique_ptr<OtherProgram> earlier;
    if (held) {
        earlier = std::make_unique<OtherProgram>(QStringLiteral("--hold-old-lock"), tmp.path());
        QVERIFY(earlier->holds());
    } else {
        meddle(tmp.path(), left);
    }
    const QString name = tmp.path() + u'/' + OldLockName;
    const bool file = left == u"a file";

    ProgramFolderLock lock(tmp.path());
    QCOMPARE(lock.take(), held ? ProgramFolderLock::Result::HeldElsewhere : ProgramFolderLock::Result::Taken);
    QCOMPARE(lock.held(), !held);
    QFileInfo there(name);
    QCOMPARE(there.exists() || there.isSymLink(), held || !file);
    if (!file)
        QCOMPARE(there.isDir(), left == u"a folder");
    if (held) {
        // Once the earlier version has ended, its file is a leftover.
        earlier.reset();
        QCOMPARE(lock.take(), ProgramFolderLock::Result::Taken);
        QVERIFY(!QFile::exists(name));
    }
}

// A folder that cannot be opened cannot be locked, and the caller is told why.
void TestProgramFolderLock::folderThatCannotBeLocked()
{
    TempProgramFolder tmp;
    ProgramFolderLock lock(tmp.path() + QStringLiteral("/gone"));
    QString why;
    QCOMPARE(lock.take(&why), ProgramFolderLock::Result::NotLockable);
    QCOMPARE(why, QString::fromLocal8Bit(std::strerror(ENOENT)));
    QVERIFY(!lock.held());
}

void TestProgramFolderLock::readerTakesNoLock_data()
{
    QTest::addColumn<bool>("ownerFirst");
    QTest::newRow("the reader starts first") << false;
    QTest::newRow("the owner starts first") << true;
}

// A program that may only read the folder takes no lock, so it never keeps the folder's
// owner out; and while the owner's program runs, it keeps out itself.
void TestProgramFolderLock::readerTakesNoLock()
{
    QFETCH(bool, ownerFirst);
    TempProgramFolder tmp;
    ProgramFolderLock owner(tmp.path());
    if (ownerFirst)
        QCOMPARE(owner.take(), ProgramFolderLock::Result::Taken);
    letOthersOnlyRead(tmp.path(), true);
    QProcess reader;
    reader.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--take-read-only"), tmp.path()});
    QVERIFY(reader.waitForStarted() && reader.waitForReadyRead(30000));
    const QByteArray said = reader.readAllStandardOutput();
    letOthersOnlyRead(tmp.path(), false);
    if (ownerFirst) {
        QCOMPARE(said, QByteArray("held elsewhere\n"));
    } else {
        QCOMPARE(said, QByteArray("read only\n"));
        QCOMPARE(owner.take(), ProgramFolderLock::Result::Taken);
    }
    QVERIFY(owner.held());
    reader.closeWriteChannel();
    QVERIFY(reader.waitForFinished(30000));
}

// The program holding the folder is told by its process, its name and its user.
void TestProgramFolderLock::holderIsNamed()
{
    TempProgramFolder tmp;
    QVERIFY(!ProgramFolderLock::holderOf(tmp.path()));
    OtherProgram other(QStringLiteral("--hold-lock"), tmp.path());
    QVERIFY(other.holds());
    ProgramFolderLock lock(tmp.path());
    QCOMPARE(lock.take(), ProgramFolderLock::Result::HeldElsewhere);
    QVERIFY(lock.holder().has_value());
    QCOMPARE(lock.holder()->pid, other.process.processId());
    QCOMPARE(lock.holder()->program, QFileInfo(QCoreApplication::applicationFilePath()).fileName().left(15));
    QCOMPARE(lock.holder()->user, QString::fromLocal8Bit(::getpwuid(::geteuid())->pw_name));
    QVERIFY(lock.holder()->ownUser);
    QVERIFY(lock.holder()->thisProgram);
}

void TestProgramFolderLock::earlierCopyOfTheProgram_data()
{
    // Where the holding program lies, relative to the program folder.
    QTest::addColumn<QString>("program");
    // What it locks: the folder, or the lock file of earlier versions.
    QTest::addColumn<bool>("oldLockFile");
    // Whether an install replaced it after it started.
    QTest::addColumn<bool>("replaced");
    QTest::addColumn<bool>("thisProgram");

    QTest::newRow("the folder's program, replaced since")
        << QStringLiteral("kestrune") << false << true << true;
    QTest::newRow("the folder's program, as installed")
        << QStringLiteral("kestrune") << false << false << true;
    QTest::newRow("the folder's program holding the old lock file, replaced since")
        << QStringLiteral("kestrune") << true << true << true;
    QTest::newRow("another program of the folder")
        << QStringLiteral("kestrune-tool") << false << true << false;
    QTest::newRow("a program by that name in another folder")
        << QStringLiteral("elsewhere/kestrune") << false << true << false;
}

// A copy of the program still running from its folder after an install replaced its
// file there is an earlier version of this program, not a stranger.
void TestProgramFolderLock::earlierCopyOfTheProgram()
{
    QFETCH(QString, program);
    QFETCH(bool, oldLockFile);
    QFETCH(bool, replaced);
    QFETCH(bool, thisProgram);
    TempProgramFolder tmp;
    // The system's "flock" tool stands for the earlier copy: it holds the lock by the
    // name it was copied to.
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("flock"));
    QVERIFY(!tool.isEmpty());
    const QString file = tmp.path() + u'/' + program;
    QVERIFY(QDir(tmp.path()).mkpath(QFileInfo(file).path()));
    QVERIFY(QFile::copy(tool, file));
    const QString locked = oldLockFile ? tmp.path() + u'/' + OldLockName : tmp.path();
    QProcess earlier;
    earlier.start(file, {locked, QStringLiteral("cat")});
    QVERIFY(earlier.waitForStarted());
    QTRY_VERIFY(ProgramFolderLock::holderOf(locked).has_value());
    if (replaced) {
        QVERIFY(QFile::remove(file));
        QVERIFY(QFile::copy(tool, file));
    }

    ProgramFolderLock lock(tmp.path());
    QCOMPARE(lock.take(), ProgramFolderLock::Result::HeldElsewhere);
    QVERIFY(lock.holder().has_value());
    QCOMPARE(lock.holder()->pid, earlier.processId());
    QCOMPARE(lock.holder()->thisProgram, thisProgram);
    earlier.closeWriteChannel();
    QVERIFY(earlier.waitForFinished(30000));
}

// The end of the program does not wait for the objects that hold its locks.
void TestProgramFolderLock::releaseAllAtTheEnd()
{
    TempProgramFolder a, b;
    ProgramFolderLock first(a.path());
    ProgramFolderLock second(b.path());
    QCOMPARE(first.take(), ProgramFolderLock::Result::Taken);
    QCOMPARE(second.take(), ProgramFolderLock::Result::Taken);
    ProgramFolderLock::releaseAll();
    QVERIFY(!first.held());
    QVERIFY(!second.held());
    ProgramFolderLock again(a.path());
    QCOMPARE(again.take(), ProgramFolderLock::Result::Taken);
}

int main(int argc, char* argv[])
{
    if (argc == 3 && std::strcmp(argv[1], "--hold-lock") == 0)
        return holdLock(argv[2]);
    if (argc == 3 && std::strcmp(argv[1], "--take-read-only") == 0)
        return takeReadOnly(argv[2]);
    if (argc == 3 && std::strcmp(argv[1], "--hold-old-lock") == 0)
        return holdOldLock(argv[2]);
    QCoreApplication app(argc, argv);
    TestProgramFolderLock test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_programfolderlock.moc"
