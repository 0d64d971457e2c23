/*
 * Tests the stored-document lists (IncidHold.Flc for incident reports, ArchiveHold.Fla for
 * archives), the rules for report titles and archive names, and the save-step decisions. It also
 * tests how adding or deleting a document keeps its file and its list entry in step. Each test
 * seeds a TempProgramFolder with list bytes built by quoted(), reads a StoredDocumentList from it,
 * and checks both the items in memory and the bytes on disk. setWriteFault makes chosen writes
 * fail, which drives the rollback cases: a document written but not listed is removed again, and a
 * failed deletion leaves file and entry agreeing. The locale is fixed to US English for the whole
 * run.
 */
#include "common/QuotedListFile.h"
#include "common/ShownName.h"
#include "documents/Archives.h"
#include "documents/IncidentReports.h"
#include "documents/StoredDocumentList.h"
#include "support/TempProgramFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QtTest>

#include <memory>

namespace {

// The bytes of a quoted list file.
QByteArray quoted(const QList<QByteArray>& items)
{
    // Each item becomes one line wrapped in double quotes and ended by CRLF: {"a.Flc"} gives
    // "a.Flc" followed by \r\n.
    QByteArray out;
    for (const QByteArray& i : items)
        out += '"' + i + "\"\r\n";
    return out;
}

} // namespace

// Registers SaveStep with the meta-type system so it can be a QTest column and be read back with
// QFETCH.
Q_DECLARE_METATYPE(IncidentReports::SaveStep)

// The stored-document lists, the names of reports and archives, and their files.
class TestIncidentLogic : public QObject
{
    Q_OBJECT
private slots:
    // Runs once before every test. US English makes the month part of archive names Feb, Mar, Dec
    // and so on, as the archiveNames rows expect.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void listReadsSortedAndSkipsForeignNames();
    void listWritesWholeAndRemovesWhenEmpty();
    void reportTitles_data();
    void reportTitles();
    void typedTitleDropsWhatAListLineCannotHold();
    void saveSteps_data();
    void saveSteps();
    void unsavedEntries_data();
    void unsavedEntries();
    void newReportListedOnlyWhenWritten_data();
    void newReportListedOnlyWhenWritten();
    void deletingAReport();
    void deletionKeepsFileAndEntryTogether_data();
    void deletionKeepsFileAndEntryTogether();
    void aLineTheListCannotWriteBackIsLeftOut_data();
    void aLineTheListCannotWriteBackIsLeftOut();
    void archiveNames_data();
    void archiveNames();
    void archiveListedOnlyWhenWritten();
    void archiveReplacedKeepsTheList();
};

// The list file names three entries the report list refuses: one reaching outside the folder, the
// list file itself and one without the .Flc extension. read returns these in file order and keeps
// the rest sorted without regard to case, so alarm comes before Burglary.
void TestIncidentLogic::listReadsSortedAndSkipsForeignNames()
{
    TempProgramFolder tmp;
    tmp.put(QStringLiteral("IncidHold.Flc"),
            quoted({"Burglary.Flc", "alarm.Flc", "../Stat1.Flc", "IncidHold.Flc", "notes.txt", "fire drill.Flc"}));
    StoredDocumentList list = StoredDocumentList::incidentReports();
    const QStringList skipped = list.read(tmp.folder());
    QCOMPARE(skipped, (QStringList{"../Stat1.Flc", "IncidHold.Flc", "notes.txt"}));
    QCOMPARE(list.items(), (QStringList{"alarm.Flc", "Burglary.Flc", "fire drill.Flc"}));
    QCOMPARE(list.titles(), (QStringList{"alarm", "Burglary", "fire drill"}));
    // Title lookup trims spaces and ignores case but needs the whole title, so fire alone matches
    // nothing.
    QCOMPARE(list.indexOfTitle(QStringLiteral("  FIRE DRILL ")), 2);
    QCOMPARE(list.indexOfTitle(QStringLiteral("fire")), -1);
    // add returns the sorted position: Cellar flood falls between Burglary and fire drill, at
    // index 2.
    QCOMPARE(list.add(QStringLiteral("Cellar flood.Flc")), 2);

    // The archive list reads ArchiveHold.Fla, which this folder lacks. An absent list reads as
    // empty, with nothing skipped.
    StoredDocumentList none = StoredDocumentList::archives();
    QVERIFY(none.read(tmp.folder()).isEmpty());
    QVERIFY(none.isEmpty());
}

void TestIncidentLogic::listWritesWholeAndRemovesWhenEmpty()
{
    TempProgramFolder tmp;
    StoredDocumentList list = StoredDocumentList::archives();
    list.add(QStringLiteral("Sanction Policy Feb-23-21.Fla"));
    list.add(QStringLiteral("Disaster Recovery Plan Feb-23-21.Fla"));
    QVERIFY(list.write(tmp.folder()).ok());
    // write stores the list sorted whatever the order of add, so Disaster comes before Sanction.
    QCOMPARE(tmp.bytes(QStringLiteral("ArchiveHold.Fla")),
             quoted({"Disaster Recovery Plan Feb-23-21.Fla", "Sanction Policy Feb-23-21.Fla"}));
    list.removeAt(0);
    list.removeAt(0);
    // An emptied list is not written as an empty file; its file is deleted instead.
    QVERIFY(list.write(tmp.folder()).ok());
    QVERIFY(!tmp.has(QStringLiteral("ArchiveHold.Fla")));
    // Nothing to remove is no failure.
    QVERIFY(list.write(tmp.folder()).ok());
}

// titleRefusal accepts up to 35 characters. It refuses path separators, dot names, colons, quotes,
// control characters, the list's own name in any case, and characters the rows call not Western
// European.
void TestIncidentLogic::reportTitles_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("plain") << "Fire Drill" << true;
    QTest::newRow("35 characters") << QString(35, u'x') << true;
    QTest::newRow("accented") << QStringLiteral("R\u00e9sum\u00e9 of events") << true;
    QTest::newRow("36 characters") << QString(36, u'x') << false;
    QTest::newRow("slash") << "Server/room" << false;
    QTest::newRow("backslash") << "Server\\room" << false;
    QTest::newRow("parent folder") << ".." << false;
    QTest::newRow("current folder") << "." << false;
    QTest::newRow("colon") << "Break-in 10:30" << false;
    QTest::newRow("quote") << "The \"event\"" << false;
    QTest::newRow("tab") << "a\tb" << false;
    QTest::newRow("the report list") << "IncidHold" << false;
    QTest::newRow("the report list, other case") << "incidhold" << false;
    QTest::newRow("not Western European") << QStringLiteral("\u4e2d") << false;
    QTest::newRow("NUL") << QString::fromLatin1("Fire\0Drill", 10) << false;
    QTest::newRow("escape") << QStringLiteral("Fire\x1b Drill") << false;
    // This title is both too long and holds a NUL, and its message must still show the whole title
    // in printable form.
    QTest::newRow("36 characters, one a NUL")
        << QString::fromLatin1("Fire\0Drill", 10).leftJustified(36, u'x') << false;
}

void TestIncidentLogic::reportTitles()
{
    QFETCH(QString, title);
    QFETCH(bool, accepted);
    const QString why = IncidentReports::titleRefusal(title);
    QVERIFY2(why.isEmpty() == accepted, qPrintable(why));
    if (accepted)
        return;
    // The message shows the whole title, a character that would not show written out,
    // and never anything that would end the message early.
    const QString shown = ShownName::of(title.trimmed());
    // The title is trimmed before ShownName renders it, and the message must hold that rendering
    // between [ and ].
    QVERIFY2(why.contains(QStringLiteral("[ ") + shown + QStringLiteral(" ]")), qPrintable(why));
    for (QChar c : why)
        QVERIFY2(c.unicode() >= 0x20 || c == u'\n', qPrintable(why));
}

void TestIncidentLogic::typedTitleDropsWhatAListLineCannotHold()
{
    // Quotes, the tab, CR and LF are removed outright, joining the words around them. The trailing
    // space stays, so typedTitle does not trim.
    QCOMPARE(IncidentReports::typedTitle(QStringLiteral("The \"big\"\tfire\r\ndrill ")),
             QStringLiteral("The bigfiredrill "));
    QCOMPARE(IncidentReports::typedTitle(QStringLiteral("Fire Drill")), QStringLiteral("Fire Drill"));
}

// Row names give each mode: 0 no report, 1 picker only, 2 template, 3 opened, 4 pasted. Rows with
// dirty 22 are the ones whose names speak of a new title typed, and they store a titled report
// even when both blank flags are set.
void TestIncidentLogic::saveSteps_data()
{
    using Step = IncidentReports::SaveStep;
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("dirty");
    QTest::addColumn<bool>("titleBlank");
    QTest::addColumn<bool>("reportBlank");
    QTest::addColumn<bool>("reportOpen");
    QTest::addColumn<Step>("step");
    QTest::newRow("no report, nothing typed") << 0 << 0 << false << false << false << Step::Nothing;
    QTest::newRow("no report, typed") << 0 << 1 << false << false << false << Step::NoReport;
    QTest::newRow("picker only, nothing typed") << 1 << 0 << false << false << false << Step::Nothing;
    QTest::newRow("picker only, typed") << 1 << 1 << false << false << false << Step::NoReport;
    QTest::newRow("picker only, new title typed") << 1 << 22 << true << true << false << Step::StoreTitled;
    QTest::newRow("template without title") << 2 << 1 << true << false << false << Step::TitleMissing;
    QTest::newRow("template with title") << 2 << 0 << false << true << false << Step::StoreTitled;
    QTest::newRow("opened, unchanged") << 3 << 0 << true << false << true << Step::Nothing;
    QTest::newRow("opened, changed") << 3 << 1 << true << false << true << Step::UpdateOpened;
    // Mode 3 with reportOpen false is treated as no report, even though something was typed.
    QTest::newRow("opened one let go, typed") << 3 << 1 << true << false << false << Step::NoReport;
    QTest::newRow("opened, new title typed in the picker") << 3 << 22 << true << false << true
                                                           << Step::StoreTitled;
    // A paste needs both a title and text; missing either one gives PastedIncomplete.
    QTest::newRow("pasted without title") << 4 << 1 << true << false << false << Step::PastedIncomplete;
    QTest::newRow("pasted without text") << 4 << 1 << false << true << false << Step::PastedIncomplete;
    QTest::newRow("pasted, complete") << 4 << 1 << false << false << false << Step::StoreTitled;
}

void TestIncidentLogic::saveSteps()
{
    QFETCH(int, mode);
    QFETCH(int, dirty);
    QFETCH(bool, titleBlank);
    QFETCH(bool, reportBlank);
    QFETCH(bool, reportOpen);
    QFETCH(IncidentReports::SaveStep, step);
    QCOMPARE(IncidentReports::saveStep(mode, dirty, titleBlank, reportBlank, reportOpen), step);
}

// dirty 22 counts as unsaved only while the report box holds text, whereas dirty 1 counts even
// over a blank box.
void TestIncidentLogic::unsavedEntries_data()
{
    QTest::addColumn<int>("dirty");
    QTest::addColumn<bool>("reportBlank");
    QTest::addColumn<bool>("unsaved");
    QTest::newRow("nothing") << 0 << false << false;
    QTest::newRow("typed") << 1 << false << true;
    QTest::newRow("typed, box blank") << 1 << true << true;
    QTest::newRow("new title over a report") << 22 << false << true;
    QTest::newRow("new title, no report") << 22 << true << false;
}

void TestIncidentLogic::unsavedEntries()
{
    QFETCH(int, dirty);
    QFETCH(bool, reportBlank);
    QFETCH(bool, unsaved);
    QCOMPARE(IncidentReports::unsavedEntries(dirty, reportBlank), unsaved);
}

void TestIncidentLogic::newReportListedOnlyWhenWritten_data()
{
    QTest::addColumn<QString>("failing"); // the write that fails, empty for none
    QTest::newRow("both written") << "";
    QTest::newRow("report fails") << "Fire Drill.Flc";
    QTest::newRow("list fails") << "IncidHold.Flc";
}

void TestIncidentLogic::newReportListedOnlyWhenWritten()
{
    QFETCH(QString, failing);
    TempProgramFolder tmp;
    const QByteArray oldList = quoted({"alarm.Flc"});
    tmp.put(QStringLiteral("IncidHold.Flc"), oldList);
    tmp.put(QStringLiteral("alarm.Flc"), "{\\rtf1 a}");
    // The hook is asked before each write and fails the write whose file name equals the row's
    // failing name.
    tmp.folder().setWriteFault([failing](const QString& name) { return name == failing; });
    StoredDocumentList list = StoredDocumentList::incidentReports();
    list.read(tmp.folder());
    int index = -1;
    // The title carries surrounding spaces, yet the file is Fire Drill.Flc, so storeNew trims it.
    // index receives its sorted place after alarm.Flc.
    const StoredChange r = IncidentReports::storeNew(tmp.folder(), list, QStringLiteral("  Fire Drill "),
                                                     "{\\rtf1 smoke}", &index);
    QCOMPARE(r.ok(), failing.isEmpty());
    if (failing.isEmpty()) {
        QCOMPARE(index, 1);
        QCOMPARE(tmp.bytes(QStringLiteral("Fire Drill.Flc")), QByteArray("{\\rtf1 smoke}"));
        QCOMPARE(tmp.bytes(QStringLiteral("IncidHold.Flc")), quoted({"alarm.Flc", "Fire Drill.Flc"}));
        return;
    }
    // On either failure the list file keeps its old bytes and the list in memory keeps its old
    // items.
    QCOMPARE(tmp.bytes(QStringLiteral("IncidHold.Flc")), oldList);
    QCOMPARE(list.items(), QStringList{QStringLiteral("alarm.Flc")});
    // No report is left behind that the list does not name, and the message says what
    // became of it.
    QCOMPARE(tmp.files(), (QStringList{"IncidHold.Flc", "alarm.Flc"}));
    // When the list write fails, the report had already been written and is removed again. The
    // message says so and ends with the disk's refusal text.
    if (failing == u"IncidHold.Flc")
        QCOMPARE(r.message(),
                 QStringLiteral("Fire Drill.Flc was written, but IncidHold.Flc could not be written, "
                                "so Fire Drill.Flc was removed again. Nothing was saved, and the list "
                                "is as it was.\nThe disk refused the write."));
    else
        QVERIFY2(r.message().contains(QStringLiteral("Could not save Fire Drill.Flc")),
                 qPrintable(r.message()));
}

// Gone.Flc is listed but has no file, and removing it still succeeds and rewrites the list.
// Removing the last entry then deletes the report and, since the list is empty, IncidHold.Flc as
// well.
void TestIncidentLogic::deletingAReport()
{
    TempProgramFolder tmp;
    tmp.put(QStringLiteral("IncidHold.Flc"), quoted({"alarm.Flc", "Gone.Flc"}));
    tmp.put(QStringLiteral("alarm.Flc"), "{\\rtf1 a}");
    StoredDocumentList list = StoredDocumentList::incidentReports();
    list.read(tmp.folder());
    // A report whose file is already gone still leaves the list.
    QVERIFY(list.removeDocument(tmp.folder(), 1).ok());
    QCOMPARE(tmp.bytes(QStringLiteral("IncidHold.Flc")), quoted({"alarm.Flc"}));
    QVERIFY(list.removeDocument(tmp.folder(), 0).ok());
    QVERIFY(!tmp.has(QStringLiteral("alarm.Flc")));
    QVERIFY(!tmp.has(QStringLiteral("IncidHold.Flc")));
    QVERIFY(list.isEmpty());
}

void TestIncidentLogic::deletionKeepsFileAndEntryTogether_data()
{
    QTest::addColumn<QString>("stuck"); // "list": the list cannot be written; "file": the report
                                        // cannot be deleted; "both": nor the list restored
    QTest::addColumn<QByteArray>("listAfter");
    QTest::addColumn<QString>("message");
    // both is the list before deletion. The rows that expect it show the list either never changed
    // or was put back.
    const QByteArray both = quoted({"alarm.Flc", "Burglary.Flc"});
    QTest::newRow("the list cannot be written")
        << "list" << both
        << "Nothing was deleted: IncidHold.Flc could not be written, so alarm.Flc is still there and still "
           "listed.\nThe disk refused the write.";
    QTest::newRow("the report cannot be deleted")
        << "file" << both
        << "Nothing was deleted: alarm.Flc could not be deleted, so it is still there and still listed.";
    QTest::newRow("the report cannot be deleted, nor the list put back")
        << "both" << quoted({"Burglary.Flc"})
        << "alarm.Flc could not be deleted, and IncidHold.Flc could not be written, so it stays in the "
           "program "
           "folder without being listed.\nThe disk refused the write.";
}

// A deletion that cannot finish never leaves an entry whose report it deleted.
void TestIncidentLogic::deletionKeepsFileAndEntryTogether()
{
    QFETCH(QString, stuck);
    QFETCH(QByteArray, listAfter);
    QFETCH(QString, message);
    TempProgramFolder tmp;
    tmp.put(QStringLiteral("IncidHold.Flc"), quoted({"alarm.Flc", "Burglary.Flc"}));
    tmp.put(QStringLiteral("Burglary.Flc"), "{\\rtf1 b}");
    // A report that cannot be deleted: a folder of its name, with something in it.
    if (stuck == u"list") {
        tmp.put(QStringLiteral("alarm.Flc"), "{\\rtf1 a}");
    } else {
        // mkpath makes alarm.Flc a folder with a subfolder inside, which deleting a file cannot
        // remove.
        QVERIFY(QDir(tmp.path()).mkpath(QStringLiteral("alarm.Flc/inside")));
    }
    StoredDocumentList list = StoredDocumentList::incidentReports();
    list.read(tmp.folder());
    // The lambda is not mutable, so it counts list writes through a shared pointer it captures by
    // value, and every call sees the same count.
    auto listWrites = std::make_shared<int>(0);
    tmp.folder().setWriteFault([stuck, listWrites](const QString& name) {
        if (name != QStringLiteral("IncidHold.Flc"))
            return false;
        ++*listWrites;
        // list fails every list write, while both lets the first list write through and fails the
        // second. As the expected bytes show, removeDocument first writes the list without
        // alarm.Flc, then tries the deletion, and on failure writes the entry back. That
        // write-back is the one that fails.
        return stuck == u"list" || (stuck == u"both" && *listWrites == 2);
    });
    const StoredChange r = list.removeDocument(tmp.folder(), 0);
    QVERIFY(!r.ok());
    QCOMPARE(r.message(), message);
    QCOMPARE(tmp.bytes(QStringLiteral("IncidHold.Flc")), listAfter);
    // alarm.Flc survives: as a file in the list row, and as a folder in the other rows.
    QVERIFY(tmp.has(QStringLiteral("alarm.Flc")) ||
            QFileInfo(tmp.path() + QStringLiteral("/alarm.Flc")).isDir());
    // The list in memory is the list on disk.
    QByteArray written;
    // Encoding the items in memory must give exactly the bytes on disk, so memory and disk agree
    // after the failure.
    QCOMPARE(QuotedListFile::encode(list.items(), &written), WriteResult::Ok);
    QCOMPARE(written, listAfter);
}

void TestIncidentLogic::aLineTheListCannotWriteBackIsLeftOut_data()
{
    QTest::addColumn<QString>("listFile");
    QTest::addColumn<QString>("ext");
    QTest::newRow("incident reports") << "IncidHold.Flc"
                                      << "Flc";
    QTest::newRow("archives") << "ArchiveHold.Fla"
                              << "Fla";
}

// A line outside the quoted form hands over a name with a quote in it. Taken in, it would
// make every later write of the list fail, after the report's own file was written or
// deleted.
void TestIncidentLogic::aLineTheListCannotWriteBackIsLeftOut()
{
    QFETCH(QString, listFile);
    QFETCH(QString, ext);
    const QByteArray e = ext.toLatin1();
    const QByteArray fixture = "\"Alpha." + e + "\"\r\nZed\"name." + e + "\r\n";
    QCOMPARE(fixture.size(), 27);
    TempProgramFolder tmp;
    tmp.put(listFile, fixture);
    tmp.put("Alpha." + ext, "{\\rtf1 a}");
    // The list is built straight from the list file's name and extension, so both rows exercise
    // the same code.
    StoredDocumentList list(listFile, u'.' + ext);
    const QStringList skipped = list.read(tmp.folder());
    QCOMPARE(skipped, QStringList{"Zed\"name." + ext});
    QCOMPARE(list.items(), QStringList{"Alpha." + ext});
    // skippedText turns the skipped names into a message that lists them after left out:.
    QVERIFY(list.skippedText(skipped).contains(QStringLiteral("left out:\nZed\"name.") + ext));

    // Once the bad line is left out, adding and removing write only quoted lines, and
    // removeDocument deletes Alpha's file.
    QVERIFY(list.addDocument(tmp.folder(), "Beta." + ext, "{\\rtf1 b}").ok());
    QCOMPARE(tmp.bytes(listFile), "\"Alpha." + e + "\"\r\n\"Beta." + e + "\"\r\n");
    QVERIFY(list.removeDocument(tmp.folder(), 0).ok());
    QCOMPARE(tmp.bytes(listFile), "\"Beta." + e + "\"\r\n");
    QVERIFY(!tmp.has("Alpha." + ext));
}

// archiveTitle takes a title and a kind, and archiveName adds a space and the date as Mon-dd-yy.
// Of the kind 1 rows, only Risk Analysis gains Policy. The title part is cut to 28 characters with
// trailing spaces dropped, and a slash becomes a hyphen.
void TestIncidentLogic::archiveNames_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("name");
    QTest::newRow("a policy") << "Sanction Policy" << 1 << QDate(2021, 2, 23) << "Sanction Policy Feb-23-21";
    QTest::newRow("the Risk Analysis policy") << " Risk Analysis " << 1 << QDate(2022, 3, 5)
                                              << "Risk Analysis Policy Mar-05-22";
    QTest::newRow("a worksheet titled Risk Analysis") << "Risk Analysis" << 2 << QDate(2022, 3, 5)
                                                      << "Risk Analysis Mar-05-22";
    QTest::newRow("a worksheet") << "Vendor Review" << 2 << QDate(2013, 12, 1) << "Vendor Review Dec-01-13";
    QTest::newRow("the plan") << "Disaster Recovery Plan" << 1 << QDate(2013, 6, 5)
                              << "Disaster Recovery Plan Jun-05-13";
    // The first 28 characters of Protection from Malicious Software end at So.
    QTest::newRow("cut at 28") << "Protection from Malicious Software" << 1 << QDate(2021, 2, 23)
                               << "Protection from Malicious So Feb-23-21";
    // The first 28 characters end in a space, which is trimmed before the date.
    QTest::newRow("cut, then trimmed") << "Business Associate Contract  and more" << 1 << QDate(2021, 2, 23)
                                       << "Business Associate Contract Feb-23-21";
    // Authorization and-or Supervi is the 28 characters left once the slash is a hyphen.
    QTest::newRow("a slash in the title") << "Authorization and/or Supervision" << 1 << QDate(2021, 2, 23)
                                          << "Authorization and-or Supervi Feb-23-21";
}

void TestIncidentLogic::archiveNames()
{
    QFETCH(QString, title);
    QFETCH(int, kind);
    QFETCH(QDate, date);
    QFETCH(QString, name);
    QCOMPARE(Archives::archiveName(Archives::archiveTitle(title, kind), date), name);
}

void TestIncidentLogic::archiveListedOnlyWhenWritten()
{
    TempProgramFolder tmp;
    StoredDocumentList list = StoredDocumentList::archives();
    // Every .Fla write except the list fails, so the archive itself cannot be written, and nothing
    // is listed or left behind.
    tmp.folder().setWriteFault([](const QString& name) { return name.endsWith(QStringLiteral(".Fla")) &&
                                                                name != QStringLiteral("ArchiveHold.Fla"); });
    QVERIFY(!Archives::create(tmp.folder(), list, QStringLiteral("Vendor Review Dec-01-13"), "{\\rtf1 v}", false).ok());
    QVERIFY(list.isEmpty());
    QVERIFY(tmp.files().isEmpty());

    // A list that cannot be written takes the archive back: no file nobody can find.
    tmp.folder().setWriteFault([](const QString& name) { return name == QStringLiteral("ArchiveHold.Fla"); });
    // Now only the list write fails: the archive already written is deleted again, and the folder
    // stays empty.
    QVERIFY(!Archives::create(tmp.folder(), list, QStringLiteral("Vendor Review Dec-01-13"), "{\\rtf1 v}", false).ok());
    QVERIFY(list.isEmpty());
    QVERIFY(tmp.files().isEmpty());

    // An empty hook clears the faults, so the archive is written and listed.
    tmp.folder().setWriteFault({});
    QVERIFY(Archives::create(tmp.folder(), list, QStringLiteral("Vendor Review Dec-01-13"), "{\\rtf1 v}", false).ok());
    QCOMPARE(tmp.bytes(QStringLiteral("Vendor Review Dec-01-13.Fla")), QByteArray("{\\rtf1 v}"));
    QCOMPARE(tmp.bytes(QStringLiteral("ArchiveHold.Fla")), quoted({"Vendor Review Dec-01-13.Fla"}));
}

void TestIncidentLogic::archiveReplacedKeepsTheList()
{
    TempProgramFolder tmp;
    tmp.put(QStringLiteral("ArchiveHold.Fla"), quoted({"vendor review Dec-01-13.Fla"}));
    tmp.put(QStringLiteral("vendor review Dec-01-13.Fla"), "{\\rtf1 old}");
    StoredDocumentList list = StoredDocumentList::archives();
    list.read(tmp.folder());
    // The lower-case entry is found despite the different case and the surrounding spaces.
    QCOMPARE(list.indexOfTitle(QStringLiteral(" Vendor Review Dec-01-13 ")), 0);
    // With the last argument true, create writes over the existing file under its spelling on
    // disk, and the list keeps its one entry.
    QVERIFY(Archives::create(tmp.folder(), list, QStringLiteral("Vendor Review Dec-01-13"), "{\\rtf1 new}", true).ok());
    // Written over the file as it is spelled on disk; no second file, the list unchanged.
    QCOMPARE(tmp.files(), (QStringList{"ArchiveHold.Fla", "vendor review Dec-01-13.Fla"}));
    QCOMPARE(tmp.bytes(QStringLiteral("vendor review Dec-01-13.Fla")), QByteArray("{\\rtf1 new}"));
    QCOMPARE(tmp.bytes(QStringLiteral("ArchiveHold.Fla")), quoted({"vendor review Dec-01-13.Fla"}));
    // viewerText appends \n\r, the label with two spaces after it, and the archive name to the
    // given text.
    QCOMPARE(Archives::viewerText(QStringLiteral("text"), QStringLiteral("Vendor Review Dec-01-13")),
             QStringLiteral("text\n\rArchive Document/Date of Archive:  Vendor Review Dec-01-13"));
}

QTEST_GUILESS_MAIN(TestIncidentLogic)
#include "tst_incidentlogic.moc"
