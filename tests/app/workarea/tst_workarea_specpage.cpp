// An entry's printed page on the print options panel and the print-all runs of the
// Options menu, driven through the Action Area's controls.

#include "WorkAreaRun.h"

#include "platform/printing/FakePrintService.h"
#include "platform/printing/PrintTestSupport.h"
#include "platform/richtext/RichTextBox.h"
#include "platform/threed/SSCheck.h"
#include "platform/threed/SSFrame.h"
#include "platform/threed/SSOption.h"
#include "printing/ui/PrintOptionsPanel.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QProgressBar>
#include <QRegularExpression>
#include <QTextBlock>

namespace {

// Wraps the body in a minimal RTF document: one Arial font, size 20 half-points (10 pt), closed by
// a paragraph mark. For example, rtf("Done") gives {\rtf1\ansi{\fonttbl{\f0 Arial;}}\f0\fs20
// Done\par}.
QByteArray rtf(const char* body)
{
    return QByteArray("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 ") + body + "\\par}";
}

// A work-area run whose print service is a fake that records what is printed and answers page
// setup. The printer is declared before the run, so the run, which holds a pointer to it, is
// destroyed first.
struct PageRun
{
    FakePrintService printer;
    std::unique_ptr<WorkAreaRun> run;

    // The fake printer is set on the run's fakes before the seams are taken from them, so the
    // seams carry it; swapping these two lines would leave the seams built without the printer.
    PageRun()
    {
        run = std::make_unique<WorkAreaRun>();
        run->fakes.printer = &printer;
        run->seams = run->fakes.seams();
    }

    // Builds the work area over the temporary folder with these seams and opens it. Every test
    // puts its files into the folder before calling this.
    void open()
    {
        run->area = std::make_unique<WorkArea1>(run->tmp.folder(), run->seams, &run->start, [] {});
        run->open();
    }

    WorkArea1& w() { return *run->area; }
    // The document shown in the print options panel's preview control, which the tests read pages
    // and items from.
    PrintDocument& document() { return w().SSPanel80->VSP1->document(); }

    // One line of plain text per item, and pages joined by a "<page>" line. For example, a first
    // page with items "a" and "b" and a second with "c" give "a\nb\n<page>\nc".
    QString previewText()
    {
        QStringList pages;
        for (const PrintPage& page : document().pages()) {
            QStringList lines;
            for (const PrintItem& item : page.items)
                lines << item.plainText();
            pages << lines.join(QLatin1Char('\n'));
        }
        return pages.join(QStringLiteral("\n<page>\n"));
    }

    // The second Administrative Safeguards entry's Action Taken, with typed text, and
    // the panel opened over it.
    void openActionTaken(const QString& typed) { openView(w().SSOption3, typed); }

    // The same on another of the entry's views.
    void openView(SSOption* view, const QString& typed)
    {
        QTest::mouseClick(w().SSCommand11[2], Qt::LeftButton);
        QTest::mouseClick(w().SSCommand14[1], Qt::LeftButton);
        QTest::mouseClick(view, Qt::LeftButton);
        // The cursor goes to the end so that the typing follows any stored text; with a stored
        // Action1.Fil of "Saved action", typing " typed now" gives "Saved action typed now".
        w().Rtext3->moveCursor(QTextCursor::End);
        QTest::keyClicks(w().Rtext3, typed);
        // Setting this button opens the print options panel, SSPanel80, over the chosen view.
        w().SSCommand5->setValue(true);
    }

    // Information System Activity Review, whose three reference texts the program builds
    // itself, on its Action Taken view with nothing typed: the panel opens with no box
    // ticked.
    void openActivityReview()
    {
        QTest::mouseClick(w().SSCommand11[2], Qt::LeftButton);
        QTest::mouseClick(w().SSCommand14[3], Qt::LeftButton);
        QTest::mouseClick(w().SSOption3, Qt::LeftButton);
        // The box must be empty here: the panel opened over typed text starts with box 3 ticked,
        // while this one is expected to start with "------".
        QVERIFY(w().Rtext3->text().trimmed().isEmpty());
        w().SSCommand5->setValue(true);
        QVERIFY(w().SSPanel80->isVisible());
    }

    // One character per check box in panel order, 'x' for ticked and '-' for not; boxes 2, 3 and 5
    // ticked read "--xx-x".
    QString ticks()
    {
        QString marks;
        for (SSCheck* box : w().SSPanel80->SSCheck80)
            marks += box->value() ? u'x' : u'-';
        return marks;
    }
};

// The plain texts of the runs that are bold and underlined, in order.
QStringList markedRuns(const QTextDocument& document)
{
    // Fragments that are both bold (weight at or above Bold) and underlined are joined into one
    // run until a fragment that is not ends it.
    QStringList runs;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        QString run;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            if (f.fontWeight() >= QFont::Bold && f.fontUnderline()) {
                run += it.fragment().text();
                continue;
            }
            // A run is recorded only when it is not empty, so unmarked fragments in a row add
            // nothing.
            if (!run.isEmpty())
                runs << run;
            run.clear();
        }
        // A run still open at the block's end is recorded there, so a run never spans two
        // paragraphs.
        if (!run.isEmpty())
            runs << run;
    }
    return runs;
}

// Where each of the texts first stands, each searched after the one before; -1 from the
// first one missing on.
QList<qsizetype> positionsInOrder(const QString& text, const QStringList& wanted)
{
    // Each search starts at the index of the text found before it, not after it. With text "abc"
    // and wanted {"b", "a", "c"}: "b" is at 1, "a" is searched from 1 and gives -1, and "c" gives
    // -1 without being searched.
    QList<qsizetype> at;
    qsizetype from = 0;
    for (const QString& w : wanted) {
        from = from < 0 ? -1 : text.indexOf(w, from);
        at << from;
    }
    return at;
}

} // namespace

// Drives the print options panel and the Options menu's print-all items through the Action Area,
// reading back the composed text, the preview pages, the printed PDF and the refusal prompts.
class TestWorkAreaSpecPage : public QObject
{
    Q_OBJECT

private slots:
    void openerLoadsTheOtherDocuments();
    void ticksComposeThePage_data();
    void ticksComposeThePage();
    void printedPageReadsBack();
    void archiveViewerPrintsTheArchiveWhole();
    void refusalsUntickTheBox_data();
    void refusalsUntickTheBox();
    void overviewHasNoImplementationText_data();
    void overviewHasNoImplementationText();
    void safeguardExampleUsesTheSamples();
    void printAllPolicies_data();
    void printAllPolicies();
    void pageSetupAndFontRepeatTheRun();
};

// Opening the panel loads the stored Comments/Notes and Policy files into their reference boxes.
// The first tick then composes the page from the ticked parts, each under its heading with a blank
// line after it.
void TestWorkAreaSpecPage::openerLoadsTheOtherDocuments()
{
    PageRun p;
    p.run->tmp.put(QStringLiteral("Comment1.Fil"), rtf("A stored note"));
    p.run->tmp.put(QStringLiteral("Policy1.Fil"), rtf("The stored policy"));
    p.run->tmp.put(QStringLiteral("Action1.Fil"), rtf("Saved action"));
    p.open();
    WorkArea1& w = p.w();
    p.openActionTaken(QStringLiteral(" typed now"));
    PrintOptionsPanel& panel = *w.SSPanel80;
    // Only box 3 starts ticked, because the panel opened over the typed Action Taken view.
    for (int i = 0; i < 6; ++i)
        QCOMPARE(panel.SSCheck80[i]->value(), i == 3);
    QVERIFY(w.RText1[5]->text().contains(QStringLiteral("A stored note")));
    QVERIFY(w.RText1[6]->text().contains(QStringLiteral("The stored policy")));
    // The preview is the document box until the first click.
    QVERIFY(!p.previewText().contains(QStringLiteral("Action Taken:")));
    QVERIFY(p.previewText().contains(QStringLiteral("typed now")));

    // Ticking box 4 adds Comments/Notes to the ticked Action Taken, while box 5 stays unticked, so
    // the stored policy is left out.
    panel.SSCheck80[4]->setValue(true);
    const QString text = p.previewText();
    QVERIFY2(text.startsWith(QStringLiteral("Action Taken:\n \nSaved action typed now\n \nComments/Notes:\n \n"
                                            "A stored note")),
             qPrintable(text));
    QVERIFY(!text.contains(QStringLiteral("The stored policy")));
    QCOMPARE(p.run->problems(), QString());
}

void TestWorkAreaSpecPage::ticksComposeThePage_data()
{
    // One character per box 0 to 2, 'x' ticked; boxes 3 to 5 stay unticked throughout.
    QTest::addColumn<QString>("ticked"); // boxes 0 to 2
    QTest::newRow("three") << "xxx";
    QTest::newRow("two") << "x-x";
    QTest::newRow("one") << "-x-";
    QTest::newRow("none") << "---";
}

void TestWorkAreaSpecPage::ticksComposeThePage()
{
    QFETCH(QString, ticked);
    PageRun p;
    p.open();
    WorkArea1& w = p.w();
    p.openActivityReview();
    QCOMPARE(p.ticks(), QStringLiteral("------"));
    PrintOptionsPanel& panel = *w.SSPanel80;
    // A first tick, so that even "none" is reached by a click that unticks.
    panel.SSCheck80[0]->setValue(true);
    for (int i = 0; i < 3; ++i)
        panel.SSCheck80[i]->setValue(ticked[i] == u'x');
    // For "x-x" the six boxes read "x-x---".
    QCOMPARE(p.ticks(), ticked + QStringLiteral("---"));
    QCOMPARE(p.run->problems(), QString());

    // RText1[3] is the box the ticked reference texts are composed into.
    const QTextDocument& composed = *w.RText1[3]->document();
    QStringList parts;
    int only = -1;
    for (int i = 0; i < 3; ++i) {
        // Each reference text was built for the page, whether ticked or not.
        QVERIFY2(!w.RText1[i]->text().trimmed().isEmpty(), qPrintable(QString::number(i)));
        if (ticked[i] == u'x') {
            parts << w.RText1[i]->document()->toPlainText();
            only = i;
        }
    }
    // With nothing ticked, the composed box is empty and the preview has a single page with no
    // items.
    if (parts.isEmpty()) {
        QCOMPARE(composed.toPlainText(), QString());
        QCOMPARE(p.document().PageCount(), 1);
        QVERIFY(p.document().page(0).items.isEmpty());
        return;
    }
    if (parts.size() == 1) {
        // One text keeps its own paragraphs.
        QCOMPARE(composed.toPlainText(), parts.first());
        QCOMPARE(composed.blockCount(), w.RText1[only]->document()->blockCount());
    } else {
        // Several are joined as plain text, an empty line apart.
        QCOMPARE(composed.toPlainText(), parts.join(QStringLiteral("\n\n")));
    }

    // The whole text in the print font, black, whatever the buffers were written in.
    const Hinfo1& hinfo = HINFO1();
    for (QTextBlock block = composed.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            QCOMPARE(f.fontFamilies().toStringList().value(0), hinfo.PrintFontName.toString());
            QCOMPARE(f.fontPointSize(), hinfo.PrintFontSize.toDouble());
            QCOMPARE(f.foreground().color(), QColor(Qt::black));
        }
    }

    // The entry's name is marked wherever it stands as a whole word, in any case.
    const QString name = QStringLiteral("Information System Activity");
    // The word boundaries keep matches to the name standing alone. The count of matches must equal
    // the count of marked runs, and every run must be the name in some case.
    const QRegularExpression word(QStringLiteral("\\b") + name + QStringLiteral("\\b"),
                                  QRegularExpression::CaseInsensitiveOption);
    const qsizetype occurrences = composed.toPlainText().count(word);
    QVERIFY(occurrences > 0);
    const QStringList marked = markedRuns(composed);
    QCOMPARE(marked.size(), occurrences);
    for (const QString& run : marked)
        QCOMPARE(run.toLower(), name.toLower());

    // The preview holds the composed text and the empty line under it.
    const PrintPage& first = p.document().page(0);
    QVERIFY(!first.items.isEmpty());
    QCOMPARE(first.items.first().kind, PrintItem::Kind::RichText);
    QCOMPARE(first.items.first().flow->toPlainText().left(200), composed.toPlainText().left(200));
    const PrintPage& last = p.document().pages().last();
    QCOMPARE(last.items.last().text, QStringLiteral(" "));
}

// With boxes 2, 3 and 5 ticked, the printed PDF must hold the guidance's first line, the Action
// Taken heading, the typed text, the policy heading and the stored Policy3.Fil text, in that
// order.
void TestWorkAreaSpecPage::printedPageReadsBack()
{
    PageRun p;
    p.run->tmp.put(QStringLiteral("Policy3.Fil"), rtf("Logs are kept for six years."));
    p.open();
    WorkArea1& w = p.w();
    QTest::mouseClick(w.SSCommand11[2], Qt::LeftButton);
    QTest::mouseClick(w.SSCommand14[3], Qt::LeftButton);
    QTest::mouseClick(w.SSOption3, Qt::LeftButton);
    QTest::keyClicks(w.Rtext3, QStringLiteral("Audit reports reviewed monthly"));
    w.SSCommand5->setValue(true);
    PrintOptionsPanel& panel = *w.SSPanel80;
    panel.SSCheck80[2]->setValue(true);
    panel.SSCheck80[5]->setValue(true);
    QCOMPARE(p.ticks(), QStringLiteral("--xx-x"));
    // The first line of the guidance text is simplified to match the PDF text, which is simplified
    // too, so line breaks become single spaces.
    const QString guidance = w.RText1[2]->text().section(u'\n', 0, 0).simplified();
    QVERIFY(!guidance.isEmpty());

    // SSCommand80[4] prints; the fake records one print call and the PDF it was given.
    QTest::mouseClick(panel.SSCommand80[4], Qt::LeftButton);
    QCOMPARE(p.printer.printCalls, 1);
    const QString text = PrintTest::pdfText(p.printer.printedPdfs.value(0)).simplified();
    const QList<qsizetype> at =
        positionsInOrder(text, {guidance, QStringLiteral("Action Taken:"), QStringLiteral("Audit reports reviewed monthly"),
                                QStringLiteral("Policies and Procedures/Plan:"),
                                QStringLiteral("Logs are kept for six years.")});
    QVERIFY2(!at.contains(-1), qPrintable(text));
    QCOMPARE(p.run->problems(), QString());
}

// ArchiveHold.Fla lists archive files by quoted name; the viewer's combo shows each without its
// .Fla extension, and choosing one loads it into Rtext3.
void TestWorkAreaSpecPage::archiveViewerPrintsTheArchiveWhole()
{
    PageRun p;
    p.run->tmp.put(QStringLiteral("ArchiveHold.Fla"), QByteArray("\"Sanction Policy Feb-23-21.Fla\"\r\n"));
    p.run->tmp.put(QStringLiteral("Sanction Policy Feb-23-21.Fla"), rtf("Sanctions apply to every breach."));
    p.open();
    WorkArea1& w = p.w();
    QTest::mouseClick(w.SSCommand11[2], Qt::LeftButton);
    w.mOArchiveV->trigger();
    QCOMPARE(w.state().CurrentArea, 11);
    const int i = w.Combo3->findText(QStringLiteral("Sanction Policy Feb-23-21"));
    QVERIFY(i >= 0);
    w.Combo3->setCurrentIndex(i);
    // activated is signalled by hand because QComboBox sends it only on a user's choice, not on
    // setCurrentIndex.
    emit w.Combo3->activated(i);
    QVERIFY(w.Rtext3->text().contains(QStringLiteral("Sanctions apply")));

    w.SSCommand5->setValue(true);
    PrintOptionsPanel& panel = *w.SSPanel80;
    QVERIFY(panel.isVisible());
    // The document as it stands: no print parts, no printer font, the wide page setup.
    QCOMPARE(panel.buttonLayout(), PrintOptionsPanel::ButtonLayout::Wide);
    QVERIFY(!panel.SSFrame80[2]->isVisible());
    QVERIFY(!panel.SSFrame80[3]->isVisible());
    QVERIFY(!panel.SSCommand80[0]->isVisible());
    QVERIFY(panel.SSCommand80[1]->isVisible());
    QVERIFY(!w.mOPrintAll->isVisible());
    QVERIFY(!w.mO8->isVisible());
    QVERIFY(p.previewText().contains(QStringLiteral("Sanctions apply to every breach.")));

    // Page setup renders the archive again, turned and with the dialog's margins.
    PageSettings answer;
    answer.orientation = 1;
    answer.marginLeft = 900;
    answer.marginTop = 800;
    answer.marginRight = 700;
    answer.marginBottom = 600;
    p.printer.pageSetupAnswers.append(answer);
    panel.SSCommand80[1]->setValue(true);
    QCOMPARE(panel.Panel3D80[2]->caption(), QStringLiteral(" Landscape"));
    QCOMPARE(p.document().PageCount(), 1);
    QCOMPARE(p.document().page(0).orientation, 1);
    QCOMPARE(p.document().page(0).margins, QMarginsF(900, 800, 700, 600));
    QVERIFY(p.previewText().contains(QStringLiteral("Sanctions apply to every breach.")));
    QVERIFY(!p.previewText().contains(QStringLiteral("Action Taken:")));
    QCOMPARE(panel.buttonLayout(), PrintOptionsPanel::ButtonLayout::Wide);
    QCOMPARE(p.run->problems(), QString());
}

void TestWorkAreaSpecPage::refusalsUntickTheBox_data()
{
    // View 3 is SSOption3, Action Taken, and view 4 is SSOption4, Comments/Notes; "box" is the
    // panel box whose tick is refused.
    QTest::addColumn<int>("view"); // the box of the view the panel opens on, its text typed
    QTest::addColumn<int>("box");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("title");
    QTest::newRow("action missing") << 4 << 3 << "Action1.Fil" << "missing"
                                    << "No Action Taken entries were found for " << "Action Taken";
    QTest::newRow("comments missing") << 3 << 4 << "Comment1.Fil" << "missing"
                                      << "No Comments/Notes were found for " << "Comments/Notes";
    QTest::newRow("policy spaces only") << 3 << 5 << "Policy1.Fil" << "spaces"
                                        << "No Policies and Procedures/Plan were found for "
                                        << "Policies and Procedures";
    QTest::newRow("policy a folder") << 3 << 5 << "Policy1.Fil" << "folder"
                                     << "No Policies and Procedures/Plan were found for "
                                     << "Policies and Procedures";
}

void TestWorkAreaSpecPage::refusalsUntickTheBox()
{
    QFETCH(int, view);
    QFETCH(int, box);
    QFETCH(QString, file);
    QFETCH(QString, kind);
    QFETCH(QString, message);
    QFETCH(QString, title);
    // "missing" puts no file at all; "spaces" puts an RTF of blanks only; "folder" puts a
    // directory where the file would be, so there is no file to read. Each case is refused the
    // same way.
    PageRun p;
    if (kind == QLatin1String("spaces"))
        p.run->tmp.put(file, rtf("    "));
    else if (kind == QLatin1String("folder"))
        QVERIFY(QDir(p.run->tmp.path()).mkdir(file));
    p.open();
    WorkArea1& w = p.w();
    p.openView(view == 3 ? w.SSOption3 : w.SSOption4, QStringLiteral("Done"));
    PrintOptionsPanel& panel = *w.SSPanel80;
    // The refusal names the entry by the tooltip of its row button, SSCommand14[1], followed by
    // "!".
    const QString name = w.SSCommand14[1]->toolTip();
    QVERIFY(!name.isEmpty());
    p.run->fakes.prompts.expect(PromptIcon::Exclamation, title, message + name + QStringLiteral("!"));
    // The refused tick is undone at once, and SignalFlag is left at 0.
    panel.SSCheck80[box]->setValue(true);
    QVERIFY(!panel.SSCheck80[box]->value());
    QCOMPARE(HINFO1().SignalFlag, 0);
    QCOMPARE(p.run->problems(), QString());

    // The next click is handled: the typed document is printed under its heading.
    panel.SSCheck80[view]->setValue(false);
    panel.SSCheck80[view]->setValue(true);
    const QString heading = view == 3 ? QStringLiteral("Action Taken:") : QStringLiteral("Comments/Notes:");
    QVERIFY2(p.previewText().startsWith(heading + QStringLiteral("\n \nDone")), qPrintable(p.previewText()));
}

// The group's row buttons: 5 is Organization Requirements, 6 is Policies and Procedures.
void TestWorkAreaSpecPage::overviewHasNoImplementationText_data()
{
    QTest::addColumn<int>("area");
    QTest::newRow("Organization Requirements") << 5;
    QTest::newRow("Policies and Proceedures") << 6;
}

void TestWorkAreaSpecPage::overviewHasNoImplementationText()
{
    QFETCH(int, area);
    PageRun p;
    p.open();
    WorkArea1& w = p.w();
    QTest::mouseClick(w.SSCommand11[area], Qt::LeftButton);
    // Area 5's overview is SSCommand15[0], while area 6's is SSCommand13[0].
    SSCommand* overview = area == 5 ? w.SSCommand15[0] : w.SSCommand13[0];
    QTest::mouseClick(overview, Qt::LeftButton);
    w.SSCommand5->setValue(true);
    QVERIFY(w.SSPanel80->isVisible());
    const QString name = overview->toolTip();
    QVERIFY(!name.isEmpty());
    p.run->fakes.prompts.expect(PromptIcon::Exclamation, QStringLiteral("Implementation specification"),
                                QStringLiteral("No Implementation specification is available for ") + name +
                                    QStringLiteral("!"));
    // Box 0 on an overview is refused, with the overview's tooltip named in the message, and the
    // box is left unticked.
    w.SSPanel80->SSCheck80[0]->setValue(true);
    QVERIFY(!w.SSPanel80->SSCheck80[0]->value());
    QCOMPARE(p.run->problems(), QString());
}

// In area 9's example, SampleAct.Dat and SampleCom.Dat take the place of the entry's files.
// Entering the area shows an information prompt first, queued before the click.
void TestWorkAreaSpecPage::safeguardExampleUsesTheSamples()
{
    PageRun p;
    p.run->tmp.put(QStringLiteral("SampleAct.Dat"), rtf("sample action"));
    p.run->tmp.put(QStringLiteral("SampleCom.Dat"), rtf("sample comment"));
    p.open();
    WorkArea1& w = p.w();
    p.run->fakes.prompts.expectContaining(PromptIcon::Information, QStringLiteral("Sample Safeguard Entry"),
                                          QStringLiteral("This sample was created"));
    QTest::mouseClick(w.SSCommand11[9], Qt::LeftButton);
    w.SSOption3->setValue(true);
    w.SSCommand5->setValue(true);
    PrintOptionsPanel& panel = *w.SSPanel80;
    // Box 3 starts ticked as with a typed view, so ticking box 4 composes the sample action and
    // then the sample comment.
    QCOMPARE(p.ticks(), QStringLiteral("---x--"));
    panel.SSCheck80[4]->setValue(true);
    QVERIFY2(p.previewText().startsWith(QStringLiteral("Action Taken:\n \nsample action\n \nComments/Notes:\n \n"
                                                       "sample comment")),
             qPrintable(p.previewText()));
    // No row button is pressed in the example: the refusal names its entry from the table.
    p.run->fakes.prompts.expect(PromptIcon::Exclamation, QStringLiteral("Policies and Procedures"),
                                QStringLiteral("No Policies and Procedures/Plan were found for Password Management!"));
    // There is no policy for the example's entry, so box 5 is refused with the entry's name from
    // the table.
    panel.SSCheck80[5]->setValue(true);
    QVERIFY(!panel.SSCheck80[5]->value());
    QCOMPARE(p.run->problems(), QString());
}

// Without breaks the run is job 11 and the policies are a line " " apart; with breaks it is job 22
// and each policy starts a page.
void TestWorkAreaSpecPage::printAllPolicies_data()
{
    QTest::addColumn<bool>("breaks");
    QTest::addColumn<int>("job");
    QTest::newRow("empty lines") << false << 11;
    QTest::newRow("page breaks") << true << 22;
}

void TestWorkAreaSpecPage::printAllPolicies()
{
    QFETCH(bool, breaks);
    QFETCH(int, job);
    PageRun p;
    // Policies 0, 5 and 46 have text; Policy7 holds only blanks and does not appear in the
    // preview.
    for (int n : {0, 5, 46})
        p.run->tmp.put(QStringLiteral("Policy%1.Fil").arg(n), rtf(QByteArray("Policy " + QByteArray::number(n))));
    p.run->tmp.put(QStringLiteral("Policy7.Fil"), rtf("  "));
    p.open();
    WorkArea1& w = p.w();
    // Greyed and out of the menu until the panel opens over a group.
    for (QAction* item : {w.mOPrintAll, w.mOPrintAll1, w.mO8})
        QVERIFY(!item->isVisible());
    QVERIFY(!w.mOPrintAll->isEnabled());
    QVERIFY(!w.mOPrintAll1->isEnabled());
    p.openActionTaken(QStringLiteral("Done"));
    QVERIFY(w.mOPrintAll->isVisible());
    QVERIFY(w.mOPrintAll->isEnabled());
    (breaks ? w.mOPrintAll1 : w.mOPrintAll)->trigger();
    QCOMPARE(w.state().PrintJob, job);
    for (SSCheck* box : w.SSPanel80->SSCheck80)
        QVERIFY(!box->value());
    QVERIFY(!w.SSPanel80->SSPanel6->isVisible());
    QCOMPARE(w.SSPanel80->ProgressBar1->value(), 46);
    const QString sep = breaks ? QStringLiteral("\n<page>\n") : QStringLiteral("\n \n");
    QCOMPARE(p.previewText().trimmed(),
             QStringLiteral("Policy 0") + sep + QStringLiteral("Policy 5") + sep + QStringLiteral("Policy 46"));
    // The print-all run uses its own margins, (750, 600, 650, 600), on its pages.
    QCOMPARE(p.document().page(0).margins, QMarginsF(750, 600, 650, 600));
    // A page setup re-runs the same run with the fixed margins.
    w.SSPanel80->RefreshPreview();
    QCOMPARE(w.state().PrintJob, job);
    QCOMPARE(p.document().PageCount(), breaks ? 3 : 1);
    // Closing hides the items again.
    w.SSPanel80->SSCommand80[2]->setValue(true);
    QVERIFY(!w.mOPrintAll->isVisible());
    QCOMPARE(w.state().PrintJob, 0);
    QCOMPARE(p.run->problems(), QString());
}

// Page setup and a font choice during a print-all run leave the job at 11 and the same two
// policies in the preview.
void TestWorkAreaSpecPage::pageSetupAndFontRepeatTheRun()
{
    PageRun p;
    for (int n : {2, 9})
        p.run->tmp.put(QStringLiteral("Policy%1.Fil").arg(n), rtf(QByteArray("Policy " + QByteArray::number(n))));
    p.open();
    WorkArea1& w = p.w();
    p.openActionTaken(QStringLiteral("Done"));
    w.mOPrintAll->trigger();
    QCOMPARE(w.state().PrintJob, 11);
    PrintOptionsPanel& panel = *w.SSPanel80;

    PageSettings answer;
    answer.orientation = 1;
    answer.marginLeft = 1000;
    answer.marginTop = 900;
    answer.marginRight = 800;
    answer.marginBottom = 700;
    p.printer.pageSetupAnswers.append(answer);
    panel.SSCommand80[1]->setValue(true);
    QCOMPARE(panel.Panel3D80[2]->caption(), QStringLiteral(" Landscape"));
    QCOMPARE(w.state().PrintJob, 11);
    QCOMPARE(p.previewText().trimmed(), QStringLiteral("Policy 2\n \nPolicy 9"));
    // The new orientation with the run's own margins; the dialog's stay for the next page.
    const PrintPage& page = p.document().page(0);
    QCOMPARE(page.orientation, 1);
    QCOMPARE(page.margins, QMarginsF(750, 600, 650, 600));
    const Hinfo1& hinfo = HINFO1();
    QCOMPARE(QList<float>({hinfo.PrintMarginLeft, hinfo.PrintMarginTop, hinfo.PrintMarginRight,
                           hinfo.PrintMarginBottom}),
             QList<float>({1000, 900, 800, 700}));

    FontChoice chosen;
    chosen.name = QStringLiteral("Courier New");
    chosen.size = 14;
    // The color is read with red in the low byte: 0x0000C0 gives red 0xC0, green 0 and blue 0, as
    // the separator's QColor(0xC0, 0, 0) shows.
    chosen.color = 0x0000C0u;
    p.run->fakes.choosers.fontAnswers.append(chosen);
    panel.SSCommand80[0]->setValue(true);
    QCOMPARE(w.state().PrintJob, 11);
    QCOMPARE(p.previewText().trimmed(), QStringLiteral("Policy 2\n \nPolicy 9"));
    QCOMPARE(p.document().page(0).orientation, 1);
    // The separator is printed in the new font; the policies keep their own.
    const PrintItem& separator = p.document().page(0).items.at(1);
    QCOMPARE(separator.text, QStringLiteral(" "));
    QCOMPARE(separator.font.family(), QStringLiteral("Courier New"));
    QCOMPARE(separator.font.pointSizeF(), 14.0);
    QCOMPARE(separator.color, QColor(0xC0, 0, 0));
    QCOMPARE(p.run->problems(), QString());
}

QTEST_MAIN(TestWorkAreaSpecPage)
#include "tst_workarea_specpage.moc"
