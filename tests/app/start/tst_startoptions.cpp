/*
 * Tests for the start screen's menus and the commands they run: the menu structure, the background
 * colour at start and as chosen, help and web items, the backup and restore dialogs, the about box
 * and the splash. Each test starts a fresh StartRun, puts any settings files in its temporary
 * folder, triggers actions by object name, and checks the fakes, HINFO1() and the bytes left in
 * the files. The background colour is kept in HINV3.Fil record 3, and the display settings in
 * GColor3.Fil records 35 to 37.
 */
#include "StartTestSupport.h"

#include "backup/ui/Backup1.h"
#include "common/Helpers.h"
#include "common/Twips.h"
#include "platform/filelists/DirListBox.h"
#include "platform/threed/FontSubstitutions.h"
#include "platform/threed/SSCommand.h"

#include <QDir>
#include <QLabel>
#include <QMenuBar>
#include <QTemporaryDir>

namespace {

// A smaller display of 15300 x 11400 twips, which the load centres at (2, 4).
QByteArray smallerDisplay()
{
    // These records are written with hexBytes rather than the shared helpers, and give the same
    // display the comment above states.
    return gcolor3(
        {{35, hexBytes("03 00 59 65 73")}, {36, hexBytes("02 00 88 2C")}, {37, hexBytes("02 00 C4 3B")}});
}

// Builds a HINV3.Fil holding only record 3. The expected files in backgroundColorChoice show the
// same layout: 20 zero bytes, then the 10 bytes of record 3.
QByteArray hinv3(const char* record3)
{
    return recordFile(10, {{3, hexBytes(record3)}});
}

quint32 systemColor(const StartRun& run)
{
    // Label1's Window colour is taken as the system colour that Def should give.
    return colorToValue(run.find<QLabel>("Label1")->palette().color(QPalette::Window));
}

// Separators are listed as "-", so the expected lists show where they go.
QStringList captions(const QMenu* menu)
{
    QStringList list;
    for (const QAction* a : menu->actions())
        list.append(a->isSeparator() ? QStringLiteral("-") : a->text());
    return list;
}

const QString ColorQuestion = QStringLiteral("Select New Color or Use System Default Color?\n"
                                             "\n"
                                             "Yes = Color Selection Panel will appear.\n"
                                             "No = Current System Default Color will be selected.");

} // namespace

class TestStartOptions : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void menus();
    void backgroundAtStart_data();
    void backgroundAtStart();
    void backgroundColorChoice_data();
    void backgroundColorChoice();
    void backgroundColorSaveFailure();
    void helpAndWebItems_data();
    void helpAndWebItems();
    void backupAndRestore_data();
    void backupAndRestore();
    void restoredBackgroundShownAtOnce();
    void aboutBox();
    void splashOncePerRun();
};

void TestStartOptions::initTestCase()
{
    installFontSubstitutions();
}

// Only makes the screen, because the menus exist before start.
void TestStartOptions::menus()
{
    StartRun run;
    run.make();
    QStringList bar;
    for (const QAction* a : run.screen->menuBar()->actions())
        bar.append(a->text());
    QCOMPARE(bar, (QStringList{"&Options", "Utilities", "&Help"}));
    QCOMPARE(captions(run.find<QMenu>("mO")),
             (QStringList{"&Background Color", "&Program Display", "-", "&Begin Program", "-", "E&xit"}));
    QCOMPARE(captions(run.find<QMenu>("mOP")),
             (QStringList{"&Full Screen Display", "&Smaller Screen Display", "-", "&Default Screen Size"}));
    QCOMPARE(captions(run.find<QMenu>("mU")),
             (QStringList{"&Backup User Created Files", "&Restore User Created Files"}));
    const QStringList help = captions(run.find<QMenu>("mH"));
    // Only the first six help items are fixed, and the seventh only has to contain the web
    // address.
    QCOMPARE(help.mid(0, 6),
             (QStringList{"&Program Overview", "-", "&About Kestrune", "-", "&Download Brevalon", "-"}));
    QVERIFY2(help.value(6).contains(QLatin1String("www.kestrune.example")), qPrintable(help.value(6)));
}

void TestStartOptions::backgroundAtStart_data()
{
    // A null array means no HINV3.Fil, while 30 zero bytes give a file whose record 3 is empty.
    QTest::addColumn<QByteArray>("stored"); // HINV3.Fil; none when null
    QTest::addColumn<QString>("color");     // hex, or "system"

    // No file and an empty record both give FF0000, while unusable text leaves the design colour
    // FF8080.
    QTest::newRow("no file: blue") << QByteArray() << "FF0000";
    QTest::newRow("empty record: blue") << QByteArray(30, '\0') << "FF0000";
    QTest::newRow("a Long") << hinv3("03 00 80 FF 80 00") << "80FF80";
    QTest::newRow("black") << hinv3("03 00 00 00 00 00") << "000000";
    QTest::newRow("an Integer") << hinv3("02 00 FF 00") << "0000FF";
    QTest::newRow("Def: the system colour") << hinv3("08 00 03 00 44 65 66") << "system";
    // Neither a colour nor "Def": the design's light blue stays.
    QTest::newRow("other text") << hinv3("08 00 03 00 52 65 64") << "FF8080";
}

// Starts with the row's HINV3.Fil and checks the colour shown, the colour kept in HINFO1() and
// that the file is not rewritten.
void TestStartOptions::backgroundAtStart()
{
    QFETCH(QByteArray, stored);
    QFETCH(QString, color);

    StartRun run;
    if (!stored.isNull())
        run.tmp.put(QStringLiteral("HINV3.Fil"), stored);
    Startfrm& w = run.started();

    const quint32 expected = color == QLatin1String("system") ? systemColor(run) : color.toUInt(nullptr, 16);
    QCOMPARE(w.backColor(), expected);
    // StartBackColor is only set when a stored value was used, so the design-colour row skips this
    // check.
    if (color != QLatin1String("FF8080"))
        QCOMPARE(HINFO1().StartBackColor, QVariant::fromValue<int>(int(expected)));
    // Every activation paints it again, and an unusable value still paints nothing.
    w.Form_Activate();
    QCOMPARE(w.backColor(), expected);
    QVERIFY(run.tmp.has(QStringLiteral("HINV3.Fil")));
    QCOMPARE(run.tmp.bytes(QStringLiteral("HINV3.Fil")), stored);
}

void TestStartOptions::backgroundColorChoice_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QVariant>("chosen"); // the colour dialog's answer; invalid: cancelled
    QTest::addColumn<int>("chooserCalls");
    QTest::addColumn<QByteArray>("written");
    QTest::addColumn<QString>("color"); // hex, or "system"
    QTest::addColumn<double>("scratch");

    // Records 1 and 2 are zero bytes, so every written file starts with these 20 bytes.
    const QByteArray before(20, '\0');
    // No writes Def, answers 7 and never opens the colour dialog.
    QTest::newRow("No: the system colour")
        << int(PromptAnswer::No) << QVariant() << 0 << before + hexBytes("08 00 03 00 44 65 66 00 00 00")
        << "system" << 7.0;
    QTest::newRow("Yes: a colour") << int(PromptAnswer::Yes) << QVariant::fromValue<quint32>(0x00FF80) << 1
                                   << before + hexBytes("03 00 80 FF 00 00 00 00 00 00") << "00FF80" << 6.0;
    QTest::newRow("Yes: black") << int(PromptAnswer::Yes) << QVariant::fromValue<quint32>(0) << 1
                                << before + hexBytes("03 00 00 00 00 00 00 00 00 00") << "000000" << 6.0;
    // A cancelled colour dialog writes nothing and keeps the colour on show.
    QTest::newRow("Yes, then the dialog cancelled")
        << int(PromptAnswer::Yes) << QVariant() << 1 << QByteArray() << "FF0000" << 6.0;
    QTest::newRow("Cancel") << int(PromptAnswer::Cancel) << QVariant() << 0 << QByteArray() << "FF0000"
                            << 0.0;
}

// Answers the question with the row's button and the colour dialog with the row's colour. It then
// checks the file, the colour shown, HINFO1() and that a later start shows the same colour.
void TestStartOptions::backgroundColorChoice()
{
    QFETCH(int, answer);
    QFETCH(QVariant, chosen);
    QFETCH(int, chooserCalls);
    QFETCH(QByteArray, written);
    QFETCH(QString, color);
    QFETCH(double, scratch);

    StartRun run;
    Startfrm& w = run.started();
    run.fakes.prompts.expect(PromptIcon::Information, QStringLiteral("Background Color"), ColorQuestion,
                             PromptAnswer(answer));
    // One queued answer per run, and nullopt makes the fake dialog act as cancelled.
    run.fakes.choosers.colorAnswers.append(chosen.isValid() ? std::optional<quint32>(chosen.value<quint32>())
                                                            : std::nullopt);

    run.action("mOBC")->trigger();

    const Prompt& asked = run.fakes.prompts.shown().constLast();
    QCOMPARE(asked.buttons, PromptButtons::YesNoCancel);
    // The question's default button is 1.
    QCOMPARE(asked.defaultButton, 1);
    QCOMPARE(run.fakes.choosers.colorCalls, chooserCalls);
    if (chooserCalls)
        QCOMPARE(run.fakes.choosers.lastInitialColor, 0xFF0000u); // the colour on show
    QCOMPARE(run.tmp.bytes(QStringLiteral("HINV3.Fil")), written);
    const quint32 expected = color == QLatin1String("system") ? systemColor(run) : color.toUInt(nullptr, 16);
    QCOMPARE(w.backColor(), expected);
    // In memory the colour itself, never the text "Def".
    QCOMPARE(HINFO1().StartBackColor, QVariant::fromValue<int>(int(expected)));
    QCOMPARE(HINFO1().ScratchNumber, scratch);
    QVERIFY2(run.promptProblems().isEmpty(), qPrintable(run.promptProblems()));

    // The next start shows what was stored.
    run.screen.reset();
    ResetHinfo1();
    Startfrm again(run.tmp.folder(), run.fakes.seams());
    QVERIFY(again.start());
    QCOMPARE(again.backColor(), expected);
}

// Makes every write to HINV3.Fil fail, chooses a colour, and expects a critical prompt that names
// the file.
void TestStartOptions::backgroundColorSaveFailure()
{
    StartRun run;
    Startfrm& w = run.started();
    run.tmp.folder().setWriteFault([](const QString& name) { return name == QLatin1String("HINV3.Fil"); });
    // This expectation gives no icon, so any icon is accepted for the question.
    run.fakes.prompts.expect(QStringLiteral("Background Color"), ColorQuestion, PromptAnswer::Yes);
    run.fakes.prompts.expectContaining(PromptIcon::Critical, QStringLiteral("Background Color"),
                                       QStringLiteral("HINV3.Fil"));
    run.fakes.choosers.colorAnswers.append(0x123456u);

    run.action("mOBC")->trigger();

    QCOMPARE(run.tmp.bytes(QStringLiteral("HINV3.Fil")), QByteArray());
    QCOMPARE(w.backColor(), 0x123456u); // shown for this run, though it could not be kept
    QVERIFY2(run.promptProblems().isEmpty(), qPrintable(run.promptProblems()));
}

void TestStartOptions::helpAndWebItems_data()
{
    QTest::addColumn<QString>("item");
    // Topic 0 means no help call is expected, and an empty address means no web page.
    QTest::addColumn<int>("topic");
    QTest::addColumn<QString>("address");
    QTest::newRow("Program Overview") << "mHI" << 1000 << "";
    QTest::newRow("Download Brevalon") << "mODownLoad" << 0 << "https://www.kestrune.example/Brevalon.zip";
    QTest::newRow("maker's web site") << "mOWeb" << 0 << "https://www.kestrune.example";
}

void TestStartOptions::helpAndWebItems()
{
    QFETCH(QString, item);
    QFETCH(int, topic);
    QFETCH(QString, address);

    StartRun run;
    run.started();
    run.action(item.toLatin1().constData())->trigger();
    QCOMPARE(run.fakes.help.topics, topic ? QList<int>{topic} : QList<int>{});
    QCOMPARE(run.fakes.web.opened, address.isEmpty() ? QList<QUrl>{} : QList<QUrl>{QUrl(address)});
    // Any busy cursor these items turn on must be off again when they return.
    QVERIFY(!BusyCursorIsOn());
}

void TestStartOptions::backupAndRestore_data()
{
    QTest::addColumn<QString>("item");
    // Restore opens the dialog with signal flag 99 and kind 1, while backup opens it with 0 and 0.
    QTest::addColumn<int>("signalFlag");
    QTest::addColumn<int>("backupKind");
    QTest::newRow("Backup User Created Files") << "mUBack" << 0 << 0;
    QTest::newRow("Restore User Created Files") << "mURestore" << 99 << 1;
}

// Opens the row's dialog from the smaller display and, while it is open, records what it was
// opened with and where. Closing it must clear the request, return to the program folder and
// activate the start screen again.
void TestStartOptions::backupAndRestore()
{
    QFETCH(QString, item);
    QFETCH(int, signalFlag);
    QFETCH(int, backupKind);

    StartRun run;
    run.tmp.put(QStringLiteral("GColor3.Fil"), smallerDisplay());
    Startfrm& w = run.started();
    // The fixed geometry makes the dialog's expected position reliable.
    QTRY_COMPARE(w.geometry(), QRect(2, 4, 1020, 760));
    // Left over from somewhere else: the item sets both itself.
    HINFO1().SignalFlag = 88;
    HINFO1().BackupKind = 7;
    HINFO1().DocImageMode = 1;

    int openedFlag = -1, openedKind = -1;
    QPoint openedAt;
    bool modal = false;
    // The callback runs while the modal dialog is open, so it reads the dialog's state before the
    // dialog closes.
    WindowWatcher watcher(QStringLiteral("Backup1"), true, [&](QWidget* window) {
        auto* dialog = qobject_cast<Backup1*>(window);
        QVERIFY(dialog);
        openedFlag = dialog->openedSignalFlag();
        openedKind = dialog->openedBackupKind();
        openedAt = dialog->pos();
        modal = QApplication::activeModalWidget() == dialog;
        QDir::setCurrent(QDir::tempPath()); // as copying to another drive leaves it
    });

    run.action(item.toLatin1().constData())->trigger();

    QCOMPARE(watcher.shown, 1);
    QVERIFY(modal);
    QCOMPARE(openedFlag, signalFlag);
    QCOMPARE(openedKind, backupKind);
    // Centred on the start screen and 415 twips lower.
    QCOMPARE(openedAt, QPoint(264, 178));
    // Closing clears the request and comes back to the program folder; the start
    // screen is active again.
    QCOMPARE(HINFO1().SignalFlag, 0);
    QCOMPARE(HINFO1().BackupKind, 0);
    QCOMPARE(QDir::current(), QDir(run.tmp.path()));
    QCOMPARE(HINFO1().DocImageMode, 0);
    QVERIFY(!BusyCursorIsOn());
}

// The start screen's colour is kept in a file the backup carries: a restore started from
// the start screen shows the restored colour at once, not at the next start.
void TestStartOptions::restoredBackgroundShownAtOnce()
{
    StartRun run;
    run.tmp.put(QStringLiteral("HINV3.Fil"), hinv3("03 00 80 FF 80 00"));
    Startfrm& w = run.started();
    QCOMPARE(w.backColor(), 0x80FF80u);
    const QByteArray backedUp = run.tmp.bytes(QStringLiteral("HINV3.Fil"));
    QTemporaryDir stick;
    QVERIFY(stick.isValid());

    // The dialog run to the stick, its action pressed as the user does, then closed.
    const auto throughTheDialog = [&](const char* item, const QString& question) {
        WindowWatcher watcher(QStringLiteral("Backup1"), true, [&](QWidget* dialog) {
            QVERIFY(dialog->findChild<DirListBox*>(QStringLiteral("Dir1"))->setPath(stick.path()));
            run.fakes.prompts.expectContaining(PromptIcon::Question, QStringLiteral("Delete Files"), question,
                                               PromptAnswer::Yes);
            dialog->findChild<SSCommand*>(QStringLiteral("SSCommand2"))->setValue(true);
        });
        run.action(item)->trigger();
        QCOMPARE(watcher.shown, 1);
    };
    throughTheDialog("mUBack",
                     QStringLiteral("This utility will first Delete all existing User Created Files"));
    QVERIFY2(run.promptProblems().isEmpty(), qPrintable(run.promptProblems()));

    // Changes the colour after the backup, so the restore has something to put back.
    run.fakes.prompts.expect(PromptIcon::Information, QStringLiteral("Background Color"), ColorQuestion,
                             PromptAnswer::Yes);
    run.fakes.choosers.colorAnswers.append(0x0000FFu);
    run.action("mOBC")->trigger();
    QCOMPARE(w.backColor(), 0x0000FFu);
    // The file must now differ from the backed-up copy, so the restore's effect can be seen.
    QVERIFY(run.tmp.bytes(QStringLiteral("HINV3.Fil")) != backedUp);

    throughTheDialog("mURestore", QStringLiteral("located in Kestrune Program!"));
    QVERIFY2(run.promptProblems().isEmpty(), qPrintable(run.promptProblems()));
    // The restore must bring back the file, the colour shown and StartBackColor, all without a new
    // start.
    QCOMPARE(run.tmp.bytes(QStringLiteral("HINV3.Fil")), backedUp);
    QCOMPARE(w.backColor(), 0x80FF80u);
    QCOMPARE(HINFO1().StartBackColor, QVariant::fromValue<int>(0x80FF80));
}

// Opens the about box from a fixed window place and checks that it is modal, where it opens, and
// that closing it activates the start screen again.
void TestStartOptions::aboutBox()
{
    StartRun run;
    run.tmp.put(QStringLiteral("GColor3.Fil"), smallerDisplay());
    Startfrm& w = run.started();
    QTRY_COMPARE(w.geometry(), QRect(2, 4, 1020, 760));
    HINFO1().DocImageMode = 1;

    QPoint openedAt;
    bool modal = false;
    WindowWatcher watcher(QStringLiteral("About1"), true, [&](QWidget* window) {
        openedAt = window->pos();
        modal = QApplication::activeModalWidget() == window;
    });
    run.action("mHA")->trigger();

    QCOMPARE(watcher.shown, 1);
    QVERIFY(modal);
    // Centred on the start screen, 60 twips right and 460 down.
    QCOMPARE(openedAt, QPoint(205, 206));
    QCOMPARE(HINFO1().DocImageMode, 0); // the start screen's activation ran
}

// Starts once and checks that the splash shows and the clock pauses. Each later display command
// reruns the load but must not show the splash again.
void TestStartOptions::splashOncePerRun()
{
    StartRun run;
    WindowWatcher splash(QStringLiteral("Splash1"), false);
    run.started();
    QCOMPARE(splash.shown, 1);
    QCOMPARE(HINFO1().SplashShown, 99);
    // Two pauses of the clock, each ending two seconds after the second it began in.
    QVERIFY2(run.fakes.clock.sleptMs() >= 2000 && run.fakes.clock.sleptMs() <= 4000,
             qPrintable(QString::number(run.fakes.clock.sleptMs())));

    // Each display-mode command runs the load step again.
    run.action("mOPS")->trigger();
    run.action("mOPDefault")->trigger();
    run.action("mOPF")->trigger();
    // mOPF came last, so the full screen display is in force.
    QCOMPARE(HINFO1().WindowMode, 0);
    QCOMPARE(splash.shown, 1);
}

QTEST_MAIN(TestStartOptions)
#include "tst_startoptions.moc"
