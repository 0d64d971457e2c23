#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QLineEdit;

// Keeps what the user types or pastes into a one-line field fit for a list file, whose
// lines are quoted items in Windows-1252: a double quote, a tab and a line break are
// dropped as they arrive, the rest of the text staying as it is; a character the code
// page cannot hold is refused whole (the field goes back to its text before the edit)
// and reported to the screen. Text that code sets is not checked.
class ListFieldGuard : public QObject
{
    Q_OBJECT
public:
    // Guards the field for as long as it lives; refused is told the first character
    // that could not be stored.
    ListFieldGuard(QLineEdit* field, std::function<void(QChar refused)> refused);

    // The text without the characters a list item drops.
    static QString dropped(const QString& text);
    // The first character the code page cannot hold, or a null QChar.
    static QChar firstUnstorable(const QString& text);

private:
    void edited(const QString& text);

    QLineEdit* m_field;
    std::function<void(QChar)> m_refused;
    QString m_before;
    QString m_now;
};
