#pragma once

#include "ScriptedPrompts.h"
#include "common/Seams.h"

#include <QList>
#include <QTemporaryDir>
#include <QUrl>

#include <functional>

// A clock that stands still until the code under test sleeps or the test moves it.
class FakeClock : public Clock
{
public:
    explicit FakeClock(QDateTime start = QDateTime(QDate(2026, 12, 14), QTime(9, 0, 0)));
    QDateTime now() const override;
    void sleepMs(int ms) override;
    void set(const QDateTime& t) { m_now = t; }
    void advanceMs(qint64 ms) { m_now = m_now.addMSecs(ms); }
    int sleeps() const { return m_sleeps; }
    qint64 sleptMs() const { return m_slept; }
    // Called before each sleep returns; a test can make the clock jump.
    std::function<void(FakeClock&)> onSleep;

private:
    QDateTime m_now;
    int m_sleeps = 0;
    qint64 m_slept = 0;
};

class FakeScreen : public ScreenInfo
{
public:
    QSize size{1024, 768};
    // The frame of a window manager; the offscreen platform draws none of its own.
    QMargins frame;
    QSize sizePixels() const override { return size; }
    QMargins frameMargins() const override { return frame; }
};

class FakeHelp : public HelpViewer
{
public:
    QList<int> topics;
    void showTopic(int topic) override { topics.append(topic); }
};

class FakeWeb : public WebOpener
{
public:
    QList<QUrl> opened;
    // Whether the system takes the address; every address is recorded either way.
    bool handedOver = true;
    // Called with each address as it is handed over, to look at the screen at that moment.
    std::function<void(const QUrl&)> onOpen;
    bool open(const QUrl& url) override
    {
        opened.append(url);
        if (onOpen)
            onOpen(url);
        return handedOver;
    }
};

class FakeProgramEnd : public ProgramEnd
{
public:
    int calls = 0;
    void endProgram() override { ++calls; }
};

// Volumes made of temporary folders: "Disk1" and "Disk2", which can be read, then
// "Offline", which is listed but whose folder is not there, as a drive without its
// medium. Any path outside them lies on "/", which the drive list then shows as the
// program folder's volume. Tests may edit the list.
class FakeVolumes : public VolumeService
{
public:
    FakeVolumes();
    QList<Volume> list;

    QString disk(int n) const; // the root of Disk1 or Disk2
    QString offline() const;

    QList<Volume> volumes() const override { return list; }
    QString volumeOf(const QString& path) const override;

private:
    QTemporaryDir m_dir;
};

// Choosers answer from queues; an empty queue answers "cancelled" and counts the call.
class FakeChoosers : public ColorChooser, public FontChooser, public FileChooser
{
public:
    QList<std::optional<quint32>> colorAnswers;
    QList<std::optional<FontChoice>> fontAnswers;
    QList<std::optional<QString>> fileAnswers;
    int colorCalls = 0, fontCalls = 0, fileCalls = 0;
    quint32 lastInitialColor = 0;
    // Called while the colour chooser is open, to look at the screen at that moment.
    std::function<void()> onChooseColor;
    FontChoice lastInitialFont;
    // When set, it answers the font chooser in place of the queue: a test runs the
    // program's own font dialog through it.
    std::function<std::optional<FontChoice>(const FontChoice&)> fontDialog;
    // Title and starting folder of every folder chooser, in order.
    QStringList folderTitles;
    QStringList folderStarts;

    std::optional<quint32> chooseColor(quint32 initial) override;
    std::optional<FontChoice> chooseFont(const FontChoice& initial) override;
    std::optional<QString> openFile(const QString&, const QString&, const QString&) override;
    std::optional<QString> saveFile(const QString&, const QString&, const QString&) override;
    std::optional<QString> chooseFolder(const QString&, const QString&) override;

private:
    std::optional<QString> nextFile();
};

// One of each fake, wired into a Seams.
struct FakeSeams
{
    ScriptedPrompts prompts;
    FakeChoosers choosers;
    FakeClock clock;
    FakeScreen screen;
    FakeHelp help;
    FakeWeb web;
    FakeProgramEnd end;
    FakeVolumes volumes;
    // Tests that print hand in their own fake printer.
    PrintService* printer = nullptr;

    Seams seams()
    {
        return {&prompts, &choosers, &choosers, &choosers, &clock,  &screen,
                &help,    &web,      &end,      printer,   &volumes};
    }
};
