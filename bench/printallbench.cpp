// Times the print-all run: 47 policies of about three pages each written into a
// temporary program folder, loaded and laid out into one document with page breaks, then
// written to PDF. Where soffice is installed, the same 47 files converted to PDF by it in
// one call, as the peer. Targets: the run under 1 s, run plus PDF at most 0.1 times
// LibreOffice, peak memory under 300 MB. Besides, the same run chosen from the Action
// Area's Options menu over an open print options panel, offscreen, until the preview has
// repainted: what the user waits for, notice and progress bar included.

#include "ScreenBench.h"

#include "app/ui/WorkArea1.h"
#include "common/ProgramFolder.h"
#include "platform/printing/PrintDocument.h"
#include "platform/threed/SSCommand.h"
#include "printing/SpecPage.h"
#include "printing/ui/PrintOptionsPanel.h"

#include <QAction>
#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// The run as the user starts it: the first group's first entry, its print options panel
// opened, then "Print All Current Policies Only - With Page Breaks", timed from the
// menu item to the repainted preview. Returns seconds, or a negative value when the
// screen did not get there.
double onScreenRun(const QString& folderPath, int& pages)
{
    const ProgramFolder folder(folderPath);
    Bench::ShownActionArea shown(folder);
    WorkArea1& area = shown.area;
    area.SSCommand11[2]->setValue(true);
    area.SSCommand5->setValue(true);
    QCoreApplication::processEvents();
    if (!area.SSPanel80->isVisible() || !area.mOPrintAll1->isEnabled())
        return -1;
    QElapsedTimer timer;
    timer.start();
    area.mOPrintAll1->trigger();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    const double seconds = timer.nsecsElapsed() / 1e9;
    pages = area.SSPanel80->VSP1->document().PageCount();
    return seconds;
}

} // namespace

int main(int argc, char** argv)
{
    const Bench::ScreenProgram dir(argc, argv);
    if (!dir.ready())
        return 1;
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
    int screenPages = 0;
    const double screenSeconds = onScreenRun(dir.path(), screenPages);
    if (screenSeconds < 0)
        std::printf("on screen:         the panel did not open\n");
    else
        std::printf("on screen:         %.3f s, %d pages (menu item to repainted preview)\n", screenSeconds,
                    screenPages);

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
