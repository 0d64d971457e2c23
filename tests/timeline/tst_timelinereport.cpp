// The to-do report drawn into a print document: the page head's positions, the two
// options, which rows print, other paper, many items over many pages, long items wrapped
// in their column, a print font too large for a page, and the PDF read back.

#include "common/Hinfo1.h"
#include "platform/printing/PdfExport.h"
#include "platform/printing/PrintDocument.h"
#include "platform/threed/FontSubstitutions.h"
#include "timeline/TimelineReport.h"
#include "timeline/TimelineRules.h"

#include "../platform/printing/FakePrintService.h"
#include "../platform/printing/PrintTestSupport.h"

#include <QTemporaryDir>
#include <QtTest>

#include <array>

namespace {

class Table : public TimelineCells
{
public:
    QList<std::array<QString, 5>> rows = QList<std::array<QString, 5>>(500);

    QString text(int row, int col) const override { return rows.at(row - 1)[col - 1]; }
    void setText(int row, int col, const QString& text) override { rows[row - 1][col - 1] = text; }
    QVariant cellColor(int, int) const override { return {}; }
    void setCellColor(int, int, const QVariant&) override {}
    void removeRow(int) override {}
    void insertRow(int) override {}

    void put(int row, const QString& item, const QString& toDo = {}, const QString& actual = {},
             const QString& review = {})
    {
        rows[row - 1] = {item, toDo, actual, QString(), review};
    }
};

const QDate Today(2021, 3, 5);
const QString Title = QStringLiteral("Project Timeline/To Do List");
const QString AsOf = QStringLiteral("As of  March 05, 2021");
const QStringList Heads{QStringLiteral("To Do Item"), QStringLiteral("To Do Date"), QStringLiteral("Actual Date"),
                        QStringLiteral("Next Review Date")};
const QList<double> HeadCentres{5.2, 1.995, 1.45, 1.124};
const QList<double> SeparatorFractions{2.45, 1.685, 1.274, 1.266};

void setFont(Hinfo1& hinfo, const QString& name, double size)
{
    hinfo.PrintFontName = name;
    hinfo.PrintFontSize = size;
    hinfo.PrintFontBold = false;
    hinfo.PrintFontItalic = false;
    hinfo.PrintFontUnderline = false;
    hinfo.PrintFontStrikethru = false;
    hinfo.PrintFontColor = 0x0000C0u;
}

QList<PrintItem> texts(const PrintPage& page)
{
    QList<PrintItem> out;
    for (const PrintItem& item : page.items)
        if (item.kind == PrintItem::Kind::Text)
            out.append(item);
    return out;
}

QList<PrintItem> lines(const PrintPage& page)
{
    QList<PrintItem> out;
    for (const PrintItem& item : page.items)
        if (item.kind == PrintItem::Kind::Line)
            out.append(item);
    return out;
}

const PrintItem* findText(const PrintPage& page, const QString& text)
{
    for (const PrintItem& item : page.items)
        if (item.kind == PrintItem::Kind::Text && item.text == text)
            return &item;
    return nullptr;
}

double centreOf(const PrintItem& item)
{
    return item.rect.left() + item.rect.width() / 2;
}

bool hasLine(const PrintPage& page, double x1, double y1, double x2, double y2)
{
    for (const PrintItem& item : lines(page)) {
        const QLineF& l = item.line;
        if (qAbs(l.x1() - x1) < 1 && qAbs(l.y1() - y1) < 1 && qAbs(l.x2() - x2) < 1 && qAbs(l.y2() - y2) < 1)
            return true;
    }
    return false;
}

// The texts printed at the item column's left edge on a page, top to bottom.
QList<PrintItem> itemColumn(const PrintPage& page)
{
    QList<PrintItem> out;
    for (const PrintItem& item : texts(page))
        if (item.rect.left() == 360)
            out.append(item);
    return out;
}

// Where a text stands in the document: its page and the item, or page -1.
std::pair<int, const PrintItem*> locate(const PrintDocument& doc, const QString& text)
{
    for (int p = 0; p < doc.PageCount(); ++p)
        if (const PrintItem* item = findText(doc.page(p), text))
            return {p, item};
    return {-1, nullptr};
}

} // namespace

class TestTimelineReport : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        installFontSubstitutions();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }

    // Three items on letter paper: the head, the rules and the rows where they belong.
    void threeItems()
    {
        PrintDocument doc;
        // The page setup's margins are set before; the report uses its own.
        doc.setMarginLeft(1440);
        doc.setMarginTop(1440);
        Table table;
        table.put(1, "Review logs", "03/10/2021", "", "04/10/2021");
        table.put(2, "Train staff", "03/12/2021", "03/11/2021", "");
        table.put(3, "Risk analysis", "", "", "06/01/2021");
        Hinfo1 hinfo;
        setFont(hinfo, "Times New Roman", 12);
        TimelineReport(doc, table, hinfo).PrintTimeline(Today);

        QCOMPARE(doc.PageCount(), 1);
        const PrintPage& page = doc.page(0);
        const double pw = doc.PageWidth();
        QCOMPARE(pw, 12240.0);
        const double bottom = doc.PageHeight() - 200;
        QCOMPARE(page.margins, QMarginsF(100, 100, 100, 100));

        const PrintItem* title = findText(page, Title);
        QVERIFY(title);
        QCOMPARE(title->rect.top(), 400.0);
        QVERIFY(qAbs(centreOf(*title) - pw / 2) < 1);
        QCOMPARE(title->font.pointSizeF(), 14.0);
        QCOMPARE(title->color, QColor(0xC0, 0, 0));
        const PrintItem* date = findText(page, AsOf);
        QVERIFY(date);
        QVERIFY(qAbs(centreOf(*date) - pw / 2) < 1);
        QCOMPARE(date->font.pointSizeF(), 10.0);
        QCOMPARE(date->rect.top(), title->rect.bottom());
        const double y1 = date->rect.bottom();

        double headTop = -1;
        for (int i = 0; i < Heads.size(); ++i) {
            const PrintItem* head = findText(page, Heads[i]);
            QVERIFY2(head, qPrintable(Heads[i]));
            QVERIFY2(qAbs(centreOf(*head) - pw / HeadCentres[i]) < 1, qPrintable(Heads[i]));
            QCOMPARE(head->font.pointSizeF(), 12.0);
            if (headTop < 0)
                headTop = head->rect.top();
            QCOMPARE(head->rect.top(), headTop);
        }
        QCOMPARE(headTop, y1 + 30);
        const double y2 = findText(page, Heads[0])->rect.bottom();

        QVERIFY(hasLine(page, 100, 400, pw - 100, 400));
        QVERIFY(hasLine(page, 100, 400, 100, bottom));
        QVERIFY(hasLine(page, pw - 100, 400, pw - 100, bottom));
        QVERIFY(hasLine(page, 100, y1, pw - 100, y1));
        for (double f : SeparatorFractions)
            QVERIFY2(hasLine(page, pw / f, y1, pw / f, bottom), qPrintable(QString::number(f)));
        QVERIFY(hasLine(page, 100, y2, pw - 100, y2));
        QVERIFY(hasLine(page, 100, bottom, pw - 100, bottom));
        QCOMPARE(lines(page).size(), 10);
        for (const PrintItem& l : lines(page))
            QCOMPARE(l.color, QColor(0xC0, 0, 0));

        // Rows: the item at 360, the dates centred on their columns, one line each.
        const PrintItem* first = findText(page, "Review logs");
        QVERIFY(first);
        QCOMPARE(first->rect.left(), 360.0);
        QCOMPARE(first->rect.top(), std::round(y2 + 100));
        const PrintItem* toDo = findText(page, "03/10/2021");
        QVERIFY(toDo);
        QVERIFY(qAbs(centreOf(*toDo) - pw / 1.995) < 1);
        QCOMPARE(toDo->rect.top(), first->rect.top());
        const PrintItem* actual = findText(page, "03/11/2021");
        QVERIFY(actual && qAbs(centreOf(*actual) - pw / 1.45) < 1);
        const PrintItem* review = findText(page, "06/01/2021");
        QVERIFY(review && qAbs(centreOf(*review) - pw / 1.124) < 1);
        const PrintItem* second = findText(page, "Train staff");
        const PrintItem* third = findText(page, "Risk analysis");
        QVERIFY(second && third);
        QCOMPARE(second->rect.top(), first->rect.top() + first->rect.height());
        QCOMPARE(third->rect.top(), second->rect.top() + second->rect.height());
    }

    // The two boxes: date line and rules each on their own, positions unchanged.
    void options_data()
    {
        QTest::addColumn<int>("noDate");
        QTest::addColumn<int>("noLines");
        QTest::addColumn<int>("lineCount");
        QTest::newRow("both on") << 0 << 0 << 10;
        QTest::newRow("date off") << 1 << 0 << 10;
        QTest::newRow("lines off") << 0 << 1 << 0;
        QTest::newRow("both off") << 1 << 1 << 0;
    }
    void options()
    {
        QFETCH(int, noDate);
        QFETCH(int, noLines);
        QFETCH(int, lineCount);
        Table table;
        table.put(1, "Review logs", "03/10/2021");
        Hinfo1 hinfo;
        setFont(hinfo, "Times New Roman", 12);

        PrintDocument reference;
        TimelineReport(reference, table, hinfo).PrintTimeline(Today);

        hinfo.PrintNoAsOfDate = noDate;
        hinfo.PrintNoGridLines = noLines;
        PrintDocument doc;
        TimelineReport(doc, table, hinfo).PrintTimeline(Today);
        const PrintPage& page = doc.page(0);
        QCOMPARE(lines(page).size(), lineCount);
        QCOMPARE(findText(page, AsOf) != nullptr, noDate == 0);
        // Everything else stands where it stands with both boxes checked: the empty date
        // line keeps its height.
        for (const QString& text : QStringList{Title, Heads[0], Heads[3], "Review logs", "03/10/2021"}) {
            QVERIFY2(findText(page, text), qPrintable(text));
            QCOMPARE(findText(page, text)->rect, findText(reference.page(0), text)->rect);
        }
        if (noDate == 1 && noLines == 0) {
            const double y1 = findText(page, Heads[0])->rect.top() - 30;
            QVERIFY(hasLine(page, 100, y1, doc.PageWidth() - 100, y1));
        }
    }

    // An empty item skips its row, dates and all; an item of blanks prints; a rebuild
    // starts afresh; a grid without items gives an empty document.
    void whichRows()
    {
        Table table;
        table.put(1, "First", "01/01/2021");
        table.put(2, "", "02/02/2021", "", "03/03/2021");
        table.put(3, "   ", "04/04/2021");
        table.put(4, "Last");
        Hinfo1 hinfo;
        setFont(hinfo, "Times New Roman", 12);
        PrintDocument doc;
        TimelineReport report(doc, table, hinfo);
        report.PrintTimeline(Today);
        report.PrintTimeline(Today);
        QCOMPARE(doc.PageCount(), 1);
        const PrintPage& page = doc.page(0);
        QVERIFY(!findText(page, "02/02/2021"));
        QVERIFY(!findText(page, "03/03/2021"));
        const PrintItem* blank = findText(page, "   ");
        QVERIFY(blank);
        QVERIFY(findText(page, "04/04/2021"));
        QCOMPARE(findText(page, "First")->rect.bottom(), blank->rect.top());
        QCOMPARE(blank->rect.bottom(), findText(page, "Last")->rect.top());
        int titles = 0;
        for (const PrintItem& item : texts(page))
            titles += item.text == Title;
        QCOMPARE(titles, 1);

        Table empty;
        empty.put(7, "", "01/01/2021");
        PrintDocument none;
        TimelineReport(none, empty, hinfo).PrintTimeline(Today);
        int items = 0;
        for (const PrintPage& p : none.pages())
            items += p.items.size();
        QCOMPARE(items, 0);
    }

    // Landscape: every position follows the wider page.
    void landscape()
    {
        Table table;
        table.put(1, "Review logs", "03/10/2021", "", "04/10/2021");
        Hinfo1 hinfo;
        setFont(hinfo, "Times New Roman", 12);
        PrintDocument doc;
        doc.setPageOrientation(1);
        doc.setMarginRight(2000);
        TimelineReport(doc, table, hinfo).PrintTimeline(Today);
        const PrintPage& page = doc.page(0);
        const double pw = doc.PageWidth();
        QCOMPARE(pw, 15840.0);
        QVERIFY(qAbs(centreOf(*findText(page, Title)) - pw / 2) < 1);
        QVERIFY(qAbs(centreOf(*findText(page, Heads[3])) - pw / 1.124) < 1);
        QVERIFY(qAbs(centreOf(*findText(page, "04/10/2021")) - pw / 1.124) < 1);
        QVERIFY(hasLine(page, pw - 100, 400, pw - 100, doc.PageHeight() - 200));
        const double y1 = findText(page, AsOf)->rect.bottom();
        QVERIFY(hasLine(page, pw / 1.266, y1, pw / 1.266, doc.PageHeight() - 200));
    }

    // 500 items: every page headed and framed, each item once, in order, none below the
    // break line.
    void fullGrid()
    {
        Table table;
        for (int r = 1; r <= 500; ++r)
            table.put(r, QStringLiteral("Item %1").arg(r), "03/10/2021");
        Hinfo1 hinfo;
        setFont(hinfo, "Times New Roman", 12);
        PrintDocument doc;
        TimelineReport(doc, table, hinfo).PrintTimeline(Today);
        QVERIFY(doc.PageCount() > 5);
        doc.setFontSize(12);
        const double breakY = doc.PageHeight() - 200 - 2 * doc.TextWidth("P");
        int next = 1;
        for (const PrintPage& page : doc.pages()) {
            QVERIFY(findText(page, Title));
            QVERIFY(findText(page, AsOf));
            QVERIFY(findText(page, Heads[2]));
            QCOMPARE(lines(page).size(), 10);
            for (const PrintItem& item : texts(page)) {
                if (!item.text.startsWith("Item "))
                    continue;
                QCOMPARE(item.text, QStringLiteral("Item %1").arg(next));
                QVERIFY(item.rect.top() < breakY);
                ++next;
            }
        }
        QCOMPARE(next, 501);
    }

    // Items longer than their column in Courier 12, which holds 31 of its characters
    // clear of the rule: each wraps at its blanks (a word longer than the column where
    // it reaches the edge) on lines of its own under the first, its dates stay on the
    // row's first line, and the rows below move down by the extra lines. A row that no
    // longer fits at a page's foot moves whole to the next page.
    void longItemsWrap_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<bool>("atFoot");
        const QString fills = QStringLiteral("Check the backup tapes monthly.");
        const QString over = QStringLiteral("Check all the backup tapes today");
        const QString full = QStringLiteral("Review audit logs on every server and laptop.");
        const QString word = QStringLiteral("Workstation-encryption-key-rotation-procedure");
        QTest::newRow("short") << "Review logs" << QStringList{"Review logs"} << false;
        QTest::newRow("fills the column") << fills << QStringList{fills} << false;
        QTest::newRow("a character over")
            << over << QStringList{"Check all the backup tapes", "today"} << false;
        QTest::newRow("45 characters")
            << full << QStringList{"Review audit logs on every", "server and laptop."} << false;
        QTest::newRow("one long word")
            << word << QStringList{"Workstation-encryption-key-rota", "tion-procedure"} << false;
        QTest::newRow("blanks kept inside a line")
            << "Back  up   then  verify  the  copies  offsite"
            << QStringList{"Back  up   then  verify  the", "copies  offsite"} << false;
        QTest::newRow("short at a page's foot") << "Review logs" << QStringList{"Review logs"} << true;
        QTest::newRow("45 characters at a page's foot")
            << full << QStringList{"Review audit logs on every", "server and laptop."} << true;
    }
    void longItemsWrap()
    {
        QFETCH(QString, item);
        QFETCH(QStringList, lines);
        QFETCH(bool, atFoot);
        // Each row's to-do date names it, so that a row is found wherever it moved.
        auto dateOf = [](int row) { return QStringLiteral("%1/10/2021").arg(row, 2, 10, QLatin1Char('0')); };
        Table table;
        const int rows = 80;
        for (int r = 1; r <= rows; ++r)
            table.put(r, QStringLiteral("Item %1").arg(r), dateOf(r), "", "12/31/2021");
        Hinfo1 hinfo;
        setFont(hinfo, "Courier", 12);

        PrintDocument before;
        TimelineReport(before, table, hinfo).PrintTimeline(Today);
        QVERIFY(before.PageCount() >= 2);
        // The last row on the first page stands at its foot.
        const int footRow = itemColumn(before.page(0)).size();
        const int target = atFoot ? footRow : 3;
        table.put(target, item, dateOf(target), "", "12/31/2021");

        PrintDocument doc;
        TimelineReport(doc, table, hinfo).PrintTimeline(Today);
        const double pw = doc.PageWidth();
        const double nextColumn = pw / 2.45;
        for (const PrintPage& page : doc.pages())
            for (const PrintItem& text : itemColumn(page))
                QVERIFY2(
                    text.rect.right() <= nextColumn,
                    qPrintable(QStringLiteral("\"%1\" ends at %2").arg(text.text).arg(text.rect.right())));

        const auto [page, date] = locate(doc, dateOf(target));
        QVERIFY(date);
        const double lineHeight = date->rect.height();
        QList<PrintItem> shown;
        for (const PrintItem& text : itemColumn(doc.page(page)))
            if (text.rect.top() >= date->rect.top() &&
                text.rect.top() < date->rect.top() + lines.size() * lineHeight)
                shown.append(text);
        QStringList shownLines;
        for (int i = 0; i < shown.size(); ++i) {
            shownLines << shown[i].text;
            QCOMPARE(shown[i].rect.top(), date->rect.top() + i * lineHeight);
        }
        QCOMPARE(shownLines, lines);

        // The row before stays where it stood; the row after starts under the last line,
        // on the same page unless the row closes it.
        const auto [previousPage, previous] = locate(doc, dateOf(target - 1));
        const auto [previousPageBefore, previousBefore] = locate(before, dateOf(target - 1));
        QCOMPARE(previousPage, previousPageBefore);
        QCOMPARE(previous->rect, previousBefore->rect);
        const auto [nextPage, next] = locate(doc, dateOf(target + 1));
        QVERIFY(next);
        // (A row starts on a whole twip.)
        if (nextPage == page)
            QVERIFY(qAbs(next->rect.top() - (date->rect.top() + lines.size() * lineHeight)) <= 0.5);
        else
            QVERIFY(atFoot);

        if (!atFoot) {
            QCOMPARE(page, 0);
            QCOMPARE(date->rect, locate(before, dateOf(target)).second->rect);
            return;
        }
        doc.setFontSize(12);
        const double breakY = doc.PageHeight() - 200 - 2 * doc.TextWidth("P");
        if (lines.size() == 1) {
            // It fits where it stood.
            QCOMPARE(page, 0);
            QCOMPARE(date->rect, locate(before, dateOf(target)).second->rect);
        } else {
            // Its last line would pass the break line: the whole row opens the next page,
            // at the first row's place under the head.
            QVERIFY(locate(before, dateOf(target)).second->rect.top() + (lines.size() - 1) * lineHeight >=
                    breakY);
            QCOMPARE(page, 1);
            QCOMPARE(date->rect.top(), locate(doc, dateOf(1)).second->rect.top());
            QCOMPARE(itemColumn(doc.page(0)).size(), footRow - 1);
        }
        QVERIFY(shown.last().rect.top() < breakY);
    }

    // A font too large for any row to fit still ends, one row under each head.
    void hugeFont()
    {
        Table table;
        for (int r = 1; r <= 3; ++r)
            table.put(r, QStringLiteral("Item %1").arg(r));
        Hinfo1 hinfo;
        setFont(hinfo, "Times New Roman", 200);
        PrintDocument doc;
        TimelineReport(doc, table, hinfo).PrintTimeline(Today);
        QCOMPARE(doc.PageCount(), 3);
        for (int p = 0; p < 3; ++p) {
            QVERIFY(findText(doc.page(p), Title));
            // Wider than its column even letter by letter, the item still prints whole.
            QString item;
            for (const PrintItem& text : itemColumn(doc.page(p)))
                item += text.text;
            QCOMPARE(item, QStringLiteral("Item%1").arg(p + 1));
        }
    }

    // The print font taken from the entry box's font through the printer.
    void printFont_data()
    {
        QTest::addColumn<QString>("entryFamily");
        QTest::addColumn<bool>("printer");
        QTest::addColumn<double>("heldSize");
        QTest::addColumn<QString>("name");
        QTest::addColumn<double>("size");
        QTest::newRow("old sans serif") << "MS Sans Serif" << true << 9.0 << "Times New Roman" << 12.0;
        QTest::newRow("old serif") << "MS Serif" << true << 20.0 << "Times New Roman" << 12.0;
        QTest::newRow("offered font keeps size") << "Arial" << true << 9.0 << "Arial" << 9.0;
        QTest::newRow("not offered") << "Fancy Script" << true << 14.0 << "Times New Roman" << 14.0;
        QTest::newRow("no printer") << "Arial" << false << 10.0 << "Courier" << 10.0;
        QTest::newRow("size not positive") << "Arial" << true << 0.0 << "Arial" << 12.0;
    }
    void printFont()
    {
        QFETCH(QString, entryFamily);
        QFETCH(bool, printer);
        QFETCH(double, heldSize);
        QFETCH(QString, name);
        QFETCH(double, size);
        FakePrintService service;
        service.printerInstalled = printer;
        QFont entry(entryFamily);
        entry.setBold(true);
        entry.setItalic(false);
        Hinfo1 hinfo;
        hinfo.PrintFontSize = heldSize;
        hinfo.PrintFontItalic = true;
        TimelineReport::choosePrintFont(entry, &service, hinfo);
        QCOMPARE(hinfo.PrintFontName.toString(), name);
        QCOMPARE(hinfo.PrintFontSize.toDouble(), size);
        QCOMPARE(hinfo.PrintFontBold.toBool(), true);
        QCOMPARE(hinfo.PrintFontItalic.toBool(), false);

        Table table;
        QVERIFY(!TimelineReport::hasItems(table));
        table.put(500, " ");
        QVERIFY(TimelineReport::hasItems(table));
    }

    void pdfReadBack()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QFAIL("pdftotext is missing (poppler-utils)");
        Table table;
        table.put(1, "Review logs", "03/10/2021", "", "04/10/2021");
        table.put(2, "Train staff", "03/12/2021");
        Hinfo1 hinfo;
        setFont(hinfo, "Times New Roman", 12);
        PrintDocument doc;
        TimelineReport(doc, table, hinfo).PrintTimeline(Today);
        QTemporaryDir dir;
        const QString path = dir.filePath("report.pdf");
        QVERIFY(writePdf(doc, path));
        const QString text = PrintTest::runTool("pdftotext", {"-layout", path, "-"});
        for (const QString& expected : QStringList{Title, "As of", "March 05, 2021", "To Do Item", "Next Review Date", "Review logs",
                                                   "Train staff", "03/10/2021", "04/10/2021", "03/12/2021"})
            QVERIFY2(text.contains(expected), qPrintable(expected + " in\n" + text));
    }

    // Under a desktop language whose names the program's dates do not speak, the date
    // line is the English one, drawn in the report's own fonts: no other face comes into
    // the PDF to draw letters those fonts lack.
    void dateLineUnderEveryDesktop_data()
    {
        QTest::addColumn<QLocale>("desktop");
        QTest::newRow("Hindi") << QLocale(QLocale::Hindi, QLocale::India);
        QTest::newRow("Thai") << QLocale(QLocale::Thai, QLocale::Thailand);
        QTest::newRow("Arabic") << QLocale(QLocale::Arabic, QLocale::Egypt);
        QTest::newRow("Japanese") << QLocale(QLocale::Japanese, QLocale::Japan);
    }

    void dateLineUnderEveryDesktop()
    {
        QFETCH(QLocale, desktop);
        if (QStandardPaths::findExecutable(QStringLiteral("pdffonts")).isEmpty())
            QFAIL("pdffonts is missing (poppler-utils)");
        const auto restore =
            qScopeGuard([] { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); });
        QTemporaryDir dir;
        auto print = [&](const QString& name) {
            Table table;
            table.put(1, "Review logs", "03/10/2021");
            Hinfo1 hinfo;
            setFont(hinfo, "Times New Roman", 12);
            PrintDocument doc;
            TimelineReport(doc, table, hinfo).PrintTimeline(Today);
            const QString path = dir.filePath(name);
            return std::pair{findText(doc.page(0), AsOf) != nullptr, writePdf(doc, path) ? path : QString()};
        };
        const auto [englishLine, english] = print("english.pdf");
        QVERIFY(englishLine && !english.isEmpty());
        QLocale::setDefault(desktop);
        const auto [line, path] = print("desktop.pdf");
        QVERIFY(line);
        QVERIFY(!path.isEmpty());
        const QString text = PrintTest::runTool("pdftotext", {"-layout", path, "-"});
        QVERIFY2(text.simplified().contains("As of March 05, 2021"), qPrintable(text));
        // The fonts' list without its head; the names carry a subset's tag each run.
        auto faces = [](const QString& pdf) {
            QStringList names;
            for (const QString& row : PrintTest::runTool("pdffonts", {pdf}).split(u'\n').mid(2)) {
                const QString name = row.section(u' ', 0, 0);
                if (!name.isEmpty())
                    names.append(name.mid(name.indexOf(u'+') + 1));
            }
            names.sort();
            return names;
        };
        QCOMPARE(faces(path), faces(english));
    }
};

QTEST_MAIN(TestTimelineReport)
#include "tst_timelinereport.moc"
