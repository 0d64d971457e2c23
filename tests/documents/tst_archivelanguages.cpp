#include "common/Win1252.h"
#include "documents/Archives.h"
#include "documents/StoredDocumentList.h"
#include "support/ScriptedPrompts.h"
#include "support/TempProgramFolder.h"

#include <QLocale>
#include <QProcess>
#include <QtTest>

namespace {

const QString MakeTitle = QStringLiteral("Make Archive Copy of Policies, Rish Analysis, Incident Reports");
// Set only in the copy of this test that a row starts under another desktop language:
// the program folder it archives into.
const char* const ChildFolder = "KESTRUNE_TEST_ARCHIVE_FOLDER";

// Archives the policy as the Options menu does, the question answered Yes; its text must
// name the archive that is then written.
void archivePolicy(const ProgramFolder& folder, const QDate& today)
{
    StoredDocumentList list = StoredDocumentList::archives();
    list.read(folder);
    const QString name = Archives::archiveName(QStringLiteral("Sanction Policy"), today);
    ScriptedPrompts prompts;
    prompts.expect(PromptIcon::Question, MakeTitle,
                   QStringLiteral("Make Archive Copy of [ ") + name + QStringLiteral(" ]?"),
                   PromptAnswer::Yes);
    const Archives::Made made = Archives::make(folder, list, name, "{\\rtf1 sanctions}", prompts);
    QVERIFY2(prompts.problems().isEmpty(), qPrintable(prompts.problems().join(u'\n')));
    QVERIFY(!made.declined);
    QVERIFY2(made.write.ok(), qPrintable(made.write.message()));
}

// The list line of an archive, in the bytes of the program's code page.
QByteArray listLine(const QString& fileName)
{
    return '"' + Win1252::encode(fileName).value_or("(cannot be encoded)") + "\"\r\n";
}

} // namespace

// An archive's name carries the day's date in the user's language, and the list of
// archives holds only the program's code page: under every desktop language the archive
// is written and listed, its month in English where the language's names cannot be held.
class TestArchiveLanguages : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { QLocale::setDefault(QLocale::c()); }
    void writtenAndListedUnderEachLanguage_data();
    void writtenAndListedUnderEachLanguage();
    void writtenAndListedUnderTheDesktopLanguage_data();
    void writtenAndListedUnderTheDesktopLanguage();
};

void TestArchiveLanguages::writtenAndListedUnderEachLanguage_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QString>("file");
    QTest::newRow("Japanese") << QLocale(QLocale::Japanese, QLocale::Japan) << QDate(2026, 12, 15)
                              << "Sanction Policy Dec-15-26.Fla";
    QTest::newRow("Russian") << QLocale(QLocale::Russian, QLocale::Russia) << QDate(2026, 12, 15)
                             << "Sanction Policy Dec-15-26.Fla";
    QTest::newRow("Greek") << QLocale(QLocale::Greek, QLocale::Greece) << QDate(2021, 2, 23)
                           << "Sanction Policy Feb-23-21.Fla";
    // Names and digits of its own script as well.
    QTest::newRow("Arabic, Egypt") << QLocale(QLocale::Arabic, QLocale::Egypt) << QDate(2021, 2, 23)
                                   << "Sanction Policy Feb-23-21.Fla";
    // Names the code page holds stay the language's own.
    QTest::newRow("German") << QLocale(QLocale::German, QLocale::Germany) << QDate(2026, 3, 5)
                            << QStringLiteral("Sanction Policy M\u00e4rz-05-26.Fla");
    QTest::newRow("English") << QLocale(QLocale::English, QLocale::UnitedStates) << QDate(2021, 2, 23)
                             << "Sanction Policy Feb-23-21.Fla";
}

void TestArchiveLanguages::writtenAndListedUnderEachLanguage()
{
    QFETCH(QLocale, locale);
    QFETCH(QDate, today);
    QFETCH(QString, file);
    QLocale::setDefault(locale);
    TempProgramFolder tmp;
    // An archive listed already stays, and the new one is sorted in beside it.
    tmp.put(QStringLiteral("ArchiveHold.Fla"), "\"Access Control Policy Jan-04-21.Fla\"\r\n");
    tmp.put(QStringLiteral("Access Control Policy Jan-04-21.Fla"), "{\\rtf1 access}");
    archivePolicy(tmp.folder(), today);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(tmp.files(), (QStringList{"Access Control Policy Jan-04-21.Fla", "ArchiveHold.Fla", file}));
    QCOMPARE(tmp.bytes(file), QByteArray("{\\rtf1 sanctions}"));
    QCOMPARE(tmp.bytes(QStringLiteral("ArchiveHold.Fla")),
             "\"Access Control Policy Jan-04-21.Fla\"\r\n" + listLine(file));
}

// The same through the language the desktop gives the program (LANG), not one the test
// sets: this test runs itself once more with that environment for each row.
void TestArchiveLanguages::writtenAndListedUnderTheDesktopLanguage_data()
{
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QString>("localeName");
    QTest::addColumn<QString>("file");
    QTest::newRow("ja_JP") << "ja_JP.UTF-8"
                           << "ja_JP"
                           << "Sanction Policy Dec-15-26.Fla";
    QTest::newRow("ru_RU") << "ru_RU.UTF-8"
                           << "ru_RU"
                           << "Sanction Policy Dec-15-26.Fla";
    QTest::newRow("el_GR") << "el_GR.UTF-8"
                           << "el_GR"
                           << "Sanction Policy Dec-15-26.Fla";
    QTest::newRow("de_DE") << "de_DE.UTF-8"
                           << "de_DE"
                           << "Sanction Policy Dez.-15-26.Fla";
}

void TestArchiveLanguages::writtenAndListedUnderTheDesktopLanguage()
{
    QFETCH(QString, lang);
    QFETCH(QString, localeName);
    QFETCH(QString, file);
    const QDate today(2026, 12, 15);
    if (qEnvironmentVariableIsSet(ChildFolder)) {
        // The copy started under the row's language.
        QCOMPARE(QLocale::system().name(), localeName);
        QCOMPARE(QLocale().name(), localeName);
        archivePolicy(ProgramFolder(qEnvironmentVariable(ChildFolder)), today);
        return;
    }
    TempProgramFolder tmp;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"LC_ALL", "LC_TIME", "LC_NUMERIC", "LC_MESSAGES", "LANGUAGE"})
        env.remove(QString::fromLatin1(name));
    env.insert(QStringLiteral("LANG"), lang);
    env.insert(QString::fromLatin1(ChildFolder), tmp.path());
    QProcess child;
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("writtenAndListedUnderTheDesktopLanguage:") +
                 QString::fromLatin1(QTest::currentDataTag())});
    QVERIFY(child.waitForFinished(60000));
    const QString output = QString::fromLocal8Bit(child.readAll());
    QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, qPrintable(output));
    QCOMPARE(tmp.files(), (QStringList{"ArchiveHold.Fla", file}));
    QCOMPARE(tmp.bytes(file), QByteArray("{\\rtf1 sanctions}"));
    QCOMPARE(tmp.bytes(QStringLiteral("ArchiveHold.Fla")), listLine(file));
}

QTEST_GUILESS_MAIN(TestArchiveLanguages)
#include "tst_archivelanguages.moc"
