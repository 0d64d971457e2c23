#include "WorkAreaRun.h"

#include "common/Helpers.h"

#include "infoscreens/ui/InformationScreen.h"
#include "platform/threed/SSPanel.h"

#include <QAction>
#include <QLabel>

// The Action Area's activation: with a pending screen request it covers itself and opens
// that screen; without one it returns to its own tab and area 0.
class TestWorkAreaActivation : public QObject
{
    Q_OBJECT
private slots:
    void pendingRequest_data();
    void pendingRequest();
    void returningToItselfResetsTheFrame();
    void dateLabelFollowsTheClock_data();
    void dateLabelFollowsTheClock();
    void cleanup() { WorkAreaRun::flush(); }
};

void TestWorkAreaActivation::pendingRequest_data()
{
    QTest::addColumn<int>("request");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("screen");
    QTest::addColumn<int>("screenIndexAfter");
    QTest::newRow("0 none") << 0 << QString() << QString() << 0;
    QTest::newRow("1 Information Advisor") << 1 << "Information Advisor"
                                           << "InfoAdv" << 0;
    // The reader records its own tab's press while it shows.
    QTest::newRow("2 Security Rule") << 2 << "Security Rule"
                                     << "PrivRule" << 2;
    QTest::newRow("3 Miscellaneous") << 3 << "Miscellaneous"
                                     << "Miscform1" << 0;
    QTest::newRow("4 exit") << 4 << QString() << QString() << 0;
    QTest::newRow("5 HITECH Rule") << 5 << "HITECH Rule"
                                   << "HITECHform1" << 0;
    QTest::newRow("6 Omnibus Rule") << 6 << "Omnibus Rule"
                                    << "Omibusform1" << 0;
}

void TestWorkAreaActivation::pendingRequest()
{
    QFETCH(int, request);
    QFETCH(QString, caption);
    QFETCH(QString, screen);
    QFETCH(int, screenIndexAfter);

    WorkAreaRun run;
    run.putScreenOpeningDocuments();
    run.open();
    const QString ownCaption = run.area->windowTitle();
    HINFO1().ScreenIndex = request;
    run.area->activate();

    QCOMPARE(HINFO1().ScreenIndex, screenIndexAfter);
    if (screen.isEmpty()) {
        // Back to itself: uncovered, its own tab marked, nothing else open.
        QCOMPARE(WorkAreaRun::shownWindows(), QStringList({"WorkArea1"}));
        QVERIFY(run.area->SSPanel5->isHidden());
        QCOMPARE(run.area->windowTitle(), ownCaption);
        QCOMPARE(tabMarks(*run.area), QStringLiteral("B----"));
    } else {
        // The Action Area hides, covered, with the screen's name as its caption.
        QCOMPARE(WorkAreaRun::shownWindows(), QStringList({screen}));
        QVERIFY(run.area->isHidden());
        QVERIFY(!run.area->SSPanel5->isHidden());
        QCOMPARE(run.area->windowTitle(), caption);
        QVERIFY(run.area->screen(request));
        QCOMPARE(run.area->screen(request)->objectName(), screen);
        // Opened at the Action Area's place and size.
        QCOMPARE(run.area->screen(request)->geometry(), run.area->geometry());

        // Closing it brings the Action Area back under its own caption.
        run.area->screen(request)->close();
        QCOMPARE(WorkAreaRun::shownWindows(), QStringList({"WorkArea1"}));
        QCOMPARE(run.area->windowTitle(), ownCaption);
        QVERIFY(run.area->SSPanel5->isHidden());
    }
    QVERIFY(!BusyCursorIsOn());
    QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));
}

void TestWorkAreaActivation::returningToItselfResetsTheFrame()
{
    WorkAreaRun run;
    run.open();
    ActionAreaState& s = run.area->state();
    s.ArchiveKind = 1;
    s.CurrentArea = 5;
    s.ComposeForPrint = -999;
    run.area->mOArchive->setEnabled(true);
    run.area->mUExport->setEnabled(true);
    run.area->SSPanel5->show();
    for (int i = 0; i <= 4; ++i)
        run.area->SSCommand4[i]->setForeColor(0);

    run.area->activate();
    QCOMPARE(s.ArchiveKind, 0);
    QCOMPARE(s.CurrentArea, 0);
    QCOMPARE(s.ComposeForPrint, 0);
    QVERIFY(!run.area->mOArchive->isEnabled());
    // Area 0's button is the selected one: nothing to export from here.
    QVERIFY(!run.area->mUExport->isEnabled());
    // An empty timeline cell: nothing to save.
    QVERIFY(!run.area->SSCommand19[5]->isEnabled());
    QVERIFY(!run.area->mOSave->isEnabled());
    QVERIFY(run.area->SSPanel5->isHidden());
    QCOMPARE(tabMarks(*run.area), QStringLiteral("B----"));
    QVERIFY(run.area->Panel3D1->isVisibleTo(run.area->SSPanel3[1]));
}

void TestWorkAreaActivation::dateLabelFollowsTheClock_data()
{
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QString>("label");
    QTest::newRow("June 5") << QDate(2013, 6, 5) << "Date: June 5, 2013";
    QTest::newRow("December 31") << QDate(2026, 12, 31) << "Date: December 31, 2026";
}

void TestWorkAreaActivation::dateLabelFollowsTheClock()
{
    QFETCH(QDate, today);
    QFETCH(QString, label);
    WorkAreaRun run;
    run.fakes.clock.set(QDateTime(today, QTime(23, 59)));
    run.open();
    QCOMPARE(run.area->Label10->text(), label);
}

QTEST_MAIN(TestWorkAreaActivation)
#include "tst_workarea_activation.moc"
