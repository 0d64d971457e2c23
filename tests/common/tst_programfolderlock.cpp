#include "common/ProgramFolderLock.h"
#include "support/TempProgramFolder.h"

#include <QProcess>
#include <QtTest>

#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

// One program per program folder: the lock a start takes, and what it makes of a lock
// another program holds or a killed one left.
namespace {

const QString LockName = QStringLiteral(".kestrune.lock");

// This test run again as another program that holds the folder until its input ends.
int holdLock(const char* folder)
{
    ProgramFolderLock lock(QString::fromLocal8Bit(folder));
    if (lock.take() != ProgramFolderLock::Result::Taken)
        return 2;
    std::fputs("held\n", stdout);
    std::fflush(stdout);
    char c;
    while (::read(STDIN_FILENO, &c, 1) > 0) {
    }
    return 0;
}

} // namespace

class TestProgramFolderLock : public QObject
{
    Q_OBJECT
private slots:
    void oneHolderAtATime();
    void anotherProgramsLock_data();
    void anotherProgramsLock();
    void releaseLeavesAnotherLocksFile();
    void releaseAllAtTheEnd();
    void nameThatIsNoFile_data();
    void nameThatIsNoFile();
};

void TestProgramFolderLock::oneHolderAtATime()
{
    TempProgramFolder tmp;
    tmp.put(QStringLiteral("Stat1.Fil"), "statuses");
    ProgramFolderLock first(tmp.path());
    QCOMPARE(first.take(), ProgramFolderLock::Result::Taken);
    QVERIFY(first.held());
    QCOMPARE(tmp.files(), (QStringList{LockName, "Stat1.Fil"}));
    QCOMPARE(tmp.bytes(LockName), QByteArray());

    ProgramFolderLock second(tmp.path());
    QCOMPARE(second.take(), ProgramFolderLock::Result::HeldElsewhere);
    QVERIFY(!second.held());
    QCOMPARE(tmp.files(), (QStringList{LockName, "Stat1.Fil"}));

    // The end of the first program frees the folder and takes the file with it.
    first.release();
    QCOMPARE(tmp.files(), QStringList{"Stat1.Fil"});
    QCOMPARE(second.take(), ProgramFolderLock::Result::Taken);
    QCOMPARE(second.take(), ProgramFolderLock::Result::Taken);
    second.release();
    second.release();
    QCOMPARE(tmp.files(), QStringList{"Stat1.Fil"});
}

void TestProgramFolderLock::anotherProgramsLock_data()
{
    QTest::addColumn<bool>("killed");
    QTest::newRow("a program killed") << true;
    QTest::newRow("a program that ended") << false;
}

// Another program (this test run again) holds the folder: a start is refused while it
// runs, and takes the folder once it has gone, whether it ended or was killed and left
// its lock's file behind.
void TestProgramFolderLock::anotherProgramsLock()
{
    QFETCH(bool, killed);
    TempProgramFolder tmp;
    QProcess other;
    other.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--hold-lock"), tmp.path()});
    QVERIFY(other.waitForStarted());
    QVERIFY(other.waitForReadyRead(30000));
    QCOMPARE(other.readAllStandardOutput(), QByteArray("held\n"));

    ProgramFolderLock lock(tmp.path());
    QCOMPARE(lock.take(), ProgramFolderLock::Result::HeldElsewhere);
    if (killed)
        other.kill();
    else
        other.closeWriteChannel();
    QVERIFY(other.waitForFinished(30000));
    QCOMPARE(other.exitStatus(), killed ? QProcess::CrashExit : QProcess::NormalExit);
    QCOMPARE(tmp.has(LockName), killed);

    QCOMPARE(lock.take(), ProgramFolderLock::Result::Taken);
    QCOMPARE(tmp.files(), QStringList{LockName});
}

// A lock whose file someone removed while it was held: the program that took the name
// afresh keeps its file when the first one ends.
void TestProgramFolderLock::releaseLeavesAnotherLocksFile()
{
    TempProgramFolder tmp;
    ProgramFolderLock first(tmp.path());
    QCOMPARE(first.take(), ProgramFolderLock::Result::Taken);
    QVERIFY(QFile::remove(tmp.path() + u'/' + LockName));
    ProgramFolderLock second(tmp.path());
    QCOMPARE(second.take(), ProgramFolderLock::Result::Taken);
    first.release();
    QVERIFY(tmp.has(LockName));
    ProgramFolderLock third(tmp.path());
    QCOMPARE(third.take(), ProgramFolderLock::Result::HeldElsewhere);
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
    QCOMPARE(a.files(), QStringList());
    QCOMPARE(b.files(), QStringList());
}

void TestProgramFolderLock::nameThatIsNoFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("a pipe") << QStringLiteral("pipe");
    QTest::newRow("a link") << QStringLiteral("link");
    QTest::newRow("a folder") << QStringLiteral("folder");
}

// Something else by the lock's name is neither waited on nor followed nor changed: the
// folder cannot be locked, and the caller is told why.
void TestProgramFolderLock::nameThatIsNoFile()
{
    QFETCH(QString, kind);
    TempProgramFolder tmp;
    QTemporaryDir elsewhere;
    const QString name = tmp.path() + u'/' + LockName;
    if (kind == u"pipe")
        QVERIFY(::mkfifo(QFile::encodeName(name).constData(), 0600) == 0);
    else if (kind == u"link")
        QVERIFY(QFile::link(elsewhere.path() + QStringLiteral("/target"), name));
    else
        QVERIFY(QDir(tmp.path()).mkdir(LockName));
    ProgramFolderLock lock(tmp.path());
    QString why;
    QCOMPARE(lock.take(&why), ProgramFolderLock::Result::NotLockable);
    QVERIFY(!why.isEmpty());
    QVERIFY(!lock.held());
    QVERIFY(!QFile::exists(elsewhere.path() + QStringLiteral("/target")));
    lock.release();
    QFileInfo left(name);
    QVERIFY(left.isSymLink() || left.exists());
}

int main(int argc, char* argv[])
{
    if (argc == 3 && std::strcmp(argv[1], "--hold-lock") == 0)
        return holdLock(argv[2]);
    QCoreApplication app(argc, argv);
    TestProgramFolderLock test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_programfolderlock.moc"
