// The standards status report from the standards matrix: the opener's panel, the report
// boxes, the colour taken from the grid, and the report as PDF and on the printer.

#include "WorkAreaRun.h"

#include "platform/printing/FakePrintService.h"
#include "platform/printing/PrintTestSupport.h"
#include "platform/threed/SSCheck.h"
#include "platform/threed/SSFrame.h"
#include "printing/ui/PrintOptionsPanel.h"

#include <QAction>
#include <QLineEdit>
#include <QLocale>
#include <QTemporaryDir>

namespace {

// Checks the standards status report that the standards matrix opens in its print options panel,
// along with the report boxes, the colour taken from the grid, and the report as PDF and on the
// printer. Each ReportRun builds a WorkArea1 over a temporary folder that holds a Stat1.Fil, with
// a FakePrintService hooked into its seams. Its helpers read the panel's PrintDocument back: texts
// gathers the text items of every page, headings keeps those that match Headings, and ticks turns
// the first four report boxes into a string. The tests click or set controls, then compare these
// readings, and for output they use the external pdfinfo and pdftotext tools. Headings holds the
// five section titles in the order the all-safeguards report prints them.
const QStringList Headings{
    QStringLiteral("ADMINISTRATIVE SAFEGUARDS \u00A7164.308"),
    QStringLiteral("PHYSICAL SAFEGUARDS \u00A7164.310"),
    QStringLiteral("TECHNICAL SAFEGUARDS \u00A7164.312"),
    QStringLiteral("ORGANIZATIONAL REQUIREMENTS \u00A7164.314"),
    QStringLiteral("POLICIES AND PROCEDURES AND DOCUMENTATION REQUIREMENTS \u00A7164.316"),
};

// Stat1.Fil: Risk Analysis "Not Implemented", Facility Access Control's first
// specification "Completed", Unique User Identification "Pending".
QByteArray statusFile()
{
    // The keys are record positions in the file. The three statuses are the ones
    // openerFromEachMatrixTab expects on tabs 0, 1 and 2.
    return records20({{1, stringRecord("Not Implemented")},
                      {24, stringRecord("Completed")},
                      {34, stringRecord("Pending")}});
}

// The Action Area with a fake printer and a Stat1.Fil, on the standards matrix.
struct ReportRun
{
    FakePrintService printer;
    std::unique_ptr<WorkAreaRun> run;

    ReportRun()
    {
        run = std::make_unique<WorkAreaRun>();
        // The printer is hooked in before the seams are taken from the fakes and before the area
        // is built on them.
        run->fakes.printer = &printer;
        run->seams = run->fakes.seams();
        // The status file is put in the folder before the area is built and opened.
        run->tmp.put(QStringLiteral("Stat1.Fil"), statusFile());
        run->area = std::make_unique<WorkArea1>(run->tmp.folder(), run->seams, &run->start, [] {});
        run->open();
    }

    WorkArea1& w() { return *run->area; }
    PrintOptionsPanel& panel() { return *w().SSPanel80; }
    PrintDocument& document() { return panel().VSP1->document(); }

    // Collects the text items page by page in print order; lines and other kinds are skipped.
    QList<const PrintItem*> texts()
    {
        QList<const PrintItem*> out;
        for (const PrintPage& page : document().pages()) {
            for (const PrintItem& item : page.items) {
                if (item.kind == PrintItem::Kind::Text)
                    out.append(&item);
            }
        }
        return out;
    }

    // Keeps the printed texts that equal a section title, in print order, so a title printed twice
    // would appear twice.
    QStringList headings()
    {
        QStringList out;
        for (const PrintItem* item : texts()) {
            if (Headings.contains(item->text))
                out.append(item->text);
        }
        return out;
    }

    bool prints(const QString& text)
    {
        for (const PrintItem* item : texts()) {
            if (item->text == text)
                return true;
        }
        return false;
    }

    // Reads boxes 0 to 3 into four characters, 'x' for ticked and '-' for not: "-x--" means only
    // the Administrative Safeguards box, since box 0 is All Safeguards.
    QString ticks()
    {
        QString out;
        for (int i = 0; i <= 3; ++i)
            out += panel().SSCheck80[i]->value() ? u'x' : u'-';
        return out;
    }
};

// Returns the path of report.pdf in dir, or an empty string when the file cannot be opened; the
// count of bytes written is not checked.
QString writeTemp(QTemporaryDir& dir, const QByteArray& bytes)
{
    const QString path = dir.filePath(QStringLiteral("report.pdf"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write(bytes);
    return path;
}

} // namespace

class TestWorkAreaStatusReport : public QObject
{
    Q_OBJECT
private slots:
    // A fixed US English locale lets text that depends on the locale, such as the date line, be
    // compared with English strings.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    void openerFromEachMatrixTab_data();
    void openerFromEachMatrixTab();
    void boxesExcludeEachOther();
    void loadMarkerIgnoresTicks();
    void colourFromTheGrid_data();
    void colourFromTheGrid();
    void allSafeguardsAsPdfAndOnThePrinter();
};

// The box ticked is one past the tab, because box 0 is All Safeguards; status is that section's
// value from Stat1.Fil.
void TestWorkAreaStatusReport::openerFromEachMatrixTab_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("ticks");
    QTest::addColumn<QString>("status");
    QTest::newRow("Administrative Safeguards") << 0 << "-x--"
                                               << "Not Implemented";
    QTest::newRow("Physical Safeguards") << 1 << "--x-"
                                         << "Completed";
    QTest::newRow("Technical Safeguards") << 2 << "---x"
                                          << "Pending";
}

void TestWorkAreaStatusReport::openerFromEachMatrixTab()
{
    QFETCH(int, tab);
    QFETCH(QString, ticks);
    QFETCH(QString, status);
    ReportRun r;
    WorkArea1& w = r.w();
    PrintOptionsPanel& panel = r.panel();
    QCOMPARE(w.state().CurrentArea, 0);
    // The matrix tab is chosen before the report opens, and the opening report starts with that
    // tab's box ticked.
    w.SSCommand18[tab]->setValue(true);
    // Left over from other printouts: the report takes neither.
    HINFO1().PrintFontName = QStringLiteral("Courier New");
    // Print font, size and orientation are set away from the report's own values, so the checks
    // below show the report uses portrait and Times New Roman 10 regardless.
    HINFO1().PrintFontSize = 20;
    panel.setPageOrientation(1);

    QTest::mouseClick(w.SSCommand3, Qt::LeftButton);

    QVERIFY(panel.isVisible());
    QCOMPARE(r.ticks(), ticks);
    QCOMPARE(r.headings(), QStringList{Headings[tab]});
    QVERIFY(r.prints(QStringLiteral("HIPAA Security Standards")));
    QVERIFY(r.prints(status));
    QVERIFY(r.prints(QStringLiteral("Printed:  June 5, 2013")));

    const QStringList captions{QStringLiteral("All Safeguards"), QStringLiteral("Administrative Safeguards"),
                               QStringLiteral("Physical Safeguards"), QStringLiteral("Technical Safeguards")};
    // Expected box tops in twips, each allowed to be off by less than 15.
    const int tops[4] = {500, 900, 1200, 1500};
    for (int i = 0; i < 4; ++i) {
        SSCheck* box = panel.SSCheck80[i];
        QCOMPARE(box->caption(), captions[i]);
        QVERIFY2(qAbs(ElasticRescaler::currentTwips(box).top() - tops[i]) < 15, qPrintable(captions[i]));
        QVERIFY(box->isVisible() && box->isEnabled());
    }
    // For this report only the four boxes and frame 2 are shown; the other boxes, the two commands
    // and three menu items stay hidden.
    QVERIFY(panel.SSFrame80[2]->isVisible());
    QVERIFY(!panel.SSCheck80[4]->isVisible());
    QVERIFY(!panel.SSCheck80[5]->isVisible());
    QVERIFY(!panel.SSCommand80[0]->isVisible());
    QVERIFY(!panel.SSCommand80[1]->isVisible());
    QCOMPARE(panel.SSCommand80[0]->toolTip(), QString());
    QVERIFY(!w.mOPrintAll->isVisible());
    QVERIFY(!w.mOPrintAll1->isVisible());
    QVERIFY(!w.mO8->isVisible());
    QCOMPARE(panel.Panel3D80[2]->caption(), QStringLiteral("Portrait"));
    QCOMPARE(panel.pageOrientation(), 0);
    QCOMPARE(r.document().page(0).orientation, 0);
    // The caption names Times New Roman, while the caption's own font is still the leftover
    // Courier New.
    QCOMPARE(panel.Panel3D80[0]->caption(), QStringLiteral(" Times New Roman"));
    QCOMPARE(panel.Panel3D80[0]->font().family(), QStringLiteral("Courier New"));
    QCOMPARE(panel.Panel3D80[1]->caption(), QStringLiteral(" 10"));
    QCOMPARE(panel.Panel3D82->font().family(), QStringLiteral("Times New Roman"));
    QCOMPARE(panel.Panel3D82->font().pointSizeF(), 10.0);
    QVERIFY(!panel.Panel3D82->font().bold());
    // The print font itself stays for the other printouts.
    QCOMPARE(HINFO1().PrintFontName.toString(), QStringLiteral("Courier New"));
    QCOMPARE(HINFO1().SignalFlag, 0);
    QCOMPARE(r.run->problems(), QString());
}

// All Safeguards excludes the section boxes, but the section boxes combine: box 2 prints
// Headings[1] and box 3 Headings[2], so "--xx" prints Physical then Technical.
void TestWorkAreaStatusReport::boxesExcludeEachOther()
{
    ReportRun r;
    PrintOptionsPanel& panel = r.panel();
    QTest::mouseClick(r.w().SSCommand3, Qt::LeftButton);
    QCOMPARE(r.ticks(), QStringLiteral("-x--"));

    QTest::mouseClick(panel.SSCheck80[0], Qt::LeftButton, {}, QPoint(6, 6));
    QCOMPARE(r.ticks(), QStringLiteral("x---"));
    QCOMPARE(r.headings(), Headings);

    panel.SSCheck80[2]->setValue(true);
    QCOMPARE(r.ticks(), QStringLiteral("--x-"));
    QCOMPARE(r.headings(), QStringList{Headings[1]});

    panel.SSCheck80[3]->setValue(true);
    QCOMPARE(r.ticks(), QStringLiteral("--xx"));
    QCOMPARE(r.headings(), (QStringList{Headings[1], Headings[2]}));

    // The last ticks taken away leave an empty document: no title, no date line.
    panel.SSCheck80[2]->setValue(false);
    panel.SSCheck80[3]->setValue(false);
    QCOMPARE(r.ticks(), QStringLiteral("----"));
    // With no box ticked the document has no pages at all.
    QCOMPARE(r.document().PageCount(), 0);
    QCOMPARE(r.run->problems(), QString());
}

// While ScratchNumber is -899, ticking box 0 neither clears box 1 nor rebuilds the report, which
// still shows only the Administrative heading. The value is set back to 0 so the tests that follow
// start without it.
void TestWorkAreaStatusReport::loadMarkerIgnoresTicks()
{
    ReportRun r;
    PrintOptionsPanel& panel = r.panel();
    // The Options menu's "&Print Options" opens the report on the matrix too.
    r.w().mOPrint->trigger();
    QVERIFY(panel.isVisible());
    HINFO1().ScratchNumber = -899;
    panel.SSCheck80[0]->setValue(true);
    QCOMPARE(r.ticks(), QStringLiteral("xx--"));
    QCOMPARE(r.headings(), QStringList{Headings[0]});
    HINFO1().ScratchNumber = 0;
}

// The grid colour's low byte becomes the printed red: 0x0000C0 prints as 192,0,0. A zero or
// missing value falls back to Text1[0]'s text colour, set to green in the test, and white prints
// black.
void TestWorkAreaStatusReport::colourFromTheGrid_data()
{
    QTest::addColumn<QVariant>("gridTextColor");
    QTest::addColumn<QColor>("printed");
    QTest::newRow("grid colour") << QVariant(0x0000C0u) << QColor(192, 0, 0);
    QTest::newRow("grid colour 0") << QVariant(0u) << QColor(0, 128, 0);
    QTest::newRow("no grid colour") << QVariant() << QColor(0, 128, 0);
    QTest::newRow("white grid colour prints black") << QVariant(0xFFFFFFu) << QColor(0, 0, 0);
}

void TestWorkAreaStatusReport::colourFromTheGrid()
{
    QFETCH(QVariant, gridTextColor);
    QFETCH(QColor, printed);
    ReportRun r;
    QPalette palette = r.w().Text1[0]->palette();
    palette.setColor(QPalette::Text, QColor(0, 128, 0));
    r.w().Text1[0]->setPalette(palette);
    HINFO1().GridTextColor = gridTextColor;
    QTest::mouseClick(r.w().SSCommand3, Qt::LeftButton);
    const QList<const PrintItem*> texts = r.texts();
    QVERIFY(!texts.isEmpty());
    // Every text item takes the chosen colour, while the ruled lines on page 0 stay black whatever
    // the grid colour is.
    for (const PrintItem* item : texts)
        QCOMPARE(item->color, printed);
    for (const PrintItem& item : r.document().page(0).items) {
        if (item.kind == PrintItem::Kind::Line)
            QCOMPARE(item.color, QColor(0, 0, 0));
    }
}

// With All Safeguards ticked, the preview is exported to PDF and must be one page of 612 by 792
// points.
void TestWorkAreaStatusReport::allSafeguardsAsPdfAndOnThePrinter()
{
    ReportRun r;
    PrintOptionsPanel& panel = r.panel();
    QTest::mouseClick(r.w().SSCommand3, Qt::LeftButton);
    QTest::mouseClick(panel.SSCheck80[0], Qt::LeftButton, {}, QPoint(6, 6));
    QCOMPARE(r.ticks(), QStringLiteral("x---"));

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("preview.pdf"));
    QVERIFY(r.document().exportPdf(path));
    const QString info = PrintTest::runTool(QStringLiteral("pdfinfo"), {path});
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))), qPrintable(info));
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Page size:\\s+612 x 792 pts"))),
             qPrintable(info));

    // Returns the first wanted string that is not found at or after the previous match, or an
    // empty string when all appear in this order.
    auto inOrder = [](const QString& text) {
        QStringList wanted{QStringLiteral("HIPAA Security Standards")};
        wanted += Headings;
        wanted += {QStringLiteral("Legend:"), QStringLiteral("Printed:")};
        qsizetype at = 0;
        for (const QString& w : wanted) {
            at = text.indexOf(w, at);
            if (at < 0)
                return w;
        }
        return QString();
    };
    // In layout mode the text comes out line by line down the page.
    const QString previewText = PrintTest::runTool(QStringLiteral("pdftotext"),
                                                   {QStringLiteral("-layout"), path, QStringLiteral("-")});
    QCOMPARE(inOrder(previewText), QString());

    // Command 4 sends the report to the printer. The fake must record one call of one page, whose
    // PDF text must match the preview's text exactly.
    QTest::mouseClick(panel.SSCommand80[4], Qt::LeftButton);
    QCOMPARE(r.printer.printCalls, 1);
    QCOMPARE(r.printer.printedPageCounts, QList<int>{1});
    QTemporaryDir printedDir;
    const QString printed = writeTemp(printedDir, r.printer.printedPdfs.value(0));
    const QString printedText = PrintTest::runTool(QStringLiteral("pdftotext"),
                                                   {QStringLiteral("-layout"), printed, QStringLiteral("-")});
    QCOMPARE(printedText, previewText);
    QCOMPARE(r.run->problems(), QString());
}

QTEST_MAIN(TestWorkAreaStatusReport)
#include "tst_workarea_statusreport.moc"
