/*
 * Checks the Backup1 dialog as the start screen opens it: shown modally, it reads SignalFlag and
 * BackupKind from the shared HINFO1 record and takes its title from the kind. However it is
 * closed, it hides, sets both fields back to 0 and restores the working directory to the program
 * folder. A second test checks where it places itself over a start screen that was never shown.
 */
#include "backup/ui/Backup1.h"
#include "common/Hinfo1.h"
#include "platform/threed/SSCommand.h"
#include "support/FakeSeams.h"
#include "support/TempProgramFolder.h"

#include <QDir>
#include <QtTest>

class TestBackup1 : public QObject
{
    Q_OBJECT
private slots:
    // HINFO1 is shared by every test, so each one starts from a reset record.
    void init() { ResetHinfo1(); }
    void takesTheRequestAndClearsIt_data();
    void takesTheRequestAndClearsIt();
    void placesItselfByTheHiddenStartScreen();
};

void TestBackup1::takesTheRequestAndClearsIt_data()
{
    QTest::addColumn<int>("signalFlag");
    QTest::addColumn<int>("backupKind");
    QTest::addColumn<QString>("close");
    QTest::addColumn<QString>("title");
    for (const char* close : {"OK", "Esc", "window closed"}) {
        // Each way of closing runs once for a backup (flag 0, kind 0) and once for a restore (flag
        // 99, kind 1), six rows in all.
        QTest::addRow("back up, %s", close) << 0 << 0 << close << "Backup User Created Files";
        QTest::addRow("restore, %s", close) << 99 << 1 << close << "Restore User Created Files";
    }
}

void TestBackup1::takesTheRequestAndClearsIt()
{
    QFETCH(int, signalFlag);
    QFETCH(int, backupKind);
    QFETCH(QString, close);
    QFETCH(QString, title);

    TempProgramFolder tmp;
    FakeSeams fakes;
    QWidget start;
    Backup1 dialog(tmp.folder(), fakes.seams(), &start);
    HINFO1().SignalFlag = signalFlag;
    HINFO1().BackupKind = backupKind;

    dialog.show();
    QVERIFY(dialog.isModal());
    QCOMPARE(dialog.openedSignalFlag(), signalFlag);
    QCOMPARE(dialog.openedBackupKind(), backupKind);
    QCOMPARE(dialog.windowTitle(), title);
    // Leaving the program folder before the close lets the later check show that closing moves
    // back to it.
    QDir::setCurrent(QDir::tempPath()); // as a copy to another drive leaves it

    if (close == QLatin1String("OK"))
        dialog.findChild<SSCommand*>(QStringLiteral("Command1"))->setValue(true);
    else if (close == QLatin1String("Esc"))
        QTest::keyClick(&dialog, Qt::Key_Escape);
    else
        dialog.close();

    QVERIFY(!dialog.isVisible());
    QCOMPARE(HINFO1().SignalFlag, 0);
    QCOMPARE(HINFO1().BackupKind, 0);
    QCOMPARE(QDir::current(), QDir(tmp.path()));
    // What it was opened for stays readable.
    QCOMPARE(dialog.openedBackupKind(), backupKind);
}

void TestBackup1::placesItselfByTheHiddenStartScreen()
{
    TempProgramFolder tmp;
    FakeSeams fakes;
    QWidget start;
    start.setGeometry(100, 50, 1007, 747);
    QVERIFY(!start.isVisible());
    Backup1 dialog(tmp.folder(), fakes.seams(), &start);
    dialog.show();
    // 6000 x 3300 twips, centred on the start screen and 415 twips below its centre.
    QCOMPARE(dialog.size(), QSize(400, 220));
    // The start screen's centre is (603.5, 423.5), and 415 twips is about 27.7 pixels lower, so
    // the top left is (603.5 - 200, 451.2 - 110), which rounds to (404, 341).
    QCOMPARE(dialog.pos(), QPoint(404, 341));
}

QTEST_MAIN(TestBackup1)
#include "tst_backup1.moc"
