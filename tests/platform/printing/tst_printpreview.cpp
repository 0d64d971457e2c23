// The preview widget: navigation, zoom, guide lines on screen only, and page setup,
// copying and printing through a fake printer, with every failure reported.

#include "FakePrintService.h"
#include "platform/printing/PrintPreview.h"
#include "platform/threed/FontSubstitutions.h"
#include "support/ScriptedPrompts.h"

#include <QAbstractScrollArea>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

namespace {

// Three pages; the second in landscape, so a copy shows which page it took.
void buildThreePages(PrintDocument& doc)
{
    // Each setPageOrientation comes before StartDoc or NewPage, so each page takes the orientation
    // in force when it begins.
    doc.setPageOrientation(0);
    doc.setMarginLeft(1440);
    doc.setMarginRight(1440);
    doc.setMarginTop(1440);
    doc.setMarginBottom(1440);
    doc.StartDoc();
    doc.Paragraph(QStringLiteral("Page one"));
    doc.setPageOrientation(1);
    doc.NewPage();
    doc.Paragraph(QStringLiteral("Page two"));
    doc.setPageOrientation(0);
    doc.NewPage();
    doc.Paragraph(QStringLiteral("Page three"));
    doc.EndDoc();
}

// Counts pixels with strong blue and little red or green, the colour these tests take as
// guide-line ink; white page, grey surround and black text stay at zero.
int guidePixels(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            count += qBlue(p) > 200 && qRed(p) < 80 && qGreen(p) < 80;
        }
    return count;
}

} // namespace

class TestPrintPreview : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { installFontSubstitutions(); }
    void init();
    void cleanup();

    void navigation();
    void navigationBarSetting_data();
    void navigationBarSetting();
    void zoomModes_data();
    void zoomModes();
    void enlargedLayoutShowsThePageLarger();
    void guideLinesOnScreenOnly();
    void copyCurrentPage_data();
    void copyCurrentPage();
    void print_data();
    void print();
    void printButtonOnTheBar();
    void pageSetupReadBack();

private:
    // Looked up by object name on every call, so the helpers always reach the current preview's
    // widgets.
    QAbstractScrollArea* view() const
    {
        return m_preview->findChild<QAbstractScrollArea*>(QStringLiteral("PageView"));
    }
    QToolButton* button(const char* name) const
    {
        return m_preview->findChild<QToolButton*>(QLatin1String(name));
    }
    QString pageLabel() const { return m_preview->findChild<QLabel*>(QStringLiteral("PageLabel"))->text(); }

    // The preview keeps raw pointers to the fake printer and prompts; cleanup resets it first, so
    // it never outlives them.
    std::unique_ptr<PrintPreview> m_preview;
    std::unique_ptr<FakePrintService> m_printer;
    std::unique_ptr<ScriptedPrompts> m_prompts;
};

void TestPrintPreview::init()
{
    // init runs before each test function and each data row, so every row starts with fresh fakes
    // and a new preview.
    m_printer = std::make_unique<FakePrintService>();
    m_prompts = std::make_unique<ScriptedPrompts>();
    m_preview = std::make_unique<PrintPreview>();
    m_preview->setObjectName(QStringLiteral("VSP1"));
    m_preview->setPrintService(m_printer.get());
    m_preview->setPromptService(m_prompts.get());
    // The starting size; the enlarge test returns to this same size and expects the same scale.
    m_preview->resize(741, 683);
    m_preview->show();
    // Waiting for exposure gives the viewport its real size before any scale, scroll range or grab
    // is measured.
    QVERIFY(QTest::qWaitForWindowExposed(m_preview.get()));
}

void TestPrintPreview::cleanup()
{
    QString why;
    // Read before the preview goes. The QVERIFY comes after reset, so an early return on failure
    // still destroys the preview.
    const bool done = m_prompts->verifyDone(&why);
    m_preview.reset();
    QVERIFY2(done, qPrintable(why));
}

void TestPrintPreview::navigation()
{
    PrintDocument& doc = m_preview->document();
    QCOMPARE(m_preview->PreviewPage(), 0);
    QCOMPARE(pageLabel(), QStringLiteral("No pages"));

    buildThreePages(doc);
    // Made after the build, so the move from no page to page 1 is not counted.
    QSignalSpy moved(m_preview.get(), &PrintPreview::previewPageChanged);
    QCOMPARE(m_preview->PreviewPage(), 1);
    QCOMPARE(pageLabel(), QStringLiteral("Page 1 of 3"));
    QVERIFY(!button("FirstPage")->isEnabled());
    QVERIFY(!button("PreviousPage")->isEnabled());

    QTest::mouseClick(button("NextPage"), Qt::LeftButton);
    QCOMPARE(m_preview->PreviewPage(), 2);
    QTest::keyClick(view(), Qt::Key_PageDown);
    QCOMPARE(m_preview->PreviewPage(), 3);
    QCOMPARE(pageLabel(), QStringLiteral("Page 3 of 3"));
    QVERIFY(!button("NextPage")->isEnabled());
    QVERIFY(!button("LastPage")->isEnabled());
    QTest::keyClick(view(), Qt::Key_PageDown); // stays on the last page
    QCOMPARE(m_preview->PreviewPage(), 3);
    QTest::mouseClick(button("FirstPage"), Qt::LeftButton);
    QCOMPARE(m_preview->PreviewPage(), 1);
    QTest::mouseClick(button("LastPage"), Qt::LeftButton);
    QTest::keyClick(view(), Qt::Key_PageUp);
    QCOMPARE(m_preview->PreviewPage(), 2);
    // Next (1 to 2), PageDown (2 to 3), First (3 to 1), Last (1 to 3) and PageUp (3 to 2) make
    // five. The PageDown on the last page moves nothing and adds no signal.
    QCOMPARE(moved.count(), 5);

    // A document built anew shows its first page; an emptied one none.
    buildThreePages(doc);
    QCOMPARE(m_preview->PreviewPage(), 1);
    doc.Clear();
    QCOMPARE(m_preview->PreviewPage(), 0);
    QCOMPARE(pageLabel(), QStringLiteral("No pages"));
    QVERIFY(!button("NextPage")->isEnabled());
}

void TestPrintPreview::navigationBarSetting_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<bool>("bar");
    QTest::addColumn<bool>("printButton");

    // Setting 0 hides the bar, 1 shows it and 3 also shows the print button; 2 is not tested.
    QTest::newRow("0 none") << 0 << false << false;
    QTest::newRow("1 navigation") << 1 << true << false;
    QTest::newRow("3 with print") << 3 << true << true;
}

void TestPrintPreview::navigationBarSetting()
{
    QFETCH(int, value);
    QFETCH(bool, bar);
    QFETCH(bool, printButton);

    m_preview->setNavigationBar(value);
    QCOMPARE(m_preview->NavigationBar(), value);
    QCOMPARE(m_preview->findChild<QWidget*>(QStringLiteral("NavigationBar"))->isVisible(), bar);
    QCOMPARE(button("PrintButton")->isVisible(), printButton);
}

void TestPrintPreview::zoomModes_data()
{
    QTest::addColumn<int>("zoom");
    QTest::addColumn<int>("orientation");

    // Zoom 3 fits the whole page and zoom 4 fits the page width; both are tried in each
    // orientation, because the tight side changes.
    QTest::newRow("3 whole page, portrait") << 3 << 0;
    QTest::newRow("3 whole page, landscape") << 3 << 1;
    QTest::newRow("4 page width, portrait") << 4 << 0;
    QTest::newRow("4 page width, landscape") << 4 << 1;
    QTest::newRow("0 at 100 percent") << 0 << 0;
}

void TestPrintPreview::zoomModes()
{
    QFETCH(int, zoom);
    QFETCH(int, orientation);

    PrintDocument& doc = m_preview->document();
    doc.setPageOrientation(orientation);
    doc.StartDoc();
    doc.Paragraph(QStringLiteral("Zoom"));
    doc.EndDoc();
    m_preview->setPreviewZoom(zoom);
    QCOMPARE(m_preview->PreviewZoom(), zoom);

    const QSize port = view()->viewport()->size();
    // Page size in twips times pixels per twip gives the page's size on screen.
    const double s = m_preview->pixelsPerTwip();
    const QSizeF page(doc.PageWidth() * s, doc.PageHeight() * s);
    switch (zoom) {
    case 3:
        // All of the page in sight, fitting one way tightly.
        QVERIFY(page.width() <= port.width() && page.height() <= port.height());
        // Within 17 pixels of the viewport on at least one side, so the page is not merely small.
        QVERIFY(port.width() - page.width() <= 17 || port.height() - page.height() <= 17);
        QCOMPARE(view()->verticalScrollBar()->maximum(), 0);
        break;
    case 4:
        // The page's width fills the view; the rest of the page is scrolled to.
        QVERIFY(qAbs(page.width() - (port.width() - 16)) <= 1);
        // A vertical scroll range exists exactly when the page plus 16 pixels is taller than the
        // viewport.
        QCOMPARE(view()->verticalScrollBar()->maximum() > 0, page.height() + 16 > port.height());
        break;
    default:
        // 1440 twips per inch / 15 = 96 pixels per inch, so at 100 percent an inch of paper is 96
        // pixels.
        QCOMPARE(s, 1.0 / 15);
        QVERIFY(view()->verticalScrollBar()->maximum() > 0);
    }
}

// The panel's "Enlarge" widens the preview and asks for zoom 4: the text grows.
void TestPrintPreview::enlargedLayoutShowsThePageLarger()
{
    PrintDocument& doc = m_preview->document();
    doc.StartDoc();
    doc.Paragraph(QStringLiteral("Zoom"));
    m_preview->setPreviewZoom(3);
    const double normal = m_preview->pixelsPerTwip();
    m_preview->resize(988, 683);
    m_preview->setPreviewZoom(4);
    QVERIFY2(m_preview->pixelsPerTwip() > 1.5 * normal,
             qPrintable(QStringLiteral("%1 vs %2").arg(m_preview->pixelsPerTwip()).arg(normal)));
    m_preview->resize(741, 683);
    m_preview->setPreviewZoom(3);
    // The scale comes back exactly, so it depends only on the window size and the zoom mode.
    QCOMPARE(m_preview->pixelsPerTwip(), normal);
}

void TestPrintPreview::guideLinesOnScreenOnly()
{
    PrintDocument& doc = m_preview->document();
    buildThreePages(doc);
    QCOMPARE(m_preview->GuideLines(), 0);
    QCOMPARE(guidePixels(view()->viewport()->grab().toImage()), 0);

    m_preview->setGuideLines(1);
    QCOMPARE(m_preview->GuideLines(), 1);
    // Four dashed lines across a page some 500 pixels tall: hundreds of dots.
    QVERIFY(guidePixels(view()->viewport()->grab().toImage()) > 400);
    // Never on what leaves the screen.
    QCOMPARE(guidePixels(m_preview->pageImage(0)), 0);

    m_preview->setGuideLines(0);
    QCOMPARE(guidePixels(view()->viewport()->grab().toImage()), 0);
}

void TestPrintPreview::copyCurrentPage_data()
{
    QTest::addColumn<QString>("situation");
    QTest::addColumn<bool>("copied");
    QTest::addColumn<QString>("message");

    QTest::newRow("the landscape page") << "page 2" << true << "";
    QTest::newRow("no clipboard") << "no clipboard" << false
                                  << "The current page could not be copied to the Windows Clipboard.";
    QTest::newRow("no page") << "empty" << false << "There is no page to copy.";
}

void TestPrintPreview::copyCurrentPage()
{
    QFETCH(QString, situation);
    QFETCH(bool, copied);
    QFETCH(QString, message);

    QClipboard* clipboard = QGuiApplication::clipboard();
    // Cleared first so that an image left by an earlier row cannot pass as a copy.
    clipboard->clear();
    buildThreePages(m_preview->document());
    // Page 2 is the landscape one; a copied portrait page would give 1275 x 1650 instead.
    m_preview->setPreviewPage(2);
    if (situation == QStringLiteral("no clipboard"))
        m_preview->setClipboard(nullptr);
    if (situation == QStringLiteral("empty"))
        m_preview->document().Clear();
    if (!copied)
        m_prompts->expect(PromptIcon::Critical, QStringLiteral("Copy Option"), message);

    QCOMPARE(m_preview->setPreviewAction(PrintPreview::ActionCopyPage), copied);
    const QImage held = clipboard->image();
    QCOMPARE(!held.isNull(), copied);
    if (copied) // 150 dots to the inch of an 11 x 8.5 inch page
        QCOMPARE(held.size(), QSize(1650, 1275));
}

void TestPrintPreview::print_data()
{
    QTest::addColumn<QString>("situation");
    QTest::addColumn<bool>("printed");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("printCalls");

    // printCalls shows where the failure arose: a missing printer or a refusal reaches the print
    // service once, while an empty document or no service is caught before any call.
    QTest::newRow("printed") << "printer" << true << "" << 1;
    QTest::newRow("no printer") << "no printer" << false
                                << "No printer is installed. Install a printer, then print again." << 1;
    QTest::newRow("printer refused") << "refused" << false << "The printer HP LaserJet is out of paper." << 1;
    QTest::newRow("no page") << "empty" << false << "There is no page to print." << 0;
    QTest::newRow("no printer service")
        << "no service" << false << "No printer is installed. Install a printer, then print again." << 0;
}

void TestPrintPreview::print()
{
    QFETCH(QString, situation);
    QFETCH(bool, printed);
    QFETCH(QString, message);
    QFETCH(int, printCalls);

    buildThreePages(m_preview->document());
    if (situation == QStringLiteral("no printer"))
        m_printer->printerInstalled = false;
    if (situation == QStringLiteral("refused"))
        m_printer->printFailure = QStringLiteral("The printer HP LaserJet is out of paper.");
    if (situation == QStringLiteral("empty"))
        m_preview->document().Clear();
    if (situation == QStringLiteral("no service"))
        m_preview->setPrintService(nullptr);
    if (!printed)
        m_prompts->expect(PromptIcon::Critical, QStringLiteral("Print"), message);

    QCOMPARE(m_preview->setPreviewAction(PrintPreview::ActionPrint), printed);
    QCOMPARE(m_printer->printCalls, printCalls);
    if (printed) {
        // One job holding all three pages, whose bytes begin with the PDF file header.
        QCOMPARE(m_printer->printedPageCounts, QList<int>{3});
        QVERIFY(m_printer->printedPdfs.first().startsWith("%PDF"));
    }
}

void TestPrintPreview::printButtonOnTheBar()
{
    buildThreePages(m_preview->document());
    m_preview->setNavigationBar(3);
    QTest::mouseClick(button("PrintButton"), Qt::LeftButton);
    QCOMPARE(m_printer->printCalls, 1);

    m_printer->printerInstalled = false;
    m_prompts->expect(PromptIcon::Critical, QStringLiteral("Print"),
                      QStringLiteral("No printer is installed. Install a printer, then print again."));
    QTest::mouseClick(button("PrintButton"), Qt::LeftButton);
    // Without a printer the click still reaches the service once, as in the "no printer" row.
    QCOMPARE(m_printer->printCalls, 2);
}

void TestPrintPreview::pageSetupReadBack()
{
    PrintDocument& doc = m_preview->document();
    // Margins are in twips; portrait is set so the cancelled dialog can be seen to leave it alone.
    doc.setMarginLeft(350);
    doc.setMarginRight(350);
    doc.setMarginTop(300);
    doc.setMarginBottom(100);
    doc.setPageOrientation(0);

    // Cancelled: nothing changes.
    QVERIFY(!m_preview->setPreviewAction(PrintPreview::ActionPageSetup));
    QCOMPARE(m_printer->pageSetupCalls, 1);
    // The dialog was shown the document's current values.
    QCOMPARE(m_printer->lastPageSetupShown.marginLeft, 350.0);
    QCOMPARE(m_printer->lastPageSetupShown.marginBottom, 100.0);
    QCOMPARE(m_printer->lastPageSetupShown.orientation, 0);
    QCOMPARE(doc.MarginLeft(), 350.0);

    PageSettings chosen;
    chosen.orientation = 1;
    chosen.paper = QPageSize(QPageSize::A4);
    chosen.marginLeft = 720;
    chosen.marginTop = 360;
    chosen.marginRight = 1080;
    chosen.marginBottom = 600;
    // Answers are queued before the action that shows the dialog.
    m_printer->pageSetupAnswers.append(chosen);
    QVERIFY(m_preview->setPreviewAction(PrintPreview::ActionPageSetup));
    QCOMPARE(doc.MarginLeft(), 720.0);
    QCOMPARE(doc.MarginTop(), 360.0);
    QCOMPARE(doc.MarginRight(), 1080.0);
    QCOMPARE(doc.MarginBottom(), 600.0);
    QCOMPARE(doc.PageOrientation(), 1);
    QCOMPARE(doc.PaperSize().id(), QPageSize::A4);
    // A4 in landscape is wider than tall, so the page size follows the new orientation.
    QVERIFY(doc.PageWidth() > doc.PageHeight());

    // The next document is laid out with them.
    doc.StartDoc();
    // QMarginsF takes left, top, right, bottom, the order of the values chosen above.
    QCOMPARE(doc.page(0).margins, QMarginsF(720, 360, 1080, 600));
    // Layout starts at the new left margin.
    QCOMPARE(doc.CurrentX(), 720.0);

    m_preview->setPrintService(nullptr);
    // With no print service, page setup fails.
    QVERIFY(!m_preview->pageSetup());
}

QTEST_MAIN(TestPrintPreview)
#include "tst_printpreview.moc"
