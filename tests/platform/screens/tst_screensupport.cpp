// Painting held back while a screen rebuilds itself, and pictures read by the format
// their names give.

#include "platform/screens/PaintHold.h"
#include "platform/screens/PictureFile.h"
#include "platform/screens/ScreenSupport.h"

#include <QBackingStore>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

#include <QDialog>
#include <QImage>
#include <QTemporaryDir>
#include <QWidget>
#include <QtTest>

// Each slot below is a separate test case run by QtTest in the order declared; the windows each
// one makes are local, so no state carries from one case to the next.
class TestScreenSupport : public QObject
{
    Q_OBJECT
private slots:
    void holdEndsWithItsScope();
    void nestedHoldLeavesTheOuterOne();
    void anotherWindowEndsEveryHold();
    void windowGoneWhileHeld();
    void picturesByTheirSuffix_data();
    void picturesByTheirSuffix();
    void pictureAtTheSizeShown();
    void hiddenWindowDrawsWholeAgainOnShow();
};

// A hold turns the window's updates off while it lives and gives them back when it leaves scope;
// the window is shown so the case covers a visible window.
void TestScreenSupport::holdEndsWithItsScope()
{
    QWidget window;
    window.show();
    {
        const PaintHold hold(&window);
        QVERIFY(!window.updatesEnabled());
    }
    QVERIFY(window.updatesEnabled());
}

void TestScreenSupport::nestedHoldLeavesTheOuterOne()
{
    QWidget window;
    {
        const PaintHold outer(&window);
        {
            const PaintHold inner(&window);
            QVERIFY(!window.updatesEnabled());
        }
        // The inner hold found updates already off, so ending it leaves them off until the outer
        // hold ends.
        QVERIFY(!window.updatesEnabled());
    }
    QVERIFY(window.updatesEnabled());

    // A window the program itself keeps from painting stays so after a hold.
    window.setUpdatesEnabled(false);
    {
        const PaintHold hold(&window);
    }
    // The hold ends without turning updates on, because they were off before it began.
    QVERIFY(!window.updatesEnabled());
}

void TestScreenSupport::anotherWindowEndsEveryHold()
{
    QWidget window;
    window.show();
    const PaintHold hold(&window);
    QVERIFY(!window.updatesEnabled());
    // A message coming up over the window must never show over a blank one.
    QDialog message;
    message.show();
    QVERIFY(window.updatesEnabled());
    message.hide();
}

void TestScreenSupport::windowGoneWhileHeld()
{
    auto* window = new QWidget;
    {
        const PaintHold hold(window);
        // The held window is deleted before its hold ends; the case then checks only that a fresh
        // hold on another window still turns updates off and on.
        delete window;
    }
    // The next hold works as ever.
    QWidget other;
    {
        const PaintHold hold(&other);
        QVERIFY(!other.updatesEnabled());
    }
    QVERIFY(other.updatesEnabled());
}

void TestScreenSupport::picturesByTheirSuffix_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("format");
    QTest::addColumn<bool>("readable");
    QTest::newRow("jpg") << "a.jpg" << QByteArray("JPEG") << true;
    QTest::newRow("JPEG capitals") << "b.JPEG" << QByteArray("JPEG") << true;
    QTest::newRow("png") << "c.png" << QByteArray("PNG") << true;
    QTest::newRow("bmp") << "d.bmp" << QByteArray("BMP") << true;
    // A file that is not what its name says is no picture at all.
    QTest::newRow("png named jpg") << "e.jpg" << QByteArray("PNG") << false;
    // The file holds valid PNG bytes, but an unknown suffix still gives a null image.
    QTest::newRow("unknown suffix") << "f.xyz" << QByteArray("PNG") << false;
}

void TestScreenSupport::picturesByTheirSuffix()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, format);
    QFETCH(bool, readable);
    QTemporaryDir dir;
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    const QString path = dir.filePath(name);
    // The format is given outright, so the bytes can differ from the suffix: row "e.jpg" writes
    // PNG data under a JPEG name.
    QVERIFY(image.save(path, format.constData()));
    const QImage read = readPictureFile(path);
    QCOMPARE(read.isNull(), !readable);
    if (readable)
        QCOMPARE(read.size(), QSize(40, 30));
}

void TestScreenSupport::pictureAtTheSizeShown()
{
    QTemporaryDir dir;
    QImage image(800, 600, QImage::Format_RGB32);
    image.fill(Qt::blue);
    const QString path = dir.filePath(QStringLiteral("WP1.jpg"));
    QVERIFY(image.save(path, "JPEG"));
    // With a target size the picture comes back at exactly 80 by 86, though that is not 800 by
    // 600's shape; an empty QSize gives the full size.
    QCOMPARE(readPictureFile(path, QSize(80, 86)).size(), QSize(80, 86));
    QCOMPARE(readPictureFile(path, QSize()).size(), QSize(800, 600));
}

void TestScreenSupport::hiddenWindowDrawsWholeAgainOnShow()
{
    QWidget window;
    // Set before the first show, so the backing store is released on every hide.
    releaseBufferWhileHidden(&window);
    window.resize(400, 300);
    auto* layout = new QVBoxLayout(&window);
    auto* label = new QLabel(QStringLiteral("Click to Begin Program"));
    label->setStyleSheet(QStringLiteral("background: #2080c0; color: yellow"));
    layout->addWidget(label);
    const auto onScreen = [&window] { return window.screen()->grabWindow(window.winId()).toImage(); };

    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Polled, because the backing store can take its size after the window is reported exposed.
    QTRY_COMPARE(window.backingStore()->size(), QSize(400, 300));
    const QImage shown = onScreen();

    window.hide();
    // After the hide the backing store holds no pixels, which shows it was released.
    QCOMPARE(window.backingStore()->size(), QSize(0, 0));

    // Shown again, the window is whole: nothing blank, nothing left from before.
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_COMPARE(window.backingStore()->size(), QSize(400, 300));
    // Polled until the repaint lands; the screen must match the first showing pixel for pixel.
    QTRY_COMPARE(onScreen(), shown);

    // A change made while hidden shows.
    window.hide();
    label->setText(QStringLiteral("Action Area"));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The widget's own rendering is the reference; both sides go to RGB32 because a screen grab's
    // format may differ.
    const QImage drawn = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    QTRY_COMPARE(onScreen().convertToFormat(QImage::Format_RGB32), drawn);
    // Proves the text change altered the pixels, so the comparison above tests something.
    QVERIFY(drawn != shown.convertToFormat(QImage::Format_RGB32));
}

QTEST_MAIN(TestScreenSupport)
#include "tst_screensupport.moc"
