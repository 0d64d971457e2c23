/*
 * Fills the hidden buffer of one reference view for the current entry. Built for the screen, it
 * also marks the entry's highlight word and shows the buffer; fillBuffersForPrint runs the same
 * build for printing on each buffer that is still blank. build reads CurrentArea, ItemIndex and
 * ComposeForPrint from the shared state and writes DocFileName, TempText, FindPos, FindStart and
 * DirtyFlag, and markWord leaves its last match in FindPos and FindStart.
 */
#include "ReferenceViews.h"

#include "SpecTable.h"
#include "common/WordSearch.h"

#include <QTextCursor>
#include <QTextDocument>

namespace {

// The texts are composed with CR LF; a document keeps paragraphs, one '\n' each.
void setPlainText(QTextDocument& document, QString text)
{
    // Only spaces are stripped at either end; tabs and line breaks stay in the text.
    while (text.startsWith(u' '))
        text.remove(0, 1);
    while (text.endsWith(u' '))
        text.chop(1);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    document.setPlainText(text);
}

} // namespace

namespace ReferenceViews {

void build(ReferenceTexts::View view, ActionAreaState& state, ReferenceSurface& surface)
{
    const std::optional<int> entry = SpecTable::specNumberFor(state.CurrentArea, state.ItemIndex);
    if (!entry)
        return;
    // Any ComposeForPrint other than 0 counts as printing, not only ForPrint.
    const bool forScreen = state.ComposeForPrint == 0;
    const ReferenceTexts::Text text = ReferenceTexts::compose(view, *entry);
    // TempText is set before the file check, so it is set for file views and for printing as well.
    if (view == ReferenceTexts::View::AdditionalInformation)
        state.TempText = ReferenceTexts::addressableParagraph();

    if (text.isFile()) {
        state.DocFileName = text.file;
        if (forScreen)
            surface.loadIntoBox(text.file);
        else
            surface.loadIntoBuffer(view, text.file);
        // A file view returns here unmarked, with FindPos, FindStart and DirtyFlag left as they
        // were.
        return;
    }

    QTextDocument& buffer = surface.buffer(view);
    setPlainText(buffer, text.text);
    if (!forScreen)
        return;
    surface.letPendingEventsRun();
    // Both are reset first, so a text with no highlight, or a highlight with no match, leaves them
    // at 0.
    state.FindPos = 0;
    state.FindStart = 0;
    if (!text.highlight.isEmpty())
        markWord(buffer, text.highlight, state);
    // The buffer is filled either way; only the document box depends on the option.
    if (surface.optionOn(view))
        surface.showBuffer(view);
    state.DirtyFlag = 0;
    surface.letPendingEventsRun();
}

void fillBuffersForPrint(ActionAreaState& state, ReferenceSurface& surface)
{
    for (const ReferenceTexts::View view :
         {ReferenceTexts::View::ImplementationSpecification, ReferenceTexts::View::ReferencesInRule,
          ReferenceTexts::View::AdditionalInformation}) {
        if (!surface.buffer(view).toPlainText().trimmed().isEmpty())
            continue;
        state.ComposeForPrint = ForPrint;
        build(view, state, surface);
    }
    // The reset happens even when every buffer already held text and nothing was built.
    state.ComposeForPrint = 0;
}

QList<int> markWord(QTextDocument& document, const QString& word, ActionAreaState& state)
{
    QList<int> marked;
    if (word.isEmpty())
        return marked;
    const QString text = document.toPlainText();
    QTextCharFormat mark;
    mark.setFontWeight(QFont::Bold);
    mark.setFontUnderline(true);
    qsizetype start = 0;
    while (start < text.size()) {
        const qsizetype at = WordSearch::find(text, word, start);
        if (at < 0)
            break;
        QTextCursor c(&document);
        // Plain-text offsets can serve as cursor positions because each paragraph break counts as
        // one character in both.
        c.setPosition(int(at));
        c.setPosition(int(at + word.size()), QTextCursor::KeepAnchor);
        c.mergeCharFormat(mark);
        marked.append(int(at));
        // The search resumes behind the match, so overlapping occurrences are not marked: a
        // four-letter word found at 10 resumes at 14.
        start = at + word.size();
        state.FindPos = int(at);
        state.FindStart = int(start);
    }
    return marked;
}

} // namespace ReferenceViews
