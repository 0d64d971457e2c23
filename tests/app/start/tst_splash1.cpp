/*
 * Checks the Splash1 dialog. Run modally, it accepts and closes itself once the fake clock has
 * slept between two and four seconds, and neither reject nor close ends it early. It is a
 * frameless splash-screen window of fixed size showing only the program name and version.
 */
#include "app/ui/Splash1.h"
#include "common/Hinfo1.h"
#include "support/FakeSeams.h"
#include "support/TempProgramFolder.h"

#include <QLabel>
#include <QtTest>

class TestSplash1 : public QObject
{
    Q_OBJECT
private slots:
    void init() { ResetHinfo1(); }
    void closesItselfAfterTwoPauses();
    void cannotBeClosedEarlier();
    void looks();
};

void TestSplash1::closesItselfAfterTwoPauses()
{
    TempProgramFolder tmp;
    FakeSeams fakes;
    Splash1 splash(tmp.folder(), fakes.seams());

    // Modal, and back without anyone touching it.
    QCOMPARE(splash.exec(), int(QDialog::Accepted));
    QVERIFY(splash.finished());
    QVERIFY(!splash.isVisible());
    const qint64 slept = fakes.clock.sleptMs();
    // On failure, the slept milliseconds are printed to show how far outside 2000 to 4000 the
    // pauses fell.
    QVERIFY2(slept >= 2000 && slept <= 4000, qPrintable(QString::number(slept)));
    // Centred on the screen.
    QCOMPARE(splash.pos(), QPoint(248, 253));
}

void TestSplash1::cannotBeClosedEarlier()
{
    TempProgramFolder tmp;
    FakeSeams fakes;
    Splash1 splash(tmp.folder(), fakes.seams());
    splash.show();
    splash.reject();
    // A false return means the close was refused, and the splash hides only once finished() is
    // true.
    QVERIFY(!splash.close());
    QVERIFY(splash.isVisible());
    QTRY_VERIFY(splash.finished());
    QVERIFY(!splash.isVisible());
}

void TestSplash1::looks()
{
    TempProgramFolder tmp;
    FakeSeams fakes;
    Splash1 splash(tmp.folder(), fakes.seams());
    QCOMPARE(splash.objectName(), QStringLiteral("Splash1"));
    QVERIFY(splash.windowFlags().testFlag(Qt::FramelessWindowHint));
    // A splash screen window is kept out of the task bar.
    QCOMPARE(splash.windowType(), Qt::SplashScreen);
    QCOMPARE(splash.size(), QSize(529, 262));
    QStringList texts;
    for (const QLabel* label : splash.findChildren<QLabel*>())
        if (!label->text().isEmpty())
            texts.append(label->text());
    // Sorting keeps the comparison independent of the order in which the labels are found.
    texts.sort();
    QCOMPARE(texts, (QStringList{"Kestrune", "Version 11.5"}));
}

QTEST_MAIN(TestSplash1)
#include "tst_splash1.moc"
