// Printing and copying on the Miscellaneous screen: its copy of the print options panel,
// opening it from the menu and from the button, page setup, the size toggle, the
// guide-lines choice, printing through a fake printer and the copy to the clipboard.

#include "InfoScreenRun.h"

#include "infoscreens/ui/Miscform1.h"
#include "platform/printing/FakePrintService.h"
#include "platform/printing/PrintPreview.h"
#include "platform/richtext/RichTextBox.h"
#include "platform/richtext/RtfReader.h"
#include "platform/threed/SSFrame.h"
#include "platform/threed/SSOption.h"
#include "platform/threed/SSPanel.h"
#include "printing/ui/PrintOptionsPanel.h"

#include <QLabel>
#include <QMimeData>
#include <QTextCursor>
#include <QTextDocument>

namespace {

// The Miscellaneous screen with a fake printer, on the worksheet topic.
struct PrintRun : InfoScreenRun<Miscform1>
{
    // Records print calls, printed page counts and page setup calls, and answers page setup from
    // pageSetupAnswers in order.
    FakePrintService printer;

    // The base builds a Miscform1 in mode 9 whose seams lack this printer. The screen is therefore
    // deleted and rebuilt after fakes.printer is set and seams are copied again. Documents are
    // written before show() so the load finds them.
    PrintRun() : InfoScreenRun<Miscform1>(9)
    {
        delete screen.data();
        fakes.printer = &printer;
        seams = fakes.seams();
        screen = new Miscform1(tmp.folder(), seams, nav);
        documents({"Misc2.Fl1", "Misc1.Fl1", "Misc56.Fl1", "Wksht1.Fl1", "Wksht2.Fl1"});
        // Misc57.Fl1 holds the worksheet, and SSCommand11[3] brings up that topic; the tests then
        // find the worksheet's lines in the preview.
        tmp.put(QStringLiteral("Misc57.Fl1"), worksheet());
        show();
        screen->SSCommand11[3]->click();
    }

    static QByteArray worksheet()
    {
        // The heading is bold so that copyOfTheDocument can check that formatting reaches the
        // clipboard.
        return rtfDocument({"{\\b Risk Analysis Worksheet}", "Threat: lost laptop", "Likelihood: medium"});
    }

    PrintOptionsPanel* panel() const { return screen->SSPanel80; }
    PrintDocument& doc() const { return screen->SSPanel80->VSP1->document(); }

    // The text of the preview's first page.
    QString pageText() const
    {
        QStringList lines;
        if (doc().PageCount() > 0) {
            for (const PrintItem& item : doc().pages().first().items)
                lines << item.plainText();
        }
        return lines.join(u'\n');
    }
};

// Parses RTF into a document and returns only its text, so the clipboard copy and the source
// compare by content rather than by bytes.
QString plainTextOf(const QByteArray& rtf)
{
    QTextDocument doc;
    RtfReader::read(rtf, doc);
    return doc.toPlainText();
}

// Unlike records20 in the information screens' tests, this one writes the given bytes verbatim
// from the first byte of the 1-based record. Callers therefore supply the length and padding bytes
// themselves. Record 11 gives a 220-byte file with the bytes from offset 200.
QByteArray records20(int record, const QByteArray& bytes)
{
    QByteArray file(record * 20, '\0');
    file.replace((record - 1) * 20, bytes.size(), bytes);
    return file;
}

} // namespace

class TestMiscPrinting : public QObject
{
    Q_OBJECT
private slots:
    // Runs once, before any test builds a screen.
    void initTestCase() { installFontSubstitutions(); }

    void panelAsLaidOut_data();
    void panelAsLaidOut();
    void opening_data();
    void opening();
    void printOptionsItemPrintsWhileOpen();
    void pageSetupRendersAgain_data();
    void pageSetupRendersAgain();
    void enlargeAndNormal();
    void guideLines();
    void guideLinesDuringTheLoadStepWriteNothing();
    void utilitiesWaitForThePanel();
    void copyOfTheDocument_data();
    void copyOfTheDocument();
    void copyWithoutAClipboardIsReported();
};

void TestMiscPrinting::panelAsLaidOut_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("place");
    QTest::addColumn<QString>("caption");
    // Design rectangles in twips for the panel and its controls; an empty caption means none is
    // checked.
    QTest::newRow("panel") << "SSPanel80" << QRect(0, 0, 15000, 10415) << "";
    QTest::newRow("preview") << "VSP1" << QRect(105, 120, 11235, 10140) << "";
    QTest::newRow("title") << "Label5" << QRect(11400, 200, 3255, 495) << "Print Options";
    QTest::newRow("page setup") << "SSCommand80_1" << QRect(11535, 6840, 2970, 465) << "&Page Setup";
    QTest::newRow("copy page") << "SSCommand80_3" << QRect(11535, 7680, 2970, 465) << "C&opy Current Page";
    QTest::newRow("print") << "SSCommand80_4" << QRect(11535, 8520, 2970, 585) << "&Print";
    QTest::newRow("close") << "SSCommand80_2" << QRect(11535, 9480, 2970, 465) << "&Close Print Options";
}

void TestMiscPrinting::panelAsLaidOut()
{
    QFETCH(QString, name);
    QFETCH(QRect, place);
    QFETCH(QString, caption);
    PrintRun run;
    // The panel is looked up directly, and its children by object name.
    QWidget* control =
        name == QLatin1String("SSPanel80") ? run.panel() : run.panel()->findChild<QWidget*>(name);
    QVERIFY2(control, qPrintable(name));
    QCOMPARE(ElasticRescaler::designRect(control), place);
    if (auto* button = qobject_cast<SSCommand*>(control))
        QCOMPARE(button->caption(), caption);
    if (auto* label = qobject_cast<QLabel*>(control)) {
        QCOMPARE(label->text(), caption);
        QCOMPARE(label->font().pointSizeF(), 18.0);
    }
    // No printer font, font display or sample on this copy; the document keeps its own.
    QVERIFY(!run.panel()->SSCommand80[0] && !run.panel()->Panel3D80[0] && !run.panel()->Panel3D82);
    QVERIFY(!run.panel()->findChild<QWidget*>(QStringLiteral("Label17")));
    QCOMPARE(run.panel()->SSOption81->caption(), QStringLiteral("Print Selected Document"));
    QCOMPARE(run.panel()->SSFrame80[0]->caption(), QStringLiteral("Print Range"));
    // The size toggle's design left is fixed at 10440 twips.
    QCOMPARE(ElasticRescaler::designRect(run.panel()->SSCommand1).left(), 10440);
}

void TestMiscPrinting::opening_data()
{
    QTest::addColumn<bool>("button");
    QTest::addColumn<double>("top");
    // Opening from the menu sets a top margin of 100, and the button sets 260; the other margins
    // are 200, 100 and 100 either way.
    QTest::newRow("Options menu") << false << 100.0;
    QTest::newRow("Print Options button") << true << 260.0;
}

void TestMiscPrinting::opening()
{
    QFETCH(bool, button);
    QFETCH(double, top);
    PrintRun run;
    // The panel starts hidden and opening it renders the worksheet into the preview without
    // printing anything.
    QVERIFY(!run.panel()->isVisible());
    if (button)
        run.screen->SSCommand2[1]->click();
    else
        run.screen->mOPrint->trigger();

    QVERIFY(run.panel()->isVisible());
    QCOMPARE(run.doc().MarginLeft(), 200.0);
    QCOMPARE(run.doc().MarginRight(), 100.0);
    QCOMPARE(run.doc().MarginTop(), top);
    QCOMPARE(run.doc().MarginBottom(), 100.0);
    const QString text = run.pageText();
    QVERIFY2(text.contains(QStringLiteral("Risk Analysis Worksheet")) &&
                 text.contains(QStringLiteral("Threat: lost laptop")),
             qPrintable(text));
    QVERIFY(!BusyCursorIsOn());
    QCOMPARE(run.printer.printCalls, 0);
}

void TestMiscPrinting::printOptionsItemPrintsWhileOpen()
{
    PrintRun run;
    // The first trigger opens the panel and the second, with the panel already open, prints once:
    // one job of one page.
    run.screen->mOPrint->trigger();
    run.screen->mOPrint->trigger();
    QCOMPARE(run.printer.printCalls, 1);
    QCOMPARE(run.printer.printedPageCounts, QList<int>{1});
    QVERIFY(run.panel()->isVisible());
    // "&Print" on the panel does the same.
    run.panel()->SSCommand80[4]->click();
    QCOMPARE(run.printer.printCalls, 2);
    QVERIFY2(run.fakes.prompts.verifyDone(), qPrintable(run.problems()));
}

void TestMiscPrinting::pageSetupRendersAgain_data()
{
    QTest::addColumn<bool>("button");
    QTest::addColumn<double>("top");
    QTest::newRow("reopened from the menu") << false << 100.0;
    QTest::newRow("reopened from the button") << true << 260.0;
}

void TestMiscPrinting::pageSetupRendersAgain()
{
    QFETCH(bool, button);
    QFETCH(double, top);
    PrintRun run;
    run.screen->mOPrint->trigger();
    PageSettings landscape;
    landscape.orientation = 1;
    landscape.marginLeft = 1000;
    landscape.marginTop = 900;
    landscape.marginRight = 800;
    landscape.marginBottom = 700;
    // The queued answer is returned by the next page setup call: landscape with distinct margins
    // so each side can be told apart.
    run.printer.pageSetupAnswers.append(landscape);
    // SSCommand80[1] is Page Setup; the preview is rendered again with the new orientation and
    // margins, which are also stored in HINFO1.
    run.panel()->SSCommand80[1]->click();

    QCOMPARE(run.printer.pageSetupCalls, 1);
    QCOMPARE(run.doc().PageOrientation(), 1);
    QCOMPARE(run.panel()->Panel3D80[2]->caption(), QStringLiteral(" Landscape"));
    const PrintPage& page = run.doc().pages().first();
    QCOMPARE(page.orientation, 1);
    QCOMPARE(page.margins, QMarginsF(1000, 900, 800, 700));
    QCOMPARE(HINFO1().PrintMarginLeft, 1000.0f);
    QCOMPARE(HINFO1().PrintMarginBottom, 700.0f);
    QVERIFY(run.pageText().contains(QStringLiteral("Threat: lost laptop")));

    // The next opening sets the margins anew.
    run.panel()->SSCommand80[2]->click();
    QVERIFY(!run.panel()->isVisible());
    if (button)
        run.screen->SSCommand2[1]->click();
    else
        run.screen->mOPrint->trigger();
    QCOMPARE(run.doc().pages().first().margins, QMarginsF(200, top, 100, 100));
}

void TestMiscPrinting::enlargeAndNormal()
{
    PrintRun run;
    run.screen->mOPrint->trigger();
    // SSCommand1 toggles the preview between its normal and enlarged sizes, its caption naming the
    // size it will switch to.
    SSCommand* toggle = run.panel()->SSCommand1;
    const QRect normal = ElasticRescaler::currentTwips(run.panel()->VSP1);
    QCOMPARE(HINFO1().PreviewWidth, normal.width());
    QCOMPARE(HINFO1().PreviewLeft, normal.left());

    toggle->click();
    QCOMPARE(toggle->caption(), QStringLiteral("Normal"));
    const QRect enlarged = ElasticRescaler::designRect(run.panel()->VSP1);
    QCOMPARE(enlarged.left(), 100);
    // Enlarged, the preview starts 100 twips in and fills the panel's width less 175, zoomed to
    // page width.
    QCOMPARE(enlarged.width(), ElasticRescaler::currentTwips(run.panel()).width() - 175);
    QCOMPARE(run.panel()->VSP1->PreviewZoom(), int(PrintPreview::ZoomPageWidth));

    // Esc first returns the preview to its size, then closes the panel.
    QTest::keyClick(run.screen.data(), Qt::Key_Escape);
    QCOMPARE(toggle->caption(), QStringLiteral("Enlarge"));
    QCOMPARE(ElasticRescaler::currentTwips(run.panel()->VSP1).width(), normal.width());
    QCOMPARE(ElasticRescaler::currentTwips(run.panel()->VSP1).left(), normal.left());
    QCOMPARE(run.panel()->VSP1->PreviewZoom(), int(PrintPreview::ZoomWholePage));
    QVERIFY(run.panel()->isVisible());
    QTest::keyClick(run.screen.data(), Qt::Key_Escape);
    QVERIFY(!run.panel()->isVisible());
    QVERIFY2(run.fakes.prompts.verifyDone(), qPrintable(run.problems()));
}

void TestMiscPrinting::guideLines()
{
    PrintRun run;
    run.screen->mOPrint->trigger();
    // Each click both sets the preview's guide lines and rewrites record 11 of GColor3.Fil.
    run.panel()->SSOption82[1]->click();
    QCOMPARE(run.panel()->VSP1->GuideLines(), 1);
    QCOMPARE(run.tmp.bytes(QStringLiteral("GColor3.Fil")), records20(11, hexBytes("01 00 31")));
    run.panel()->SSOption82[0]->click();
    QCOMPARE(run.tmp.bytes(QStringLiteral("GColor3.Fil")), records20(11, hexBytes("01 00 30")));
}

void TestMiscPrinting::guideLinesDuringTheLoadStepWriteNothing()
{
    PrintRun run;
    const QByteArray stored = records20(11, hexBytes("01 00 30"));
    run.tmp.put(QStringLiteral("GColor3.Fil"), stored);
    // With ScratchNumber at -899 and the panel never opened, the click still sets the preview's
    // guide lines. It writes nothing to the file and leaves ScratchNumber untouched.
    HINFO1().ScratchNumber = -899;
    run.panel()->SSOption82[1]->click();
    QCOMPARE(run.panel()->VSP1->GuideLines(), 1);
    QCOMPARE(run.tmp.bytes(QStringLiteral("GColor3.Fil")), stored);
    QCOMPARE(HINFO1().ScratchNumber, -899.0);
}

void TestMiscPrinting::utilitiesWaitForThePanel()
{
    PrintRun run;
    run.screen->mOPrint->trigger();
    // Emitting aboutToShow runs the menu's enabling step without opening it: backup and restore
    // are disabled while the panel is open.
    emit run.screen->mU->aboutToShow();
    QVERIFY(!run.screen->mUBack->isEnabled() && !run.screen->mURestore->isEnabled());
    QTest::keyClick(run.screen.data(), Qt::Key_F1);
    run.panel()->SSCommand80[2]->click();
    emit run.screen->mU->aboutToShow();
    QVERIFY(run.screen->mUBack->isEnabled() && run.screen->mURestore->isEnabled());
    QTest::keyClick(run.screen.data(), Qt::Key_F1);
    // F1 asks for 1014 while the panel is open and 3014 after it closes.
    QCOMPARE(run.fakes.help.topics, (QList<int>{1014, 3014}));
}

void TestMiscPrinting::copyOfTheDocument_data()
{
    QTest::addColumn<bool>("button");
    QTest::addColumn<bool>("panelOpen");
    QTest::newRow("menu") << false << false;
    QTest::newRow("menu, panel open") << false << true;
    QTest::newRow("button") << true << false;
}

void TestMiscPrinting::copyOfTheDocument()
{
    QFETCH(bool, button);
    QFETCH(bool, panelOpen);
    PrintRun run;
    if (panelOpen)
        run.screen->mOPrint->trigger();
    // Cleared first so that the check below can only pass on what the copy itself put there.
    QGuiApplication::clipboard()->clear();
    run.fakes.prompts.expect(PromptIcon::Information, QStringLiteral("Copy Option"),
                             QStringLiteral("A copy has been copied to the Windows Clipboard."));
    if (button)
        run.screen->SSCommand2[0]->click();
    else
        run.screen->mOClip->trigger();
    QVERIFY2(run.fakes.prompts.verifyDone(), qPrintable(run.problems()));
    const QMimeData* held = QGuiApplication::clipboard()->mimeData();
    QVERIFY(held && held->hasFormat(QStringLiteral("text/rtf")));
    QCOMPARE(plainTextOf(held->data(QStringLiteral("text/rtf"))), plainTextOf(PrintRun::worksheet()));
    // The formatting goes with it.
    QTextDocument copied;
    RtfReader::read(held->data(QStringLiteral("text/rtf")), copied);
    QTextCursor heading(&copied);
    // Position 1 lies inside the bold heading, so its weight shows the formatting was carried
    // over.
    heading.setPosition(1);
    QVERIFY(heading.charFormat().fontWeight() >= QFont::Bold);
    // Copying leaves the panel as it was, whether open or closed.
    QCOMPARE(run.panel()->isVisible(), panelOpen);
}

void TestMiscPrinting::copyWithoutAClipboardIsReported()
{
    PrintRun run;
    // With no clipboard the copy reports a critical prompt.
    run.screen->setClipboard(nullptr);
    run.fakes.prompts.expect(PromptIcon::Critical, QStringLiteral("Copy Option"),
                             QStringLiteral("The document could not be copied to the Clipboard."));
    run.screen->mOClip->trigger();
    QVERIFY2(run.fakes.prompts.verifyDone(), qPrintable(run.problems()));
}

QTEST_MAIN(TestMiscPrinting)
#include "tst_miscprinting.moc"
