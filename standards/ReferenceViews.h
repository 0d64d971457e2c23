#pragma once

#include "ReferenceTexts.h"
#include "common/ActionAreaState.h"

#include <QList>

class QTextDocument;

// What the reference builders reach of the Action Area: the hidden buffers RText1(0) to
// RText1(2), the options of the three views and the document box.
class ReferenceSurface
{
public:
    virtual ~ReferenceSurface() = default;
    // The hidden buffer of a view; its default font is the buffer's font.
    virtual QTextDocument& buffer(ReferenceTexts::View view) = 0;
    // Whether the view's option is on.
    virtual bool optionOn(ReferenceTexts::View view) const = 0;
    // The document box receives the buffer's whole rich text, marking included.
    virtual void showBuffer(ReferenceTexts::View view) = 0;
    // A shipped file loaded whole, as rich text, into the document box or into a view's
    // buffer. A file that cannot be read leaves the box as it was.
    virtual void loadIntoBox(const QString& file) = 0;
    virtual void loadIntoBuffer(ReferenceTexts::View view, const QString& file) = 0;
    // Lets pending window events run once (never the user's input).
    virtual void letPendingEventsRun() {}
};

// The rule the three builders share (BuildImplSpecText, BuildRuleRefsText,
// BuildAddlInfoText): the view of the current entry (from CurrentArea and ItemIndex) goes
// into its buffer as plain text in the buffer's font; built for the screen, the entry's
// words are marked and the text is shown when the view's option is on; built for
// printing (ComposeForPrint -999), the buffer is only filled. A view that is a shipped
// file is loaded whole instead, into the box on the screen and into the buffer for
// printing, and never marked.
namespace ReferenceViews {

constexpr int ForPrint = -999;

// Outside areas 2 to 6 and 9 there is no current entry and nothing is built.
void build(ReferenceTexts::View view, ActionAreaState& state, ReferenceSurface& surface);

// The first step of composing a printed specification page: each of the three buffers
// that holds no text (blanks aside) is built for printing only, ComposeForPrint being
// -999 around the build and 0 after it. A buffer built for the screen is kept, marking
// and all.
void fillBuffersForPrint(ActionAreaState& state, ReferenceSurface& surface);

// Makes every whole-word occurrence of word in the document bold and underlined, without
// regard to case and from the very first character, and returns where each starts.
// FindPos is left at the last match, FindStart behind it.
QList<int> markWord(QTextDocument& document, const QString& word, ActionAreaState& state);

} // namespace ReferenceViews
