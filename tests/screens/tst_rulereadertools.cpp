// The Security Rule reader's tools on a loaded section: the word search, the font
// display, the copy to the clipboard, and printing the section or a selection.

#include "RuleReaderRun.h"

#include "platform/printing/PrintPreview.h"
#include "platform/printing/PrintTestSupport.h"
#include "platform/richtext/RtfReader.h"
#include "platform/threed/ElasticRescaler.h"
#include "platform/threed/FontSubstitutions.h"
#include "platform/threed/SSFrame.h"
#include "platform/threed/SSPanel.h"
#include "printing/ui/PrintOptionsPanel.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTextBlock>
#include <QTextDocument>
#include <QtTest>

using RuleReader::Run;
using RuleReader::sectionRtf;

namespace {

// A section whose text starts with "Rule" and holds "rule" twice more and "rules" once:
// "Rule" at 0, "rule" at 35 and 54, "rules" at 69.
const QStringList kSearchSection = {QStringLiteral("Rule of the Security Standards"),
                                    QStringLiteral("The rule applies; each rule names its rules.")};

// Three paragraphs, the second bold and red, the third partly in Courier New.
const QString kFirst = QStringLiteral("Covered entities must protect the information.");
// formattedSection wraps this paragraph in a bold, italic, colour-1 group, so the font tests
// select exactly this string and the preview tests expect it in red 192, 0, 0.
const QString kSecond = QStringLiteral("Access control is a required standard.");
const QString kThird = QStringLiteral("Audit controls record activity in the systems.");
// Built again on each call, so a test can compare the section file's bytes with a second call and
// show that nothing was written back.
QByteArray formattedSection()
{
    // In the third paragraph only "record activity" sits in font 1, so a selection that starts at
    // "Audit" crosses from the paragraph font into a second font.
    return sectionRtf({kFirst, QStringLiteral("{\\b\\i\\cf1 ") + kSecond + u'}',
                       QStringLiteral("Audit controls {\\f1 record activity} in the systems.")});
}

// Everything the preview's pages hold, as text.
QString previewText(const PrintDocument& doc)
{
    // Joins the plain text of every item on every page with newlines; a one-paragraph preview is
    // compared after trimmed() so the blank lines around it do not count.
    QStringList lines;
    for (const PrintPage& page : doc.pages()) {
        for (const PrintItem& item : page.items)
            lines.append(item.plainText());
    }
    return lines.join(u'\n');
}

// The character format of the first character of a text in the preview's rich text.
std::optional<QTextCharFormat> previewFormatOf(const PrintDocument& doc, const QString& text)
{
    // Walks every item that has a rich-text flow, then every block and fragment in it. The first
    // fragment whose text starts with the sought text's first ten characters wins. A prefix match
    // also accepts a fragment that runs on past the text. Returns nullopt when no fragment
    // matches.
    for (const PrintPage& page : doc.pages()) {
        for (const PrintItem& item : page.items) {
            if (!item.flow)
                continue;
            for (QTextBlock b = item.flow->begin(); b.isValid(); b = b.next()) {
                for (auto it = b.begin(); !it.atEnd(); ++it) {
                    // For kSecond the prefix is "Access con"; a text shorter than ten characters
                    // is compared whole.
                    if (it.fragment().text().startsWith(text.left(10)))
                        return it.fragment().charFormat();
                }
            }
        }
    }
    return std::nullopt;
}

// Queues the information prompt that a search raises when nothing further is found; tests call it
// just before the click that should raise that prompt.
void expectEndOfDocument(Run& run)
{
    run.fakes.prompts.expect(PromptIcon::Information, QStringLiteral("Search Document"),
                             QStringLiteral("Search has reached the end of the document."));
}

} // namespace

// Most tests write PR0.Fl1 into the run's temp folder, open the reader and choose section 0 before
// they use a tool.
class TestRuleReaderTools : public QObject
{
    Q_OBJECT
private slots:
    // Installed once for the whole class, before any screen is built; the font family and size
    // checks below come after it.
    void initTestCase() { installFontSubstitutions(); }

    void searchPanel();
    void searchFindsEachWordThenStartsAgain();
    void searchFromWhereTheUserClicked();
    void typingInTheBoxStartsAgain();
    // Each _data slot feeds rows to the test of the same name, which reads them with QFETCH.
    void enterSearches_data();
    void enterSearches();
    void blankBoxFindsNothing_data();
    void blankBoxFindsNothing();
    void escClosesTheSearchPanel();

    void fontDisplayNeedsASelection();
    void fontDisplayPresetFromTheSelection_data();
    void fontDisplayPresetFromTheSelection();
    void fontDisplayOverTwoFonts();

    void copyPutsTheWholeSection_data();
    void copyPutsTheWholeSection();
    void copyWithoutAClipboardIsReported();
    void documentItemsOnlyBeepUnderThePreview();

    void printPanelLayout();
    void previewOfASelectionOrTheSection_data();
    void previewOfASelectionOrTheSection();
    void pageSetupKeepsTheSelection();
    void printFromTheOptionsMenu();
    void closeKeepsTheEnlargedPreview();
    void firstGuideLinesChoiceIsStored();
};

// ---- Search

void TestRuleReaderTools::searchPanel()
{
    Run run;
    run.tmp.put(QStringLiteral("PR0.Fl1"), sectionRtf(kSearchSection));
    run.open();
    run.choose(0);
    PrivRule* s = run.screen;
    // The layout is compared through ElasticRescaler::designRect in the layout's own units, not
    // through widget pixel geometry.
    QCOMPARE(s->Panel3D3->caption(), QStringLiteral("  Enter Word(s) for Search"));
    QCOMPARE(ElasticRescaler::designRect(s->Panel3D3), QRect(11800, 7995, 2925, 1960));
    QCOMPARE(ElasticRescaler::designRect(s->Text1), QRect(240, 530, 2460, 347));
    QCOMPARE(s->Text1->font().family(), QStringLiteral("MS Sans Serif"));
    QCOMPARE(s->Text1->font().pointSizeF(), 9.75);
    QCOMPARE(s->Command5->text(), QStringLiteral("&Search"));
    QCOMPARE(ElasticRescaler::designRect(s->Command5), QRect(240, 1200, 1100, 525));
    QCOMPARE(s->Command6->text(), QStringLiteral("&Close"));
    QCOMPARE(ElasticRescaler::designRect(s->Command6), QRect(1590, 1200, 1100, 525));

    // Leftover text and a nonzero FindStart are set before the panel opens, so the checks below
    // show that opening it empties the box and rewinds the search to 0.
    s->Text1->setText(QStringLiteral("left over"));
    s->FindStart = 40;
    s->SSCommand5->click();
    QVERIFY(s->Panel3D3->isVisible());
    // Over the tool buttons.
    QCOMPARE(s->SSPanel1->childAt(s->SSCommand4->geometry().center())->parentWidget(), s->Panel3D3);
    QCOMPARE(s->Text1->text(), QString());
    QCOMPARE(s->FindStart, 0);
    // Opening the panel puts the focus in the word box, ready for typing.
    QCOMPARE(s->focusWidget(), s->Text1);
    // A second press of the same tool button hides the panel: the button toggles it.
    s->SSCommand5->click();
    QVERIFY(s->Panel3D3->isHidden());

    // The Options menu's Search item toggles the panel the same way as the tool button.
    s->mOSearch->trigger();
    QVERIFY(s->Panel3D3->isVisible());
    s->mOSearch->trigger();
    QVERIFY(s->Panel3D3->isHidden());

    // Choosing a section closes it.
    s->SSCommand5->click();
    run.choose(0);
    QVERIFY(s->Panel3D3->isHidden());
    QVERIFY(run.problems().isEmpty());
}

void TestRuleReaderTools::searchFindsEachWordThenStartsAgain()
{
    Run run;
    run.tmp.put(QStringLiteral("PR0.Fl1"), sectionRtf(kSearchSection));
    run.open();
    run.choose(0);
    PrivRule* s = run.screen;
    // Confirms the offset the section constant promises for "rules", which the loop below never
    // reaches as a match.
    QCOMPARE(s->RText2->text().mid(69, 5), QStringLiteral("rules"));
    s->SSCommand5->click();
    QTest::keyClicks(s->Text1, QStringLiteral("rule"));

    // The first search starts at the first character, where a word is found too; the
    // longer word "rules" is no match.
    for (int found : {0, 35, 54}) {
        // Each press searches from FindStart, selects the four-letter match and moves FindStart
        // just past it: 0 to 4, 35 to 39, 54 to 58.
        s->Command5->click();
        QCOMPARE(s->FindPos, found);
        QCOMPARE(s->RText2->selStart(), found);
        QCOMPARE(s->RText2->selLength(), 4);
        QCOMPARE(s->FindStart, found + 4);
        // After a search the focus stays on the search button, so further presses or Return keep
        // going.
        QCOMPARE(s->focusWidget(), s->Command5);
        // The match stays in view while the search button has the focus.
        QVERIFY(!s->RText2->hideSelection());
    }
    // After 54 only "rules" at 69 is left, and it is not a whole-word match, so this press raises
    // the end-of-document prompt.
    expectEndOfDocument(run);
    s->Command5->click();
    QVERIFY(run.problems().isEmpty());
    // At the end the search resets: FindPos -1, FindStart 0 and an empty selection at the start,
    // so the next press starts again from the top.
    QCOMPARE(s->FindPos, -1);
    QCOMPARE(s->FindStart, 0);
    QCOMPARE(s->RText2->selStart(), 0);
    QCOMPARE(s->RText2->selLength(), 0);

    // The press after the reset finds the match at 0 again, with no second prompt.
    s->Command5->click();
    QCOMPARE(s->FindPos, 0);
    QCOMPARE(s->RText2->selLength(), 4);
    QVERIFY(run.problems().isEmpty());
}

void TestRuleReaderTools::searchFromWhereTheUserClicked()
{
    Run run;
    run.tmp.put(QStringLiteral("PR0.Fl1"), sectionRtf(kSearchSection));
    run.open();
    run.choose(0);
    PrivRule* s = run.screen;
    s->SSCommand5->click();
    QTest::keyClicks(s->Text1, QStringLiteral("rule"));
    s->Command5->click();
    QCOMPARE(s->FindPos, 0);

    // A click between the second and the third word: the next search finds the third.
    QTextCursor at(s->RText2->document());
    // Position 45 lies after the match at 35 and before the one at 54.
    at.setPosition(45);
    const QPoint point = s->RText2->cursorRect(at).center();
    // Clicking in the reader moves the caret, and FindStart follows it, so the next search starts
    // from the click and not from 4.
    QTest::mouseClick(s->RText2->viewport(), Qt::LeftButton, {}, point);
    QCOMPARE(s->RText2->selStart(), 45);
    QCOMPARE(s->FindStart, 45);
    s->Command5->click();
    QCOMPARE(s->FindPos, 54);
    QVERIFY(run.problems().isEmpty());
}

void TestRuleReaderTools::typingInTheBoxStartsAgain()
{
    Run run;
    run.tmp.put(QStringLiteral("PR0.Fl1"), sectionRtf(kSearchSection));
    run.open();
    run.choose(0);
    PrivRule* s = run.screen;
    s->SSCommand5->click();
    QTest::keyClicks(s->Text1, QStringLiteral("rule"));
    s->Command5->click();
    s->Command5->click();
    // Two presses reach the second match, at 35.
    QCOMPARE(s->FindPos, 35);

    // A new word is sought from the top again.
    s->Text1->clear();
    // Typing a new word sets FindStart back to 0. "Rules" is found only at 69, so the match
    // ignores case, and "Rule" at 0 is not taken for the longer word.
    QTest::keyClicks(s->Text1, QStringLiteral("Rules"));
    QCOMPARE(s->FindStart, 0);
    s->Command5->click();
    QCOMPARE(s->FindPos, 69);
    s->Text1->setFocus();
    // Backspace also edits the box and so rewinds again: "Rule" is then found at 0, with no
    // end-of-document prompt, instead of the search going on after 69.
    QTest::keyClick(s->Text1, Qt::Key_Backspace);
    QCOMPARE(s->Text1->text(), QStringLiteral("Rule"));
    s->Command5->click();
    QCOMPARE(s->FindPos, 0);
    QVERIFY(run.problems().isEmpty());
}

void TestRuleReaderTools::enterSearches_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("focus");
    // The rows cover Return and keypad Enter in the box, and Return with the focus on the reader
    // text or on the Close button; every row must run the search.
    QTest::newRow("Return in the box") << int(Qt::Key_Return) << "Text1";
    QTest::newRow("Enter in the box") << int(Qt::Key_Enter) << "Text1";
    QTest::newRow("Return in the reader") << int(Qt::Key_Return) << "RText2";
    QTest::newRow("Return on Close") << int(Qt::Key_Return) << "Command6";
}

void TestRuleReaderTools::enterSearches()
{
    QFETCH(int, key);
    QFETCH(QString, focus);
    Run run;
    run.tmp.put(QStringLiteral("PR0.Fl1"), sectionRtf(kSearchSection));
    run.open();
    run.choose(0);
    PrivRule* s = run.screen;

    // Without the search panel, Enter searches nothing.
    QTest::keyClick(s->RText2, Qt::Key(key));
    QCOMPARE(s->FindPos, -1);
    // The reader's text is unchanged, so the key did not insert a line break into the section.
    QCOMPARE(s->RText2->text(), kSearchSection.join(u'\n'));

    s->SSCommand5->click();
    QTest::keyClicks(s->Text1, QStringLiteral("rule"));
    // The focus target is looked up by the object name given in the row.
    QWidget* target = s->findChild<QWidget*>(focus);
    target->setFocus();
    QTest::keyClick(target, Qt::Key(key));
    QCOMPARE(s->FindPos, 0);
    // After a search the focus moves to the search button, so the next key there continues to the
    // match at 35.
    QCOMPARE(s->focusWidget(), s->Command5);
    QTest::keyClick(s->Command5, Qt::Key(key));
    QCOMPARE(s->FindPos, 35);
    // Still open: Enter is the search's, and nothing else ran.
    QVERIFY(s->Panel3D3->isVisible());
    QCOMPARE(s->RText2->text(), kSearchSection.join(u'\n'));

    // The preview covers the reader: Enter there searches nothing out of sight.
    s->SSCommand4->click();
    // SSCommand80[2] is the Close Print Options button. With the preview over the reader the key
    // neither searches nor closes the preview.
    QTest::keyClick(s->SSPanel80->SSCommand80[2], Qt::Key(key));
    QCOMPARE(s->FindPos, 35);
    QVERIFY(s->SSPanel80->isVisible());
    QVERIFY(run.problems().isEmpty());
}

void TestRuleReaderTools::blankBoxFindsNothing_data()
{
    QTest::addColumn<QString>("word");
    // An empty box and a box of blanks both end at once, with the end-of-document prompt, an empty
    // selection and the search rewound.
    QTest::newRow("empty") << QString();
    QTest::newRow("blanks") << QStringLiteral("   ");
}

void TestRuleReaderTools::blankBoxFindsNothing()
{
    QFETCH(QString, word);
    Run run;
    run.tmp.put(QStringLiteral("PR0.Fl1"), sectionRtf({QStringLiteral("Rule text with  two blanks")}));
    run.open();
    run.choose(0);
    PrivRule* s = run.screen;
    s->SSCommand5->click();
    s->Text1->setText(word);
    expectEndOfDocument(run);
    s->Command5->click();
    QVERIFY(run.problems().isEmpty());
    QCOMPARE(s->FindPos, -1);
    QCOMPARE(s->RText2->selLength(), 0);
    QCOMPARE(s->FindStart, 0);
}

void TestRuleReaderTools::escClosesTheSearchPanel()
{
    Run run;
    run.tmp.put(QStringLiteral("PR0.Fl1"), sectionRtf(kSearchSection));
    run.open();
    run.choose(0);
    PrivRule* s = run.screen;
    s->SSCommand5->click();
    QTest::keyClicks(s->Text1, QStringLiteral("rule"));
    s->Command5->click();
    // While the search button has the focus, the reader keeps its match visibly selected.
    QVERIFY(!s->RText2->hideSelection());

    // No exit question: the panel closes and the selection hides with the focus again.
    QTest::keyClick(s->Text1, Qt::Key_Escape);
    QVERIFY(s->Panel3D3->isHidden());
    QVERIFY(s->RText2->hideSelection());
    QVERIFY(s->isVisible());
    QVERIFY(run.problems().isEmpty());

    // The Close button hides the panel just as Escape does.
    s->SSCommand5->click();
    s->Command6->click();
    QVERIFY(s->Panel3D3->isHidden());
    QVERIFY(run.problems().isEmpty());
}

// ---- Font display

void TestRuleReaderTools::fontDisplayNeedsASelection()
{
    Run run;
    run.tmp.put(QStringLiteral("PR0.Fl1"), formattedSection());
    run.open();
    run.choose(0);
    // Only a start is set, so the selection length stays 0, which counts as nothing selected.
    run.screen->RText2->setSelStart(5);
    run.fakes.prompts.expect(PromptIcon::Information, QStringLiteral("Font Display"),
                             QStringLiteral("Please select text to change."));
    run.screen->SSCommand3->click();
    QVERIFY(run.problems().isEmpty());
    // The font chooser is never opened; fontCalls counts how many times it is shown.
    QCOMPARE(run.fakes.choosers.fontCalls, 0);

    run.fakes.prompts.expect(PromptIcon::Information, QStringLiteral("Font Display"),
                             QStringLiteral("Please select text to change."));
    // The Font Display menu item gives the same prompt when nothing is selected.
    run.screen->mOFD->trigger();
    QVERIFY(run.problems().isEmpty());
    QCOMPARE(run.fakes.choosers.fontCalls, 0);
}

void TestRuleReaderTools::fontDisplayPresetFromTheSelection_data()
{
    QTest::addColumn<QString>("answer"); // "ok": the preset as it came; "cancel"; "change"
    QTest::newRow("OK unchanged") << "ok";
    QTest::newRow("cancelled") << "cancel";
    QTest::newRow("changed") << "change";
}

void TestRuleReaderTools::fontDisplayPresetFromTheSelection()
{
    QFETCH(QString, answer);
    Run run;
    run.tmp.put(QStringLiteral("PR0.Fl1"), formattedSection());
    run.open();
    run.choose(0);
    PrivRule* s = run.screen;
    // The selection covers exactly the bold, italic, red second paragraph.
    const int start = int(s->RText2->text().indexOf(kSecond));
    s->RText2->setSelStart(start);
    s->RText2->setSelLength(int(kSecond.size()));

    // The values the dialog must be preset with: the selection's font name, size, bold, italic and
    // colour.
    FontChoice preset;
    preset.name = QStringLiteral("Times New Roman");
    preset.size = 12;
    preset.bold = true;
    preset.italic = true;
    preset.color = 192; // red 192, green 0, blue 0
    FontChoice changed;
    changed.name = QStringLiteral("Arial");
    changed.size = 16;
    changed.underline = true;
    changed.strikethru = true;
    changed.color = 0xFF0000; // blue
    // The "cancel" row queues no answer; its expectations below match those of "ok", because the
    // selection keeps its own formatting.
    if (answer == QLatin1String("ok"))
        run.fakes.choosers.fontAnswers.append(preset);
    else if (answer == QLatin1String("change"))
        run.fakes.choosers.fontAnswers.append(changed);

    s->SSCommand3->click();
    // The dialog opens once. Underline and strikethru start off because the paragraph has neither.
    QCOMPARE(run.fakes.choosers.fontCalls, 1);
    const FontChoice& shown = run.fakes.choosers.lastInitialFont;
    QCOMPARE(shown.name, preset.name);
    QCOMPARE(shown.size, preset.size);
    QVERIFY(shown.bold);
    QVERIFY(shown.italic);
    QVERIFY(!shown.underline);
    QVERIFY(!shown.strikethru);
    QCOMPARE(shown.color, preset.color);

    // The range is selected again and the reader has the focus, whatever the answer.
    QCOMPARE(s->RText2->selStart(), start);
    QCOMPARE(s->RText2->selLength(), int(kSecond.size()));
    QCOMPARE(s->focusWidget(), s->RText2);
    QVERIFY(!s->RText2->hideSelection());
    // Only the "change" row applies the Arial 16, underlined, struck, blue answer; the other rows
    // keep the preset values.
    const FontChoice& expected = answer == QLatin1String("change") ? changed : preset;
    QCOMPARE(s->RText2->selFontName(), std::optional<QString>(expected.name));
    QCOMPARE(s->RText2->selFontSize(), std::optional<double>(expected.size));
    QCOMPARE(s->RText2->selBold(), std::optional<bool>(expected.bold));
    QCOMPARE(s->RText2->selItalic(), std::optional<bool>(expected.italic));
    QCOMPARE(s->RText2->selUnderline(), std::optional<bool>(expected.underline));
    QCOMPARE(s->RText2->selStrikethru(), std::optional<bool>(expected.strikethru));
    QCOMPARE(colorToValue(s->RText2->selColor().value()), expected.color);
    // The plain text is unchanged, so only formatting was touched.
    QCOMPARE(s->RText2->text(), QStringList({kFirst, kSecond, kThird}).join(u'\n'));

    // Only the selection changed; the section file did not, and nothing was written.
    s->RText2->setSelStart(0);
    s->RText2->setSelLength(int(kFirst.size()));
    QCOMPARE(s->RText2->selBold(), std::optional<bool>(false));
    QCOMPARE(s->RText2->selUnderline(), std::optional<bool>(false));
    QCOMPARE(run.tmp.bytes(QStringLiteral("PR0.Fl1")), formattedSection());
    // The temp folder still holds only the section file, so no other file was written.
    QCOMPARE(run.tmp.files(), QStringList{QStringLiteral("PR0.Fl1")});
    QVERIFY(run.problems().isEmpty());
}

void TestRuleReaderTools::fontDisplayOverTwoFonts()
{
    Run run;
    run.tmp.put(QStringLiteral("PR0.Fl1"), formattedSection());
    run.open();
    run.choose(0);
    PrivRule* s = run.screen;
    const QString text = s->RText2->text();
    const int courier = int(text.indexOf(QStringLiteral("record activity")));

    // The dialog is first left on Courier New 12 (cancelled).
    s->RText2->setSelStart(courier);
    // Six characters, "record", all in Courier New. No answer is queued, so this dialog is the
    // cancelled one.
    s->RText2->setSelLength(6);
    s->SSCommand3->click();
    QCOMPARE(run.fakes.choosers.lastInitialFont.name, QStringLiteral("Courier New"));

    // "Audit controls record": Times New Roman, then Courier New. The name has no one
    // value, so the dialog offers the one it was left with; the size is common.
    const int audit = int(text.indexOf(kThird));
    s->RText2->setSelStart(audit);
    // 21 characters from "Audit" run to the end of "record", across both fonts.
    s->RText2->setSelLength(21);
    QCOMPARE(s->RText2->selText(), QStringLiteral("Audit controls record"));
    FontChoice answer;
    answer.name = QStringLiteral("Arial");
    answer.size = 14;
    // The queued answer is Arial 14, with every other field left at its default.
    run.fakes.choosers.fontAnswers.append(answer);
    s->SSCommand3->click();
    const FontChoice& shown = run.fakes.choosers.lastInitialFont;
    QCOMPARE(shown.name, QStringLiteral("Courier New"));
    QCOMPARE(shown.size, 12.0);
    QVERIFY(!shown.bold);

    // Applying sets one font for the whole selection.
    QCOMPARE(s->RText2->selFontName(), std::optional<QString>(QStringLiteral("Arial")));
    QCOMPARE(s->RText2->selFontSize(), std::optional<double>(14));
    QVERIFY(run.problems().isEmpty());
}

// ---- Copy

void TestRuleReaderTools::copyPutsTheWholeSection_data()
{
    QTest::addColumn<bool>("previewOpen");
    // One row copies with the reader in view, the other with the print preview open over it.
    QTest::newRow("a few words selected") << false;
    QTest::newRow("from behind the preview") << true;
}

void TestRuleReaderTools::copyPutsTheWholeSection()
{
    QFETCH(bool, previewOpen);
    Run run;
    run.tmp.put(QStringLiteral("PR0.Fl1"), formattedSection());
    run.open();
    run.choose(0);
    PrivRule* s = run.screen;
    // An eight-character selection is made, so the checks show that copy ignores it and takes the
    // whole section.
    s->RText2->setSelStart(9);
    s->RText2->setSelLength(8);
    if (previewOpen)
        s->SSCommand4->click();
    // The clipboard is cleared first, so the RTF found afterwards can only come from this copy.
    QGuiApplication::clipboard()->clear();

    run.fakes.prompts.expect(PromptIcon::Information, QStringLiteral("Copy Option"),
                             QStringLiteral("A copy has been copied to the Windows Clipboard."));
    s->mOClip->trigger();
    QVERIFY(run.problems().isEmpty());
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    QVERIFY(data && data->hasFormat(QStringLiteral("text/rtf")));
    QTextDocument pasted;
    // The clipboard RTF is parsed back with RtfReader, so its plain text and formatting can be
    // checked.
    RtfReader::read(data->data(QStringLiteral("text/rtf")), pasted);
    QCOMPARE(pasted.toPlainText(), QStringList({kFirst, kSecond, kThird}).join(u'\n'));
    // With its formatting.
    QTextCursor bold(&pasted);
    // kFirst.size() + 1 is the second paragraph's first character, so +3 falls inside the bold
    // paragraph.
    bold.setPosition(int(kFirst.size()) + 3);
    QVERIFY(bold.charFormat().font().bold());
    // Copying leaves the preview as it was, open or closed.
    QCOMPARE(s->SSPanel80->isVisible(), previewOpen);
}

void TestRuleReaderTools::copyWithoutAClipboardIsReported()
{
    Run run;
    run.tmp.put(QStringLiteral("PR0.Fl1"), formattedSection());
    run.open();
    run.choose(0);
    // With no clipboard the copy gives a critical prompt instead of the information one.
    run.screen->setClipboard(nullptr);
    run.fakes.prompts.expect(PromptIcon::Critical, QStringLiteral("Copy Option"),
                             QStringLiteral("The document could not be copied to the Clipboard."));
    run.screen->mOClip->trigger();
    QVERIFY(run.problems().isEmpty());
}

void TestRuleReaderTools::documentItemsOnlyBeepUnderThePreview()
{
    Run run;
    run.tmp.put(QStringLiteral("PR0.Fl1"), formattedSection());
    run.open();
    run.choose(0);
    PrivRule* s = run.screen;
    s->RText2->setSelStart(0);
    s->RText2->setSelLength(7);
    s->SSCommand4->click();
    QVERIFY(s->SSPanel80->isVisible());
    // With the preview over the reader, the Search and Font Display items do nothing: no search
    // panel appears, no chooser opens and the preview stays.
    s->mOSearch->trigger();
    s->mOFD->trigger();
    QVERIFY(s->Panel3D3->isHidden());
    QCOMPARE(run.fakes.choosers.fontCalls, 0);
    QVERIFY(s->SSPanel80->isVisible());
    QVERIFY(run.problems().isEmpty());
}

// ---- Printing

void TestRuleReaderTools::printPanelLayout()
{
    Run run;
    // The print panel exists before any section is opened; only its layout is checked.
    PrintOptionsPanel* p = run.screen->SSPanel80;
    QCOMPARE(p->design(), PrintOptionsPanel::Design::Screen);
    QCOMPARE(ElasticRescaler::designRect(p), QRect(0, 0, 15015, 10360));
    // Each control is paired with its expected design rect in the panel's layout units.
    const struct
    {
        QWidget* control;
        QRect place;
    } places[] = {{p->VSP1, {105, 120, 10950, 10140}},
                  {p->SSCommand1, {10000, 120, 750, 226}},
                  {p->Label17, {11400, 200, 3255, 495}},
                  {p->SSFrame80[0], {11300, 720, 3500, 825}},
                  {p->SSFrame80[1], {11300, 1800, 3500, 1560}},
                  {p->SSCommand80[1], {11300, 6600, 3500, 600}},
                  {p->SSCommand80[3], {11300, 7560, 3500, 600}},
                  {p->SSCommand80[4], {11300, 8520, 3500, 600}},
                  {p->SSCommand80[2], {11300, 9480, 3500, 600}}};
    for (const auto& c : places)
        QCOMPARE(ElasticRescaler::designRect(c.control), c.place);
    QCOMPARE(p->SSOption81->caption(), QStringLiteral("Print Rule Selection"));
    QCOMPARE(p->SSOption81->parentWidget(), p->SSFrame80[0]);
    // The option fits inside the 3500-wide frame that holds it.
    QVERIFY(ElasticRescaler::designRect(p->SSOption81).right() < 3500);
    QCOMPARE(p->SSCommand80[4]->caption(), QStringLiteral("&Print"));
    QCOMPARE(p->SSCommand80[4]->font().family(), QStringLiteral("MS Sans Serif"));
    QCOMPARE(p->SSCommand80[4]->font().pointSizeF(), 12.0);
    QCOMPARE(p->SSCommand80[2]->caption(), QStringLiteral("&Close Print Options"));
    QCOMPARE(p->Label17->text(), QStringLiteral("Print Options"));
    // No printer font on this screen.
    QVERIFY(!p->SSCommand80[0]);
    QVERIFY(!run.screen->findChild<QWidget*>(QStringLiteral("SSCommand80_0")));
}

void TestRuleReaderTools::previewOfASelectionOrTheSection_data()
{
    QTest::addColumn<bool>("select");
    QTest::addColumn<bool>("fromMenu");
    QTest::newRow("a paragraph selected") << true << false;
    QTest::newRow("a paragraph selected, Options menu") << true << true;
    QTest::newRow("nothing selected") << false << false;
}

void TestRuleReaderTools::previewOfASelectionOrTheSection()
{
    QFETCH(bool, select);
    QFETCH(bool, fromMenu);
    Run run;
    run.tmp.put(QStringLiteral("PR0.Fl1"), formattedSection());
    run.open();
    run.choose(0);
    PrivRule* s = run.screen;
    // The left margin is set to 1440 first, so the 350 checked later shows that the preview puts
    // this screen's own margins back.
    HINFO1().PrintMarginLeft = 1440;
    if (select) {
        // kFirst.size() + 1 skips the first paragraph and its newline, so the selection is exactly
        // the second paragraph.
        s->RText2->setSelStart(int(kFirst.size()) + 1);
        s->RText2->setSelLength(int(kSecond.size()));
    }
    // The busy cursor is turned on beforehand, to show that building the preview turns it off.
    BusyCursorOn();
    (fromMenu ? static_cast<void>(s->mOPrint->trigger()) : static_cast<void>(s->SSCommand4->click()));

    PrintOptionsPanel* p = s->SSPanel80;
    QVERIFY(p->isVisible());
    // The focus lands on Close Print Options.
    QCOMPARE(s->focusWidget(), p->SSCommand80[2]);
    QCOMPARE(p->VSP1->NavigationBar(), 3);
    QVERIFY(!BusyCursorIsOn());
    const Hinfo1& h = HINFO1();
    // The stored margins become 350 left and right, 300 top and 100 bottom. Here they are listed
    // left, right, top, bottom, while QMarginsF below takes left, top, right, bottom.
    QCOMPARE(QList<float>({h.PrintMarginLeft, h.PrintMarginRight, h.PrintMarginTop, h.PrintMarginBottom}),
             QList<float>({350, 350, 300, 100}));

    const PrintDocument& doc = p->VSP1->document();
    QCOMPARE(doc.PageCount(), 1);
    const PrintPage& page = doc.page(0);
    QCOMPARE(page.margins, QMarginsF(350, 300, 350, 100));
    QCOMPARE(page.orientation, 0);
    QVERIFY(!page.items.isEmpty());
    // The first item starts at the page's left and top margins.
    QCOMPARE(page.items.first().rect.left(), 350.0);
    QCOMPARE(page.items.first().rect.top(), 300.0);
    const QString printed = previewText(doc);
    // With a selection only the second paragraph is printed; with none, all three paragraphs are.
    if (select) {
        QCOMPARE(printed.trimmed(), kSecond);
    } else {
        QVERIFY(printed.contains(kFirst));
        QVERIFY(printed.contains(kSecond));
        QVERIFY(printed.contains(kThird));
    }
    // In its own formatting.
    const std::optional<QTextCharFormat> format = previewFormatOf(doc, kSecond);
    QVERIFY(format);
    QVERIFY(format->font().bold());
    QVERIFY(format->font().italic());
    QCOMPARE(format->foreground().color(), QColor(192, 0, 0));
    // Building a preview never prints.
    QCOMPARE(run.printer.printCalls, 0);
    QVERIFY(run.problems().isEmpty());
}

void TestRuleReaderTools::pageSetupKeepsTheSelection()
{
    Run run;
    run.tmp.put(QStringLiteral("PR0.Fl1"), formattedSection());
    run.open();
    run.choose(0);
    PrivRule* s = run.screen;
    s->RText2->setSelStart(int(kFirst.size()) + 1);
    s->RText2->setSelLength(int(kSecond.size()));
    s->SSCommand4->click();
    PageSettings answer;
    answer.orientation = 1;
    answer.marginLeft = 720;
    answer.marginTop = 500;
    answer.marginRight = 900;
    answer.marginBottom = 1000;
    run.printer.pageSetupAnswers.append(answer);

    // SSCommand80[1] opens page setup. The preview is rebuilt with the answered orientation and
    // margins and still holds only the selection.
    s->SSPanel80->SSCommand80[1]->click();
    QCOMPARE(run.printer.pageSetupCalls, 1);
    const PrintDocument& doc = s->SSPanel80->VSP1->document();
    QCOMPARE(doc.PageCount(), 1);
    QCOMPARE(doc.page(0).orientation, 1);
    QCOMPARE(doc.page(0).margins, QMarginsF(720, 500, 900, 1000));
    QCOMPARE(previewText(doc).trimmed(), kSecond);
    // Orientation 1 shows as Landscape in the panel's caption.
    QCOMPARE(s->SSPanel80->Panel3D80[2]->caption(), QStringLiteral(" Landscape"));
    const Hinfo1& h = HINFO1();
    // The stored margins follow the answer; this list is in left, top, right, bottom order.
    QCOMPARE(QList<float>({h.PrintMarginLeft, h.PrintMarginTop, h.PrintMarginRight, h.PrintMarginBottom}),
             QList<float>({720, 500, 900, 1000}));

    // Cancelled: the same content is built again.
    s->SSPanel80->SSCommand80[1]->click();
    QCOMPARE(previewText(doc).trimmed(), kSecond);
    QCOMPARE(doc.page(0).orientation, 1);
    QVERIFY(run.problems().isEmpty());
}

void TestRuleReaderTools::printFromTheOptionsMenu()
{
    Run run;
    run.tmp.put(QStringLiteral("PR0.Fl1"), formattedSection());
    run.open();
    run.choose(0);
    PrivRule* s = run.screen;
    // The first trigger only opens the preview.
    s->mOPrint->trigger();
    QVERIFY(s->SSPanel80->isVisible());
    QCOMPARE(run.printer.printCalls, 0);

    // Open: the same item prints what the preview holds.
    s->mOPrint->trigger();
    QCOMPARE(run.printer.printCalls, 1);
    QCOMPARE(run.printer.printedPageCounts, QList<int>{1});
    // pdfText pulls the text out of the printed PDF. Nothing was selected, so the whole section
    // was printed.
    const QString text = PrintTest::pdfText(run.printer.printedPdfs.value(0));
    QVERIFY2(text.contains(QStringLiteral("Access control is a required standard.")), qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("Covered entities")));
    // Printing leaves the preview open.
    QVERIFY(s->SSPanel80->isVisible());
    QVERIFY(run.problems().isEmpty());
}

void TestRuleReaderTools::closeKeepsTheEnlargedPreview()
{
    Run run;
    run.tmp.put(QStringLiteral("PR0.Fl1"), formattedSection());
    run.open();
    run.choose(0);
    PrivRule* s = run.screen;
    PrintOptionsPanel* p = s->SSPanel80;
    s->SSCommand4->click();
    PageSettings landscape;
    landscape.orientation = 1;
    run.printer.pageSetupAnswers.append(landscape);
    // Landscape first; then SSCommand1 enlarges the preview area beyond the stored normal preview
    // width.
    p->SSCommand80[1]->click();
    p->SSCommand1->click();
    const QRect enlarged = ElasticRescaler::currentTwips(p->VSP1);
    QVERIFY(enlarged.width() > HINFO1().PreviewWidth);

    // Closing hides the panel but keeps the document it built.
    p->SSCommand80[2]->click();
    QVERIFY(p->isHidden());
    QCOMPARE(p->VSP1->document().PageCount(), 1);
    s->SSCommand4->click();
    QVERIFY(p->isVisible());
    // Reopened still enlarged: the button offers Normal, and the preview keeps its enlarged rect
    // and its landscape orientation.
    QCOMPARE(p->SSCommand1->caption(), QStringLiteral("Normal"));
    QCOMPARE(ElasticRescaler::currentTwips(p->VSP1), enlarged);
    QCOMPARE(p->pageOrientation(), 1);
    QCOMPARE(p->VSP1->document().page(0).orientation, 1);
    // The margins are this screen's again.
    QCOMPARE(p->VSP1->document().page(0).margins, QMarginsF(350, 300, 350, 100));
    QVERIFY(run.problems().isEmpty());
}

void TestRuleReaderTools::firstGuideLinesChoiceIsStored()
{
    Run run;
    // No section file is written; opening the screen is all this test needs.
    run.open();
    // The load restored the choice under its mark and spent the mark.
    QCOMPARE(HINFO1().ScratchNumber, 0.0);
    QVERIFY(!run.tmp.has(QStringLiteral("GColor3.Fil")));
    // After the load the first guide-lines option is the selected one.
    QVERIFY(run.screen->SSPanel80->SSOption82[0]->value());

    run.screen->SSPanel80->SSOption82[1]->click();
    QCOMPARE(run.screen->SSPanel80->guideLines(), 1);
    // The file written is expected to hold 220 bytes, all zero except for the two set below.
    QByteArray expected(11 * 20, '\0');
    expected[200] = 1;
    expected[202] = '1';
    QCOMPARE(run.tmp.bytes(QStringLiteral("GColor3.Fil")), expected);
    QVERIFY(run.problems().isEmpty());
}

QTEST_MAIN(TestRuleReaderTools)
#include "tst_rulereadertools.moc"
