// Draws the program's pictures: abstract shapes and soft gradients only, so nothing in
// them belongs to anyone else. Each picture is drawn at the pixel size of the control
// that shows it on a 96 dpi screen; the controls stretch them when a window is scaled.
//
//   picturegen <pictures folder> [<wallpaper folder>]
//
// The grid wallpapers WP1.jpg to WP16.jpg go to the second folder, the program folder's
// own top level, where the grids look for them by their stored names.

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QTextStream>

#include <cmath>

namespace {

constexpr double Pi = 3.14159265358979323846;

QImage canvas(int w, int h, bool transparent = false)
{
    QImage image(w, h, transparent ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    image.fill(transparent ? Qt::transparent : Qt::white);
    return image;
}

// A band between two sine curves across the whole width.
QPainterPath waveBand(int width, double base, double amplitude, double phase, double thickness,
                      double periods)
{
    QPainterPath path;
    const int steps = 96;
    for (int i = 0; i <= steps; ++i) {
        const double x = width * double(i) / steps;
        const double y = base + amplitude * std::sin(phase + periods * 2 * Pi * i / steps);
        if (i == 0)
            path.moveTo(x, y);
        else
            path.lineTo(x, y);
    }
    for (int i = steps; i >= 0; --i) {
        const double x = width * double(i) / steps;
        const double y =
            base + thickness + amplitude * 0.8 * std::sin(phase + 0.4 + periods * 2 * Pi * i / steps);
        path.lineTo(x, y);
    }
    path.closeSubpath();
    return path;
}

// The start screen panel's background: pale enough under the dark blue title and the
// buttons, with soft waves along the foot.
QImage startPanel()
{
    const int w = 609, h = 437;
    QImage image = canvas(w, h);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    QLinearGradient sky(0, 0, 0, h);
    sky.setColorAt(0.0, QColor(0xF3, 0xF7, 0xFC));
    sky.setColorAt(0.65, QColor(0xE2, 0xEA, 0xF6));
    sky.setColorAt(1.0, QColor(0xCF, 0xDC, 0xF0));
    p.fillRect(image.rect(), sky);

    // A faint dot lattice.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x9F, 0xB4, 0xD8, 40));
    for (int y = 12; y < h; y += 24)
        for (int x = (y / 24) % 2 ? 12 : 24; x < w; x += 24)
            p.drawEllipse(QPointF(x, y), 1.4, 1.4);

    const QColor bands[] = {QColor(0x6E, 0x9B, 0xD2, 70), QColor(0x3F, 0x8E, 0x9E, 60),
                            QColor(0x2E, 0x5C, 0xA8, 55)};
    for (int i = 0; i < 3; ++i) {
        p.setBrush(bands[i]);
        p.drawPath(waveBand(w, h - 120 + i * 22, 12 + 4 * i, i * 1.7, 46, 1.2 + 0.3 * i));
    }
    return image;
}

// The picture beside the title: deep blue to teal with a shield of rings where the
// column's panels leave it free.
QImage startSide()
{
    const int w = 245, h = 289;
    QImage image = canvas(w, h);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    QLinearGradient g(0, 0, w, h);
    g.setColorAt(0.0, QColor(0x12, 0x2B, 0x5C));
    g.setColorAt(0.55, QColor(0x1D, 0x5B, 0x86));
    g.setColorAt(1.0, QColor(0x2A, 0x8A, 0x8C));
    p.fillRect(image.rect(), g);

    // Soft lights.
    for (int i = 0; i < 6; ++i) {
        const QPointF c(40 + 37 * i, 40 + std::fmod(i * 83.0, 220.0));
        QRadialGradient glow(c, 46);
        glow.setColorAt(0, QColor(255, 255, 255, 38));
        glow.setColorAt(1, QColor(255, 255, 255, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(glow);
        p.drawEllipse(c, 46, 46);
    }

    // The shield.
    const QPointF centre(170, 152);
    QPainterPath shield;
    shield.moveTo(centre.x(), centre.y() - 58);
    shield.cubicTo(centre.x() + 26, centre.y() - 44, centre.x() + 44, centre.y() - 44, centre.x() + 50,
                   centre.y() - 46);
    shield.cubicTo(centre.x() + 52, centre.y() + 6, centre.x() + 34, centre.y() + 44, centre.x(),
                   centre.y() + 66);
    shield.cubicTo(centre.x() - 34, centre.y() + 44, centre.x() - 52, centre.y() + 6, centre.x() - 50,
                   centre.y() - 46);
    shield.cubicTo(centre.x() - 44, centre.y() - 44, centre.x() - 26, centre.y() - 44, centre.x(),
                   centre.y() - 58);
    QLinearGradient face(centre.x(), centre.y() - 60, centre.x(), centre.y() + 66);
    face.setColorAt(0, QColor(0xE8, 0xF1, 0xFB, 220));
    face.setColorAt(1, QColor(0x9C, 0xC4, 0xE4, 200));
    p.setBrush(face);
    p.setPen(QPen(QColor(0xF5, 0xF9, 0xFF), 3));
    p.drawPath(shield);

    p.setBrush(Qt::NoBrush);
    for (int r = 12; r <= 36; r += 12) {
        p.setPen(QPen(QColor(0x1D, 0x4E, 0x89, 200 - r * 3), 3));
        p.drawEllipse(QPointF(centre.x(), centre.y() + 2), r, r);
    }
    p.setBrush(QColor(0x1D, 0x4E, 0x89));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(centre.x(), centre.y() + 2), 5, 5);
    return image;
}

// The about box panel's background: light, so black bold text stays plain to read.
QImage aboutPanel()
{
    const int w = 533, h = 251;
    QImage image = canvas(w, h);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    QLinearGradient g(0, 0, w, h);
    g.setColorAt(0, QColor(0xF7, 0xF9, 0xFD));
    g.setColorAt(1, QColor(0xE1, 0xE8, 0xF5));
    p.fillRect(image.rect(), g);

    p.setPen(QPen(QColor(0xB8, 0xC8, 0xE6, 70), 1));
    for (int x = -h; x < w; x += 14)
        p.drawLine(QPointF(x, h), QPointF(x + h, 0));

    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x5D, 0x8C, 0xC8, 45));
    p.drawPath(waveBand(w, h - 46, 8, 0.6, 30, 1.0));
    return image;
}

// The band below the about box's panel: ribbons of blue and teal.
QImage aboutBand()
{
    const int w = 541, h = 111;
    QImage image = canvas(w, h);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    QLinearGradient g(0, 0, 0, h);
    g.setColorAt(0, QColor(0xEE, 0xF2, 0xFA));
    g.setColorAt(1, QColor(0xD3, 0xDE, 0xF1));
    p.fillRect(image.rect(), g);

    const QColor ribbons[] = {QColor(0x1F, 0x4F, 0x9A, 150), QColor(0x2A, 0x8A, 0x8C, 130),
                              QColor(0x6E, 0x9B, 0xD2, 120), QColor(0x12, 0x2B, 0x5C, 110)};
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 4; ++i) {
        p.setBrush(ribbons[i]);
        p.drawPath(waveBand(w, 22 + 16 * i, 14, 0.9 * i, 14, 1.5));
    }
    return image;
}

// Our own badge in the association's place: a seal of rings and a star, no lettering.
QImage associationEmblem()
{
    const int w = 154, h = 61;
    QImage image = canvas(w, h, true);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    QLinearGradient g(0, 0, 0, h);
    g.setColorAt(0, QColor(0x1B, 0x4D, 0x6E));
    g.setColorAt(1, QColor(0x0F, 0x33, 0x4D));
    p.setPen(QPen(QColor(0xC9, 0xA8, 0x4C), 2));
    p.setBrush(g);
    p.drawRoundedRect(QRectF(1, 1, w - 2, h - 2), 9, 9);

    const QPointF seal(31, h / 2.0);
    p.setBrush(QColor(0xF4, 0xEE, 0xDA));
    p.setPen(QPen(QColor(0xC9, 0xA8, 0x4C), 2));
    p.drawEllipse(seal, 22, 22);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0x1B, 0x4D, 0x6E), 1.5));
    p.drawEllipse(seal, 17, 17);

    QPainterPath star;
    for (int i = 0; i < 10; ++i) {
        const double r = i % 2 ? 5.0 : 12.0;
        const double a = -Pi / 2 + i * Pi / 5;
        const QPointF pt(seal.x() + r * std::cos(a), seal.y() + r * std::sin(a));
        if (i == 0)
            star.moveTo(pt);
        else
            star.lineTo(pt);
    }
    star.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x2A, 0x8A, 0x8C));
    p.drawPath(star);

    // Bars that stand where a name would be.
    p.setBrush(QColor(0xF4, 0xEE, 0xDA));
    p.drawRoundedRect(QRectF(62, 16, 80, 8), 3, 3);
    p.setBrush(QColor(0xC9, 0xA8, 0x4C));
    p.drawRoundedRect(QRectF(62, 29, 66, 5), 2, 2);
    p.drawRoundedRect(QRectF(62, 39, 72, 5), 2, 2);
    return image;
}

// The backup dialog's panel: very pale, so the instructions, the lists and the status
// line stay plain to read over it; stacked disks and a faint arrow at the foot.
QImage backupPanel()
{
    const int w = 460, h = 437;
    QImage image = canvas(w, h);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    QLinearGradient g(0, 0, 0, h);
    g.setColorAt(0, QColor(0xFA, 0xFB, 0xFE));
    g.setColorAt(1, QColor(0xE8, 0xEE, 0xF8));
    p.fillRect(image.rect(), g);

    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x9F, 0xB4, 0xD8, 28));
    for (int y = 10; y < h; y += 20)
        for (int x = (y / 20) % 2 ? 10 : 20; x < w; x += 20)
            p.drawEllipse(QPointF(x, y), 1.1, 1.1);

    // Three disks, lower right, behind where nothing is written.
    for (int i = 0; i < 3; ++i) {
        const QRectF disk(w - 118 + 9 * i, h - 170 + 11 * i, 62, 62);
        p.setBrush(QColor(0x5D, 0x8C, 0xC8, 34 + 8 * i));
        p.drawRoundedRect(disk, 5, 5);
        p.setBrush(QColor(0xFF, 0xFF, 0xFF, 90));
        p.drawRect(QRectF(disk.left() + 14, disk.top(), 32, 18));
    }
    p.setBrush(QColor(0x2A, 0x8A, 0x8C, 26));
    p.drawPath(waveBand(w, h - 40, 6, 0.3, 22, 1.2));
    return image;
}

// A pointing hand, white with a black outline; its hot spot is the tip of the finger
// at (10, 1).
QImage handPointer()
{
    QImage image = canvas(32, 32, true);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    QPainterPath hand;
    hand.addRoundedRect(QRectF(7.5, 1.5, 5, 17), 2.5, 2.5);    // index finger
    hand.addRoundedRect(QRectF(12.5, 9.5, 4.5, 11), 2.2, 2.2); // middle finger
    hand.addRoundedRect(QRectF(17, 10.5, 4.5, 10), 2.2, 2.2);  // ring finger
    hand.addRoundedRect(QRectF(21.5, 12, 4.5, 9), 2.2, 2.2);   // little finger
    QPainterPath thumb;
    thumb.moveTo(8, 16);
    thumb.lineTo(3.5, 12.5);
    thumb.cubicTo(1.5, 11, 0.5, 13.5, 2, 15.5);
    thumb.lineTo(7, 22);
    thumb.closeSubpath();
    hand.addPath(thumb);
    hand.addRoundedRect(QRectF(6, 16, 20, 13.5), 4, 4); // palm
    hand = hand.simplified();

    p.setPen(QPen(Qt::black, 1.2));
    p.setBrush(Qt::white);
    p.drawPath(hand);
    return image;
}

// A grid background: soft shapes on a pale ground in one hue. Every pixel stays light
// enough that the grids' default black text reads on it at a contrast of at least 7:1;
// the grid stretches the picture over its whole view.
QImage wallpaper(int n)
{
    const int w = 640, h = 480;
    QImage image = canvas(w, h);
    const int hue = (n - 1) * 360 / 16;
    const QColor ground = QColor::fromHsl(hue, 110, 238);
    const QColor light = QColor::fromHsl((hue + 20) % 360, 90, 248);
    const QColor shade = QColor::fromHsl(hue, 120, 224);

    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient base(0, 0, w, h);
    base.setColorAt(0, light);
    base.setColorAt(1, ground);
    p.fillRect(image.rect(), base);

    p.setPen(Qt::NoPen);
    switch ((n - 1) % 4) {
    case 0: // waves along the foot
        for (int i = 0; i < 4; ++i) {
            p.setBrush(i % 2 ? shade : ground.darker(103));
            p.drawPath(waveBand(w, h * (0.55 + 0.1 * i), 18 + 4 * i, n + i * 0.9, 40, 1.5 + 0.25 * i));
        }
        break;
    case 1: // scattered discs
        for (int i = 0; i < 14; ++i) {
            const double x = std::fmod(97.0 * (i + n) * 1.37, w);
            const double y = std::fmod(61.0 * (i * 3 + n) * 1.11, h);
            const double r = 24 + std::fmod(13.0 * (i + 2 * n), 60);
            QRadialGradient disc(x, y, r);
            disc.setColorAt(0, shade);
            disc.setColorAt(1, QColor(shade.red(), shade.green(), shade.blue(), 0));
            p.setBrush(disc);
            p.drawEllipse(QPointF(x, y), r, r);
        }
        break;
    case 2: // diagonal bands
        for (int i = -4; i < 12; i += 2) {
            QPainterPath band;
            const double x = i * 80.0 + n * 7;
            band.moveTo(x, 0);
            band.lineTo(x + 50, 0);
            band.lineTo(x + 50 - h * 0.6, h);
            band.lineTo(x - h * 0.6, h);
            band.closeSubpath();
            p.setBrush(shade);
            p.drawPath(band);
        }
        break;
    default: // a soft glow from one corner
        {
            QRadialGradient glow(n % 2 ? w : 0, n % 3 ? 0 : h, w * 0.9);
            glow.setColorAt(0, shade);
            glow.setColorAt(1, QColor(shade.red(), shade.green(), shade.blue(), 0));
            p.setBrush(glow);
            p.drawRect(image.rect());
            p.setBrush(Qt::NoBrush);
            p.setPen(QPen(shade, 10));
            for (int i = 1; i <= 5; ++i)
                p.drawEllipse(QPointF(w * 0.7, h * 0.4), 50.0 * i, 40.0 * i);
        }
        break;
    }
    return image;
}

bool save(const QImage& image, const QDir& folder, const QString& name, QTextStream& err)
{
    QImageWriter writer(folder.filePath(name));
    if (name.endsWith(QLatin1String(".jpg"))) {
        writer.setQuality(88);
        writer.setOptimizedWrite(true);
    } else {
        writer.setQuality(0); // smallest file: PNG is lossless whatever the setting
    }
    if (!writer.write(image)) {
        err << name << ": " << writer.errorString() << '\n';
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    QTextStream err(stderr);
    if (argc != 2 && argc != 3) {
        err << "usage: picturegen <pictures folder> [<wallpaper folder>]\n";
        return 2;
    }
    QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.mkpath(QStringLiteral("."))) {
        err << "cannot make " << folder.path() << '\n';
        return 1;
    }
    bool ok = true;
    ok &= save(startPanel(), folder, QStringLiteral("StartPanel.jpg"), err);
    ok &= save(startSide(), folder, QStringLiteral("StartSide.jpg"), err);
    ok &= save(aboutPanel(), folder, QStringLiteral("AboutPanel.jpg"), err);
    ok &= save(aboutBand(), folder, QStringLiteral("AboutBand.jpg"), err);
    ok &= save(associationEmblem(), folder, QStringLiteral("AssociationEmblem.png"), err);
    ok &= save(handPointer(), folder, QStringLiteral("HandPointer.png"), err);
    ok &= save(backupPanel(), folder, QStringLiteral("BackupPanel.jpg"), err);
    if (argc == 3) {
        QDir wallpapers(QString::fromLocal8Bit(argv[2]));
        for (int n = 1; n <= 16; ++n)
            ok &= save(wallpaper(n), wallpapers, QStringLiteral("WP%1.jpg").arg(n), err);
    }
    return ok ? 0 : 1;
}
