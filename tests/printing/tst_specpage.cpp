// A specification's printed page and the run that prints every current policy, drawn
// into a print document without a window: the composition of the ticked reference texts,
// the marked name, the user documents' sections and the policy page reserve, and the
// policies found in a program folder.

#include "common/Hinfo1.h"
#include "common/ProgramFolder.h"
#include "platform/printing/PrintDocument.h"
#include "printing/SpecPage.h"
#include "support/TempProgramFolder.h"

#include <QDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace {

// Wraps the body in a minimal RTF document with one Arial font entry and a 20 half-point (10 pt)
// size, closing the body with a paragraph mark, so the test files are read the way saved documents
// are.
QByteArray rtf(const char* body)
{
    return QByteArray("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 ") + body + "\\par}";
}

// A print font that differs from every document default in family, size, style and color, so each
// check below can tell whether the print font reached the text.
SpecPage::PrintFont printFont()
{
    QFont font(QStringLiteral("Courier New"));
    font.setPointSizeF(11);
    font.setItalic(true);
    return {font, 0x0000FF}; // red
}

// The readable text of all items of a page, in order.
QString pageText(const PrintDocument& document, int page)
{
    QStringList lines;
    for (const PrintItem& item : document.page(page).items)
        lines << item.plainText();
    return lines.join(QLatin1Char('\n'));
}

// Joins pages with a "<page>" marker line, which lets the printAll expectations show where page
// breaks fall.
QString allText(const PrintDocument& document)
{
    QStringList pages;
    for (int i = 0; i < document.PageCount(); ++i)
        pages << pageText(document, i);
    return pages.join(QStringLiteral("\n<page>\n"));
}

// Positions of the characters that are bold and underlined.
QList<int> markedPositions(const QTextDocument& document)
{
    QList<int> marked;
    // The last character of a QTextDocument is its closing paragraph separator, which carries no
    // text, so it is left out of the scan.
    const int end = document.characterCount() - 1;
    for (int p = 0; p < end; ++p) {
        QTextCursor cursor(const_cast<QTextDocument*>(&document));
        // Selecting exactly the character at p makes charFormat report that character's own format
        // rather than its left neighbour's.
        cursor.setPosition(p);
        cursor.setPosition(p + 1, QTextCursor::KeepAnchor);
        const QTextCharFormat f = cursor.charFormat();
        if (f.fontWeight() >= QFont::Bold && f.fontUnderline())
            marked << p;
    }
    return marked;
}

// Consecutive positions from `from`, `length` of them; a length of 0 gives an empty list, which is
// how "marks nothing" rows are written.
QList<int> range(int from, int length)
{
    QList<int> r;
    for (int i = 0; i < length; ++i)
        r << from + i;
    return r;
}

} // namespace

class TestSpecPage : public QObject
{
    Q_OBJECT

private slots:
    void composition_data();
    void composition();
    void oneTickKeepsLayoutUnderThePrintFont();
    void marking_data();
    void marking();
    void pageSectionsAndHeadings();
    void policyReserve_data();
    void policyReserve();
    void documentFiles_data();
    void documentFiles();
    void loadingRefusesWhatCannotPrint_data();
    void loadingRefusesWhatCannotPrint();
    void printAll_data();
    void printAll();
    void printFontFromTheSettings_data();
    void printFontFromTheSettings();
};

void TestSpecPage::composition_data()
{
    QTest::addColumn<bool>("t0");
    QTest::addColumn<bool>("t1");
    QTest::addColumn<bool>("t2");
    QTest::addColumn<QString>("expected");
    // Ticked texts are joined by one empty paragraph, so "Alpha" and "Charlie" come out as
    // "Alpha\n\nCharlie" with no leftover separator where "Bravo" was skipped.
    QTest::newRow("three") << true << true << true << "Alpha\n\nBravo\n\nCharlie";
    QTest::newRow("0 and 1") << true << true << false << "Alpha\n\nBravo";
    QTest::newRow("0 and 2") << true << false << true << "Alpha\n\nCharlie";
    QTest::newRow("1 and 2") << false << true << true << "Bravo\n\nCharlie";
    QTest::newRow("only 2") << false << false << true << "Charlie";
    QTest::newRow("none") << false << false << false << "";
}

void TestSpecPage::composition()
{
    QFETCH(bool, t0);
    QFETCH(bool, t1);
    QFETCH(bool, t2);
    QFETCH(QString, expected);
    QTextDocument a, b, c, out;
    a.setPlainText(QStringLiteral("Alpha"));
    b.setPlainText(QStringLiteral("Bravo"));
    c.setPlainText(QStringLiteral("Charlie"));
    // Pre-filled so that each row also checks that compose replaces the output rather than
    // appending to it.
    out.setPlainText(QStringLiteral("left over"));
    SpecPage::compose(out, {&a, &b, &c}, {t0, t1, t2}, printFont(), 30);
    QCOMPARE(out.toPlainText(), expected);
    // Position 1 sits inside the first word, so its format is that of the composed text rather
    // than of the boundary before it.
    if (!expected.isEmpty()) {
        QTextCursor cursor(&out);
        cursor.setPosition(1);
        const QTextCharFormat f = cursor.charFormat();
        QCOMPARE(f.fontFamilies().toStringList().value(0), QStringLiteral("Courier New"));
        QCOMPARE(f.fontPointSize(), 11.0);
        QVERIFY(f.fontItalic());
        // The 0x0000FF value from printFont must come out as QColor(255, 0, 0) on the foreground.
        QCOMPARE(f.foreground().color(), QColor(255, 0, 0));
    }
}

void TestSpecPage::oneTickKeepsLayoutUnderThePrintFont()
{
    QTextDocument a, b, c, out;
    a.setHtml(QStringLiteral("<p align=center><b>Heading</b></p><p>Body text</p>"));
    SpecPage::compose(out, {&a, &b, &c}, {true, false, false}, printFont(), 0);
    // With a single tick the reference's own paragraphs survive: two blocks, not one run-on line.
    QCOMPARE(out.toPlainText(), QStringLiteral("Heading\nBody text"));
    // Paragraph alignment is kept from the source, while character formatting is replaced by the
    // print font.
    QVERIFY(out.firstBlock().blockFormat().alignment() & Qt::AlignHCenter);
    QTextCursor cursor(&out);
    cursor.setPosition(1);
    // The print font covers the whole text, its weight included.
    QCOMPARE(cursor.charFormat().fontWeight(), int(QFont::Normal));
    QCOMPARE(cursor.charFormat().fontFamilies().toStringList().value(0), QStringLiteral("Courier New"));
}

void TestSpecPage::marking_data()
{
    QTest::addColumn<int>("entry");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<int>>("marked");
    const QString crypto = QStringLiteral("Use encryption. Encryption and decryption; encryptions ENCRYPTION");
    // Only whole words match, in any case: "encryption" at 4, "Encryption" at 16 and "ENCRYPTION"
    // at 55, ten characters each, while "decryption" at 31 and "encryptions" at 43 stay plain.
    QTest::newRow("42 any case, whole words") << 42 << crypto << (range(4, 10) + range(16, 10) + range(55, 10));
    QTest::newRow("at the first character") << 1 << QStringLiteral("Risk Analysis is first") << range(0, 13);
    QTest::newRow("43 marks nothing") << 43 << crypto << QList<int>();
    QTest::newRow("46 marks nothing") << 46 << QStringLiteral("Documentation") << QList<int>();
    QTest::newRow("0 marks nothing") << 0 << crypto << QList<int>();
    // A name of several words is marked as one run: "Encryption and Decryption" starts at 2 and
    // spans 25 characters, spaces included.
    QTest::newRow("name across words") << 37 << QStringLiteral("x Encryption and Decryption y") << range(2, 25);
}

void TestSpecPage::marking()
{
    QFETCH(int, entry);
    QFETCH(QString, text);
    QFETCH(QList<int>, marked);
    QTextDocument reference, out;
    reference.setPlainText(text);
    QTextDocument none;
    // The same empty document fills the two unticked slots; only the first slot is composed.
    SpecPage::compose(out, {&reference, &none, &none}, {true, false, false}, printFont(), entry);
    QCOMPARE(markedPositions(out), marked);
}

void TestSpecPage::pageSectionsAndHeadings()
{
    QTextDocument composed, action, comments, policy;
    composed.setPlainText(QStringLiteral("Reference text"));
    action.setPlainText(QStringLiteral("We did this"));
    comments.setPlainText(QStringLiteral("A note"));
    policy.setPlainText(QStringLiteral("Our policy"));
    PrintDocument document;
    // The nullptr slot has no section at all. The margins are passed as left, right, top, bottom,
    // and the page reports them in QMarginsF order (left, top, right, bottom).
    SpecPage::print(document, composed, {&action, nullptr, &policy}, printFont(), {350, 350, 300, 100});
    QCOMPARE(document.PageCount(), 1);
    // Each " " item is a spacer line: one follows the composed text, each heading and each section
    // body except the last.
    QCOMPARE(pageText(document, 0), QStringLiteral("Reference text\n \nAction Taken:\n \nWe did this\n \n"
                                                   "Policies and Procedures/Plan:\n \nOur policy"));
    QCOMPARE(document.page(0).margins, QMarginsF(350, 300, 350, 100));
    // Item 2 is the "Action Taken:" heading, after the composed text and its spacer.
    const PrintItem& heading = document.page(0).items.at(2);
    QCOMPARE(heading.font.family(), QStringLiteral("Courier New"));
    QCOMPARE(heading.color, QColor(255, 0, 0));

    // Nothing ticked: an empty document.
    QTextDocument empty;
    // The same PrintDocument is reused, so print must start it afresh; otherwise the earlier
    // page's text would still show here.
    SpecPage::print(document, empty, {nullptr, nullptr, nullptr}, printFont(), {350, 350, 300, 100});
    QCOMPARE(allText(document).trimmed(), QString());
    // A blank composed text prints no empty line.
    SpecPage::print(document, empty, {nullptr, &comments, nullptr}, printFont(), {350, 350, 300, 100});
    // The "Comments/Notes:" heading is the first line, so no line or spacer is printed for the
    // empty composed text.
    QVERIFY(allText(document).startsWith(QStringLiteral("Comments/Notes:\n \nA note\n ")));
}

void TestSpecPage::policyReserve_data()
{
    QTest::addColumn<double>("aboveBottom");
    QTest::addColumn<int>("pages");
    // The policy section needs 1200 twips left above the bottom margin, which is zeroed here so
    // that the distance is measured from the page edge.
    QTest::newRow("exactly the reserve keeps the page") << 1200.0 << 1;
    QTest::newRow("one twip lower starts a page") << 1199.0 << 2;
}

void TestSpecPage::policyReserve()
{
    QFETCH(double, aboveBottom);
    QFETCH(int, pages);
    QTextDocument policy;
    policy.setPlainText(QStringLiteral("Our policy"));
    PrintDocument document;
    document.setMarginBottom(0);
    document.StartDoc();
    document.setCurrentY(document.PageHeight() - aboveBottom);
    // Section index 2 is the policy section, the only one that checks the reserve.
    SpecPage::appendSection(document, 2, policy);
    document.EndDoc();
    QCOMPARE(document.PageCount(), pages);
    QVERIFY(pageText(document, pages - 1).startsWith(QStringLiteral("Policies and Procedures/Plan:")));

    // The other sections never break the page themselves.
    PrintDocument other;
    other.setMarginBottom(0);
    other.StartDoc();
    // The same 1199 twips that push a policy onto a new page leave the action section on page 0.
    other.setCurrentY(other.PageHeight() - 1199);
    SpecPage::appendSection(other, 0, policy);
    QVERIFY(pageText(other, 0).startsWith(QStringLiteral("Action Taken:")));
}

void TestSpecPage::documentFiles_data()
{
    QTest::addColumn<int>("part");
    QTest::addColumn<int>("area");
    QTest::addColumn<int>("spec");
    QTest::addColumn<QString>("name");
    // Numbered files follow "<part><spec>.Fil" for these areas, while area 9 uses fixed sample
    // names whatever the spec number.
    QTest::newRow("action, group") << 0 << 2 << 3 << "Action3.Fil";
    QTest::newRow("comment, group") << 1 << 5 << 42 << "Comment42.Fil";
    QTest::newRow("policy, group") << 2 << 6 << 46 << "Policy46.Fil";
    QTest::newRow("action, example") << 0 << 9 << 14 << "SampleAct.Dat";
    QTest::newRow("comment, example") << 1 << 9 << 14 << "SampleCom.Dat";
    QTest::newRow("policy, example") << 2 << 9 << 14 << "SamplePol.Dat";
    // An empty name means the pair has no document file to load.
    QTest::newRow("archive viewer") << 2 << 11 << 0 << "";
    QTest::newRow("other areas") << 0 << 7 << 0 << "";
}

void TestSpecPage::documentFiles()
{
    QFETCH(int, part);
    QFETCH(int, area);
    QFETCH(int, spec);
    QFETCH(QString, name);
    QCOMPARE(SpecPage::documentFileName(part, area, spec), name);
}

void TestSpecPage::loadingRefusesWhatCannotPrint_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("loads");
    QTest::newRow("document") << "document" << true;
    QTest::newRow("missing") << "missing" << false;
    QTest::newRow("spaces only") << "spaces" << false;
    QTest::newRow("folder in its place") << "folder" << false;
    // A lone paragraph mark counts as content, unlike text made only of spaces.
    QTest::newRow("a line break is content") << "break" << true;
}

void TestSpecPage::loadingRefusesWhatCannotPrint()
{
    QFETCH(QString, kind);
    QFETCH(bool, loads);
    TempProgramFolder temp;
    const QString name = QStringLiteral("Action3.Fil");
    if (kind == QLatin1String("document"))
        temp.put(name, rtf("Done"));
    else if (kind == QLatin1String("spaces"))
        temp.put(name, rtf("    "));
    else if (kind == QLatin1String("break"))
        temp.put(name, rtf("\\par "));
    else if (kind == QLatin1String("folder"))
        QVERIFY(QDir(temp.path()).mkdir(name));
    QTextDocument into;
    // Pre-filled so that a refused load is also checked to clear the target.
    into.setPlainText(QStringLiteral("stale"));
    QCOMPARE(SpecPage::loadDocument(temp.folder(), name, into), loads);
    if (!loads)
        QCOMPARE(into.toPlainText(), QString());
}

void TestSpecPage::printAll_data()
{
    QTest::addColumn<QList<int>>("present");
    QTest::addColumn<bool>("breaks");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("pages");
    // A single policy prints one page whether or not breaks are asked for, so no break comes
    // before the first policy or after the last.
    QTest::newRow("7 alone") << QList<int>{7} << false << "Policy 7" << 1;
    QTest::newRow("7 alone, breaks") << QList<int>{7} << true << "Policy 7" << 1;
    // Without breaks, policies follow each other on one page, separated by a spacer line.
    QTest::newRow("0, 5, 46") << QList<int>{0, 5, 46} << false << "Policy 0\n \nPolicy 5\n \nPolicy 46" << 1;
    QTest::newRow("0, 5, 46, breaks") << QList<int>{0, 5, 46} << true
                                       << "Policy 0\n<page>\nPolicy 5\n<page>\nPolicy 46" << 3;
    QTest::newRow("none") << QList<int>{} << false << "" << 1;
}

void TestSpecPage::printAll()
{
    QFETCH(QList<int>, present);
    QFETCH(bool, breaks);
    QFETCH(QString, expected);
    QFETCH(int, pages);
    TempProgramFolder temp;
    // Each present number n gets a file "Policy<n>.Fil" whose only text is "Policy <n>".
    for (int n : present)
        temp.put(QStringLiteral("Policy%1.Fil").arg(n), rtf(QByteArray("Policy " + QByteArray::number(n))));
    // Neither a blank policy nor a folder in a policy's place counts or adds a separator.
    temp.put(QStringLiteral("Policy3.Fil"), rtf("   "));
    // Both decoys sit among numbers the rows never use, so they can only change the results if
    // they were counted or printed.
    QVERIFY(QDir(temp.path()).mkdir(QStringLiteral("Policy4.Fil")));
    QList<int> progress;
    PrintDocument document;
    document.setMarginLeft(350);
    const int printed = SpecPage::printAllPolicies(document, temp.folder(), breaks, printFont(),
                                                   [&progress](int n) { progress << n; });
    // The return value counts only the policies that loaded, not the numbers tried.
    QCOMPARE(printed, int(present.size()));
    QCOMPARE(allText(document).trimmed(), expected);
    QCOMPARE(document.PageCount(), pages);
    // The expected left margin of 750 is not the 350 set above, so the run's own margins decide
    // the page.
    QCOMPARE(document.page(0).margins, QMarginsF(750, 600, 650, 600));
    // Progress is reported once for every number from 0 to 46, missing and refused files included.
    QCOMPARE(progress, range(0, 47));
}

void TestSpecPage::printFontFromTheSettings_data()
{
    QTest::addColumn<QVariant>("size");
    QTest::addColumn<double>("points");
    // A size given as text is read as a number, as "14" becomes 14.0 points.
    QTest::newRow("a size") << QVariant(12.5) << 12.5;
    QTest::newRow("a size as text") << QVariant(QStringLiteral("14")) << 14.0;
    // A missing, non-numeric, zero or negative size all fall back to 10 points.
    QTest::newRow("never set") << QVariant() << 10.0;
    QTest::newRow("not a number") << QVariant(QStringLiteral("large")) << 10.0;
    QTest::newRow("zero") << QVariant(0) << 10.0;
    QTest::newRow("negative") << QVariant(-3) << 10.0;
}

void TestSpecPage::printFontFromTheSettings()
{
    QFETCH(QVariant, size);
    QFETCH(double, points);
    Hinfo1 hinfo;
    hinfo.PrintFontName = QStringLiteral("Courier New");
    hinfo.PrintFontSize = size;
    hinfo.PrintFontBold = true;
    hinfo.PrintFontStrikethru = true;
    // The color is passed through unchanged as a number, not turned into a QColor.
    hinfo.PrintFontColor = 0x0000FFu;
    const SpecPage::PrintFont pf = SpecPage::printFont(hinfo);
    QCOMPARE(pf.font.family(), QStringLiteral("Courier New"));
    QCOMPARE(pf.font.pointSizeF(), points);
    QVERIFY(pf.font.bold());
    // Italic and underline are expected off, since only bold and strikeout are set here.
    QVERIFY(!pf.font.italic());
    QVERIFY(!pf.font.underline());
    QVERIFY(pf.font.strikeOut());
    QCOMPARE(pf.color, 0x0000FFu);
}

QTEST_MAIN(TestSpecPage)
#include "tst_specpage.moc"
