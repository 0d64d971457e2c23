// Times the print preview on the heaviest printouts the program makes.
//
// 1. All 47 policy documents, about three pages each, laid out into one preview and
//    written to PDF. Targets on a build with optimisation: under 2 s and under 300 MB
//    peak memory.
// 2. A size series: one generated document of 0.1, 1, 5 and 20 MB of RTF, each laid out
//    and written to PDF in a process of its own, so that each peak memory is its own.
//    Targets: the time per MB at 20 MB at most 1.5 times that at 1 MB, and under 600 MB
//    peak memory at 20 MB.
//
// Run without arguments for both; "--series" or "--policies" for one of them.

#include "BenchSupport.h"

#include "platform/printing/PrintDocument.h"
#include "platform/richtext/RtfReader.h"
#include "platform/threed/FontSubstitutions.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTextDocument>

#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr int kPolicies = 47;

// One document of policies one after another, until it holds the given number of bytes.
QByteArray documentOfSize(qsizetype bytes)
{
    QRandomGenerator random(1440);
    QByteArray out = Bench::rtfHeader();
    out.reserve(bytes + 65536);
    for (int number = 1; out.size() < bytes; ++number)
        out += Bench::policyBody(number, random);
    out += "}\r\n";
    return out;
}

double megabytesPeak()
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

void setUpPreview(PrintDocument& preview)
{
    preview.Clear();
    preview.setMarginLeft(350);
    preview.setMarginRight(350);
    preview.setMarginTop(300);
    preview.setMarginBottom(100);
    preview.setFontName(QStringLiteral("Times New Roman"));
    preview.setFontSize(12);
}

int runPolicies()
{
    QRandomGenerator random(47);
    std::vector<QByteArray> sources;
    for (int i = 1; i <= kPolicies; ++i)
        sources.push_back(Bench::policyRtf(i, random));

    QElapsedTimer timer;
    timer.start();
    std::vector<std::unique_ptr<QTextDocument>> policies;
    for (const QByteArray& rtf : sources) {
        auto doc = std::make_unique<QTextDocument>();
        doc->setDefaultFont(QFont(QStringLiteral("Times New Roman"), 12));
        RtfReader::read(rtf, *doc);
        policies.push_back(std::move(doc));
    }
    const double readSeconds = timer.nsecsElapsed() / 1e9;

    // Laid out as the print-all run does it: heading, blank line, the policy, a new page.
    timer.restart();
    PrintDocument preview;
    preview.setDocName(QStringLiteral("All Policies"));
    setUpPreview(preview);
    preview.StartDoc();
    for (int i = 0; i < kPolicies; ++i) {
        if (i > 0)
            preview.NewPage();
        preview.Paragraph(QStringLiteral("Policies and Procedures/Plan:"));
        preview.Paragraph(QStringLiteral(" "));
        preview.Paragraph(*policies[size_t(i)]);
    }
    preview.EndDoc();
    const double layoutSeconds = timer.nsecsElapsed() / 1e9;

    timer.restart();
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    const bool written = preview.exportPdf(pdf);
    const double pdfSeconds = timer.nsecsElapsed() / 1e9;

    std::printf("== All policies ==\n");
    std::printf("policies:          %d\n", kPolicies);
    std::printf("pages:             %d (%.1f a policy)\n", preview.PageCount(),
                preview.PageCount() / double(kPolicies));
    std::printf("RTF read:          %.3f s (not counted)\n", readSeconds);
    std::printf("layout:            %.3f s\n", layoutSeconds);
    std::printf("render to PDF:     %.3f s (%s, %.1f MB)\n", pdfSeconds, written ? "written" : "FAILED",
                pdf.size() / 1048576.0);
    std::printf("layout + PDF:      %.3f s (target under 2 s)\n", layoutSeconds + pdfSeconds);
    std::printf("peak memory:       %.1f MB (target under 300 MB)\n", megabytesPeak());
    std::fflush(stdout);
    return written ? 0 : 1;
}

// One member of the size series, in a process of its own: prints one line of figures
// for the parent to read: MB of RTF, pages, read s, layout s, PDF s, PDF MB, peak MB.
int runOneSize(double megabytes)
{
    const QByteArray rtf = documentOfSize(qsizetype(megabytes * 1048576));
    QElapsedTimer timer;
    timer.start();
    auto doc = std::make_unique<QTextDocument>();
    doc->setDefaultFont(QFont(QStringLiteral("Times New Roman"), 12));
    RtfReader::read(rtf, *doc);
    const double readSeconds = timer.nsecsElapsed() / 1e9;

    timer.restart();
    PrintDocument preview;
    preview.setDocName(QStringLiteral("Size series"));
    setUpPreview(preview);
    preview.StartDoc();
    preview.Paragraph(*doc);
    preview.EndDoc();
    const double layoutSeconds = timer.nsecsElapsed() / 1e9;

    QTemporaryDir dir;
    timer.restart();
    const bool written = preview.exportPdf(dir.filePath(QStringLiteral("series.pdf")));
    const double pdfSeconds = timer.nsecsElapsed() / 1e9;
    const double pdfMegabytes = QFile(dir.filePath(QStringLiteral("series.pdf"))).size() / 1048576.0;
    std::printf("%.3f %d %.3f %.3f %.3f %.2f %.1f\n", rtf.size() / 1048576.0, preview.PageCount(), readSeconds,
                layoutSeconds, pdfSeconds, pdfMegabytes, megabytesPeak());
    std::fflush(stdout);
    return written ? 0 : 1;
}

int runSeries()
{
    const double sizes[] = {0.1, 1, 5, 20};
    std::printf("== Size series: one generated document each, laid out and written to PDF ==\n");
    std::printf("%8s %7s %9s %9s %9s %9s %10s %9s\n", "RTF MB", "pages", "read s", "layout s", "PDF s",
                "PDF MB", "s per MB", "peak MB");
    double perMbAt1 = 0;
    double perMbAt20 = 0;
    double peakAt20 = 0;
    bool ok = true;
    for (const double size : sizes) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--size"), QString::number(size)});
        if (!child.waitForFinished(-1) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) {
            std::printf("%8.1f  FAILED\n", size);
            ok = false;
            continue;
        }
        const QList<QByteArray> f = child.readAllStandardOutput().trimmed().split(' ');
        if (f.size() != 7) {
            std::printf("%8.1f  no figures\n", size);
            ok = false;
            continue;
        }
        const double mb = f[0].toDouble();
        const double work = f[3].toDouble() + f[4].toDouble();
        const double perMb = work / mb;
        std::printf("%8.2f %7d %9.3f %9.3f %9.3f %9.2f %10.3f %9.1f\n", mb, f[1].toInt(), f[2].toDouble(),
                    f[3].toDouble(), f[4].toDouble(), f[5].toDouble(), perMb, f[6].toDouble());
        if (size == 1)
            perMbAt1 = perMb;
        if (size == 20) {
            perMbAt20 = perMb;
            peakAt20 = f[6].toDouble();
        }
        std::fflush(stdout);
    }
    if (perMbAt1 > 0 && perMbAt20 > 0) {
        const double ratio = perMbAt20 / perMbAt1;
        std::printf("layout + PDF per MB, 20 MB against 1 MB: %.2f (target at most 1.5)%s\n", ratio,
                    ratio <= 1.5 ? "" : "  ** over target **");
        std::printf("peak memory at 20 MB: %.1f MB (target under 600 MB)%s\n", peakAt20,
                    peakAt20 < 600 ? "" : "  ** over target **");
    }
    std::printf("(read s is the RTF reader, not counted in s per MB)\n");
    return ok ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    Bench::printFiguresInC();
    installFontSubstitutions();

    const QStringList args = QCoreApplication::arguments().mid(1);
    if (args.size() == 2 && args[0] == QLatin1String("--size"))
        return runOneSize(args[1].toDouble());
    const bool policies = args.isEmpty() || args.contains(QLatin1String("--policies"));
    const bool series = args.isEmpty() || args.contains(QLatin1String("--series"));
    int result = 0;
    if (policies)
        result |= runPolicies();
    if (policies && series)
        std::printf("\n");
    if (series)
        result |= runSeries();
    return result;
}
