#pragma once

#include "common/Seams.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// The prompt service of a test: a queue of the prompts the test expects, each with its
// answer. A prompt that is not next in the queue is recorded as a problem; so is one
// that never came. Check problems() (or verifyDone()) at the end of every test.
class ScriptedPrompts : public PromptService
{
public:
    struct Expected
    {
        QString title;
        QString text;          // compared whole, unless textContains is set
        bool textContains = false;
        PromptIcon icon = PromptIcon::None;
        bool checkIcon = false;
        PromptAnswer answer = PromptAnswer::Ok;
        // For an input box: the text typed, or nullopt to cancel.
        bool isInput = false;
        std::optional<QString> typed;
        // Runs when the prompt comes, before it is answered: what the user does while
        // the box is open (insert the next disk).
        std::function<void()> before;
    };

    ~ScriptedPrompts() override;

    // Expect a message with exactly this title and text.
    ScriptedPrompts& expect(const QString& title, const QString& text, PromptAnswer answer = PromptAnswer::Ok);
    ScriptedPrompts& expect(PromptIcon icon, const QString& title, const QString& text,
                            PromptAnswer answer = PromptAnswer::Ok);
    // Expect a message with this title whose text contains the fragment.
    ScriptedPrompts& expectContaining(const QString& title, const QString& fragment,
                                      PromptAnswer answer = PromptAnswer::Ok);
    ScriptedPrompts& expectContaining(PromptIcon icon, const QString& title, const QString& fragment,
                                      PromptAnswer answer = PromptAnswer::Ok);
    ScriptedPrompts& expectInput(const QString& title, std::optional<QString> typed);
    // Attaches an action to the prompt expected last: it runs when that prompt comes,
    // before the answer is given.
    ScriptedPrompts& whileShown(std::function<void()> action);

    PromptAnswer message(const Prompt& prompt) override;
    std::optional<QString> input(const QString& title, const QString& text, const QString& defaultText) override;

    // Every prompt shown, in order, as "title|text".
    const QList<Prompt>& shown() const { return m_shown; }
    // Unexpected prompts and expected ones still waiting.
    QStringList problems() const;
    // True when every expected prompt came and nothing else did; clears the queue.
    bool verifyDone(QString* why = nullptr);
    // verifyDone() as text, for QVERIFY2(x.report().isEmpty(), qPrintable(x.report())):
    // the second call, which finds the queue already emptied, repeats what the first
    // found, so a failure prints its reason rather than "()".
    QString report();

private:
    QList<Expected> m_queue;
    QList<Prompt> m_shown;
    QStringList m_problems;
    bool m_verified = false;
    QString m_lastReport;
};
