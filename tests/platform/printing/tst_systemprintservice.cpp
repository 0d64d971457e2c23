// The real printer seam on a machine without a printer: printing reports it and nothing
// claims success. Where a printer is installed the test is skipped, so it never prints.

#include "platform/printing/PrintDocument.h"
#include "platform/printing/SystemPrintService.h"

#include <QPrinterInfo>
#include <QTest>

class TestSystemPrintService : public QObject
{
    Q_OBJECT

private slots:
    void noPrinterIsReported();
};

void TestSystemPrintService::noPrinterIsReported()
{
    if (!QPrinterInfo::defaultPrinter().isNull())
        QSKIP("a printer is installed here");
    SystemPrintService service;
    QVERIFY(!service.hasPrinter());
    PrintDocument doc;
    doc.StartDoc();
    doc.Paragraph(QStringLiteral("Action Taken:"));
    QCOMPARE(service.print(doc),
             QStringLiteral("No printer is installed. Install a printer, then print again."));
    QCOMPARE(service.printerFont(QStringLiteral("Times New Roman")), std::nullopt);
}

QTEST_MAIN(TestSystemPrintService)
#include "tst_systemprintservice.moc"
