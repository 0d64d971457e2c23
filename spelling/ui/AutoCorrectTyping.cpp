/*
 * Watches key presses in one text box and, when a key ends a word, asks the checker for a
 * change-list replacement of the words before the caret and writes it into the box. follow moves
 * the event filter from box to box. eventFilter handles QTextEdit and QLineEdit separately but
 * always lets the key through afterwards, so the blank or mark typed lands after the replacement.
 */
#include "AutoCorrectTyping.h"

#include "spelling/SpellChecker.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>

namespace {

bool endsWord(const QKeyEvent* key)
{
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Tab)
        return true;
    const QString t = key->text();
    // Only these single characters end a word; other text, such as a hyphen, does not.
    return t.size() == 1 && QStringView(u" .,;:!?)\"").contains(t.at(0));
}

} // namespace

AutoCorrectTyping::AutoCorrectTyping(SpellChecker& checker, QObject* parent) : QObject(parent), m_checker(checker) {}

void AutoCorrectTyping::follow(QObject* box)
{
    if (m_box == box)
        return;
    if (m_box)
        m_box->removeEventFilter(this);
    m_box = box;
    if (m_box)
        m_box->installEventFilter(this);
}

bool AutoCorrectTyping::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_box || event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    // Returning false lets the key still reach the box. Ctrl or Alt combinations are shortcuts,
    // not typing.
    if (!endsWord(key) || key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return false;
    if (auto* edit = qobject_cast<QTextEdit*>(watched)) {
        QTextCursor caret = edit->textCursor();
        if (edit->isReadOnly() || caret.hasSelection())
            return false;
        const QTextBlock block = caret.block();
        const int inBlock = caret.positionInBlock();
        // Only the caret's paragraph, up to the caret, is passed, so a pair never spans a
        // paragraph break.
        const std::optional<SpellEdit> fix = m_checker.autoCorrect(QStringView(block.text()).left(inBlock));
        if (!fix)
            return false;
        // The replacement takes the look of the word's first letter.
        QTextCursor look(edit->document());
        // A cursor's character format is that of the character before it, so start + 1 reads the
        // word's first letter.
        look.setPosition(block.position() + fix->start + 1);
        const QTextCharFormat format = look.charFormat();
        QTextCursor replace(edit->document());
        replace.setPosition(block.position() + fix->start);
        replace.setPosition(block.position() + fix->start + fix->length, QTextCursor::KeepAnchor);
        replace.insertText(fix->replacement, format);
        edit->setTextCursor(replace);
    } else if (auto* line = qobject_cast<QLineEdit*>(watched)) {
        if (line->isReadOnly() || line->hasSelectedText())
            return false;
        const int at = line->cursorPosition();
        const std::optional<SpellEdit> fix = m_checker.autoCorrect(QStringView(line->text()).left(at));
        if (!fix)
            return false;
        const QString text = line->text();
        const QString changed = text.left(fix->start) + fix->replacement + text.mid(at);
        // A box with a length limit keeps the typed word rather than losing its tail.
        if (line->maxLength() < changed.size())
            return false;
        line->setText(changed);
        // The caret goes after the replacement, which is where the key that ended the word is then
        // inserted.
        line->setCursorPosition(fix->start + int(fix->replacement.size()));
    }
    return false;
}
