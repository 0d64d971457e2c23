#include "platform/grid/VSFlexGrid.h"

#include <QHeaderView>
#include <QTableWidget>
#include <QtTest>

// The grid as the screens address it: cells by row and column with the fixed title row
// and column included in the numbering.
class TestFlexGrid : public QObject
{
    Q_OBJECT
private slots:
    void countsIncludeTheFixedRowAndColumn();
    void textByRowAndColumn();
    void switchingTheFixedColumnKeepsTextsInPlace();
    void shrinkingDropsCellsAndGrowingAddsEmptyOnes();
    void currentCell();
    void widthsAndHeightsInTwips();
    void alignmentCodes_data();
    void alignmentCodes();
    void colours();
};

void TestFlexGrid::countsIncludeTheFixedRowAndColumn()
{
    VSFlexGrid grid;
    QCOMPARE(grid.fixedRows(), 1);
    QCOMPARE(grid.fixedCols(), 1);
    grid.setRows(501);
    grid.setCols(6);
    QCOMPARE(grid.rows(), 501);
    QCOMPARE(grid.cols(), 6);
    // The scrolling part holds the rest.
    QCOMPARE(grid.table()->rowCount(), 500);
    QCOMPARE(grid.table()->columnCount(), 5);
    // Never below the fixed ones.
    grid.setRows(0);
    QCOMPARE(grid.rows(), 1);
    grid.setFixedCols(0);
    grid.setFixedRows(3);
    QCOMPARE(grid.fixedRows(), 1);
    QCOMPARE(grid.fixedCols(), 0);
}

void TestFlexGrid::textByRowAndColumn()
{
    VSFlexGrid grid;
    grid.setRows(3);
    grid.setCols(3);
    const QString texts[3][3] = {{"corner", "Title 1", "Title 2"}, {"r1", "a", "b"}, {"r2", "c", "d"}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            grid.setTextMatrix(r, c, texts[r][c]);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            QCOMPARE(grid.textMatrix(r, c), texts[r][c]);

    // The title row is the column header, the title column the row header.
    QCOMPARE(grid.table()->horizontalHeaderItem(0)->text(), QStringLiteral("Title 1"));
    QCOMPARE(grid.table()->verticalHeaderItem(1)->text(), QStringLiteral("r2"));
    QCOMPARE(grid.table()->item(1, 1)->text(), QStringLiteral("d"));

    // Outside the grid: nothing read, nothing written.
    grid.setTextMatrix(3, 0, QStringLiteral("x"));
    grid.setTextMatrix(0, -1, QStringLiteral("x"));
    QCOMPARE(grid.textMatrix(3, 0), QString());
    QCOMPARE(grid.textMatrix(-1, 2), QString());
    QCOMPARE(grid.rows(), 3);

    // A title never written shows empty, not the header's own numbering.
    grid.setCols(4);
    QCOMPARE(grid.textMatrix(0, 3), QString());
}

void TestFlexGrid::switchingTheFixedColumnKeepsTextsInPlace()
{
    VSFlexGrid grid;
    grid.setRows(2);
    grid.setCols(3);
    grid.setTextMatrix(0, 0, QStringLiteral("Standards"));
    grid.setTextMatrix(0, 2, QStringLiteral("Section"));
    grid.setTextMatrix(1, 0, QStringLiteral("Evaluation"));
    grid.setTextMatrix(1, 2, QStringLiteral("164.308(a)(8)"));
    grid.setFixedCols(0);
    QCOMPARE(grid.cols(), 3);
    QCOMPARE(grid.textMatrix(0, 0), QStringLiteral("Standards"));
    QCOMPARE(grid.textMatrix(0, 2), QStringLiteral("Section"));
    QCOMPARE(grid.textMatrix(1, 0), QStringLiteral("Evaluation"));
    QCOMPARE(grid.textMatrix(1, 2), QStringLiteral("164.308(a)(8)"));
    QVERIFY(grid.table()->verticalHeader()->isHidden());
    QCOMPARE(grid.table()->item(0, 0)->text(), QStringLiteral("Evaluation"));
}

void TestFlexGrid::shrinkingDropsCellsAndGrowingAddsEmptyOnes()
{
    VSFlexGrid grid;
    grid.setRows(4);
    grid.setCols(2);
    grid.setTextMatrix(3, 1, QStringLiteral("last"));
    grid.setTextMatrix(1, 1, QStringLiteral("first"));
    grid.setRows(2);
    grid.setRows(4);
    QCOMPARE(grid.textMatrix(3, 1), QString());
    QCOMPARE(grid.textMatrix(1, 1), QStringLiteral("first"));
}

void TestFlexGrid::currentCell()
{
    VSFlexGrid grid;
    grid.setRows(5);
    grid.setCols(5);
    grid.setRow(3);
    grid.setCol(2);
    QCOMPARE(grid.row(), 3);
    QCOMPARE(grid.col(), 2);
    QCOMPARE(grid.table()->currentRow(), 2);
    QCOMPARE(grid.table()->currentColumn(), 1);
    grid.setText(QStringLiteral("here"));
    QCOMPARE(grid.textMatrix(3, 2), QStringLiteral("here"));

    // The title row can be the current cell for code that writes the titles.
    grid.setRow(0);
    grid.setCol(0);
    grid.setText(QStringLiteral("corner"));
    QCOMPARE(grid.textMatrix(0, 0), QStringLiteral("corner"));

    // Outside the grid the current cell stays.
    grid.setRow(5);
    grid.setCol(-1);
    QCOMPARE(grid.row(), 0);
    QCOMPARE(grid.col(), 0);

    // Cutting the grid below the current row moves it to the last row.
    grid.setRow(4);
    grid.setRows(3);
    QCOMPARE(grid.row(), 2);
}

void TestFlexGrid::widthsAndHeightsInTwips()
{
    VSFlexGrid grid;
    grid.setRows(3);
    grid.setCols(6);
    // Widths that are not whole pixels read back as they were set.
    const int widths[6] = {213, 4828, 1704, 568, 71, 3408};
    for (int c = 0; c < 6; ++c)
        grid.setColWidth(c, widths[c]);
    for (int c = 0; c < 6; ++c)
        QCOMPARE(grid.colWidth(c), widths[c]);
    QCOMPARE(grid.table()->columnWidth(1), 114); // 1704 twips, 113.6 pixels
    QCOMPARE(grid.table()->verticalHeader()->width(), 14);

    // A column the user has resized reads its new width.
    grid.table()->setColumnWidth(0, 200);
    QCOMPARE(grid.colWidth(1), 3000);

    grid.setRowHeight(2, 1260);
    QCOMPARE(grid.rowHeight(2), 1260);
    QCOMPARE(grid.table()->rowHeight(1), 84);
    QCOMPARE(grid.colWidth(6), -1);
    QCOMPARE(grid.rowHeight(3), -1);
}

void TestFlexGrid::alignmentCodes_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("expected");
    QTest::newRow("0 left and top") << 0 << int(Qt::AlignLeft | Qt::AlignTop);
    QTest::newRow("3 centred and top") << 3 << int(Qt::AlignHCenter | Qt::AlignTop);
    QTest::newRow("4 centred both ways") << 4 << int(Qt::AlignCenter);
    QTest::newRow("8 right and bottom") << 8 << int(Qt::AlignRight | Qt::AlignBottom);
}

void TestFlexGrid::alignmentCodes()
{
    QFETCH(int, code);
    QFETCH(int, expected);
    VSFlexGrid grid;
    grid.setRows(3);
    grid.setCols(3);
    grid.setTextMatrix(0, 1, QStringLiteral("title"));
    grid.setTextMatrix(1, 1, QStringLiteral("before"));

    grid.setColAlignment(1, code);
    grid.setFixedAlignment(1, code);
    grid.setTextMatrix(2, 1, QStringLiteral("after"));
    QCOMPARE(grid.colAlignment(1), code);
    QCOMPARE(grid.fixedAlignment(1), code);
    // Cells written before and after take the column's alignment; so does the title.
    QCOMPARE(grid.table()->item(0, 0)->textAlignment(), expected);
    QCOMPARE(grid.table()->item(1, 0)->textAlignment(), expected);
    QCOMPARE(grid.table()->horizontalHeaderItem(0)->textAlignment(), expected);
    // The other columns keep theirs.
    grid.setTextMatrix(1, 2, QStringLiteral("other"));
    QCOMPARE(grid.table()->item(0, 1)->textAlignment(), int(Qt::AlignLeft | Qt::AlignVCenter));

    // A code outside 0 to 9 is refused.
    grid.setColAlignment(1, 10);
    QCOMPARE(grid.colAlignment(1), code);
}

void TestFlexGrid::colours()
{
    VSFlexGrid grid;
    grid.setForeColor(0x0000FF); // red
    grid.setBackColor(0xFFFF00); // cyan
    QCOMPARE(grid.foreColor(), 0x0000FFu);
    QCOMPARE(grid.backColor(), 0xFFFF00u);
    QCOMPARE(grid.table()->palette().color(QPalette::Active, QPalette::Text), QColor(255, 0, 0));
    QCOMPARE(grid.table()->palette().color(QPalette::Active, QPalette::Base), QColor(0, 255, 255));
    // A value that names no colour leaves the colour as it was.
    grid.setForeColor(0x7F000000);
    QCOMPARE(grid.foreColor(), 0x0000FFu);
    QCOMPARE(grid.table()->palette().color(QPalette::Active, QPalette::Text), QColor(255, 0, 0));
}

QTEST_MAIN(TestFlexGrid)
#include "tst_flexgrid.moc"
