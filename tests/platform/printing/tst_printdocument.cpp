// The document of pages: where plain lines, text, lines, pictures and rich text land, in
// twips, and how pages are added.

#include "PrintTestSupport.h"
#include "platform/printing/PrintDocument.h"
#include "platform/threed/FontSubstitutions.h"

#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextImageFormat>

#include <algorithm>

using Kind = PrintItem::Kind;

// Each slot draws on a fresh PrintDocument and checks the items recorded on its pages, with every
// position, width and height in twips.
class TestPrintDocument : public QObject
{
    Q_OBJECT

private slots:
    // This runs once before the first slot, so every width and line height measured below comes
    // from the substituted faces.
    void initTestCase() { installFontSubstitutions(); }

    void textMetrics_data();
    void textMetrics();
    void paragraphPrintsOneUnwrappedLine();
    void textStaysOnItsLine();
    void lineBreaksInPlainText_data();
    void lineBreaksInPlainText();
    void linesAndColours();
    void autoPageBreak_data();
    void autoPageBreak();
    void lineTallerThanPageStillEnds();
    void documentLifecycle();
    void pageSizes_data();
    void pageSizes();
    void pagesKeepTheirOwnPaper();

    void richTextFlowsAcrossPages();
    void richTextMovesOnWhenNoLineFits();
    void richTextHonoursPageBreakBefore();
    void richTextPictureTallerThanPageEnds();
    void richTextIndentsAreTwipsOfTheBox();
    void rtfParagraph();
    void flowLongerThanOneLayout();

    void pictureFit_data();
    void pictureFit();
    void finePictureKeptFitForPaper();

private:
    static QList<PrintItem> itemsOf(const PrintDocument& doc, Kind kind, int page);
};

// Keeps a page's items of one kind in their drawing order; a page with none of that kind gives an
// empty list.
QList<PrintItem> TestPrintDocument::itemsOf(const PrintDocument& doc, Kind kind, int page)
{
    QList<PrintItem> out;
    for (const PrintItem& item : doc.page(page).items)
        if (item.kind == kind)
            out.append(item);
    return out;
}

// The fonts stand in for the Windows fonts metric for metric, so widths and line heights
// are the design figures of Times New Roman, Arial and Courier New: twips = em * points * 20.
void TestPrintDocument::textMetrics_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<double>("points");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("lineHeight");

    // Times New Roman: H .722 e .444 l .278 o .5 space .25 W .944 r .333 d .5 = 5.027 em;
    // line 1.149 em.
    QTest::newRow("Times New Roman 12")
        << "Times New Roman" << 12.0 << false << "Hello World" << 1206.5 << 276.0;
    // 5.027 em * 12 * 20 = 1206.5 twips wide and 1.149 * 240 = 276 high; at 24 points both figures
    // double.
    QTest::newRow("Times New Roman 24")
        << "Times New Roman" << 24.0 << false << "Hello World" << 2413.0 << 552.0;
    // Arial 5.167 em, bold 5.556 em; line 1.15 em.
    QTest::newRow("Arial 10") << "Arial" << 10.0 << false << "Hello World" << 1033.4 << 230.0;
    // Bold widens the text but not the line: 5.556 * 200 = 1111.2 twips, while the line stays at
    // 1.15 * 200 = 230.
    QTest::newRow("Arial 10 bold") << "Arial" << 10.0 << true << "Hello World" << 1111.2 << 230.0;
    // Courier New: 0.6 em a character.
    QTest::newRow("Courier New 10") << "Courier New" << 10.0 << false << "Hello World" << 1320.0 << 226.6;
    // Empty text has no width but still has a full line height.
    QTest::newRow("empty") << "Arial" << 10.0 << false << "" << 0.0 << 230.0;
    // The widest of several lines.
    QTest::newRow("two lines") << "Courier New" << 10.0 << false << "abc\r\nabcdef" << 720.0 << 226.6;
}

void TestPrintDocument::textMetrics()
{
    QFETCH(QString, family);
    QFETCH(double, points);
    QFETCH(bool, bold);
    QFETCH(QString, text);
    QFETCH(double, width);
    QFETCH(double, lineHeight);

    PrintDocument doc;
    doc.setFontName(family);
    doc.setFontSize(points);
    doc.setFontBold(bold);
    // The width must be within 2 twips of the design figure. For several lines the widest counts,
    // so "abcdef" gives 6 * 0.6 * 200 = 720.
    QVERIFY2(qAbs(doc.TextWidth(text) - width) < 2, qPrintable(QString::number(doc.TextWidth(text))));

    doc.StartDoc();
    const double top = doc.CurrentY();
    // One line moves CurrentY down by exactly one line height, and TextHeight of a single line
    // must report the same amount.
    doc.Paragraph(QStringLiteral("x"));
    QVERIFY2(qAbs(doc.CurrentY() - top - lineHeight) < 1, qPrintable(QString::number(doc.CurrentY() - top)));
    QCOMPARE(doc.TextHeight(QStringLiteral("x")), doc.CurrentY() - top);
}

void TestPrintDocument::paragraphPrintsOneUnwrappedLine()
{
    PrintDocument doc;
    doc.setMarginLeft(1000);
    doc.setMarginRight(1000);
    doc.setMarginTop(500);
    doc.setFontName(QStringLiteral("Times New Roman"));
    doc.setFontSize(12);
    doc.setFontUnderline(true);
    doc.setTextColor(0xFF0000); // blue: red sits in the low byte
    doc.StartDoc();
    QCOMPARE(doc.CurrentX(), 1000.0);
    QCOMPARE(doc.CurrentY(), 500.0);

    // 29 characters repeated 12 times make 348 characters at 12 points, far wider than the page,
    // to show that Paragraph never wraps.
    const QString longText = QStringLiteral("Implementation specification ").repeated(12);
    // A position set by hand overrides the margin corner where StartDoc put CurrentX and CurrentY.
    doc.setCurrentX(2000);
    doc.setCurrentY(3000);
    doc.Paragraph(longText);

    QCOMPARE(doc.PageCount(), 1);
    // The whole text stays a single Text item, however long it is.
    QCOMPARE(doc.page(0).items.size(), 1);
    const PrintItem& item = doc.page(0).items.first();
    QCOMPARE(item.kind, Kind::Text);
    QCOMPARE(item.text, longText);
    QCOMPARE(item.rect.topLeft(), QPointF(2000, 3000));
    QCOMPARE(item.rect.width(), doc.TextWidth(longText));
    QVERIFY(item.rect.right() > doc.PageWidth()); // neither wrapped nor clipped
    QCOMPARE(item.font.family(), QStringLiteral("Times New Roman"));
    QCOMPARE(item.font.pointSizeF(), 12.0);
    QVERIFY(item.font.underline());
    QCOMPARE(item.color, QColor(0, 0, 255));
    // The baseline falls inside the item's rect.
    QVERIFY(item.ascent > 0 && item.ascent < item.rect.height());

    // Back at the left margin, one line down.
    QCOMPARE(doc.CurrentX(), 1000.0);
    // Paragraph returns X to the left margin, not to the 2000 it started from, and moves Y down
    // one line.
    QCOMPARE(doc.CurrentY(), 3000 + doc.TextHeight(QStringLiteral("x")));
}

// A report row: the first cell printed without moving on, the others returned to the
// row's top and centred by their width.
void TestPrintDocument::textStaysOnItsLine()
{
    PrintDocument doc;
    doc.setFontName(QStringLiteral("Arial"));
    doc.setFontSize(10);
    doc.StartDoc();
    const double rowTop = 2000;
    doc.setCurrentY(rowTop);
    doc.setCurrentX(360);
    // Text does not move down. CurrentX advances by the text's width, so the next Text continues
    // the same line, as items[1] starting at items[0]'s right edge shows.
    doc.Text(QStringLiteral("Risk Analysis"));
    QCOMPARE(doc.CurrentY(), rowTop);
    QCOMPARE(doc.CurrentX(), 360 + doc.TextWidth(QStringLiteral("Risk Analysis")));
    doc.Text(QStringLiteral(" more"));

    // The date starts half its width to the left of this point, so its centre lands on it within
    // 0.01 twips.
    const double centre = doc.PageWidth() / 1.995;
    const QString date = QStringLiteral("Mon - Mar 1, 21");
    doc.setCurrentY(rowTop);
    doc.setCurrentX(centre - doc.TextWidth(date) / 2);
    doc.Paragraph(date);

    const QList<PrintItem> items = doc.page(0).items;
    QCOMPARE(items.size(), 3);
    QCOMPARE(items[1].rect.left(), items[0].rect.right());
    QCOMPARE(items[1].rect.top(), rowTop);
    QCOMPARE(items[2].rect.top(), rowTop);
    QVERIFY(qAbs(items[2].rect.center().x() - centre) < 0.01);
    // Paragraph, unlike Text, ends one line of the date's height below the row's top.
    QCOMPARE(doc.CurrentY(), rowTop + doc.TextHeight(date));
}

void TestPrintDocument::lineBreaksInPlainText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("printed");
    QTest::addColumn<int>("linesDown");

    QTest::newRow("CR LF is one break")
        << "Action Taken:\r\nnone" << QStringList{"Action Taken:", "none"} << 2;
    QTest::newRow("CR and LF alone") << "a\rb\nc" << QStringList{"a", "b", "c"} << 3;
    // A blank line prints no item but still moves down: two breaks plus the line holding b make
    // three lines.
    QTest::newRow("blank line between") << "a\r\n\r\nb" << QStringList{"a", "b"} << 3;
    // Empty text prints nothing yet still takes one line, because Paragraph always moves down at
    // least once.
    QTest::newRow("empty text") << "" << QStringList{} << 1;
    // A single blank is kept as an item; only empty lines are dropped.
    QTest::newRow("a single blank") << " " << QStringList{" "} << 1;
}

void TestPrintDocument::lineBreaksInPlainText()
{
    QFETCH(QString, text);
    QFETCH(QStringList, printed);
    QFETCH(int, linesDown);

    PrintDocument doc;
    doc.StartDoc();
    const double top = doc.CurrentY();
    const double line = doc.TextHeight(QStringLiteral("x"));
    doc.Paragraph(text);
    QStringList got;
    for (const PrintItem& item : doc.page(0).items)
        got.append(item.text);
    QCOMPARE(got, printed);
    // linesDown counts every line, printed or empty, each one line height tall.
    QCOMPARE(doc.CurrentY(), top + linesDown * line);
}

void TestPrintDocument::linesAndColours()
{
    PrintDocument doc;
    doc.StartDoc();
    doc.setCurrentX(700);
    doc.setCurrentY(900);
    doc.setPenColor(0x0000FF); // red
    doc.setPenWidth(30);
    doc.DrawLine(100, 400, 12140, 400);
    // 0x00C000 sits in the middle byte, which gives green 0,192,0.
    doc.setPenColor(0x00C000);
    doc.DrawLine(100, 400, 100, 15000);

    // Drawing lines leaves the text position where it was set.
    QCOMPARE(doc.CurrentX(), 700.0);
    QCOMPARE(doc.CurrentY(), 900.0);
    const QList<PrintItem> lines = itemsOf(doc, Kind::Line, 0);
    QCOMPARE(lines.size(), 2);
    // Lines keep the twip coordinates they were given, whatever CurrentX and CurrentY are.
    QCOMPARE(lines[0].line, QLineF(100, 400, 12140, 400));
    QCOMPARE(lines[0].color, QColor(255, 0, 0));
    QCOMPARE(lines[0].penWidth, 30.0);
    QCOMPARE(lines[1].line, QLineF(100, 400, 100, 15000));
    QCOMPARE(lines[1].color, QColor(0, 192, 0));
}

void TestPrintDocument::autoPageBreak_data()
{
    QTest::addColumn<bool>("autoBreak");
    QTest::addColumn<double>("roomLeft"); // twips between CurrentY and the bottom margin, in lines
    QTest::addColumn<int>("pages");

    // Exactly one line of room is enough; 0.99 of a line is not, and starts page two.
    QTest::newRow("fits exactly") << true << 1.0 << 1;
    QTest::newRow("a twip short") << true << 0.99 << 2;
    // A position already below the bottom margin still sends the line to a new page rather than
    // off the foot.
    QTest::newRow("below the margin") << true << -3.0 << 2;
    // With auto break off, half a line of room still prints on page one, running into the bottom
    // margin.
    QTest::newRow("switched off") << false << 0.5 << 1;
}

void TestPrintDocument::autoPageBreak()
{
    QFETCH(bool, autoBreak);
    QFETCH(double, roomLeft);
    QFETCH(int, pages);

    PrintDocument doc;
    doc.setMarginTop(720);
    doc.setMarginBottom(1000);
    doc.setAutoPageBreak(autoBreak);
    doc.StartDoc();
    const double line = doc.TextHeight(QStringLiteral("x"));
    // y is roomLeft lines above the bottom margin, so for 1.0 the line ends exactly at PageHeight
    // - 1000.
    const double y = doc.PageHeight() - 1000 - roomLeft * line;
    doc.setCurrentY(y);
    doc.setCurrentX(5000);
    doc.Paragraph(QStringLiteral("Next Review Date"));

    QCOMPARE(doc.PageCount(), pages);
    // The single item sits on the last page, whichever page that is.
    const PrintItem& item = doc.page(pages - 1).items.first();
    // The line keeps its column; on a new page it starts at the top margin.
    QCOMPARE(item.rect.left(), 5000.0);
    QCOMPARE(item.rect.top(), pages == 1 ? y : 720.0);
}

void TestPrintDocument::lineTallerThanPageStillEnds()
{
    PrintDocument doc;
    // Held at 720 points, where font engines still measure: a line of some 16500 twips
    // on a page with 12960 twips between its margins.
    doc.setFontSize(1200);
    // setFontSize holds the size at 720 points, and FontSize reports that held value rather than
    // the 1200 asked for.
    QCOMPARE(doc.FontSize(), 720.0);
    // This one line overflows the room between the margins, so no page can hold it whole.
    QVERIFY(doc.TextHeight(QStringLiteral("A")) > doc.PageHeight() - doc.MarginTop() - doc.MarginBottom());
    doc.StartDoc();
    doc.Paragraph(QStringLiteral("A"));
    doc.Paragraph(QStringLiteral("B"));
    doc.Paragraph(QStringLiteral("C"));
    // Each paragraph breaks to a page of its own and is printed there from the top margin anyway,
    // so three lines end as exactly three pages.
    QCOMPARE(doc.PageCount(), 3);
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(doc.page(i).items.size(), 1);
        QCOMPARE(doc.page(i).items.first().rect.top(), doc.MarginTop());
    }
}

void TestPrintDocument::documentLifecycle()
{
    PrintDocument doc;
    // The count is checked only as at least four, so the test does not fix how many changed
    // signals each call sends.
    QSignalSpy changed(&doc, &PrintDocument::changed);
    doc.setMarginLeft(350);
    doc.setMarginTop(300);
    // Clear empties the pages but keeps the margins set just before it, as the CurrentX and
    // CurrentY after StartDoc show.
    doc.Clear();
    QCOMPARE(doc.PageCount(), 0);

    doc.StartDoc();
    QCOMPARE(doc.PageCount(), 1);
    QCOMPARE(doc.CurrentX(), 350.0);
    QCOMPARE(doc.CurrentY(), 300.0);
    doc.Paragraph(QStringLiteral("page one"));
    doc.setCurrentX(4000);
    // NewPage resets both X and Y to the margins, dropping the 4000 set for X.
    doc.NewPage();
    QCOMPARE(doc.PageCount(), 2);
    QCOMPARE(doc.CurrentX(), 350.0);
    QCOMPARE(doc.CurrentY(), 300.0);
    doc.Paragraph(QStringLiteral("page two"));
    doc.EndDoc();
    QCOMPARE(doc.PageCount(), 2);
    QCOMPARE(doc.page(1).items.first().text, QStringLiteral("page two"));
    QVERIFY(changed.count() >= 4);

    // Drawing after the end starts the next document afresh.
    doc.Paragraph(QStringLiteral("again"));
    // The first drawing after EndDoc discards the two finished pages and starts a single new one.
    QCOMPARE(doc.PageCount(), 1);
    QCOMPARE(doc.page(0).items.size(), 1);
    doc.Clear();
    QCOMPARE(doc.PageCount(), 0);
}

void TestPrintDocument::pageSizes_data()
{
    QTest::addColumn<int>("paper");
    QTest::addColumn<int>("orientation");
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("height");

    // Letter is 8.5 by 11 inches, which at 1440 twips per inch is 12240 by 15840.
    QTest::newRow("Letter portrait") << int(QPageSize::Letter) << 0 << 12240.0 << 15840.0;
    QTest::newRow("Letter landscape") << int(QPageSize::Letter) << 1 << 15840.0 << 12240.0;
    QTest::newRow("Legal portrait") << int(QPageSize::Legal) << 0 << 12240.0 << 20160.0;
    // A4 is 210 by 297 mm: 210 / 25.4 * 1440 = 11905.5 and 297 / 25.4 * 1440 = 16837.8, checked
    // within 0.1.
    QTest::newRow("A4 portrait") << int(QPageSize::A4) << 0 << 11905.5 << 16837.8;
    QTest::newRow("A4 landscape") << int(QPageSize::A4) << 1 << 16837.8 << 11905.5;
}

void TestPrintDocument::pageSizes()
{
    QFETCH(int, paper);
    QFETCH(int, orientation);
    QFETCH(double, width);
    QFETCH(double, height);

    PrintDocument doc;
    doc.setPaperSize(QPageSize(QPageSize::PageSizeId(paper)));
    // Orientation 1 swaps width and height; 0 keeps portrait.
    doc.setPageOrientation(orientation);
    QVERIFY(qAbs(doc.PageWidth() - width) < 0.1);
    QVERIFY(qAbs(doc.PageHeight() - height) < 0.1);
    doc.StartDoc();
    QCOMPARE(doc.page(0).size, QSizeF(doc.PageWidth(), doc.PageHeight()));
    // pageLayout reports the same paper and orientation for the first page.
    const QPageLayout layout = doc.pageLayout(0);
    QCOMPARE(layout.orientation(), orientation == 0 ? QPageLayout::Portrait : QPageLayout::Landscape);
    QCOMPARE(layout.pageSize().id(), QPageSize::PageSizeId(paper));
}

void TestPrintDocument::pagesKeepTheirOwnPaper()
{
    PrintDocument doc;
    doc.setMarginTop(100);
    doc.StartDoc();
    // Settings changed after a page has started apply only to pages started later, so page 0 keeps
    // Letter portrait and its 100 twip top margin.
    doc.setPageOrientation(1);
    doc.setMarginTop(2000);
    doc.NewPage();
    QCOMPARE(doc.page(0).size, QSizeF(12240, 15840));
    QCOMPARE(doc.page(0).margins.top(), 100.0);
    QCOMPARE(doc.page(1).size, QSizeF(15840, 12240));
    QCOMPARE(doc.page(1).margins.top(), 2000.0);
    // The new page's cursor starts at that page's own top margin.
    QCOMPARE(doc.CurrentY(), 2000.0);
}

// The checks that matter for any flow: every line once, in order; a page's slice stays
// between its margins; the next page is only started when the page is full.
void TestPrintDocument::richTextFlowsAcrossPages()
{
    PrintDocument doc;
    doc.setMarginLeft(1440);
    doc.setMarginRight(1440);
    doc.setMarginTop(1440);
    doc.setMarginBottom(1440);
    doc.setFontName(QStringLiteral("Times New Roman"));
    doc.setFontSize(14);
    doc.StartDoc();
    // A plain line comes first, so on page one the flow starts below the top margin.
    doc.Paragraph(QStringLiteral("Policies and Procedures"));
    const double flowStart = doc.CurrentY();
    const auto source = PrintTest::numberedDocument(60);
    // Given a QTextDocument, Paragraph lays it out over as many pages as it needs, with one
    // RichText slice on each page.
    doc.Paragraph(*source);
    const double afterFlow = doc.CurrentY();
    doc.Paragraph(QStringLiteral("End of policies"));

    QVERIFY2(doc.PageCount() >= 3, qPrintable(QString::number(doc.PageCount())));
    QStringList all;
    const double bottom = doc.PageHeight() - 1440;
    for (int p = 0; p < doc.PageCount(); ++p) {
        const QList<PrintItem> slices = itemsOf(doc, Kind::RichText, p);
        QCOMPARE(slices.size(), 1);
        const PrintItem& slice = slices.first();
        QCOMPARE(slice.rect.left(), 1440.0);
        // 1440 twip margins leave 12240 - 2880 = 9360 twips of width on Letter.
        QCOMPARE(slice.rect.width(), doc.PageWidth() - 2880);
        QCOMPARE(slice.rect.top(), p == 0 ? flowStart : 1440.0);
        QVERIFY(slice.flow);
        // A slice's height on paper equals the part of the flow it shows, from flowTop to
        // flowBottom.
        QCOMPARE(slice.rect.height(), slice.flowBottom - slice.flowTop);
        if (p + 1 < doc.PageCount()) {
            QVERIFY(slice.rect.bottom() <= bottom + 0.5);
            // Full: less than two lines of room left at the foot.
            QVERIFY2(bottom - slice.rect.bottom() < 2 * 330,
                     qPrintable(QString::number(bottom - slice.rect.bottom())));
            // Slices continue each other in the flow.
            const PrintItem next = itemsOf(doc, Kind::RichText, p + 1).first();
            // A line that did not fit starts the next slice, so slices may leave a gap in the flow
            // but never overlap.
            QVERIFY(next.flowTop >= slice.flowBottom);
        }
        all += PrintTest::tokens(slice.plainText());
    }
    // The tokens must run P001 to P060 exactly; a line printed on two pages, or not at all, shows
    // up as a duplicate or a gap.
    QCOMPARE(all, PrintTest::expectedTokens(1, 60));

    // The title above the flow on the first page, the closing line under it on the last.
    QCOMPARE(doc.page(0).items.first().text, QStringLiteral("Policies and Procedures"));
    const PrintItem last = doc.page(doc.PageCount() - 1).items.last();
    QCOMPARE(last.text, QStringLiteral("End of policies"));
    // The closing line starts exactly where the flow ended on the last page.
    QCOMPARE(last.rect.top(), afterFlow);
    QCOMPARE(afterFlow, itemsOf(doc, Kind::RichText, doc.PageCount() - 1).first().rect.bottom());
    // The flow's own copy: changing the source afterwards changes nothing printed.
    source->clear();
    QVERIFY(!itemsOf(doc, Kind::RichText, 0).first().plainText().isEmpty());
}

void TestPrintDocument::richTextMovesOnWhenNoLineFits()
{
    PrintDocument doc;
    doc.StartDoc();
    doc.Paragraph(QStringLiteral("Comments/Notes:"));
    // 20 twips above the bottom margin leaves too little room for any line.
    doc.setCurrentY(doc.PageHeight() - doc.MarginBottom() - 20);
    QTextDocument small;
    small.setPlainText(QStringLiteral("P001 one line"));
    doc.Paragraph(small);
    QCOMPARE(doc.PageCount(), 2);
    // Page one gets no empty slice; the whole flow starts at the top of page two.
    QVERIFY(itemsOf(doc, Kind::RichText, 0).isEmpty());
    const PrintItem slice = itemsOf(doc, Kind::RichText, 1).first();
    QCOMPARE(slice.rect.top(), doc.MarginTop());
    QCOMPARE(PrintTest::tokens(slice.plainText()), QStringList{"P001"});
}

void TestPrintDocument::richTextHonoursPageBreakBefore()
{
    PrintDocument doc;
    doc.StartDoc();
    const auto source = PrintTest::numberedDocument(3);
    // Block number 2 is the third paragraph, P003.
    QTextCursor cursor(source->findBlockByNumber(2));
    QTextBlockFormat format = cursor.blockFormat();
    format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    cursor.setBlockFormat(format);
    doc.Paragraph(*source);
    // The break before P003 splits three short paragraphs over two pages, though all three would
    // fit on one.
    QCOMPARE(doc.PageCount(), 2);
    QCOMPARE(PrintTest::tokens(itemsOf(doc, Kind::RichText, 0).first().plainText()),
             PrintTest::expectedTokens(1, 2));
    QCOMPARE(PrintTest::tokens(itemsOf(doc, Kind::RichText, 1).first().plainText()),
             PrintTest::expectedTokens(3, 3));
    QCOMPARE(itemsOf(doc, Kind::RichText, 1).first().rect.top(), doc.MarginTop());
}

void TestPrintDocument::richTextPictureTallerThanPageEnds()
{
    QTextDocument source;
    QImage tall(50, 1500, QImage::Format_RGB32); // 1500 px at 96 dpi: 22500 twips
    tall.fill(Qt::darkGreen);
    source.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("tall")), tall);
    QTextCursor cursor(&source);
    cursor.insertText(QStringLiteral("P001 before"));
    cursor.insertBlock();
    QTextImageFormat image;
    image.setName(QStringLiteral("tall"));
    image.setWidth(50);
    image.setHeight(1500);
    cursor.insertImage(image);
    cursor.insertBlock();
    cursor.insertText(QStringLiteral("P002 after"));

    PrintDocument doc;
    doc.StartDoc();
    doc.Paragraph(source);
    // Three pages: the text before, the picture alone, and the text after.
    QCOMPARE(doc.PageCount(), 3);
    // The picture has a page to itself, from the top margin, and runs past the foot.
    const PrintItem picture = itemsOf(doc, Kind::RichText, 1).first();
    QCOMPARE(picture.rect.top(), doc.MarginTop());
    // Over 22000 twips, taller than a 15840 twip Letter page, so the picture is not scaled down to
    // fit.
    QVERIFY(picture.rect.height() > 22000);
    QCOMPARE(PrintTest::tokens(itemsOf(doc, Kind::RichText, 0).first().plainText()), QStringList{"P001"});
    QCOMPARE(PrintTest::tokens(itemsOf(doc, Kind::RichText, 2).first().plainText()), QStringList{"P002"});
}

// The boxes keep indents in 96 dpi pixels; on paper a 96 pixel indent is one inch. The
// PDF test sees it at its place; here the width left for the lines shows it.
void TestPrintDocument::richTextIndentsAreTwipsOfTheBox()
{
    QTextDocument source;
    source.setDefaultFont(QFont(QStringLiteral("Courier New"), 10));
    QTextCursor cursor(&source);
    QTextBlockFormat indented;
    // 96 pixels on each side, which is one inch or 1440 twips on paper.
    indented.setLeftMargin(96);
    indented.setRightMargin(96);
    cursor.setBlockFormat(indented);
    // Words of five characters with their blank: 0.6 em * 200 * 5 = 600 twips each.
    cursor.insertText(QStringLiteral("abcd ").repeated(20));

    PrintDocument doc;
    doc.setMarginLeft(1440);
    doc.setMarginRight(1440);
    doc.StartDoc();
    // 12240 - 2 * 1440 - 2 * 1440 = 6480 twips for the lines: ten words each.
    doc.Paragraph(source);
    const QStringList lines = itemsOf(doc, Kind::RichText, 0).first().plainText().split(u'\n');
    QCOMPARE(lines.size(), 2);
    // Ten words of 600 twips take 6000 twips, and an eleventh would need 6600, more than 6480. So
    // each line holds ten words, and twenty words make two lines.
    QCOMPARE(lines.first().split(u' ').size(), 10);
}

void TestPrintDocument::rtfParagraph()
{
    PrintDocument doc;
    doc.StartDoc();
    // RTF input becomes one RichText slice, and its escaped character must read back as é.
    doc.ParagraphRtf(
        QByteArrayLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 P001 \\b bold\\b0\\par "
                          "P002 caf\\'e9\\par}"));
    // Bytes that are not RTF fall back to plain Paragraph lines, split at CR LF.
    doc.ParagraphRtf(QByteArrayLiteral("not rich\r\nsecond"));
    const QList<PrintItem> slices = itemsOf(doc, Kind::RichText, 0);
    QCOMPARE(slices.size(), 1);
    QCOMPARE(slices.first().plainText(), QStringLiteral("P001 bold\nP002 caf\u00e9"));
    const QList<PrintItem> lines = itemsOf(doc, Kind::Text, 0);
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines[0].text, QStringLiteral("not rich"));
    // The plain lines continue directly under the slice.
    QCOMPARE(lines[0].rect.top(), slices.first().rect.bottom());
}

// Qt keeps layout positions in 26.6 fixed point: one layout holds 2^25 device units, about
// 2,100 pages of the 1440 dpi device. A flow of some 2,500 pages still lays out and
// paginates: every page full, every line once and in order.
void TestPrintDocument::flowLongerThanOneLayout()
{
    // Paragraphs of ten lines, so that pages also start inside a paragraph.
    constexpr int kLines = 140000;
    QString text;
    // Each line is "L" plus six digits and one separator, about 8 characters.
    text.reserve(kLines * 8);
    for (int i = 1; i <= kLines; ++i) {
        // A paragraph break after every tenth line and line separators in between, so each
        // paragraph holds ten lines.
        if (i > 1)
            text += i % 10 == 1 ? QChar(u'\n') : QChar(QChar::LineSeparator);
        text += QStringLiteral("L%1").arg(i, 6, 10, QLatin1Char('0'));
    }
    QTextDocument source;
    source.setDefaultFont(QFont(QStringLiteral("Times New Roman"), 12));
    source.setPlainText(text);

    PrintDocument doc;
    doc.setMarginTop(300);
    doc.setMarginBottom(100);
    doc.StartDoc();
    doc.Paragraph(QStringLiteral("Policies and Procedures/Plan:"));
    const double flowStart = doc.CurrentY();
    doc.Paragraph(source);
    doc.Paragraph(QStringLiteral("End of policies"));

    // Every line one height: a full page holds as many lines as fit under its top margin.
    QTextDocument one;
    one.setDefaultFont(source.defaultFont());
    one.setPlainText(QStringLiteral("L000001"));
    // A separate document that is never started measures one line of the same font; its first
    // drawing starts it.
    PrintDocument probe;
    probe.Paragraph(one);
    const double lineHeight = itemsOf(probe, Kind::RichText, 0).first().rect.height();
    // Both figures are in twips, the units of the 1440 dpi device, and the product must exceed
    // 2^25.
    QVERIFY2(kLines * lineHeight > 33554432, "the flow is taller than one layout can hold");
    const double room = doc.PageHeight() - 300 - 100;
    // Adding 0.001 stops a quotient such as 49.9999 from losing a line when truncated.
    const int perPage = int(room / lineHeight + 0.001);
    const int onFirst = int((doc.PageHeight() - 100 - flowStart) / lineHeight + 0.001);
    // The first page holds onFirst lines and each later page perPage, rounded up. For example,
    // with onFirst 50 and perPage 55, 140000 lines need 1 + ceil(139950 / 55) = 2546 pages.
    const int pages = 1 + (kLines - onFirst + perPage - 1) / perPage;
    QVERIFY2(pages > 2400, qPrintable(QString::number(pages)));
    QCOMPARE(doc.PageCount(), pages);

    int next = 1;
    for (int p = 0; p < doc.PageCount(); ++p) {
        const QList<PrintItem> slices = itemsOf(doc, Kind::RichText, p);
        QCOMPARE(slices.size(), 1);
        const PrintItem& slice = slices.first();
        QCOMPARE(slice.rect.top(), p == 0 ? flowStart : 300.0);
        QVERIFY(slice.rect.bottom() <= doc.PageHeight() - 100 + 0.5);
        const QStringList lines = slice.plainText().split(u'\n');
        // The last page holds whatever remains, which can be fewer than perPage.
        const int expected = p == 0 ? onFirst : std::min(perPage, kLines - next + 1);
        QCOMPARE(lines.size(), expected);
        // The first and last lines of each slice continue exactly where the previous slice
        // stopped.
        QCOMPARE(lines.first(), QStringLiteral("L%1").arg(next, 6, 10, QLatin1Char('0')));
        next += expected;
        QCOMPARE(lines.last(), QStringLiteral("L%1").arg(next - 1, 6, 10, QLatin1Char('0')));
    }
    // All 140000 lines are accounted for, with none missing or repeated.
    QCOMPARE(next, kLines + 1);
    const PrintItem last = doc.page(doc.PageCount() - 1).items.last();
    QCOMPARE(last.text, QStringLiteral("End of policies"));
    QCOMPARE(last.rect.top(), itemsOf(doc, Kind::RichText, doc.PageCount() - 1).first().rect.bottom());
}

void TestPrintDocument::pictureFit_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<int>("fit");
    QTest::addColumn<QRectF>("drawn");

    const QRectF box(1000, 2000, 4000, 4000);
    // 200 by 100, kept in proportion, fills the width at 4000 by 2000 and is centred vertically at
    // 2000 + (4000 - 2000) / 2 = 3000.
    QTest::newRow("wide, kept in proportion")
        << QSize(200, 100) << int(Qt::KeepAspectRatio) << QRectF(1000, 3000, 4000, 2000);
    // 100 by 400 fills the height at 4000 with width 1000, centred horizontally at 1000 + 1500 =
    // 2500.
    QTest::newRow("tall, kept in proportion")
        << QSize(100, 400) << int(Qt::KeepAspectRatio) << QRectF(2500, 2000, 1000, 4000);
    QTest::newRow("stretched") << QSize(200, 100) << int(Qt::IgnoreAspectRatio) << box;
}

void TestPrintDocument::pictureFit()
{
    QFETCH(QSize, picture);
    QFETCH(int, fit);
    QFETCH(QRectF, drawn);

    QImage image(picture, QImage::Format_RGB32);
    image.fill(Qt::blue);
    PrintDocument doc;
    doc.StartDoc();
    const double x = doc.CurrentX(), y = doc.CurrentY();
    doc.DrawPicture(image, 1000, 2000, 4000, 4000, Qt::AspectRatioMode(fit));
    const PrintItem item = doc.page(0).items.first();
    QCOMPARE(item.kind, Kind::Picture);
    // box keeps the area that was asked for, and rect the area actually drawn.
    QCOMPARE(item.box, QRectF(1000, 2000, 4000, 4000));
    QCOMPARE(item.rect, drawn);
    // Pictures, like lines, leave the cursor where it was.
    QCOMPARE(doc.CurrentX(), x);
    QCOMPARE(doc.CurrentY(), y);
}

void TestPrintDocument::finePictureKeptFitForPaper()
{
    QImage scan(6000, 3000, QImage::Format_RGB32);
    scan.fill(Qt::gray);
    PrintDocument doc;
    doc.StartDoc();
    // Two copies in one-inch boxes: 300 dots is plenty, and both share one copy.
    doc.DrawPicture(scan, 0, 0, 1440, 1440);
    doc.DrawPicture(scan, 2000, 0, 1440, 1440);
    const PrintItem a = doc.page(0).items[0];
    const PrintItem b = doc.page(0).items[1];
    // 6000 by 3000 in a one-inch box is reduced to 300 dots per inch, 300 by 150, keeping its
    // proportion.
    QCOMPARE(a.picture.size(), QSize(300, 150));
    // An equal cacheKey shows that both items share one reduced image instead of reducing twice.
    QCOMPARE(a.picture.cacheKey(), b.picture.cacheKey());
    // A small picture is kept as it is.
    QImage icon(40, 40, QImage::Format_RGB32);
    icon.fill(Qt::red);
    doc.DrawPicture(icon, 0, 2000, 1440, 1440);
    // 40 pixels per inch is below 300, so the item holds the very image it was given.
    QCOMPARE(doc.page(0).items[2].picture.cacheKey(), icon.cacheKey());
}

QTEST_MAIN(TestPrintDocument)
#include "tst_printdocument.moc"
