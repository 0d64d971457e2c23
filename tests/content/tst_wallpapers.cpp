#include <QImage>
#include <QtTest>

#include <algorithm>
#include <cmath>

// The sixteen grid wallpapers the program folder ships: each one there under the name the
// grid background record stores, and light enough everywhere that the grids' black text
// stays legible on it.
class TestWallpapers : public QObject
{
    Q_OBJECT
private slots:
    void wallpaperIsShippedAndLegible_data();
    void wallpaperIsShippedAndLegible();
    void wallpapersDiffer();
};

namespace {

QImage wallpaper(int n)
{
    return QImage(QStringLiteral(KESTRUNE_PROGRAM_FOLDER "/WP%1.jpg").arg(n));
}

double channel(int v)
{
    const double c = v / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// The contrast ratio of black text on the colour, as accessibility guidelines define it.
double contrastWithBlack(QRgb rgb)
{
    const double l = 0.2126 * channel(qRed(rgb)) + 0.7152 * channel(qGreen(rgb)) + 0.0722 * channel(qBlue(rgb));
    return (l + 0.05) / 0.05;
}

} // namespace

void TestWallpapers::wallpaperIsShippedAndLegible_data()
{
    QTest::addColumn<int>("n");
    for (int n = 1; n <= 16; ++n)
        QTest::newRow(qPrintable(QStringLiteral("WP%1").arg(n))) << n;
}

void TestWallpapers::wallpaperIsShippedAndLegible()
{
    QFETCH(int, n);
    const QImage image = wallpaper(n).convertToFormat(QImage::Format_RGB32);
    QVERIFY2(!image.isNull(), "missing or unreadable");
    QVERIFY(image.width() >= 320 && image.height() >= 240);
    double worst = 21;
    for (int y = 0; y < image.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            worst = std::min(worst, contrastWithBlack(line[x]));
    }
    QVERIFY2(worst >= 7.0, qPrintable(QStringLiteral("black text reaches only %1:1").arg(worst)));
}

void TestWallpapers::wallpapersDiffer()
{
    // Sixteen thumbnails of one picture would give the user nothing to choose from.
    QList<QImage> seen;
    for (int n = 1; n <= 16; ++n) {
        const QImage image = wallpaper(n).scaled(32, 24).convertToFormat(QImage::Format_RGB32);
        for (const QImage& other : seen)
            QVERIFY2(image != other, qPrintable(QStringLiteral("WP%1 repeats an earlier one").arg(n)));
        seen.append(image);
    }
}

QTEST_GUILESS_MAIN(TestWallpapers)
#include "tst_wallpapers.moc"
