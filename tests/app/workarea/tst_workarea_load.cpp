#include "WorkAreaRun.h"

#include "platform/grid/VSFlexGrid.h"
#include "platform/threed/SSCheck.h"
#include "platform/threed/SSOption.h"
#include "platform/threed/SSPanel.h"
#include "printing/ui/PrintOptionsPanel.h"

#include <QAction>
#include <QCalendarWidget>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QScrollBar>
#include <QTableWidget>

// The Action Area's load step: what it reads, what it sets and how it places the window.
class TestWorkAreaLoad : public QObject
{
    Q_OBJECT
private slots:
    void firstRunInAnEmptyFolder();
    void statusListFromStat1();
    void guideLinesFromRecord11_data();
    void guideLinesFromRecord11();
    void gridTextColorFromRecord4_data();
    void gridTextColorFromRecord4();
    void wallpaperThumbnails();
    void smallerDisplayTakesTheStartScreensPlace();
    void fullScreenDisplayMaximisesAndSizesThePages();
    void standardsAndTimelineGridLayout();
    void reopeningStartsFromTheDesign();
    void cleanup() { WorkAreaRun::flush(); }
};

void TestWorkAreaLoad::firstRunInAnEmptyFolder()
{
    WorkAreaRun run;
    Hinfo1& hinfo = HINFO1();
    // Values a load must not disturb, or must set afresh.
    run.area->state().StatusList[0] = QStringLiteral("kept 0");
    run.area->state().StatusList[90] = QStringLiteral("kept 90");
    run.area->state().DirtyFlag = 1;
    run.area->state().ItemIndex = 7;
    hinfo.ScreenIndex = 3;
    hinfo.SignalFlag = 88;
    hinfo.PrintNoAsOfDate = 1;
    hinfo.PrintNoGridLines = 1;
    run.open();
    QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));

    // Opening the record files makes them, empty.
    QCOMPARE(run.tmp.files(), QStringList({"GColor3.Fil", "Gcolor1.Fls", "Stat1.Fil"}));
    QCOMPARE(run.tmp.bytes(QStringLiteral("Stat1.Fil")), QByteArray());
    QCOMPARE(run.tmp.bytes(QStringLiteral("GColor3.Fil")), QByteArray());

    const ActionAreaState& s = run.area->state();
    for (int r = 1; r <= 89; ++r)
        QCOMPARE(s.StatusList[r], QString());
    QCOMPARE(s.StatusList[0], QStringLiteral("kept 0"));
    QCOMPARE(s.StatusList[90], QStringLiteral("kept 90"));
    QCOMPARE(s.LastArea, 0);
    QCOMPARE(s.LastDocButton, 99);
    QCOMPARE(s.DirtyFlag, 0);
    QCOMPARE(s.ItemIndex, 7);
    QCOMPARE(s.SampleNoticeShown, 0);
    QCOMPARE(s.SamplePolicyNoticeShown, 0);
    QCOMPARE(s.CurrentArea, 0);
    QCOMPARE(hinfo.ScreenIndex, 0);

    // Black grid text; no text colour chosen yet.
    QVERIFY(!hinfo.GridTextColor.isValid());
    QCOMPARE(run.find<VSFlexGrid>("VSGd1")->foreColor(), 0u);
    QCOMPARE(run.find<VSFlexGrid>("VSGd2")->foreColor(), 0u);

    // The print font starts from the document box's.
    QCOMPARE(hinfo.PrintFontName.toString(), QStringLiteral("Times New Roman"));
    QCOMPARE(hinfo.PrintFontSize.toDouble(), 12.0);
    QCOMPARE(hinfo.PrintFontBold.toBool(), false);
    QCOMPARE(hinfo.PrintFontItalic.toBool(), false);
    QCOMPARE(hinfo.PrintFontUnderline, QVariant(false));
    QCOMPARE(hinfo.PrintFontStrikethru, QVariant(false));
    QVERIFY(!hinfo.PrintFontColor.isValid());

    // The print panel's boxes were ticked under the load marker: the print-part clicks
    // stopped before they could consume SignalFlag's 88. The activation's press of the
    // first tab counted its marks on ScratchNumber, which ended the marker.
    PrintOptionsPanel* panel = run.area->SSPanel80;
    QVERIFY(panel->SSCheck80[0]->value());
    QVERIFY(panel->SSCheck80[1]->value());
    for (int i = 2; i < 6; ++i)
        QVERIFY(!panel->SSCheck80[i]->value());
    QVERIFY(panel->SSCheck81[0]->value());
    QVERIFY(panel->SSCheck81[1]->value());
    QCOMPARE(hinfo.SignalFlag, 88);
    QCOMPARE(hinfo.PrintNoAsOfDate, 0);
    QCOMPARE(hinfo.PrintNoGridLines, 0);
    QCOMPARE(hinfo.ScratchNumber, 5.0);
    QVERIFY(panel->SSOption82[0]->value());
    QCOMPARE(panel->pageOrientation(), 0);
    QCOMPARE(panel->Panel3D80[2]->caption(), QStringLiteral(" Portrait"));
    QVERIFY(panel->isHidden());

    // Blue marks on the "&Action Area" tab and the first area button only.
    QCOMPARE(tabMarks(*run.area), QStringLiteral("B----"));
    for (int i = 0; i <= 7; ++i)
        QCOMPARE(run.area->SSCommand11[i]->foreColor(), i == 0 ? 0xFF0000u : 0u);

    // The matrix shows the Administrative group's header; the other pages are hidden.
    auto* grid = run.find<VSFlexGrid>("VSGd1");
    QVERIFY(grid->isVisible());
    QCOMPARE(grid->textMatrix(0, 2), QStringLiteral("Implementation Specifications"));
    QVERIFY(run.area->SSCommand18[0]->foreColor() == 0xFF0000u);
    QVERIFY(run.find("SSPanel3_0")->isVisible());
    for (const char* hidden : {"SSPanel3_1", "SSPanel3_2", "SSPanel3_3", "SSPanel1", "SSPanel5", "SSPanel7",
                               "SSPanel9", "SSPanel4"})
        QVERIFY2(run.find(QString::fromLatin1(hidden))->isHidden(), hidden);

    // Sixteen empty thumbnails.
    for (int i = 0; i < 16; ++i)
        QVERIFY(run.find<QLabel>(QStringLiteral("Image3_%1").arg(i))->pixmap().isNull());

    // The tab bar: the HITECH and Omnibus tabs are 6 and 7; 5 is the export panel's "Close".
    QCOMPARE(run.area->SSCommand4[6]->caption(), QStringLiteral("&HITECH Rule"));
    QCOMPARE(ElasticRescaler::designRect(run.area->SSCommand4[6]), QRect(6600, 0, 2200, 400));
    QCOMPARE(run.area->SSCommand4[7]->caption(), QStringLiteral("&Omnibus Rule"));
    QCOMPARE(ElasticRescaler::designRect(run.area->SSCommand4[7]), QRect(8800, 0, 2200, 400));
    QCOMPARE(ElasticRescaler::designRect(run.area->SSCommand4[4]), QRect(13200, 0, 1800, 400));
    QCOMPARE(run.area->SSCommand4[5]->parentWidget(), run.area->SSPanel7);
    QCOMPARE(run.area->SSCommand4[5]->objectName(), QStringLiteral("SSCommand4_5"));

    QCOMPARE(run.find<VSFlexGrid>("VSGd2")->colEditMask(1), QString(45, u'&'));
    QCOMPARE(run.find<VSFlexGrid>("VSGd2")->explorerBar(), 13);
}

void TestWorkAreaLoad::statusListFromStat1()
{
    WorkAreaRun run;
    const QByteArray stat1 = records20({{1, stringRecord("Completed")},
                                        {15, stringRecord("Pending")},
                                        {47, stringRecord(" ")},
                                        {48, stringRecord("Partial")},
                                        {89, stringRecord("Other Document")}});
    run.tmp.put(QStringLiteral("STAT1.FIL"), stat1);
    run.open();
    const ActionAreaState& s = run.area->state();
    QCOMPARE(s.StatusList[1], QStringLiteral("Completed"));
    QCOMPARE(s.StatusList[15], QStringLiteral("Pending"));
    QCOMPARE(s.StatusList[47], QStringLiteral(" "));
    QCOMPARE(s.StatusList[48], QStringLiteral("Partial"));
    QCOMPARE(s.StatusList[89], QStringLiteral("Other Document"));
    QCOMPARE(s.StatusList[2], QString());
    // Read, found whatever its case, and left as it was.
    QCOMPARE(run.tmp.files().filter(QStringLiteral("stat1"), Qt::CaseInsensitive),
             QStringList({"STAT1.FIL"}));
    QCOMPARE(run.tmp.bytes(QStringLiteral("STAT1.FIL")), stat1);
}

void TestWorkAreaLoad::guideLinesFromRecord11_data()
{
    QTest::addColumn<QByteArray>("record11");
    QTest::addColumn<int>("selected");
    QTest::newRow("empty") << QByteArray() << 0;
    QTest::newRow("0") << QByteArray("0") << 0;
    QTest::newRow("1") << QByteArray("1") << 1;
    QTest::newRow("2 is no option") << QByteArray("2") << 0;
    QTest::newRow("x is no number") << QByteArray("x") << 0;
}

void TestWorkAreaLoad::guideLinesFromRecord11()
{
    QFETCH(QByteArray, record11);
    QFETCH(int, selected);
    WorkAreaRun run;
    const QByteArray gcolor3 = records20({{2, stringRecord("Yes")}, {11, stringRecord(record11)}});
    run.tmp.put(QStringLiteral("GColor3.Fil"), gcolor3);
    run.open();
    PrintOptionsPanel* panel = run.area->SSPanel80;
    QCOMPARE(panel->SSOption82[selected]->value(), true);
    QCOMPARE(panel->SSOption82[1 - selected]->value(), false);
    QCOMPARE(panel->guideLines(), selected);
    // Restoring the choice does not write it back.
    QCOMPARE(run.tmp.bytes(QStringLiteral("GColor3.Fil")), gcolor3);

    // A choice the user makes afterwards is stored.
    HINFO1().ScratchNumber = 0;
    panel->SSOption82[1 - selected]->setValue(true);
    const QByteArray expected =
        records20({{2, stringRecord("Yes")}, {11, stringRecord(QByteArray::number(1 - selected))}});
    QCOMPARE(run.tmp.bytes(QStringLiteral("GColor3.Fil")), expected);
}

void TestWorkAreaLoad::gridTextColorFromRecord4_data()
{
    QTest::addColumn<QByteArray>("record4");
    QTest::addColumn<QVariant>("gridTextColor");
    QTest::addColumn<uint>("foreColor");
    QTest::newRow("never written") << QByteArray() << QVariant() << 0u;
    QTest::newRow("Long red") << hexBytes("03 00 FF 00 00 00") << QVariant(255) << 255u;
    QTest::newRow("Long blue") << hexBytes("03 00 00 00 FF 00") << QVariant(16711680) << 16711680u;
    QTest::newRow("Long black") << hexBytes("03 00 00 00 00 00") << QVariant(0) << 0u;
    QTest::newRow("Integer") << hexBytes("02 00 80 00") << QVariant(128) << 128u;
}

void TestWorkAreaLoad::gridTextColorFromRecord4()
{
    QFETCH(QByteArray, record4);
    QFETCH(QVariant, gridTextColor);
    QFETCH(uint, foreColor);
    WorkAreaRun run;
    if (!record4.isEmpty())
        run.tmp.put(QStringLiteral("GColor3.Fil"), records20({{4, record4}}));
    run.open();
    QCOMPARE(HINFO1().GridTextColor.isValid(), gridTextColor.isValid());
    if (gridTextColor.isValid())
        QCOMPARE(HINFO1().GridTextColor.toInt(), gridTextColor.toInt());
    QCOMPARE(HINFO1().PrintFontColor, HINFO1().GridTextColor);
    QCOMPARE(run.find<VSFlexGrid>("VSGd1")->foreColor(), foreColor);
    QCOMPARE(run.find<VSFlexGrid>("VSGd2")->foreColor(), foreColor);
}

void TestWorkAreaLoad::wallpaperThumbnails()
{
    WorkAreaRun run;
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    QVERIFY(picture.save(run.tmp.path() + QStringLiteral("/WP3.jpg"), "JPG"));
    QVERIFY(picture.save(run.tmp.path() + QStringLiteral("/wp16.JPG"), "JPG"));
    run.tmp.put(QStringLiteral("WP7.jpg"), "not a picture");
    run.open();
    // Read when the selector opens; the frames are set by the load.
    run.area->mOGrid->trigger();
    for (int i = 0; i < 16; ++i) {
        auto* thumbnail = run.find<QLabel>(QStringLiteral("Image3_%1").arg(i));
        QCOMPARE(!thumbnail->pixmap().isNull(), i == 2 || i == 15);
        QCOMPARE(thumbnail->frameShadow(), QFrame::Raised);
    }
}

void TestWorkAreaLoad::smallerDisplayTakesTheStartScreensPlace()
{
    WorkAreaRun run(9);
    run.open();
    QVERIFY(!(run.area->windowState() & Qt::WindowMaximized));
    QCOMPARE(run.area->geometry(), WorkAreaRun::startGeometry());
    QVERIFY(run.start.isHidden());
    // The pages keep their design heights.
    QCOMPARE(ElasticRescaler::designRect(run.area->SSPanel3[0]).height(), 9030);
    QCOMPARE(ElasticRescaler::designRect(run.area->SSPanel3[3]).height(), 8030);
    // The background selector is centred on the start screen's width.
    const QRect selector = ElasticRescaler::currentTwips(run.area->SSPanel9);
    QVERIFY(qAbs(selector.left() - (15015 / 2 - selector.width() / 2)) <= 15);
}

void TestWorkAreaLoad::fullScreenDisplayMaximisesAndSizesThePages()
{
    WorkAreaRun run(0);
    run.open();
    QVERIFY(run.area->windowState() & Qt::WindowMaximized);
    const int height = pixelsToTwips(run.area->frameGeometry().height());
    QCOMPARE(height, 768 * 15);
    const struct
    {
        int page;
        double part;
    } pages[] = {{0, 0.8222}, {1, 0.822}, {3, 0.692}};
    for (const auto& p : pages) {
        const int twips = ElasticRescaler::currentTwips(run.area->SSPanel3[p.page]).height();
        // Within a pixel: the top and the bottom edge are each rounded to the pixel.
        QVERIFY2(qAbs(twips - p.part * height) <= 15, qPrintable(QString::number(twips)));
    }
    // The pages span the window's width.
    const int surfaceWidth = pixelsToTwips(run.area->centralWidget()->width());
    QCOMPARE(surfaceWidth, 1024 * 15);
    for (int page = 0; page < 4; ++page)
        QVERIFY(qAbs(ElasticRescaler::currentTwips(run.area->SSPanel3[page]).width() - surfaceWidth) <= 15);
    // The strip of button rows keeps its design height.
    QCOMPARE(ElasticRescaler::designRect(run.area->SSPanel3[2]).height(), 1170);
}

void TestWorkAreaLoad::standardsAndTimelineGridLayout()
{
    WorkAreaRun run(9);
    run.open();
    auto* standards = run.find<VSFlexGrid>("VSGd1");
    // At the design's scale the matrix grid is 14200 twips wide; its columns share what
    // that leaves beside the vertical scroll bar, to the pixel.
    QVERIFY(qAbs(ElasticRescaler::currentTwips(standards).width() - 14200) < 15);
    const QTableWidget* matrix = standards->table();
    const int matrixBeside =
        standards->width() - 2 * matrix->frameWidth() - matrix->verticalScrollBar()->sizeHint().width();
    QVERIFY(matrixBeside < standards->width() - 10);
    const double matrixParts[5] = {0.3, 0.12, 0.34, 0.04, 0.2};
    int matrixPixels = 0;
    for (int c = 0; c < 5; ++c) {
        QVERIFY2(qAbs(standards->colWidth(c) - matrixParts[c] * pixelsToTwips(matrixBeside)) <= 30,
                 qPrintable(QString::number(c)));
        matrixPixels += twipsToPixels(standards->colWidth(c));
        QCOMPARE(standards->fixedAlignment(c), 4);
    }
    QCOMPARE(matrixPixels, matrixBeside);
    const int alignments[5] = {0, 3, 0, 3, 3};
    for (int c = 0; c < 5; ++c)
        QCOMPARE(standards->colAlignment(c), alignments[c]);
    QCOMPARE(standards->rows(), 10);
    QCOMPARE(standards->row(), 1);
    QCOMPARE(standards->col(), 1);

    // The timeline grid's columns share what its 13620 twips leave beside the scroll bar
    // that its rows always show, to the pixel.
    auto* timeline = run.find<VSFlexGrid>("VSGd2");
    QCOMPARE(ElasticRescaler::currentTwips(timeline).width(), 13620);
    const QTableWidget* table = timeline->table();
    const int beside =
        timeline->width() - 2 * table->frameWidth() - table->verticalScrollBar()->sizeHint().width();
    QVERIFY(beside < timeline->width() - 10);
    const double parts[6] = {0.015, 0.34, 0.2, 0.2, 0.005, 0.24};
    int pixels = 0;
    for (int c = 0; c < 6; ++c) {
        QVERIFY2(qAbs(timeline->colWidth(c) - parts[c] * pixelsToTwips(beside)) <= 30,
                 qPrintable(QString::number(c)));
        pixels += twipsToPixels(timeline->colWidth(c));
    }
    QCOMPARE(pixels, beside);

    // The date picker is centred on the standards grid's height.
    const QRect grid = ElasticRescaler::currentTwips(standards);
    const QRect picker = ElasticRescaler::currentTwips(run.area->MonthView1);
    QVERIFY(qAbs(picker.center().y() - grid.center().y()) <= 15);
    // The size toggle sits 100 twips below the panel's top, and the preview's place is
    // kept for the panel's "Normal".
    QCOMPARE(ElasticRescaler::currentTwips(run.area->SSPanel80->SSCommand1).top(), 105);
    QCOMPARE(HINFO1().PreviewWidth, ElasticRescaler::currentTwips(run.area->SSPanel80->VSP1).width());
    QCOMPARE(HINFO1().PreviewLeft, 105);
}

void TestWorkAreaLoad::reopeningStartsFromTheDesign()
{
    WorkAreaRun run;
    run.open();
    ActionAreaState& s = run.area->state();
    s.ItemIndex = 5;
    s.DocKind = 3;
    s.LastArea = 4;
    s.LastDocButton = 7;
    s.SampleNoticeShown = 1;
    s.SamplePolicyNoticeShown = 1;
    s.ToDoNames[3] = QStringLiteral("Review locks");
    s.ToDoTemp = 4;
    s.EntryKeyPressed = 1;
    run.area->SSPanel80->show();
    run.area->SSPanel4->show();

    run.area->close();
    QVERIFY(!run.area->isLoaded());
    QCOMPARE(s.ToDoNames[3], QString());
    QCOMPARE(s.ToDoTemp, 0);
    QCOMPARE(s.EntryKeyPressed, 0);

    run.start.hide();
    run.open();
    QCOMPARE(s.LastArea, 0);
    QCOMPARE(s.LastDocButton, 99);
    QCOMPARE(s.SampleNoticeShown, 0);
    QCOMPARE(s.SamplePolicyNoticeShown, 0);
    QCOMPARE(s.ItemIndex, 5);
    QCOMPARE(s.DocKind, 3);
    // The controls are as laid out again.
    QVERIFY(run.area->SSPanel80->isHidden());
    QVERIFY(run.area->SSPanel4->isHidden());
    QCOMPARE(run.area->findChildren<PrintOptionsPanel*>().size() >= 1, true);
    WorkAreaRun::flush();
    QCOMPARE(run.area->findChildren<PrintOptionsPanel*>().size(), 1);
}

QTEST_MAIN(TestWorkAreaLoad)
#include "tst_workarea_load.moc"
