// The program's style draws the stock pictures the desktop's style would draw, without
// loading the system's image plugins to read them, and the push buttons as it draws
// them, with one kept face for buttons alike.

#include "platform/screens/ProgramStyle.h"

#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPixmapCache>
#include <QPushButton>
#include <QStyleFactory>
#include <QtTest>

#include <dlfcn.h>
#include <memory>

class TestProgramStyle : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    // First: the later cases draw with the stock style, which loads the plugins.
    void noImagePluginIsLoaded();
    void stockPicturesAsTheStyleHasThem_data();
    void stockPicturesAsTheStyleHasThem();
    void groupFramesAsTheStyleDrawsThem_data();
    void groupFramesAsTheStyleDrawsThem();
    void buttonsAsTheStyleDrawsThem_data();
    void buttonsAsTheStyleDrawsThem();
    void buttonsAlikeShareOneFace();

private:
    std::unique_ptr<QStyle> m_fusion;
    ProgramStyle* m_program = nullptr;
};

namespace {

bool imagePluginLoaded()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("/imageformats/");
}

QImage picture(const QIcon& icon, int size)
{
    return icon.pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32);
}

QImage painted(const QIcon& icon, int size)
{
    QImage surface(size + 6, size + 4, QImage::Format_ARGB32);
    surface.fill(Qt::white);
    QPainter painter(&surface);
    icon.paint(&painter, QRect(2, 1, size + 2, size));
    return surface;
}

QImage drawn(QWidget& widget, QStyle* style)
{
    widget.setStyle(style);
    return widget.grab().toImage();
}

// What Qt's picture cache holds, in megabytes: Qt exports it without declaring it; -1
// when it cannot be found.
int pictureCacheUsed()
{
    using Used = int (*)();
    static const auto used = reinterpret_cast<Used>(dlsym(RTLD_DEFAULT, "_ZN12QPixmapCache9totalUsedEv"));
    return used ? used() : -1;
}

// A button of the size of the Action Area's document buttons, its colours set on its
// own as the program's controls set them.
std::unique_ptr<QPushButton> button(const QColor& text, const QColor& face)
{
    auto b = std::make_unique<QPushButton>(QStringLiteral("Risk Analysis"));
    QPalette colours = b->palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        colours.setColor(group, QPalette::ButtonText, text);
        if (face.isValid())
            colours.setColor(group, QPalette::Button, face);
    }
    b->setPalette(colours);
    b->resize(141, 23);
    return b;
}

} // namespace

void TestProgramStyle::initTestCase()
{
    // The program's own pictures stand in for the stock style's only where no icon
    // theme takes their place.
    if (!QIcon::themeName().isEmpty())
        QSKIP("an icon theme is in use");
    m_fusion.reset(QStyleFactory::create(QStringLiteral("fusion")));
    QVERIFY(m_fusion);
    m_program = new ProgramStyle;
    QApplication::setStyle(m_program);
    QCOMPARE(m_program->baseStyle()->name(), QStringLiteral("fusion"));
}

void TestProgramStyle::noImagePluginIsLoaded()
{
    QGroupBox titled(QStringLiteral("Actions"));
    QGroupBox plain;
    titled.grab();
    plain.grab();
    for (QStyle::StandardPixmap icon : {QStyle::SP_ArrowLeft, QStyle::SP_ArrowRight, QStyle::SP_MediaSkipBackward,
                                        QStyle::SP_MediaSkipForward, QStyle::SP_DirOpenIcon,
                                        QStyle::SP_DirClosedIcon})
        QVERIFY(!m_program->standardIcon(icon).isNull());
    QVERIFY(!imagePluginLoaded());
}

void TestProgramStyle::stockPicturesAsTheStyleHasThem_data()
{
    QTest::addColumn<QStyle::StandardPixmap>("icon");
    QTest::newRow("left arrow") << QStyle::SP_ArrowLeft;
    QTest::newRow("right arrow") << QStyle::SP_ArrowRight;
    QTest::newRow("skip backward") << QStyle::SP_MediaSkipBackward;
    QTest::newRow("skip forward") << QStyle::SP_MediaSkipForward;
    QTest::newRow("open folder") << QStyle::SP_DirOpenIcon;
    QTest::newRow("closed folder") << QStyle::SP_DirClosedIcon;
}

void TestProgramStyle::stockPicturesAsTheStyleHasThem()
{
    QFETCH(QStyle::StandardPixmap, icon);
    const QIcon ours = m_program->standardIcon(icon);
    const QIcon stock = m_fusion->standardIcon(icon);
    // Every size, the ones between the pictures' sizes too, greyed as a disabled button
    // shows it, and painted straight onto a surface as a button's label may be.
    for (int size : {16, 20, 32, 48}) {
        QCOMPARE(picture(ours, size), picture(stock, size));
        QCOMPARE(ours.pixmap(QSize(size, size), QIcon::Disabled).toImage(),
                 stock.pixmap(QSize(size, size), QIcon::Disabled).toImage());
        QCOMPARE(ours.actualSize(QSize(size, size)), stock.actualSize(QSize(size, size)));
        QCOMPARE(painted(ours, size), painted(stock, size));
    }
    QCOMPARE(ours.availableSizes(), stock.availableSizes());
    QVERIFY(!ours.isNull());
}

void TestProgramStyle::groupFramesAsTheStyleDrawsThem_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("checkable");
    QTest::addColumn<int>("points");
    QTest::newRow("titled") << QStringLiteral("References") << false << 0;
    QTest::newRow("no title") << QString() << false << 0;
    QTest::newRow("no title, checkable") << QString() << true << 0;
    QTest::newRow("titled, large font") << QStringLiteral("Text Location") << false << 14;
}

void TestProgramStyle::groupFramesAsTheStyleDrawsThem()
{
    QFETCH(QString, title);
    QFETCH(bool, checkable);
    QFETCH(int, points);
    QGroupBox box(title);
    box.setCheckable(checkable);
    if (points > 0) {
        QFont font = box.font();
        font.setPointSize(points);
        box.setFont(font);
    }
    box.resize(237, 111);
    QCOMPARE(drawn(box, m_program), drawn(box, m_fusion.get()));
}

void TestProgramStyle::buttonsAsTheStyleDrawsThem_data()
{
    QTest::addColumn<QColor>("text");
    QTest::addColumn<QColor>("face");
    QTest::addColumn<QString>("kind");
    const QColor stock;
    QTest::newRow("black caption") << QColor(Qt::black) << stock << "";
    QTest::newRow("blue caption") << QColor(Qt::blue) << stock << "";
    QTest::newRow("own face") << QColor(Qt::black) << QColor(0xff, 0xc0, 0xc0) << "";
    QTest::newRow("another face") << QColor(Qt::black) << QColor(0xc0, 0xc0, 0xff) << "";
    QTest::newRow("default") << QColor(Qt::black) << stock << "default";
    QTest::newRow("pressed") << QColor(Qt::black) << stock << "pressed";
    QTest::newRow("flat, pressed") << QColor(Qt::blue) << stock << "flat";
    QTest::newRow("disabled") << QColor(Qt::black) << QColor(0xff, 0xc0, 0xc0) << "disabled";
}

void TestProgramStyle::buttonsAsTheStyleDrawsThem()
{
    QFETCH(QColor, text);
    QFETCH(QColor, face);
    QFETCH(QString, kind);
    // Buttons of other colours drawn first leave their faces kept: each case still draws
    // its own.
    for (const QColor& other : {QColor(Qt::red), QColor(Qt::darkGreen)})
        drawn(*button(Qt::black, other), m_program);
    const auto b = button(text, face);
    b->setDefault(kind == u"default");
    b->setDown(kind == u"pressed" || kind == u"flat");
    b->setFlat(kind == u"flat");
    b->setEnabled(kind != u"disabled");
    const QImage ours = drawn(*b, m_program);
    QCOMPARE(ours, drawn(*b, m_fusion.get()));
    // Drawn again from the kept face, the same.
    QCOMPARE(drawn(*b, m_program), ours);
}

void TestProgramStyle::buttonsAlikeShareOneFace()
{
    if (pictureCacheUsed() < 0)
        QSKIP("this Qt does not export the size of its picture cache");
    // Faces of nearly a megabyte each, so that the cache's count shows every one.
    const auto large = [](const QColor& face) {
        auto b = button(Qt::black, face);
        b->resize(600, 400);
        return b;
    };
    QPixmapCache::clear();
    drawn(*large(QColor(0xe0, 0xe0, 0xe0)), m_program);
    const int kept = pictureCacheUsed();
    QVERIFY(kept > 0);
    for (int i = 0; i < 4; ++i)
        drawn(*large(QColor(0xe0, 0xe0, 0xe0)), m_program);
    QCOMPARE(pictureCacheUsed(), kept);
    // A face of another colour is a face of its own.
    drawn(*large(QColor(0xe0, 0xe0, 0xd0)), m_program);
    QCOMPARE(pictureCacheUsed(), kept + 1);
}

QTEST_MAIN(TestProgramStyle)
#include "tst_programstyle.moc"
