// Times the print preview on the heaviest printout the program makes: all 47 policy
// documents, about three pages each, laid out into one preview and written to PDF.
// Targets on a build with optimisation: under 2 s and under 300 MB peak memory.

#include "platform/printing/PrintDocument.h"
#include "platform/richtext/RtfReader.h"
#include "platform/threed/FontSubstitutions.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QRandomGenerator>
#include <QTextDocument>

#include <sys/resource.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int kPolicies = 47;

// One policy of about three Letter pages: a title, headed sections, body paragraphs in
// two fonts with bold, italic, underlined and coloured runs, indented lists.
QByteArray policyRtf(int number, QRandomGenerator& random)
{
    static const char* const words[] = {
        "workforce",  "members",   "review",      "access",      "rights",   "of",       "systems",  "that",
        "hold",       "protected", "health",      "information", "and",      "the",      "practice", "keeps",
        "a",          "record",    "every",       "audit",       "incident", "backup",   "device",   "media",
        "encryption", "caf\\'e9",  "contingency", "plan",        "policy",   "procedure"};
    QByteArray out =
        "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\froman Times New Roman;}"
        "{\\f1\\fswiss Arial;}{\\f2\\fmodern Courier New;}}"
        "{\\colortbl ;\\red0\\green0\\blue192;\\red192\\green0\\blue0;\\red0\\green128\\blue0;}\r\n";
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
    out += "}\r\n";
    return out;
}

double megabytesPeak()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0; // kilobytes on Linux
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    installFontSubstitutions();

    QRandomGenerator random(47);
    std::vector<QByteArray> sources;
    for (int i = 1; i <= kPolicies; ++i)
        sources.push_back(policyRtf(i, random));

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
    preview.Clear();
    preview.setMarginLeft(350);
    preview.setMarginRight(350);
    preview.setMarginTop(300);
    preview.setMarginBottom(100);
    preview.setFontName(QStringLiteral("Times New Roman"));
    preview.setFontSize(12);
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

    std::printf("policies:          %d\n", kPolicies);
    std::printf("pages:             %d (%.1f a policy)\n", preview.PageCount(),
                preview.PageCount() / double(kPolicies));
    std::printf("RTF read:          %.3f s (not counted)\n", readSeconds);
    std::printf("layout:            %.3f s\n", layoutSeconds);
    std::printf("render to PDF:     %.3f s (%s, %.1f MB)\n", pdfSeconds, written ? "written" : "FAILED",
                pdf.size() / 1048576.0);
    std::printf("layout + PDF:      %.3f s (target under 2 s)\n", layoutSeconds + pdfSeconds);
    std::printf("peak memory:       %.1f MB (target under 300 MB)\n", megabytesPeak());
    return written ? 0 : 1;
}
