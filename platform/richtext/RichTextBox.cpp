#include "RichTextBox.h"

#include "RichTextFormat.h"
#include "RtfReader.h"
#include "RtfWriter.h"
#include "common/ProgramFolder.h"
#include "common/WordSearch.h"

#include <QAccessible>
#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>

namespace {

const QString kRtfMime = QStringLiteral("text/rtf");
const QString kRtfMimeAlt = QStringLiteral("application/rtf");

// Text typed over a picture must not become a picture itself.
QTextCharFormat textFormat(QTextCharFormat f)
{
    if (f.isImageFormat()) {
        f.setObjectType(QTextFormat::NoObject);
        f.clearProperty(QTextFormat::ImageName);
        f.clearProperty(QTextFormat::ImageWidth);
        f.clearProperty(QTextFormat::ImageHeight);
    }
    return f;
}

QString plain(QString text)
{
    for (QChar& c : text) {
        if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator)
            c = u'\n';
        else if (c == QChar::Nbsp)
            c = u' ';
    }
    return text;
}

} // namespace

namespace {

// A tab stop every half inch, as RTF assumes for a document that names none.
constexpr double kDefaultTabPixels = 720.0 / RichTextFormat::kTwipsPerPixel;

// The first slice of a progressive load holds the first pages of any window; a document
// no larger is put in at once.
constexpr int kFirstSliceParagraphs = 1000;
constexpr qsizetype kFirstSliceCharacters = 100000;
// Each later slice is sized to take about this long with its layout, so that input waits
// no longer than a frame or two.
constexpr qint64 kSliceNanoseconds = 8'000'000;
constexpr int kMinSlice = 16;
constexpr int kMaxSlice = 50000;

// Keys that only move or copy within what is shown; any other may edit the document or
// need all of it, as Ctrl+End and Select All do.
bool staysWithinLoaded(const QKeyEvent* event, bool readOnly)
{
    if (event->matches(QKeySequence::MoveToEndOfDocument) || event->matches(QKeySequence::SelectEndOfDocument) ||
        event->matches(QKeySequence::SelectAll))
        return false;
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    case Qt::Key_ScrollLock:
        return true;
    default:
        break;
    }
    return readOnly || event->matches(QKeySequence::Copy);
}

} // namespace

RichTextBox::RichTextBox(QWidget* parent) : QTextEdit(parent)
{
    setTabStopDistance(kDefaultTabPixels);
    connect(document(), &QTextDocument::contentsChanged, this, [this] {
        if (!m_replacing)
            emit changed();
    });
    applySelectionPalette();
    m_sliceTimer = new QTimer(this);
    m_sliceTimer->setInterval(0);
    connect(m_sliceTimer, &QTimer::timeout, this, &RichTextBox::appendSlice);
}

RichTextBox::~RichTextBox() = default;

void RichTextBox::setProgressiveLoad(bool on)
{
    if (!on)
        finishLoading();
    m_progressive = on;
}

ReadResult RichTextBox::loadFile(const ProgramFolder& folder, QStringView bareName)
{
    QByteArray bytes;
    const ReadResult result = folder.read(bareName, &bytes);
    if (result)
        setTextRTF(bytes);
    return result;
}

void RichTextBox::setContent(const QByteArray& rtf)
{
    RtfReader::Content content = RtfReader::parse(rtf);
    const int total = content.paragraphCount();
    int first = 0;
    for (qsizetype characters = 0; first < total && first < kFirstSliceParagraphs && characters < kFirstSliceCharacters;
         ++first)
        characters += content.characterCount(first, 1);
    replaceWhole([&] {
        QTextDocument* doc = document();
        const bool undo = doc->isUndoRedoEnabled();
        doc->setUndoRedoEnabled(false);
        RtfReader::build(content, *doc, first);
        if (first >= total) {
            doc->setUndoRedoEnabled(undo);
            return;
        }
        // Undo stays off until the last slice is in, so that no slice becomes a step of it;
        // every member and key that edits puts the rest in first.
        m_undoWanted = undo;
        m_rest = std::make_unique<RtfReader::Content>(std::move(content));
        m_next = first;
        m_slice = 256;
        m_sliceTimer->start();
    });
}

void RichTextBox::appendSlice()
{
    if (!m_rest) {
        m_sliceTimer->stop();
        return;
    }
    QElapsedTimer took;
    took.start();
    const int count = std::min(m_slice, m_rest->paragraphCount() - m_next);
    appendParagraphs(count, false);
    // The next slice is sized by how long this one took, layout included.
    const qint64 ns = std::max<qint64>(took.nsecsElapsed(), 1);
    m_slice = int(std::clamp<qint64>(qint64(count) * kSliceNanoseconds / ns, std::max(kMinSlice, count / 2),
                                     std::min(kMaxSlice, count * 2)));
    if (m_next >= m_rest->paragraphCount())
        endLoading();
}

void RichTextBox::appendParagraphs(int count, bool layOutAfresh)
{
    // A caret at the very end would be carried along by the new text: it stays where the
    // user put it, and so does the view. The document is silent: the slices are not edits.
    QTextDocument* doc = document();
    const int anchor = textCursor().anchor();
    const int position = textCursor().position();
    const int vertical = verticalScrollBar()->value();
    const int horizontal = horizontalScrollBar()->value();
    {
        const QSignalBlocker silent(doc);
        m_replacing = true;
        const QSizeF pageSize = doc->pageSize();
        if (layOutAfresh)
            doc->setPageSize(QSizeF(0, 0));
        RtfReader::append(*m_rest, *doc, m_next, count);
        if (layOutAfresh)
            doc->setPageSize(pageSize);
        m_replacing = false;
    }
    m_next += count;
    const QTextCursor now = textCursor();
    if (now.position() != position || now.anchor() != anchor) {
        QTextCursor back(doc);
        back.setPosition(anchor);
        back.setPosition(position, QTextCursor::KeepAnchor);
        setTextCursor(back);
    }
    verticalScrollBar()->setValue(vertical);
    horizontalScrollBar()->setValue(horizontal);
}

void RichTextBox::finishLoading()
{
    if (!m_rest)
        return;
    // Laid out as it comes in, the rest would cost as much again as putting it in: the
    // document goes without a page size meanwhile and is then laid out afresh, the part
    // in view first and the rest while the program is idle, as after any load.
    appendParagraphs(m_rest->paragraphCount() - m_next, true);
    endLoading();
}

void RichTextBox::endLoading()
{
    m_sliceTimer->stop();
    m_rest.reset();
    document()->setUndoRedoEnabled(m_undoWanted);
}

void RichTextBox::cancelLoading()
{
    if (!m_rest)
        return;
    endLoading();
}

bool RichTextBox::fileHasText(const ProgramFolder& folder, QStringView bareName)
{
    // The first text of a document is near its start: the head is read first and then
    // ever more of the file, so a document without text costs a few reads of it at most.
    qint64 count = 64 * 1024;
    QByteArray bytes;
    for (;;) {
        const ReadResult result = folder.readHead(bareName, count, &bytes);
        if (!result || result.size > ProgramFolder::MaxFileBytes)
            return false;
        const bool whole = bytes.size() >= result.size;
        if (const std::optional<bool> found = RtfReader::hasText(bytes, whole))
            return *found;
        if (whole)
            return false;
        count *= 8;
    }
}

WriteResult RichTextBox::saveFile(const ProgramFolder& folder, QStringView bareName) const
{
    return folder.writeAll(bareName, textRTF());
}

QByteArray RichTextBox::textRTF() const
{
    // Never the part of a document that is in so far.
    const_cast<RichTextBox*>(this)->finishLoading();
    return RtfWriter::write(*document());
}

void RichTextBox::setTextRTF(const QByteArray& rtf)
{
    if (m_progressive)
        setContent(rtf);
    else
        replaceWhole([&] { RtfReader::read(rtf, *document()); });
}

QByteArray RichTextBox::selRTF() const
{
    const QTextCursor c = textCursor();
    return RtfWriter::write(*document(), c.selectionStart(), c.selectionEnd());
}

void RichTextBox::setSelRTF(const QByteArray& rtf)
{
    editSelection([&](QTextCursor& c) { RtfReader::insert(rtf, c); });
}

QString RichTextBox::text() const
{
    if (m_rest)
        return document()->toPlainText() + u'\n' + m_rest->plainText(m_next);
    return document()->toPlainText();
}

void RichTextBox::setText(const QString& text)
{
    replaceWhole([&] {
        document()->setPlainText(text);
        // Unformatted text: nothing is left of the tab width of a document read before.
        QTextOption option = document()->defaultTextOption();
        option.setTabStopDistance(kDefaultTabPixels);
        document()->setDefaultTextOption(option);
    });
}

int RichTextBox::selStart() const
{
    return textCursor().selectionStart();
}

void RichTextBox::setSelStart(int start)
{
    if (m_rest && start >= document()->characterCount() - 1)
        finishLoading();
    QTextCursor c = textCursor();
    c.setPosition(std::clamp(start, 0, document()->characterCount() - 1));
    setTextCursor(c);
}

int RichTextBox::selLength() const
{
    const QTextCursor c = textCursor();
    return c.selectionEnd() - c.selectionStart();
}

void RichTextBox::setSelLength(int length)
{
    QTextCursor c = textCursor();
    const int start = c.selectionStart();
    if (m_rest && qint64(start) + length >= document()->characterCount() - 1)
        finishLoading();
    const int end = std::clamp(start + std::max(length, 0), start, document()->characterCount() - 1);
    c.setPosition(start);
    c.setPosition(end, QTextCursor::KeepAnchor);
    setTextCursor(c);
}

QString RichTextBox::selText() const
{
    return plain(textCursor().selectedText());
}

void RichTextBox::setSelText(const QString& text)
{
    editSelection([&](QTextCursor& c) {
        QTextCharFormat format = currentCharFormat();
        if (c.hasSelection()) {
            QTextCursor first(document());
            first.setPosition(c.selectionStart() + 1);
            format = first.charFormat();
        }
        c.insertText(text, textFormat(format));
    });
}

void RichTextBox::editSelection(const std::function<void(QTextCursor&)>& edit)
{
    finishLoading();
    QTextCursor c = textCursor();
    c.beginEditBlock();
    edit(c);
    c.endEditBlock();
    c.clearSelection();
    setTextCursor(c);
}

void RichTextBox::replaceWhole(const std::function<void()>& fill)
{
    cancelLoading();
    QTextDocument* doc = document();
    const QFont base = doc->defaultFont();
    {
        // Emptying the document, the new content, its tab width and the box's font would
        // each lay the whole document out again. A document without a page size is not
        // laid out, so the box takes its page size back only once all of them are in and
        // lays out once. Meanwhile the document is silent, so that nothing asks it for a
        // position before it has one.
        const QSizeF pageSize = doc->pageSize();
        const QSignalBlocker silent(doc);
        m_replacing = true;
        doc->setPageSize(QSizeF(0, 0));
        fill();
        if (doc->defaultFont() != base)
            doc->setDefaultFont(base);
        doc->setPageSize(pageSize);
        m_replacing = false;
    }
    setTextCursor(QTextCursor(doc));
    // The silent document told no screen reader of its new text.
    if (QAccessible::isActive()) {
        QAccessibleTextUpdateEvent event(this, 0, QString(), doc->toPlainText());
        QAccessible::updateAccessibility(&event);
    }
    emit changed();
}

template <typename T, typename Get> std::optional<T> RichTextBox::uniform(Get get) const
{
    const QFont base = document()->defaultFont();
    const QTextCursor c = textCursor();
    if (!c.hasSelection())
        return get(currentCharFormat(), base);
    const int start = c.selectionStart();
    const int end = c.selectionEnd();
    std::optional<T> value;
    for (QTextBlock b = document()->findBlock(start); b.isValid() && b.position() < end; b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            if (f.position() + f.length() <= start || f.position() >= end)
                continue;
            const T v = get(f.charFormat(), base);
            if (!value)
                value = v;
            else if (!(*value == v))
                return std::nullopt;
        }
    }
    if (!value) // only paragraph breaks are selected
        return get(c.charFormat(), base);
    return value;
}

std::optional<QString> RichTextBox::selFontName() const
{
    return uniform<QString>(&RichTextFormat::family);
}

std::optional<double> RichTextBox::selFontSize() const
{
    return uniform<double>(&RichTextFormat::pointSize);
}

std::optional<bool> RichTextBox::selBold() const
{
    return uniform<bool>(&RichTextFormat::bold);
}

std::optional<bool> RichTextBox::selItalic() const
{
    return uniform<bool>(&RichTextFormat::italic);
}

std::optional<bool> RichTextBox::selUnderline() const
{
    return uniform<bool>(&RichTextFormat::underline);
}

std::optional<bool> RichTextBox::selStrikethru() const
{
    return uniform<bool>(&RichTextFormat::strikeOut);
}

std::optional<QColor> RichTextBox::selColor() const
{
    const QColor automatic = palette().color(QPalette::Text);
    return uniform<QColor>(
        [&](const QTextCharFormat& f, const QFont&) { return RichTextFormat::color(f).value_or(automatic); });
}

void RichTextBox::mergeSelection(const QTextCharFormat& format)
{
    finishLoading();
    mergeCurrentCharFormat(format);
}

void RichTextBox::setSelFontName(const QString& name)
{
    QTextCharFormat f;
    f.setFontFamilies({name});
    mergeSelection(f);
}

void RichTextBox::setSelFontSize(double points)
{
    if (points <= 0)
        return;
    QTextCharFormat f;
    f.setFontPointSize(points);
    mergeSelection(f);
}

void RichTextBox::setSelBold(bool on)
{
    QTextCharFormat f;
    f.setFontWeight(on ? QFont::Bold : QFont::Normal);
    mergeSelection(f);
}

void RichTextBox::setSelItalic(bool on)
{
    QTextCharFormat f;
    f.setFontItalic(on);
    mergeSelection(f);
}

void RichTextBox::setSelUnderline(bool on)
{
    QTextCharFormat f;
    f.setFontUnderline(on);
    mergeSelection(f);
}

void RichTextBox::setSelStrikethru(bool on)
{
    QTextCharFormat f;
    f.setFontStrikeOut(on);
    mergeSelection(f);
}

void RichTextBox::setSelColor(const QColor& color)
{
    QTextCharFormat f;
    f.setForeground(color);
    mergeSelection(f);
}

std::optional<RichTextBox::Alignment> RichTextBox::selAlignment() const
{
    const QTextCursor c = textCursor();
    const int start = c.selectionStart();
    const int end = c.selectionEnd();
    std::optional<Alignment> value;
    for (QTextBlock b = document()->findBlock(start); b.isValid(); b = b.next()) {
        // A selection that ends where a paragraph starts does not take that paragraph in.
        if (b.position() > start && b.position() >= end)
            break;
        Alignment a = AlignLeft;
        switch (RichTextFormat::alignment(b.blockFormat())) {
        case RichTextFormat::Align::Left:
            a = AlignLeft;
            break;
        case RichTextFormat::Align::Right:
            a = AlignRight;
            break;
        case RichTextFormat::Align::Center:
            a = AlignCenter;
            break;
        case RichTextFormat::Align::Justify:
            a = AlignJustify;
            break;
        }
        if (value && *value != a)
            return std::nullopt;
        value = a;
    }
    return value;
}

void RichTextBox::setSelAlignment(Alignment alignment)
{
    RichTextFormat::Align a = RichTextFormat::Align::Left;
    switch (alignment) {
    case AlignLeft:
        break;
    case AlignRight:
        a = RichTextFormat::Align::Right;
        break;
    case AlignCenter:
        a = RichTextFormat::Align::Center;
        break;
    case AlignJustify:
        a = RichTextFormat::Align::Justify;
        break;
    }
    QTextBlockFormat f;
    f.setAlignment(RichTextFormat::qtAlignment(a));
    finishLoading();
    QTextCursor c = textCursor();
    c.mergeBlockFormat(f);
}

int RichTextBox::find(const QString& word, int start, int end, FindOptions options)
{
    finishLoading();
    const Qt::CaseSensitivity cs = options.testFlag(MatchCase) ? Qt::CaseSensitive : Qt::CaseInsensitive;
    const qsizetype at = WordSearch::find(text(), word, start, end, cs, options.testFlag(WholeWord));
    if (at >= 0 && !options.testFlag(NoHighlight)) {
        QTextCursor c = textCursor();
        c.setPosition(int(at));
        c.setPosition(int(at + word.size()), QTextCursor::KeepAnchor);
        setTextCursor(c);
    }
    return int(at);
}

void RichTextBox::setLocked(bool on)
{
    setReadOnly(on);
    if (on)
        setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
}

void RichTextBox::setHideSelection(bool hide)
{
    m_hideSelection = hide;
    applySelectionPalette();
}

void RichTextBox::applySelectionPalette()
{
    // Qt draws the selection of a box without focus in the palette's inactive colours:
    // the box's background hides it, the active colours keep it in view.
    m_applyingPalette = true;
    QPalette p = palette();
    if (m_hideSelection) {
        p.setBrush(QPalette::Inactive, QPalette::Highlight, p.brush(QPalette::Inactive, QPalette::Base));
        p.setBrush(QPalette::Inactive, QPalette::HighlightedText,
                   p.brush(QPalette::Inactive, QPalette::Text));
    } else {
        p.setBrush(QPalette::Inactive, QPalette::Highlight, p.brush(QPalette::Active, QPalette::Highlight));
        p.setBrush(QPalette::Inactive, QPalette::HighlightedText,
                   p.brush(QPalette::Active, QPalette::HighlightedText));
    }
    setPalette(p);
    m_applyingPalette = false;
}

void RichTextBox::changeEvent(QEvent* event)
{
    QTextEdit::changeEvent(event);
    // A new background or style palette must not bring a hidden selection back.
    if (event->type() == QEvent::PaletteChange && !m_applyingPalette)
        applySelectionPalette();
}

void RichTextBox::keyPressEvent(QKeyEvent* event)
{
    if (m_rest && !staysWithinLoaded(event, isReadOnly()))
        finishLoading();
    QTextEdit::keyPressEvent(event);
}

void RichTextBox::inputMethodEvent(QInputMethodEvent* event)
{
    if (!isReadOnly())
        finishLoading();
    QTextEdit::inputMethodEvent(event);
}

void RichTextBox::dropEvent(QDropEvent* event)
{
    // A move within the box takes its text out of the whole document.
    if (!isReadOnly())
        finishLoading();
    QTextEdit::dropEvent(event);
}

void RichTextBox::contextMenuEvent(QContextMenuEvent* event)
{
    if (!m_editContextMenu) {
        event->ignore();
        return;
    }
    finishLoading(); // the menu edits, and selects all
    QMenu* menu = createStandardContextMenu(event->pos());
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->setObjectName(QStringLiteral("EditContextMenu"));
    menu->popup(event->globalPos());
}

bool RichTextBox::canInsertFromMimeData(const QMimeData* source) const
{
    return source->hasFormat(kRtfMime) || source->hasFormat(kRtfMimeAlt) || source->hasText();
}

void RichTextBox::insertFromMimeData(const QMimeData* source)
{
    if (!source)
        return;
    finishLoading();
    if (source->hasFormat(kRtfMime) || source->hasFormat(kRtfMimeAlt)) {
        const QByteArray rtf = source->data(source->hasFormat(kRtfMime) ? kRtfMime : kRtfMimeAlt);
        editSelection([&](QTextCursor& c) { RtfReader::insert(rtf, c); });
    } else if (source->hasText()) {
        const QString text = source->text();
        editSelection([&](QTextCursor& c) { c.insertText(text, textFormat(currentCharFormat())); });
    } else {
        return;
    }
    ensureCursorVisible();
}

QMimeData* RichTextBox::createMimeDataFromSelection() const
{
    auto* data = new QMimeData;
    data->setText(selText());
    data->setData(kRtfMime, selRTF());
    return data;
}
