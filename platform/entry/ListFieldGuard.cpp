#include "ListFieldGuard.h"

#include "common/Win1252.h"

#include <QLineEdit>
#include <QPointer>
#include <QTimer>

namespace {

bool isDropped(QChar c)
{
    return c == u'"' || c == u'\t' || c == u'\r' || c == u'\n' || c == QChar::LineSeparator ||
           c == QChar::ParagraphSeparator;
}

} // namespace

ListFieldGuard::ListFieldGuard(QLineEdit* field, std::function<void(QChar)> refused)
    : QValidator(field), m_refused(std::move(refused))
{
    field->setValidator(this);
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

QValidator::State ListFieldGuard::validate(QString& input, int& pos) const
{
    const QChar refused = firstUnstorable(input);
    if (!refused.isNull()) {
        // Told after the field has put its text back: a message box must not open in
        // the middle of the field's own change.
        if (m_refused) {
            QPointer<const ListFieldGuard> self(this);
            QTimer::singleShot(0, this, [self, refused] {
                if (self && self->m_refused)
                    self->m_refused(refused);
            });
        }
        return Invalid;
    }
    const QString kept = dropped(input);
    if (kept.size() != input.size()) {
        // The caret stays after the characters it stood after.
        pos = int(dropped(input.left(pos)).size());
        input = kept;
    }
    return Acceptable;
}
