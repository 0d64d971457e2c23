#include "backup/StagingCopies.h"

#include <QtTest>

#include <atomic>
#include <condition_variable>
#include <mutex>

// Copies run side by side, but what each answered comes back in the order they were
// started, on the caller's thread.
class TestStagingCopies : public QObject
{
    Q_OBJECT
private slots:
    void answersComeBackInOrder();
    void oneThreadCopiesAtOnce();
    void copiesUnderWayEndWithTheCopier();
};

// The first copy ends only once the sixth has: the answers still come back first to last,
// a failure among them as it was.
void TestStagingCopies::answersComeBackInOrder()
{
    std::mutex mutex;
    std::condition_variable changed;
    QList<int> ended;
    QList<int> handedBack;
    QList<QString> reasons;
    const Qt::HANDLE caller = QThread::currentThreadId();
    bool onCaller = true;
    {
        StagingCopies copies(3);
        QVERIFY(copies.onThreads());
        for (int i = 0; i < 12; ++i) {
            copies.start(
                [&, i] {
                    std::unique_lock lock(mutex);
                    if (i == 0)
                        changed.wait(lock, [&] { return ended.contains(5); });
                    ended.append(i);
                    changed.notify_all();
                    return i == 3 ? BackupDisk::Result::failed(QStringLiteral("no room"))
                                  : BackupDisk::Result::success();
                },
                [&, i](const BackupDisk::Result& r) {
                    onCaller = onCaller && QThread::currentThreadId() == caller;
                    handedBack.append(i);
                    reasons.append(r.ok() ? QString() : r.reason);
                });
        }
        copies.finish();
    }
    QCOMPARE(handedBack, (QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    QVERIFY(ended.indexOf(0) > ended.indexOf(5));
    QVERIFY(onCaller);
    for (int i = 0; i < reasons.size(); ++i)
        QCOMPARE(reasons.at(i), i == 3 ? QStringLiteral("no room") : QString());
}

void TestStagingCopies::oneThreadCopiesAtOnce()
{
    StagingCopies copies(1);
    QVERIFY(!copies.onThreads());
    QList<int> order;
    for (int i = 0; i < 3; ++i) {
        copies.start([&, i] { return order.append(i * 10), BackupDisk::Result::success(); },
                     [&, i](const BackupDisk::Result&) { order.append(i * 10 + 1); });
        // Done before start() answers.
        QCOMPARE(order.last(), i * 10 + 1);
    }
    copies.finish();
    QCOMPARE(order, (QList<int>{0, 1, 10, 11, 20, 21}));
}

// A copier that goes without finish() waits for the copies its threads have begun and
// hands nothing back.
void TestStagingCopies::copiesUnderWayEndWithTheCopier()
{
    std::atomic<int> begun = 0, finished = 0, handedBack = 0;
    {
        StagingCopies copies(2);
        for (int i = 0; i < 4; ++i)
            copies.start(
                [&] {
                    ++begun;
                    QThread::msleep(20);
                    ++finished;
                    return BackupDisk::Result::success();
                },
                [&](const BackupDisk::Result&) { ++handedBack; });
        QTRY_VERIFY(begun.load() > 0);
    }
    QCOMPARE(finished.load(), begun.load());
    QCOMPARE(handedBack.load(), 0);
}

QTEST_GUILESS_MAIN(TestStagingCopies)
#include "tst_stagingcopies.moc"
