/*
 * Fakes for the program's seams that record each call and answer from what the test set up
 * beforehand. The clock moves only through a sleep or the test, and the choosers take their
 * answers from queues. The volumes map a path to the longest listed root that holds it. The open,
 * save and folder choosers share one file queue and one call count, so a test queues file answers
 * in the order the code under test asks for them.
 */
#include "FakeSeams.h"

#include <QDir>

FakeClock::FakeClock(QDateTime start) : m_now(std::move(start)) {}

QDateTime FakeClock::now() const
{
    return m_now;
}

void FakeClock::sleepMs(int ms)
{
    ++m_sleeps;
    m_slept += ms;
    // The time moves before onSleep runs, so the hook sees the time after the sleep and can move
    // it further.
    m_now = m_now.addMSecs(ms);
    if (onSleep)
        onSleep(*this);
}

std::optional<quint32> FakeChoosers::chooseColor(quint32 initial)
{
    ++colorCalls;
    lastInitialColor = initial;
    if (onChooseColor)
        onChooseColor();
    // A queued nullopt and an empty queue both answer as a cancel.
    return colorAnswers.isEmpty() ? std::nullopt : colorAnswers.takeFirst();
}

std::optional<FontChoice> FakeChoosers::chooseFont(const FontChoice& initial)
{
    ++fontCalls;
    lastInitialFont = initial;
    // When fontDialog is set the queue is left untouched, but the call is still counted and the
    // initial choice recorded.
    if (fontDialog)
        return fontDialog(initial);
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

std::optional<QString> FakeChoosers::chooseFolder(const QString& title, const QString& folder)
{
    folderTitles.append(title);
    folderStarts.append(folder);
    return nextFile();
}

FakeVolumes::FakeVolumes()
{
    // Offline gets no folder, so it stays listed but unreadable.
    QDir(m_dir.path()).mkpath(QStringLiteral("Disk1"));
    QDir(m_dir.path()).mkpath(QStringLiteral("Disk2"));
    list = {{disk(1), QStringLiteral("Disk1")},
            {disk(2), QStringLiteral("Disk2")},
            {offline(), QStringLiteral("Offline")}};
}

QString FakeVolumes::disk(int n) const
{
    return m_dir.path() + QStringLiteral("/Disk") + QString::number(n);
}

QString FakeVolumes::offline() const
{
    return m_dir.path() + QStringLiteral("/Offline");
}

QString FakeVolumes::volumeOf(const QString& path) const
{
    QString best = QStringLiteral("/");
    for (const Volume& v : list) {
        // A root matches itself or a path that continues with '/', so root+"/Disk10" is not on
        // Disk1; of the matching roots the longest wins, and "/" remains when none match.
        if ((path == v.root || path.startsWith(v.root + u'/')) && v.root.size() > best.size())
            best = v.root;
    }
    return best;
}
