#pragma once

#include "WorkAreaRun.h"

#include "platform/grid/VSFlexGrid.h"

#include <QCalendarWidget>
#include <QLineEdit>
#include <QTableWidget>

// The Action Area with the project timeline on show, and what its tests need to read and
// write the grid and its files.

// A TODOActv.FIL or TODONAME.FIL of these items, one quoted line each.
inline QByteArray listFile(const QStringList& items)
{
    QByteArray out;
    for (const QString& item : items)
        out += '"' + item.toLatin1() + "\"\r\n";
    return out;
}

// The rows as the file holds them, "item|to-do|actual|review" each; 500 rows in all.
inline QByteArray timelineFile(const QStringList& rows)
{
    QStringList items;
    for (int r = 0; r < 500; ++r) {
        const QStringList parts = r < rows.size() ? rows.at(r).split(u'|') : QStringList();
        items << parts.value(0) << parts.value(1) << parts.value(2) << QString() << parts.value(3);
    }
    return listFile(items);
}

// The grid's rows 1 to count as "item|to-do|actual|review" (column 4 shown only when it
// holds text, as "item|to-do|actual|<4>|review").
inline QStringList gridRows(const VSFlexGrid& grid, int count)
{
    QStringList rows;
    for (int r = 1; r <= count; ++r) {
        QStringList parts{grid.textMatrix(r, 1), grid.textMatrix(r, 2), grid.textMatrix(r, 3)};
        if (!grid.textMatrix(r, 4).isEmpty())
            parts << u'<' + grid.textMatrix(r, 4) + u'>';
        parts << grid.textMatrix(r, 5);
        rows.append(parts.join(u'|'));
    }
    return rows;
}

// Rows after `from` that hold any text.
inline int filledRowsFrom(const VSFlexGrid& grid, int from)
{
    int n = 0;
    for (int r = from; r < grid.rows(); ++r) {
        for (int c = 1; c <= 5; ++c) {
            if (!grid.textMatrix(r, c).isEmpty()) {
                ++n;
                break;
            }
        }
    }
    return n;
}

// A row's five cell colours: R red, Y yellow, - none, else the value.
inline QString rowColours(const VSFlexGrid& grid, int row)
{
    QString out;
    for (int c = 1; c <= 5; ++c) {
        const auto v = grid.cellBackColor(row, c);
        out += !v ? QStringLiteral("-") : *v == 255 ? QStringLiteral("R") : *v == 65535 ? QStringLiteral("Y")
                                                                                        : QStringLiteral("N");
    }
    return out;
}

struct TimelineRun : WorkAreaRun
{
    explicit TimelineRun(const QByteArray& file = {}, const QDate& today = QDate(2024, 3, 10))
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        fakes.clock.set(QDateTime(today, QTime(10, 0)));
        if (!file.isNull())
            tmp.put(QStringLiteral("TODOActv.FIL"), file);
    }

    WorkArea1& w() { return *area; }
    VSFlexGrid& grid() { return *area->VSGd2; }

    // Begin, then "Project Timeline ".
    void enter()
    {
        open();
        area->SSCommand11[1]->setValue(true);
    }

    // The user's click on a cell, scrolled into view first.
    void click(int row, int col)
    {
        grid().showCell(row, col);
        QTableWidget* table = grid().table();
        const QRect cell = table->visualRect(table->model()->index(row - 1, col - 1));
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
    }

    // The open cell editor.
    QLineEdit* editor()
    {
        for (QLineEdit* e : grid().table()->findChildren<QLineEdit*>()) {
            if (e->isVisible())
                return e;
        }
        return nullptr;
    }

    // A cell clicked, its editor opened with F2 and the words typed at the end of its text,
    // with no Enter: the editor stays open. Null when no editor opened.
    QLineEdit* typeIntoOpenCell(int row, int col, const QString& words)
    {
        click(row, col);
        QTest::keyClick(grid().table(), Qt::Key_F2);
        QLineEdit* open = editor();
        if (!open)
            return nullptr;
        open->setFocus();
        open->end(false);
        QTest::keyClicks(open, words);
        return open;
    }

    // What a press of "&Save" with DirtyFlag set writes.
    QByteArray savedBytes()
    {
        area->state().DirtyFlag = 1;
        fakes.prompts.expect(PromptIcon::Information, QStringLiteral("File Save Command"),
                             QStringLiteral("Project Timeline/To Do List Has Been Saved/Updated!"));
        area->SSCommand19[5]->setValue(true);
        return tmp.bytes(QStringLiteral("TODOActv.FIL"));
    }
};
