/*
 * Checks the drive list against fake volumes and the real volume service, and how it works with
 * the folder and file lists. QtTest builds one TestDriveListBox for all its slots, and there is no
 * init(), so m_volumes and m_program are shared by every test. A test that edits m_volumes.list
 * must put it back before it ends. Most tests build a DriveListBox over the fakes with the program
 * folder outside them, then drive it through setDrive, key presses or activated. They check what
 * drive(), rootPath(), currentText() and currentFolder() report, and whether Change ran.
 */
#include "platform/filelists/DirListBox.h"
#include "platform/filelists/DriveListBox.h"
#include "platform/filelists/FileListBox.h"
#include "platform/filelists/SystemVolumes.h"
#include "support/FakeSeams.h"
#include "support/TempProgramFolder.h"

#include <QSignalSpy>
#include <QtTest>

// The drive list over the fake volumes (Disk1, Disk2, Offline), with the program folder
// outside them, so on "/"; and the real volume service.
class TestDriveListBox : public QObject
{
    Q_OBJECT
private slots:
    void listsTheVolumesAndTheProgramFolders();
    void setDrive_data();
    void setDrive();
    void userChoosesAnUnavailableVolume();
    void volumeMountedSinceShowsWhenOpened();
    void listsFallBackTogether();
    void namedAndReachableByKeyboard();
    void realVolumes();
    void userVolumes_data();
    void userVolumes();

private:
    // Shared by every test; its list is edited in volumeMountedSinceShowsWhenOpened and restored
    // there.
    FakeVolumes m_volumes;
    TempProgramFolder m_program;
};

void TestDriveListBox::listsTheVolumesAndTheProgramFolders()
{
    // The trailing slash passed here does not show up in currentFolder(), which equals the bare
    // program path below.
    DriveListBox drives(m_volumes, m_program.path() + u'/');
    QStringList shown;
    for (int i = 0; i < drives.count(); ++i)
        shown.append(drives.itemText(i));
    // The program folder's volume comes first, as it is not among the fake ones.
    QCOMPARE(shown, (QStringList{"/", m_volumes.disk(1) + " [Disk1]", m_volumes.disk(2) + " [Disk2]",
                                 m_volumes.offline() + " [Offline]"}));
    // The program folder's own entry carries no bracketed name, so drive(), rootPath() and the
    // text shown are all "/".
    QCOMPARE(drives.drive(), QStringLiteral("/"));
    QCOMPARE(drives.rootPath(), QStringLiteral("/"));
    QCOMPARE(drives.currentText(), QStringLiteral("/"));
    QCOMPARE(drives.currentFolder(), m_program.path());
}

// The "c:" rows show that a lowercase or uppercase "c:" means the program folder's volume, while
// "d:" is refused. Each row starts from its "from" drive.
void TestDriveListBox::setDrive_data()
{
    // Where the list starts, what code sets, then the answer, the drive shown and
    // whether Change ran. "disk1", "disk2", "offline" stand for the fake volumes' roots.
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("set");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("change");
    QTest::newRow("c: is the program folder's") << "disk1"
                                                << "c:" << true << "/" << true;
    QTest::newRow("C: likewise") << "disk1"
                                 << "C:" << true << "/" << true;
    QTest::newRow("an entry's text") << "/"
                                     << "disk2 [Disk2]" << true << "disk2 [Disk2]" << true;
    QTest::newRow("a folder's path") << "/"
                                     << "disk2/some/folder" << true << "disk2 [Disk2]" << true;
    QTest::newRow("a root's path") << "/"
                                   << "disk1" << true << "disk1 [Disk1]" << true;
    // Setting the drive already shown answers true but runs no Change; the same holds for "c:"
    // when "/" is shown.
    QTest::newRow("the drive shown") << "disk2"
                                     << "disk2 [Disk2]" << true << "disk2 [Disk2]" << false;
    QTest::newRow("c: when shown") << "/"
                                   << "c:" << true << "/" << false;
    // Code that sets an unavailable volume, or a path inside one, gets false and the previous
    // drive stays. Compare this with the user's choice in userChoosesAnUnavailableVolume.
    QTest::newRow("unavailable") << "disk1"
                                 << "offline [Offline]" << false << "disk1 [Disk1]" << false;
    QTest::newRow("inside unavailable") << "disk1"
                                        << "offline/x" << false << "disk1 [Disk1]" << false;
    QTest::newRow("a drive letter") << "disk1"
                                    << "d:" << false << "disk1 [Disk1]" << false;
    QTest::newRow("nothing") << "disk1"
                             << "" << false << "disk1 [Disk1]" << false;
}

void TestDriveListBox::setDrive()
{
    QFETCH(QString, from);
    QFETCH(QString, set);
    QFETCH(bool, answer);
    QFETCH(QString, shown);
    QFETCH(bool, change);
    // Takes s by value and edits that copy, so "disk2/some/folder" becomes m_volumes.disk(2) +
    // "/some/folder".
    const auto real = [this](QString s) {
        return s.replace(QStringLiteral("disk1"), m_volumes.disk(1))
            .replace(QStringLiteral("disk2"), m_volumes.disk(2))
            .replace(QStringLiteral("offline"), m_volumes.offline());
    };
    DriveListBox drives(m_volumes, m_program.path());
    // The starting drive is set before the spy and handler are attached, so its own Change is not
    // counted.
    QVERIFY(drives.setDrive(real(from)));
    QSignalSpy changes(&drives, &DriveListBox::Change);
    QString driveInChange;
    // Reading drive() inside the handler shows that the new drive is already in place when Change
    // runs.
    connect(&drives, &DriveListBox::Change, this, [&] { driveInChange = drives.drive(); });

    QCOMPARE(drives.setDrive(real(set)), answer);
    QCOMPARE(drives.drive(), real(shown));
    QCOMPARE(drives.currentText(), real(shown));
    QCOMPARE(changes.count(), change ? 1 : 0);
    if (change)
        QCOMPARE(driveInChange, real(shown));
}

void TestDriveListBox::userChoosesAnUnavailableVolume()
{
    DriveListBox drives(m_volumes, m_program.path());
    drives.show();
    QVERIFY(QTest::qWaitForWindowExposed(&drives));
    QStringList seen;
    connect(&drives, &DriveListBox::Change, this, [&] { seen.append(drives.rootPath()); });

    // The user's choice runs Change even for a volume that cannot be read: the screen's
    // handler is what finds that out and reports it.
    drives.setFocus();
    // End moves to the last entry, Offline (index 3), as a user choice, so Change runs even though
    // the volume cannot be read.
    QTest::keyClick(&drives, Qt::Key_End);
    QCOMPARE(seen, QStringList{m_volumes.offline()});
    QCOMPARE(drives.currentFolder(), m_volumes.offline());
    QVERIFY(drives.setDrive(QStringLiteral("C:")));
    QCOMPARE(seen, (QStringList{m_volumes.offline(), "/"}));
    QCOMPARE(drives.currentFolder(), m_program.path());
}

void TestDriveListBox::volumeMountedSinceShowsWhenOpened()
{
    DriveListBox drives(m_volumes, m_program.path());
    QVERIFY(drives.setDrive(m_volumes.disk(2)));
    // A volume rooted at the program folder; it lands as entry 1, just after "/", and the count
    // goes from 4 to 5.
    m_volumes.list.prepend({m_program.path(), QStringLiteral("Stick")});
    drives.show();
    QVERIFY(QTest::qWaitForWindowExposed(&drives));
    // Opening the popup reads the volumes again. The selection stays on Disk2 even though its row
    // moved down.
    drives.showPopup();
    drives.hidePopup();
    QCOMPARE(drives.count(), 5);
    QCOMPARE(drives.itemText(1), m_program.path() + QStringLiteral(" [Stick]"));
    QCOMPARE(drives.drive(), m_volumes.disk(2) + QStringLiteral(" [Disk2]"));
    QCOMPARE(drives.currentText(), drives.drive());
    // Restores the shared list so later tests see the three fake volumes again.
    m_volumes.list.removeFirst();
}

// The three lists as a screen wires them: choosing a drive points the folder list at
// it, a folder change points the file list at the folder, and an unavailable drive
// falls back to the program folder's volume. The fallback reruns the drive change
// once and then settles.
void TestDriveListBox::listsFallBackTogether()
{
    // The uppercase .JPG file is matched by the lowercase "*.jpg" pattern set below.
    QDir(m_volumes.disk(1)).mkpath(QStringLiteral("Scans"));
    QFile scan(m_volumes.disk(1) + QStringLiteral("/Scans/page1.JPG"));
    QVERIFY(scan.open(QIODevice::WriteOnly));
    m_program.put(QStringLiteral("Timeline.xls"), "x");

    DriveListBox drives(m_volumes, m_program.path());
    DirListBox dirs(m_program.path());
    FileListBox files(m_program.path());
    files.setPattern(QStringLiteral("*.jpg;*.xls"));
    QStringList log;
    connect(&dirs, &DirListBox::Change, this, [&] {
        log.append("folder " + dirs.path());
        // For a folder on the drive already shown, this answers without Change, which keeps the
        // two handlers from calling each other forever.
        drives.setDrive(dirs.path());
        if (!files.setPath(dirs.path()))
            log.append("folder unavailable");
    });
    connect(&drives, &DriveListBox::Change, this, [&] {
        log.append("drive " + drives.rootPath());
        if (!dirs.setPath(drives.currentFolder())) {
            log.append("drive unavailable");
            // This runs Change again from inside the drive handler. That sets the folder list to
            // the program folder, whose own Change calls setDrive("/") on the drive now shown, so
            // nothing more runs.
            drives.setDrive(QStringLiteral("C:"));
        }
    });

    // setCurrentIndex alone raises no activated signal, so the test emits it by hand as the combo
    // box would for a click; index 1 is Disk1.
    drives.setCurrentIndex(1); // the user's choice, as the list hands it on
    emit drives.activated(1);
    QCOMPARE(files.path(), m_volumes.disk(1));
    // A path set by code still runs the folder list's Change, which logs the Scans folder and
    // points the file list at it.
    QVERIFY(dirs.setPath(m_volumes.disk(1) + QStringLiteral("/Scans")));
    QCOMPARE(files.list(0), QStringLiteral("page1.JPG"));

    drives.setCurrentIndex(3);
    // Offline (index 3): dirs.setPath fails, the handler falls back to "C:", and the log below
    // traces that chain once.
    emit drives.activated(3);
    QCOMPARE(log, (QStringList{"drive " + m_volumes.disk(1), "folder " + m_volumes.disk(1),
                               "folder " + m_volumes.disk(1) + "/Scans", "drive " + m_volumes.offline(),
                               "drive unavailable", "drive /", "folder " + m_program.path()}));
    QCOMPARE(drives.drive(), QStringLiteral("/"));
    QCOMPARE(dirs.path(), m_program.path());
    QCOMPARE(files.list(0), QStringLiteral("Timeline.xls"));
}

void TestDriveListBox::namedAndReachableByKeyboard()
{
    QWidget screen;
    auto* drives = new DriveListBox(m_volumes, m_program.path(), &screen);
    auto* dirs = new DirListBox(m_program.path(), &screen);
    auto* files = new FileListBox(m_program.path(), &screen);
    // The test sets neither the object names nor the accessible names; they come from the widgets
    // themselves.
    QCOMPARE(drives->objectName(), QStringLiteral("Drive1"));
    QCOMPARE(dirs->objectName(), QStringLiteral("Dir1"));
    QCOMPARE(files->objectName(), QStringLiteral("File1"));
    QCOMPARE(drives->accessibleName(), QStringLiteral("Drives"));
    QCOMPARE(dirs->accessibleName(), QStringLiteral("Folders"));
    QCOMPARE(files->accessibleName(), QStringLiteral("Files"));
    screen.show();
    QVERIFY(QTest::qWaitForWindowExposed(&screen));
    drives->setFocus();
    // QTRY_VERIFY waits, since focus reaches the widget through the window system rather than at
    // once.
    QTRY_VERIFY(drives->hasFocus());
    // Tab moves from drives to folders to files, the order in which the three widgets were
    // created.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTRY_VERIFY(dirs->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTRY_VERIFY(files->hasFocus());
}

// Whatever this machine mounts: folders only, the system's own left out, and the
// program folder's volume found.
void TestDriveListBox::realVolumes()
{
    SystemVolumes system;
    const QList<Volume> volumes = system.volumes();
    for (const Volume& v : volumes) {
        // QVERIFY2 prints the root that failed, since the volumes differ from one machine to the
        // next.
        QVERIFY2(QFileInfo(v.root).isDir(), qPrintable(v.root));
        QVERIFY2(SystemVolumes::isUserVolume(v.root), qPrintable(v.root));
    }
    const QString home = system.volumeOf(m_program.path());
    QVERIFY(!home.isEmpty());
    // Adding "/" before startsWith keeps "/home" from passing as the volume of "/home2/…".
    QVERIFY(m_program.path() == home || home == u"/" || m_program.path().startsWith(home + u'/'));
    // A file not yet written lies on its folder's volume.
    QCOMPARE(system.volumeOf(m_program.path() + QStringLiteral("/not/yet/there.xls")), home);

    DriveListBox drives(system, m_program.path());
    QCOMPARE(drives.rootPath(), home);
    // "c:" also works over the real service, resolving to the program folder's volume.
    QVERIFY(drives.setDrive(QStringLiteral("c:")));
}

void TestDriveListBox::userVolumes_data()
{
    QTest::addColumn<QString>("root");
    QTest::addColumn<bool>("listed");
    QTest::newRow("root") << "/" << true;
    QTest::newRow("home") << "/home" << true;
    QTest::newRow("mounted by hand") << "/mnt/backup" << true;
    QTest::newRow("removable") << "/run/media/ann/STICK" << true;
    QTest::newRow("media") << "/media/ann/STICK" << true;
    // Only a whole path part counts, so "/procedures" is listed though it begins with "/proc".
    QTest::newRow("a name that only starts like /proc") << "/procedures" << true;
    QTest::newRow("proc") << "/proc" << false;
    QTest::newRow("under sys") << "/sys/fs/cgroup" << false;
    QTest::newRow("shared memory") << "/dev/shm" << false;
    // Under /run, per-user runtime folders are left out while /run/media mounts stay listed.
    QTest::newRow("user runtime") << "/run/user/1000" << false;
    QTest::newRow("boot") << "/boot/efi" << false;
}

void TestDriveListBox::userVolumes()
{
    QFETCH(QString, root);
    QFETCH(bool, listed);
    QCOMPARE(SystemVolumes::isUserVolume(root), listed);
}

QTEST_MAIN(TestDriveListBox)
#include "tst_drivelistbox.moc"
