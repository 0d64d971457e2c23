#include "timeline/TimelineReport.h"

#include "common/DateLanguage.h"
#include "common/Hinfo1.h"
#include "common/PrintSeams.h"
#include "platform/printing/PrintDocument.h"
#include "timeline/TimelineRules.h"

#include <QFont>

#include <algorithm>
#include <cmath>

namespace {

constexpr double Margin = 100;
// The item starts this far right of the left margin, and keeps this far clear of the
// rule that ends its column.
constexpr double ItemIndent = 260;
constexpr double ItemClearance = 60;

// Column centres and separators as fractions of the page width, so that the table
// spreads over any paper and orientation.
constexpr double ItemHeadCentre = 5.2;
constexpr double ToDoCentre = 1.995;
constexpr double ActualCentre = 1.45;
constexpr double ReviewCentre = 1.124;
constexpr double Separators[] = {2.45, 1.685, 1.274, 1.266};

QString withoutTrailingBlanks(QString text)
{
    while (text.endsWith(u' '))
        text.chop(1);
    return text;
}

QString withoutLeadingBlanks(const QString& text)
{
    qsizetype first = 0;
    while (first < text.size() && text.at(first) == u' ')
        ++first;
    return text.mid(first);
}

} // namespace

TimelineReport::TimelineReport(PrintDocument& document, const TimelineCells& cells, Hinfo1& hinfo)
    : m_doc(document)
    , m_cells(cells)
    , m_hinfo(hinfo)
{
}

bool TimelineReport::hasItems(const TimelineCells& cells)
{
    for (int r = 1; r <= TimelineRules::ItemRows; ++r)
        if (!cells.text(r, 1).isEmpty())
            return true;
    return false;
}

void TimelineReport::choosePrintFont(const QFont& entryFont, PrintService* printer, Hinfo1& hinfo)
{
    const QString timesNewRoman = QStringLiteral("Times New Roman");
    const auto ask = [printer](const QString& name) -> std::optional<QString> {
        return printer ? printer->printerFont(name) : std::nullopt;
    };
    const QString family = entryFont.family();
    std::optional<QString> taken;
    if (family == QLatin1String("MS Sans Serif") || family == QLatin1String("MS Serif")) {
        taken = ask(timesNewRoman);
        hinfo.PrintFontSize = 12;
    } else {
        taken = ask(family);
    }
    if (!taken)
        taken = ask(timesNewRoman);
    hinfo.PrintFontName = taken ? *taken : QStringLiteral("Courier");
    hinfo.PrintFontBold = entryFont.bold();
    hinfo.PrintFontItalic = entryFont.italic();
    if (!(hinfo.PrintFontSize.toDouble() > 0))
        hinfo.PrintFontSize = 12;
}

QString TimelineReport::asOfLine(const QDate& today)
{
    return QStringLiteral("As of  ") + DateLanguage::write(today, DateLanguage::Form::LongPadded);
}

double TimelineReport::topY() const
{
    return m_doc.MarginTop() + 300;
}

double TimelineReport::bottomY() const
{
    return m_doc.PageHeight() - m_doc.MarginBottom() - 100;
}

void TimelineReport::rule(double x1, double y1, double x2, double y2)
{
    if (m_hinfo.PrintNoGridLines == 0)
        m_doc.DrawLine(x1, y1, x2, y2);
}

void TimelineReport::printCentred(const QString& text, double centre)
{
    m_hinfo.PrintText = text;
    const double x = centre - m_doc.TextWidth(text) / 2;
    m_hinfo.PrintTextX = QString::number(x);
    m_doc.setCurrentX(x);
    m_doc.Paragraph(text);
}

QStringList TimelineReport::itemLines(const QString& item) const
{
    const double left = m_doc.MarginLeft() + ItemIndent;
    const double width = m_doc.PageWidth() / Separators[0] - ItemClearance - left;
    QStringList lines;
    QString rest = item;
    while (m_doc.TextWidth(rest) > width) {
        qsizetype fit = 1;
        while (fit < rest.size() && m_doc.TextWidth(rest.left(fit + 1)) <= width)
            ++fit;
        // Break at the last blank that leaves words on this line; a word that fills the
        // line alone is broken where it reaches the edge.
        qsizetype cut = fit;
        if (fit < rest.size() && rest.at(fit) != u' ') {
            const qsizetype blank = rest.lastIndexOf(u' ', fit - 1);
            if (blank > 0 && !TimelineRules::isBlank(rest.left(blank)))
                cut = blank;
        }
        lines.append(withoutTrailingBlanks(rest.left(cut)));
        rest = withoutLeadingBlanks(rest.mid(cut));
    }
    if (!rest.isEmpty() || lines.isEmpty())
        lines.append(rest);
    return lines;
}

void TimelineReport::PrintTimeline(const QDate& today)
{
    m_doc.setPreview(true);
    m_doc.Clear();
    m_doc.setFontName(m_hinfo.PrintFontName.toString());
    m_fontSize = m_hinfo.PrintFontSize.toDouble();
    if (!(m_fontSize > 0))
        m_fontSize = 12;
    m_doc.setFontSize(m_fontSize);
    m_doc.setFontBold(m_hinfo.PrintFontBold.toBool());
    m_doc.setFontItalic(m_hinfo.PrintFontItalic.toBool());
    m_doc.setFontUnderline(m_hinfo.PrintFontUnderline.toBool());
    m_doc.setFontStrikethru(m_hinfo.PrintFontStrikethru.toBool());
    const quint32 color = m_hinfo.PrintFontColor.toUInt();
    m_doc.setTextColor(color);
    m_doc.setPenColor(color);
    m_doc.setMarginBottom(Margin);
    m_doc.setMarginTop(Margin);
    m_doc.setMarginLeft(Margin);
    m_doc.setMarginRight(Margin);
    // Rows are placed by the report's own break line; the document must not move one.
    m_doc.setAutoPageBreak(false);
    m_doc.StartDoc();

    bool printedAny = false;
    for (int r = 1; r <= TimelineRules::ItemRows; ++r) {
        if (m_cells.text(r, 1).isEmpty())
            continue;
        printedAny = true;
        const QStringList lines = itemLines(m_cells.text(r, 1));
        // A row of one line may start anywhere above the break line; a taller row must
        // end its last line there too, or it moves whole to the next page.
        const double extra = (lines.size() - 1) * m_doc.TextHeight(QStringLiteral("P"));
        bool freshHead = false;
        for (;;) {
            const double breakY = bottomY() - 2 * m_doc.TextWidth(QStringLiteral("P"));
            if (m_doc.CurrentY() <= m_doc.MarginTop() + 400) {
                printHead(today);
                freshHead = true;
            }
            // Under a head just printed the row stays, fitting or not: another page
            // would only repeat the head and never make room for it.
            if (!freshHead && m_doc.CurrentY() + extra >= breakY) {
                m_doc.NewPage();
                m_doc.setCurrentY(0);
                continue;
            }
            break;
        }
        printRow(r, lines);
    }
    m_doc.EndDoc();
    if (!printedAny)
        m_doc.Clear();
}

void TimelineReport::printHead(const QDate& today)
{
    const double pw = m_doc.PageWidth();
    const double top = topY();
    const double bottom = bottomY();
    m_doc.setCurrentY(top);
    rule(Margin, top, pw - Margin, top);
    rule(Margin, top, Margin, bottom);
    rule(pw - Margin, top, pw - Margin, bottom);

    m_doc.setFontSize(m_fontSize + 2);
    printCentred(QStringLiteral("Project Timeline/To Do List"), pw / 2);
    PrintAsOfDate(today);

    const double y1 = m_doc.CurrentY();
    rule(Margin, y1, pw - Margin, y1);
    for (double fraction : Separators)
        rule(pw / fraction, y1, pw / fraction, bottom);

    m_doc.setCurrentY(m_doc.CurrentY() + 30);
    m_doc.setFontSize(m_fontSize);
    const double rowTop = m_doc.CurrentY();
    printCentred(QStringLiteral("To Do Item"), pw / ItemHeadCentre);
    m_doc.setCurrentY(rowTop);
    printCentred(QStringLiteral("To Do Date"), pw / ToDoCentre);
    m_doc.setCurrentY(rowTop);
    printCentred(QStringLiteral("Actual Date"), pw / ActualCentre);
    m_doc.setCurrentY(rowTop);
    printCentred(QStringLiteral("Next Review Date"), pw / ReviewCentre);

    const double y2 = m_doc.CurrentY();
    rule(Margin, y2, pw - Margin, y2);
    rule(Margin, bottom, pw - Margin, bottom);
    m_doc.setCurrentY(m_doc.CurrentY() + 100);
}

void TimelineReport::PrintAsOfDate(const QDate& today)
{
    // A print font of 2 points or less still prints its date line, at the smallest size.
    m_doc.setFontSize(std::max(1.0, m_fontSize - 2));
    if (m_hinfo.PrintNoAsOfDate == 1) {
        m_doc.Paragraph(QString());
        return;
    }
    printCentred(asOfLine(today), m_doc.PageWidth() / 2);
}

void TimelineReport::printRow(int row, const QStringList& itemLines)
{
    const double pw = m_doc.PageWidth();
    const double top = std::round(m_doc.CurrentY());
    const double lineHeight = m_doc.TextHeight(QStringLiteral("P"));
    // No blanks fill the item out to the grid's 45 characters: in a wide font they
    // would run on over the dates.
    for (qsizetype i = 0; i < itemLines.size(); ++i) {
        m_doc.setCurrentY(top + i * lineHeight);
        m_doc.setCurrentX(m_doc.MarginLeft() + ItemIndent);
        m_doc.Text(itemLines.at(i));
    }

    const struct
    {
        int col;
        double centre;
    } cells[] = {{2, pw / ToDoCentre}, {3, pw / ActualCentre}, {4, 0}, {5, pw / ReviewCentre}};
    for (const auto& cell : cells) {
        m_doc.setCurrentY(top);
        const QString text = m_cells.text(row, cell.col);
        if (cell.centre > 0) {
            const double x = cell.centre - m_doc.TextWidth(text) / 2;
            m_hinfo.PrintTextX = QString::number(x);
            m_doc.setCurrentX(x);
        }
        m_doc.Paragraph(TimelineRules::isBlank(text) ? QString() : text);
    }
    // The next row starts under the item's last line.
    m_doc.setCurrentY(std::max(m_doc.CurrentY(), top + itemLines.size() * lineHeight));
}
