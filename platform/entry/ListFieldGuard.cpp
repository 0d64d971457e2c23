#include "ListFieldGuard.h"

#include "common/Win1252.h"

#include <QLineEdit>

namespace {

bool isDropped(QChar c)
{
    return c == u'"' || c == u'\t' || c == u'\r' || c == u'\n' || c == QChar::LineSeparator ||
           c == QChar::ParagraphSeparator;
}

} // namespace

ListFieldGuard::ListFieldGuard(QLineEdit* field, std::function<void(QChar)> refused)
    : QObject(field), m_field(field), m_refused(std::move(refused)), m_now(field->text())
{
    // textChanged comes before textEdited, so the text before the user's edit is the
    // one that textChanged replaced.
    connect(field, &QLineEdit::textChanged, this, [this](const QString& text) {
        m_before = m_now;
        m_now = text;
    });
    connect(field, &QLineEdit::textEdited, this, &ListFieldGuard::edited);
}

QString ListFieldGuard::dropped(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        if (!isDropped(c))
            out.append(c);
    }
    return out;
}

QChar ListFieldGuard::firstUnstorable(const QString& text)
{
    for (QChar c : text) {
        if (!isDropped(c) && !Win1252::canEncode(c))
            return c;
    }
    return {};
}

void ListFieldGuard::edited(const QString& text)
{
    const QChar refused = firstUnstorable(text);
    if (!refused.isNull()) {
        const QString before = m_before;
        const int caret = std::min<int>(m_field->cursorPosition(), int(before.size()));
        m_field->setText(before);
        m_field->setCursorPosition(caret);
        if (m_refused)
            m_refused(refused);
        return;
    }
    const QString kept = dropped(text);
    if (kept == text)
        return;
    // The caret stays after the characters it stood after.
    const int caret = m_field->cursorPosition();
    const int droppedBefore = caret - int(dropped(text.left(caret)).size());
    m_field->setText(kept);
    m_field->setCursorPosition(caret - droppedBefore);
}
