/*
 * Checks that RenderCataloguePage lays out one Letter page for each row of copies, orientation,
 * picture shape, ticked lines and shift. Each row writes the print font into the shared Hinfo1 and
 * fills a CataloguePage with a grey picture of the row's shape. After rendering into a
 * PrintDocument, it checks the single page's size and zero margins, each picture's box and drawn
 * rectangle, and each Title and Date line's text, top, centre and font. The expected values come
 * from fractions of the page width W and height H held in expectedCopies.
 */
#include "catalogue/CataloguePages.h"
#include "common/Hinfo1.h"
#include "platform/printing/PrintDocument.h"

#include <QtTest>

// The catalogue's printed pages on Letter paper: where each copy of the picture goes, and
// where its Title and Date lines stand, for one, two and four copies, portrait and
// landscape, wide, tall and square pictures, and the lines' shift.
class TestCataloguePages : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void layouts_data();
    void layouts();
};

namespace {

// A copy: its box as fractions of the page (left and width of W, top and height of H),
// its text top as a H + b W + c (before the shift), and the centre of its lines (of W).
struct ExpectedCopy
{
    double left, top, width, height;
    // For example, two portrait copies of a wide picture put the first copy's text top at 0.22 x
    // 15840 + 0.28 x 12240 = 6912, while a tall picture puts it at 0.43 x 15840 + 100 = 6911.2.
    double topH, topW, topPlus;
    double centre;
};
using Copies = QList<ExpectedCopy>;

// The tables, written out as the layouts are specified: copies in drawing order, and the
// lines in printing order (for four copies: upper left, lower left, upper right, lower right).
Copies expectedCopies(int copies, bool landscape, bool wide, QList<int>* lineOrder)
{
    *lineOrder = {0};
    // Any count other than 1 or 2 falls through to the four-copy tables, so lineOrder must be
    // reset on each path.
    if (copies == 1)
        return {{0.025, 0.025, 0.95, 0.91, 0.935, 0, 10, 0.5}};
    if (copies == 2) {
        *lineOrder = {0, 1};
        if (!landscape)
            return {{0.15, 0.01, 0.7, 0.42, wide ? 0.22 : 0.43, wide ? 0.28 : 0.0, wide ? 0.0 : 100.0, 0.5},
                    {0.15, 0.51, 0.7, 0.42, wide ? 0.72 : 0.93, wide ? 0.28 : 0.0, wide ? 0.0 : 100.0, 0.5}};
        // Landscape places the two copies side by side, so their lines centre on a quarter and
        // three quarters of W rather than the middle.
        return {{0.01, 0.15, 0.48, 0.7, wide ? 0.5 : 0.85, wide ? 0.192 : 0.0, wide ? 0.0 : 100.0, 0.25},
                {0.51, 0.15, 0.48, 0.7, wide ? 0.5 : 0.85, wide ? 0.192 : 0.0, wide ? 0.0 : 100.0, 0.75}};
    }
    *lineOrder = {0, 2, 1, 3};
    // Pictures stay in row order while lineOrder {0, 2, 1, 3} reads down the left column first, so
    // index i of pictures and index at of lines refer to different copies.
    if (!landscape) {
        const double upperH = wide ? 0.2225 : 0.435, lowerH = wide ? 0.7225 : 0.935;
        const double w = wide ? 0.178125 : 0.0, c = wide ? 0.0 : 100.0;
        return {{0.01, 0.01, 0.475, 0.425, upperH, w, c, 0.249},
                {0.51, 0.01, 0.475, 0.425, upperH, w, c, 0.747},
                {0.01, 0.51, 0.475, 0.425, lowerH, w, c, 0.249},
                {0.51, 0.51, 0.475, 0.425, lowerH, w, c, 0.747}};
    }
    const double upperH = wide ? 0.215 : 0.42, lowerH = wide ? 0.715 : 0.92;
    const double w = wide ? 0.16875 : 0.0, c = wide ? 0.0 : 100.0;
    return {{0.01, 0.01, 0.45, 0.41, upperH, w, c, 0.235},
            {0.52, 0.01, 0.45, 0.41, upperH, w, c, 0.745},
            {0.01, 0.51, 0.45, 0.41, lowerH, w, c, 0.235},
            {0.52, 0.51, 0.45, 0.41, lowerH, w, c, 0.745}};
}

// Keeps the page's own item order, which the picture and line loops rely on to pair items with
// table entries.
QList<PrintItem> itemsOf(const PrintPage& page, PrintItem::Kind kind)
{
    QList<PrintItem> out;
    for (const PrintItem& item : page.items) {
        if (item.kind == kind)
            out.append(item);
    }
    return out;
}

} // namespace

void TestCataloguePages::initTestCase()
{
    // Runs once for the whole class, so Hinfo1 fields not set in layouts, such as PrintText, carry
    // over from one row to the next.
    ResetHinfo1();
}

void TestCataloguePages::layouts_data()
{
    QTest::addColumn<int>("copies");
    QTest::addColumn<int>("orientation");
    QTest::addColumn<QString>("shape");
    QTest::addColumn<bool>("title");
    QTest::addColumn<bool>("date");
    QTest::addColumn<double>("shift");
    // Orientation 0 is portrait and any other value is checked as landscape. Shape "none" leaves
    // the picture null and pictureWider false, so the tall tables apply.
    QTest::newRow("1, portrait, wide, both") << 1 << 0 << "wide" << true << true << 0.0;
    QTest::newRow("1, landscape, tall, Date, up") << 1 << 1 << "tall" << false << true << 100.0;
    QTest::newRow("1, portrait, no picture, Title, down") << 1 << 0 << "none" << true << false << -300.0;
    QTest::newRow("2, portrait, wide, both") << 2 << 0 << "wide" << true << true << 0.0;
    QTest::newRow("2, portrait, tall, Title, down") << 2 << 0 << "tall" << true << false << -300.0;
    QTest::newRow("2, orientation 2, square, Date, up") << 2 << 2 << "square" << false << true << 100.0;
    QTest::newRow("2, landscape, wide, both") << 2 << 1 << "wide" << true << true << 0.0;
    QTest::newRow("4, portrait, wide, both, up") << 4 << 0 << "wide" << true << true << 100.0;
    QTest::newRow("4, portrait, square, neither") << 4 << 0 << "square" << false << false << 0.0;
    QTest::newRow("4, landscape, tall, Date, down") << 4 << 1 << "tall" << false << true << -300.0;
    QTest::newRow("4, orientation 2, wide, Title") << 4 << 2 << "wide" << true << false << 0.0;
}

void TestCataloguePages::layouts()
{
    QFETCH(int, copies);
    QFETCH(int, orientation);
    QFETCH(QString, shape);
    QFETCH(bool, title);
    QFETCH(bool, date);
    QFETCH(double, shift);
    Hinfo1& hinfo = HINFO1();
    hinfo.PrintFontName = QStringLiteral("Times New Roman");
    // Font sizes are 16, 14 and 12 points for one, two and four copies.
    hinfo.PrintFontSize = copies == 1 ? 16 : copies == 2 ? 14 : 12;
    hinfo.PrintFontBold = true;

    PrintDocument doc;
    doc.setPaperSize(QPageSize(QPageSize::Letter));
    doc.setPageOrientation(orientation);
    CataloguePage page;
    page.copies = copies;
    const QSize pixels = shape == QLatin1String("wide") ? QSize(300, 200)
                         : shape == QLatin1String("tall") ? QSize(200, 300)
                                                          : QSize(200, 200);
    if (shape != QLatin1String("none")) {
        page.picture = QImage(pixels, QImage::Format_RGB32);
        page.picture.fill(Qt::darkGray);
    }
    page.pictureWider = shape == QLatin1String("wide");
    page.title = QStringLiteral("Business Associate Agreement");
    page.date = QStringLiteral("May 2004");
    page.printTitle = title;
    page.printDate = date;
    page.shift = shift;
    RenderCataloguePage(doc, page, hinfo);

    QCOMPARE(doc.PageCount(), 1);
    const PrintPage& printed = doc.page(0);
    const bool landscape = orientation != 0;
    // Letter paper is 8.5 x 11 inches, which at 1440 units per inch gives 12240 x 15840, swapped
    // for landscape.
    const double W = landscape ? 15840 : 12240;
    const double H = landscape ? 12240 : 15840;
    QCOMPARE(printed.size, QSizeF(W, H));
    QCOMPARE(printed.margins, QMarginsF(0, 0, 0, 0));

    QList<int> lineOrder;
    const Copies expected = expectedCopies(copies, landscape, page.pictureWider, &lineOrder);
    const QList<PrintItem> pictures = itemsOf(printed, PrintItem::Kind::Picture);
    // Without a picture, no picture items are expected, but the text lines are still checked
    // against the tables.
    QCOMPARE(pictures.size(), page.picture.isNull() ? 0 : copies);
    for (int i = 0; i < pictures.size(); ++i) {
        const ExpectedCopy& c = expected[i];
        const QRectF box(c.left * W, c.top * H, c.width * W, c.height * H);
        QVERIFY2(qAbs(pictures[i].box.left() - box.left()) < 0.5 && qAbs(pictures[i].box.top() - box.top()) < 0.5 &&
                     qAbs(pictures[i].box.width() - box.width()) < 0.5 &&
                     qAbs(pictures[i].box.height() - box.height()) < 0.5,
                 qPrintable(QStringLiteral("copy %1").arg(i + 1)));
        // Scaled into its box, proportions kept, centred.
        const QRectF drawn = pictures[i].rect;
        // The drawn picture keeps the pixel proportions, fills the box in one dimension and is
        // centred in it, all to within one unit.
        QVERIFY(qAbs(drawn.width() / drawn.height() - double(pixels.width()) / pixels.height()) < 0.01);
        QVERIFY(qAbs(drawn.width() - box.width()) < 1 || qAbs(drawn.height() - box.height()) < 1);
        QVERIFY(qAbs(drawn.center().x() - box.center().x()) < 1 && qAbs(drawn.center().y() - box.center().y()) < 1);
    }

    const QList<PrintItem> lines = itemsOf(printed, PrintItem::Kind::Text);
    // Each copy prints one line per ticked box, so the row with neither ticked expects no text at
    // all.
    QCOMPARE(lines.size(), copies * ((title ? 1 : 0) + (date ? 1 : 0)));
    int at = 0;
    for (int copy : lineOrder) {
        const ExpectedCopy& c = expected[copy];
        const double top = c.topH * H + c.topW * W + c.topPlus - shift;
        const double centre = c.centre * W;
        double lineTop = top;
        // Title comes before Date within a copy. lineTop advances only past printed items, so a
        // lone Date sits at the copy's text top.
        for (const auto& [ticked, text] : {std::pair{title, page.title}, std::pair{date, page.date}}) {
            if (!ticked)
                continue;
            const PrintItem& item = lines.at(at++);
            QCOMPARE(item.text, text);
            QVERIFY2(qAbs(item.rect.top() - lineTop) < 0.5, qPrintable(QString::number(item.rect.top())));
            // Each line is centred on centre x W, so its left edge is the centre minus half its
            // measured width.
            QVERIFY(qAbs(item.rect.left() - (centre - doc.TextWidth(text) / 2)) < 1);
            QCOMPARE(item.font.family(), QStringLiteral("Times New Roman"));
            QCOMPARE(item.font.pointSizeF(), hinfo.PrintFontSize.toDouble());
            // The Date goes on the line below a printed Title, else at the text top.
            lineTop += item.rect.height();
        }
    }
    // The last line's values stay behind, printed or not.
    QCOMPARE(hinfo.PrintText, page.date);
    // PrintTextX is compared against the Date centred on the last copy in lineOrder, whichever
    // copy that is for the count.
    QVERIFY(qAbs(hinfo.PrintTextX.toDouble() - (expected[lineOrder.last()].centre * W - doc.TextWidth(page.date) / 2)) <
            1);
}

QTEST_MAIN(TestCataloguePages)
#include "tst_cataloguepages.moc"
