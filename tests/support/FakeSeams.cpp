#include "FakeSeams.h"

FakeClock::FakeClock(QDateTime start) : m_now(std::move(start)) {}

QDateTime FakeClock::now() const
{
    return m_now;
}

void FakeClock::sleepMs(int ms)
{
    ++m_sleeps;
    m_slept += ms;
    m_now = m_now.addMSecs(ms);
    if (onSleep)
        onSleep(*this);
}

std::optional<quint32> FakeChoosers::chooseColor(quint32 initial)
{
    ++colorCalls;
    lastInitialColor = initial;
    return colorAnswers.isEmpty() ? std::nullopt : colorAnswers.takeFirst();
}

std::optional<FontChoice> FakeChoosers::chooseFont(const FontChoice& initial)
{
    ++fontCalls;
    lastInitialFont = initial;
    return fontAnswers.isEmpty() ? std::nullopt : fontAnswers.takeFirst();
}

std::optional<QString> FakeChoosers::nextFile()
{
    ++fileCalls;
    return fileAnswers.isEmpty() ? std::nullopt : fileAnswers.takeFirst();
}

std::optional<QString> FakeChoosers::openFile(const QString&, const QString&, const QString&)
{
    return nextFile();
}

std::optional<QString> FakeChoosers::saveFile(const QString&, const QString&, const QString&)
{
    return nextFile();
}

std::optional<QString> FakeChoosers::chooseFolder(const QString&, const QString&)
{
    return nextFile();
}
