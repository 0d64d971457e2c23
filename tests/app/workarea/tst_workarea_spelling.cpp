#include "WorkAreaRun.h"

#include "common/Helpers.h"
#include "platform/richtext/RichTextBox.h"
#include "platform/threed/SSOption.h"
#include "spelling/EditingAids.h"
#include "spelling/SpellChecker.h"
#include "support/FontDialogRun.h"

#include <QAction>
#include <QClipboard>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>

namespace {

// The title and message the area is expected to show when a document check finishes or is
// cancelled.
const QString SpellTitle = QStringLiteral("Spell Check");
const QString DocumentEnd = QStringLiteral("Spell Check has been canceled or has reached the end of your document");

// Answers the correction dialog from a queue and notes what the box showed selected.
class ScriptedCorrections : public CorrectionDialog
{
public:
    // When set, the text selected in this box is recorded at each question, so a test can check
    // that the flagged word was highlighted.
    RichTextBox* box = nullptr;
    // Consumed front to back, one per flagged word.
    QList<CorrectionChoice> answers;
    QStringList asked;
    QStringList selected;
    bool pressHelp = false;
    // Records the word and the current selection, presses help if asked to, then returns the next
    // queued answer. An empty queue answers Cancel, so a check that meets more words than were
    // scripted stops instead of running on.
    CorrectionChoice ask(const QString& word, const std::function<QStringList()>&,
                         const std::function<void()>& help) override
    {
        asked.append(word);
        if (box)
            selected.append(box->selText());
        if (pressHelp)
            help();
        if (answers.isEmpty())
            return {CorrectionAction::Cancel, {}};
        return answers.takeFirst();
    }
};

// Records each word looked up and returns the same fixed answer every time; an empty answer stands
// for no pick.
class ScriptedSynonyms : public SynonymChooser
{
public:
    QStringList looked;
    QString answer;
    QString chooseSynonym(const QString& word) override
    {
        looked.append(word);
        return answer;
    }
};

// The disaster recovery plan area with the plan given as rich text.
void openPlan(WorkAreaRun& run, const QByteArray& rtf)
{
    // The file must be in the temporary folder before open() so the area finds it when it loads.
    run.tmp.put(QStringLiteral("DRPln1.Fil"), rtf);
    run.open();
    run.area->SSCommand11[8]->setValue(true);
}

// The look of the character at a position of the box.
QTextCharFormat formatAt(RichTextBox* box, int position)
{
    QTextCursor c(box->document());
    // QTextCursor::charFormat gives the format of the character before the cursor, so the cursor
    // goes one past the position. For example, position 4 puts the cursor at 5 and reads the
    // format of the character at 4.
    c.setPosition(position + 1);
    return c.charFormat();
}

int positionOf(RichTextBox* box, const QString& word)
{
    // Gives the first occurrence only, or -1 when the word is absent.
    return int(box->text().indexOf(word));
}

} // namespace

class TestWorkAreaSpelling : public QObject
{
    Q_OBJECT
private slots:
    void loadHandsOverTheAutoCorrectList();
    void documentCheckKeepsTheLookOfUntouchedText();
    void cleanDocumentIsLeftAlone();
    void helpButtonOpensTheSpellingTopic();
    void autoCorrectWhileTyping();
    void fontDialogAppliedAndCancelled();
    void fontSelectThroughTheDialog_data();
    void fontSelectThroughTheDialog();
    void thesaurusReplacesTheSelection();
    void copyToClipboard();
    void alignmentOfTheSelectedParagraphs();
};

void TestWorkAreaSpelling::loadHandsOverTheAutoCorrectList()
{
    WorkAreaRun run;
    run.open();
    SpellChecker& checker = run.area->VSSpell1();
    // 243 entries means the last index is 242, which the next lines check together with the first.
    QCOMPARE(checker.changeListCount(), 243);
    QCOMPARE(checker.ChangeListWord(0), QStringLiteral("ABBOUT"));
    QCOMPARE(checker.ChangeListWord(242), QStringLiteral("YUOR"));
}

void TestWorkAreaSpelling::documentCheckKeepsTheLookOfUntouchedText()
{
    WorkAreaRun run;
    openPlan(run, "{\\rtf1\\ansi{\\colortbl;\\red255\\green0\\blue0;}"
                  "Wrod {\\b bolld plan} and {\\cf1 zzq red} wrod Kestrunez\\par {\\i qqxy} the teh end\\par}");
    WorkArea1& w = *run.area;
    ScriptedCorrections dialog;
    dialog.box = w.Rtext3;
    // Trace: Wrod becomes Word everywhere (the later lowercase wrod becomes word), bolld becomes
    // bold, zzq is ignored, Kestrunez goes to the custom dictionary, and the check stops at qqxy.
    // The "teh" after it is never reached.
    dialog.answers = {{CorrectionAction::ChangeAll, QStringLiteral("Word")},
                      {CorrectionAction::Change, QStringLiteral("bold")},
                      {CorrectionAction::Ignore, {}},
                      {CorrectionAction::Add, {}},
                      {CorrectionAction::Cancel, {}}};
    w.setCorrectionDialog(&dialog);
    // The flag starts clear so that its later value of 1 can only come from the corrections.
    QCOMPARE(w.state().DirtyFlag, 0);
    run.fakes.prompts.expect(PromptIcon::Information, SpellTitle, DocumentEnd);
    w.SSCommand10->setValue(true);

    QCOMPARE(dialog.asked, (QStringList{"Wrod", "bolld", "zzq", "Kestrunez", "qqxy"}));
    // Each flagged word was shown selected in the box while the dialog asked.
    QCOMPARE(dialog.selected, dialog.asked);
    // Cancel kept the corrections made before it; the words after it were not looked at.
    QCOMPARE(w.Rtext3->text(), QStringLiteral("Word bold plan and zzq red word Kestrunez\nqqxy the teh end"));
    QVERIFY(formatAt(w.Rtext3, positionOf(w.Rtext3, QStringLiteral("bold"))).font().bold());
    QVERIFY(formatAt(w.Rtext3, positionOf(w.Rtext3, QStringLiteral("plan"))).font().bold());
    QVERIFY(!formatAt(w.Rtext3, positionOf(w.Rtext3, QStringLiteral("and"))).font().bold());
    QCOMPARE(formatAt(w.Rtext3, positionOf(w.Rtext3, QStringLiteral("zzq"))).foreground().color(), QColor(Qt::red));
    QVERIFY(formatAt(w.Rtext3, positionOf(w.Rtext3, QStringLiteral("qqxy"))).font().italic());
    QCOMPARE(w.state().DirtyFlag, 1);
    // The Add answer writes the word, ended by CR LF, to the custom dictionary file.
    QCOMPARE(run.tmp.bytes(QStringLiteral("CustomDict1.dct")), QByteArray("Kestrunez\r\n"));
    // After the cancel the selection is expected to be collapsed at position 1.
    QCOMPARE(w.Rtext3->selStart(), 1);
    QCOMPARE(w.Rtext3->selLength(), 0);
    // The busy cursor has to be off again once the check ends through the closing message.
    QVERIFY(!BusyCursorIsOn());
    QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));
    w.setCorrectionDialog(nullptr);
}

void TestWorkAreaSpelling::cleanDocumentIsLeftAlone()
{
    WorkAreaRun run;
    // This text is used only for the second half of the test; the first check runs on the clean
    // plan opened next.
    const QByteArray rtf = "{\\rtf1\\ansi The {\\b plan} is done; the teh list is handed over.\\par}";
    openPlan(run, "{\\rtf1\\ansi The {\\b plan} is done.\\par}");
    WorkArea1& w = *run.area;
    ScriptedCorrections dialog;
    w.setCorrectionDialog(&dialog);
    // A check that changes nothing must leave the rich text byte for byte the same and must not
    // set the flag.
    const QByteArray before = w.Rtext3->textRTF();
    run.fakes.prompts.expect(PromptIcon::Information, SpellTitle, DocumentEnd);
    w.mOSpell->trigger();
    QVERIFY(dialog.asked.isEmpty());
    QCOMPARE(w.Rtext3->textRTF(), before);
    QCOMPARE(w.state().DirtyFlag, 0);

    // A word of the auto-correct list is corrected without a question.
    w.Rtext3->setTextRTF(rtf);
    // Cleared so that the second check is judged on its own.
    w.state().DirtyFlag = 0;
    run.fakes.prompts.expect(PromptIcon::Information, SpellTitle, DocumentEnd);
    w.SSCommand10->setValue(true);
    QVERIFY(dialog.asked.isEmpty());
    QCOMPARE(w.Rtext3->text(), QStringLiteral("The plan is done; the the list is handed over."));
    // Position 4 is the p of plan ("The " covers 0 to 3), so the auto-correction elsewhere must
    // not change the bold run.
    QVERIFY(formatAt(w.Rtext3, 4).font().bold());
    QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));
    w.setCorrectionDialog(nullptr);
}

void TestWorkAreaSpelling::helpButtonOpensTheSpellingTopic()
{
    WorkAreaRun run;
    openPlan(run, "{\\rtf1\\ansi zzqx\\par}");
    WorkArea1& w = *run.area;
    ScriptedCorrections dialog;
    dialog.pressHelp = true;
    dialog.answers = {{CorrectionAction::Ignore, {}}};
    w.setCorrectionDialog(&dialog);
    run.fakes.prompts.expect(PromptIcon::Information, SpellTitle, DocumentEnd);
    w.SSCommand10->setValue(true);
    // The help callback the checker passes to the dialog must reach the help fake with this topic,
    // and pressing help must not change the text.
    QCOMPARE(run.fakes.help.topics, QList<int>{5050});
    QCOMPARE(w.Rtext3->text(), QStringLiteral("zzqx"));
    QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));
    w.setCorrectionDialog(nullptr);
}

void TestWorkAreaSpelling::autoCorrectWhileTyping()
{
    WorkAreaRun run;
    openPlan(run, "{\\rtf1\\ansi {\\b Start}\\par}");
    WorkArea1& w = *run.area;
    w.activateWindow();
    w.Rtext3->setFocus();
    QTRY_VERIFY(w.Rtext3->hasFocus());
    // Focusing the box is expected to attach the checker to it, which is what corrects words as
    // they are typed.
    QCOMPARE(w.VSSpell1().attachedWindow(), w.Rtext3);
    w.Rtext3->moveCursor(QTextCursor::End);
    QTest::keyClicks(w.Rtext3, QStringLiteral(" teh plan, their are i think."));
    // teh, their and i are corrected as each is finished, while plan, are and think stay as typed.
    QCOMPARE(w.Rtext3->text(), QStringLiteral("Start the plan, there are I think."));
    // The corrected word keeps the look of the text it was typed in.
    QVERIFY(formatAt(w.Rtext3, positionOf(w.Rtext3, QStringLiteral("the"))).font().bold());
    QCOMPARE(w.state().DirtyFlag, 1);
}

void TestWorkAreaSpelling::fontDialogAppliedAndCancelled()
{
    WorkAreaRun run;
    openPlan(run, "{\\rtf1\\ansi{\\fonttbl{\\f0 Times New Roman;}}\\f0\\fs24 plain {\\b bold} plain\\par}");
    WorkArea1& w = *run.area;
    const int at = positionOf(w.Rtext3, QStringLiteral("bold"));
    w.Rtext3->setSelStart(at);
    w.Rtext3->setSelLength(4);

    // Cancelled: nothing changes and the selection is back.
    const QByteArray before = w.Rtext3->textRTF();
    w.SSCommand8->setValue(true);
    // No answer is queued, so the fake chooser cancels; it is still called exactly once.
    QCOMPARE(run.fakes.choosers.fontCalls, 1);
    QVERIFY(run.fakes.choosers.lastInitialFont.bold);
    // The \fs24 in the document is in half points, so the dialog opens at 12.
    QCOMPARE(run.fakes.choosers.lastInitialFont.size, 12.0);
    QCOMPARE(w.Rtext3->textRTF(), before);
    QCOMPARE(w.state().DirtyFlag, 0);
    QCOMPARE(w.Rtext3->selStart(), at);
    QCOMPARE(w.Rtext3->selLength(), 4);

    // Applied through the menu item, to the selection only.
    FontChoice chosen;
    chosen.name = QStringLiteral("Arial");
    chosen.size = 18;
    chosen.bold = true;
    chosen.italic = true;
    chosen.color = 0x0000FF; // red, red in the low byte
    run.fakes.choosers.fontAnswers = {chosen};
    w.mOFont->trigger();
    QCOMPARE(w.Rtext3->selStart(), at);
    QCOMPARE(w.Rtext3->selLength(), 4);
    QCOMPARE(w.Rtext3->selFontName(), QStringLiteral("Arial"));
    QCOMPARE(w.Rtext3->selFontSize(), 18.0);
    QCOMPARE(w.Rtext3->selItalic(), true);
    QCOMPARE(w.Rtext3->selBold(), true);
    QCOMPARE(w.Rtext3->selColor(), QColor(255, 0, 0));
    // Position 0 lies before the selection, so it must keep its plain look.
    QVERIFY(!formatAt(w.Rtext3, 0).font().italic());
    QCOMPARE(w.state().DirtyFlag, 1);

    // A size outside what the dialog offers is brought inside.
    chosen.size = 200;
    run.fakes.choosers.fontAnswers = {chosen};
    w.SSCommand8->setValue(true);
    // The dialog's largest size is expected to be 72, so 200 becomes 72.
    QCOMPARE(w.Rtext3->selFontSize(), 72.0);
    QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));
}

void TestWorkAreaSpelling::fontSelectThroughTheDialog_data()
{
    QTest::addColumn<QString>("documentFont");
    QTest::addColumn<QString>("typed"); // in the font list; empty: left as it opened
    QTest::addColumn<QString>("chosen");
    // clang-format off
    QTest::newRow("Times New Roman kept") << "Times New Roman" << "" << "Times New Roman";
    // Typed text is expected to pick the matching entry in the list, so "t" lands on Times New
    // Roman.
    QTest::newRow("Arial to Courier") << "Arial" << "courier" << "Courier";
    QTest::newRow("Courier New to Arial") << "Courier New" << "arial" << "Arial";
    // A font of the document's own that is not one of the program's.
    QTest::newRow("Liberation Serif kept") << "Liberation Serif" << "" << "Liberation Serif";
    QTest::newRow("Liberation Serif to Times New Roman") << "Liberation Serif" << "t" << "Times New Roman";
    // clang-format on
}

// "&Font Select" opens the program's font dialog on the selection's face as the document
// names it, and the document takes the chosen face under the name the dialog showed, in
// the box and in the rich text that is saved.
void TestWorkAreaSpelling::fontSelectThroughTheDialog()
{
    QFETCH(QString, documentFont);
    QFETCH(QString, typed);
    QFETCH(QString, chosen);
    WorkAreaRun run;
    // The face name is written straight into the font table of the document, as Latin-1.
    openPlan(run, "{\\rtf1\\ansi{\\fonttbl{\\f0 " + documentFont.toLatin1() +
                      ";}}\\f0\\fs24 plain {\\b bold} plain\\par}");
    WorkArea1& w = *run.area;
    w.Rtext3->setSelStart(positionOf(w.Rtext3, QStringLiteral("bold")));
    w.Rtext3->setSelLength(4);

    QString opensOn;
    QString style;
    // Replaces the queued answers with the real font dialog. Captures are by reference, so opensOn
    // and style are filled in during the SSCommand8 call below.
    run.fakes.choosers.fontDialog = [&](const FontChoice& initial) {
        return runFontDialog(initial, [&](FontColorDialog& dialog) {
            opensOn = dialog.fontList()->currentItem()->text();
            style = dialog.styleList()->currentItem()->text();
            if (!typed.isEmpty())
                QTest::keyClicks(dialog.fontList(), typed);
            dialog.okButton()->click();
        });
    };
    w.SSCommand8->setValue(true);
    QCOMPARE(opensOn, documentFont);
    QCOMPARE(style, QStringLiteral("Bold"));
    QCOMPARE(w.Rtext3->selFontName(), chosen);
    QCOMPARE(w.Rtext3->selBold(), true);
    QCOMPARE(w.Rtext3->selFontSize(), 12.0);
    const QString rtf = QString::fromLatin1(w.Rtext3->textRTF());
    // A font table entry has the form " Name;", so this proves the chosen face is named in the
    // saved text.
    QVERIFY2(rtf.contains(u' ' + chosen + u';'), qPrintable(rtf));
    // Only when the document named no Liberation font itself must that name be absent from the
    // saved text.
    if (!documentFont.startsWith(QLatin1String("Liberation")))
        QVERIFY2(!rtf.contains(QLatin1String("Liberation")), qPrintable(rtf));
    QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));
}

void TestWorkAreaSpelling::thesaurusReplacesTheSelection()
{
    WorkAreaRun run;
    openPlan(run, "{\\rtf1\\ansi Our {\\b plan}, as agreed.\\par}");
    WorkArea1& w = *run.area;
    ScriptedSynonyms synonyms;
    w.setSynonymChooser(&synonyms);

    // A bare cursor with nothing selected must raise the question box and must not reach the
    // chooser.
    w.Rtext3->setSelStart(0);
    run.fakes.prompts.expect(PromptIcon::Question, QStringLiteral("Thesaurus"),
                             QStringLiteral("Please highlight word you desire to look up!"));
    w.SSCommand9->setValue(true);
    QVERIFY(synonyms.looked.isEmpty());

    // The word is sent without the comma and blank after it; no pick changes nothing.
    const int at = positionOf(w.Rtext3, QStringLiteral("plan"));
    w.Rtext3->setSelStart(at);
    // Six characters cover "plan, ", and the command is expected to trim the selection to the four
    // letters of the word.
    w.Rtext3->setSelLength(6);
    w.mOThes->trigger();
    QCOMPARE(synonyms.looked, QStringList{QStringLiteral("plan")});
    // The trimmed selection stays in place even though the chooser gave no word.
    QCOMPARE(w.Rtext3->selLength(), 4);
    QCOMPARE(w.state().DirtyFlag, 0);

    synonyms.answer = QStringLiteral("scheme");
    w.SSCommand9->setValue(true);
    QCOMPARE(w.Rtext3->text(), QStringLiteral("Our scheme, as agreed."));
    // The replacement takes the bold look of the word it replaced.
    QVERIFY(formatAt(w.Rtext3, at).font().bold());
    QCOMPARE(w.state().DirtyFlag, 1);
    QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));
    w.setSynonymChooser(nullptr);
}

void TestWorkAreaSpelling::copyToClipboard()
{
    WorkAreaRun run;
    openPlan(run, "{\\rtf1\\ansi Our {\\b plan}.\\par}");
    WorkArea1& w = *run.area;
    // The Copy item is checked as enabled while the menu is shown, and the menu is hidden before
    // the item is triggered.
    w.mO->popup(QPoint(0, 0));
    QVERIFY(w.mOClip->isEnabled());
    w.mO->hide();
    run.fakes.prompts.expect(PromptIcon::Information, QStringLiteral("Copy Option"),
                             QStringLiteral("A copy has been copied to the Windows Clipboard."));
    w.mOClip->trigger();
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    QVERIFY(data && data->hasFormat(QStringLiteral("text/rtf")));
    // \b is the rich text control word for bold, which comes from the bold plan.
    QVERIFY(data->data(QStringLiteral("text/rtf")).contains("\\b"));
    QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));
}

void TestWorkAreaSpelling::alignmentOfTheSelectedParagraphs()
{
    WorkAreaRun run;
    openPlan(run, "{\\rtf1\\ansi First\\par Second\\par Third\\par}");
    WorkArea1& w = *run.area;
    w.Rtext3->setSelStart(positionOf(w.Rtext3, QStringLiteral("Second")));
    // Eight characters run from Second through its paragraph break into Third, so the selection
    // touches two paragraphs.
    w.Rtext3->setSelLength(8);
    QTest::mouseClick(w.SSOption8[2], Qt::LeftButton);
    QCOMPARE(w.Rtext3->selAlignment(), RichTextBox::AlignRight);
    w.Rtext3->setSelStart(0);
    // The First paragraph was outside the selection and keeps left alignment.
    QCOMPARE(w.Rtext3->selAlignment(), RichTextBox::AlignLeft);
    QCOMPARE(w.state().DirtyFlag, 1);
    QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));
}

QTEST_MAIN(TestWorkAreaSpelling)
#include "tst_workarea_spelling.moc"
