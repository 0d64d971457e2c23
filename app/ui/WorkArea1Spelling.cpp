// Spell check and auto-correct of the document box, and the editing aids beside it: the
// font dialog, the thesaurus, the alignment and the copy to the clipboard.

#include "WorkArea1.h"

#include "common/Helpers.h"
#include "common/Twips.h"
#include "platform/richtext/RichTextBox.h"
#include "platform/richtext/RtfClipboard.h"
#include "platform/spelling/WordDictionary.h"
#include "platform/threed/SSCommand.h"
#include "platform/threed/SSFrame.h"
#include "platform/threed/SSOption.h"
#include "printing/ui/PrintOptionsPanel.h"
#include "spelling/AutoCorrectList.h"
#include "spelling/EditingAids.h"
#include "spelling/SpellChecker.h"
#include "spelling/SpellGridClient.h"
#include "spelling/ui/AutoCorrectTyping.h"
#include "spelling/ui/SpellCorrectionDialog.h"
#include "spelling/ui/ThesaurusDialog.h"

#include <QAction>
#include <QApplication>
#include <QMenu>

#include <algorithm>

namespace {

// When CurrentArea equals this value, the checker's events go to the grid client instead of
// selecting words in Rtext3, and the menu's spell command presses SSCommand20 instead of
// SSCommand10.
constexpr int TimelineArea = 1;

// The system's word list is large: it is read the first time a word is looked up, not
// each time the Action Area loads.
class LazyDictionary : public WordDictionary
{
public:
    bool spell(const QString& word) const override { return get().spell(word); }
    QStringList suggest(const QString& word) const override { return get().suggest(word); }
    bool isLoaded() const override { return get().isLoaded(); }

private:
    // All three overrides come through here. The first call of any of them creates the dictionary,
    // and later calls reuse it. The pointer is mutable so that the const lookups can fill it.
    const HunspellDictionary& get() const
    {
        if (!m_dictionary)
            m_dictionary = std::make_unique<HunspellDictionary>();
        return *m_dictionary;
    }
    mutable std::unique_ptr<HunspellDictionary> m_dictionary;
};

// Calls a function each time a widget takes the focus.
class FocusWatch : public QObject
{
public:
    FocusWatch(QObject* parent, std::function<void()> onFocus) : QObject(parent), m_onFocus(std::move(onFocus)) {}

protected:
    // Runs the callback on each FocusIn, then returns the base filter's answer. The event is not
    // consumed, so the watched widget still gets its focus.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn)
            m_onFocus();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_onFocus;
};

} // namespace

// The spelling state, created lazily by VSSpell1. dialog points at modalDialog unless
// setCorrectionDialog replaces it. synonyms and grid are not owned. thesaurus owns the chooser
// only when SSCommand9 had to make one itself.
struct SpellingParts
{
    LazyDictionary dictionary;
    std::unique_ptr<SpellChecker> checker;
    std::unique_ptr<AutoCorrectTyping> typing;
    // Owned here rather than by the box, so that it is gone before the box is.
    std::unique_ptr<FocusWatch> documentFocus;
    ModalCorrectionDialog modalDialog;
    CorrectionDialog* dialog = &modalDialog;
    std::unique_ptr<ThesaurusChooser> thesaurus;
    SynonymChooser* synonyms = nullptr;
    SpellGridClient* grid = nullptr;
    // What the font dialog showed last, for attributes a mixed selection cannot give.
    FontChoice lastFont;
};

// Defined in this file, where SpellingParts is a complete type, so the delete runs its full
// destructor.
void WorkArea1::SpellingPartsDeleter::operator()(SpellingParts* parts) const
{
    delete parts;
}

// Builds the spelling parts and a checker on first use and hands back the same checker on every
// later call. The checker is given the dialog currently held in SpellingParts. Every member below
// calls this first, so m_spelling and its checker exist before they are dereferenced. Only
// connectSpellingHandlers swaps in a new checker.
SpellChecker& WorkArea1::VSSpell1()
{
    if (!m_spelling)
        m_spelling.reset(new SpellingParts);
    if (!m_spelling->checker) {
        m_spelling->checker = std::make_unique<SpellChecker>(m_folder, m_spelling->dictionary, m_seams.prompts);
        m_spelling->checker->setDialog(m_spelling->dialog);
    }
    return *m_spelling->checker;
}

void WorkArea1::setCorrectionDialog(CorrectionDialog* dialog)
{
    VSSpell1();
    // A null dialog puts back the built-in modal one. Otherwise the checker would be left without
    // a dialog.
    m_spelling->dialog = dialog ? dialog : &m_spelling->modalDialog;
    m_spelling->checker->setDialog(m_spelling->dialog);
}

void WorkArea1::setSynonymChooser(SynonymChooser* chooser)
{
    VSSpell1();
    m_spelling->synonyms = chooser;
}

void WorkArea1::setSpellGridClient(SpellGridClient* client)
{
    VSSpell1();
    m_spelling->grid = client;
}

void WorkArea1::connectSpellingHandlers()
{
    // A fresh checker for each load: the change list lasts as long as the load.
    VSSpell1();
    // The typing helper was built on the old checker, so it is dropped before that checker is
    // replaced.
    m_spelling->typing.reset();
    m_spelling->checker = std::make_unique<SpellChecker>(m_folder, m_spelling->dictionary, m_seams.prompts);
    m_spelling->checker->setDialog(m_spelling->dialog);
    SpellChecker* checker = m_spelling->checker.get();
    m_spelling->typing = std::make_unique<AutoCorrectTyping>(*checker);
    connect(checker, &SpellChecker::WordFlagged, this, &WorkArea1::VSSpell1_WordFlagged);
    connect(checker, &SpellChecker::CheckResumed, this, &WorkArea1::VSSpell1_CheckResumed);
    connect(checker, &SpellChecker::TextChecked, this, &WorkArea1::VSSpell1_TextChecked);
    connect(checker, &SpellChecker::DialogAction, this, &WorkArea1::VSSpell1_DialogAction);
    connect(checker, &SpellChecker::CheckEnded, this, &WorkArea1::VSSpell1_CheckEnded);
    connect(checker, &SpellChecker::HelpRequested, this, &WorkArea1::VSSpell1_HelpRequested);

    connect(checker, &SpellChecker::WindowAttached, m_spelling->typing.get(), &AutoCorrectTyping::follow);
    // Each time Rtext3 takes the focus, it is attached to whatever checker VSSpell1 returns at
    // that moment. Replacing documentFocus destroys the previous watcher, so after a reload only
    // one filter watches the box.
    m_spelling->documentFocus = std::make_unique<FocusWatch>(nullptr, [this] { VSSpell1().AttachWindow(Rtext3); });
    Rtext3->installEventFilter(m_spelling->documentFocus.get());

    connect(SSCommand10, &SSCommand::Click, this, &WorkArea1::SSCommand10_Click);
    connect(SSCommand8, &SSCommand::Click, this, &WorkArea1::SSCommand8_Click);
    connect(SSCommand9, &SSCommand::Click, this, &WorkArea1::SSCommand9_Click);
    for (int i = 0; i < 3; ++i)
        connect(SSOption8[i], &SSOption::Click, this, [this, i] { SSOption8_Click(i); });
    connect(mOSpell, &QAction::triggered, this, &WorkArea1::mOSpell_Click);
    connect(mOFont, &QAction::triggered, this, &WorkArea1::mOFont_Click);
    connect(mOThes, &QAction::triggered, this, &WorkArea1::mOThes_Click);
    connect(mOClip, &QAction::triggered, this, &WorkArea1::mOClip_Click);
}

// The table's strings are read as Latin-1.
void WorkArea1::LoadAutoCorrect()
{
    SpellChecker& checker = VSSpell1();
    // A pair the checker does not take is passed over.
    for (const AutoCorrectPair& pair : AutoCorrectPairs)
        checker.AddAutoCorrect(QString::fromLatin1(pair.from), QString::fromLatin1(pair.to));
}

// ---- The document check

void WorkArea1::SSCommand10_Click()
{
    // A whole-document pass. CheckWindow, WordStart and CheckMode are set before the text is
    // handed over. The empty text goes first, then the box's text.
    SpellChecker& checker = VSSpell1();
    BusyCursorOn();
    checker.CheckWindow = Rtext3;
    checker.WordStart = 0;
    checker.CheckMode = -1;
    checker.setSpellText(QString());
    checker.setSpellText(Rtext3->text());
    if (checker.ChangeCount > 0) {
        // Word by word, from the end, so the positions before each edit still hold and
        // every untouched run keeps its look.
        const QList<SpellEdit>& edits = checker.edits();
        for (auto it = edits.crbegin(); it != edits.crend(); ++it) {
            Rtext3->setSelStart(it->start);
            Rtext3->setSelLength(it->length);
            Rtext3->setSelText(it->replacement);
        }
    }
    BusyCursorOff();
    Rtext3->setHideSelection(true);
    m_seams.prompts->message(documentCheckEnded());
    // Leaves the caret at position 1, or at 0 when the box is empty. For example, "abc" gives 1
    // and "" gives 0.
    Rtext3->setSelStart(qMin(1, int(Rtext3->text().size())));
}

// The busy cursor comes off so the user can answer the dialog. Outside the timeline area, the
// flagged word, WordStart for WordLength characters, is selected and shown in Rtext3.
void WorkArea1::VSSpell1_WordFlagged()
{
    BusyCursorOff();
    // In the timeline area, nothing is selected in Rtext3, even when no grid client is set.
    if (m_state.CurrentArea == TimelineArea) {
        if (m_spelling->grid)
            m_spelling->grid->wordFlagged();
        return;
    }
    const SpellChecker& checker = VSSpell1();
    Rtext3->setSelStart(checker.WordStart);
    Rtext3->setSelLength(checker.WordLength);
    Rtext3->setHideSelection(false);
}

void WorkArea1::VSSpell1_CheckResumed()
{
    BusyCursorOn();
    Rtext3->setHideSelection(true);
}

void WorkArea1::VSSpell1_TextChecked()
{
    if (m_state.CurrentArea == TimelineArea && m_spelling->grid)
        m_spelling->grid->textChecked();
}

void WorkArea1::VSSpell1_DialogAction(int code)
{
    if (m_state.CurrentArea == TimelineArea && m_spelling->grid)
        m_spelling->grid->dialogAction(code);
}

void WorkArea1::VSSpell1_CheckEnded(int status)
{
    if (m_state.CurrentArea == TimelineArea && m_spelling->grid)
        m_spelling->grid->checkEnded(status);
    // Set after any grid client has been told, whatever the status.
    VSSpell1().EndFlag = true;
}

void WorkArea1::VSSpell1_HelpRequested()
{
    m_seams.help->showTopic(SpellHelpTopic);
}

void WorkArea1::mOSpell_Click()
{
    // While the print options panel is open, the command only beeps.
    if (SSPanel80->isVisible()) {
        QApplication::beep();
        return;
    }
    // The command sets the value of the area's check button instead of calling the check itself.
    if (m_state.CurrentArea == TimelineArea)
        SSCommand20->setValue(true);
    else
        SSCommand10->setValue(true);
}

// ---- The editing aids

void WorkArea1::SSCommand8_Click()
{
    Rtext3->setHideSelection(false);
    const int start = Rtext3->selStart();
    const int length = Rtext3->selLength();

    // Attributes come from the selection when there is one, and from the box's own font otherwise.
    // Colour is taken only when the selection reports a single colour.
    FontAttributes current;
    if (length != 0) {
        current.name = Rtext3->selFontName();
        current.size = Rtext3->selFontSize();
        current.bold = Rtext3->selBold();
        current.italic = Rtext3->selItalic();
        current.underline = Rtext3->selUnderline();
        current.strikethru = Rtext3->selStrikethru();
    } else {
        current = fontAttributesOf(Rtext3->font());
    }
    if (const std::optional<QColor> color = Rtext3->selColor())
        current.color = colorToValue(*color);
    // fontDialogStart merges the current attributes with what the dialog showed last, so lastFont
    // is updated even if the user cancels.
    m_spelling->lastFont = fontDialogStart(current, m_spelling->lastFont);

    // Each chosen attribute is applied to the selection. A cancelled dialog changes nothing in the
    // box.
    if (const std::optional<FontChoice> chosen = m_seams.fonts->chooseFont(m_spelling->lastFont)) {
        m_spelling->lastFont = *chosen;
        Rtext3->setSelFontName(chosen->name);
        Rtext3->setSelFontSize(fontDialogSize(chosen->size));
        Rtext3->setSelBold(chosen->bold);
        Rtext3->setSelItalic(chosen->italic);
        Rtext3->setSelUnderline(chosen->underline);
        Rtext3->setSelStrikethru(chosen->strikethru);
        Rtext3->setSelColor(colorFromValue(chosen->color));
    }
    // The selection present before the dialog is restored. The length is set only when it was
    // positive.
    Rtext3->setSelStart(start);
    if (length > 0)
        Rtext3->setSelLength(length);
    Rtext3->setFocus();
}

void WorkArea1::SSCommand9_Click()
{
    // With nothing selected, a message is shown and no lookup is made.
    if (Rtext3->selLength() == 0) {
        m_seams.prompts->message(thesaurusWithoutSelection());
        return;
    }
    // The selection is narrowed to the length lookupLength gives for its text, so a chosen synonym
    // replaces just that part.
    Rtext3->setSelLength(lookupLength(Rtext3->selText()));
    // A thesaurus chooser is created only when none was set through setSynonymChooser, and the
    // same one is kept for later clicks.
    if (!m_spelling->synonyms) {
        m_spelling->thesaurus = std::make_unique<ThesaurusChooser>();
        m_spelling->synonyms = m_spelling->thesaurus.get();
    }
    const QString replacement = m_spelling->synonyms->chooseSynonym(Rtext3->selText());
    // An empty answer leaves the selection untouched.
    if (!replacement.isEmpty())
        Rtext3->setSelText(replacement);
}

void WorkArea1::SSOption8_Click(int index)
{
    // index runs from 0 to 2, as wired in connectSpellingHandlers, and picks left, centre or
    // right.
    static const RichTextBox::Alignment alignments[3] = {RichTextBox::AlignLeft, RichTextBox::AlignCenter,
                                                         RichTextBox::AlignRight};
    // Clicking into the box selects the option of the alignment it finds: that is neither
    // an edit nor a reason to take the focus from where the click's own hint put it.
    if (Rtext3->selAlignment() != alignments[index])
        Rtext3->setSelAlignment(alignments[index]);
    // The box takes the focus back only when one of the alignment options holds it.
    const bool byUser = std::any_of(SSOption8.begin(), SSOption8.end(), [](const SSOption* o) { return o->hasFocus(); });
    if (byUser)
        Rtext3->setFocus();
}

// Like the spell command, the font command only beeps while the print panel is open, and otherwise
// sets SSCommand8's value.
void WorkArea1::mOFont_Click()
{
    if (SSPanel80->isVisible())
        QApplication::beep();
    else
        SSCommand8->setValue(true);
}

// The thesaurus command follows the same rule, with SSCommand9.
void WorkArea1::mOThes_Click()
{
    if (SSPanel80->isVisible())
        QApplication::beep();
    else
        SSCommand9->setValue(true);
}

void WorkArea1::mOClip_Click()
{
    // Copies Rtext3's rich text to the clipboard, reporting through the prompts seam.
    CopyRtfToClipboard(*Rtext3, *m_seams.prompts);
}
