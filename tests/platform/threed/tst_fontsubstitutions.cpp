#include "platform/threed/FontSubstitutions.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QtTest>

class TestFontSubstitutions : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void windowsFamiliesResolveToLiberation_data();
    void windowsFamiliesResolveToLiberation();
    void installingTwiceAddsNothing();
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
    QCOMPARE(QFontDatabase::families(), before);
    QFont font(QStringLiteral("Arial"));
    QCOMPARE(QFontInfo(font).family(), QStringLiteral("Liberation Sans"));
}

QTEST_MAIN(TestFontSubstitutions)
#include "tst_fontsubstitutions.moc"
