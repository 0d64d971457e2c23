#pragma once

// Helpers shared by the benchmarks: a program folder to run in, the offscreen screen the
// tests use, the clock that skips the splash's pauses, peak memory and order statistics.

#include "common/Seams.h"
#include "platform/services/SystemServices.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <chrono>
#include <clocale>
#include <ctime>
#include <vector>

namespace Bench {

// One policy of about three Letter pages: a title, headed sections, body paragraphs in
// two fonts with bold, italic, underlined and coloured runs, indented lists.
inline QByteArray policyBody(int number, QRandomGenerator& random)
{
    static const char* const words[] = {
        "workforce",  "members",   "review",      "access",      "rights",   "of",       "systems",  "that",
        "hold",       "protected", "health",      "information", "and",      "the",      "practice", "keeps",
        "a",          "record",    "every",       "audit",       "incident", "backup",   "device",   "media",
        "encryption", "caf\\'e9",  "contingency", "plan",        "policy",   "procedure"};
    QByteArray out;
    out += "\\pard\\qc\\f1\\fs32\\b\\cf1 Policy " + QByteArray::number(number) +
           ": Security Awareness and Training\\b0\\cf0\\par\r\n";
    for (int section = 1; section <= 6; ++section) {
        out += "\\pard\\sb240\\sa120\\f1\\fs26\\b\\cf1 " + QByteArray::number(section) +
               ". Procedure\\b0\\cf0\\par\r\n";
        for (int para = 0; para < 4; ++para) {
            const bool listItem = para == 3;
            out += listItem ? "\\pard\\li720\\fi-360\\sa60\\f0\\fs24 \\'95\\tab "
                            : "\\pard\\qj\\sa120\\f0\\fs24 ";
            const int count = listItem ? 24 : int(random.bounded(50, 80));
            for (int w = 0; w < count; ++w) {
                const int style = int(random.bounded(40));
                if (style == 0)
                    out += "\\b ";
                else if (style == 1)
                    out += "\\i ";
                else if (style == 2)
                    out += "\\ul ";
                else if (style == 3)
                    out += "\\cf2 ";
                else if (style == 4)
                    out += "\\f2 ";
                out += words[random.bounded(int(std::size(words)))];
                if (style <= 4)
                    out += "\\b0\\i0\\ulnone\\cf0\\f0";
                out += ' ';
            }
            out += "\\par\r\n";
        }
    }
    return out;
}

inline QByteArray rtfHeader()
{
    return "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\froman Times New Roman;}"
           "{\\f1\\fswiss Arial;}{\\f2\\fmodern Courier New;}}"
           "{\\colortbl ;\\red0\\green0\\blue192;\\red192\\green0\\blue0;\\red0\\green128\\blue0;}\r\n";
}

inline QByteArray policyRtf(int number, QRandomGenerator& random)
{
    return rtfHeader() + policyBody(number, random) + "}\r\n";
}

// Call once the application object is built: it sets the C library to the desktop's
// locale (setlocale(LC_ALL, "")), and under a desktop that writes decimals with a comma
// printf would write "12,3", which a benchmark reading its child's figures takes for 0 and
// a reader of the figures for another number. Figures are written one way under every
// desktop language; the program's own numbers and dates follow QLocale, which this leaves
// alone.
inline void printFiguresInC()
{
    std::setlocale(LC_NUMERIC, "C");
}

// Monotonic nanoseconds, the same clock in every process of the machine.
inline qint64 monotonicNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The processor time this process has used so far, user and system, in milliseconds.
// On a machine busy with other work it varies far less than the time on the clock.
inline double cpuMilliseconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// The built program folder: the folder above bench/, where the build puts the program
// and its shipped content.
inline QString builtProgramFolder()
{
    return QDir(QCoreApplication::applicationDirPath() + QStringLiteral("/..")).absolutePath();
}

// Copies the shipped content (documents, pictures, help pages) of the built program
// folder into `to`, and no file a user made there.
inline bool copyShippedContent(const QString& to)
{
    static const QStringList kinds{QStringLiteral("fl1"), QStringLiteral("dat"), QStringLiteral("jpg"),
                                   QStringLiteral("png"), QStringLiteral("bmp"), QStringLiteral("gif"),
                                   QStringLiteral("htm"), QStringLiteral("html"), QStringLiteral("css"),
                                   QStringLiteral("chm")};
    const QDir from(builtProgramFolder());
    bool ok = true;
    QDirIterator it(from.path(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo file(it.next());
        const QString relative = from.relativeFilePath(file.filePath());
        const bool shipped = relative.startsWith(QStringLiteral("help/")) ||
                             relative.startsWith(QStringLiteral("pictures/")) ||
                             (!relative.contains(u'/') && kinds.contains(file.suffix().toLower()));
        if (!shipped)
            continue;
        QDir().mkpath(QFileInfo(to + u'/' + relative).path());
        ok = QFile::copy(file.filePath(), to + u'/' + relative) && ok;
    }
    return ok;
}

// The offscreen screen of the tests, 1024 x 768 at 96 dpi, unless a platform was chosen.
inline void useOffscreenScreen(const QString& folder)
{
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        return;
    const QString config = folder + QStringLiteral("/offscreen-1024x768.json");
    QFile file(config);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(R"({"windowFrameMargins": false, "screens": [{"name": "s1", "x": 0, "y": 0, "width": 1024,)"
                   R"( "height": 768, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    }
    qputenv("QT_QPA_PLATFORM", QStringLiteral("offscreen:configfile=%1").arg(config).toLocal8Bit());
}

// The machine's clock, except that a pause passes at once: the splash still runs both
// of its pauses, and the benchmark does not wait four seconds for them.
class SkippingClock : public Clock
{
public:
    QDateTime now() const override { return m_machine.now().addMSecs(m_skipped); }
    void sleepMs(int ms) override { m_skipped += ms; }

private:
    SystemClock m_machine;
    qint64 m_skipped = 0;
};

// Answers every prompt with its default button, and every input box with its default.
class AnsweringPrompts : public PromptService
{
public:
    PromptAnswer message(const Prompt& prompt) override
    {
        ++count;
        switch (prompt.buttons) {
        case PromptButtons::Ok:
            return PromptAnswer::Ok;
        case PromptButtons::OkCancel:
            return prompt.defaultButton == 2 ? PromptAnswer::Cancel : PromptAnswer::Ok;
        case PromptButtons::YesNo:
        case PromptButtons::YesNoCancel:
            return prompt.defaultButton == 2 ? PromptAnswer::No : PromptAnswer::Yes;
        case PromptButtons::RetryCancel:
            return PromptAnswer::Cancel;
        case PromptButtons::AbortRetryIgnore:
            return PromptAnswer::Abort;
        }
        return PromptAnswer::Ok;
    }
    std::optional<QString> input(const QString&, const QString&, const QString& defaultText) override
    {
        ++count;
        return defaultText;
    }
    int count = 0;
};

// The peak resident memory of this process so far, in MB.
inline double peakMegabytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.startsWith("VmHWM:"))
                return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
        }
    }
    return 0;
}

// The value below which the given share of the values lie (0.5 the median).
inline double percentile(std::vector<double> values, double share)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t at = std::min(values.size() - 1, size_t(share * double(values.size() - 1) + 0.5));
    return values[at];
}

} // namespace Bench
