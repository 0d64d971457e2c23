// The program's style draws the stock pictures the desktop's style would draw, without
// loading the system's image plugins to read them.

#include "platform/screens/ProgramStyle.h"

#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QStyleFactory>
#include <QtTest>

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

QImage drawn(QGroupBox& box, QStyle* style)
{
    box.setStyle(style);
    return box.grab().toImage();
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

QTEST_MAIN(TestProgramStyle)
#include "tst_programstyle.moc"
