/*
 * Checks two installers. installFontSubstitutions makes common Windows family names resolve to
 * Liberation families, while each font keeps the name it was given. installProgramFonts replaces
 * whatever fonts the application and several widget classes had with Liberation Sans at 8.25
 * points. Substitutions are installed once in initTestCase for every test, and installing them
 * again must change nothing.
 */
#include "platform/threed/FontSubstitutions.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QHeaderView>
#include <QMenu>
#include <QMessageBox>
#include <QTableWidget>
#include <QtTest>

class TestFontSubstitutions : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void windowsFamiliesResolveToLiberation_data();
    void windowsFamiliesResolveToLiberation();
    void installingTwiceAddsNothing();
    void programFontReplacesTheDesktops();
};

void TestFontSubstitutions::initTestCase()
{
    installFontSubstitutions();
}

void TestFontSubstitutions::windowsFamiliesResolveToLiberation_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("resolved");
    QTest::newRow("Times New Roman") << "Times New Roman"
                                     << "Liberation Serif";
    QTest::newRow("Arial") << "Arial"
                           << "Liberation Sans";
    QTest::newRow("MS Sans Serif") << "MS Sans Serif"
                                   << "Liberation Sans";
    QTest::newRow("Courier New") << "Courier New"
                                 << "Liberation Mono";
    QTest::newRow("Courier") << "Courier"
                             << "Liberation Mono";
}

void TestFontSubstitutions::windowsFamiliesResolveToLiberation()
{
    QFETCH(QString, family);
    QFETCH(QString, resolved);
    // Known to the font database under its own name, which the font keeps.
    QVERIFY(QFontDatabase::hasFamily(family));
    QFont font(family);
    font.setPointSizeF(11.25);
    font.setBold(true);
    // QFontInfo reports the family actually matched and font.family the one asked for; bold and
    // italic must survive the substitution.
    QCOMPARE(QFontInfo(font).family(), resolved);
    QVERIFY(QFontInfo(font).bold());
    QCOMPARE(font.family(), family);
    font.setItalic(true);
    QCOMPARE(QFontInfo(font).family(), resolved);
    QVERIFY(QFontInfo(font).italic());
}

void TestFontSubstitutions::installingTwiceAddsNothing()
{
    const QStringList before = QFontDatabase::families();
    installFontSubstitutions();
    // The whole family list is compared, so a second install that registers any family at all is
    // caught.
    QCOMPARE(QFontDatabase::families(), before);
    QFont font(QStringLiteral("Arial"));
    QCOMPARE(QFontInfo(font).family(), QStringLiteral("Liberation Sans"));
}

// Whatever the desktop or its theme gave the application and particular kinds of widget,
// windows, menus, message boxes, tool tips and grids take the program's font.
void TestFontSubstitutions::programFontReplacesTheDesktops()
{
    // Families and sizes unlike the program's, so any font that installProgramFonts leaves in
    // place fails the checks.
    const QFont desktop(QStringLiteral("Liberation Serif"), 14);
    QApplication::setFont(desktop);
    for (const char* kind : {"QMenu", "QMessageBoxLabel", "QTipLabel", "QHeaderView", "QAbstractItemView"})
        QApplication::setFont(QFont(QStringLiteral("Liberation Mono"), 16), kind);
    installProgramFonts();

    // QVERIFY2 here returns only from the lambda, so later checks still run; a failure still fails
    // the test, and the message names the font that was wrong.
    auto check = [](const QFont& font, const char* what) {
        const QFontInfo info(font);
        QVERIFY2(info.family() == QLatin1String("Liberation Sans"), what);
        QVERIFY2(qAbs(font.pointSizeF() - 8.25) < 0.01, what);
        QVERIFY2(!info.bold() && !info.italic(), what);
    };
    check(QApplication::font(), "application");
    for (const char* kind : {"QMenu", "QMessageBoxLabel", "QTipLabel", "QHeaderView", "QAbstractItemView"})
        check(QApplication::font(kind), kind);
    QMenu menu;
    check(menu.font(), "menu");
    QMessageBox box;
    check(box.font(), "message box");
    QTableWidget grid(2, 2);
    check(grid.font(), "grid");
    check(grid.horizontalHeader()->font(), "grid header");
    // 8.25 points is 11 pixels at 96 dots per inch.
    QCOMPARE(QFontInfo(programDefaultFont()).pixelSize(), 11);
}

QTEST_MAIN(TestFontSubstitutions)
#include "tst_fontsubstitutions.moc"
