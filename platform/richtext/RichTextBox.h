#pragma once

#include "common/ProgramFolder.h"
#include "common/SafeWrite.h"

#include <QColor>
#include <QTextEdit>
#include <functional>
#include <memory>
#include <optional>

class QTimer;
namespace RtfReader {
class Content;
}

// The document box: a rich-text editor whose whole content is read and written as RTF.
// Positions count characters of text(), a paragraph break being one character ('\n').
//
// A box that is never shown serves as a hidden buffer: every operation below works on it
// the same, and no change of it reaches the screen. (A child box is shown with its window
// unless it is hidden first; a box without a parent is never shown.)
//
// changed() is the box's Change event: one for each replacement of the whole content
// (loadFile, setTextRTF, setText), one for each edit made through the selection members,
// and Qt's usual one for each edit the user types.
//
// With progressive loading on, a large document is shown as soon as its first pages are
// in, and loadFile and setTextRTF put the rest in a slice at a time while the program is
// otherwise idle, so the window paints and answers input meanwhile. Until the last slice
// the box behaves as if the whole document were in: text() gives all of it; textRTF(), a
// save, Find, every edit through the members, and every key or paste that may edit or go
// to the document's end put the rest in first. The slices are no change of the content
// (no changed()) and no step of undo; a new content drops what is left of the old one.
class RichTextBox : public QTextEdit
{
    Q_OBJECT
public:
    // The values the selection's alignment is stored and compared with.
    enum Alignment
    {
        AlignLeft = 0,
        AlignRight = 1,
        AlignCenter = 2,
        AlignJustify = 3
    };

    // Options of find(), with the values the callers pass: without MatchCase the search
    // ignores case; without NoHighlight the match becomes the selection.
    enum FindOption
    {
        WholeWord = 2,
        MatchCase = 4,
        NoHighlight = 8
    };
    Q_DECLARE_FLAGS(FindOptions, FindOption)

    explicit RichTextBox(QWidget* parent = nullptr);
    ~RichTextBox() override;

    // Off at first: a hidden buffer is read by code at once, whole.
    bool progressiveLoad() const { return m_progressive; }
    void setProgressiveLoad(bool on);
    // Whether a document is still being put in.
    bool loading() const { return m_rest != nullptr; }
    // Puts the rest of the document in now.
    void finishLoading();

    // The whole file as rich text (plain text when it is not RTF). A file that is missing,
    // cannot be read or is larger than the program handles leaves the box as it was, with
    // no change event; the result says which.
    ReadResult loadFile(const ProgramFolder& folder, QStringView bareName);
    // Whether the file holds a document with content: any text that is not blank, or a
    // picture. Reads only as far as the first such character, so a large document costs
    // no more than a small one. False for a file that loadFile would not load.
    static bool fileHasText(const ProgramFolder& folder, QStringView bareName);
    // The whole content as rich text through the safe-write path; the result says whether
    // the file was written.
    WriteResult saveFile(const ProgramFolder& folder, QStringView bareName) const;

    QByteArray textRTF() const;
    void setTextRTF(const QByteArray& rtf);
    // The selection as rich text; setting it replaces the selection.
    QByteArray selRTF() const;
    void setSelRTF(const QByteArray& rtf);

    // The plain text, paragraphs separated by '\n'. Setting it replaces the whole content
    // with unformatted text in the box's font; "" empties the box.
    QString text() const;
    void setText(const QString& text);

    int selStart() const;
    void setSelStart(int start); // also collapses the selection
    int selLength() const;
    void setSelLength(int length);
    QString selText() const;
    // Replaces the selection; the new text takes the format of the first character it
    // replaces, so a corrected word keeps its look.
    void setSelText(const QString& text);

    // The selection's attributes: nullopt when the selection does not have one value
    // throughout. Without a selection, what text typed at the caret would get. Setting one
    // without a selection sets it for the text typed next.
    std::optional<QString> selFontName() const;
    void setSelFontName(const QString& name);
    std::optional<double> selFontSize() const; // points
    void setSelFontSize(double points);
    std::optional<bool> selBold() const;
    void setSelBold(bool on);
    std::optional<bool> selItalic() const;
    void setSelItalic(bool on);
    std::optional<bool> selUnderline() const;
    void setSelUnderline(bool on);
    std::optional<bool> selStrikethru() const;
    void setSelStrikethru(bool on);
    std::optional<QColor> selColor() const;
    void setSelColor(const QColor& color);
    // The alignment of the paragraphs the selection touches.
    std::optional<Alignment> selAlignment() const;
    void setSelAlignment(Alignment alignment);

    // The position of the first match of word at or after start and ending at or before
    // end (-1: the end of the text), or -1. WholeWord matches only where the word is not
    // part of a longer word.
    int find(const QString& word, int start = 0, int end = -1, FindOptions options = WholeWord);

    // Read-only for the user; the caret, selection and copying still work, and code can
    // still change the content.
    bool locked() const { return isReadOnly(); }
    void setLocked(bool on);

    // The box's own right-click menu of editing commands. Off: the right button is left to
    // the window under the box.
    bool editContextMenu() const { return m_editContextMenu; }
    void setEditContextMenu(bool on) { m_editContextMenu = on; }

    // Whether the selection disappears while the box has no focus (on at first).
    bool hideSelection() const { return m_hideSelection; }
    void setHideSelection(bool hide);

signals:
    void changed();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void changeEvent(QEvent* event) override;
    // Pasting and dropping go through our own reader so the box only ever holds what a
    // document file can keep; copying offers the selection as RTF as well as text.
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
    QMimeData* createMimeDataFromSelection() const override;

private:
    void replaceWhole(const std::function<void()>& fill);
    void setContent(const QByteArray& rtf);
    void appendSlice();
    void appendParagraphs(int count, bool layOutAfresh);
    void cancelLoading();
    void endLoading();
    void editSelection(const std::function<void(QTextCursor&)>& edit);
    void mergeSelection(const QTextCharFormat& format);
    template <typename T, typename Get> std::optional<T> uniform(Get get) const;
    void applySelectionPalette();

    bool m_replacing = false;
    bool m_editContextMenu = false;
    bool m_hideSelection = true;
    bool m_applyingPalette = false;

    bool m_progressive = false;
    // The document being put in, the first of its paragraphs still to come, and how many
    // the next slice takes.
    std::unique_ptr<RtfReader::Content> m_rest;
    int m_next = 0;
    int m_slice = 0;
    bool m_undoWanted = true;
    QTimer* m_sliceTimer = nullptr;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(RichTextBox::FindOptions)
