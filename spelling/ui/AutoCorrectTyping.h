#pragma once

#include <QObject>
#include <QPointer>

class SpellChecker;

// Auto-correct as the user types: in the text box the checker is attached to, a key that
// ends a word replaces the words just typed when the checker's change list holds them.
class AutoCorrectTyping : public QObject
{
    Q_OBJECT
public:
    explicit AutoCorrectTyping(SpellChecker& checker, QObject* parent = nullptr);

    // Follows the box the checker was attached to (a QTextEdit or QLineEdit).
    void follow(QObject* box);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    SpellChecker& m_checker;
    QPointer<QObject> m_box;
};
