#include "RichTextBox.h"

#include "RichTextFormat.h"
#include "RtfReader.h"
#include "RtfWriter.h"
#include "common/ProgramFolder.h"
#include "common/WordSearch.h"

#include <QAccessible>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMimeData>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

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

} // namespace

RichTextBox::RichTextBox(QWidget* parent) : QTextEdit(parent)
{
    setTabStopDistance(kDefaultTabPixels);
    connect(document(), &QTextDocument::contentsChanged, this, [this] {
        if (!m_replacing)
            emit changed();
    });
    applySelectionPalette();
}

ReadResult RichTextBox::loadFile(const ProgramFolder& folder, QStringView bareName)
{
    QByteArray bytes;
    const ReadResult result = folder.read(bareName, &bytes);
    if (result)
        setTextRTF(bytes);
    return result;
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
    return RtfWriter::write(*document());
}

void RichTextBox::setTextRTF(const QByteArray& rtf)
{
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
    QTextCursor c = textCursor();
    c.beginEditBlock();
    edit(c);
    c.endEditBlock();
    c.clearSelection();
    setTextCursor(c);
}

void RichTextBox::replaceWhole(const std::function<void()>& fill)
{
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
    QTextCursor c = textCursor();
    c.mergeBlockFormat(f);
}

int RichTextBox::find(const QString& word, int start, int end, FindOptions options)
{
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

void RichTextBox::contextMenuEvent(QContextMenuEvent* event)
{
    if (!m_editContextMenu) {
        event->ignore();
        return;
    }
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
