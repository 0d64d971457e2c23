#pragma once

// The printer seam: page setup and printing go through a PrintService so that every
// screen that prints runs headless under test. The real service (the system's page-setup
// dialog and its default printer) lives in platform/printing; tests hand in a fake.

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QString>
#include <optional>

class QPainter;

// Paper, orientation and margins of a page setup. Margins are in twips, measured from
// the paper's edges in the chosen orientation.
struct PageSettings
{
    int orientation = 0; // 0 portrait, 1 landscape
    QPageSize paper = QPageSize(QPageSize::Letter);
    double marginLeft = 1440;
    double marginTop = 1440;
    double marginRight = 1440;
    double marginBottom = 1440;
};

// Pages that can be printed: a print preview's document, seen by the printer seam
// without it knowing how the pages were made.
class PrintablePages
{
public:
    virtual ~PrintablePages() = default;
    virtual int pageCount() const = 0;
    // Paper and orientation of one page (pages of one document may differ); the margins
    // are those the page was laid out with.
    virtual QPageLayout pageLayout(int page) const = 0;
    // Draws one page with the painter's user unit being one twip, its origin the
    // paper's top-left corner. Only what goes on paper is drawn (no guide lines).
    virtual void renderPage(int page, QPainter& painter) const = 0;
    // The name a print job carries.
    virtual QString documentName() const = 0;
};

class PrintService
{
public:
    virtual ~PrintService() = default;

    // Whether the system has a default printer to print to.
    virtual bool hasPrinter() const = 0;

    // The modal page-setup dialog, preset from the settings. Returns false when the user
    // cancels; the settings are then left as they were.
    virtual bool pageSetup(PageSettings& settings) = 0;

    // Sends every page to the default printer. Returns an empty text when the pages went
    // to the printer, else the reason it failed (no printer, the printer refused the job),
    // written for the user.
    virtual QString print(const PrintablePages& pages) = 0;

    // Asks the default printer for a font by name and reads back the name of the font
    // it took; nullopt when there is no printer or it cannot offer the font.
    virtual std::optional<QString> printerFont(const QString& name) = 0;
};
