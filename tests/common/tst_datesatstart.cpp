#include "common/DateLanguage.h"

#include <QtTest>

using DateLanguage::Form;

// What the start costs the dates: choosing the language and writing the first date (the
// Action Area's "Date:" line) under the desktop's language alone, never the names of every
// language Qt knows. The process starts under LANG=C, where the desktop's language is the
// system's C locale, which is not QLocale::c(). These cases share one process and the
// names, once gathered, stay: the one case that needs them comes last.
class TestDatesAtStart : public QObject
{
    Q_OBJECT
private slots:
    void underTheSystemsC();
    void writingAndReadingOwnCells_data();
    void writingAndReadingOwnCells();
    void cellsWithoutADate_data();
    void cellsWithoutADate();
    void aCellOfAnotherLanguage();
};

void TestDatesAtStart::underTheSystemsC()
{
    QVERIFY2(QLocale() != QLocale::c(), "the system's C locale stands apart from QLocale::c()");
    QCOMPARE(DateLanguage::chosen(), QLocale::c());
    QCOMPARE(DateLanguage::write(QDate(2026, 12, 16), Form::Long), QStringLiteral("December 16, 2026"));
    QCOMPARE(DateLanguage::write(QDate(2026, 12, 16), Form::Cell), QStringLiteral("Wed - Dec 16, 26"));
    // English names: the picker's weeks start on Sunday.
    QCOMPARE(DateLanguage::firstDayOfWeek(), Qt::Sunday);
    QCOMPARE(DateLanguage::read(u"Wed - Dec 16, 26", QDate(2026, 12, 16)),
             std::optional(QDate(2026, 12, 16)));
    QVERIFY(!DateLanguage::everyLanguageRead());
}

void TestDatesAtStart::writingAndReadingOwnCells_data()
{
    QTest::addColumn<QLocale>("desktop");
    // The earlier program's cell of the desktop's language, where it wrote one.
    QTest::addColumn<QString>("earlierCell");
    QTest::addColumn<QDate>("date");
    QTest::newRow("English") << QLocale("en_US") << "Tue - Feb 10, 26" << QDate(2026, 2, 10);
    QTest::newRow("German") << QLocale("de_DE") << "Di. - Feb. 10, 26" << QDate(2026, 2, 10);
    QTest::newRow("Polish") << QLocale("pl_PL") << "wt. - lut 10, 26" << QDate(2026, 2, 10);
    QTest::newRow("Czech") << QLocale("cs_CZ") << QStringLiteral("\u00FAt - srp 11, 26")
                           << QDate(2026, 8, 11);
    QTest::newRow("Manx") << QLocale("gv_IM") << "Jeh - J-guer 1, 27" << QDate(2027, 1, 1);
    QTest::newRow("Japanese") << QLocale("ja_JP") << "Tue - Feb 10, 26" << QDate(2026, 2, 10);
}

void TestDatesAtStart::writingAndReadingOwnCells()
{
    QFETCH(QLocale, desktop);
    QFETCH(QString, earlierCell);
    QFETCH(QDate, date);
    QLocale::setDefault(desktop);
    QVERIFY(DateLanguage::write(date, Form::Long).size() > 0);
    QCOMPARE(DateLanguage::read(DateLanguage::write(date, Form::Cell), date), std::optional(date));
    QCOMPARE(DateLanguage::read(earlierCell, date), std::optional(date));
    QVERIFY(!DateLanguage::everyLanguageRead());
}

// Cells that hold no date, as most review-date cells of a timeline do: no date at once,
// under any desktop, and nothing gathered.
void TestDatesAtStart::cellsWithoutADate_data()
{
    QTest::addColumn<QLocale>("desktop");
    QTest::addColumn<QString>("cell");
    QTest::newRow("empty") << QLocale("en_US") << QString();
    QTest::newRow("blank") << QLocale("en_US") << "   ";
    QTest::newRow("a tab") << QLocale("de_DE") << "\t";
    QTest::newRow("a weekday alone") << QLocale("en_US") << "Wed - ";
    QTest::newRow("words") << QLocale("pl_PL") << "soon";
    QTest::newRow("one number") << QLocale("en_US") << "Wed - lut 10";
    QTest::newRow("numbers alone") << QLocale("en_US") << "10 26";
}

void TestDatesAtStart::cellsWithoutADate()
{
    QFETCH(QLocale, desktop);
    QFETCH(QString, cell);
    QLocale::setDefault(desktop);
    QCOMPARE(DateLanguage::read(cell, QDate(2026, 6, 15)), std::nullopt);
    QVERIFY(!DateLanguage::everyLanguageRead());
}

// The Polish cell under an English desktop: neither English nor the desktop's language
// proves it, so every language's names are gathered, and they read it right.
void TestDatesAtStart::aCellOfAnotherLanguage()
{
    QLocale::setDefault(QLocale("en_US"));
    QCOMPARE(DateLanguage::read(u"wt. - lut 10, 26", QDate(2026, 6, 15)), std::optional(QDate(2026, 2, 10)));
    QVERIFY(DateLanguage::everyLanguageRead());
}

int main(int argc, char* argv[])
{
    qputenv("LC_ALL", "C");
    qputenv("LANG", "C");
    QCoreApplication app(argc, argv);
    TestDatesAtStart test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_datesatstart.moc"
