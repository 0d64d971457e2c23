#include "common/Twips.h"
#include "platform/grid/VSFlexGrid.h"
#include "support/TempProgramFolder.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableWidget>
#include <QtTest>

namespace {

// A shown grid of 1 fixed and 6 data rows by 1 fixed and 3 data columns.
struct ShownGrid
{
    QWidget window;
    VSFlexGrid* grid = new VSFlexGrid(&window);

    ShownGrid(int rows = 7, int cols = 4)
    {
        grid->setRows(rows);
        grid->setCols(cols);
        grid->resize(500, 300);
        window.resize(520, 320);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }

    QString column(int col) const
    {
        QStringList texts;
        for (int r = 1; r < grid->rows(); ++r)
            texts.append(grid->textMatrix(r, col));
        return texts.join(u',');
    }

    // Makes the cell current as the user's click does, and gives the grid the focus.
    void select(int row, int col)
    {
        grid->table()->setFocus();
        QTRY_VERIFY(grid->table()->hasFocus());
        grid->table()->setCurrentCell(row - 1, col - 1);
    }

    QLineEdit* editor() const { return grid->table()->findChild<QLineEdit*>(); }
};

QString colourColumn(const VSFlexGrid& grid, int col)
{
    QStringList out;
    for (int r = 1; r < grid.rows(); ++r) {
        const auto colour = grid.cellBackColor(r, col);
        out.append(colour ? QString::number(*colour) : QStringLiteral("-"));
    }
    return out.join(u',');
}

} // namespace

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
    void fixedColumnShowsOnlyWhatIsWritten();
    void currentCell();
    void widthsAndHeightsInTwips();
    void widthsByPartsFillTheCells_data();
    void widthsByPartsFillTheCells();
    void alignmentCodes_data();
    void alignmentCodes();
    void colours();
    void editableSetting_data();
    void editableSetting();
    void editorLimitsAndGuards();
    void programWritesAndClearing();
    void rowsInsertedAndRemovedKeepColours();
    void titleClickSorts();
    void rowsDraggedByTheirFixedCell();
    void scrollingAndTips();
    void tabSeparatedText();
    void savingTheGrid();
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

// The fixed column draws the texts written into it and nothing else: no row numbers of
// the table beneath, after rows are added, inserted, dragged or the column switched on.
void TestFlexGrid::fixedColumnShowsOnlyWhatIsWritten()
{
    VSFlexGrid grid;
    grid.setFixedCols(0);
    grid.setRows(3);
    grid.setCols(3);
    grid.setFixedCols(1);
    grid.setRows(501);
    grid.insertRow(5);
    grid.setExplorerBar(13);
    grid.table()->verticalHeader()->moveSection(0, 3);
    grid.setTextMatrix(2, 0, QStringLiteral("r2"));
    const QAbstractItemModel* cells = grid.table()->model();
    QStringList shown;
    for (int r = 0; r < cells->rowCount(); ++r) {
        const QString title = cells->headerData(r, Qt::Vertical).toString();
        if (!title.isEmpty())
            shown << QStringLiteral("%1: %2").arg(r + 1).arg(title);
    }
    QCOMPARE(shown, QStringList{"2: r2"});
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

void TestFlexGrid::widthsByPartsFillTheCells_data()
{
    QTest::addColumn<int>("width"); // of the grid, in pixels
    QTest::addColumn<int>("rows");
    for (int width : {613, 908, 1171})
        QTest::addRow("%d pixels", width) << width << 501;
    // Too few rows to scroll: no bar, and the columns take the whole width.
    QTest::newRow("few rows") << 908 << 4;
}

// Laid out while the grid is hidden, as a screen lays out a page it does not show yet,
// the columns fill the cells' width to the pixel once it shows: beside the vertical
// scroll bar when the rows need it, the whole width when they all fit. Rows that come
// or go and bring or take away the bar share the width again.
void TestFlexGrid::widthsByPartsFillTheCells()
{
    QFETCH(int, width);
    QFETCH(int, rows);
    QWidget window;
    window.resize(width + 20, 320);
    auto* grid = new VSFlexGrid(&window);
    grid->setRows(rows);
    grid->setCols(6);
    grid->setGeometry(10, 10, width, 300);
    grid->hide();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QList<double> parts{0.015, 0.34, 0.2, 0.2, 0.005, 0.24};
    grid->setColWidthsByParts(parts);
    grid->show();
    QCoreApplication::processEvents();

    QTableWidget* table = grid->table();
    QCOMPARE(table->verticalScrollBar()->isVisible(), rows > 100);
    const auto cellsWidth = [table] { return table->verticalHeader()->width() + table->viewport()->width(); };
    const auto columnsWidth = [table] {
        int columns = table->verticalHeader()->width();
        for (int c = 0; c < table->columnCount(); ++c)
            columns += table->columnWidth(c);
        return columns;
    };
    const int beside = cellsWidth();
    QCOMPARE(columnsWidth(), beside);
    QCOMPARE(table->horizontalScrollBar()->maximum(), 0);
    for (int c = 0; c < 6; ++c) {
        const double expected = parts[c] * pixelsToTwips(beside);
        QVERIFY2(qAbs(grid->colWidth(c) - expected) <= 60, qPrintable(QString::number(c)));
    }

    // The bar comes (or goes) with the rows, and the columns follow it.
    const int bar = table->verticalScrollBar()->sizeHint().width();
    grid->setRows(rows > 100 ? 4 : 501);
    QTRY_COMPARE(table->verticalScrollBar()->isVisible(), rows <= 100);
    QCoreApplication::processEvents();
    QCOMPARE(cellsWidth(), rows > 100 ? beside + bar : beside - bar);
    QCOMPARE(columnsWidth(), cellsWidth());
    QCOMPARE(table->horizontalScrollBar()->maximum(), 0);
    grid->setRows(rows);
    QTRY_COMPARE(table->verticalScrollBar()->isVisible(), rows > 100);
    QCoreApplication::processEvents();
    QCOMPARE(columnsWidth(), beside);

    // A width set otherwise holds: the parts no longer do.
    grid->setColWidth(5, 600);
    grid->setRows(rows > 100 ? 4 : 501);
    QTRY_COMPARE(table->verticalScrollBar()->isVisible(), rows <= 100);
    QCoreApplication::processEvents();
    QCOMPARE(grid->colWidth(5), 600);
    grid->setRows(rows);
    QTRY_COMPARE(table->verticalScrollBar()->isVisible(), rows > 100);
    grid->setColWidthsByParts(parts);
    QCoreApplication::processEvents();
    QCOMPARE(columnsWidth(), beside);
    // Parts for columns the grid lacks change nothing.
    grid->setCols(2);
    grid->setColWidthsByParts(parts);
    QCOMPARE(grid->table()->verticalHeader()->width() + grid->table()->columnWidth(0), beside);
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

void TestFlexGrid::editableSetting_data()
{
    QTest::addColumn<int>("setting");
    QTest::addColumn<bool>("typing");
    QTest::addColumn<bool>("doubleClick");
    QTest::newRow("0 none") << 0 << false << false;
    QTest::newRow("1 keyboard") << 1 << true << false;
    QTest::newRow("2 keyboard and mouse") << 2 << true << true;
}

void TestFlexGrid::editableSetting()
{
    QFETCH(int, setting);
    QFETCH(bool, typing);
    QFETCH(bool, doubleClick);
    ShownGrid shown;
    VSFlexGrid& grid = *shown.grid;
    grid.setTextMatrix(2, 1, QStringLiteral("Audit"));
    grid.setEditable(setting);
    QCOMPARE(grid.editable(), setting);
    QSignalSpy changed(&grid, &VSFlexGrid::CellChanged);
    QSignalSpy edited(&grid, &VSFlexGrid::AfterEdit);
    QSignalSpy editorChanged(&grid, &VSFlexGrid::ChangeEdit);

    shown.select(2, 1);
    QTest::keyClick(grid.table(), 'K');
    QCOMPARE(grid.isEditing(), typing);
    if (typing) {
        QTest::keyClicks(shown.editor(), QStringLiteral("eys"));
        // The editor's typing is told as it comes, before anything reaches the cell.
        QVERIFY(grid.editChanged());
        QVERIFY(editorChanged.size() >= 3);
        QCOMPARE(changed.size(), 0);
        QTest::keyClick(shown.editor(), Qt::Key_Return);
        QTRY_VERIFY(!grid.isEditing());
        QVERIFY(!grid.editChanged());
        QCOMPARE(grid.textMatrix(2, 1), QStringLiteral("Keys"));
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed.first(), (QList<QVariant>{2, 1}));
        QCOMPARE(edited.first(), (QList<QVariant>{2, 1}));
        // An edit cancelled with Esc tells nothing.
        QTest::keyClicks(grid.table(), QStringLiteral("x"));
        QTest::keyClick(shown.editor(), Qt::Key_Escape);
        QTRY_VERIFY(!grid.isEditing());
        QCOMPARE(grid.textMatrix(2, 1), QStringLiteral("Keys"));
        QCOMPARE(changed.size(), 1);
        QCOMPARE(edited.size(), 1);
        // Ended from code as Enter ends it: at once, the text in the cell, each notification
        // once; with no editor open nothing happens.
        grid.commitEdit();
        QCOMPARE(edited.size(), 1);
        QTest::keyClicks(grid.table(), QStringLiteral("L"));
        QVERIFY(grid.isEditing());
        grid.commitEdit();
        QVERIFY(!grid.isEditing());
        QCOMPARE(grid.textMatrix(2, 1), QStringLiteral("L"));
        QCOMPARE(changed.size(), 2);
        QCOMPARE(edited.size(), 2);
        // An editor opened and put away as it was holds no change and changes no cell.
        const qsizetype told = editorChanged.size();
        QTest::keyClick(grid.table(), Qt::Key_F2);
        QVERIFY(grid.isEditing());
        QVERIFY(!grid.editChanged());
        grid.commitEdit();
        QVERIFY(!grid.isEditing());
        QCOMPARE(changed.size(), 2);
        QCOMPARE(editorChanged.size(), told);
    } else {
        QCOMPARE(grid.textMatrix(2, 1), QStringLiteral("Audit"));
    }

    const QRect cell = grid.table()->visualItemRect(grid.table()->item(1, 0));
    QTest::mousePress(grid.table()->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(grid.table()->viewport(), Qt::LeftButton, {}, cell.center());
    QCOMPARE(grid.isEditing(), doubleClick);
}

// The editor of a column with a mask takes as many characters as the mask has; with the
// list-file guard, quotes, tabs and line breaks never reach the cell, typed or pasted,
// and a character Windows-1252 cannot hold is refused whole.
void TestFlexGrid::editorLimitsAndGuards()
{
    ShownGrid shown;
    VSFlexGrid& grid = *shown.grid;
    grid.setEditable(1);
    grid.setColEditMask(1, QString(45, u'&'));
    QList<QChar> refused;
    grid.setEditGuard([&refused](QChar c) { refused.append(c); });
    QSignalSpy keys(&grid, &VSFlexGrid::KeyPressEdit);

    shown.select(1, 1);
    QTest::keyClicks(grid.table(), QStringLiteral("A"));
    QLineEdit* editor = shown.editor();
    QVERIFY(editor);
    QCOMPARE(editor->maxLength(), 45);
    QTest::keyClicks(editor, QStringLiteral("udit \"logs\""));
    QCOMPARE(editor->text(), QStringLiteral("Audit logs"));
    QVERIFY(keys.size() >= 11);
    QCOMPARE(keys.last().mid(0, 2), (QList<QVariant>{1, 1}));

    QApplication::clipboard()->setText(QStringLiteral(" \"weekly\"\tand\r\nmonthly"));
    editor->paste();
    QCOMPARE(editor->text(), QStringLiteral("Audit logs weeklyandmonthly"));
    QApplication::clipboard()->setText(QStringLiteral(" \u2713 done"));
    editor->paste();
    QCOMPARE(editor->text(), QStringLiteral("Audit logs weeklyandmonthly"));
    QTRY_COMPARE(refused, QList<QChar>{QChar(0x2713)});
    // Curly quotes and accents are Windows-1252's own and stay.
    editor->insert(QStringLiteral(" \u201Cré\u201D"));
    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_VERIFY(!grid.isEditing());
    QCOMPARE(grid.textMatrix(1, 1), QStringLiteral("Audit logs weeklyandmonthly \u201Cré\u201D"));

    // A column without a mask takes any length.
    shown.select(1, 2);
    QTest::keyClick(grid.table(), Qt::Key_X);
    QTest::keyClicks(shown.editor(), QString(59, u'x'));
    QTest::keyClick(shown.editor(), Qt::Key_Return);
    QTRY_VERIFY(!grid.isEditing());
    QCOMPARE(grid.textMatrix(1, 2).size(), 60);
}

void TestFlexGrid::programWritesAndClearing()
{
    VSFlexGrid grid;
    grid.setRows(4);
    grid.setCols(3);
    QSignalSpy changed(&grid, &VSFlexGrid::CellChanged);
    grid.setTextMatrix(1, 1, QStringLiteral("Audit"));
    grid.setTextMatrix(1, 1, QStringLiteral("Audit"));
    grid.setTextMatrix(2, 1, QString());
    grid.setTextMatrix(0, 1, QStringLiteral("To Do Item"));
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed.first(), (QList<QVariant>{1, 1}));

    grid.setCellBackColor(1, 1, 255);
    grid.setCellBackColor(3, 2, 65535);
    grid.setCellBackColor(0, 1, 255);
    QCOMPARE(grid.cellBackColor(1, 1), std::optional<quint32>(255));
    QCOMPARE(grid.cellBackColor(0, 1), std::nullopt);
    QCOMPARE(grid.table()->item(0, 0)->background().color(), QColor(255, 0, 0));
    grid.clearCellBackColor(1, 1);
    QCOMPARE(grid.cellBackColor(1, 1), std::nullopt);
    QCOMPARE(grid.cellBackColor(3, 2), std::optional<quint32>(65535));
    grid.clearCellBackColors();
    QCOMPARE(grid.cellBackColor(3, 2), std::nullopt);
    QCOMPARE(grid.textMatrix(1, 1), QStringLiteral("Audit"));

    grid.setCellBackColor(2, 2, 255);
    grid.clear();
    QCOMPARE(grid.textMatrix(1, 1), QString());
    QCOMPARE(grid.textMatrix(0, 1), QString());
    QCOMPARE(grid.cellBackColor(2, 2), std::nullopt);
    QCOMPARE(grid.rows(), 4);
    QCOMPARE(changed.size(), 1);
}

void TestFlexGrid::rowsInsertedAndRemovedKeepColours()
{
    VSFlexGrid grid;
    grid.setRows(5);
    grid.setCols(2);
    for (int r = 1; r <= 4; ++r)
        grid.setTextMatrix(r, 1, QString::number(r));
    grid.setCellBackColor(3, 1, 255);
    grid.insertRow(2);
    QCOMPARE(grid.rows(), 6);
    QCOMPARE(grid.textMatrix(2, 1), QString());
    QCOMPARE(grid.textMatrix(4, 1), QStringLiteral("3"));
    QCOMPARE(grid.cellBackColor(4, 1), std::optional<quint32>(255));
    grid.removeRow(1);
    QCOMPARE(grid.rows(), 5);
    QCOMPARE(grid.textMatrix(3, 1), QStringLiteral("3"));
    QCOMPARE(grid.cellBackColor(3, 1), std::optional<quint32>(255));
    // The title row stays.
    grid.setTextMatrix(0, 1, QStringLiteral("Title"));
    grid.removeRow(0);
    grid.insertRow(0);
    QCOMPARE(grid.rows(), 5);
    QCOMPARE(grid.textMatrix(0, 1), QStringLiteral("Title"));
}

void TestFlexGrid::titleClickSorts()
{
    ShownGrid shown(7, 3);
    VSFlexGrid& grid = *shown.grid;
    const QStringList items{"banana", "", "Cherry", "apple", "  Zed", "cherry"};
    for (int r = 1; r <= 6; ++r) {
        grid.setTextMatrix(r, 1, items.at(r - 1));
        grid.setTextMatrix(r, 2, QString::number(r));
    }
    grid.setCellBackColor(4, 1, 255);
    QSignalSpy sorted(&grid, &VSFlexGrid::AfterSort);
    QHeaderView* titles = grid.table()->horizontalHeader();

    // Without the sort bit a title click does nothing.
    QTest::mouseClick(titles->viewport(), Qt::LeftButton, {}, QPoint(titles->sectionViewportPosition(0) + 5, 5));
    QCOMPARE(sorted.size(), 0);

    grid.setExplorerBar(13);
    QVERIFY(titles->isSortIndicatorShown());
    QTest::mouseClick(titles->viewport(), Qt::LeftButton, {}, QPoint(titles->sectionViewportPosition(0) + 5, 5));
    QCOMPARE(sorted.size(), 1);
    QCOMPARE(sorted.last(), (QList<QVariant>{1, 1}));
    // By character codes with case ignored (capitals first between texts that differ
    // only in case): blanks first, never the locale's order.
    QCOMPARE(shown.column(1), QStringLiteral(",  Zed,apple,banana,Cherry,cherry"));
    QCOMPARE(shown.column(2), QStringLiteral("2,5,4,1,3,6"));
    QCOMPARE(colourColumn(grid, 1), QStringLiteral("-,-,255,-,-,-"));
    QCOMPARE(titles->sortIndicatorSection(), 0);
    QCOMPARE(titles->sortIndicatorOrder(), Qt::AscendingOrder);

    QTest::mouseClick(titles->viewport(), Qt::LeftButton, {}, QPoint(titles->sectionViewportPosition(0) + 5, 5));
    QCOMPARE(sorted.last(), (QList<QVariant>{1, 2}));
    QCOMPARE(shown.column(1), QStringLiteral("cherry,Cherry,banana,apple,  Zed,"));
    QCOMPARE(titles->sortIndicatorOrder(), Qt::DescendingOrder);

    // A column's own order, here by number; rows that compare equal keep their order.
    grid.setColSort(2, [](const QString& a, const QString& b) { return a.toInt() / 10 - b.toInt() / 10; });
    grid.setTextMatrix(1, 2, QStringLiteral("10"));
    grid.sort(2, 1);
    QCOMPARE(shown.column(2), QStringLiteral("3,1,4,5,2,10"));
}

void TestFlexGrid::rowsDraggedByTheirFixedCell()
{
    VSFlexGrid grid;
    grid.setRows(5);
    grid.setCols(2);
    for (int r = 1; r <= 4; ++r)
        grid.setTextMatrix(r, 1, QString::number(r));
    grid.setCellBackColor(1, 1, 255);
    grid.setExplorerBar(13);
    QHeaderView* rows = grid.table()->verticalHeader();
    QVERIFY(rows->sectionsMovable());
    QSignalSpy moved(&grid, &VSFlexGrid::AfterMoveRow);
    // What the header does when the user drops row 1 below row 3.
    rows->moveSection(0, 2);
    QCOMPARE(moved.size(), 1);
    QCOMPARE(moved.first(), (QList<QVariant>{1, 3}));
    QStringList texts;
    for (int r = 1; r <= 4; ++r)
        texts.append(grid.textMatrix(r, 1));
    QCOMPARE(texts, (QStringList{"2", "3", "1", "4"}));
    QCOMPARE(grid.cellBackColor(3, 1), std::optional<quint32>(255));
    // The header's own order is back, so the row numbers stay where they are.
    for (int s = 0; s < 4; ++s)
        QCOMPARE(rows->visualIndex(s), s);
}

void TestFlexGrid::scrollingAndTips()
{
    ShownGrid shown(501, 6);
    VSFlexGrid& grid = *shown.grid;
    QSignalSpy scrolled(&grid, &VSFlexGrid::AfterScroll);
    // Code moving the current cell does not scroll.
    grid.setRow(500);
    grid.setCol(5);
    QCOMPARE(grid.topRow(), 1);
    QCOMPARE(scrolled.size(), 0);
    QCOMPARE(grid.table()->currentRow(), 499);
    // Nor when it is moved while the grid is hidden and the grid shows afterwards.
    grid.hide();
    grid.setRow(400);
    grid.show();
    QCoreApplication::processEvents();
    QCOMPARE(grid.topRow(), 1);
    QCOMPARE(grid.table()->currentRow(), 399);
    QCOMPARE(scrolled.size(), 0);

    grid.setTopRow(120);
    QCOMPARE(grid.topRow(), 120);
    QCOMPARE(scrolled.size(), 1);
    grid.showCell(3, 1);
    QCOMPARE(grid.topRow(), 3);
    for (int c = 0; c <= 5; ++c)
        grid.setColWidth(c, 4000);
    QCoreApplication::processEvents();
    grid.setLeftCol(4);
    QCOMPARE(grid.leftCol(), 4);
    grid.setLeftCol(1);
    QCOMPARE(grid.leftCol(), 1);

    // Dragging the scroll box asks for the tip of the row about to show at the top.
    grid.setScrollTips(true);
    QSignalSpy tip(&grid, &VSFlexGrid::BeforeScrollTip);
    connect(&grid, &VSFlexGrid::BeforeScrollTip, &grid,
            [&grid](int row) { grid.setScrollTipText(QStringLiteral(" Row %1 ").arg(row)); });
    QScrollBar* bar = grid.table()->verticalScrollBar();
    bar->setSliderDown(true);
    bar->setValue(11);
    bar->setSliderDown(false);
    QCOMPARE(tip.size(), 1);
    QCOMPARE(tip.first(), QList<QVariant>{12});
    QCOMPARE(grid.scrollTipText(), QStringLiteral(" Row 12 "));
    // A scroll by other means shows none.
    bar->setValue(40);
    QCOMPARE(tip.size(), 1);
}

// The cells after the fixed row and column, one CR LF line a row.
void TestFlexGrid::tabSeparatedText()
{
    VSFlexGrid grid;
    grid.setRows(6);
    grid.setCols(4);
    grid.setTextMatrix(0, 1, QStringLiteral("Title"));
    grid.setTextMatrix(1, 0, QStringLiteral("fixed"));
    grid.setTextMatrix(1, 1, QStringLiteral("  Audit logs"));
    grid.setTextMatrix(1, 2, QStringLiteral("caf\u00E9 \u201Cfront\u201D"));
    grid.setTextMatrix(2, 1, QStringLiteral("tab\there"));
    grid.setTextMatrix(2, 3, QStringLiteral("two\r\nlines"));
    grid.setTextMatrix(3, 1, QStringLiteral("the \"big\" one"));
    grid.setTextMatrix(4, 2, QStringLiteral("Tue - Mar 5, 24"));
    grid.setTextMatrix(4, 3, QStringLiteral("\u2713"));
    QCOMPARE(grid.tabText(), QByteArray("  Audit logs\tcaf\xE9 \x93"
                                        "front\x94\t\r\n"
                                        "tab here\t\ttwo  lines\r\n"
                                        "\"the \"\"big\"\" one\"\t\t\r\n"
                                        "\tTue - Mar 5, 24\t?\r\n"
                                        "\t\t\r\n"));
}

void TestFlexGrid::savingTheGrid()
{
    TempProgramFolder tmp;
    VSFlexGrid grid;
    grid.setRows(2);
    grid.setCols(3);
    grid.setTextMatrix(1, 1, QStringLiteral("Audit"));
    const QString path = tmp.path() + QStringLiteral("/Timeline.xls");
    QVERIFY(grid.saveGrid(path).ok());
    QCOMPARE(tmp.bytes(QStringLiteral("Timeline.xls")), QByteArray("Audit\t\r\n"));

    grid.setTextMatrix(1, 2, QStringLiteral("Tue - Mar 5, 24"));
    grid.setWriteFault([&path](const QString& p) { return p == path; });
    QCOMPARE(grid.saveGrid(path).status, WriteResult::IoError);
    QCOMPARE(tmp.bytes(QStringLiteral("Timeline.xls")), QByteArray("Audit\t\r\n"));
    // A folder through a file cannot be written to.
    tmp.put(QStringLiteral("plain.txt"), "x");
    QCOMPARE(grid.saveGrid(tmp.path() + QStringLiteral("/plain.txt/a.xls")).status, WriteResult::IoError);
    QCOMPARE(tmp.files(), (QStringList{"Timeline.xls", "plain.txt"}));
}

QTEST_MAIN(TestFlexGrid)
#include "tst_flexgrid.moc"
