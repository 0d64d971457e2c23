// The print options panel: its places and button layouts, the guide-lines setting in
// GColor3.Fil, the size toggle, the printer font, page setup, copying and printing
// through a fake printer, and rendering a document box into the preview.

#include "common/Hinfo1.h"
#include "platform/printing/FakePrintService.h"
#include "platform/printing/PrintPreview.h"
#include "platform/richtext/RichTextBox.h"
#include "platform/threed/ElasticRescaler.h"
#include "platform/threed/FontSubstitutions.h"
#include "platform/threed/SSCommand.h"
#include "platform/threed/SSFrame.h"
#include "platform/threed/SSOption.h"
#include "printing/ui/PrintOptionsPanel.h"
#include "support/FakeSeams.h"
#include "support/FontDialogRun.h"
#include "support/TempProgramFolder.h"

#include <QClipboard>
#include <QDir>
#include <QFontInfo>
#include <QGuiApplication>
#include <QListWidget>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>

#include <memory>

namespace {

// A GColor3.Fil of 20-byte records, each given record holding its raw bytes.
QByteArray records20(const QList<QPair<int, QByteArray>>& records, int count = 12)
{
    // Record n (counted from 1) lies at byte offset 20*(n-1); record 11 starts at byte 200. The
    // rest of the file stays zero, and replace() keeps the size of 20*count bytes as long as each
    // value fits its record.
    QByteArray file(20 * count, '\0');
    for (const auto& [record, bytes] : records)
        file.replace(20 * (record - 1), bytes.size(), bytes);
    return file;
}

// Long enough to run over one letter page between the margins.
QByteArray longRtf(int paragraphs)
{
    // Colour-table entry 1 is (192, 0, 0), so \cf1 makes each "access" dark red. The final test
    // reads this colour and the bold back from the preview.
    QByteArray rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Times New Roman;}}"
                     "{\\colortbl;\\red192\\green0\\blue0;}\\f0\\fs24 ";
    for (int i = 1; i <= paragraphs; ++i) {
        // Each paragraph is numbered, with the colon after the bold group. The plain text
        // therefore reads "Safeguard 12:", which the order check can find one by one.
        rtf += "{\\b Safeguard " + QByteArray::number(i) +
               "}: {\\cf1 access} is reviewed each quarter "
               "and the review is kept with the risk analysis.\\par ";
    }
    return rtf + "}";
}

} // namespace

// Registers the type with the meta-type system so that QTest::addColumn and QFETCH can carry a
// Design value.
Q_DECLARE_METATYPE(PrintOptionsPanel::Design)

class TestPrintOptionsPanel : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before every test, so each panel and font dialog is made with the substitutions
    // already in place.
    void initTestCase() { installFontSubstitutions(); }
    void init();
    void cleanup();

    void controlsAtTheirPlaces_data();
    void controlsAtTheirPlaces();
    void buttonLayouts_data();
    void buttonLayouts();

    void guideLinesStoredInRecord11_data();
    void guideLinesStoredInRecord11();
    void guideLinesRestoredWithoutWriting_data();
    void guideLinesRestoredWithoutWriting();
    void guideLinesWriteFailureReported();

    void enlargeAndNormal();
    void navigationBarIsNeverCovered_data();
    void navigationBarIsNeverCovered();

    void printerFontChosen();
    void printerFontCancelled();
    void printerFontThroughTheDialog_data();
    void printerFontThroughTheDialog();

    void pageSetupReadsMarginsBack_data();
    void pageSetupReadsMarginsBack();

    void copyCurrentPage_data();
    void copyCurrentPage();
    void print_data();
    void print();

    void renderPreviewWithTheFourMargins_data();
    void renderPreviewWithTheFourMargins();
    void closeKeepsThePreview();
    void printAllNoticeHidesThePreview();
    void printAllProgressInTheProgramsDigits();

private:
    void makePanel(PrintOptionsPanel::Design design = PrintOptionsPanel::Design::ActionArea);
    void setMargins(float left, float top, float right, float bottom);
    PrintDocument& doc() { return m_panel->VSP1->document(); }

    std::unique_ptr<TempProgramFolder> m_tmp;
    std::unique_ptr<FakeSeams> m_fakes;
    std::unique_ptr<FakePrintService> m_printer;
    std::unique_ptr<QWidget> m_host;
    std::unique_ptr<RichTextBox> m_box;
    PrintOptionsPanel* m_panel = nullptr;
    int m_refreshes = 0;
};

void TestPrintOptionsPanel::init()
{
    // The shared settings are reset first, so that margins, fonts and ScratchNumber left by an
    // earlier test do not leak into this one.
    ResetHinfo1();
    m_tmp = std::make_unique<TempProgramFolder>();
    m_fakes = std::make_unique<FakeSeams>();
    m_printer = std::make_unique<FakePrintService>();
    // The panel is built after this line and so sees the fake printer. Tests that want no printer
    // clear this pointer and build a new panel.
    m_fakes->printer = m_printer.get();
    m_box = std::make_unique<RichTextBox>();
    m_refreshes = 0;
    // Built last, because the panel needs the folder, the seams and the document box made above.
    makePanel();
}

void TestPrintOptionsPanel::cleanup()
{
    // The prompt check is taken first, but QVERIFY2 runs last. A failed check returns from the
    // function, and this order makes sure the widgets are still torn down.
    QString why;
    const bool done = m_fakes->prompts.verifyDone(&why);
    m_panel = nullptr;
    // The host is the panel's parent, so resetting it deletes the panel, which is why m_panel is
    // cleared first. The box goes after the host because the panel holds a pointer to it.
    m_host.reset();
    m_box.reset();
    QVERIFY2(done, qPrintable(why));
}

void TestPrintOptionsPanel::makePanel(PrintOptionsPanel::Design design)
{
    m_host = std::make_unique<QWidget>();
    m_host->resize(1001, 691); // 15015 x 10365 twips
    // Parented to the host, so calling makePanel again deletes the previous panel along with its
    // old host.
    m_panel = new PrintOptionsPanel(m_tmp->folder(), m_fakes->seams(), design, m_host.get());
    // The panel is placed five twips shorter than the 10365-twip host.
    ElasticRescaler::place(m_panel, {0, 0, 15015, 10360});
    m_panel->setDocumentBox(m_box.get());
    // As a host's activation saves it.
    const QRect preview = ElasticRescaler::currentTwips(m_panel->VSP1);
    HINFO1().PreviewWidth = preview.width();
    HINFO1().PreviewLeft = preview.left();
    m_panel->show();
}

void TestPrintOptionsPanel::setMargins(float left, float top, float right, float bottom)
{
    // These margins go straight into the shared settings, which RenderPreview and the page-setup
    // dialog read.
    Hinfo1& h = HINFO1();
    h.PrintMarginLeft = left;
    h.PrintMarginTop = top;
    h.PrintMarginRight = right;
    h.PrintMarginBottom = bottom;
}

void TestPrintOptionsPanel::controlsAtTheirPlaces_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("twips");
    // designRect is the twip rectangle the panel asked for, before any rounding to pixels, so
    // these rows compare exact design values.
    QTest::newRow("preview") << "VSP1" << QRect(105, 90, 11115, 10245);
    QTest::newRow("size toggle") << "SSCommand1" << QRect(10320, 120, 750, 225);
    QTest::newRow("title") << "Label17" << QRect(11400, 200, 3255, 495);
    QTest::newRow("print range") << "SSFrame80_0" << QRect(11400, 720, 3240, 615);
    // Print parts and to-do options share one rectangle; this test checks only places, not which
    // of the two is visible.
    QTest::newRow("print parts") << "SSFrame80_2" << QRect(11400, 1440, 3240, 1995);
    QTest::newRow("to-do options") << "SSFrame80_3" << QRect(11400, 1440, 3240, 1995);
    QTest::newRow("display options") << "SSFrame80_1" << QRect(11400, 3600, 3240, 1395);
    QTest::newRow("font name") << "Panel3D80_0" << QRect(12500, 5245, 2230, 315);
    QTest::newRow("font size") << "Panel3D80_1" << QRect(12360, 5730, 585, 315);
    QTest::newRow("sample") << "Frame3" << QRect(11400, 6120, 3240, 1140);
    QTest::newRow("copy") << "SSCommand80_3" << QRect(11400, 8160, 3240, 465);
    QTest::newRow("print") << "SSCommand80_4" << QRect(11400, 8880, 3240, 585);
    QTest::newRow("close") << "SSCommand80_2" << QRect(11400, 9720, 3240, 465);
}

void TestPrintOptionsPanel::controlsAtTheirPlaces()
{
    QFETCH(QString, name);
    QFETCH(QRect, twips);
    // Controls are found by object name, so every name in the rows must match an objectName set on
    // a child of the panel.
    QWidget* control = m_panel->findChild<QWidget*>(name);
    QVERIFY2(control, qPrintable(name));
    QCOMPARE(ElasticRescaler::designRect(control), twips);
}

void TestPrintOptionsPanel::buttonLayouts_data()
{
    QTest::addColumn<int>("layout");
    QTest::addColumn<bool>("fontShown");
    QTest::addColumn<QRect>("pageSetup");
    QTest::newRow("narrow") << int(PrintOptionsPanel::ButtonLayout::Narrow) << true
                            << QRect(13080, 7440, 1560, 465);
    QTest::newRow("wide") << int(PrintOptionsPanel::ButtonLayout::Wide) << false
                          << QRect(11400, 7440, 3240, 465);
}

void TestPrintOptionsPanel::buttonLayouts()
{
    QFETCH(int, layout);
    QFETCH(bool, fontShown);
    QFETCH(QRect, pageSetup);
    // From the other layout, so that each switch is seen to move the buttons.
    const auto target = PrintOptionsPanel::ButtonLayout(layout);
    m_panel->setButtonLayout(target == PrintOptionsPanel::ButtonLayout::Wide
                                 ? PrintOptionsPanel::ButtonLayout::Narrow
                                 : PrintOptionsPanel::ButtonLayout::Wide);
    // RenderPreview takes the layout and must apply it even when the panel was just switched to
    // the other one.
    m_panel->RenderPreview(target);
    QCOMPARE(m_panel->buttonLayout(), target);
    // The wide layout hides the font button. The page-setup button then spans the full column,
    // 11400 to 14640. In the narrow layout the font button ends at 12960, and page setup starts
    // 120 twips later at 13080 with the same 1560 width.
    QCOMPARE(!m_panel->SSCommand80[0]->isHidden(), fontShown);
    QCOMPARE(ElasticRescaler::designRect(m_panel->SSCommand80[0]), QRect(11400, 7440, 1560, 465));
    QCOMPARE(ElasticRescaler::designRect(m_panel->SSCommand80[1]), pageSetup);
    QVERIFY(!m_panel->SSCommand80[1]->isHidden());
}

void TestPrintOptionsPanel::guideLinesStoredInRecord11_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<int>("index");
    QTest::addColumn<QByteArray>("after");

    const QByteArray yes = hexBytes("03 00 59 65 73");
    // With no file yet, the first choice writes a file of exactly 11 records (220 bytes) and
    // nothing more.
    QTest::newRow("first choice makes the file")
        << QByteArray() << 1 << records20({{11, hexBytes("01 00 31")}}, 11);
    QTest::newRow("display to do not display")
        << records20({{2, yes}, {11, hexBytes("01 00 31")}, {12, hexBytes("01 00 39")}}) << 0
        << records20({{2, yes}, {11, hexBytes("01 00 30")}, {12, hexBytes("01 00 39")}});
    // The new value is written into record 11 only. The bytes of the longer old value past it
    // become zero, and every other record stays as it was.
    QTest::newRow("a longer old value is zero-filled")
        << records20({{11, hexBytes("03 00 20 20 31")}}) << 1 << records20({{11, hexBytes("01 00 31")}});
}

void TestPrintOptionsPanel::guideLinesStoredInRecord11()
{
    QFETCH(QByteArray, before);
    QFETCH(int, index);
    QFETCH(QByteArray, after);
    // A null array means no file is written at all, since records20 never returns a null array.
    if (!before.isNull())
        m_tmp->put(QStringLiteral("GColor3.Fil"), before);

    // Checking an option is what triggers the write. The panel, the preview and the file must all
    // follow it at once.
    m_panel->SSOption82[index]->setValue(true);
    QCOMPARE(m_panel->guideLines(), index);
    QCOMPARE(m_panel->VSP1->GuideLines(), index);
    QCOMPARE(m_tmp->bytes(QStringLiteral("GColor3.Fil")), after);
}

void TestPrintOptionsPanel::guideLinesRestoredWithoutWriting_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("selected");
    QTest::newRow("no file") << QByteArray() << 0;
    // With only two records (40 bytes) there is no record 11, and the selection falls back to
    // option 0.
    QTest::newRow("no record 11") << records20({{2, hexBytes("03 00 59 65 73")}}, 2) << 0;
    QTest::newRow("0") << records20({{11, hexBytes("01 00 30")}}) << 0;
    QTest::newRow("1") << records20({{11, hexBytes("01 00 31")}}) << 1;
}

void TestPrintOptionsPanel::guideLinesRestoredWithoutWriting()
{
    QFETCH(QByteArray, file);
    QFETCH(int, selected);
    if (!file.isNull())
        m_tmp->put(QStringLiteral("GColor3.Fil"), file);
    // The preview is first set to the opposite value, so that the restore is seen to change it.
    m_panel->VSP1->setGuideLines(1 - selected);

    // With this value in ScratchNumber, restoring must not write the file, and the rest of the
    // test shows later choices do not write either.
    HINFO1().ScratchNumber = -899;
    m_panel->selectStoredGuideLines();
    QCOMPARE(m_panel->SSOption82[selected]->value(), true);
    QCOMPARE(m_panel->VSP1->GuideLines(), selected);
    // With no file beforehand, none may appear afterwards.
    if (file.isNull())
        QVERIFY(m_tmp->files().isEmpty());
    else
        QCOMPARE(m_tmp->bytes(QStringLiteral("GColor3.Fil")), file);

    // Choosing either option while -899 still holds writes nothing either.
    m_panel->SSOption82[1 - selected]->setValue(true);
    QCOMPARE(m_panel->VSP1->GuideLines(), 1 - selected);
    if (file.isNull())
        QVERIFY(m_tmp->files().isEmpty());
    else
        QCOMPARE(m_tmp->bytes(QStringLiteral("GColor3.Fil")), file);
}

void TestPrintOptionsPanel::guideLinesWriteFailureReported()
{
    // A folder with the file's name makes the write fail.
    QVERIFY(QDir(m_tmp->path()).mkdir(QStringLiteral("GColor3.Fil"))); // a folder where the file should be
    // The expected prompt is registered before the click, because the prompt appears during
    // setValue and cleanup checks that it was shown.
    m_fakes->prompts.expectContaining(PromptIcon::Critical, QStringLiteral("Display Options"),
                                      QStringLiteral("GColor3.Fil"));
    m_panel->SSOption82[1]->setValue(true);
    // The preview already shows the new choice; the next load finds the old one.
    QCOMPARE(m_panel->VSP1->GuideLines(), 1);
}

void TestPrintOptionsPanel::enlargeAndNormal()
{
    // Design rectangles: what the panel asked for, before the rounding to whole pixels.
    const QRect normal = ElasticRescaler::designRect(m_panel->VSP1);
    // children() returns a reference to the panel's live child list. Stacking calls made later by
    // the toggle reorder this list, and later entries are drawn on top.
    const QList<QObject*>& order = m_panel->children();

    m_panel->SSCommand1->setValue(true);
    QCOMPARE(m_panel->SSCommand1->caption(), QStringLiteral("Normal"));
    QVERIFY(m_panel->isEnlarged());
    const QRect enlarged = ElasticRescaler::designRect(m_panel->VSP1);
    // Enlarged, the preview keeps 100 twips on the left and 90 on the right. For a 15015-twip-wide
    // panel its width is 14825.
    QCOMPARE(enlarged.left(), 100);
    QCOMPARE(enlarged.width(), ElasticRescaler::currentTwips(m_panel).width() - 190);
    QCOMPARE(enlarged.top(), normal.top());
    QCOMPARE(enlarged.height(), normal.height());
    // Enlarging also switches the zoom to page width, and going back restores whole-page zoom.
    QCOMPARE(m_panel->VSP1->PreviewZoom(), int(PrintPreview::ZoomPageWidth));
    // The preview covers the settings column; the toggle stays above it.
    QVERIFY(order.indexOf(m_panel->VSP1) > order.indexOf(m_panel->SSFrame80[1]));
    QVERIFY(order.indexOf(m_panel->VSP1) > order.indexOf(m_panel->SSCommand80[4]));
    QVERIFY(order.indexOf(m_panel->SSCommand1) > order.indexOf(m_panel->VSP1));

    // A second click on the same toggle returns to the normal size.
    m_panel->SSCommand1->setValue(true);
    QCOMPARE(m_panel->SSCommand1->caption(), QStringLiteral("Enlarge"));
    QVERIFY(!m_panel->isEnlarged());
    QCOMPARE(ElasticRescaler::designRect(m_panel->VSP1), normal);
    QCOMPARE(m_panel->VSP1->PreviewZoom(), int(PrintPreview::ZoomWholePage));
    // The toggle must still be above the preview after returning, or the next click could not
    // reach it.
    QVERIFY(order.indexOf(m_panel->SSCommand1) > order.indexOf(m_panel->VSP1));
}

void TestPrintOptionsPanel::navigationBarIsNeverCovered_data()
{
    QTest::addColumn<PrintOptionsPanel::Design>("design");
    QTest::addColumn<bool>("enlarged");
    QTest::newRow("Action Area, normal") << PrintOptionsPanel::Design::ActionArea << false;
    QTest::newRow("Action Area, enlarged") << PrintOptionsPanel::Design::ActionArea << true;
    QTest::newRow("reading screen, normal") << PrintOptionsPanel::Design::Screen << false;
    QTest::newRow("catalogue, enlarged") << PrintOptionsPanel::Design::Catalogue << true;
}

// Every control of the preview's navigation bar, its own Print button above all, can be
// reached by the mouse in both layouts: no control of the panel lies over it.
void TestPrintOptionsPanel::navigationBarIsNeverCovered()
{
    QFETCH(PrintOptionsPanel::Design, design);
    QFETCH(bool, enlarged);
    // Replaces the panel made in init with one of the row's design.
    makePanel(design);
    m_box->setText(QStringLiteral("A page to show"));
    m_panel->RenderPreview();
    m_host->show();
    // The host must be exposed for childAt and isVisible to report real on-screen stacking.
    QVERIFY(QTest::qWaitForWindowExposed(m_host.get()));
    // As the openers leave it: the size toggle in front.
    m_panel->SSCommand1->raise();
    if (enlarged)
        m_panel->SSCommand1->setValue(true);

    const QWidget* bar = m_panel->VSP1->findChild<QWidget*>(QStringLiteral("NavigationBar"));
    QVERIFY(bar && bar->isVisible());
    QWidget* print = bar->findChild<QWidget*>(QStringLiteral("PrintButton"));
    QVERIFY(print && print->isVisible());
    int checked = 0;
    for (QWidget* control : bar->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        // Hidden controls and controls smaller than 3 pixels are skipped. A 3-pixel control
        // shrinks to a single pixel after the inward adjustment below.
        if (!control->isVisible() || control->width() < 3 || control->height() < 3)
            continue;
        // The points are moved one pixel inward, so that an edge shared with a neighbour does not
        // count as covered.
        const QRect r = control->rect().adjusted(1, 1, -1, -1);
        for (const QPoint& at : {r.topLeft(), r.topRight(), r.bottomLeft(), r.bottomRight(), r.center()}) {
            // childAt returns the topmost widget at that point, so any panel control stacked over
            // the bar is returned instead of the bar's control.
            QWidget* hit = m_host->childAt(control->mapTo(m_host.get(), at));
            // A hit on a child of the control, such as an inner label, still counts as reaching
            // it.
            QVERIFY2(hit == control || control->isAncestorOf(hit),
                     qPrintable(control->objectName() + QStringLiteral(" lies under ") +
                                (hit ? hit->objectName() : QStringLiteral("nothing"))));
        }
        ++checked;
    }
    // At least five controls must have been checked, so a bar with nothing visible cannot pass.
    QVERIFY(checked >= 5);
}

void TestPrintOptionsPanel::printerFontChosen()
{
    Hinfo1& h = HINFO1();
    h.PrintFontName = QStringLiteral("Times New Roman");
    h.PrintFontSize = QStringLiteral("12");
    h.PrintFontBold = false;
    h.PrintFontItalic = true;
    h.PrintFontUnderline = false;
    h.PrintFontStrikethru = false;
    h.PrintFontColor = 0x00C000u;
    // Counts refresh requests; a chosen font must cause exactly one.
    m_panel->setRefreshPreview([this] { ++m_refreshes; });

    FontChoice chosen;
    chosen.name = QStringLiteral("Arial");
    chosen.size = 11.5;
    chosen.bold = true;
    chosen.underline = true;
    chosen.strikethru = true;
    chosen.color = 0x0000C0u; // dark red
    // One queued answer is taken by the next font request; an empty queue means the dialog was
    // cancelled.
    m_fakes->choosers.fontAnswers.append(chosen);

    m_panel->SSCommand80[0]->setValue(true);

    // The dialog started from the print font, colour included.
    const FontChoice& shown = m_fakes->choosers.lastInitialFont;
    QCOMPARE(shown.name, QStringLiteral("Times New Roman"));
    QCOMPARE(shown.size, 12.0);
    QCOMPARE(shown.italic, true);
    QCOMPARE(shown.bold, false);
    QCOMPARE(shown.color, 0x00C000u);

    QCOMPARE(h.PrintFontName.toString(), QStringLiteral("Arial"));
    QCOMPARE(h.PrintFontSize.toDouble(), 11.5);
    QCOMPARE(h.PrintFontBold.toBool(), true);
    // Italic is never set on the choice and comes back false. Every attribute is taken from the
    // choice rather than kept from the old print font.
    QCOMPARE(h.PrintFontItalic.toBool(), false);
    QCOMPARE(h.PrintFontUnderline.toBool(), true);
    QCOMPARE(h.PrintFontStrikethru.toBool(), true);
    QCOMPARE(h.PrintFontColor.toUInt(), 0x0000C0u);

    // Display captions carry one leading space before the value.
    QCOMPARE(m_panel->Panel3D80[0]->caption(), QStringLiteral(" Arial"));
    QCOMPARE(m_panel->Panel3D80[0]->font().family(), QStringLiteral("Arial"));
    QCOMPARE(m_panel->Panel3D80[1]->caption(), QStringLiteral(" 11.5"));
    const QFont sample = m_panel->Panel3D82->font();
    QCOMPARE(sample.family(), QStringLiteral("Arial"));
    QCOMPARE(sample.pointSizeF(), 11.5);
    QVERIFY(sample.bold() && !sample.italic() && sample.underline() && sample.strikeOut());
    // The sample takes the chosen colour as its fore colour, in the same packed value.
    QCOMPARE(m_panel->Panel3D82->foreColor(), 0x0000C0u);
    QCOMPARE(m_refreshes, 1);

    // A whole size shows without decimals.
    h.PrintFontSize = 12.0;
    m_panel->updateFontDisplays();
    QCOMPARE(m_panel->Panel3D80[1]->caption(), QStringLiteral(" 12"));
}

void TestPrintOptionsPanel::printerFontThroughTheDialog_data()
{
    QTest::addColumn<QString>("panelFont");
    QTest::addColumn<QString>("typed"); // in the font list; empty: left as it opened
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("drawnIn");
    // clang-format off
    QTest::newRow("Times New Roman kept") << "Times New Roman" << "" << "Times New Roman" << "Liberation Serif";
    QTest::newRow("Courier to Courier New") << "Courier" << "courier n" << "Courier New" << "Liberation Mono";
    QTest::newRow("Arial to Times New Roman") << "Arial" << "times" << "Times New Roman" << "Liberation Serif";
    QTest::newRow("Liberation Sans kept") << "Liberation Sans" << "" << "Liberation Sans" << "Liberation Sans";
    QTest::newRow("Liberation Sans to MS Sans Serif")
        << "Liberation Sans" << "ms" << "MS Sans Serif" << "Liberation Sans";
    // clang-format on
}

// "Printer &Font" opens the program's font dialog on the face the panel names, and the
// face chosen there comes back under the name the dialog showed: in the print font, the
// displays and the sample, drawn in the program's face for it.
void TestPrintOptionsPanel::printerFontThroughTheDialog()
{
    QFETCH(QString, panelFont);
    QFETCH(QString, typed);
    QFETCH(QString, chosen);
    QFETCH(QString, drawnIn);
    Hinfo1& h = HINFO1();
    h.PrintFontName = panelFont;
    h.PrintFontSize = 12.0;
    h.PrintFontBold = true;
    h.PrintFontItalic = false;
    h.PrintFontUnderline = false;
    h.PrintFontStrikethru = false;
    h.PrintFontColor = 0x00C000u;
    m_panel->updateFontDisplays();
    m_panel->setRefreshPreview([this] { ++m_refreshes; });
    // The caption without its leading space is the face the panel names, which the dialog must
    // open on.
    const QString panelShows = m_panel->Panel3D80[0]->caption().mid(1);

    QString opensOn;
    QString style;
    QString size;
    // Replaces the answer queue with a real font dialog. The lambda captures locals by reference,
    // which is fine because the click below runs the dialog before returning.
    m_fakes->choosers.fontDialog = [&](const FontChoice& initial) {
        return runFontDialog(initial, [&](FontColorDialog& dialog) {
            opensOn = dialog.fontList()->currentItem()->text();
            style = dialog.styleList()->currentItem()->text();
            size = dialog.sizeBox()->text();
            // The typed letters go to the font list, which moves the current item as the rows
            // expect. For example "courier n" lands on Courier New.
            if (!typed.isEmpty())
                QTest::keyClicks(dialog.fontList(), typed);
            dialog.okButton()->click();
        });
    };
    m_panel->SSCommand80[0]->setValue(true);

    QCOMPARE(opensOn, panelShows);
    QCOMPARE(style, QStringLiteral("Bold"));
    QCOMPARE(size, QStringLiteral("12"));
    QCOMPARE(h.PrintFontName.toString(), chosen);
    QCOMPARE(h.PrintFontSize.toDouble(), 12.0);
    QVERIFY(h.PrintFontBold.toBool());
    QCOMPARE(h.PrintFontColor.toUInt(), 0x00C000u);
    QCOMPARE(m_panel->Panel3D80[0]->caption(), u' ' + chosen);
    QCOMPARE(m_panel->Panel3D80[1]->caption(), QStringLiteral(" 12"));
    // QFontInfo reports the face actually drawn after substitution, while font().family() keeps
    // the name that was chosen.
    QCOMPARE(QFontInfo(m_panel->Panel3D80[0]->font()).family(), drawnIn);
    QCOMPARE(m_panel->Panel3D82->font().family(), chosen);
    QCOMPARE(QFontInfo(m_panel->Panel3D82->font()).family(), drawnIn);
    QCOMPARE(m_refreshes, 1);
}

void TestPrintOptionsPanel::printerFontCancelled()
{
    Hinfo1& h = HINFO1();
    h.PrintFontName = QStringLiteral("Courier New");
    h.PrintFontSize = 10.0;
    h.PrintFontColor = 0u;
    m_panel->updateFontDisplays();
    m_panel->setRefreshPreview([this] { ++m_refreshes; });

    m_panel->SSCommand80[0]->setValue(true); // the queue is empty: cancelled

    // The dialog was asked once, and the cancel leaves the settings, the caption and the refresh
    // count untouched.
    QCOMPARE(m_fakes->choosers.fontCalls, 1);
    QCOMPARE(h.PrintFontName.toString(), QStringLiteral("Courier New"));
    QCOMPARE(h.PrintFontSize.toDouble(), 10.0);
    QCOMPARE(m_panel->Panel3D80[0]->caption(), QStringLiteral(" Courier New"));
    QCOMPARE(m_refreshes, 0);
}

void TestPrintOptionsPanel::pageSetupReadsMarginsBack_data()
{
    QTest::addColumn<bool>("answered");
    QTest::addColumn<int>("orientation");
    QTest::addColumn<QString>("display");
    QTest::addColumn<QList<float>>("margins"); // left, top, right, bottom
    QTest::newRow("landscape, new margins") << true << 1 << " Landscape" << QList<float>{720, 500, 900, 1000};
    QTest::newRow("portrait, new margins")
        << true << 0 << " Portrait" << QList<float>{1440, 1440, 1440, 1440};
    QTest::newRow("cancelled") << false << 0 << " Portrait" << QList<float>{350, 300, 350, 100};
}

void TestPrintOptionsPanel::pageSetupReadsMarginsBack()
{
    QFETCH(bool, answered);
    QFETCH(int, orientation);
    QFETCH(QString, display);
    QFETCH(QList<float>, margins);

    // As the document opener leaves it.
    setMargins(350, 300, 350, 100);
    m_box->setText(QStringLiteral("Access to the server room is logged."));
    m_panel->RenderPreview();
    // The caption is set to Portrait beforehand, so the cancelled row can show that a cancel
    // leaves it as it was.
    m_panel->Panel3D80[2]->setCaption(QStringLiteral(" Portrait"));
    // With no answer queued, the fake dialog counts as cancelled and the margins stay at 350, 300,
    // 350 and 100.
    if (answered) {
        PageSettings answer;
        answer.orientation = orientation;
        answer.marginLeft = margins[0];
        answer.marginTop = margins[1];
        answer.marginRight = margins[2];
        answer.marginBottom = margins[3];
        m_printer->pageSetupAnswers.append(answer);
    }

    m_panel->SSCommand80[1]->setValue(true);

    QCOMPARE(m_printer->pageSetupCalls, 1);
    // The dialog opened on the document's own settings.
    QCOMPARE(m_printer->lastPageSetupShown.marginBottom, 100.0);
    const Hinfo1& h = HINFO1();
    QCOMPARE(QList<float>({h.PrintMarginLeft, h.PrintMarginTop, h.PrintMarginRight, h.PrintMarginBottom}),
             margins);
    QCOMPARE(m_panel->Panel3D80[2]->caption(), display);
    // Without a host dispatch the refresh renders the document box again, at once with
    // the read-back settings.
    QCOMPARE(doc().PageCount(), 1);
    const PrintPage& page = doc().page(0);
    QCOMPARE(page.orientation, orientation);
    QCOMPARE(page.margins, QMarginsF(margins[0], margins[1], margins[2], margins[3]));
    QCOMPARE(page.items.size(), 1);
    // The single text item starts exactly at the left and top margins that were read back.
    QCOMPARE(page.items[0].rect.left(), double(margins[0]));
    QCOMPARE(page.items[0].rect.top(), double(margins[1]));
}

void TestPrintOptionsPanel::copyCurrentPage_data()
{
    QTest::addColumn<QString>("situation");
    QTest::addColumn<QString>("failure"); // empty: copied and confirmed
    QTest::newRow("copied") << "page" << QString();
    QTest::newRow("no printer, still copied") << "no printer" << QString();
    QTest::newRow("clipboard refuses") << "no clipboard"
                                       << "The current page could not be copied to the Windows Clipboard.";
    QTest::newRow("no page") << "empty"
                             << "There is no page to copy.";
}

void TestPrintOptionsPanel::copyCurrentPage()
{
    QFETCH(QString, situation);
    QFETCH(QString, failure);
    // Without a printer the seam is cleared and a new panel built, and copying must still succeed.
    if (situation == QStringLiteral("no printer")) {
        m_fakes->printer = nullptr;
        makePanel();
    }
    // The clipboard is cleared, so any image found afterwards came from this copy.
    QGuiApplication::clipboard()->clear();
    // The empty row never renders, which leaves the preview with no page to copy.
    if (situation != QStringLiteral("empty")) {
        m_box->setText(QStringLiteral("Workstation use policy"));
        m_panel->RenderPreview();
    }
    // A preview with no clipboard must fail the copy and report it.
    if (situation == QStringLiteral("no clipboard"))
        m_panel->VSP1->setClipboard(nullptr);

    // The expected prompt is registered before the click, because it is shown during setValue.
    if (failure.isEmpty())
        m_fakes->prompts.expect(PromptIcon::Information, QStringLiteral("Copy Option"),
                                QStringLiteral("Current Page has been copied to the Windows Clipboard."));
    else
        m_fakes->prompts.expect(PromptIcon::Critical, QStringLiteral("Copy Option"), failure);

    m_panel->SSCommand80[3]->setValue(true);
    // An image is on the clipboard exactly when no failure was expected.
    QCOMPARE(QGuiApplication::clipboard()->image().isNull(), !failure.isEmpty());
}

void TestPrintOptionsPanel::print_data()
{
    QTest::addColumn<QString>("printer");
    QTest::addColumn<QString>("failure"); // empty: printed, with no message
    const QString none = QStringLiteral("No printer is installed. Install a printer, then print again.");
    QTest::newRow("printed") << "fake" << QString();
    QTest::newRow("no printer installed") << "not installed" << none;
    QTest::newRow("no printer seam") << "none" << none;
    QTest::newRow("printer refuses") << "refuses"
                                     << "The printer is out of paper.";
}

void TestPrintOptionsPanel::print()
{
    QFETCH(QString, printer);
    QFETCH(QString, failure);
    if (printer == QStringLiteral("none")) {
        m_fakes->printer = nullptr;
        makePanel();
    }
    // In the no-seam row these flags are still set, but the rebuilt panel never sees this printer.
    m_printer->printerInstalled = printer != QStringLiteral("not installed");
    if (printer == QStringLiteral("refuses"))
        m_printer->printFailure = QStringLiteral("The printer is out of paper.");
    setMargins(350, 300, 350, 100);
    m_box->setTextRTF(longRtf(60));
    m_panel->RenderPreview();
    // Sixty paragraphs must run past one page, so the printed count below checks a multi-page job.
    QVERIFY(doc().PageCount() > 1);

    if (!failure.isEmpty())
        m_fakes->prompts.expect(PromptIcon::Critical, QStringLiteral("Print"), failure);
    m_panel->SSCommand80[4]->setValue(true);

    if (failure.isEmpty()) {
        // A successful print sends one job holding every page of the preview.
        QCOMPARE(m_printer->printedPageCounts, QList<int>{doc().PageCount()});
    } else {
        // Any failure must leave nothing printed.
        QVERIFY(m_printer->printedPdfs.isEmpty());
    }
}

void TestPrintOptionsPanel::renderPreviewWithTheFourMargins_data()
{
    QTest::addColumn<QList<float>>("margins"); // left, top, right, bottom
    QTest::newRow("document areas") << QList<float>{350, 300, 350, 100};
    QTest::newRow("disaster recovery plan") << QList<float>{350, 300, 350, 600};
    QTest::newRow("uneven") << QList<float>{1440, 720, 500, 2000};
}

void TestPrintOptionsPanel::renderPreviewWithTheFourMargins()
{
    QFETCH(QList<float>, margins);
    setMargins(margins[0], margins[1], margins[2], margins[3]);
    m_box->setTextRTF(longRtf(60));
    // Something left over from an earlier preview goes.
    doc().StartDoc();
    doc().Paragraph(QStringLiteral("the earlier report"));
    doc().EndDoc();
    // The print font is not applied to a rendered document.
    HINFO1().PrintFontName = QStringLiteral("Courier New");
    const QString docFont = doc().FontName();

    m_panel->RenderPreview();

    // RenderPreview must close the document it writes, leaving no page open.
    QVERIFY(!doc().isDocOpen());
    QVERIFY2(doc().PageCount() >= 2, "sixty paragraphs run over a page");
    QCOMPARE(doc().FontName(), docFont);
    const double pageWidth = doc().PageWidth();
    const double pageHeight = doc().PageHeight();
    QStringList text;
    for (int p = 0; p < doc().PageCount(); ++p) {
        const PrintPage& page = doc().page(p);
        QCOMPARE(page.margins, QMarginsF(margins[0], margins[1], margins[2], margins[3]));
        QVERIFY(!page.items.isEmpty());
        for (const PrintItem& item : page.items) {
            QCOMPARE(item.kind, PrintItem::Kind::RichText);
            QCOMPARE(item.rect.left(), double(margins[0]));
            // Each item spans exactly between the margins. In the uneven row its right edge is at
            // pageWidth - 500.
            QCOMPARE(item.rect.right(), pageWidth - margins[2]);
            QVERIFY(item.rect.top() >= margins[1]);
            // Half a unit of tolerance is allowed at the bottom margin.
            QVERIFY2(item.rect.bottom() <= pageHeight - margins[3] + 0.5,
                     qPrintable(QStringLiteral("page %1 runs into the bottom margin").arg(p + 1)));
            text << item.plainText();
        }
    }
    // The flow starts exactly at the top margin on the first page.
    QCOMPARE(doc().page(0).items.first().rect.top(), double(margins[1]));
    const QString all = text.join(QLatin1Char('\n'));
    // StartDoc on render must have cleared the earlier report.
    QVERIFY(!all.contains(QStringLiteral("the earlier report")));
    // One paragraph flow, in order, every paragraph once.
    int from = 0;
    for (int i = 1; i <= 60; ++i) {
        // Searching from the last position enforces order. The colon keeps "Safeguard 1:" from
        // matching inside "Safeguard 10:".
        const int at = all.indexOf(QStringLiteral("Safeguard %1:").arg(i), from);
        QVERIFY2(at >= from, qPrintable(QStringLiteral("paragraph %1").arg(i)));
        from = at + 1;
    }
    // The box's own formatting reaches the preview.
    const QTextDocument& flow = *doc().page(0).items.first().flow;
    QTextCursor cursor = flow.find(QStringLiteral("Safeguard 1"));
    QVERIFY(!cursor.isNull());
    QCOMPARE(cursor.charFormat().fontWeight(), int(QFont::Bold));
    cursor = flow.find(QStringLiteral("access"));
    // The colour comes from colour-table entry 1 of longRtf.
    QCOMPARE(cursor.charFormat().foreground().color(), QColor(192, 0, 0));
}

void TestPrintOptionsPanel::closeKeepsThePreview()
{
    // Records each emission of closed, which must happen exactly once on Close.
    QSignalSpy closed(m_panel, &PrintOptionsPanel::closed);
    setMargins(350, 300, 350, 100);
    m_box->setText(QStringLiteral("Facility access controls"));
    m_panel->RenderPreview();
    m_panel->SSCommand1->setValue(true); // enlarged

    // Close hides the panel but keeps the rendered page in the preview's document.
    m_panel->SSCommand80[2]->setValue(true);
    QVERIFY(m_panel->isHidden());
    QCOMPARE(closed.count(), 1);
    QCOMPARE(doc().PageCount(), 1);
    QVERIFY(doc().page(0).items.first().plainText().contains(QStringLiteral("Facility access controls")));

    // Opened again in the same activation: still enlarged.
    m_panel->show();
    QCOMPARE(m_panel->SSCommand1->caption(), QStringLiteral("Normal"));
    QCOMPARE(m_panel->VSP1->PreviewZoom(), int(PrintPreview::ZoomPageWidth));
}

void TestPrintOptionsPanel::printAllNoticeHidesThePreview()
{
    setMargins(350, 300, 350, 100);
    m_box->setText(QStringLiteral("Facility access controls"));
    m_panel->RenderPreview();
    // A point of the preview well inside the page and away from the notice's text.
    const QRect preview = m_panel->VSP1->geometry();
    // The spot is halfway across and one sixth down the preview.
    const QPoint spot(preview.left() + preview.width() / 2, preview.top() + preview.height() / 6);
    // grab() renders the panel into an image, so pixel colours can be read before and after the
    // notice.
    const QColor page = m_panel->grab().toImage().pixelColor(spot);

    m_panel->showPrintAllNotice();
    const QColor covered = m_panel->grab().toImage().pixelColor(spot);
    QVERIFY2(covered != page, qPrintable(covered.name()));
    // The covering colour is the Window colour of SSPanel6, so that control is what lies over the
    // page.
    QCOMPARE(covered, m_panel->SSPanel6->palette().color(QPalette::Window));
    m_panel->hidePrintAllNotice();
    // Hiding the notice must restore exactly the page pixel seen before.
    QCOMPARE(m_panel->grab().toImage().pixelColor(spot), page);
}

// A percentage is a number the program shows: in its digits under every desktop language,
// never Arabic-Indic ones with an Arabic percent sign.
void TestPrintOptionsPanel::printAllProgressInTheProgramsDigits()
{
    const QLocale before;
    // The guard restores the default locale even when a QCOMPARE returns from the loop early.
    const auto restore = qScopeGuard([&] { QLocale::setDefault(before); });
    for (const QLocale& desktop :
         {QLocale(QLocale::Arabic, QLocale::Egypt), QLocale(QLocale::Persian, QLocale::Iran),
          QLocale(QLocale::Hindi, QLocale::India)}) {
        QLocale::setDefault(desktop);
        // A new panel is made after each setDefault, because widgets take the default locale when
        // they are created.
        makePanel();
        m_panel->showPrintAllNotice();
        m_panel->setPrintAllProgress(23);
        // The text must be the same Latin digits and ASCII percent sign under each of the three
        // locales.
        QCOMPARE(m_panel->ProgressBar1->text(), QStringLiteral("50%"));
    }
}

QTEST_MAIN(TestPrintOptionsPanel)
#include "tst_printoptionspanel.moc"
