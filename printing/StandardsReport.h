#pragma once

#include <QDate>
#include <QString>
#include <QVariant>

class PrintDocument;
struct ActionAreaState;
struct Hinfo1;

// The standards status report "HIPAA Security Standards": one ruled table per group of
// standards with each specification's stored status, then the legend of the R/A marks and
// the date of printing. It draws into the print preview's document in a fixed
// Times New Roman, whatever the print font; of the print font it takes only the colour.
//
// The tables are fixed content held as data and drawn by one table printer. The layout
// marks (TableTopY, HeaderTopY, RowTopY, RowBottomY) live in ActionAreaState and carry the
// layout from one table to the next; the legend's y is handed to the date line through
// ScratchNumber, and each text goes through PrintText and PrintTextX, as the rest of the
// Action Area's printing expects.
//
// The report lays out its own pages: a table, or the legend with its date line, that
// would pass the bottom margin moves whole to the top of a new page; a block taller than
// a page is drawn all the same, so a build always ends.
class StandardsReport
{
public:
    // The four report boxes of the print options panel.
    struct Ticks
    {
        bool all = false;
        bool administrative = false;
        bool physical = false;
        bool technical = false;
    };

    // The report boxes on the panel, 0 "All Safeguards" then the three groups: caption
    // and top within their frame, in twips.
    static constexpr int BoxCount = 4;
    static QString boxCaption(int box);
    static int boxTop(int box);
    // "All Safeguards" and the groups exclude each other: the boxes a tick of box clears.
    static Ticks clearedBy(int box, const Ticks& ticks);
    // The print colour the report takes: the grid's text colour when one is set and not
    // black, else the colour of the document text.
    static quint32 printFontColor(const QVariant& gridTextColor, quint32 textColor);

    StandardsReport(PrintDocument& document, ActionAreaState& state, Hinfo1& hinfo);

    // Builds the whole report from the ticks into the emptied document. With no box
    // ticked the document is left empty.
    void PrintStandards(const Ticks& ticks, const QDate& today);

    // The tables and the legend, each from the current position of the started document.
    void PrintAdminTable();
    void PrintPhysicalTable();
    void PrintTechnicalTable();
    // The Organizational Requirements table and, below it, the Policies and Procedures
    // and Documentation table.
    void PrintOrgTables();
    void PrintLegend();

    // "Printed:  " and the date with the month's full name in the default language.
    static QString dateLine(const QDate& today);

    // The preview's colour for the report's text: the stored colour, except that white,
    // which would leave the paper blank, prints black.
    static quint32 textColorOf(quint32 printFontColor);

private:
    struct Table;
    enum class Opening
    {
        Title,        // always the first table: the report title above it
        TitleIfFirst, // under the table above, or with the title when it is the first
        Continue,     // under the table above, or at the current position
    };

    void printTable(const Table& table, Opening opening);
    void printTitle();
    // Prints one text as a line: from x, or centred on x in the current font.
    void printFrom(const QString& text, double x);
    void printCentred(const QString& text, double x);
    void printAt(const QString& text, double start);
    void fullWidthRule(double y);
    // Where a block that must not run past the bottom margin may start: the current y
    // when it fits below, else the top of a new page.
    void keepWhole(double height);
    double lineHeight(double points, bool bold);
    double pageWidth() const;

    PrintDocument& m_doc;
    ActionAreaState& m_state;
    Hinfo1& m_hinfo;
};
