/*
 * Qt Test cases for the print options panel of the WorkArea1 window, run against a fake print
 * service. Each test builds its own PrintRun, which wires the fake printer into the run's seams
 * before the window is constructed and opened. Most tests reach a document through
 * openActionTaken, then open the panel with SSCommand5 or the mOPrint menu action. They then check
 * the preview document, the panel's boxes and buttons, the HINFO1() settings, the stored
 * GColor3.Fil bytes, printer calls or recorded help topics. The order is always to build PrintRun
 * first, then navigate, then open the panel, then assert.
 */
#include "WorkAreaRun.h"

#include "platform/printing/FakePrintService.h"
#include "platform/printing/PrintTestSupport.h"
#include "platform/richtext/RichTextBox.h"
#include "platform/threed/SSCheck.h"
#include "platform/threed/SSFrame.h"
#include "platform/threed/SSOption.h"
#include "printing/ui/PrintOptionsPanel.h"

#include <QAction>
#include <QFile>

namespace {

// The Action Area with a fake printer in place before the window is made.
struct PrintRun
{
    // Declared before run, so it is constructed first and destroyed last; run->fakes.printer keeps
    // a raw pointer to it.
    FakePrintService printer;
    std::unique_ptr<WorkAreaRun> run;

    PrintRun()
    {
        run = std::make_unique<WorkAreaRun>();
        run->fakes.printer = &printer;
        // seams() is taken only after the printer pointer is set, so the seams handed to WorkArea1
        // can reach the fake printer.
        run->seams = run->fakes.seams();
        // The area gets the temporary folder, the seams, the start record and an empty callback;
        // it must exist before open() runs.
        run->area = std::make_unique<WorkArea1>(run->tmp.folder(), run->seams, &run->start, [] {});
        run->open();
    }

    WorkArea1& w() { return *run->area; }
    // The preview document lives in the panel's VSP1 view, so it only holds pages once the panel
    // has been opened.
    PrintDocument& document() { return w().SSPanel80->VSP1->document(); }

    // Every text that the preview's pages hold, in page order.
    QString previewText()
    {
        QString all;
        for (const PrintPage& page : document().pages()) {
            for (const PrintItem& item : page.items)
                all += item.plainText() + QLatin1Char('\n');
        }
        return all;
    }
};

// The first Administrative Safeguards entry's Action Taken with typed text.
void openActionTaken(WorkArea1& w, const QString& typed)
{
    // Picks area button 2, then entry button 1, then sets option 3; the QVERIFY stops the helper
    // if option 3 did not take.
    QTest::mouseClick(w.SSCommand11[2], Qt::LeftButton);
    QTest::mouseClick(w.SSCommand14[1], Qt::LeftButton);
    QTest::mouseClick(w.SSOption3, Qt::LeftButton);
    QVERIFY(w.SSOption3->value());
    // Moving to the end first appends the typed text after whatever the box already holds.
    w.Rtext3->moveCursor(QTextCursor::End);
    QTest::keyClicks(w.Rtext3, typed);
}

} // namespace

// Each private slot is run by QTest as one test; a slot with a _data twin runs once per row.
class TestWorkAreaPrinting : public QObject
{
    Q_OBJECT
private slots:
    void guideLinesChoiceIsKept_data();
    void guideLinesChoiceIsKept();
    void documentPreviewMargins_data();
    void documentPreviewMargins();
    void printPartsOfASpecificationArea();
    void blankDocumentTicksNothing();
    void landscapeIsResetToPortrait();
    void actionTakenPrintsToThePrinter();
    void menuItemPrintsWhileOpenAndClosingResets();
    void helpWhileThePanelIsOpen();
    void timelineOpenerWithNoEntries();
};

void TestWorkAreaPrinting::guideLinesChoiceIsKept_data()
{
    QTest::addColumn<QString>("screen");
    // The WorkArea1 row drives the main panel; the PrivRule row drives the panel inside reader
    // screen 2.
    QTest::newRow("Action Area") << "WorkArea1";
    QTest::newRow("Security Rule") << "PrivRule";
}

// After Begin the ordinary road (a document, "&Print Options") reaches the guide-lines
// choice with no load marker left over: the choice is stored in GColor3.Fil record 11
// and the next start shows it.
void TestWorkAreaPrinting::guideLinesChoiceIsKept()
{
    QFETCH(QString, screen);
    PrintRun p;
    WorkArea1& w = p.w();
    PrintOptionsPanel* panel = w.SSPanel80;
    if (screen == QLatin1String("WorkArea1")) {
        openActionTaken(w, QStringLiteral("Badges collected"));
        QTest::mouseClick(w.SSCommand5, Qt::LeftButton);
        QVERIFY(panel->isVisible());
        // Clicks at (8, 8), near the option's top-left corner, rather than at its centre.
        QTest::mouseClick(panel->SSOption82[1], Qt::LeftButton, {}, QPoint(8, 8));
    } else {
        // The reader loads with the same marker; its own tab press ends it.
        QTest::mouseClick(w.SSCommand4[2], Qt::LeftButton);
        InformationScreen* reader = w.screen(2);
        QVERIFY(reader && reader->isVisible());
        // Sets the value directly instead of clicking, so only the reader's own panel changes.
        reader->findChild<PrintOptionsPanel*>()->SSOption82[1]->setValue(true);
    }
    // guideLines() is only checked for the WorkArea1 row, because the PrivRule row never touches
    // the main panel.
    if (screen == QLatin1String("WorkArea1"))
        QCOMPARE(panel->guideLines(), 1);
    // records20 builds the expected file contents with only record 11 filled in, so any other
    // write to the file fails the comparison.
    QCOMPARE(p.run->tmp.bytes(QStringLiteral("GColor3.Fil")),
             records20({{11, QByteArray::fromHex("010031")}}));
    QVERIFY2(p.run->problems().isEmpty(), qPrintable(p.run->problems()));

    // A fresh run with no PrintRun and no fake printer; it only gets the saved file, which shows
    // the choice comes back from disk.
    WorkAreaRun next;
    next.tmp.put(QStringLiteral("GColor3.Fil"), p.run->tmp.bytes(QStringLiteral("GColor3.Fil")));
    next.open();
    QVERIFY(next.area->SSPanel80->SSOption82[1]->value());
    QCOMPARE(next.area->SSPanel80->guideLines(), 1);
}

void TestWorkAreaPrinting::documentPreviewMargins_data()
{
    QTest::addColumn<int>("area");
    QTest::addColumn<double>("bottom");
    QTest::addColumn<bool>("wide");
    // Only the Disaster Recovery Plan row expects a 600 bottom margin; rows 7 and 8 expect the
    // wide button layout.
    QTest::newRow("Administrative Safeguards") << 2 << 100.0 << false;
    QTest::newRow("Technical Safeguards") << 4 << 100.0 << false;
    QTest::newRow("Organization Requirements") << 5 << 100.0 << false;
    QTest::newRow("Policies and Proceedures") << 6 << 100.0 << false;
    QTest::newRow("risk analysis worksheets") << 7 << 100.0 << true;
    QTest::newRow("Disaster Recovery Plan") << 8 << 600.0 << true;
}

void TestWorkAreaPrinting::documentPreviewMargins()
{
    QFETCH(int, area);
    QFETCH(double, bottom);
    QFETCH(bool, wide);
    PrintRun p;
    WorkArea1& w = p.w();
    // Margins left over from an earlier page setup must not survive the opener.
    HINFO1().PrintMarginLeft = 2000;
    HINFO1().PrintMarginBottom = 2000;
    if (area == 8)
        p.run->fakes.prompts.expectContaining(PromptIcon::Information, "Disaster Recovery Plan Information",
                                              "sample Disaster Recovery Plan");
    w.SSCommand11[area]->setValue(true);
    QCOMPARE(w.state().CurrentArea, area);
    w.Rtext3->setText(QStringLiteral("Marker text for the preview"));
    // Before the panel opens, the print-all item is hidden in every row.
    QVERIFY(!w.mOPrintAll->isVisible());
    w.SSCommand5->setValue(true);

    QVERIFY(w.SSPanel80->isVisible());
    PrintDocument& doc = p.document();
    QVERIFY(doc.PageCount() >= 1);
    const QMarginsF margins = doc.page(0).margins;
    QCOMPARE(margins.left(), 350.0);
    QCOMPARE(margins.right(), 350.0);
    QCOMPARE(margins.top(), 300.0);
    QCOMPARE(margins.bottom(), bottom);
    QVERIFY2(p.previewText().contains(QStringLiteral("Marker text for the preview")), qPrintable(p.previewText()));
    // The flowed text starts at the left margin and the top margin.
    const PrintItem& first = doc.page(0).items.first();
    QCOMPARE(first.rect.left(), 350.0);
    QCOMPARE(first.rect.top(), 300.0);
    // In the wide layout both SSCommand80[0] and SSFrame80[2] are hidden; in the narrow layout
    // both are shown.
    QCOMPARE(w.SSPanel80->buttonLayout(),
             wide ? PrintOptionsPanel::ButtonLayout::Wide : PrintOptionsPanel::ButtonLayout::Narrow);
    QCOMPARE(w.SSPanel80->SSCommand80[0]->isVisible(), !wide);
    QCOMPARE(w.SSPanel80->SSFrame80[2]->isVisible(), !wide);
    // The print-all items are offered in the group areas and chosen in 2 to 4.
    QCOMPARE(w.mOPrintAll->isVisible(), area >= 2 && area <= 6);
    QCOMPARE(w.mOPrintAll->isEnabled(), area >= 2 && area <= 4);
    QCOMPARE(w.mO8->isVisible(), area >= 2 && area <= 6);
    QCOMPARE(HINFO1().SignalFlag, 0);
    QCOMPARE(p.run->problems(), QString());
}

void TestWorkAreaPrinting::printPartsOfASpecificationArea()
{
    PrintRun p;
    WorkArea1& w = p.w();
    openActionTaken(w, QStringLiteral("Logs reviewed weekly"));
    const QFont font = w.Rtext3->font();
    w.SSCommand5->setValue(true);

    const QStringList captions{QStringLiteral("Implementation specification"), QStringLiteral("References in Rule"),
                               QStringLiteral("Additional Information"),       QStringLiteral("Action Taken"),
                               QStringLiteral("Comments/Notes"),               QStringLiteral("Policies && Procedures/Plan")};
    // The expected tops are in twips; the 15-twip tolerance is one pixel at 96 DPI, since 1440 /
    // 96 = 15.
    const int tops[6] = {300, 585, 870, 1155, 1410, 1660};
    for (int i = 0; i < 6; ++i) {
        SSCheck* box = w.SSPanel80->SSCheck80[i];
        QCOMPARE(box->caption(), captions[i]);
        // Within the pixel the twips round to.
        QVERIFY2(qAbs(ElasticRescaler::currentTwips(box).top() - tops[i]) < 15, qPrintable(captions[i]));
        QVERIFY(box->isEnabled());
        QVERIFY(box->isVisibleTo(w.SSPanel80));
        // Only the view on show is ticked.
        QCOMPARE(box->value(), i == 3);
    }
    // The ticked box is index 3, but its text lands in RText1[4]; indices 0 to 3, 5 and 6 must
    // stay blank.
    QVERIFY(w.RText1[4]->text().contains(QStringLiteral("Logs reviewed weekly")));
    for (int i : {0, 1, 2, 3, 5, 6})
        QVERIFY2(w.RText1[i]->text().trimmed().isEmpty(), qPrintable(QString::number(i)));

    // The print font is the document box's, in black.
    const Hinfo1& hinfo = HINFO1();
    QCOMPARE(hinfo.PrintFontName.toString(), font.family());
    QCOMPARE(hinfo.PrintFontSize.toDouble(), font.pointSizeF());
    QCOMPARE(hinfo.PrintFontColor.toUInt(), 0u);
    // The caption is the font family with one leading space.
    QCOMPARE(w.SSPanel80->Panel3D80[0]->caption(), QLatin1Char(' ') + font.family());
    QCOMPARE(w.SSPanel80->SSCommand80[0]->toolTip(),
             QStringLiteral("Only works with the Implementation specicfication, References in Rule and "
                            "Additional Information of this portion of the program!"));
    QCOMPARE(p.run->problems(), QString());
}

void TestWorkAreaPrinting::blankDocumentTicksNothing()
{
    PrintRun p;
    WorkArea1& w = p.w();
    // Three spaces count as blank, so no box is ticked and every buffer trims to empty.
    openActionTaken(w, QStringLiteral("   "));
    w.SSCommand5->setValue(true);
    QVERIFY(w.SSPanel80->isVisible());
    for (SSCheck* box : w.SSPanel80->SSCheck80)
        QVERIFY(!box->value());
    for (RichTextBox* buffer : w.RText1)
        QVERIFY(buffer->text().trimmed().isEmpty());
    QCOMPARE(HINFO1().SignalFlag, 0);
}

void TestWorkAreaPrinting::landscapeIsResetToPortrait()
{
    PrintRun p;
    WorkArea1& w = p.w();
    openActionTaken(w, QStringLiteral("Turned"));
    // Both the orientation value and its caption are set to landscape, so the checks below show
    // that opening resets both.
    w.SSPanel80->setPageOrientation(1);
    w.SSPanel80->Panel3D80[2]->setCaption(QStringLiteral(" Landscape"));
    w.SSCommand5->setValue(true);
    QCOMPARE(w.SSPanel80->pageOrientation(), 0);
    QCOMPARE(w.SSPanel80->Panel3D80[2]->caption(), QStringLiteral(" Portrait"));
    // The preview's first page layout must also be portrait, not just the panel's value.
    const QPageLayout layout = p.document().pageLayout(0);
    QCOMPARE(layout.orientation(), QPageLayout::Portrait);
}

void TestWorkAreaPrinting::actionTakenPrintsToThePrinter()
{
    PrintRun p;
    WorkArea1& w = p.w();
    QCOMPARE(w.SSCommand11[2]->caption(), QStringLiteral("Administrative Safeguards"));
    openActionTaken(w, QStringLiteral("Quarterly access review completed"));
    QCOMPARE(w.SSCommand5->caption(), QStringLiteral("&Print Options"));
    QTest::mouseClick(w.SSCommand5, Qt::LeftButton);
    QVERIFY(w.SSPanel80->isVisible());
    QCOMPARE(w.SSPanel80->SSCommand80[4]->caption(), QStringLiteral("&Print"));
    QTest::mouseClick(w.SSPanel80->SSCommand80[4], Qt::LeftButton);

    // Exactly one print call and one PDF; simplified() collapses whitespace, so a line break
    // inside the sentence cannot hide a match.
    QCOMPARE(p.printer.printCalls, 1);
    QCOMPARE(p.printer.printedPdfs.size(), 1);
    const QString text = PrintTest::pdfText(p.printer.printedPdfs.first());
    QVERIFY2(text.simplified().contains(QStringLiteral("Quarterly access review completed")), qPrintable(text));
    QCOMPARE(p.run->problems(), QString());
}

void TestWorkAreaPrinting::menuItemPrintsWhileOpenAndClosingResets()
{
    PrintRun p;
    WorkArea1& w = p.w();
    openActionTaken(w, QStringLiteral("Menu road"));
    // Closed: the menu item opens the panel and prints nothing.
    w.mOPrint->trigger();
    QVERIFY(w.SSPanel80->isVisible());
    QCOMPARE(p.printer.printCalls, 0);
    QVERIFY(w.mOPrintAll->isVisible());
    // Open: the menu item prints the preview as it stands.
    w.mOPrint->trigger();
    QCOMPARE(p.printer.printCalls, 1);
    QVERIFY(w.SSPanel80->isVisible());

    // PrintJob is set to a nonzero value so the check below can show that closing the panel zeroes
    // it.
    w.state().PrintJob = 11;
    // SSCommand80[2] closes the panel, which also hides the print-all and mO8 menu items.
    w.SSPanel80->SSCommand80[2]->setValue(true);
    QVERIFY(!w.SSPanel80->isVisible());
    QCOMPARE(w.state().PrintJob, 0);
    QVERIFY(!w.mOPrintAll->isVisible());
    QVERIFY(!w.mOPrintAll1->isVisible());
    QVERIFY(!w.mO8->isVisible());
}

void TestWorkAreaPrinting::helpWhileThePanelIsOpen()
{
    PrintRun p;
    WorkArea1& w = p.w();
    openActionTaken(w, QStringLiteral("Help"));
    w.SSCommand5->setValue(true);
    QTest::keyClick(&w, Qt::Key_F1);
    // The fake help service records each topic requested, in order.
    QCOMPARE(p.run->fakes.help.topics, QList<int>{1014});
    // Closed again, F1 opens the topic of the area on show.
    w.SSPanel80->SSCommand80[2]->setValue(true);
    QTest::keyClick(&w, Qt::Key_F1);
    QCOMPARE(p.run->fakes.help.topics, (QList<int>{1014, 3010}));
}

// With nothing on the timeline the opener says so and leaves the panel closed.
void TestWorkAreaPrinting::timelineOpenerWithNoEntries()
{
    PrintRun p;
    WorkArea1& w = p.w();
    w.SSCommand11[1]->setValue(true);
    QCOMPARE(w.state().CurrentArea, 1);
    // The expectation must be registered before trigger(), since the prompt appears during it.
    p.run->fakes.prompts.expectContaining(QStringLiteral("Print"), QStringLiteral("There are currently No Entries to Print!"));
    w.mOPrint->trigger();
    QVERIFY(!w.SSPanel80->isVisible());
    QCOMPARE(p.printer.printCalls, 0);
    QCOMPARE(p.run->problems(), QString());
}

// Q_OBJECT is declared in this .cpp file, so the moc output is included here for the class to
// build.
QTEST_MAIN(TestWorkAreaPrinting)
#include "tst_workarea_printing.moc"
