#pragma once

#include "common/PrintSeams.h"

// The system's page-setup dialog and its default printer.
class SystemPrintService : public PrintService
{
public:
    bool hasPrinter() const override;
    bool pageSetup(PageSettings& settings) override;
    QString print(const PrintablePages& pages) override;
    std::optional<QString> printerFont(const QString& name) override;
};
