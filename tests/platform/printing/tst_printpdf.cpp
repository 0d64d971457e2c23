// The document written as PDF and read back with the poppler tools: text and its order
// on each page, the paper of each page, and text standing where it was measured to stand.

#include "PrintTestSupport.h"
#include "platform/printing/PrintDocument.h"
#include "platform/threed/FontSubstitutions.h"

#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>

namespace {

struct Word
{
    // The word exactly as pdftotext wrote it between the tags; entities such as &amp; are left
    // undecoded.
    QString text;
    // Corners come from the xMin/yMin and xMax/yMax attributes, so left() is xMin and right() is
    // xMax.
    QRectF box; // points
};

// The words of one page as pdftotext -bbox reports them.
QList<Word> wordsOnPage(const QString& pdf, int page)
{
    // Setting both -f and -l to the same number limits the output to that one page, and the final
    // "-" asks pdftotext for standard output instead of a file.
    const QString html = PrintTest::runTool(
        QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-f"), QString::number(page),
                                      QStringLiteral("-l"), QString::number(page), pdf, QStringLiteral("-")});
    // Built once and shared by every call. It expects the four attributes in exactly this order; a
    // word element laid out any other way is skipped, not reported.
    static const QRegularExpression word(QStringLiteral(
        "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    QList<Word> out;
    auto it = word.globalMatch(html);
    while (it.hasNext()) {
        const auto m = it.next();
        out.append({m.captured(5), QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                          QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()))});
    }
    return out;
}

// The -layout text is only split into tokens or searched for substrings, so its column spacing
// matters only for word order.
QString pageText(const QString& pdf, int page)
{
    return PrintTest::runTool(QStringLiteral("pdftotext"),
                              {QStringLiteral("-layout"), QStringLiteral("-f"), QString::number(page),
                               QStringLiteral("-l"), QString::number(page), pdf, QStringLiteral("-")});
}

// Page sizes in points by page number, from pdfinfo.
QList<QSizeF> pageSizes(const QString& pdf, int pages)
{
    const QString info =
        PrintTest::runTool(QStringLiteral("pdfinfo"), {QStringLiteral("-f"), QStringLiteral("1"),
                                                       QStringLiteral("-l"), QString::number(pages), pdf});
    // A pdfinfo line such as "Page 1 size: 595.28 x 841.89 pts" becomes QSizeF(595.28, 841.89);
    // the list follows page order because pdfinfo prints pages in order.
    static const QRegularExpression size(QStringLiteral("Page\\s+\\d+ size:\\s+([\\d.]+) x ([\\d.]+) pts"));
    QList<QSizeF> out;
    auto it = size.globalMatch(info);
    while (it.hasNext()) {
        const auto m = it.next();
        out.append(QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()));
    }
    return out;
}

int pdfPageCount(const QString& pdf)
{
    const QString info = PrintTest::runTool(QStringLiteral("pdfinfo"), {pdf});
    static const QRegularExpression pages(QStringLiteral("Pages:\\s+(\\d+)"));
    const auto m = pages.match(info);
    // -1 when no "Pages:" line was printed, for instance if the tool failed; it can never equal a
    // real page count, so the comparison fails.
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

} // namespace

class TestPrintPdf : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void pagesReadBackInOrder();
    void paperOfEachPage_data();
    void paperOfEachPage();
    void textStandsWhereItWasMeasured_data();
    void textStandsWhereItWasMeasured();
    void richTextIndentsAndAlignment();
    void emptyDocumentWritesNoFile();

private:
    // Tests reuse one file name across their data rows, so each row overwrites the last row's PDF.
    QString path(const QString& name) const { return m_dir.filePath(name); }
    // Removed together with its files when the test object is destroyed.
    QTemporaryDir m_dir;
};

void TestPrintPdf::initTestCase()
{
    installFontSubstitutions();
    QVERIFY(m_dir.isValid());
    // A failed check in initTestCase stops the whole run at once, instead of every test failing on
    // empty tool output.
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty(),
             "poppler-utils is needed");
}

void TestPrintPdf::pagesReadBackInOrder()
{
    PrintDocument doc;
    doc.setDocName(QStringLiteral("Policies"));
    doc.setFontName(QStringLiteral("Times New Roman"));
    doc.setFontSize(14);
    doc.StartDoc();
    doc.Paragraph(QStringLiteral("Policies and Procedures"));
    doc.Paragraph(QStringLiteral(" "));
    const auto source = PrintTest::numberedDocument(60);
    doc.Paragraph(*source);
    doc.Paragraph(QStringLiteral("End of policies"));
    doc.EndDoc();

    const QString pdf = path(QStringLiteral("order.pdf"));
    QVERIFY(doc.exportPdf(pdf));
    // The PDF must hold exactly as many pages as the document laid out.
    QCOMPARE(pdfPageCount(pdf), doc.PageCount());
    // At least three pages, so that at least one page has page breaks on both sides.
    QVERIFY(doc.PageCount() >= 3);

    QStringList all;
    // Document pages are 0-based and pdftotext pages 1-based, hence p + 1. Each page's tokens must
    // equal its items' tokens in item order, so no text is lost, repeated or moved across a break.
    for (int p = 0; p < doc.PageCount(); ++p) {
        QStringList expected;
        for (const PrintItem& item : doc.page(p).items)
            expected += PrintTest::tokens(item.plainText());
        const QString text = pageText(pdf, p + 1);
        QCOMPARE(PrintTest::tokens(text), expected);
        all += expected;
    }
    QCOMPARE(all, PrintTest::expectedTokens(1, 60));

    const QString first = pageText(pdf, 1).trimmed();
    QVERIFY(first.startsWith(QStringLiteral("Policies and Procedures")));
    QVERIFY(first.contains(QStringLiteral("Security Awareness and Training")));
    const QString last = pageText(pdf, doc.PageCount());
    // indexOf gives -1 when a string is missing, so a missing closing line gives -1 and fails; the
    // check passes only if it comes after P060.
    QVERIFY(last.indexOf(QStringLiteral("End of policies")) > last.indexOf(QStringLiteral("P060")));
}

void TestPrintPdf::paperOfEachPage_data()
{
    QTest::addColumn<int>("paper");
    QTest::addColumn<int>("orientation");
    QTest::addColumn<QSizeF>("points");

    // Orientation 0 is portrait and 1 landscape. Letter is 8.5 x 11 inches at 72 points per inch,
    // so 612 x 792.
    QTest::newRow("Letter portrait") << int(QPageSize::Letter) << 0 << QSizeF(612, 792);
    QTest::newRow("Letter landscape") << int(QPageSize::Letter) << 1 << QSizeF(792, 612);
    // 210 x 297 mm at 72/25.4 points per mm gives 595.28 x 841.89, which pdfinfo may print
    // rounded.
    QTest::newRow("A4 portrait") << int(QPageSize::A4) << 0 << QSizeF(595.28, 841.89);
    // Legal is 8.5 x 14 inches; in landscape that is 1008 x 612.
    QTest::newRow("Legal landscape") << int(QPageSize::Legal) << 1 << QSizeF(1008, 612);
}

// The second page always goes back to Letter portrait, so each file also shows that
// pages keep their own paper.
void TestPrintPdf::paperOfEachPage()
{
    QFETCH(int, paper);
    QFETCH(int, orientation);
    QFETCH(QSizeF, points);

    PrintDocument doc;
    doc.setPaperSize(QPageSize(QPageSize::PageSizeId(paper)));
    doc.setPageOrientation(orientation);
    doc.StartDoc();
    doc.Paragraph(QStringLiteral("first"));
    // Changed before NewPage, so only the second page takes Letter portrait and the first keeps
    // the row's paper.
    doc.setPaperSize(QPageSize(QPageSize::Letter));
    doc.setPageOrientation(0);
    doc.NewPage();
    doc.Paragraph(QStringLiteral("second"));

    const QString pdf = path(QStringLiteral("paper.pdf"));
    QVERIFY(doc.exportPdf(pdf));
    const QList<QSizeF> sizes = pageSizes(pdf, 2);
    QCOMPARE(sizes.size(), 2);
    // Half a point of slack absorbs rounding of sizes such as A4; the failure message gives the
    // size that was read back.
    QVERIFY2(qAbs(sizes[0].width() - points.width()) < 0.5 && qAbs(sizes[0].height() - points.height()) < 0.5,
             qPrintable(QStringLiteral("%1 x %2").arg(sizes[0].width()).arg(sizes[0].height())));
    // Letter is whole points, so an exact comparison is enough.
    QCOMPARE(sizes[1], QSizeF(612, 792));
    QVERIFY(pageText(pdf, 1).contains(QStringLiteral("first")));
    QVERIFY(pageText(pdf, 2).contains(QStringLiteral("second")));
}

// Reports centre and right-align text by TextWidth; on paper the text must end where the
// measurement said. One point is 20 twips.
void TestPrintPdf::textStandsWhereItWasMeasured_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<double>("size");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("placement");

    QTest::newRow("left, Times") << "Times New Roman" << 12.0 << false << "Project Timeline/To Do List"
                                 << "left";
    QTest::newRow("centred, Times bold") << "Times New Roman" << 12.0 << true << "HIPAA Security Standards"
                                         << "centre";
    QTest::newRow("right, Arial small") << "Arial" << 8.0 << false << "Printed:  March 5, 2021"
                                        << "right";
    QTest::newRow("right, Courier large") << "Courier New" << 20.0 << false << "Next Review Date"
                                          << "right";
}

void TestPrintPdf::textStandsWhereItWasMeasured()
{
    QFETCH(QString, family);
    QFETCH(double, size);
    QFETCH(bool, bold);
    QFETCH(QString, text);
    QFETCH(QString, placement);

    PrintDocument doc;
    doc.setFontName(family);
    doc.setFontSize(size);
    doc.setFontBold(bold);
    doc.StartDoc();
    // Measured after StartDoc so that the font settings above apply; the result is in twips, since
    // it is divided by 20 to compare with points.
    const double width = doc.TextWidth(text);
    // 2880 twips is 144 points, two inches. On a 12240-twip page, a 1800-twip text set right
    // starts at 12240 - 300 - 1800 = 10140 twips, that is 507 pt, and ends at 522 pt.
    double left = 2880;
    if (placement == QStringLiteral("centre"))
        left = doc.PageWidth() / 2 - width / 2;
    else if (placement == QStringLiteral("right"))
        left = doc.PageWidth() - 300 - width;
    doc.setCurrentX(left);
    doc.setCurrentY(4320);
    doc.Paragraph(text);

    const QString pdf = path(QStringLiteral("place.pdf"));
    QVERIFY(doc.exportPdf(pdf));
    const QList<Word> words = wordsOnPage(pdf, 1);
    // Runs of spaces split into empty pieces that SkipEmptyParts drops, so the count is the number
    // of words drawn, neither merged nor split.
    QCOMPARE(words.size(), text.split(u' ', Qt::SkipEmptyParts).size());
    QRectF box;
    // The first word replaces the null box; every later box widens the union to take in the whole
    // line.
    for (const Word& w : words)
        box = box.isNull() ? w.box : box.united(w.box);
    // One point of slack is 20 twips.
    const auto near = [](double a, double b) { return qAbs(a - b) < 1.0; };
    QVERIFY2(near(box.left(), left / 20),
             qPrintable(QStringLiteral("%1 vs %2").arg(box.left()).arg(left / 20)));
    QVERIFY2(near(box.right(), (left + width) / 20),
             qPrintable(QStringLiteral("%1 vs %2").arg(box.right()).arg((left + width) / 20)));
    // 4320 twips is 216 points; the top edge gets two points of slack.
    QVERIFY2(qAbs(box.top() - 4320 / 20.0) < 2, qPrintable(QString::number(box.top())));
}

void TestPrintPdf::richTextIndentsAndAlignment()
{
    QTextDocument source;
    source.setDefaultFont(QFont(QStringLiteral("Times New Roman"), 12));
    QTextCursor cursor(&source);
    QTextBlockFormat indented;
    // 96 px is one inch, so the word should start 72 pt beyond the left margin.
    indented.setLeftMargin(96); // one inch, in the boxes' 96 dpi pixels
    cursor.setBlockFormat(indented);
    cursor.insertText(QStringLiteral("Indented"));
    QTextBlockFormat right;
    right.setAlignment(Qt::AlignRight);
    cursor.insertBlock(right);
    cursor.insertText(QStringLiteral("Aligned"));
    QTextBlockFormat tabbed;
    // 192 px is two inches from the text's left edge.
    tabbed.setTabPositions({QTextOption::Tab(192, QTextOption::LeftTab)});
    cursor.insertBlock(tabbed);
    cursor.insertText(QStringLiteral("Tab\tStop"));

    PrintDocument doc;
    // 1440 twips is one inch, that is 72 points, on each side.
    doc.setMarginLeft(1440);
    doc.setMarginRight(1440);
    doc.StartDoc();
    doc.Paragraph(source);
    const QString pdf = path(QStringLiteral("indent.pdf"));
    QVERIFY(doc.exportPdf(pdf));

    // Keyed by word text, so a repeated word keeps only its last box. A missing word gives a null
    // rectangle at 0, which fails its check.
    QHash<QString, QRectF> at;
    for (const Word& w : wordsOnPage(pdf, 1))
        at.insert(w.text, w.box);
    // 72 pt of margin plus 72 pt of indent.
    QVERIFY2(qAbs(at.value(QStringLiteral("Indented")).left() - 144) < 1,
             qPrintable(QString::number(at.value("Indented").left())));
    // The right edge of the text area on a 612-point-wide page with a 72-point right margin.
    QVERIFY2(qAbs(at.value(QStringLiteral("Aligned")).right() - (612 - 72)) < 1,
             qPrintable(QString::number(at.value("Aligned").right())));
    // A tab stop two inches from the text's left edge.
    QVERIFY2(qAbs(at.value(QStringLiteral("Stop")).left() - (72 + 144)) < 1,
             qPrintable(QString::number(at.value("Stop").left())));
}

void TestPrintPdf::emptyDocumentWritesNoFile()
{
    PrintDocument doc;
    // Even a cleared document with no pages must make exportPdf fail and leave no file behind.
    doc.Clear();
    const QString pdf = path(QStringLiteral("empty.pdf"));
    QVERIFY(!doc.exportPdf(pdf));
    QVERIFY(!QFile::exists(pdf));
}

QTEST_MAIN(TestPrintPdf)
#include "tst_printpdf.moc"
