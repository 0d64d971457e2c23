// Times our RTF reader and writer on a generated 2 MB document with many runs, fonts,
// colours and paragraphs, and compares the reading with unrtf where it is installed.
// Two kinds of figure, each said as such: warm, in this process, the document read again
// and again (median of 7); and whole process against whole process, a process of ours
// that starts, reads the file into a document and ends, against `unrtf --text` on the
// same file (median of 5 each, run alternately).
// Also the reading of hostile files (deep or unclosed groups, endless control words, a
// flood of paragraphs), each on its own, warm (median of 3).
// Targets on a build with optimisation: warm load under 0.5 s, save under 0.3 s; each
// hostile file under 1 s.

#include "BenchSupport.h"

#include "platform/richtext/RtfReader.h"
#include "platform/richtext/RtfWriter.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

QByteArray generate(qsizetype target)
{
    static const char* const fonts[] = {"Times New Roman", "Arial",   "Courier New",
                                        "Georgia",         "Verdana", "Liberation Serif"};
    static const char* const words[] = {"risk",
                                        "analysis",
                                        "workstation",
                                        "access",
                                        "control",
                                        "audit",
                                        "integrity",
                                        "person",
                                        "entity",
                                        "authentication",
                                        "transmission",
                                        "security",
                                        "incident",
                                        "procedure",
                                        "contingency",
                                        "plan",
                                        "backup",
                                        "device",
                                        "media",
                                        "encryption",
                                        "caf\\'e9",
                                        "\\'93quoted\\'94",
                                        "\\u1046?\\u1091?\\u1082?",
                                        "na\\'efve",
                                        "policy",
                                        "review"};
    QRandomGenerator random(1440);
    QByteArray out;
    out.reserve(target + 4096);
    out += "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033{\\fonttbl";
    for (int i = 0; i < int(std::size(fonts)); ++i)
        out += "{\\f" + QByteArray::number(i) + "\\fnil\\fcharset0 " + fonts[i] + ";}";
    out += "}\r\n{\\colortbl ;";
    for (int i = 0; i < 8; ++i) {
        out += "\\red" + QByteArray::number(random.bounded(256)) + "\\green" +
               QByteArray::number(random.bounded(256)) + "\\blue" + QByteArray::number(random.bounded(256)) +
               ";";
    }
    out += "}\r\n\\viewkind4\\uc1";
    static const char* const aligns[] = {"", "\\qc", "\\qr", "\\qj"};
    while (out.size() < target) {
        out += "\\pard";
        out += aligns[random.bounded(4)];
        if (random.bounded(3) == 0)
            out += "\\li" + QByteArray::number(random.bounded(0, 2000)) + "\\fi-" +
                   QByteArray::number(random.bounded(360));
        if (random.bounded(4) == 0)
            out += "\\tx1440\\tqr\\tx8640";
        out += "\\sa" + QByteArray::number(random.bounded(0, 240));
        const int runs = int(random.bounded(4, 24));
        for (int r = 0; r < runs; ++r) {
            out += "\\f" + QByteArray::number(random.bounded(int(std::size(fonts))));
            out += "\\fs" + QByteArray::number(16 + 2 * random.bounded(10));
            out += random.bounded(3) == 0 ? "\\b" : "\\b0";
            out += random.bounded(4) == 0 ? "\\i" : "\\i0";
            out += random.bounded(6) == 0 ? "\\ul" : "\\ulnone";
            out += random.bounded(12) == 0 ? "\\strike" : "\\strike0";
            out += "\\cf" + QByteArray::number(random.bounded(9));
            out += ' ';
            const int n = int(random.bounded(2, 9));
            for (int w = 0; w < n; ++w) {
                out += words[random.bounded(int(std::size(words)))];
                out += random.bounded(15) == 0 ? "\\tab " : " ";
            }
            if (random.bounded(20) == 0)
                out += "{\\b\\cf1 grouped} ";
        }
        out += random.bounded(10) == 0 ? "\\line " : "";
        out += "\\par\r\n";
    }
    out += "}\r\n";
    return out;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double timeIt(int repeats, const std::function<void()>& work)
{
    std::vector<double> times;
    for (int i = 0; i < repeats; ++i) {
        QElapsedTimer t;
        t.start();
        work();
        times.push_back(double(t.nsecsElapsed()) / 1e9);
    }
    return median(times);
}

} // namespace

// The whole process of ours: what the program does to load a document, from start to end.
int loadOnce(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return 1;
    QTextDocument doc;
    RtfReader::read(file.readAll(), doc);
    return doc.isEmpty() ? 1 : 0;
}

// The median wall time of whole runs of a program, in seconds; negative when a run failed.
double timeProcess(const QString& program, const QStringList& arguments, const QString& folder, int repeats)
{
    bool ok = true;
    const double t = timeIt(repeats, [&] {
        QProcess p;
        p.setWorkingDirectory(folder);
        p.setStandardOutputFile(QProcess::nullDevice());
        p.start(program, arguments);
        ok = p.waitForFinished(120000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0 && ok;
    });
    return ok ? t : -1;
}

int main(int argc, char** argv)
{
    // Fonts and documents need a GUI application, but nothing is shown.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    Bench::printFiguresInC();
    if (argc == 3 && qstrcmp(argv[1], "--load") == 0)
        return loadOnce(QString::fromLocal8Bit(argv[2]));

    const QByteArray rtf = generate(2 * 1024 * 1024);
    const double mb = double(rtf.size()) / (1024.0 * 1024.0);
    const int repeats = 7;

    QTextDocument doc;
    const double load = timeIt(repeats, [&] { RtfReader::read(rtf, doc); });
    int runs = 0;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it)
            ++runs;
    }
    QByteArray saved;
    const double save = timeIt(repeats, [&] { saved = RtfWriter::write(doc); });

    std::printf("document: %.2f MB of RTF, %d paragraphs, %d runs, %lld characters; saved as %.2f MB\n", mb,
                doc.blockCount(), runs, qlonglong(doc.characterCount()),
                double(saved.size()) / (1024.0 * 1024.0));
    std::printf("warm, in this process:\n");
    std::printf("  load: median %.3f s of %d, %.1f MB/s (target under 0.5 s)%s\n", load, repeats, mb / load,
                load < 0.5 ? "" : "  ** over target **");
    std::printf("  save: median %.3f s of %d, %.1f MB/s (target under 0.3 s)%s\n", save, repeats,
                double(saved.size()) / (1024.0 * 1024.0) / save, save < 0.3 ? "" : "  ** over target **");

    // What a damaged or hostile file may cost: the reader bounds the depth and the
    // growth, and none of these may stall the document box.
    const struct
    {
        const char* what;
        QByteArray rtf;
    } hostile[] = {
        {"groups 100000 deep", "{\\rtf1 " + QByteArray(100000, '{') + "deep" + QByteArray(100000, '}') + "}"},
        {"50000 groups never closed", "{\\rtf1 " + QByteArray("{\\b ").repeated(50000) + "x"},
        {"a skipped destination 5000 deep",
         "{\\rtf1 a{\\*\\x " + QByteArray(5000, '{') + "hidden" + QByteArray(5000, '}') + "}b}"},
        {"a control word of 100000 letters", "{\\rtf1 a\\" + QByteArray(100000, 'x') + " b}"},
        {"20000 paragraphs", "{\\rtf1 " + QByteArray("\\par ").repeated(20000) + "}"},
        {"a number of 1000 digits", "{\\rtf1 \\fs" + QByteArray(1000, '9') + " x}"},
    };
    std::printf("hostile input, warm (median of 3, target under 1 s each):\n");
    for (const auto& h : hostile) {
        QTextDocument hostileDoc;
        const double t = timeIt(3, [&] { RtfReader::read(h.rtf, hostileDoc); });
        std::printf("  %-34s %8.4f s%s\n", h.what, t, t < 1.0 ? "" : "  ** over target **");
    }

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("bench.rtf"));
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly) || out.write(rtf) != rtf.size())
        return 1;
    out.close();
    std::printf("whole process against whole process (start, read the file, end):\n");
    const QString unrtf = QStandardPaths::findExecutable(QStringLiteral("unrtf"));
    std::vector<double> ours, theirs;
    for (int i = 0; i < 5; ++i) {
        ours.push_back(timeProcess(QCoreApplication::applicationFilePath(), {QStringLiteral("--load"), file},
                                   dir.path(), 1));
        if (!unrtf.isEmpty())
            theirs.push_back(timeProcess(unrtf, {QStringLiteral("--nopict"), QStringLiteral("--text"), file},
                                         dir.path(), 1));
    }
    const double oursMedian = median(ours);
    if (*std::min_element(ours.begin(), ours.end()) < 0) {
        std::printf("  ours: failed on the document\n");
        return 1;
    }
    std::printf("  ours (reader into a document): median %.3f s of 5\n", oursMedian);
    if (unrtf.isEmpty()) {
        std::printf("  unrtf: not installed, no comparison\n");
        return 0;
    }
    if (*std::min_element(theirs.begin(), theirs.end()) < 0) {
        std::printf("  unrtf: failed on the document\n");
        return 0;
    }
    const double theirMedian = median(theirs);
    std::printf("  unrtf --nopict --text:         median %.3f s of 5\n", theirMedian);
    std::printf("  ours / unrtf, whole process:   %.2f\n", oursMedian / theirMedian);
    std::printf("  warm load / unrtf whole process (not like for like): %.2f\n", load / theirMedian);
    return 0;
}
