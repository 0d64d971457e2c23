/*
 * Checks the program's shared helpers against fakes: PauseTwoSeconds is driven by a FakeClock
 * whose sleeps move its time on, the busy cursor's on and off are tried unbalanced, the
 * colour-conflict prompt goes through ScriptedPrompts, and ResetHinfo1 must clear the program-wide
 * HINFO1 record. init resets that record before every case, because the pause leaves PauseSpan and
 * PauseStart in it and all cases share one process.
 */
#include "common/Helpers.h"
#include "support/FakeSeams.h"

#include <QGuiApplication>
#include <QtTest>

class TestHelpers : public QObject
{
    Q_OBJECT
private slots:
    void init() { ResetHinfo1(); }
    void pauseEndsTwoSecondsOn_data();
    void pauseEndsTwoSecondsOn();
    void pauseEndsAtOnceWhenTheClockJumps();
    void twoPausesTakeThreeToFourSeconds();
    void busyCursorIsSafeWhenUnbalanced();
    void colorConflictMessage();
    void programWideStateStartsEmpty();
};

// The pause ends at the start of the second two ticks after the start's second: 10:00:58.300 ends
// at 10:01:00.000, a wait of 1700 ms.
void TestHelpers::pauseEndsTwoSecondsOn_data()
{
    QTest::addColumn<QTime>("start");
    QTest::addColumn<QTime>("end");
    QTest::addColumn<int>("span");
    QTest::newRow("second 57") << QTime(10, 0, 57, 0) << QTime(10, 0, 59, 0) << 2;
    // PauseSpan is the end's second minus the start's, with no wrap (0 − 58 = −58), and PauseStart
    // is 60 minus the start's second (60 − 57 = 3 in the first row).
    QTest::newRow("second 58 ends at 0, not 58 s later") << QTime(10, 0, 58, 300) << QTime(10, 1, 0, 0) << -58;
    QTest::newRow("second 59") << QTime(10, 0, 59, 999) << QTime(10, 1, 1, 0) << -58;
    QTest::newRow("second 0") << QTime(10, 1, 0, 500) << QTime(10, 1, 2, 0) << 2;
    QTest::newRow("across midnight") << QTime(23, 59, 59, 10) << QTime(0, 0, 1, 0) << -58;
}

void TestHelpers::pauseEndsTwoSecondsOn()
{
    QFETCH(QTime, start);
    QFETCH(QTime, end);
    QFETCH(int, span);
    FakeClock clock(QDateTime(QDate(2026, 3, 1), start));
    PauseTwoSeconds(clock);
    QCOMPARE(clock.now().time(), end);
    const qint64 waited = clock.sleptMs();
    // From x.999 the wait is 1001 ms and from x.000 it is exactly 2000 ms, so every row falls in
    // (999, 2000].
    QVERIFY2(waited > 1000 - 1 && waited <= 2000, qPrintable(QString::number(waited)));
    // It gives the processor up rather than spinning: few, real sleeps.
    QVERIFY(clock.sleeps() >= 1 && clock.sleeps() <= 40);
    QCOMPARE(HINFO1().PauseSpan, span);
    QCOMPARE(HINFO1().PauseStart, 60 - start.second());
}

void TestHelpers::pauseEndsAtOnceWhenTheClockJumps()
{
    // A process stalled past the ending second must not wait for it to come round again.
    FakeClock clock(QDateTime(QDate(2026, 3, 1), QTime(10, 0, 10)));
    // On the first sleep the clock jumps from 10:00:10 to 10:00:15, past the ending second 12, so
    // a second sleep would mean the pause waited for a minute to come round.
    clock.onSleep = [](FakeClock& c) {
        if (c.sleeps() == 1)
            c.advanceMs(5000);
    };
    PauseTwoSeconds(clock);
    QCOMPARE(clock.sleeps(), 1);
    QCOMPARE(clock.now().time().second(), 15);
}

// The first pause runs 10:00:00.400 to 10:00:02.000 (1600 ms); the second starts on a whole second
// and takes the full 2000 ms, 3600 ms in all.
void TestHelpers::twoPausesTakeThreeToFourSeconds()
{
    FakeClock clock(QDateTime(QDate(2026, 3, 1), QTime(10, 0, 0, 400)));
    PauseTwoSeconds(clock);
    PauseTwoSeconds(clock);
    QCOMPARE(clock.now().time(), QTime(10, 0, 4, 0));
    QVERIFY(clock.sleptMs() >= 3000 && clock.sleptMs() <= 4000);
}

// The cursor is not counted: after two Ons a single Off removes the override, and an Off with
// nothing on does nothing.
void TestHelpers::busyCursorIsSafeWhenUnbalanced()
{
    BusyCursorOff(); // off without on
    QVERIFY(!QGuiApplication::overrideCursor());
    BusyCursorOn();
    BusyCursorOn();
    QVERIFY(QGuiApplication::overrideCursor());
    QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    BusyCursorOff();
    QVERIFY(!QGuiApplication::overrideCursor());
    BusyCursorOff();
    QVERIFY(!QGuiApplication::overrideCursor());
    QVERIFY(!BusyCursorIsOn());
}

void TestHelpers::colorConflictMessage()
{
    ScriptedPrompts prompts;
    prompts.expect(PromptIcon::Critical, "Color Conflict",
                   "Selected Color would cause a conflict with Text and Background Colors!");
    ShowColorConflict(prompts);
    QString why;
    // On failure verifyDone's reason is printed with the check.
    QVERIFY2(prompts.verifyDone(&why), qPrintable(why));
    QCOMPARE(prompts.shown().first().buttons, PromptButtons::Ok);
}

void TestHelpers::programWideStateStartsEmpty()
{
    // The checks read through the reference taken before the reset, so ResetHinfo1 must clear this
    // same record.
    Hinfo1& h = HINFO1();
    h.ScreenIndex = 2;
    h.StartBackColor = 5;
    h.ScratchNumber = -899;
    ResetHinfo1();
    QCOMPARE(h.ScreenIndex, 0);
    QVERIFY(!h.StartBackColor.isValid());
    QVERIFY(!h.GridTextColor.isValid());
    QVERIFY(!h.PrintFontName.isValid());
    QCOMPARE(h.ScratchNumber, 0.0);
    QCOMPARE(h.SplashShown, 0);
}

QTEST_MAIN(TestHelpers)
#include "tst_helpers.moc"
