#pragma once

// A printer seam for tests: a page-setup dialog that answers from a queue, and a printer
// that may be missing or fail, keeping each printed document as PDF bytes.

#include "common/PrintSeams.h"
#include "platform/printing/PdfExport.h"

#include <QBuffer>
#include <QList>
#include <QStringList>

class FakePrintService : public PrintService
{
public:
    bool printerInstalled = true;
    // Returned by print() when not empty, as a printer that refused the job would.
    QString printFailure;
    // Answers of the page-setup dialog in turn; an empty queue cancels.
    QList<PageSettings> pageSetupAnswers;
    // The fonts the printer offers.
    QStringList fonts{QStringLiteral("Times New Roman"), QStringLiteral("Arial"), QStringLiteral("Courier")};

    int pageSetupCalls = 0;
    PageSettings lastPageSetupShown;
    int printCalls = 0;
    QList<QByteArray> printedPdfs;
    QList<int> printedPageCounts;

    bool hasPrinter() const override { return printerInstalled; }

    bool pageSetup(PageSettings& settings) override
    {
        ++pageSetupCalls;
        lastPageSetupShown = settings;
        if (pageSetupAnswers.isEmpty())
            return false;
        settings = pageSetupAnswers.takeFirst();
        return true;
    }

    QString print(const PrintablePages& pages) override
    {
        ++printCalls;
        if (!printerInstalled)
            return QStringLiteral("No printer is installed. Install a printer, then print again.");
        if (!printFailure.isEmpty())
            return printFailure;
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        if (!writePdf(pages, buffer))
            return QStringLiteral("The printer could not take the document.");
        printedPdfs.append(buffer.data());
        printedPageCounts.append(pages.pageCount());
        return {};
    }

    std::optional<QString> printerFont(const QString& name) override
    {
        if (!printerInstalled || !fonts.contains(name))
            return std::nullopt;
        return name;
    }
};
