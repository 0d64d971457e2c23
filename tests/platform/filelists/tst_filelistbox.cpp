#include "platform/filelists/FileListBox.h"

#include <QDialog>
#include <QFile>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {

void touch(const QString& path)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
}

} // namespace

// The file list: which names it shows, in what order, and what selecting one runs.
class TestFileListBox : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void listsMatchingRegularFiles_data();
    void listsMatchingRegularFiles();
    void selectingInCodeRunsClickEachTime();
    void userSelectionAndDoubleClick();
    void enterInADialogOpensTheFileAlone();
    void readingAgainKeepsTheSelection();
    void folderThatCannotBeRead();
    void folderWithoutPermission();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<QTemporaryDir> m_outside;
    QString m_folder;
};

// A folder with files of every kind the list must tell apart.
void TestFileListBox::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_outside = std::make_unique<QTemporaryDir>();
    m_folder = m_dir->path();
    for (const char* name : {"photo.JPG", "b.jpeg", "c.Jpg", "A.jpg", "a.jpg", "d.png", "notes", "PR1.Fl1",
                             "Stat1.FIL", "Stat2.fil.bak", ".xls", "Timeline.XLS"})
        touch(m_folder + u'/' + QString::fromLatin1(name));
    QVERIFY(QDir(m_folder).mkdir(QStringLiteral("folder.jpg")));
    touch(m_outside->path() + QStringLiteral("/secret.jpg"));
    QVERIFY(QFile::link(m_outside->path() + QStringLiteral("/secret.jpg"),
                        m_folder + QStringLiteral("/link.jpg")));
    QVERIFY(QFile::link(m_folder + QStringLiteral("/d.png"), m_folder + QStringLiteral("/inside.png")));
    QCOMPARE(::mkfifo(QFile::encodeName(m_folder + QStringLiteral("/pipe.jpg")).constData(), 0600), 0);
}

void TestFileListBox::listsMatchingRegularFiles_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QStringList>("names");
    // Links (to a file outside or inside), a folder and a pipe with a matching name are
    // never listed; names differing only in case keep one order.
    QTest::newRow("two patterns, any case")
        << "*.jpg;*.JPEG" << QStringList{"A.jpg", "a.jpg", "b.jpeg", "c.Jpg", "photo.JPG"};
    QTest::newRow("*.fil is not .Fl1") << "*.fil" << QStringList{"Stat1.FIL"};
    QTest::newRow("a dot file that matches") << "*.xls" << QStringList{".xls", "Timeline.XLS"};
    QTest::newRow("every file") << "*.*"
                                << QStringList{".xls",    "A.jpg",     "a.jpg",         "b.jpeg",
                                               "c.Jpg",   "d.png",     "notes",         "photo.JPG",
                                               "PR1.Fl1", "Stat1.FIL", "Stat2.fil.bak", "Timeline.XLS"};
    QTest::newRow("nothing matches") << "*.bmp;*.gif" << QStringList{};
}

void TestFileListBox::listsMatchingRegularFiles()
{
    QFETCH(QString, pattern);
    QFETCH(QStringList, names);
    const auto shown = [](const FileListBox& list) {
        QStringList names;
        for (int i = 0; i < list.listCount(); ++i)
            names.append(list.list(i));
        return names;
    };
    FileListBox list(m_folder);
    QVERIFY(list.setPattern(pattern));
    QCOMPARE(shown(list), names);
    QCOMPARE(list.path(), m_folder);
    QCOMPARE(list.listIndex(), -1);
    QCOMPARE(list.fileName(), QString());

    // Given the pattern when it is made, it lists the same from the start.
    const FileListBox made(m_folder, nullptr, pattern);
    QCOMPARE(made.pattern(), pattern);
    QCOMPARE(shown(made), names);
    QCOMPARE(made.path(), m_folder);
    QCOMPARE(made.listIndex(), -1);
}

void TestFileListBox::selectingInCodeRunsClickEachTime()
{
    FileListBox list(m_folder);
    list.setPattern(QStringLiteral("*.jpg"));
    QSignalSpy clicks(&list, &FileListBox::Click);
    QStringList seen;
    connect(&list, &FileListBox::Click, this, [&] { seen.append(list.fileName()); });

    QVERIFY(list.setListIndex(2));
    // Selecting the file already selected runs Click again: a screen previews it again.
    QVERIFY(list.setListIndex(2));
    QCOMPARE(seen, (QStringList{"c.Jpg", "c.Jpg"}));

    QVERIFY(list.setListIndex(-1));
    QCOMPARE(list.fileName(), QString());
    QVERIFY(list.selectedItems().isEmpty());
    QVERIFY(!list.setListIndex(4));
    QVERIFY(!list.setListIndex(-2));
    QCOMPARE(clicks.count(), 2);
}

void TestFileListBox::userSelectionAndDoubleClick()
{
    FileListBox list(m_folder);
    list.setPattern(QStringLiteral("*.jpg"));
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    QStringList events;
    connect(&list, &FileListBox::Click, this, [&] { events.append("Click " + list.fileName()); });
    connect(&list, &FileListBox::DblClick, this, [&] { events.append("DblClick " + list.fileName()); });

    const QPoint second = list.visualItemRect(list.item(1)).center();
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, second);
    QTest::keyClick(&list, Qt::Key_Down);
    QTest::keyClick(&list, Qt::Key_Return);
    // A double-click: its first press selects, the second opens.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, second);
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, second);
    QCOMPARE(events,
             (QStringList{"Click a.jpg", "Click c.Jpg", "DblClick c.Jpg", "Click a.jpg", "DblClick a.jpg"}));
}

// In a dialog with a default button, Enter on a file is the list's: the button is not
// pressed with it.
void TestFileListBox::enterInADialogOpensTheFileAlone()
{
    QDialog dialog;
    auto* list = new FileListBox(m_folder, &dialog, QStringLiteral("*.jpg"));
    auto* action = new QPushButton(QStringLiteral("Open"), &dialog);
    action->setDefault(true);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(list);
    layout->addWidget(action);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    list->setFocus();
    QSignalSpy opened(list, &FileListBox::DblClick);
    QSignalSpy pressed(action, &QPushButton::clicked);

    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Return);
    QTest::keyClick(list, Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(opened.count(), 2);
    QCOMPARE(pressed.count(), 0);
    QVERIFY(dialog.isVisible());
}

void TestFileListBox::readingAgainKeepsTheSelection()
{
    FileListBox list(m_folder);
    list.setPattern(QStringLiteral("*.xls"));
    list.setListIndex(1);
    QSignalSpy clicks(&list, &FileListBox::Click);

    // A new file shows up, the selected one stays selected and nothing runs.
    touch(m_folder + QStringLiteral("/0 first.xls"));
    QVERIFY(list.refresh());
    QCOMPARE(list.listCount(), 3);
    QCOMPARE(list.fileName(), QStringLiteral("Timeline.XLS"));
    QVERIFY(list.setPath(m_folder + u'/'));
    QCOMPARE(list.fileName(), QStringLiteral("Timeline.XLS"));
    QCOMPARE(clicks.count(), 0);

    // Another folder starts without a selection.
    QVERIFY(list.setPath(m_outside->path()));
    QCOMPARE(list.listCount(), 0);
    QCOMPARE(list.fileName(), QString());
}

// A folder that vanished stands for any folder the list cannot read (the tests run as
// root, whom permissions do not stop).
void TestFileListBox::folderThatCannotBeRead()
{
    FileListBox list(m_folder);
    list.setPattern(QStringLiteral("*.jpg"));
    const QString gone = m_outside->path();
    QVERIFY(m_outside->remove());

    QVERIFY(!list.setPath(gone));
    QCOMPARE(list.path(), m_folder);
    QCOMPARE(list.listCount(), 4);
    QVERIFY(!list.setPath(m_folder + QStringLiteral("/notes")));
    QVERIFY(!list.setPath(QString()));
    QCOMPARE(list.path(), m_folder);

    // The folder listed vanishes: reading it again empties the list.
    list.setListIndex(0);
    QVERIFY(m_dir->remove());
    QVERIFY(!list.refresh());
    QCOMPARE(list.listCount(), 0);
    QCOMPARE(list.fileName(), QString());
    QVERIFY(!list.setPattern(QStringLiteral("*.*")));
}

void TestFileListBox::folderWithoutPermission()
{
    if (::geteuid() == 0)
        QSKIP("Running as root: permissions do not stop reading; folderThatCannotBeRead covers the list.");
    const QString locked = m_folder + QStringLiteral("/folder.jpg");
    QVERIFY(QFile::setPermissions(locked, QFileDevice::WriteOwner));
    FileListBox list(m_folder);
    QVERIFY(!list.setPath(locked));
    QCOMPARE(list.path(), m_folder);
    QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

QTEST_MAIN(TestFileListBox)
#include "tst_filelistbox.moc"
