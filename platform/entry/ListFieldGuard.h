#pragma once

#include <QString>
#include <QValidator>

#include <functional>

class QLineEdit;

// Keeps what the user types or pastes into a one-line field fit for a list file, whose
// lines are quoted items in Windows-1252: a double quote, a tab and a line break are
// dropped as they arrive, the rest of the text staying as it is; an edit that brings a
// character the code page cannot hold is refused whole (the field keeps its text) and
// reported to the screen once the field has finished with the edit.
class ListFieldGuard : public QValidator
{
    Q_OBJECT
public:
    // Becomes the field's validator for as long as the field lives; refused is told the
    // first character that could not be stored.
    ListFieldGuard(QLineEdit* field, std::function<void(QChar refused)> refused);

    State validate(QString& input, int& pos) const override;

    // The text without the characters a list item drops.
    static QString dropped(const QString& text);
    // The first character the code page cannot hold, or a null QChar.
    static QChar firstUnstorable(const QString& text);

private:
    std::function<void(QChar)> m_refused;
};
