/*
 * Matches each prompt the code under test shows against the head of the expectation queue and
 * answers with the scripted answer. A mismatch is recorded as problem text rather than failing at
 * once. Messages and input boxes share one queue, so expectations must be queued in the order the
 * two kinds come. Every prompt is kept in shown(), matched or not. verifyDone() turns expectations
 * still waiting into problems, empties both lists and marks the script checked; report() wraps it
 * so that the two calls inside one QVERIFY2 both see the reason.
 */
#include "ScriptedPrompts.h"

#include <utility>

#include <QtTest>

namespace {

QString describe(const Prompt& p)
{
    return QStringLiteral("\"%1\": \"%2\"").arg(p.title, p.text);
}

} // namespace

ScriptedPrompts::~ScriptedPrompts()
{
    // A test that forgot to check still fails loudly rather than passing silently.
    if (!m_verified && (!m_problems.isEmpty() || !m_queue.isEmpty()))
        qWarning("ScriptedPrompts destroyed with problems: %s", qPrintable(problems().join(QLatin1String("; "))));
}

ScriptedPrompts& ScriptedPrompts::expect(const QString& title, const QString& text, PromptAnswer answer)
{
    // The icon is not checked, because checkIcon is false, so any icon passes.
    m_queue.append({title, text, false, PromptIcon::None, false, answer, false, {}, {}});
    return *this;
}

ScriptedPrompts& ScriptedPrompts::expect(PromptIcon icon, const QString& title, const QString& text,
                                         PromptAnswer answer)
{
    m_queue.append({title, text, false, icon, true, answer, false, {}, {}});
    return *this;
}

ScriptedPrompts& ScriptedPrompts::expectContaining(const QString& title, const QString& fragment,
                                                   PromptAnswer answer)
{
    m_queue.append({title, fragment, true, PromptIcon::None, false, answer, false, {}, {}});
    return *this;
}

ScriptedPrompts& ScriptedPrompts::expectContaining(PromptIcon icon, const QString& title,
                                                   const QString& fragment, PromptAnswer answer)
{
    m_queue.append({title, fragment, true, icon, true, answer, false, {}, {}});
    return *this;
}

ScriptedPrompts& ScriptedPrompts::expectInput(const QString& title, std::optional<QString> typed)
{
    Expected e;
    e.title = title;
    e.isInput = true;
    e.typed = std::move(typed);
    m_queue.append(e);
    return *this;
}

ScriptedPrompts& ScriptedPrompts::whileShown(std::function<void()> action)
{
    if (m_queue.isEmpty())
        m_problems.append(QStringLiteral("whileShown() with no prompt expected before it"));
    else
        m_queue.last().before = std::move(action);
    return *this;
}

PromptAnswer ScriptedPrompts::message(const Prompt& prompt)
{
    m_shown.append(prompt);
    // An input expectation at the head is not taken by a message: it stays for the next input box,
    // and the message is answered with Cancel.
    if (m_queue.isEmpty() || m_queue.first().isInput) {
        m_problems.append(QStringLiteral("unexpected prompt ") + describe(prompt));
        return PromptAnswer::Cancel;
    }
    // The head is taken even when it does not match, so one wrong prompt does not push every later
    // prompt out of step.
    const Expected e = m_queue.takeFirst();
    const bool textOk = e.textContains ? prompt.text.contains(e.text) : prompt.text == e.text;
    if (prompt.title != e.title || !textOk || (e.checkIcon && prompt.icon != e.icon)) {
        m_problems.append(QStringLiteral("prompt %1 came where \"%2\": \"%3\" was expected")
                              .arg(describe(prompt), e.title, e.text));
    }
    // The action runs after the check and before the answer goes back, as if the user acted while
    // the box was open.
    if (e.before)
        e.before();
    return e.answer;
}

std::optional<QString> ScriptedPrompts::input(const QString& title, const QString& text, const QString&)
{
    Prompt p;
    p.title = title;
    p.text = text;
    m_shown.append(p);
    if (m_queue.isEmpty() || !m_queue.first().isInput) {
        m_problems.append(QStringLiteral("unexpected input box ") + describe(p));
        return std::nullopt;
    }
    const Expected e = m_queue.takeFirst();
    // Only the title is compared; the text and the default text of an input box are not.
    if (title != e.title)
        m_problems.append(QStringLiteral("input box %1 came where \"%2\" was expected").arg(describe(p), e.title));
    if (e.before)
        e.before();
    return e.typed;
}

QStringList ScriptedPrompts::problems() const
{
    QStringList all = m_problems;
    // For an input expectation the text part is empty, since expectInput sets only the title.
    for (const Expected& e : m_queue)
        all.append(QStringLiteral("expected prompt never came: \"%1\": \"%2\"").arg(e.title, e.text));
    return all;
}

bool ScriptedPrompts::verifyDone(QString* why)
{
    const QStringList all = problems();
    m_verified = true;
    // After the lists are cleared, a later problems() call reports nothing and the destructor
    // stays quiet.
    m_queue.clear();
    m_problems.clear();
    if (why)
        *why = all.join(QLatin1String("\n"));
    return all.isEmpty();
}

QString ScriptedPrompts::report()
{
    QString why;
    verifyDone(&why);
    // For example, the first call finds "x" and stores it, the second finds nothing and returns
    // the stored "x" while clearing it, and a third returns empty.
    if (why.isEmpty())
        why = std::exchange(m_lastReport, QString());
    else
        m_lastReport = why;
    return why;
}
