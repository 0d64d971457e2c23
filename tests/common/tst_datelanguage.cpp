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

// Languages whose names the code page holds but whose cells the reader could not take
// back: their month names hold a hyphen, the mark that ends a cell's day name.
const QStringList UnreadableLanguages{QStringLiteral("gv")};

// Month names that two languages give to different months, as the languages the program
// writes whole spell them.
const QStringList SpelledAlike{"ful", "kan", "kas", "kwa",      "lui", "mar",
                               "mat", "mfu", "nya", "nyakanga", "out", "rar"};

bool holdsSpelledAlike(const QString& text)
{
    static const QRegularExpression words(QStringLiteral("\\p{L}+"));
    for (auto it = words.globalMatch(text.toLower()); it.hasNext();) {
        if (SpelledAlike.contains(it.next().captured()))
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
    void readBackUnderEveryLanguage();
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
        QVERIFY2(own || english, name);
        if (!own)
            QVERIFY2(!ownHeld || UnreadableLanguages.contains(desktop.bcp47Name()), name);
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

// A cell written under every language is read back under every other as its date, but
// for the names two languages give to different months (see spelledAlike). Readers with
// the same month names read alike, so one of each stands for all.
void TestDateLanguage::readBackUnderEveryLanguage()
{
    QHash<QString, QDate> written;
    QHash<QString, QString> writer;
    QList<QLocale> readers{QLocale::c()};
    QSet<QString> readerNames;
    for (const QLocale& desktop : everyLanguage()) {
        const DefaultLocale under(desktop);
        for (const QDate& date : everyMonthAndWeekday()) {
            const QString cell = DateLanguage::write(date, Form::Cell);
            written.insert(cell, date);
            writer.insert(cell, desktop.bcp47Name());
        }
        QString months;
        for (int m = 1; m <= 12; ++m) {
            for (QLocale::FormatType type : {QLocale::LongFormat, QLocale::ShortFormat})
                months += desktop.monthName(m, type) + u'|' + desktop.standaloneMonthName(m, type) + u'|';
        }
        if (DateLanguage::chosen() == desktop && !readerNames.contains(months)) {
            readerNames.insert(months);
            readers.append(desktop);
        }
    }
    for (const QLocale& reader : readers) {
        const DefaultLocale under(reader);
        for (auto it = written.cbegin(); it != written.cend(); ++it) {
            const std::optional<QDate> date = DateLanguage::read(it.key(), Today);
            if (date == it.value())
                continue;
            QVERIFY2(holdsSpelledAlike(it.key()) && reader.bcp47Name() != writer.value(it.key()),
                     qPrintable(QStringLiteral("%1 written under %2, read under %3 as %4")
                                    .arg(it.key(), writer.value(it.key()), reader.bcp47Name(),
                                         date.value_or(QDate()).toString(Qt::ISODate))));
        }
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
}

void TestDateLanguage::earlierVersionsFiles()
{
    QFETCH(QString, cell);
    QFETCH(QDate, date);
    for (const char* name :
         {"en_US", "C", "ru_RU", "ja_JP", "de_DE", "ca_ES", "vi_VN", "fr_FR", "fi_FI", "tr_TR"}) {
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
    QTest::newRow("German") << QLocale("de_DE") << Qt::Monday;
    // English names, English weeks.
    QTest::newRow("Arabic") << QLocale("ar_EG") << Qt::Sunday;
    QTest::newRow("Persian") << QLocale("fa_IR") << Qt::Sunday;
    QTest::newRow("Russian") << QLocale("ru_RU") << Qt::Sunday;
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
