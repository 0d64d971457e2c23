/*
 * Exercises the print options panel over the catalogue's View Screen, with a FakePrintService
 * handed to CatalogueRun in place of a real printer. pickLease stores one entry with a 300 x 200
 * picture and picks it. Each test then opens the panel through Command1[3] or mOPrt and reads the
 * results from the first page of the preview document: its picture and text items, their
 * rectangles and their fonts. Print settings live in HINFO1() and the per-layout text shifts on
 * the screen object, so the order of opening, choosing layouts and closing decides which values
 * survive.
 */
#include "CatalogueRun.h"

#include "common/Hinfo1.h"
#include "common/RecordFile.h"
#include "platform/commoncontrols/UpDown.h"
#include "platform/pictures/ImageControl.h"
#include "platform/printing/FakePrintService.h"
#include "platform/printing/PrintPreview.h"
#include "platform/printing/PrintTestSupport.h"
#include "platform/threed/ElasticRescaler.h"
#include "platform/threed/SSCheck.h"
#include "platform/threed/SSCommand.h"
#include "platform/threed/SSOption.h"
#include "platform/threed/SSPanel.h"
#include "printing/ui/PrintOptionsPanel.h"

#include <QAction>
#include <QDir>
#include <QImageWriter>
#include <QLabel>
#include <QMenu>
#include <QToolButton>

// The catalogue's print options panel: opening it, the print font, the copies per page,
// the Title and Date lines and their shift, page setup, the preview's size, the guide
// lines, the keys, and printing.
class TestPhotoViewPrinting : public QObject
{
    Q_OBJECT
private slots:
    void openingFromTheButton();
    void printerFont_data();
    void printerFont();
    void shiftsOfEachLayout();
    void menuItemKeepsTheShiftsButtonResetsThem();
    void pageSetupToLandscape();
    void printerFontReplacedByACopiesClick();
    void enlargeThenNormal();
    void guideLinesChoice();
    void keysWithThePanelOpen();
    void printsFourCopies();
};

namespace {

// Writes a solid 300 x 200 PNG into the scans folder of the first fake volume and returns its
// path; openingFromTheButton checks that the printed picture keeps this size.
QString picturePath(const CatalogueRun& run)
{
    const QString folder = run.fakes.volumes.disk(1) + QStringLiteral("/scans");
    QDir().mkpath(folder);
    const QString path = folder + QStringLiteral("/lease.png");
    QImage picture(300, 200, QImage::Format_RGB32);
    picture.fill(Qt::darkGray);
    QImageWriter(path, "png").write(picture);
    return path;
}

// The View Screen with the entry "Lease" (dated May 2004) picked.
void pickLease(CatalogueRun& run)
{
    // The catalogue is written before run.open() so the screen reads the entry when it opens.
    putCatalogue(run.tmp, {"Lease"}, picturePath(run).toLatin1());
    run.open();
    run.screen->Command4->click();
    run.pick(QStringLiteral("Lease"));
    QVERIFY(run.screen->Image3->isVisible());
}

const PrintPage& shownPage(const CatalogueRun& run)
{
    // Tests read only page 0 of the preview document.
    return run.screen->SSPanel80->VSP1->document().page(0);
}

QList<PrintItem> items(const CatalogueRun& run, PrintItem::Kind kind)
{
    // Keeps the page's order, so first() is the first item of that kind the page lists.
    QList<PrintItem> out;
    for (const PrintItem& item : shownPage(run).items) {
        if (item.kind == kind)
            out.append(item);
    }
    return out;
}

} // namespace

void TestPhotoViewPrinting::openingFromTheButton()
{
    FakePrintService printer;
    CatalogueRun run(9, &printer);
    pickLease(run);
    PhotoVIEW1& s = *run.screen;
    PrintOptionsPanel& panel = *s.SSPanel80;
    s.Command1[3]->click();
    QVERIFY(panel.isVisible());
    QCOMPARE(panel.VSP1->objectName(), QStringLiteral("VSPrinter1"));
    // SSOption1[0] is the one-copy layout, selected at every opening.
    QVERIFY(panel.SSOption1[0]->value());
    QCOMPARE(panel.Panel3D80[0]->caption(), QStringLiteral(" Times New Roman"));
    // Name and size captions carry a leading space; the print size is 16, while the sample below
    // keeps 18 points.
    QCOMPARE(panel.Panel3D80[1]->caption(), QStringLiteral(" 16"));
    // The sample keeps the size the font was derived at, in the Title box's bold.
    QCOMPARE(panel.Panel3D82->font().family(), QStringLiteral("Times New Roman"));
    QCOMPARE(panel.Panel3D82->font().pointSizeF(), 18.0);
    QVERIFY(panel.Panel3D82->font().bold());
    QCOMPARE(HINFO1().PrintFontSize.toDouble(), 16.0);
    // Both are disabled while the panel is open and enabled again when SSCommand80[2] closes it.
    QVERIFY(!s.mO->menuAction()->isEnabled());
    QVERIFY(!s.mE1->menuAction()->isEnabled());
    QCOMPARE(s.statusText(), QStringLiteral("Print Options"));
    // The one-copy page of the entry's picture, with nothing ticked: the picture alone.
    QCOMPARE(panel.VSP1->document().PageCount(), 1);
    QCOMPARE(items(run, PrintItem::Kind::Picture).size(), 1);
    QCOMPARE(items(run, PrintItem::Kind::Text).size(), 0);
    // With no line ticked there is no text, and UpDown1 stays disabled until SSCheck2 adds a line.
    QVERIFY(!panel.UpDown1->isEnabled());
    // Printed from the file, not from the screen's small copy.
    QCOMPARE(items(run, PrintItem::Kind::Picture).first().picture.size(), QSize(300, 200));

    panel.SSCheck2->click();
    QVERIFY(panel.UpDown1->isEnabled());
    QCOMPARE(items(run, PrintItem::Kind::Text).size(), 1);
    panel.SSCommand80[2]->click();
    QVERIFY(panel.isHidden());
    QVERIFY(s.mO->menuAction()->isEnabled());
    QVERIFY(s.mE1->menuAction()->isEnabled());
    // Closing the panel puts the window title back in the status text.
    QCOMPARE(s.statusText(), s.windowTitle());
    CHECK_PROMPTS(run);
}

void TestPhotoViewPrinting::printerFont_data()
{
    QTest::addColumn<bool>("installed");
    QTest::addColumn<QStringList>("fonts");
    QTest::addColumn<QString>("name");
    // The last column is the expected name: the requested font only when the printer lists it,
    // otherwise the fallback, with or without a printer.
    QTest::newRow("the printer has it") << true << QStringList({"Times New Roman"}) << "Times New Roman";
    QTest::newRow("the printer refuses it") << true << QStringList({"Arial"}) << "Courier";
    QTest::newRow("no printer") << false << QStringList({"Times New Roman"}) << "Courier";
}

void TestPhotoViewPrinting::printerFont()
{
    QFETCH(bool, installed);
    QFETCH(QStringList, fonts);
    QFETCH(QString, name);
    FakePrintService printer;
    printer.printerInstalled = installed;
    printer.fonts = fonts;
    CatalogueRun run(9, &printer);
    pickLease(run);
    // Opening the panel settles the font; the same name reaches HINFO1, the caption and the
    // preview document.
    run.screen->mOPrt->trigger();
    QCOMPARE(HINFO1().PrintFontName.toString(), name);
    QCOMPARE(run.screen->SSPanel80->Panel3D80[0]->caption(), u' ' + name);
    QCOMPARE(run.screen->SSPanel80->VSP1->document().FontName(), name);
}

void TestPhotoViewPrinting::shiftsOfEachLayout()
{
    FakePrintService printer;
    CatalogueRun run(9, &printer);
    pickLease(run);
    PhotoVIEW1& s = *run.screen;
    PrintOptionsPanel& panel = *s.SSPanel80;
    s.Command1[3]->click();
    panel.SSCheck1->click();
    const double before = items(run, PrintItem::Kind::Text).first().rect.top();
    // Three up clicks set the one-copy shift to 300, 100 per click, and the first text line's top
    // moves up by that amount.
    for (int i = 0; i < 3; ++i)
        panel.UpDown1->upButton()->click();
    QCOMPARE(s.TextShift1, 300.f);
    QVERIFY(qAbs(items(run, PrintItem::Kind::Text).first().rect.top() - (before - 300)) < 0.5);

    // "2" has its own shift, still 0: its lines stand where the layout puts them.
    panel.SSOption1[1]->click();
    QCOMPARE(s.statusText(), QStringLiteral("Print 2"));
    QCOMPARE(s.TextShift2, 0.f);
    // Worked value for layout 2: 0.22 x 15840 + 0.28 x 12240 = 3484.8 + 3427.2 = 6912.
    const double H = 15840;
    const QList<PrintItem> lines = items(run, PrintItem::Kind::Text);
    QCOMPARE(lines.size(), 2);
    // A wide picture: its lines beside the middle of the box, 0.22 H + 0.28 W down.
    QVERIFY(qAbs(lines.first().rect.top() - (0.22 * H + 0.28 * 12240)) < 0.5);
    // One down click sets TextShift2 to -100 while TextShift1 keeps 300: each layout has its own
    // shift.
    panel.UpDown1->downButton()->click();
    QCOMPARE(s.TextShift2, -100.f);
    QCOMPARE(s.TextShift1, 300.f);
    // The four-copy layout shows four pictures and starts with its own shift at 0.
    panel.SSOption1[2]->click();
    QCOMPARE(s.statusText(), QStringLiteral("Print 4"));
    QCOMPARE(items(run, PrintItem::Kind::Picture).size(), 4);
    QCOMPARE(s.TextShift4, 0.f);
}

void TestPhotoViewPrinting::menuItemKeepsTheShiftsButtonResetsThem()
{
    FakePrintService printer;
    CatalogueRun run(9, &printer);
    pickLease(run);
    PhotoVIEW1& s = *run.screen;
    PrintOptionsPanel& panel = *s.SSPanel80;
    s.Command1[3]->click();
    panel.SSCheck1->click();
    panel.UpDown1->upButton()->click();
    panel.SSOption1[2]->click();
    panel.UpDown1->upButton()->click();
    panel.SSCommand80[2]->click();

    // Reopening from mOPrt keeps the shifts of 100 set for layouts 1 and 4.
    s.mOPrt->trigger();
    QCOMPARE(s.TextShift1, 100.f);
    QCOMPARE(s.TextShift4, 100.f);
    // Each opening comes back to one copy a page.
    QVERIFY(panel.SSOption1[0]->value());
    panel.SSCommand80[2]->click();

    // Reopening from Command1[3] resets every layout's shift to 0.
    s.Command1[3]->click();
    QCOMPARE(s.TextShift1, 0.f);
    QCOMPARE(s.TextShift4, 0.f);
}

void TestPhotoViewPrinting::pageSetupToLandscape()
{
    FakePrintService printer;
    PageSettings landscape;
    landscape.orientation = 1;
    // The page setup answer asks for landscape with margins of 720 on every side.
    landscape.marginLeft = landscape.marginTop = landscape.marginRight = landscape.marginBottom = 720;
    printer.pageSetupAnswers = {landscape};
    CatalogueRun run(9, &printer);
    pickLease(run);
    // PrintMarginLeft is set to 1440 beforehand; page setup must leave it alone, while the page
    // itself is drawn with zero margins.
    HINFO1().PrintMarginLeft = 1440;
    PrintOptionsPanel& panel = *run.screen->SSPanel80;
    run.screen->Command1[3]->click();
    panel.SSOption1[1]->click();
    panel.SSCommand80[1]->click();
    QCOMPARE(printer.pageSetupCalls, 1);
    QCOMPARE(panel.Panel3D80[2]->caption(), QStringLiteral(" Landscape"));
    const PrintPage& page = shownPage(run);
    QCOMPARE(page.orientation, 1);
    QCOMPARE(page.margins, QMarginsF(0, 0, 0, 0));
    // The same layout, now with the landscape boxes: copy 1 on the left half.
    const PrintItem copy1 = items(run, PrintItem::Kind::Picture).first();
    // Copy 1 is placed on the landscape width: left 0.01 x 15840 = 158.4, width 0.48 x 15840 =
    // 7603.2.
    QVERIFY(qAbs(copy1.box.left() - 0.01 * 15840) < 0.5 && qAbs(copy1.box.width() - 0.48 * 15840) < 0.5);
    QCOMPARE(HINFO1().PrintMarginLeft, 1440.f);
    QCOMPARE(run.screen->statusText(), QStringLiteral("Print 2"));
}

void TestPhotoViewPrinting::printerFontReplacedByACopiesClick()
{
    FakePrintService printer;
    CatalogueRun run(9, &printer);
    pickLease(run);
    PrintOptionsPanel& panel = *run.screen->SSPanel80;
    run.screen->Command1[3]->click();
    panel.SSOption1[2]->click();
    panel.SSCheck1->click();
    FontChoice arial;
    arial.name = QStringLiteral("Arial");
    arial.size = 20;
    // Queued answer for the font chooser that SSCommand80[0] opens.
    run.fakes.choosers.fontAnswers = {arial};
    panel.SSCommand80[0]->click();
    QCOMPARE(panel.Panel3D80[1]->caption(), QStringLiteral(" 20"));
    // Rendered by the status record: still four copies, in the new font.
    QCOMPARE(items(run, PrintItem::Kind::Picture).size(), 4);
    QCOMPARE(items(run, PrintItem::Kind::Text).first().font.pointSizeF(), 20.0);
    // Switching to layout 2 changes the size to 14, while the chosen family stays.
    panel.SSOption1[1]->click();
    QCOMPARE(panel.Panel3D80[1]->caption(), QStringLiteral(" 14"));
    QCOMPARE(items(run, PrintItem::Kind::Text).first().font.pointSizeF(), 14.0);
    QCOMPARE(items(run, PrintItem::Kind::Text).first().font.family(), QStringLiteral("Arial"));
}

void TestPhotoViewPrinting::enlargeThenNormal()
{
    FakePrintService printer;
    CatalogueRun run(9, &printer);
    pickLease(run);
    PrintOptionsPanel& panel = *run.screen->SSPanel80;
    run.screen->Command1[3]->click();
    const QRect normal = ElasticRescaler::currentTwips(panel.VSP1);
    // PreviewWidth records the preview's normal width when the panel opens.
    QCOMPARE(HINFO1().PreviewWidth, normal.width());
    panel.SSCommand1->click();
    const QRect enlarged = ElasticRescaler::currentTwips(panel.VSP1);
    QCOMPARE(enlarged.left(), normal.left());
    // When enlarged, the preview keeps its left edge and takes the panel width minus 75, at zoom
    // 4; the second click restores the exact rectangle and zoom 3.
    QCOMPARE(enlarged.width(), ElasticRescaler::currentTwips(&panel).width() - 75);
    QCOMPARE(panel.VSP1->PreviewZoom(), 4);
    panel.SSCommand1->click();
    QCOMPARE(ElasticRescaler::currentTwips(panel.VSP1), normal);
    QCOMPARE(panel.VSP1->PreviewZoom(), 3);
}

void TestPhotoViewPrinting::guideLinesChoice()
{
    FakePrintService printer;
    CatalogueRun run(9, &printer);
    pickLease(run);
    PrintOptionsPanel& panel = *run.screen->SSPanel80;
    run.screen->Command1[3]->click();
    panel.SSOption82[1]->click();
    // The choice is read back through RecordFile from GColor3.Fil.
    QCOMPARE(RecordFile::readString(run.tmp.folder(), QStringLiteral("GColor3.Fil"), 20, 11), QStringLiteral("1"));
    QCOMPARE(panel.VSP1->GuideLines(), 1);
    // Restoring it at load writes nothing and ends the load's marker.
    HINFO1().ScratchNumber = -899;
    const QByteArray stored = run.tmp.bytes(QStringLiteral("GColor3.Fil"));
    panel.SSOption82[0]->click();
    QCOMPARE(HINFO1().ScratchNumber, 0.0);
    QCOMPARE(run.tmp.bytes(QStringLiteral("GColor3.Fil")), stored);
}

void TestPhotoViewPrinting::keysWithThePanelOpen()
{
    FakePrintService printer;
    CatalogueRun run(9, &printer);
    pickLease(run);
    PhotoVIEW1& s = *run.screen;
    PrintOptionsPanel& panel = *s.SSPanel80;
    s.Command1[3]->click();
    // F1 while the panel is open gives one help topic; after the panel closes, F1 gives another.
    QTest::keyClick(panel.SSCommand80[2], Qt::Key_F1);
    QCOMPARE(run.fakes.help.topics, QList<int>({1014}));
    // A right click brings no Options menu while the panel has it disabled.
    QTest::mouseClick(s.Command4, Qt::RightButton);
    QVERIFY(!s.mO->isVisible());

    panel.SSCommand1->click();
    // Each Esc closes one layer: first the enlarged preview, then the panel, and the third closes
    // the screen itself.
    QTest::keyClick(&s, Qt::Key_Escape);
    QVERIFY(!panel.isEnlarged());
    QVERIFY(panel.isVisible());
    QTest::keyClick(&s, Qt::Key_Escape);
    QVERIFY(panel.isHidden());
    QVERIFY(s.mO->menuAction()->isEnabled());
    QVERIFY(s.isVisible());
    QTest::keyClick(&s, Qt::Key_F1);
    QCOMPARE(run.fakes.help.topics, QList<int>({1014, 5060}));
    QTest::keyClick(&s, Qt::Key_Escape);
    QVERIFY(s.isHidden());
    CHECK_PROMPTS(run);
}

void TestPhotoViewPrinting::printsFourCopies()
{
    FakePrintService printer;
    CatalogueRun run(9, &printer);
    pickLease(run);
    PrintOptionsPanel& panel = *run.screen->SSPanel80;
    run.screen->Command1[3]->click();
    panel.SSOption1[2]->click();
    panel.SSCheck1->click();
    // SSCommand80[4] prints, and the fake printer keeps the result as PDF bytes.
    panel.SSCommand80[4]->click();
    CHECK_PROMPTS(run);
    QCOMPARE(printer.printCalls, 1);
    QCOMPARE(printer.printedPdfs.size(), 1);

    // The PDF bytes are written to a temporary file so the external tools can read them.
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("printed.pdf"));
    QFile file(pdf);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(printer.printedPdfs.first());
    file.close();
    const QString text = PrintTest::runTool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    // Four Titles and no Date, since only SSCheck1 was ticked.
    QCOMPARE(text.count(QStringLiteral("Lease")), 4);
    QVERIFY(!text.contains(QStringLiteral("May 2004")));
    const QString info = PrintTest::runTool(QStringLiteral("pdfinfo"), {pdf});
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))), qPrintable(info));
    // One letter-size page of 612 x 792 points.
    QVERIFY2(info.contains(QStringLiteral("612 x 792 pts (letter)")), qPrintable(info));
}

// QTEST_MAIN runs each private slot; the .moc include is needed for the Q_OBJECT class declared in
// this .cpp.
QTEST_MAIN(TestPhotoViewPrinting)
#include "tst_photoview_printing.moc"
