#include "common/NameWildcard.h"
#include "common/ProgramFolder.h"
#include "support/TempProgramFolder.h"

#include <QtTest>

class TestProgramFolder : public QObject
{
    Q_OBJECT
private slots:
    void findsFilesWhateverTheirCase();
    void saveNeverMakesASecondSpelling();
    void newFileTakesTheSpellingAskedFor();
    void bareNames_data();
    void bareNames();
    void refusesToWriteShippedContent_data();
    void refusesToWriteShippedContent();
    void wildcards_data();
    void wildcards();
    void wildcardPatterns_data();
    void wildcardPatterns();
    void removesByAnyCase();
};

void TestProgramFolder::findsFilesWhateverTheirCase()
{
    TempProgramFolder tmp;
    tmp.put("GCOLOR1.FLS", "x");
    QCOMPARE(tmp.folder().existingName(u"Gcolor1.Fls"), QStringLiteral("GCOLOR1.FLS"));
    QCOMPARE(tmp.folder().existingName(u"GColor1.Fls"), QStringLiteral("GCOLOR1.FLS"));
    QVERIFY(tmp.folder().exists(u"gcolor1.fls"));
    QCOMPARE(tmp.folder().readAll(u"gColor1.fLS").value_or(""), QByteArray("x"));
    QVERIFY(!tmp.folder().readAll(u"Missing.Fil").has_value());
}

void TestProgramFolder::saveNeverMakesASecondSpelling()
{
    TempProgramFolder tmp;
    tmp.put("stat1.fil", "old");
    QVERIFY(tmp.folder().writeAll(u"Stat1.Fil", "new").ok());
    QCOMPARE(tmp.files(), QStringList{"stat1.fil"});
    QCOMPARE(tmp.bytes("stat1.fil"), QByteArray("new"));
}

void TestProgramFolder::newFileTakesTheSpellingAskedFor()
{
    TempProgramFolder tmp;
    QVERIFY(tmp.folder().writeAll(u"TODOActv.FIL", "").ok());
    QCOMPARE(tmp.files(), QStringList{"TODOActv.FIL"});
}

void TestProgramFolder::bareNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("bare");
    QTest::newRow("plain") << "Stat1.Fil" << true;
    QTest::newRow("blanks inside") << "My Report.Flc" << true;
    QTest::newRow("slash") << "../Stat1.Fil" << false;
    QTest::newRow("backslash") << "a\\b.Fil" << false;
    QTest::newRow("dot") << "." << false;
    QTest::newRow("dot dot") << ".." << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("control char") << "a\tb.Fil" << false;
}

void TestProgramFolder::bareNames()
{
    QFETCH(QString, name);
    QFETCH(bool, bare);
    QCOMPARE(ProgramFolder::isBareName(name), bare);
    TempProgramFolder tmp;
    const WriteResult r = tmp.folder().writeAll(name, "x");
    QCOMPARE(r.ok(), bare);
    if (!bare)
        QCOMPARE(r.status, WriteResult::Refused);
}

void TestProgramFolder::refusesToWriteShippedContent_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("shipped");
    QTest::newRow("rule section") << "PR3.Fl1" << true;
    QTest::newRow("template any case") << "misc60.FL1" << true;
    QTest::newRow("reference text") << "RefRA1.Dat" << true;
    QTest::newRow("addtl") << "Addtl45.dat" << true;
    QTest::newRow("wallpaper") << "WP16.jpg" << true;
    QTest::newRow("wallpaper lower") << "wp1.JPG" << true;
    QTest::newRow("user document") << "Action3.Fil" << false;
    QTest::newRow("other picture") << "scan1.jpg" << false;
}

void TestProgramFolder::refusesToWriteShippedContent()
{
    QFETCH(QString, name);
    QFETCH(bool, shipped);
    QCOMPARE(ProgramFolder::isShippedContentName(name), shipped);
    TempProgramFolder tmp;
    tmp.put(name, "shipped");
    QCOMPARE(tmp.folder().writeAll(name, "over").status, shipped ? WriteResult::Refused : WriteResult::Ok);
    QCOMPARE(tmp.bytes(name), shipped ? QByteArray("shipped") : QByteArray("over"));
    QCOMPARE(tmp.folder().remove(name), !shipped);
}

void TestProgramFolder::wildcards_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QStringList>("matched");
    QTest::newRow("*.fil") << "*.fil" << QStringList{"Action1.Fil", "GColor3.FIL", "stat1.fil"};
    QTest::newRow("*.Hb2") << "*.Hb2" << QStringList{"IncidHold.HB2"};
    QTest::newRow("*.ZY*") << "*.ZY*" << QStringList{"Photobk3.zy1", "Photobk3.ZY12"};
    QTest::newRow("question mark") << "Action?.Fil" << QStringList{"Action1.Fil"};
    QTest::newRow("no match") << "*.Fla" << QStringList();
}

void TestProgramFolder::wildcards()
{
    QFETCH(QString, pattern);
    QFETCH(QStringList, matched);
    TempProgramFolder tmp;
    for (const char* n : {"Action1.Fil", "GColor3.FIL", "stat1.fil", "PR1.Fl1", "Misc60.fl1", "IncidHold.HB2",
                          "Photobk3.zy1", "Photobk3.ZY12", "Gcolor1.Fls", "Stat1.Fil.bak"})
        tmp.put(n, "");
    QCOMPARE(tmp.folder().match(pattern), matched);
}

// The lists' patterns: several joined by ";", each over the whole name, any case.
void TestProgramFolder::wildcardPatterns_data()
{
    QTest::addColumn<QString>("patterns");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("matches");
    QTest::newRow("any case") << "*.fil"
                              << "Stat1.FIL" << true;
    QTest::newRow(".Fl1 is not .fil") << "*.fil"
                                      << "PR1.Fl1" << false;
    QTest::newRow("whole name") << "*.fil"
                                << "Stat1.Fil.bak" << false;
    QTest::newRow("first of two") << "*.jpg;*.JPEG"
                                  << "scan.JPG" << true;
    QTest::newRow("second of two") << "*.jpg;*.JPEG"
                                   << "scan.jpeg" << true;
    QTest::newRow("neither") << "*.jpg;*.JPEG"
                             << "scan.jpe" << false;
    QTest::newRow("blanks around parts") << " *.bmp ; *.gif "
                                         << "a.GIF" << true;
    QTest::newRow("empty parts") << ";;*.xls;"
                                 << "Timeline.xls" << true;
    QTest::newRow("only a dot and the extension") << "*.xls"
                                                  << ".xls" << true;
    QTest::newRow("*.* takes names without a dot") << "*.*"
                                                   << "README" << true;
    QTest::newRow("*.* among others") << "*.jpg;*.*"
                                      << "notes" << true;
    QTest::newRow("no pattern") << ""
                                << "a.xls" << false;
    QTest::newRow("question mark is one character") << "Action?.Fil"
                                                    << "Action12.Fil" << false;
    QTest::newRow("brackets stand for themselves") << "a[1].jpg"
                                                   << "a[1].jpg" << true;
    QTest::newRow("brackets are no class") << "a[1].jpg"
                                           << "a1.jpg" << false;
    QTest::newRow("regex characters stand for themselves") << "a+b.(x)"
                                                           << "a+b.(x)" << true;
    QTest::newRow("dot is no wildcard") << "a.b"
                                        << "axb" << false;
}

void TestProgramFolder::wildcardPatterns()
{
    QFETCH(QString, patterns);
    QFETCH(QString, name);
    QFETCH(bool, matches);
    QCOMPARE(NameWildcard(patterns).matches(name), matches);
}

void TestProgramFolder::removesByAnyCase()
{
    TempProgramFolder tmp;
    tmp.put("Wksht3.FIL", "x");
    QVERIFY(tmp.folder().remove(u"wksht3.fil"));
    QVERIFY(tmp.files().isEmpty());
    QVERIFY(!tmp.folder().remove(u"wksht3.fil"));
}

QTEST_GUILESS_MAIN(TestProgramFolder)
#include "tst_programfolder.moc"
