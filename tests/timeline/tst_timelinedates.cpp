/*
 * Tests of TimelineDates. They check that format and read round trip under several default
 * locales, and which written forms read accepts or rejects. They check that compare orders by date
 * rather than by text, and that dayCount clamps instead of wrapping. Each test sets the default
 * locale it needs, and cleanup puts back the C locale after every test function, so one test's
 * locale never leaks into the next.
 */
#include "timeline/TimelineDates.h"

#include <QtTest>

#include <limits>

// The timeline's date text as the date picker writes it and the one reader that takes it
// back for the picker, the review colours and the sort.
class TestTimelineDates : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { QLocale::setDefault(QLocale::c()); }
    void writtenAndReadBack_data();
    void writtenAndReadBack();
    void reading_data();
    void reading();
    void theDefaultLocaleNamesAreRead();
    void dateColumnsSortByDate();
    void dayCountNeverWraps();
};

void TestTimelineDates::writtenAndReadBack_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("text");
    // The day is written without a leading zero, and the year is written in two digits.
    QTest::newRow("English") << QLocale(QLocale::English, QLocale::UnitedStates) << QDate(2024, 3, 5)
                             << "Tue - Mar 5, 24";
    QTest::newRow("no leading zero") << QLocale(QLocale::English, QLocale::UnitedStates) << QDate(2031, 11, 9)
                                     << "Sun - Nov 9, 31";
    // The expected text is made by QLocale with the same pattern, so the row follows whatever
    // German names the locale data holds.
    QTest::newRow("German names") << QLocale(QLocale::German, QLocale::Germany) << QDate(2024, 3, 5)
                                  << QLocale(QLocale::German, QLocale::Germany).toString(QDate(2024, 3, 5),
                                                                                         u"ddd - MMM d, yy");
    // Names the program's files could not hold: the text falls back to English, so the
    // timeline can still be saved.
    QTest::newRow("Russian names") << QLocale(QLocale::Russian, QLocale::Russia) << QDate(2024, 3, 5)
                                   << "Tue - Mar 5, 24";
}

void TestTimelineDates::writtenAndReadBack()
{
    QFETCH(QLocale, locale);
    QFETCH(QDate, date);
    QFETCH(QString, text);
    QLocale::setDefault(locale);
    QCOMPARE(TimelineDates::format(date), text);
    // Reading with today set to 2024-03-10 puts the two-digit year back in 2024.
    QCOMPARE(TimelineDates::read(text, QDate(2024, 3, 10)), std::optional<QDate>(date));
}

void TestTimelineDates::reading_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QDate>("expected"); // invalid: no date
    const QDate today(2024, 3, 10);
    QTest::newRow("as written") << "Tue - Mar 5, 24" << today << QDate(2024, 3, 5);
    QTest::newRow("no hyphen: the whole text") << "Mar 5, 24" << today << QDate(2024, 3, 5);
    QTest::newRow("a day name of any length") << "Tuesday - Mar 5, 24" << today << QDate(2024, 3, 5);
    QTest::newRow("day first, long name, four digits") << "x - 5 March 2024" << today << QDate(2024, 3, 5);
    QTest::newRow("capitals") << "TUE - MAR 5, 24" << today << QDate(2024, 3, 5);
    // These rows fix the century of a two-digit year relative to today. In 2024, "30" goes forward
    // to 2030 and "99" back to 1999. In 1980, "30" goes back to 1930 rather than forward to 2030.
    QTest::newRow("'99' is 1999 in 2024") << "Sun - Jan 3, 99" << today << QDate(1999, 1, 3);
    QTest::newRow("'30' is 2030 in 2024") << "Thu - Jan 3, 30" << today << QDate(2030, 1, 3);
    QTest::newRow("'30' is 1930 in 1980") << "Fri - Jan 3, 30" << QDate(1980, 6, 1) << QDate(1930, 1, 3);
    // February 30 is rejected rather than carried over into March.
    QTest::newRow("a day the month lacks") << "Fri - Feb 30, 24" << today << QDate();
    QTest::newRow("empty") << "" << today << QDate();
    QTest::newRow("garbage") << "call Bob" << today << QDate();
    QTest::newRow("no year") << "Tue - Mar 5" << today << QDate();
    QTest::newRow("month last") << "Tue - 5 24 Mar" << today << QDate();
    // Anything left over after the year makes the whole text unreadable.
    QTest::newRow("words after the date") << "Tue - Mar 5, 24 maybe" << today << QDate();
    QTest::newRow("a second hyphen") << "Tue - Mar - 5, 24" << today << QDate();
    QTest::newRow("a year too long") << "Tue - Mar 5, 20245" << today << QDate();
}

void TestTimelineDates::reading()
{
    QFETCH(QString, text);
    QFETCH(QDate, today);
    QFETCH(QDate, expected);
    // The English default makes the English month names of these rows readable.
    QLocale::setDefault(QLocale(QLocale::English));
    const std::optional<QDate> date = TimelineDates::read(text, today);
    // Mapping nullopt to an invalid date lets the "no date" rows compare with their invalid
    // expected value.
    QCOMPARE(date.value_or(QDate()), expected);
}

// Written under a German desktop, read back under it, and English still read there.
void TestTimelineDates::theDefaultLocaleNamesAreRead()
{
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const QDate today(2024, 3, 10);
    for (const QDate& date : {QDate(2024, 3, 5), QDate(2024, 5, 1), QDate(2024, 9, 30), QDate(2024, 12, 24)}) {
        const QString text = TimelineDates::format(date);
        // Without German names in the text, the round trip would prove nothing about reading them.
        QVERIFY2(!text.contains(u"Mar"), qPrintable(text));
        QCOMPARE(TimelineDates::read(text, today).value_or(QDate()), date);
    }
    // English text is still read while the default locale is German.
    QCOMPARE(TimelineDates::read(QStringLiteral("Tue - Mar 5, 24"), today).value_or(QDate()), QDate(2024, 3, 5));
}

void TestTimelineDates::dateColumnsSortByDate()
{
    const QDate today(2024, 3, 10);
    auto before = [&](const char* a, const char* b) {
        return TimelineDates::compare(QString::fromLatin1(a), QString::fromLatin1(b), today) < 0;
    };
    // By text, "Mon" would come first.
    QVERIFY(before("Wed - Jan 3, 24", "Mon - Jan 8, 24"));
    // The year 99 reads as 1999, so it sorts before 2024 although "Fri - Dec 31, 99" is later in
    // the year.
    QVERIFY(before("Fri - Dec 31, 99", "Mon - Jan 1, 24"));
    // Empty and unreadable texts sort before any date and compare equal to each other.
    QVERIFY(before("", "Mon - Jan 1, 24"));
    QVERIFY(before("soon", "Mon - Jan 1, 24"));
    QCOMPARE(TimelineDates::compare(QString(), QStringLiteral("soon"), today), 0);
    // The same day in two writings compares as equal.
    QCOMPARE(
        TimelineDates::compare(QStringLiteral("Tue - Mar 5, 24"), QStringLiteral("x - 5 March 2024"), today),
        0);
}

void TestTimelineDates::dayCountNeverWraps()
{
    const QDate today(2024, 3, 10);
    // The count is signed: a date before today gives a negative number.
    QCOMPARE(TimelineDates::dayCount(today, QDate(2024, 3, 9)), -1);
    QCOMPARE(TimelineDates::dayCount(today, QDate(2024, 4, 9)), 30);
    // Past what a 16-bit count holds, and past an int.
    QCOMPARE(TimelineDates::dayCount(today, QDate(2124, 3, 10)), 36524);
    // Counts beyond the int range clamp to its limits instead of wrapping around.
    QCOMPARE(TimelineDates::dayCount(today, QDate(7000000, 1, 1)), std::numeric_limits<int>::max());
    QCOMPARE(TimelineDates::dayCount(today, QDate(-7000000, 1, 1)), std::numeric_limits<int>::min());
}

QTEST_GUILESS_MAIN(TestTimelineDates)
#include "tst_timelinedates.moc"
