/*
 * Qt Test suite for the Backup1 dialog, which backs up or restores user files. Opening builds the
 * dialog over a temporary program folder and fake volumes, and chooses the mode through the shared
 * HINFO1 record before show(). StubRuns stands in for the real runs, recording each request and
 * optionally running a hook mid-run so tests can act through BackupProgress. Most tests check
 * layout in twips, captions per mode, which targets are accepted, when the action is enabled,
 * closing and keyboard behaviour, and placement. Two tests drive the real UserFilesRuns over a
 * FakeDiskDrive end to end, and one checks that a huge message box still fits the screen.
 */
#include "BackupFixtures.h"
#include "backup/BackupProgress.h"
#include "backup/BackupRuns.h"
#include "backup/UserFilesRuns.h"
#include "backup/ui/Backup1.h"
#include "common/Hinfo1.h"
#include "common/Twips.h"
#include "platform/filelists/DirListBox.h"
#include "platform/filelists/DriveListBox.h"
#include "platform/services/MessageBoxPrompts.h"
#include "platform/threed/ElasticRescaler.h"
#include "platform/threed/SSCommand.h"
#include "platform/threed/SSPanel.h"
#include "support/BindMount.h"
#include "support/FakeDiskDrive.h"
#include "support/FakeSeams.h"
#include "support/OpenList.h"
#include "support/TempProgramFolder.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QProgressBar>
#include <QScreen>
#include <QTimer>
#include <QtTest>

#include <functional>

namespace {

// Runs that only record what the dialog asked and let a test act in their place.
struct StubRuns : BackupRuns
{
    // Each entry is the verb plus the target path, in call order. Tests compare the whole list, so
    // both the count and the order matter.
    QStringList calls; // "backup <path>" or "restore <path>"
    // Optional hook run inside the call, while the dialog considers itself mid-run. It lets a test
    // set status or enabled state through BackupProgress, or poke at the dialog as a run would.
    std::function<void(BackupProgress&)> during;

    // The call is recorded before the hook runs, so it is counted even when a QVERIFY inside the
    // hook fails and returns early.
    void runBackup(const QString& targetPath, BackupProgress& progress) override
    {
        calls.append(QStringLiteral("backup ") + targetPath);
        if (during)
            during(progress);
    }
    void runRestore(const QString& targetPath, BackupProgress& progress) override
    {
        calls.append(QStringLiteral("restore ") + targetPath);
        if (during)
            during(progress);
    }
};

// One opening of the dialog in a fresh program folder, over the fake volumes.
struct Opening
{
    // Declaration order matters: dialog is declared last, so it is destroyed first, before the
    // runs, the start widget and the folder it points at.
    TempProgramFolder tmp;
    FakeSeams fakes;
    QWidget start;
    StubRuns runs;
    std::unique_ptr<Backup1> dialog;

    // startSize: the start screen's, over which the dialog places itself.
    explicit Opening(bool restore, const QString& programFolder = {}, const QSize& startSize = {})
    {
        // The start widget keeps its default geometry unless a size is given. When one is, it is
        // placed at (11, 22) with that size, and the dialog centres itself over it.
        if (startSize.isValid())
            start.setGeometry(QRect(QPoint(11, 22), startSize));
        // An empty programFolder means the temporary folder. targetRule passes a folder of its
        // own, so it can place links and mounts beside it.
        ProgramFolder folder(programFolder.isEmpty() ? tmp.path() : programFolder);
        dialog = std::make_unique<Backup1>(folder, fakes.seams(), &start);
        dialog->setRuns(&runs);
        // Restore is signalled through the shared HINFO1 record, not a constructor argument.
        // Restore sets SignalFlag 99 and BackupKind 1, backup sets both to 0, and all of this
        // happens before show().
        HINFO1().SignalFlag = restore ? 99 : 0;
        HINFO1().BackupKind = restore ? 1 : 0;
        dialog->show();
    }
    // Many tests close the dialog themselves. Closing here only when it is still visible lets a
    // dialog left open still run its close handling, which resets HINFO1 and the current folder.
    ~Opening()
    {
        if (dialog->isVisible())
            dialog->close();
    }

    // Finds a descendant of the dialog by object name, which also reaches the "mO" menu. A missing
    // control only warns with its name, so the caller's QVERIFY or dereference shows where the
    // failure happens.
    template <typename T> T* get(const char* name) const
    {
        T* w = dialog->findChild<T*>(QLatin1String(name));
        if (!w)
            qWarning("no control %s", name);
        return w;
    }
    QAction* action(const char* name) const { return get<QAction>(name); }
    SSCommand* button(const char* name) const { return get<SSCommand>(name); }
    DirListBox* dir() const { return get<DirListBox>("Dir1"); }
    DriveListBox* drive() const { return get<DriveListBox>("Drive1"); }
    // The user picking an entry of the drive list.
    void chooseDrive(const QString& root) const
    {
        // Selects the first entry whose text starts with root, then emits activated itself.
        // setCurrentIndex alone emits only currentIndexChanged, and the dialog reacts to activated
        // as it would to a user's pick.
        DriveListBox* d = drive();
        for (int i = 0; i < d->count(); ++i) {
            if (d->itemText(i).startsWith(root)) {
                d->setCurrentIndex(i);
                emit d->activated(i);
                return;
            }
        }
        // With no matching entry the selection is left unchanged, so the test goes on from the old
        // drive.
        qWarning("no drive %s", qPrintable(root));
    }
};

} // namespace

class TestBackup1 : public QObject
{
    Q_OBJECT
private slots:
    // init runs before every test function and every data row. Resetting HINFO1 here keeps a
    // restore row's flags from leaking into the next row.
    void init() { ResetHinfo1(); }
    void controlsAtTheirPlaces_data();
    void controlsAtTheirPlaces();
    void bothModes_data();
    void bothModes();
    void instructionsShowTheButtonAsCaptioned_data();
    void instructionsShowTheButtonAsCaptioned();
    void statusLineIsSolid_data();
    void statusLineIsSolid();
    void targetRule_data();
    void targetRule();
    void actionPressedAtOnceDoesNothing();
    void escapeOnTheOpenDriveListClosesOnlyIt_data();
    void escapeOnTheOpenDriveListClosesOnlyIt();
    void unavailableVolume();
    void afterARunTheUserEnablesTheActionAgain();
    void duringARunNothingCloses();
    void closingClearsTheRequest_data();
    void closingClearsTheRequest();
    void enterActsOnTheListAlone_data();
    void enterActsOnTheListAlone();
    void placement();
    void optionsPopup();
    void backUpAndRestoreThroughTheDialog();
    void reportsAndArchivesLargerThanADisk();
    void aLongListOfNamesFitsTheScreen();
};

// Columns: the object name, the design rectangle in twips, and the accessible name expected, where
// an empty one is not checked. Row tags such as "Label2(0)" map to object names with an
// underscore, "Label2_0".
void TestBackup1::controlsAtTheirPlaces_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("twips");
    QTest::addColumn<QString>("accessible");
    QTest::newRow("SSPanel1") << "SSPanel1" << QRect(195, 0, 7080, 6720) << "";
    QTest::newRow("Label6") << "Label6" << QRect(6585, 416, 165, 549) << "";
    QTest::newRow("Image1") << "Image1" << QRect(90, 90, 6900, 6560) << "Backup picture";
    QTest::newRow("Label1") << "Label1" << QRect(390, 285, 6270, 2130) << "";
    QTest::newRow("Label4") << "Label4" << QRect(2105, 2460, 510, 240) << "";
    QTest::newRow("Label2(0)") << "Label2_0" << QRect(1130, 2831, 1400, 255) << "";
    QTest::newRow("Label2(1)") << "Label2_1" << QRect(1130, 3200, 1400, 255) << "";
    QTest::newRow("Drive1") << "Drive1" << QRect(2630, 2785, 2850, 315) << "Drives";
    QTest::newRow("Dir1") << "Dir1" << QRect(2630, 3180, 2850, 1440) << "Folders";
    QTest::newRow("Label7") << "Label7" << QRect(405, 4800, 6240, 990) << "";
    QTest::newRow("SSPanel2") << "SSPanel2" << QRect(360, 4785, 6330, 465) << "";
    QTest::newRow("ProgressBar1") << "ProgressBar1" << QRect(360, 5235, 6330, 525) << "Progress";
    QTest::newRow("SSCommand2") << "SSCommand2" << QRect(500, 5930, 2805, 510) << "Make Backup";
    QTest::newRow("SSCommand1") << "SSCommand1" << QRect(3600, 5930, 2805, 510) << "Exit";
}

void TestBackup1::controlsAtTheirPlaces()
{
    QFETCH(QString, name);
    QFETCH(QRect, twips);
    QFETCH(QString, accessible);
    Opening o(false);
    // The whole dialog is 7455 x 7020 twips converted to pixels, with a light blue window colour.
    QCOMPARE(o.dialog->size(), twipsSizeToPixels(QSize(7455, 7020)));
    QCOMPARE(o.dialog->palette().color(QPalette::Window), QColor(0xC0, 0xC0, 0xFF));
    QWidget* w = o.get<QWidget>(name.toLatin1().constData());
    QVERIFY(w);
    // Two checks: ElasticRescaler keeps the design rectangle in twips, and the actual geometry is
    // that rectangle converted to pixels. Together they show that the rescaler's record and the
    // placement on screen agree.
    QCOMPARE(ElasticRescaler::designRect(w), twips);
    QCOMPARE(w->geometry(), twipsRectToPixels(twips));
    if (!accessible.isEmpty()) {
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
        QVERIFY(a);
        // An explicit accessibleName is preferred. When none is set, the name the accessibility
        // interface reports is used, for example a button's caption.
        QCOMPARE(w->accessibleName().isEmpty() ? a->text(QAccessible::Name) : w->accessibleName(), accessible);
    }
    // Everything but Label6 stands on the panel, and nothing is cut off by the window.
    QCOMPARE(w->parentWidget()->objectName(), name == u"SSPanel1" || name == u"Label6" ? QString() : "SSPanel1");
    // The control's rectangle in dialog coordinates, so that nested controls are checked against
    // the dialog's own rectangle.
    const QRect inWindow(w->mapTo(o.dialog.get(), QPoint(0, 0)), w->size());
    if (name != u"SSPanel1")
        QVERIFY2(o.dialog->rect().contains(inWindow), qPrintable(name));
}

// Per mode: window title, instruction text, action caption, status caption, and whether the floppy
// note is visible.
void TestBackup1::bothModes_data()
{
    QTest::addColumn<bool>("restore");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("label1");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("status");
    QTest::addColumn<bool>("floppyNote");
    QTest::newRow("backup")
        << false << "Backup User Created Files"
        << "This utility allows you to make a backup disk(s) of the User Created Files contained within this "
           "program.  To make the backup, first select location for backup, then select Drive or location "
           "from "
           "the Drives and or Folders lists below, then Click the Make Backup Button and follow directions "
           "as "
           "they appear."
        << "&Make Backup"
        << "" << true;
    QTest::newRow("restore")
        << true << "Restore User Created Files from Backup Media"
        << "Restore User Created Files from backup media to Kestrune. CAUTION: RESTORE FUNCTION WILL FIRST "
           "ERASE "
           "ALL EXISTING USER CREATED FILES IN THE PROGRAM AND THEN RESTORE FILES.  To restore, first place "
           "backup "
           "disk in Drive a: or select backup files location, then select Drive and or folder from the "
           "Drive/Folders lists below, then Click Restore User Created Files Button and follow directions as "
           "they appear."
        << "&Restore User Created Files"
        << "Restoring User Created Files" << false;
}

void TestBackup1::bothModes()
{
    QFETCH(bool, restore);
    QFETCH(QString, title);
    QFETCH(QString, label1);
    QFETCH(QString, button);
    QFETCH(QString, status);
    QFETCH(bool, floppyNote);

    Opening o(restore);
    QCOMPARE(o.dialog->windowTitle(), title);
    QCOMPARE(o.get<QLabel>("Label1")->text(), label1);
    QCOMPARE(o.button("SSCommand2")->caption(), button);
    QCOMPARE(o.button("SSCommand1")->caption(), QStringLiteral("E&xit"));
    QCOMPARE(o.get<SSPanel>("SSPanel2")->caption(), status);
    // At opening, both the status panel and the progress bar are hidden. The floppy note's text is
    // the same in both modes and only its visibility differs.
    QVERIFY(!o.get<SSPanel>("SSPanel2")->isVisible());
    QVERIFY(!o.get<QProgressBar>("ProgressBar1")->isVisible());
    QLabel* note = o.get<QLabel>("Label7");
    QCOMPARE(note->isVisible(), floppyNote);
    QCOMPARE(note->text(), QStringLiteral("PLEASE NOTE: If you have a entered a large amount of data and you are "
                                          "backing up to Floppy Disks, a couple disks may be needed and the backup "
                                          "could take several minutes to complete!\""));
    QCOMPARE(o.get<QLabel>("Label4")->text(), QStringLiteral("Path:"));
    QCOMPARE(o.get<QLabel>("Label2_0")->text(), QStringLiteral("Drives:"));
    QCOMPARE(o.get<QLabel>("Label2_1")->text(), QStringLiteral("Folders:"));

    // The Options menu offers the item of the mode, disabled until a drive is chosen, and Exit.
    QMenu* menu = o.get<QMenu>("mO");
    QCOMPARE(menu->title(), QStringLiteral("&Options"));
    // Only visible actions are collected, with separators written as "-". Both mode items exist,
    // but only the current mode's item may show.
    QStringList offered;
    for (QAction* a : menu->actions()) {
        if (a->isVisible())
            offered.append(a->isSeparator() ? QStringLiteral("-") : a->text());
    }
    QCOMPARE(offered, (QStringList{restore ? "&Restore Files from Disk" : "&Make Backup Disk", "-", "E&xit"}));
    // Both mode items start disabled whatever the mode, while Exit is always available.
    QVERIFY(!o.action("mOM")->isEnabled());
    QVERIFY(!o.action("mOR")->isEnabled());
    QVERIFY(o.action("mOE")->isEnabled());

    // The path shown sits 30 twips right of "Path:".
    QLabel* path = o.get<QLabel>("Label5");
    QCOMPARE(path->text(), o.tmp.path());
    // Label4's left edge is 2105 and its width 510, so 2615; adding the 30-twip gap gives 2645.
    QCOMPARE(ElasticRescaler::designRect(path).left(), 2105 + 510 + 30);

    // The action of the mode starts the run of the mode, on the folder shown.
    o.chooseDrive(o.fakes.volumes.disk(1));
    QVERIFY(o.button("SSCommand2")->isEnabled());
    o.button("SSCommand2")->setValue(true);
    // The target is the drive's root with a trailing "/", and the run's verb follows the mode.
    QCOMPARE(o.runs.calls, QStringList{(restore ? "restore " : "backup ") + o.fakes.volumes.disk(1) + "/"});
    QCOMPARE(o.dialog->targetPath(), o.fakes.volumes.disk(1) + "/");
    // No prompt was expected, so verifyDone holds only if none was shown.
    QVERIFY(o.fakes.prompts.verifyDone());
}

namespace {

// The two display sizes the dialog is opened over: the smaller screen's start screen and
// a large one.
void addDisplays(const char* row, const std::function<void(QTestData&)>& columns)
{
    // Each call adds two rows, tagged for example "backup, 1001x740". The startSize column comes
    // first, and the callback appends the remaining columns.
    for (const QSize& size : {QSize(1001, 740), QSize(1280, 1000)})
        columns(QTest::addRow("%s, %dx%d", row, size.width(), size.height()) << size);
}

// The part of the dialog where the control stands, as the dialog draws it.
QImage drawnAt(const Opening& o, const QWidget* control)
{
    // Flushes pending layout and paint events, so that hide() and show() calls just made by the
    // caller appear in the grab.
    QCoreApplication::processEvents();
    // Grabs the dialog over the control's area rather than the control alone, so anything drawn
    // beneath or over it, such as the picture or a stacked label, counts.
    const QRect place(control->mapTo(o.dialog.get(), QPoint(0, 0)), control->size());
    // Both grabs are converted to one format, so pixel values can be compared directly.
    return o.dialog->grab(place).toImage().convertToFormat(QImage::Format_ARGB32);
}

int differingPixels(const QImage& a, const QImage& b)
{
    // Returns -1 on a size mismatch. That fails both the "== 0" and the "> 0" checks the callers
    // make.
    if (a.size() != b.size())
        return -1;
    int differing = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x)
            differing += a.pixel(x, y) != b.pixel(x, y);
    }
    return differing;
}

} // namespace

void TestBackup1::instructionsShowTheButtonAsCaptioned_data()
{
    QTest::addColumn<QSize>("startSize");
    QTest::addColumn<bool>("restore");
    QTest::addColumn<QString>("shown");
    addDisplays("backup", [](QTestData& row) {
        row << false
            << "This utility allows you to make a backup disk(s) of the User Created Files contained within "
               "this program.  To make the backup, first select location for backup, then select Drive or "
               "location from the Drives and or Folders lists below, then Click the Make Backup Button and "
               "follow directions as they appear.";
    });
    addDisplays("restore", [](QTestData& row) {
        row << true
            << "Restore User Created Files from backup media to Kestrune. CAUTION: RESTORE FUNCTION WILL "
               "FIRST "
               "ERASE ALL EXISTING USER CREATED FILES IN THE PROGRAM AND THEN RESTORE FILES.  To restore, "
               "first "
               "place backup disk in Drive a: or select backup files location, then select Drive and or "
               "folder "
               "from the Drive/Folders lists below, then Click Restore User Created Files Button and follow "
               "directions as they appear.";
    });
}

// The instructions name the action button as its caption shows, without the "&" of its
// access key: the dialog draws there exactly what a label of that text draws.
void TestBackup1::instructionsShowTheButtonAsCaptioned()
{
    QFETCH(QSize, startSize);
    QFETCH(bool, restore);
    QFETCH(QString, shown);
    Opening o(restore, {}, startSize);
    QLabel* label = o.get<QLabel>("Label1");
    QVERIFY(label->isVisible());
    const QImage drawn = drawnAt(o, label);

    // A reference label with the same parent, geometry and font, wrapped, top-left aligned, and
    // plain text so that no "&" is interpreted. It is stacked under the real label, and the real
    // label is hidden, so the second grab shows only the reference.
    QLabel expected(shown, label->parentWidget());
    expected.setGeometry(label->geometry());
    expected.setFont(label->font());
    expected.setWordWrap(true);
    expected.setAlignment(Qt::AlignLeft | Qt::AlignTop);
    expected.setTextFormat(Qt::PlainText);
    expected.stackUnder(label);
    label->hide();
    expected.show();
    const QImage wanted = drawnAt(o, label);
    const int differing = differingPixels(drawn, wanted);
    QVERIFY2(differing == 0, qPrintable(QStringLiteral("%1 pixels differ").arg(differing)));
    // The accessible name is the shown text, likewise without the access-key "&".
    QCOMPARE(label->accessibleName(), shown);
}

void TestBackup1::statusLineIsSolid_data()
{
    QTest::addColumn<QSize>("startSize");
    QTest::addColumn<bool>("restore");
    QTest::addColumn<QString>("status");
    addDisplays("backup", [](QTestData& row) { row << false << "Backup Complete"; });
    addDisplays("restore", [](QTestData& row) { row << true << "Restoration Completed"; });
}

// The status line a run leaves shown hides the picture and the floppy note beneath it:
// it draws the same with them as without them, and its text shows.
void TestBackup1::statusLineIsSolid()
{
    QFETCH(QSize, startSize);
    QFETCH(bool, restore);
    QFETCH(QString, status);
    Opening o(restore, {}, startSize);
    // The hook sets the status text and shows the line mid-run. The test expects both to persist
    // after the run returns.
    o.runs.during = [&status](BackupProgress& progress) {
        progress.setStatus(status);
        progress.setStatusVisible(true);
    };
    o.chooseDrive(o.fakes.volumes.disk(1));
    o.button("SSCommand2")->setValue(true);
    auto* line = o.get<SSPanel>("SSPanel2");
    QVERIFY(line->isVisible());
    QCOMPARE(line->caption(), status);
    // A busy picture in place of the shipped one, which the test's folder does not hold.
    QImage stripes(64, 64, QImage::Format_RGB32);
    for (int y = 0; y < stripes.height(); ++y) {
        for (int x = 0; x < stripes.width(); ++x)
            stripes.setPixel(x, y, (x + y) % 4 < 2 ? qRgb(20, 20, 120) : qRgb(240, 240, 240));
    }
    QLabel* picture = o.get<QLabel>("Image1");
    picture->setPixmap(QPixmap::fromImage(stripes));
    QVERIFY(picture->isVisible());
    const QImage drawn = drawnAt(o, line);

    // Hiding both the picture and the note gives what an opaque status line alone would draw. Any
    // differing pixel means the line let them through.
    picture->hide();
    o.get<QLabel>("Label7")->hide();
    const QImage bare = drawnAt(o, line);
    const int differing = differingPixels(drawn, bare);
    QVERIFY2(differing == 0,
             qPrintable(QStringLiteral("%1 pixels of what lies beneath show through").arg(differing)));

    // The caption is drawn: the line is not one colour.
    line->setCaption(QString());
    // The caption is removed and the result compared against the grab that still had it. A
    // difference above 0 proves the text contributed pixels.
    QVERIFY(differingPixels(drawnAt(o, line), bare) > 0);
    QVERIFY(o.fakes.prompts.verifyDone());
}

void TestBackup1::targetRule_data()
{
    // Folders relative to a scratch folder that holds the program folder "prog".
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("the program folder") << "prog" << false;
    QTest::newRow("with a final /") << "prog/" << false;
    QTest::newRow("a link to it") << "link" << false;
    QTest::newRow("a bind mount of it") << "bind" << false;
    QTest::newRow("a folder inside it") << "prog/sub" << true;
    QTest::newRow("its parent") << "" << true;
    QTest::newRow("differing only in case") << "Prog" << true;
}

void TestBackup1::targetRule()
{
    QFETCH(QString, shown);
    QFETCH(bool, accepted);

    QTemporaryDir scratch;
    QDir root(scratch.path());
    QVERIFY(root.mkpath(QStringLiteral("prog/sub")));
    QVERIFY(root.mkpath(QStringLiteral("Prog")));
    // QFile::link makes a symbolic link on Unix, so "link" resolves to the program folder.
    QVERIFY(QFile::link(root.filePath(QStringLiteral("prog")), root.filePath(QStringLiteral("link"))));
    std::unique_ptr<BindMount> bind;
    // The bind mount is made only for its own row. It needs mount rights, so without them the row
    // is skipped rather than failed.
    if (shown == u"bind") {
        QVERIFY(root.mkpath(shown));
        bind = std::make_unique<BindMount>(root.filePath(QStringLiteral("prog")), root.filePath(shown));
        if (!bind->made())
            QSKIP("a bind mount needs the right to mount (root, CAP_SYS_ADMIN), which this run has not");
    }

    Opening o(false, root.filePath(QStringLiteral("prog")));
    // The list opens on the program folder itself, so the action starts disabled.
    QVERIFY(!o.button("SSCommand2")->isEnabled());
    // Moving to the system temp folder, an ancestor of the scratch folder, enables the action.
    // This shows the enabled state follows the folder, so the next check is not just the initial
    // state.
    QVERIFY(o.dir()->setPath(QDir::tempPath()));
    QVERIFY(o.button("SSCommand2")->isEnabled());
    QVERIFY(o.dir()->setPath(root.filePath(shown)));
    QCOMPARE(o.button("SSCommand2")->isEnabled(), accepted);

    // The guard of the run holds as well, for the menu item a drive change enables.
    o.button("SSCommand2")->setValue(true);
    o.action("mOM")->setEnabled(true);
    o.action("mOM")->trigger();
    if (accepted) {
        // cleanPath normalises the shown path, then one "/" is appended, for example
        // scratch/prog/sub becomes "backup scratch/prog/sub/".
        const QString target = QDir::cleanPath(root.filePath(shown)) + u'/';
        // Two identical requests are expected, one from the button and one from the menu item.
        QCOMPARE(o.runs.calls, (QStringList{"backup " + target, "backup " + target}));
    } else {
        QCOMPARE(o.runs.calls, QStringList());
    }
}

void TestBackup1::actionPressedAtOnceDoesNothing()
{
    Opening o(false);
    QCOMPARE(o.dir()->path(), o.tmp.path());
    QVERIFY(!o.button("SSCommand2")->isEnabled());
    // Neither a press of the disabled button nor its Alt+M access key may start a run while the
    // program folder is shown.
    o.button("SSCommand2")->setValue(true);
    QTest::keyClick(o.dialog.get(), Qt::Key_M, Qt::AltModifier);
    QCOMPARE(o.runs.calls, QStringList());
    QVERIFY(o.dialog->isVisible());
}

void TestBackup1::unavailableVolume()
{
    Opening o(false);
    // Exactly one critical prompt with this title and text is expected for the offline volume.
    o.fakes.prompts.expect(PromptIcon::Critical, QStringLiteral("Device/Drive Error"),
                           QStringLiteral("Device/Drive is Unavailable!"));
    o.chooseDrive(o.fakes.volumes.offline());
    QVERIFY(o.fakes.prompts.verifyDone());

    // Back on the program folder's volume, showing the program folder.
    QCOMPARE(o.drive()->drive(), QStringLiteral("/"));
    QCOMPARE(o.dir()->path(), o.tmp.path());
    QCOMPARE(o.get<QLabel>("Label5")->text(), o.tmp.path());
    QVERIFY(!o.button("SSCommand2")->isEnabled());
    // The menu item is enabled by the drive change, yet guarded.
    QVERIFY(o.action("mOM")->isEnabled());
    // The menu item is enabled by the drive change, yet triggering it must still record no run.
    o.action("mOM")->trigger();
    QCOMPARE(o.runs.calls, QStringList());

    // A folder the user opens that cannot be read is reported the same way.
    QVERIFY(o.dir()->setPath(o.fakes.volumes.disk(2)));
    QDir(o.fakes.volumes.disk(2)).mkdir(QStringLiteral("gone"));
    QVERIFY(o.dir()->refresh());
    QDir(o.fakes.volumes.disk(2)).rmdir(QStringLiteral("gone"));
    o.fakes.prompts.expect(PromptIcon::Critical, QStringLiteral("Device/Drive Error"),
                           QStringLiteral("Device/Drive is Unavailable!"));
    emit o.dir()->itemActivated(o.dir()->item(o.dir()->count() - 1));
    QVERIFY(o.fakes.prompts.verifyDone());
}

void TestBackup1::afterARunTheUserEnablesTheActionAgain()
{
    Opening o(false);
    // The hook disables both controls, as a finished run does.
    o.runs.during = [](BackupProgress& progress) {
        progress.setActionEnabled(false);
        progress.setMenuItemEnabled(false);
    };
    o.chooseDrive(o.fakes.volumes.disk(1));
    o.button("SSCommand2")->setValue(true);
    QCOMPARE(o.runs.calls.size(), 1);
    QVERIFY(!o.button("SSCommand2")->isEnabled());
    QVERIFY(!o.action("mOM")->isEnabled());

    // Another folder enables the button only...
    QVERIFY(QDir(o.fakes.volumes.disk(1)).mkpath(QStringLiteral("sets")));
    QVERIFY(o.dir()->setPath(o.fakes.volumes.disk(1) + QStringLiteral("/sets")));
    QVERIFY(o.button("SSCommand2")->isEnabled());
    QVERIFY(!o.action("mOM")->isEnabled());

    // ...another drive both.
    o.button("SSCommand2")->setValue(true);
    o.chooseDrive(o.fakes.volumes.disk(2));
    QVERIFY(o.button("SSCommand2")->isEnabled());
    QVERIFY(o.action("mOM")->isEnabled());
    o.action("mOM")->trigger();
    // The menu item runs on the new drive's root.
    QCOMPARE(o.runs.calls.last(), "backup " + o.fakes.volumes.disk(2) + "/");
}

void TestBackup1::duringARunNothingCloses()
{
    // Restore mode, so "mOR" is the mode's menu item.
    Opening o(true);
    bool checked = false;
    // Every check happens inside the run. checked is set last, so it is true only if the hook
    // reached its end, since a failing QVERIFY returns from the lambda early.
    o.runs.during = [&](BackupProgress& progress) {
        QVERIFY(!o.button("SSCommand2")->isEnabled());
        QVERIFY(!o.action("mOR")->isEnabled());
        QVERIFY(!o.button("SSCommand1")->isEnabled());
        QVERIFY(!o.action("mOE")->isEnabled());
        // What the run asks for waits until it is over.
        progress.setActionEnabled(true);
        progress.setMenuItemEnabled(true);
        QVERIFY(!o.button("SSCommand2")->isEnabled());
        // Closing the window, Esc and the exit controls all leave it open.
        o.dialog->close();
        QTest::keyClick(o.dialog.get(), Qt::Key_Escape);
        o.button("SSCommand1")->setValue(true);
        o.action("mOE")->trigger();
        QVERIFY(o.dialog->isVisible());
        // A second press while the run is in progress starts nothing.
        o.button("SSCommand2")->setValue(true);
        checked = true;
    };
    o.chooseDrive(o.fakes.volumes.disk(1));
    o.action("mOR")->trigger();
    QVERIFY(checked);
    QCOMPARE(o.runs.calls.size(), 1);
    QVERIFY(o.button("SSCommand2")->isEnabled());
    QVERIFY(o.action("mOR")->isEnabled());
    QVERIFY(o.button("SSCommand1")->isEnabled());
    // Once the run is over, Exit works again.
    o.button("SSCommand1")->setValue(true);
    QVERIFY(!o.dialog->isVisible());
}

void TestBackup1::closingClearsTheRequest_data()
{
    QTest::addColumn<bool>("restore");
    QTest::addColumn<QString>("close");
    // Four ways of closing times two modes gives eight rows.
    for (const char* close : {"Exit", "menu", "Esc", "window closed"}) {
        QTest::addRow("backup, %s", close) << false << close;
        QTest::addRow("restore, %s", close) << true << close;
    }
}

void TestBackup1::closingClearsTheRequest()
{
    QFETCH(bool, restore);
    QFETCH(QString, close);
    Opening o(restore);
    // The dialog reports the flags it saw at opening, which Opening set from the mode.
    QCOMPARE(o.dialog->openedSignalFlag(), restore ? 99 : 0);
    QCOMPARE(o.dialog->openedBackupKind(), restore ? 1 : 0);
    QVERIFY(o.dialog->isModal());
    // The user wandered off to another drive.
    o.chooseDrive(o.fakes.volumes.disk(2));
    // The process's current folder is moved away. Closing must set it back to the program folder,
    // as checked below.
    QDir::setCurrent(o.fakes.volumes.disk(2));

    if (close == u"Exit")
        o.button("SSCommand1")->setValue(true);
    else if (close == u"menu")
        o.action("mOE")->trigger();
    else if (close == u"Esc")
        QTest::keyClick(o.dialog.get(), Qt::Key_Escape);
    else
        o.dialog->close();

    QVERIFY(!o.dialog->isVisible());
    // However the dialog closes, both HINFO1 fields return to 0.
    QCOMPARE(HINFO1().SignalFlag, 0);
    QCOMPARE(HINFO1().BackupKind, 0);
    QCOMPARE(QDir::current(), QDir(o.tmp.path()));
}

void TestBackup1::enterActsOnTheListAlone_data()
{
    QTest::addColumn<bool>("restore");
    QTest::addColumn<QString>("list");
    QTest::addColumn<int>("key");
    QTest::newRow("backup, folders, Return") << false << "Dir1" << int(Qt::Key_Return);
    QTest::newRow("restore, folders, keypad Enter") << true << "Dir1" << int(Qt::Key_Enter);
    QTest::newRow("backup, drives, keypad Enter") << false << "Drive1" << int(Qt::Key_Enter);
    QTest::newRow("restore, drives, Return") << true << "Drive1" << int(Qt::Key_Return);
}

// With the keyboard alone: Tab to the list, Down to an entry, Enter. The list takes the
// entry and the dialog's action button is not pressed; Tab then goes on to Exit, whose
// Enter closes the dialog.
void TestBackup1::enterActsOnTheListAlone()
{
    QFETCH(bool, restore);
    QFETCH(QString, list);
    QFETCH(int, key);
    // The keypad Enter key is sent with KeypadModifier, and Return with none.
    const Qt::KeyboardModifiers pad = key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;
    Opening o(restore);
    // The dialog's own runs, which ask before they start.
    o.dialog->setRuns(nullptr);
    // "sets" gives the folder list an entry below the current one for Down to move to.
    QVERIFY(QDir(o.tmp.path()).mkdir(QStringLiteral("sets")));
    QVERIFY(o.dir()->refresh());
    QVERIFY(QTest::qWaitForWindowActive(o.dialog.get()));
    // Focus starts on the drive list, so the folder rows need one Tab first.
    QCOMPARE(QApplication::focusWidget(), o.drive());
    QStringList visited;
    const auto tab = [&] {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
    };
    if (list == u"Dir1")
        tab();

    // Down, then Enter, on the focused list. In Dir1 this opens "sets"; in Drive1 it picks the
    // first fake disk, as the expected path shows.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), pad);
    QVERIFY2(o.fakes.prompts.report().isEmpty(), qPrintable(o.fakes.prompts.report()));
    QCOMPARE(o.dir()->path(),
             list == u"Dir1" ? o.tmp.path() + QStringLiteral("/sets") : o.fakes.volumes.disk(1));
    QCOMPARE(QApplication::focusWidget()->objectName(), list);
    QVERIFY(o.dialog->isVisible());
    // The action would have been there to press.
    QVERIFY(o.button("SSCommand2")->isEnabled());

    // Tabbing is capped at four steps, so a broken focus chain fails the comparison instead of
    // looping forever.
    while (visited.size() < 4 && QApplication::focusWidget() != o.button("SSCommand1"))
        tab();
    // For drive rows, the first Tab here reaches Dir1. For folder rows, Dir1 was recorded by the
    // earlier Tab. Both end with the same three names.
    QCOMPARE(visited, QStringList({"Dir1", "SSCommand2", "SSCommand1"}));
    QTest::keyClick(o.button("SSCommand1"), Qt::Key(key), pad);
    QVERIFY(!o.dialog->isVisible());
    QVERIFY2(o.fakes.prompts.report().isEmpty(), qPrintable(o.fakes.prompts.report()));
}

void TestBackup1::placement()
{
    TempProgramFolder tmp;
    FakeSeams fakes;
    QWidget start;
    // The start widget is never shown, so placement must rely on its geometry alone.
    start.setGeometry(100, 50, 1007, 747);
    QVERIFY(!start.isVisible());
    Backup1 dialog(tmp.folder(), fakes.seams(), &start);
    dialog.show();
    // 7455 x 7020 twips, centred on the start screen and 415 twips below its centre.
    QCOMPARE(dialog.size(), QSize(497, 468));
    // x = 100 + 1007/2 - 497/2 ≈ 355. y = 50 + 747/2 - 468/2 + 415/15 ≈ 189.5 + 27.7 ≈ 217.
    QCOMPARE(dialog.pos(), QPoint(355, 217));
    // Placed again at the next activation, after the start screen moved.
    dialog.close();
    start.setGeometry(0, 0, 1007, 747);
    dialog.show();
    // Moving the start widget by (-100, -50) moves the dialog by the same amount, from (355, 217)
    // to (255, 167).
    QCOMPARE(dialog.pos(), QPoint(255, 167));
}

void TestBackup1::optionsPopup()
{
    Opening o(false);
    QMenu* menu = o.get<QMenu>("mO");
    // A right-click on the Exit button opens the Options menu as a popup. QTRY_VERIFY waits in
    // case the popup appears later.
    QTest::mouseClick(o.button("SSCommand1"), Qt::RightButton);
    QTRY_VERIFY(menu->isVisible());
    menu->hide();
    // On the dialog's own surface, left of the panel.
    QWidget* surface = o.get<SSPanel>("SSPanel1")->parentWidget();
    // The point (5, 100) lies left of SSPanel1, whose left edge at 195 twips is 13 pixels in.
    QTest::mouseClick(surface, Qt::RightButton, {}, QPoint(5, 100));
    QTRY_VERIFY(menu->isVisible());
    menu->hide();
    // Not on the panel.
    QTest::mouseClick(o.get<SSPanel>("SSPanel1"), Qt::RightButton, {}, QPoint(100, 300));
    QVERIFY(!menu->isVisible());
}

void TestBackup1::backUpAndRestoreThroughTheDialog()
{
    TempProgramFolder tmp;
    FakeSeams fakes;
    // A single default disk, inserted, serves as the backup target.
    FakeDiskDrive drive;
    drive.insert(drive.addDisk());
    tmp.put(QStringLiteral("Stat1.Fil"), "status");
    tmp.put(QStringLiteral("Policy4.Fil"), "{\\rtf1 the policy}");
    // The incident list names the report file in quotes, with CRLF line endings.
    tmp.put(QStringLiteral("IncidHold.Flc"), "\"Lost laptop.Flc\"\r\n");
    tmp.put(QStringLiteral("Lost laptop.Flc"), "{\\rtf1 the report}");
    // The real runs over the fake drive, shared by the backup and restore dialogs below.
    UserFilesRuns runs(tmp.folder(), fakes.seams(), drive);
    QWidget start;

    // Backing up to the stick.
    {
        Backup1 dialog(tmp.folder(), fakes.seams(), &start);
        dialog.setRuns(&runs);
        dialog.show();
        auto* dir = dialog.findChild<DirListBox*>(QStringLiteral("Dir1"));
        QVERIFY(dir->setPath(drive.targetPath()));
        // The confirmation names the chosen path and is answered Yes.
        fakes.prompts.expect(PromptIcon::Question, "Delete Files",
                             "This utility will first Delete all existing User Created Files files\nlocated in Path: " +
                                 dir->path() + "\n\nProceed?",
                             PromptAnswer::Yes);
        dialog.findChild<SSCommand*>(QStringLiteral("SSCommand2"))->setValue(true);
        QString why;
        QVERIFY2(fakes.prompts.verifyDone(&why), qPrintable(why));
        QCOMPARE(dialog.findChild<SSPanel*>(QStringLiteral("SSPanel2"))->caption(), QStringLiteral("Backup Complete"));
        // After a completed backup the action stays disabled and the progress bar is hidden.
        QVERIFY(!dialog.findChild<SSCommand*>(QStringLiteral("SSCommand2"))->isEnabled());
        QVERIFY(!dialog.findChild<QProgressBar*>(QStringLiteral("ProgressBar1"))->isVisible());
        dialog.close();
    }
    // Policy4.Fil is stored on disk 1 as Policy4.hb1, byte for byte.
    QCOMPARE(drive.bytes(1, "Policy4.hb1"), QByteArray("{\\rtf1 the policy}"));

    // The user loses a document and changes another, then restores.
    const QMap<QString, QByteArray> before = [&] {
        QMap<QString, QByteArray> files;
        for (const QString& name : tmp.files())
            files.insert(name, tmp.bytes(name));
        return files;
    }();
    QFile::remove(tmp.path() + "/Policy4.Fil");
    tmp.put(QStringLiteral("Stat1.Fil"), "changed");
    {
        // Restore mode is set by hand, the same way Opening sets it.
        ResetHinfo1();
        HINFO1().SignalFlag = 99;
        HINFO1().BackupKind = 1;
        Backup1 dialog(tmp.folder(), fakes.seams(), &start);
        dialog.setRuns(&runs);
        dialog.show();
        QVERIFY(dialog.findChild<DirListBox*>(QStringLiteral("Dir1"))->setPath(drive.targetPath()));
        fakes.prompts.expect(PromptIcon::Question, "Delete Files",
                             "This utility will first Delete all existing User Created Files\nlocated in Kestrune "
                             "Program!\n\nProceed?",
                             PromptAnswer::Yes);
        // No drive was chosen, so the menu item is enabled by hand before it is triggered.
        dialog.findChild<QAction*>(QStringLiteral("mOR"))->setEnabled(true);
        dialog.findChild<QAction*>(QStringLiteral("mOR"))->trigger();
        QString why;
        QVERIFY2(fakes.prompts.verifyDone(&why), qPrintable(why));
        QCOMPARE(dialog.findChild<SSPanel*>(QStringLiteral("SSPanel2"))->caption(),
                 QStringLiteral("Restoration Completed"));
        QVERIFY(!dialog.findChild<SSCommand*>(QStringLiteral("SSCommand2"))->isEnabled());
        QVERIFY(!dialog.findChild<QAction*>(QStringLiteral("mOR"))->isEnabled());
        dialog.close();
    }
    QMap<QString, QByteArray> after;
    for (const QString& name : tmp.files())
        after.insert(name, tmp.bytes(name));
    // The restore brings back the deleted file and the old bytes of the changed one, and nothing
    // else differs.
    QCOMPARE(after, before);
}

// Reports and archived copies that no disk of the size inserted can take: the dialog
// says so once, with their size against the disk's, and asks for a larger disk; Cancel
// ends the run without "Backup Complete", and a larger disk completes it.
void TestBackup1::reportsAndArchivesLargerThanADisk()
{
    using namespace BackupFixtures;
    TempProgramFolder tmp;
    FakeSeams fakes;
    FakeDiskDrive drive;
    // Disk 1 holds 100 KB and disk 2 holds 128 KB, and disk 1 is inserted first.
    drive.addDisk(100 * 1024);
    drive.addDisk(128 * 1024);
    drive.insert(1);
    userFiles(tmp, range(0, 9), false);
    QStringList reports, archives;
    for (int r = 1; r <= 7; ++r) {
        reports.append(QStringLiteral("Report %1.Flc").arg(r));
        // Seven reports of 9 KB each: 7 x 9216 = 64,512 bytes.
        tmp.put(reports.last(), content(reports.last(), 9 * 1024));
    }
    for (int a = 1; a <= 4; ++a) {
        archives.append(QStringLiteral("Archive %1.Fla").arg(a));
        // Four archived copies of 10 KB each: 4 x 10240 = 40,960 bytes.
        tmp.put(archives.last(), content(archives.last(), 10 * 1024));
    }
    tmp.put(QStringLiteral("IncidHold.Flc"), quotedList(reports));
    tmp.put(QStringLiteral("ArchiveHold.Fla"), quotedList(archives));
    UserFilesRuns runs = seriesRuns(tmp.folder(), fakes.seams(), drive);
    QWidget start;
    Backup1 dialog(tmp.folder(), fakes.seams(), &start);
    dialog.setRuns(&runs);
    dialog.show();
    auto* dir = dialog.findChild<DirListBox*>(QStringLiteral("Dir1"));
    QVERIFY(dir->setPath(drive.targetPath()));
    auto* action = dialog.findChild<SSCommand*>(QStringLiteral("SSCommand2"));
    auto* status = dialog.findChild<SSPanel*>(QStringLiteral("SSPanel2"));
    const QString confirmation =
        "This utility will first Delete all existing User Created Files files\nlocated in Path: " +
        dir->path() + "\n\nProceed?";
    // 64,512 bytes of reports, 40,960 of archived copies and 180 of the two lists.
    const QString tooLarge =
        "The incident report list and the 7 reports it names, and the archive list and the 4 archived "
        "copies it names must all go on one disk, and together they take 103.2 KB. An empty disk of the "
        "size of the one in the drive has room for only 99.8 KB, so no disk of that size can hold them.\n"
        "Please Insert a larger Backup Disk #2 and click OK, or click Cancel to stop the backup.\n"
        "CAUTION: Wait till Disk Drive light goes out and Be sure New Disk is inserted before Clicking OK";

    // First attempt: Yes to delete, then Cancel at the size message, which brings the cancellation
    // notice. The status stays empty and the action stays enabled.
    fakes.prompts.expect(PromptIcon::Question, "Delete Files", confirmation, PromptAnswer::Yes)
        .expect(PromptIcon::Exclamation, "Backup Disk", tooLarge, PromptAnswer::Cancel)
        .expect(PromptIcon::Information, "Backup Proceedure Cancelation",
                "You have cancelled the backup proceedure!\nIf backup files were on this disk they have been "
                "deleted!\nMay we suggest you initiate Backup for these files again!");
    action->setValue(true);
    QString why;
    QVERIFY2(fakes.prompts.verifyDone(&why), qPrintable(why));
    QCOMPARE(status->caption(), QString());
    QVERIFY(action->isEnabled());

    // Second attempt: disk 2 is inserted while the size message is shown, and OK lets the backup
    // complete.
    fakes.prompts.expect(PromptIcon::Question, "Delete Files", confirmation, PromptAnswer::Yes)
        .expect(PromptIcon::Exclamation, "Backup Disk", tooLarge, PromptAnswer::Ok)
        .whileShown([&] { drive.insert(2); });
    action->setValue(true);
    QVERIFY2(fakes.prompts.verifyDone(&why), qPrintable(why));
    QCOMPARE(status->caption(), QStringLiteral("Backup Complete"));
    for (const QString& name : reports)
        QCOMPARE(drive.bytes(2, name.chopped(4) + ".Hb2"), tmp.bytes(name));
    for (const QString& name : archives)
        QCOMPARE(drive.bytes(2, name.chopped(4) + ".Hb3"), tmp.bytes(name));
    dialog.close();
}

// Yes and OK to everything, every message kept.
class Agreeing : public PromptService
{
public:
    QList<Prompt> shown;
    // Each prompt is recorded. YesNo and YesNoCancel prompts get Yes, and all others get Ok.
    PromptAnswer message(const Prompt& prompt) override
    {
        shown.append(prompt);
        return prompt.buttons == PromptButtons::YesNoCancel || prompt.buttons == PromptButtons::YesNo
                   ? PromptAnswer::Yes
                   : PromptAnswer::Ok;
    }
    // Input requests get no value.
    std::optional<QString> input(const QString&, const QString&, const QString&) override { return {}; }
};

// The restore of a set whose incident list names 200,000 reports that are not in it says
// so in a box that fits on the screen, OK button and all.
void TestBackup1::aLongListOfNamesFitsTheScreen()
{
    using namespace BackupFixtures;
    TempProgramFolder source, into;
    FakeDiskDrive drive;
    drive.addDisk();
    FakeSeams fakes;
    userFiles(source, {1, 2});
    QStringList items = {QStringLiteral("Break in.Flc")};
    for (int i = 1; i <= 200000; ++i)
        items.append(QStringLiteral("A report of the year %1 that is no longer kept.Flc").arg(i));
    source.put(QStringLiteral("IncidHold.Flc"), quotedList(items));
    Agreeing prompts;
    // A copy of the fake seams with only the prompt service replaced.
    Seams seams = fakes.seams();
    seams.prompts = &prompts;
    RecordingProgress progress;
    drive.insert(1);
    // The backup runs directly through the runs, without a dialog, reporting into
    // RecordingProgress.
    seriesRuns(source.folder(), seams, drive).runBackup(drive.targetPath(), progress);
    QCOMPARE(progress.statusText, QStringLiteral("Backup Complete"));
    // Only the restore's messages are kept for the search below.
    prompts.shown.clear();
    seriesRuns(into.folder(), seams, drive).runRestore(drive.targetPath(), progress);
    QCOMPARE(progress.statusText, QStringLiteral("Restoration Completed"));
    const auto said = std::find_if(prompts.shown.begin(), prompts.shown.end(), [](const Prompt& p) {
        return p.text.startsWith(QLatin1String("Some entries of the incident report and archive lists"));
    });
    QVERIFY(said != prompts.shown.end());
    // A box of 200,000 lines would take minutes to lay out: that is the fault itself.
    QVERIFY2(said->text.count(u'\n') < 40, qPrintable(QString::number(said->text.count(u'\n'))));
    // 200,000 names are missing and 199,980 are summed up, so 20 are listed by name.
    QVERIFY(said->text.endsWith(QLatin1String("\nand 199980 more")));

    MessageBoxPrompts boxes;
    QRect box, ok;
    // message() blocks in the box's own event loop. A timer every 10 ms finds the visible modal
    // box, records its frame and its OK button, then clicks OK.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* shown = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!shown || !shown->isVisible())
            return;
        box = shown->frameGeometry();
        QAbstractButton* button = shown->button(QMessageBox::Ok);
        ok = QRect(button->mapToGlobal(QPoint(0, 0)), button->size());
        button->click();
    });
    poll.start(10);
    QCOMPARE(boxes.message(*said), PromptAnswer::Ok);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // The checks assume a primary screen of 1024 x 768.
    QCOMPARE(screen.size(), QSize(1024, 768));
    // Both the whole box frame and the OK button must lie on the screen.
    QVERIFY2(screen.contains(box), qPrintable(QStringLiteral("%1 x %2 at %3, %4")
                                                  .arg(box.width())
                                                  .arg(box.height())
                                                  .arg(box.x())
                                                  .arg(box.y())));
    QVERIFY(screen.contains(ok));
}

void TestBackup1::escapeOnTheOpenDriveListClosesOnlyIt_data()
{
    QTest::addColumn<bool>("restore");
    QTest::newRow("backup") << false;
    QTest::newRow("restore") << true;
}

// Esc on the open drive list closes the list alone: the dialog stays, on the drive it had;
// the next Esc, from the closed list, is the dialog's own and closes it.
void TestBackup1::escapeOnTheOpenDriveListClosesOnlyIt()
{
    QFETCH(bool, restore);
    Opening o(restore);
    o.dialog->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(o.dialog.get()));
    DriveListBox* drive = o.drive();
    const QString before = drive->currentText();
    // The fixture helper must report that Esc reached the open list. Afterwards the dialog stays
    // open, on its drive, with no prompt shown.
    QVERIFY(escapeOnOpenList(drive));
    QVERIFY(o.dialog->isVisible());
    QCOMPARE(drive->currentText(), before);
    QVERIFY2(o.fakes.prompts.report().isEmpty(), qPrintable(o.fakes.prompts.report()));
    // The second Esc goes to the closed list and is the dialog's own, so the dialog closes.
    QTest::keyClick(drive, Qt::Key_Escape);
    QVERIFY(!o.dialog->isVisible());
}

// QTEST_MAIN supplies main() with an application object. The moc include is needed because the
// Q_OBJECT class is declared in this file.
QTEST_MAIN(TestBackup1)
#include "tst_backup1.moc"
