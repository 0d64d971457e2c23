#pragma once

// The program's seams: everything a screen asks of the user or of the machine goes
// through one of these, so every screen can run headless under test. Real
// implementations live in platform/services, fakes in tests/support.

#include <QDate>
#include <QDateTime>
#include <QFont>
#include <QList>
#include <QMargins>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <optional>

class QWidget;
class PrintService; // common/PrintSeams.h

// ---------------------------------------------------------------- prompts

enum class PromptIcon { None, Information, Exclamation, Critical, Question };

enum class PromptButtons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel, AbortRetryIgnore };

// The numbers are the answers as the program stores them (6 Yes, 7 No, 2 Cancel...).
enum class PromptAnswer { Ok = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };

struct Prompt
{
    PromptIcon icon = PromptIcon::None;
    QString title;
    QString text; // line breaks as '\n'
    PromptButtons buttons = PromptButtons::Ok;
    int defaultButton = 1; // 1, 2 or 3: the button that Enter presses
};

class PromptService
{
public:
    virtual ~PromptService() = default;
    // A modal message; returns the button pressed. Esc or the close box answer Cancel
    // where there is a Cancel button, and OK where it is the only one; a box with neither
    // (Yes/No, Abort/Retry/Ignore) ignores them and waits for a button.
    virtual PromptAnswer message(const Prompt& prompt) = 0;
    // A modal input box; nullopt when cancelled.
    virtual std::optional<QString> input(const QString& title, const QString& text,
                                         const QString& defaultText = {}) = 0;

    // Shorthands for the common shapes.
    void inform(const QString& title, const QString& text)
    {
        message({PromptIcon::Information, title, text, PromptButtons::Ok, 1});
    }
    void warn(const QString& title, const QString& text)
    {
        message({PromptIcon::Exclamation, title, text, PromptButtons::Ok, 1});
    }
    void error(const QString& title, const QString& text)
    {
        message({PromptIcon::Critical, title, text, PromptButtons::Ok, 1});
    }
};

// ---------------------------------------------------------------- choosers

// Colours are the stored 32-bit values, red in the low byte.
class ColorChooser
{
public:
    virtual ~ColorChooser() = default;
    virtual std::optional<quint32> chooseColor(quint32 initial) = 0;
};

struct FontChoice
{
    QString name;
    double size = 10;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikethru = false;
    quint32 color = 0;
};

class FontChooser
{
public:
    virtual ~FontChooser() = default;
    virtual std::optional<FontChoice> chooseFont(const FontChoice& initial) = 0;
};

class FileChooser
{
public:
    virtual ~FileChooser() = default;
    // filter in Qt's form, "Pictures (*.jpg *.bmp)"; the results are absolute paths.
    virtual std::optional<QString> openFile(const QString& title, const QString& folder,
                                            const QString& filter) = 0;
    virtual std::optional<QString> saveFile(const QString& title, const QString& suggestedPath,
                                            const QString& filter) = 0;
    virtual std::optional<QString> chooseFolder(const QString& title, const QString& folder) = 0;
};

// ---------------------------------------------------------------- the machine

class Clock
{
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
    QDate today() const { return now().date(); }
    // Gives the processor up for about ms milliseconds (a fake clock moves on instead).
    virtual void sleepMs(int ms) = 0;
};

class ScreenInfo
{
public:
    virtual ~ScreenInfo() = default;
    // The primary screen's size in pixels and its dots per inch.
    virtual QSize sizePixels() const = 0;
    // What of it a window may take: the screen without the desktop's panels.
    virtual QSize availableSizePixels() const { return sizePixels(); }
    virtual int dpi() const { return 96; }
    // The frame (borders and title bar) the window manager puts round a main window, in
    // pixels; none without a window manager. A window on screen reports its own frame;
    // this is what a window not shown yet is expected to get.
    virtual QMargins frameMargins() const { return {}; }
    // In twips: 1440 to the inch.
    QSize sizeTwips() const
    {
        const QSize px = sizePixels();
        return {px.width() * 1440 / dpi(), px.height() * 1440 / dpi()};
    }
};

class HelpViewer
{
public:
    virtual ~HelpViewer() = default;
    virtual void showTopic(int topic) = 0;
};

class WebOpener
{
public:
    virtual ~WebOpener() = default;
    // Hands the address to the system's browser; the result is ignored by callers.
    virtual bool open(const QUrl& url) = 0;
};

// The mounted volumes, which the drive lists show in place of drive letters.
struct Volume
{
    QString root;  // absolute path of the folder it is mounted on, "/" for the root
    QString label; // the volume's own name, empty when it has none
};

class VolumeService
{
public:
    virtual ~VolumeService() = default;
    // The volumes a user may choose from, in the order a drive list shows them. A
    // volume listed here can still fail to be read when it is chosen (a stick pulled
    // out since): the lists find that out by reading it.
    virtual QList<Volume> volumes() const = 0;
    // The root of the volume that holds an absolute path (which need not exist), or an
    // empty string when no volume does.
    virtual QString volumeOf(const QString& path) const = 0;
};

class ProgramEnd
{
public:
    virtual ~ProgramEnd() = default;
    // Ends the program at once. A fake only records the call.
    virtual void endProgram() = 0;
};

// Everything a screen needs from outside itself, handed down from main() or a test.
struct Seams
{
    PromptService* prompts = nullptr;
    ColorChooser* colors = nullptr;
    FontChooser* fonts = nullptr;
    FileChooser* files = nullptr;
    Clock* clock = nullptr;
    ScreenInfo* screen = nullptr;
    HelpViewer* help = nullptr;
    WebOpener* web = nullptr;
    ProgramEnd* end = nullptr;
    PrintService* printer = nullptr;
    VolumeService* volumes = nullptr;
};
