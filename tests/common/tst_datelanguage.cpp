#include "common/DateLanguage.h"
#include "common/Win1252.h"

#include <QRegularExpression>
#include <QtTest>

namespace {

using DateLanguage::Form;

const QDate Today(2026, 6, 15);

// A day in every month and on every weekday: the first seven days of each month.
QList<QDate> everyMonthAndWeekday()
{
    QList<QDate> dates;
    for (int m = 1; m <= 12; ++m) {
        for (int d = 1; d <= 7; ++d)
            dates.append(QDate(2026, m, d));
    }
    return dates;
}

const QList<std::pair<Form, QString>> Patterns{{Form::Cell, QStringLiteral("ddd - MMM d, yy")},
                                               {Form::FileName, QStringLiteral("MMM-dd-yy")},
                                               {Form::Long, QStringLiteral("MMMM d, yyyy")},
                                               {Form::LongPadded, QStringLiteral("MMMM dd, yyyy")}};

// Every language Qt knows, once each.
QList<QLocale> everyLanguage()
{
    QList<QLocale> locales;
    QSet<QString> seen;
    for (const QLocale& locale :
         QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory)) {
        if (!seen.contains(locale.bcp47Name())) {
            seen.insert(locale.bcp47Name());
            locales.append(locale);
        }
    }
    return locales;
}

// Languages whose names the code page holds but that write English: a month name holds a
// hyphen, which the file name's form and the cell's put between their parts. Manx:
// "J-guer", "M-Nollick"; Scottish Gaelic: "An t-Ògmhios". No language Qt knows has a
// comma in a name it would write.
const QStringList SeparatorLanguages{QStringLiteral("gd"), QStringLiteral("gv")};

// Whether Qt has no names of the language's own to give: a month called "M" and its
// number ("M01", Rombo's short "M1"), or a day called by the English abbreviation even in
// its long form ("Mon"), or by nothing. Such languages write English.
bool hasPlaceholderNames(const QLocale& language)
{
    static const QRegularExpression placeholder(QStringLiteral("^M[0-9]+$"));
    for (QLocale::FormatType type : {QLocale::LongFormat, QLocale::ShortFormat}) {
        for (int m = 1; m <= 12; ++m) {
            if (placeholder.match(language.monthName(m, type)).hasMatch() ||
                placeholder.match(language.standaloneMonthName(m, type)).hasMatch())
                return true;
        }
    }
    static const QStringList englishAbbreviations{"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
    for (int d = 1; d <= 7; ++d) {
        const QString name = language.dayName(d, QLocale::LongFormat);
        if (name.isEmpty() || name == englishAbbreviations.at(d - 1))
            return true;
    }
    return false;
}

struct DefaultLocale
{
    explicit DefaultLocale(const QLocale& locale) { QLocale::setDefault(locale); }
    ~DefaultLocale() { QLocale::setDefault(before); }
    const QLocale before;
};

} // namespace

// The one language of the program's dates, and the reader that takes a date written under
// any language back under every other.
class TestDateLanguage : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { QLocale::setDefault(QLocale::c()); }
    void oneLanguageForEveryDate();
    void chosenLanguage_data();
    void chosenLanguage();
    void cellsReadBackByTheirWeekday();
    void weekdayTellsTheLanguage_data();
    void weekdayTellsTheLanguage();
    void earlierVersionsFiles_data();
    void earlierVersionsFiles();
    void spelledAlike_data();
    void spelledAlike();
    void firstDayOfWeek_data();
    void firstDayOfWeek();
};

// Under every desktop language, every date of every form is in one language: the
// desktop's own, whose texts the code page holds, or English, and English only where the
// desktop's own texts could not be held or read.
void TestDateLanguage::oneLanguageForEveryDate()
{
    const QList<QDate> dates = everyMonthAndWeekday();
    for (const QLocale& desktop : everyLanguage()) {
        const DefaultLocale under(desktop);
        const QByteArray name = desktop.bcp47Name().toLatin1();
        bool own = true;
        bool english = true;
        bool ownHeld = true;
        for (const QDate& date : dates) {
            for (const auto& [form, pattern] : Patterns) {
                const QString text = DateLanguage::write(date, form);
                QVERIFY2(Win1252::canEncode(text), name + ": " + text.toUtf8());
                own = own && text == desktop.toString(date, pattern);
                english = english && text == QLocale::c().toString(date, pattern);
                ownHeld = ownHeld && Win1252::canEncode(desktop.toString(date, pattern));
            }
        }
        const bool placeholders = hasPlaceholderNames(desktop);
        QVERIFY2(own || english, name);
        if (!own)
            QVERIFY2(!ownHeld || SeparatorLanguages.contains(desktop.bcp47Name()) || placeholders, name);
        if (SeparatorLanguages.contains(desktop.bcp47Name()))
            QVERIFY2(!own && ownHeld, name);
        if (placeholders)
            QVERIFY2(!own, name);
        QCOMPARE(DateLanguage::chosen(), own ? desktop : QLocale::c());
    }
}

void TestDateLanguage::chosenLanguage_data()
{
    QTest::addColumn<QLocale>("desktop");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("printed");
    // Two of its month names are outside the code page: English for every month.
    QTest::newRow("Turkish, February") << QLocale("tr_TR") << QDate(2024, 2, 5) << "Mon - Feb 5, 24"
                                       << "Feb-05-24"
                                       << "February 5, 2024";
    QTest::newRow("Turkish, January") << QLocale("tr_TR") << QDate(2024, 1, 1) << "Mon - Jan 1, 24"
                                      << "Jan-01-24"
                                      << "January 1, 2024";
    // Wednesday's name is outside it: English on every day and in the file name too.
    QTest::newRow("Polish") << QLocale("pl_PL") << QDate(2024, 6, 5) << "Wed - Jun 5, 24"
                            << "Jun-05-24"
                            << "June 5, 2024";
    QTest::newRow("Polish, Monday") << QLocale("pl_PL") << QDate(2024, 6, 3) << "Mon - Jun 3, 24"
                                    << "Jun-03-24"
                                    << "June 3, 2024";
    QTest::newRow("German") << QLocale("de_DE") << QDate(2026, 12, 26) << "Sa. - Dez. 26, 26"
                            << "Dez.-26-26"
                            << "Dezember 26, 2026";
    QTest::newRow("Catalan") << QLocale("ca_ES") << QDate(2026, 4, 15)
                             << QStringLiteral("dc. - d\u2019abr. 15, 26")
                             << QStringLiteral("d\u2019abr.-15-26")
                             << QStringLiteral("d\u2019abril 15, 2026");
    QTest::newRow("Vietnamese") << QLocale("vi_VN") << QDate(2026, 12, 15) << "Th 3 - thg 12 15, 26"
                                << "thg 12-15-26" << QStringLiteral("th\u00E1ng 12 15, 2026");
    // Names holding the forms' separator.
    QTest::newRow("Manx") << QLocale("gv_IM") << QDate(2026, 12, 16) << "Wed - Dec 16, 26"
                          << "Dec-16-26"
                          << "December 16, 2026";
    QTest::newRow("Scottish Gaelic") << QLocale("gd_GB") << QDate(2026, 6, 1) << "Mon - Jun 1, 26"
                                     << "Jun-01-26"
                                     << "June 1, 2026";
    // Digits of their own script, or names the code page lacks.
    QTest::newRow("Arabic") << QLocale("ar_EG") << QDate(2026, 12, 15) << "Tue - Dec 15, 26"
                            << "Dec-15-26"
                            << "December 15, 2026";
    QTest::newRow("Hindi") << QLocale("hi_IN") << QDate(2026, 12, 15) << "Tue - Dec 15, 26"
                           << "Dec-15-26"
                           << "December 15, 2026";
    QTest::newRow("Thai") << QLocale("th_TH") << QDate(2026, 12, 15) << "Tue - Dec 15, 26"
                          << "Dec-15-26"
                          << "December 15, 2026";
    QTest::newRow("Japanese") << QLocale("ja_JP") << QDate(2026, 12, 15) << "Tue - Dec 15, 26"
                              << "Dec-15-26"
                              << "December 15, 2026";
    // Names Qt has none of its own for: "M12" for December, "Wed" for Mercredi.
    for (const char* desktop : {"oc_FR", "wa_BE", "an_ES", "szl_PL", "st_ZA", "co_FR", "scn_IT", "ny_MW"}) {
        QTest::newRow(desktop) << QLocale(desktop) << QDate(2026, 12, 16) << "Wed - Dec 16, 26"
                               << "Dec-16-26"
                               << "December 16, 2026";
    }
    // Rombo's own long names, but "M1" to "M12" for short.
    QTest::newRow("Rombo") << QLocale("rof_TZ") << QDate(2026, 12, 16) << "Wed - Dec 16, 26"
                           << "Dec-16-26"
                           << "December 16, 2026";
}

void TestDateLanguage::chosenLanguage()
{
    QFETCH(QLocale, desktop);
    QFETCH(QDate, date);
    QFETCH(QString, cell);
    QFETCH(QString, fileName);
    QFETCH(QString, printed);
    const DefaultLocale under(desktop);
    QCOMPARE(DateLanguage::write(date, Form::Cell), cell);
    QCOMPARE(DateLanguage::write(date, Form::FileName), fileName);
    QCOMPARE(DateLanguage::write(date, Form::Long), printed);
    QCOMPARE(DateLanguage::read(cell, Today), std::optional<QDate>(date));
}

// What the earlier program wrote: a language's own cell wherever the whole of it fitted
// the code page, else English.
QString earlierCell(const QLocale& writer, const QDate& date)
{
    const QString cell = writer.toString(date, u"ddd - MMM d, yy");
    return Win1252::canEncode(cell) ? cell : QLocale::c().toString(date, u"ddd - MMM d, yy");
}

// Every day of a year and the days either side of it.
QList<QDate> aYearAndItsBoundaries()
{
    QList<QDate> dates;
    for (QDate date(2025, 12, 31); date <= QDate(2027, 1, 1); date = date.addDays(1))
        dates.append(date);
    return dates;
}

// Cells that two languages write alike and whose dates both fall on the weekday they name:
// nothing in the cell tells them apart, so only a desktop of the writer's language reads
// the writer's date. The Maori "Mer - Here 7, 26" is Friday 7 August; in Breton, which
// comes first, "Mer." is Wednesday and "Here" October, and 7 October is a Wednesday. So is
// every Friday in August: the same day in October comes 61 days later, a Wednesday.
struct Alike
{
    QString writer;
    QString cellStart;
    int otherMonth;
};
const QList<Alike> WrittenAlike{{QStringLiteral("mi"), QStringLiteral("Mer - Here "), 10}};

bool writtenAlike(const QString& writer, const QString& reader, const QString& cell, const QDate& read)
{
    return std::any_of(WrittenAlike.cbegin(), WrittenAlike.cend(), [&](const Alike& alike) {
        return alike.writer == writer && reader != writer && cell.startsWith(alike.cellStart) &&
               read.month() == alike.otherMonth;
    });
}

// Every cell written under every language, by this program and by the earlier one, comes
// back as its date under its writer's own desktop and under a few others (the system's
// locale, C, English, German, Polish, Teso, French), but for what cannot be told apart.
void TestDateLanguage::cellsReadBackByTheirWeekday()
{
    const QList<QDate> dates = aYearAndItsBoundaries();
    QHash<QString, QDate> written;
    QHash<QString, QString> writerOf;
    auto readBack = [&](const QString& cell, const QDate& date, const QString& writer) {
        const std::optional<QDate> read = DateLanguage::read(cell, Today);
        const QString reader = QLocale().bcp47Name();
        if (read != date && !(read && writtenAlike(writer, reader, cell, *read))) {
            QTest::qFail(qPrintable(QStringLiteral("%1 written under %2 on %3, read under %4 as %5")
                                        .arg(cell, writer, date.toString(Qt::ISODate), reader,
                                             read.value_or(QDate()).toString(Qt::ISODate))),
                         __FILE__, __LINE__);
            return false;
        }
        return true;
    };
    for (const QLocale& writer : everyLanguage()) {
        const DefaultLocale under(writer);
        for (const QDate& date : dates) {
            for (const QString& cell : {DateLanguage::write(date, Form::Cell), earlierCell(writer, date)}) {
                if (!readBack(cell, date, writer.bcp47Name()))
                    return;
                // No two languages write one cell for two dates.
                QCOMPARE(written.value(cell, date), date);
                written.insert(cell, date);
                writerOf.insert(cell, writer.bcp47Name());
            }
        }
    }
    for (const QLocale& reader : {QLocale::system(), QLocale::c(), QLocale("en_US"), QLocale("de_DE"),
                                  QLocale("pl_PL"), QLocale("teo_UG"), QLocale("fr_FR")}) {
        const DefaultLocale under(reader);
        for (auto it = written.cbegin(); it != written.cend(); ++it) {
            if (!readBack(it.key(), it.value(), writerOf.value(it.key())))
                return;
        }
    }
}

// The earlier program's cells of languages that now write English, whose names other
// languages give to other months, under their own desktops and others: the weekday tells.
void TestDateLanguage::weekdayTellsTheLanguage_data()
{
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QDate>("date");
    // "lut" is September elsewhere, "lip" June, "lis" October, "srp" July.
    QTest::newRow("Polish February") << "wt. - lut 10, 26" << QDate(2026, 2, 10);
    QTest::newRow("Polish July") << "wt. - lip 14, 26" << QDate(2026, 7, 14);
    QTest::newRow("Polish November") << QStringLiteral("czw. - lis 5, 26") << QDate(2026, 11, 5);
    QTest::newRow("Polish 31 July") << "pt. - lip 31, 26" << QDate(2026, 7, 31);
    QTest::newRow("Czech August") << QStringLiteral("\u00FAt - srp 11, 26") << QDate(2026, 8, 11);
    QTest::newRow("Czech November") << QStringLiteral("p\u00E1 - lis 6, 26") << QDate(2026, 11, 6);
    // Teso's May, English March.
    QTest::newRow("English March") << "Tue - Mar 3, 26" << QDate(2026, 3, 3);
    // Kaingang's month names start with a digit.
    QTest::newRow("Kaingang") << QStringLiteral("p\u00E9n. - 1Ky. 2, 26") << QDate(2026, 1, 2);
}

void TestDateLanguage::weekdayTellsTheLanguage()
{
    QFETCH(QString, cell);
    QFETCH(QDate, date);
    for (const char* name : {"pl_PL", "cs_CZ", "en_US", "C", "de_DE", "teo_UG", "hr_HR", "kgp_BR"}) {
        const DefaultLocale under{QLocale(QString::fromLatin1(name))};
        QVERIFY2(DateLanguage::read(cell, Today) == date, name);
    }
}

// What earlier versions wrote: each date's names judged alone, so some months in the
// desktop's names and some in English; the Catalan apostrophe plain or typographic.
void TestDateLanguage::earlierVersionsFiles_data()
{
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QDate>("date");
    QTest::newRow("German December") << "Sa. - Dez. 26, 26" << QDate(2026, 12, 26);
    QTest::newRow("German March") << QStringLiteral("Do. - M\u00E4rz 5, 26") << QDate(2026, 3, 5);
    QTest::newRow("German May") << "Fr. - Mai 15, 26" << QDate(2026, 5, 15);
    QTest::newRow("German June") << "Mo. - Juni 15, 26" << QDate(2026, 6, 15);
    QTest::newRow("German July") << "Mi. - Juli 15, 26" << QDate(2026, 7, 15);
    QTest::newRow("German September") << "Di. - Sept. 15, 26" << QDate(2026, 9, 15);
    QTest::newRow("German October") << "Do. - Okt. 15, 26" << QDate(2026, 10, 15);
    QTest::newRow("Catalan December") << "dt. - de des. 15, 26" << QDate(2026, 12, 15);
    QTest::newRow("Catalan April") << QStringLiteral("dc. - d\u2019abr. 15, 26") << QDate(2026, 4, 15);
    QTest::newRow("Catalan April, plain apostrophe") << "dc. - d'abr. 15, 26" << QDate(2026, 4, 15);
    QTest::newRow("Catalan March") << QStringLiteral("dj. - de mar\u00E7 5, 26") << QDate(2026, 3, 5);
    QTest::newRow("Vietnamese December") << "Th 3 - thg 12 15, 26" << QDate(2026, 12, 15);
    QTest::newRow("Vietnamese January") << "Th 5 - thg 1 15, 26" << QDate(2026, 1, 15);
    QTest::newRow("Finnish") << "ti - jouluk. 15, 26" << QDate(2026, 12, 15);
    QTest::newRow("French") << QStringLiteral("mar. - d\u00E9c. 15, 26") << QDate(2026, 12, 15);
    QTest::newRow("French February") << QStringLiteral("dim. - f\u00E9vr. 1, 26") << QDate(2026, 2, 1);
    QTest::newRow("Turkish January") << "Pzt - Oca 5, 26" << QDate(2026, 1, 5);
    QTest::newRow("Turkish in English") << "Thu - Feb 5, 26" << QDate(2026, 2, 5);
    // Qt's placeholders, written by the earlier program under an Occitan or Walloon desktop.
    QTest::newRow("Occitan January") << "Wed - M01 14, 26" << QDate(2026, 1, 14);
    QTest::newRow("Occitan December") << "Wed - M12 16, 26" << QDate(2026, 12, 16);
    QTest::newRow("Rombo January") << "Ijt - M1 5, 26" << QDate(2026, 1, 5);
}

void TestDateLanguage::earlierVersionsFiles()
{
    QFETCH(QString, cell);
    QFETCH(QDate, date);
    for (const char* name : {"en_US", "C", "ru_RU", "ja_JP", "de_DE", "ca_ES", "vi_VN", "fr_FR", "fi_FI",
                             "tr_TR", "oc_FR", "rof_TZ"}) {
        const DefaultLocale under{QLocale(QString::fromLatin1(name))};
        QVERIFY2(DateLanguage::read(cell, Today) == date, name);
    }
}

// A name two languages give to different months: the chosen language's month, then
// English's, then that of the language first in Qt's order.
void TestDateLanguage::spelledAlike_data()
{
    QTest::addColumn<QLocale>("reader");
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QDate>("date");
    // Portuguese and Galician October, Morisyen August.
    QTest::newRow("'out', English") << QLocale("en_US") << "x - out 5, 26" << QDate(2026, 10, 5);
    QTest::newRow("'out', Portuguese") << QLocale("pt_BR") << "x - out 5, 26" << QDate(2026, 10, 5);
    QTest::newRow("'out', Morisyen") << QLocale("mfe_MU") << "x - out 5, 26" << QDate(2026, 8, 5);
    // Short March in English, May in Teso.
    QTest::newRow("'Mar', English") << QLocale("en_US") << "x - Mar 5, 26" << QDate(2026, 3, 5);
    QTest::newRow("'Mar', German") << QLocale("de_DE") << "x - Mar 5, 26" << QDate(2026, 3, 5);
    QTest::newRow("'Mar', Teso") << QLocale("teo_UG") << "x - Mar 5, 26" << QDate(2026, 5, 5);
    // Friulian July, Luba-Katanga February: Friulian comes first.
    QTest::newRow("'Lui', English") << QLocale("en_US") << "x - Lui 5, 26" << QDate(2026, 7, 5);
    QTest::newRow("'Lui', Luba-Katanga") << QLocale("lu_CD") << "x - Lui 5, 26" << QDate(2026, 2, 5);
}

void TestDateLanguage::spelledAlike()
{
    QFETCH(QLocale, reader);
    QFETCH(QString, cell);
    QFETCH(QDate, date);
    const DefaultLocale under(reader);
    QCOMPARE(DateLanguage::read(cell, Today), std::optional<QDate>(date));
}

void TestDateLanguage::firstDayOfWeek_data()
{
    QTest::addColumn<QLocale>("desktop");
    QTest::addColumn<Qt::DayOfWeek>("first");
    QTest::newRow("English") << QLocale("en_US") << Qt::Sunday;
    QTest::newRow("C") << QLocale::c() << Qt::Sunday;
    // British English writes English names, whatever its own weeks.
    QTest::newRow("British English") << QLocale("en_GB") << Qt::Sunday;
    QTest::newRow("German") << QLocale("de_DE") << Qt::Monday;
    // English names, English weeks.
    QTest::newRow("Arabic") << QLocale("ar_EG") << Qt::Sunday;
    QTest::newRow("Persian") << QLocale("fa_IR") << Qt::Sunday;
    QTest::newRow("Russian") << QLocale("ru_RU") << Qt::Sunday;
    // English names for Qt's placeholders: Sunday, not Occitan's Monday.
    QTest::newRow("Occitan") << QLocale("oc_FR") << Qt::Sunday;
}

void TestDateLanguage::firstDayOfWeek()
{
    QFETCH(QLocale, desktop);
    QFETCH(Qt::DayOfWeek, first);
    const DefaultLocale under(desktop);
    QCOMPARE(DateLanguage::firstDayOfWeek(), first);
}

QTEST_GUILESS_MAIN(TestDateLanguage)
#include "tst_datelanguage.moc"
