#include "platform/filelists/DirListBox.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

// The folder list: what it shows for a folder, when Change runs, and folders that
// cannot be read.
class TestDirListBox : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void parentsThenSubfolders();
    void changeRunsOnlyForANewFolder();
    void openingByKeyboardAndMouse();
    void folderThatCannotBeRead();
    void folderWithoutPermission();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_top;
};

void TestDirListBox::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_top = m_dir->path() + QStringLiteral("/Top");
    QDir d(m_dir->path());
    for (const char* sub : {"Top/gamma", "Top/Alpha/Inner", "Top/beta", "Top/.hidden", "Top/alpha2"})
        QVERIFY(d.mkpath(QString::fromLatin1(sub)));
    QFile file(m_top + QStringLiteral("/file.txt"));
    QVERIFY(file.open(QIODevice::WriteOnly));
}

void TestDirListBox::parentsThenSubfolders()
{
    DirListBox dirs(m_top);
    QCOMPARE(dirs.path(), m_top);

    // Numbered as the Windows control numbers them, up to "/" and down to the subfolders.
    QStringList parents;
    for (QString f = m_top; f != u"/"; f = QFileInfo(f).path())
        parents.append(f);
    parents.append(QStringLiteral("/"));
    for (int i = 0; i < parents.size(); ++i)
        QCOMPARE(dirs.list(-1 - i), parents.at(i));
    QCOMPARE(dirs.list(-1 - int(parents.size())), QString());

    // Hidden folders and files are left out; names sort without regard to case.
    QCOMPARE(dirs.listCount(), 4);
    QStringList subs;
    for (int i = 0; i < dirs.listCount(); ++i)
        subs.append(dirs.list(i));
    QCOMPARE(subs, (QStringList{m_top + "/Alpha", m_top + "/alpha2", m_top + "/beta", m_top + "/gamma"}));
    QCOMPARE(dirs.list(4), QString());

    // On screen: "/" first, each folder by its name, the current one selected.
    QCOMPARE(dirs.count(), parents.size() + 4);
    QCOMPARE(dirs.item(0)->text(), QStringLiteral("/"));
    QCOMPARE(dirs.item(int(parents.size()) - 1)->data(Qt::AccessibleTextRole).toString(),
             QStringLiteral("Top"));
    QCOMPARE(dirs.item(int(parents.size()))->data(Qt::AccessibleTextRole).toString(),
             QStringLiteral("Alpha"));
    QCOMPARE(dirs.listIndex(), -1);

    // The root has no parents.
    QVERIFY(dirs.setPath(QStringLiteral("/")));
    QCOMPARE(dirs.list(-1), QStringLiteral("/"));
    QCOMPARE(dirs.list(-2), QString());
    QCOMPARE(dirs.item(0)->text(), QStringLiteral("/"));
}

void TestDirListBox::changeRunsOnlyForANewFolder()
{
    DirListBox dirs(m_top);
    QSignalSpy changes(&dirs, &DirListBox::Change);
    QStringList seen;
    connect(&dirs, &DirListBox::Change, this, [&] { seen.append(dirs.path()); });

    QVERIFY(dirs.setPath(m_top + QStringLiteral("/beta/")));
    QVERIFY(dirs.setPath(m_top + QStringLiteral("/beta")));
    QVERIFY(dirs.setPath(m_top + QStringLiteral("/beta/../Alpha")));
    // A relative path is taken from the current folder.
    const QString before = QDir::currentPath();
    QDir::setCurrent(m_top);
    QVERIFY(dirs.setPath(QStringLiteral("gamma")));
    QDir::setCurrent(before);
    QCOMPARE(seen, (QStringList{m_top + "/beta", m_top + "/Alpha", m_top + "/gamma"}));

    // Setting the same folder reads it again without running Change.
    QDir(m_top).mkdir(QStringLiteral("gamma/new"));
    QVERIFY(dirs.setPath(m_top + QStringLiteral("/gamma")));
    QCOMPARE(dirs.listCount(), 1);
    QCOMPARE(changes.count(), 3);

    // Selecting an item opens nothing.
    QVERIFY(dirs.setListIndex(-2));
    QCOMPARE(dirs.listIndex(), -2);
    QVERIFY(!dirs.setListIndex(1));
    QCOMPARE(dirs.path(), m_top + QStringLiteral("/gamma"));
    QCOMPARE(changes.count(), 3);
}

void TestDirListBox::openingByKeyboardAndMouse()
{
    DirListBox dirs(m_top);
    dirs.resize(300, 600);
    dirs.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dirs));
    QStringList seen;
    connect(&dirs, &DirListBox::Change, this, [&] { seen.append(dirs.path()); });

    // Down from the current folder to its first subfolder, Enter opens it.
    dirs.setFocus();
    QTest::keyClick(&dirs, Qt::Key_Down);
    QCOMPARE(dirs.listIndex(), 0);
    QTest::keyClick(&dirs, Qt::Key_Return);
    // A double-click on the parent goes back up.
    const int parentRow = dirs.count() - dirs.listCount() - 2;
    const QPoint parent = dirs.visualItemRect(dirs.item(parentRow)).center();
    QTest::mouseClick(dirs.viewport(), Qt::LeftButton, {}, parent);
    QCOMPARE(seen.size(), 1);
    QTest::mouseDClick(dirs.viewport(), Qt::LeftButton, {}, parent);
    QCOMPARE(seen, (QStringList{m_top + "/Alpha", m_top}));
}

// A folder that vanished stands for any folder the list cannot read (the tests run as
// root, whom permissions do not stop).
void TestDirListBox::folderThatCannotBeRead()
{
    DirListBox dirs(m_top);
    QSignalSpy changes(&dirs, &DirListBox::Change);
    QSignalSpy failed(&dirs, &DirListBox::OpenFailed);

    QVERIFY(!dirs.setPath(m_top + QStringLiteral("/missing")));
    QVERIFY(!dirs.setPath(m_top + QStringLiteral("/file.txt")));
    QVERIFY(!dirs.setPath(QString()));
    QCOMPARE(dirs.path(), m_top);

    // The user opens a subfolder that vanished since it was listed: reported, and the
    // list read again without it.
    QVERIFY(QDir(m_top + QStringLiteral("/beta")).removeRecursively());
    dirs.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dirs));
    dirs.setListIndex(2);
    QTest::keyClick(&dirs, Qt::Key_Return);
    QCOMPARE(failed.count(), 1);
    QCOMPARE(failed.at(0).at(0).toString(), m_top + QStringLiteral("/beta"));
    QCOMPARE(dirs.path(), m_top);
    QCOMPARE(dirs.listCount(), 3);

    // The folder shown vanishes.
    QVERIFY(dirs.setPath(m_top + QStringLiteral("/gamma")));
    QVERIFY(QDir(m_top + QStringLiteral("/gamma")).removeRecursively());
    QVERIFY(!dirs.refresh());
    QCOMPARE(dirs.listCount(), 0);
    QCOMPARE(dirs.list(-2), m_top);
    QCOMPARE(changes.count(), 1);

    // A list that never found its starting folder is empty.
    DirListBox none(m_top + QStringLiteral("/missing"));
    QCOMPARE(none.path(), QString());
    QCOMPARE(none.count(), 0);
    QVERIFY(!none.refresh());
}

void TestDirListBox::folderWithoutPermission()
{
    if (::geteuid() == 0)
        QSKIP("Running as root: permissions do not stop reading; folderThatCannotBeRead covers the list.");
    const QString locked = m_top + QStringLiteral("/beta");
    QVERIFY(QFile::setPermissions(locked, QFileDevice::WriteOwner));
    DirListBox dirs(m_top);
    QVERIFY(!dirs.setPath(locked));
    QCOMPARE(dirs.path(), m_top);
    QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

QTEST_MAIN(TestDirListBox)
#include "tst_dirlistbox.moc"
