// Times the print-all run: 47 policies of about three pages each written into a
// temporary program folder, loaded and laid out into one document with page breaks, then
// written to PDF. Where soffice is installed, the same 47 files converted to PDF by it in
// one call, as the peer. Targets: the run under 1 s, run plus PDF at most 0.1 times
// LibreOffice, peak memory under 300 MB.

#include "BenchSupport.h"

#include "common/ProgramFolder.h"
#include "platform/printing/PrintDocument.h"
#include "printing/SpecPage.h"

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTemporaryDir dir;
    QRandomGenerator random(47);
    QStringList files;
    for (int n = 0; n <= 46; ++n) {
        const QString name = QStringLiteral("Policy%1.Fil").arg(n);
        QFile file(dir.filePath(name));
        if (!file.open(QIODevice::WriteOnly))
            return 1;
        file.write(Bench::policyRtf(n + 1, random));
        files << file.fileName();
    }
    const ProgramFolder folder(dir.path());

    QFont font(QStringLiteral("Times New Roman"));
    font.setPointSizeF(12);
    PrintDocument preview;
    QElapsedTimer timer;
    timer.start();
    const int printed = SpecPage::printAllPolicies(preview, folder, true, {font, 0});
    const double runSeconds = timer.nsecsElapsed() / 1e9;

    timer.restart();
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    const bool written = preview.exportPdf(pdf);
    const double pdfSeconds = timer.nsecsElapsed() / 1e9;

    std::printf("policies printed:  %d, %d pages\n", printed, preview.PageCount());
    std::printf("print-all run:     %.3f s (target under 1 s)\n", runSeconds);
    std::printf("PDF export:        %.3f s (%s)\n", pdfSeconds, written ? "written" : "FAILED");
    std::printf("peak memory:       %.1f MB (target under 300 MB)\n", Bench::peakMegabytes());

    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty()) {
        std::printf("soffice:           not installed, no ratio\n");
        return written ? 0 : 1;
    }
    // The peer gets the same documents under a name it recognises as RTF.
    QTemporaryDir peer;
    QStringList copies;
    for (const QString& file : files) {
        const QString copy = peer.filePath(QFileInfo(file).completeBaseName() + QStringLiteral(".rtf"));
        QFile::copy(file, copy);
        copies << copy;
    }
    QProcess office;
    QStringList args{QStringLiteral("-env:UserInstallation=file://") + peer.filePath(QStringLiteral("profile")),
                     QStringLiteral("--headless"), QStringLiteral("--convert-to"), QStringLiteral("pdf"),
                     QStringLiteral("--outdir"), peer.filePath(QStringLiteral("out"))};
    args += copies;
    timer.restart();
    office.start(soffice, args);
    office.waitForFinished(600000);
    const double officeSeconds = timer.nsecsElapsed() / 1e9;
    std::printf("soffice convert:   %.3f s\n", officeSeconds);
    std::printf("ratio:             %.3fx (run + PDF against soffice; target at most 0.1x)\n",
                (runSeconds + pdfSeconds) / officeSeconds);
    return written ? 0 : 1;
}
