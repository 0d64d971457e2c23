/*
 * Tests PictureLoader, ImageControl and StretchedPicture using pictures the test draws itself.
 * Each picture is written to a temporary folder in a chosen format, then read back whole or
 * reduced, and the result is checked against the half black, half white pattern drawn here. Other
 * cases give the loader files that are not pictures, or paths that are not regular files, and
 * expect an empty optional from every call. The control cases place an ImageControl in twips, and
 * compare StretchedPicture's drawing with a plain QLabel given the same settings.
 */
#include "platform/pictures/ImageControl.h"
#include "platform/pictures/PictureLoader.h"
#include "platform/pictures/StretchedPicture.h"
#include "platform/threed/ElasticRescaler.h"
#include "support/FifoWatchdog.h"

#include <QImageWriter>
#include <QTemporaryDir>
#include <QtTest>

// Pictures read from their files at the size they are shown, and the control showing them.
class TestPictures : public QObject
{
    Q_OBJECT
private slots:
    void readsAtTheSizeShown_data();
    void readsAtTheSizeShown();
    void filesThatAreNoPictures_data();
    void filesThatAreNoPictures();
    void pathsThatAreNoFiles_data();
    void pathsThatAreNoFiles();
    void reductionAveragesAreas_data();
    void reductionAveragesAreas();
    void controlTakesNaturalSizeWithoutStretch();
    void stretchedPictureDrawsAsQLabelDoes_data();
    void stretchedPictureDrawsAsQLabelDoes();
};

namespace {

// Left half black, right half white: an average shows up as grey along the middle only.
QImage halves(const QSize& size, QImage::Format format)
{
    // The image is filled white first and only the left columns are painted black, so an odd width
    // leaves the middle column white: width 5 gives black columns 0 and 1 only.
    QImage image(size, format);
    image.fill(Qt::white);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width() / 2; ++x)
            image.setPixelColor(x, y, Qt::black);
    return image;
}

} // namespace

void TestPictures::readsAtTheSizeShown_data()
{
    QTest::addColumn<QByteArray>("format");
    QTest::addColumn<int>("imageFormat");
    QTest::newRow("JPEG, grey") << QByteArray("jpeg") << int(QImage::Format_Grayscale8);
    QTest::newRow("TIFF, grey") << QByteArray("tiff") << int(QImage::Format_Grayscale8);
    QTest::newRow("TIFF, colour") << QByteArray("tiff") << int(QImage::Format_RGB32);
    QTest::newRow("PNG") << QByteArray("png") << int(QImage::Format_RGB32);
    QTest::newRow("BMP") << QByteArray("bmp") << int(QImage::Format_RGB32);
}

void TestPictures::readsAtTheSizeShown()
{
    QFETCH(QByteArray, format);
    QFETCH(int, imageFormat);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("scan.") + QString::fromLatin1(format));
    QImageWriter writer(path, format);
    // A failed write reports the writer's own error text instead of a bare false, so a format the
    // writer cannot produce is named in the failure.
    QVERIFY2(writer.write(halves({800, 1000}, QImage::Format(imageFormat))),
             qPrintable(writer.errorString()));

    // The natural size is read from the file alone and must equal the 800 by 1000 written, before
    // any pixels are read.
    QCOMPARE(PictureLoader::naturalSize(path), std::optional<QSize>(QSize(800, 1000)));
    // 80 by 100 is a tenth on each side. The reduced picture keeps the halves, so x 10 lies in
    // black and x 70 in white, both far from the grey middle at x 40. The limits 40 and 215 leave
    // room for lossy JPEG coding.
    const auto shown = PictureLoader::read(path, {80, 100});
    QVERIFY(shown);
    QCOMPARE(shown->size(), QSize(80, 100));
    // Still the picture: black on the left, white on the right.
    QVERIFY(qGray(shown->pixel(10, 50)) < 40);
    QVERIFY(qGray(shown->pixel(70, 50)) > 215);
    // With no size given, the picture comes back at its natural size.
    const auto whole = PictureLoader::read(path);
    QVERIFY(whole);
    QCOMPARE(whole->size(), QSize(800, 1000));
}

void TestPictures::filesThatAreNoPictures_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("damaged JPEG") << "scan.jpg" << QByteArray("\xFF\xD8\xFF\xE0 no more");
    QTest::newRow("metafile") << "chart.emf" << QByteArray(120, '\x01');
    QTest::newRow("text") << "notes.png" << QByteArray("just words");
    // A file of zero bytes must also give no picture, not an empty image.
    QTest::newRow("empty") << "empty.tif" << QByteArray();
}

void TestPictures::filesThatAreNoPictures()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QTemporaryDir dir;
    QFile file(dir.filePath(name));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    // Whatever the header says, the picture never comes.
    QVERIFY(!PictureLoader::read(file.fileName(), {10, 10}));
    QVERIFY(!PictureLoader::read(file.fileName()));
    // This check does not use the row's data: a path with no file behind it gives no natural size
    // either.
    QVERIFY(!PictureLoader::naturalSize(dir.filePath(QStringLiteral("missing.jpg"))));
}

// A stored path may lead anywhere: only a regular file named by it is read, never one
// a link leads to, and nothing is waited on.
void TestPictures::pathsThatAreNoFiles_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("a link to a picture") << "link";
    QTest::newRow("a named pipe") << "pipe";
    QTest::newRow("a folder") << "folder";
    QTest::newRow("a device") << "device";
}

void TestPictures::pathsThatAreNoFiles()
{
    QFETCH(QString, kind);
    QTemporaryDir dir;
    const QString picture = dir.filePath(QStringLiteral("scan.png"));
    // A real picture in the same folder proves that reading works here, so a failure below comes
    // from the kind of path and not from decoding.
    QVERIFY(halves({40, 20}, QImage::Format_RGB32).save(picture, "png"));
    QVERIFY(PictureLoader::naturalSize(picture));
    QString path = dir.filePath(QStringLiteral("other.png"));
    // The pipe is kept alive until the final check, where fired() returning true fails the test as
    // having waited on the pipe.
    std::unique_ptr<FifoWatchdog> pipe;
    if (kind == u"link") {
        // The link points at the readable picture, so the only way to get no picture is to refuse
        // the link itself.
        QVERIFY(QFile::link(picture, path));
    } else if (kind == u"pipe") {
        pipe = std::make_unique<FifoWatchdog>(path);
        QVERIFY(pipe->made());
    } else if (kind == u"folder") {
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("other.png")));
    } else {
        // In the device case the path inside the folder is replaced by /dev/zero, and the case is
        // skipped on systems that lack it.
        path = QStringLiteral("/dev/zero");
        if (!QFileInfo::exists(path))
            QSKIP("no /dev/zero here");
    }
    // All three loader calls must refuse each kind of path.
    QCOMPARE(PictureLoader::naturalSize(path), std::nullopt);
    QCOMPARE(PictureLoader::read(path, {10, 10}), std::nullopt);
    QCOMPARE(PictureLoader::read(path), std::nullopt);
    if (pipe)
        QVERIFY2(!pipe->fired(), "waited on the pipe");
}

void TestPictures::reductionAveragesAreas_data()
{
    QTest::addColumn<int>("format");
    QTest::newRow("grey") << int(QImage::Format_Grayscale8);
    QTest::newRow("32-bit") << int(QImage::Format_RGB32);
    QTest::newRow("with alpha") << int(QImage::Format_ARGB32);
}

void TestPictures::reductionAveragesAreas()
{
    QFETCH(int, format);
    // 6 columns into 3, 4 rows into 2: the middle target pixel averages a black and a
    // white column, its neighbours two of one colour.
    const QImage source = halves({6, 4}, QImage::Format(format));
    // 6 by 4 into 3 by 2 gives each target pixel exactly 2 by 2 source pixels. Column 0 takes
    // source columns 0 and 1, both black, giving 0. Column 1 takes columns 2 and 3, black and
    // white, whose mean of 127.5 must come out as 128. Column 2 takes columns 4 and 5, giving 255.
    const QImage reduced = PictureLoader::reduced(source, {3, 2});
    QCOMPARE(reduced.size(), QSize(3, 2));
    QCOMPARE(qGray(reduced.pixel(0, 0)), 0);
    QCOMPARE(qGray(reduced.pixel(1, 1)), 128);
    QCOMPARE(qGray(reduced.pixel(2, 0)), 255);
    // Enlarging is not averaging: Qt's smooth scaling does it.
    QCOMPARE(PictureLoader::reduced(source, {12, 8}).size(), QSize(12, 8));
}

void TestPictures::controlTakesNaturalSizeWithoutStretch()
{
    QWidget window;
    ImageControl image(&window);
    // The control is placed as a 1500 twip square at 150,150. While stretch stays on, setting a
    // picture leaves that place unchanged.
    ElasticRescaler::place(&image, {150, 150, 1500, 1500});
    QImage picture(10, 20, QImage::Format_RGB32);
    picture.fill(Qt::red);
    // The second argument is the natural size in twips, 3000 by 6000, which is independent of the
    // image's own 10 by 20 pixels.
    image.setPicture(picture, {3000, 6000});
    QCOMPARE(ElasticRescaler::currentTwips(&image), QRect(150, 150, 1500, 1500));
    // Turning stretch off resizes the control to the natural size and keeps its top left corner at
    // 150,150.
    image.setStretch(false);
    QCOMPARE(ElasticRescaler::currentTwips(&image), QRect(150, 150, 3000, 6000));
    // Clearing also drops the natural size, which leaves an empty QSizeF.
    image.clearPicture();
    QVERIFY(!image.hasPicture());
    QCOMPARE(image.naturalTwips(), QSizeF());
}

namespace {

// Four solid quarters, so that away from the lines between them any two ways of
// stretching the picture must give the same colours.
QPixmap quarters(const QSize& size)
{
    QImage image(size, QImage::Format_RGB32);
    const QColor colours[4] = {Qt::red, Qt::green, Qt::blue, Qt::yellow};
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixelColor(x, y, colours[(x >= size.width() / 2) + 2 * (y >= size.height() / 2)]);
    return QPixmap::fromImage(image);
}

QImage drawn(QLabel& label, const QPixmap& picture, const QSize& size, bool frame, bool scaled, bool enabled)
{
    // StretchedPicture is passed here as a QLabel, so both labels receive the same settings in the
    // same order.
    label.setScaledContents(scaled);
    label.setFrameShape(frame ? QFrame::Box : QFrame::NoFrame);
    label.setPixmap(picture);
    label.setEnabled(enabled);
    label.resize(size);
    // grab() renders the widget as it would be shown, and converting to RGB32 lets the two grabs
    // be compared pixel by pixel.
    return label.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

void TestPictures::stretchedPictureDrawsAsQLabelDoes_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("frame");
    QTest::addColumn<bool>("scaled");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("its own size") << QSize(60, 40) << false << true << true;
    QTest::newRow("its own size in a frame, two pixels smaller") << QSize(60, 40) << true << true << true;
    QTest::newRow("reduced") << QSize(43, 29) << false << true << true;
    QTest::newRow("reduced to a third") << QSize(20, 14) << true << true << true;
    QTest::newRow("enlarged in a frame") << QSize(97, 71) << true << true << true;
    QTest::newRow("not scaled") << QSize(97, 71) << true << false << true;
    QTest::newRow("disabled") << QSize(43, 29) << true << true << false;
}

void TestPictures::stretchedPictureDrawsAsQLabelDoes()
{
    QFETCH(QSize, size);
    QFETCH(bool, frame);
    QFETCH(bool, scaled);
    QFETCH(bool, enabled);
    const QPixmap picture = quarters({60, 40});
    QLabel plain;
    StretchedPicture stretched;
    const QImage expected = drawn(plain, picture, size, frame, scaled, enabled);
    const QImage actual = drawn(stretched, picture, size, frame, scaled, enabled);
    QCOMPARE(actual.size(), expected.size());

    // The frame, and the picture filling what is inside it, as QLabel draws them; only
    // along the lines between the quarters may the filtering differ.
    const QRect inside = stretched.contentsRect();
    const int middleX = inside.left() + inside.width() / 2;
    const int middleY = inside.top() + inside.height() / 2;
    // Only smooth scaling in an enabled label blends neighbouring colours. Unscaled or disabled
    // drawing must match at every pixel.
    const bool filtered = scaled && enabled;
    int compared = 0;
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            // Pixels within 2 of either middle line are skipped, but only inside the frame. At 43
            // by 29 with no frame the middle is at x 21 and y 14, so columns 19 to 23 and rows 12
            // to 16 are left out.
            if (filtered && inside.contains(x, y) && (std::abs(x - middleX) <= 2 || std::abs(y - middleY) <= 2))
                continue;
            QVERIFY2(actual.pixel(x, y) == expected.pixel(x, y),
                     qPrintable(QStringLiteral("pixel %1,%2: %3 against %4")
                                    .arg(x)
                                    .arg(y)
                                    .arg(actual.pixel(x, y), 0, 16)
                                    .arg(expected.pixel(x, y), 0, 16)));
            // Only the pixels actually checked are counted, for the final check against half the
            // area.
            ++compared;
        }
    }
    // The four corners inside the frame show the four quarters: the whole inside is filled.
    if (filtered) {
        // Corner pixels lie far from the middle lines, so after smooth scaling each must still
        // show its quarter's pure colour.
        QCOMPARE(QColor(actual.pixel(inside.topLeft())), QColor(Qt::red));
        QCOMPARE(QColor(actual.pixel(inside.topRight())), QColor(Qt::green));
        QCOMPARE(QColor(actual.pixel(inside.bottomLeft())), QColor(Qt::blue));
        QCOMPARE(QColor(actual.pixel(inside.bottomRight())), QColor(Qt::yellow));
    }
    // At least half the pixels must really be compared. At 20 by 14 in a frame, the inside is 18
    // by 12 with its middle at 10,7; 125 pixels are skipped and 155 of 280 are compared, which is
    // above 140.
    QVERIFY(compared > size.width() * size.height() / 2);
}

QTEST_MAIN(TestPictures)
#include "tst_pictures.moc"
