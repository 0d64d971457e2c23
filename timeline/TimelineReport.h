#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

class PrintDocument;
class PrintService;
class QFont;
class TimelineCells;
struct Hinfo1;

// The to-do report "Project Timeline/To Do List": the timeline grid as a ruled table in
// the print font, drawn into the print preview's document. The caller sets the print
// font and the two options (PrintNoAsOfDate, PrintNoGridLines) in Hinfo1 beforehand.
//
// The report lays out its own pages with the document's automatic break switched off.
// An item wider than its column wraps inside it, and its row grows by the extra lines;
// the dates stay on the row's first line. A row whose last line would start at or below
// the break line moves whole to the next page under a fresh head; a row that does not
// fit even there is printed under that head all the same, so a build always ends
// whatever the font size.
class TimelineReport
{
public:
    TimelineReport(PrintDocument& document, const TimelineCells& cells, Hinfo1& hinfo);

    // Builds the whole report into the emptied document. A grid without items leaves a
    // document without content.
    void PrintTimeline(const QDate& today);
    // The date line at the current position, 2 points under the print font; an empty
    // line when the date is switched off.
    void PrintAsOfDate(const QDate& today);

    // Whether the grid holds an item to print: a row whose item is not empty.
    static bool hasItems(const TimelineCells& cells);

    // The print font from the entry box's font, as the printer can offer it: the old
    // screen fonts ask for Times New Roman at 12; another font is asked for by name and
    // keeps the size held; a font the printer cannot offer falls back to Times New Roman,
    // and without a printer to Courier. Bold and italic follow the entry box; a size
    // that is not positive becomes 12.
    static void choosePrintFont(const QFont& entryFont, PrintService* printer, Hinfo1& hinfo);

    // "As of  " and the date with the month's full name: "As of  March 05, 2021".
    static QString asOfLine(const QDate& today);

private:
    void printHead(const QDate& today);
    QStringList itemLines(const QString& item) const;
    void printRow(int row, const QStringList& itemLines);
    void printCentred(const QString& text, double centre);
    void rule(double x1, double y1, double x2, double y2);
    double topY() const;
    double bottomY() const;

    PrintDocument& m_doc;
    const TimelineCells& m_cells;
    Hinfo1& m_hinfo;
    double m_fontSize = 12;
};
