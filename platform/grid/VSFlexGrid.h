#pragma once

#include "common/SafeWrite.h"
#include "common/Twips.h"

#include <QFrame>
#include <QHash>
#include <QPixmap>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

class QTableWidget;
class QTableWidgetItem;

// The grid control: cells addressed by row and column from 0, the fixed title row and
// fixed first column included in the numbering, as the screens address them.
//
// A fixed row and a fixed column stay in place while the cells scroll: the fixed row is
// drawn by the table's column header and the fixed column by its row header, so a grid
// has at most one of each. Sizes are in twips, colours are colour values.
//
// The notifications come for what the user does; CellChanged also for every text code
// writes that differs from the cell's. Setting the current cell from code does not
// scroll the grid.
class VSFlexGrid : public QFrame
{
    Q_OBJECT
public:
    // Alignment codes, as the screens store them.
    enum Alignment
    {
        AlignLeftTop = 0,
        AlignLeftCenter = 1,
        AlignLeftBottom = 2,
        AlignCenterTop = 3,
        AlignCenterCenter = 4,
        AlignCenterBottom = 5,
        AlignRightTop = 6,
        AlignRightCenter = 7,
        AlignRightBottom = 8,
        AlignGeneral = 9, // left for text, vertically centred
    };

    explicit VSFlexGrid(QWidget* parent = nullptr);

    // Counts include the fixed row and column. Shrinking drops the cells beyond the new
    // count; growing adds empty cells. A count never drops below the fixed ones.
    int rows() const;
    void setRows(int rows);
    int cols() const;
    void setCols(int cols);

    // 0 or 1; more is taken as 1. The texts stay where they were by row and column.
    int fixedRows() const { return m_fixedRows; }
    void setFixedRows(int fixed);
    int fixedCols() const { return m_fixedCols; }
    void setFixedCols(int fixed);

    // Empty for a cell outside the grid; setting one outside the grid does nothing.
    QString textMatrix(int row, int col) const;
    void setTextMatrix(int row, int col, const QString& text);

    // The current cell. It may be a fixed cell, for code that reads and writes the title
    // row through text(); only a cell that is not fixed is also selected on the screen.
    // A value outside the grid is refused and the current cell stays.
    int row() const { return m_row; }
    void setRow(int row);
    int col() const { return m_col; }
    void setCol(int col);
    QString text() const { return textMatrix(m_row, m_col); }
    void setText(const QString& text) { setTextMatrix(m_row, m_col, text); }

    // Widths and heights in twips; -1 for a column or row outside the grid.
    int colWidth(int col) const;
    void setColWidth(int col, int twips);
    int rowHeight(int row) const;
    void setRowHeight(int row, int twips);
    // Shares among the columns, by parts of it, the width the cells have: beside the
    // vertical scroll bar when the rows need the bar, the whole width when they all fit.
    // The last column takes what the others leave, so together they fill that width to
    // the pixel and never scroll sideways. The parts hold until a column's width is set
    // otherwise: rows that come or go and bring or take away the bar share the width
    // again. Parts for columns beyond the grid are ignored.
    void setColWidthsByParts(const QList<double>& parts);

    // The alignment code of the cells of a column that are not fixed, and of its
    // fixed cells. A code outside 0 to 9 is refused.
    int colAlignment(int col) const;
    void setColAlignment(int col, int code);
    int fixedAlignment(int col) const;
    void setFixedAlignment(int col, int code);

    // The input mask of a column's cell editor ("&" stands for any character); kept for
    // the editor, which limits the entry to the mask's length.
    QString colEditMask(int col) const;
    void setColEditMask(int col, const QString& mask);

    // 0: no cell can be edited; 1: typing (or F2) opens the editor on the current cell;
    // 2: a double-click opens it too. Only cells that are not fixed are edited.
    int editable() const { return m_editable; }
    void setEditable(int setting);
    // Gives every cell editor the list-file guard (ListFieldGuard): double quotes, tabs
    // and line breaks are dropped, a character the code page cannot hold is refused
    // and handed to refused.
    void setEditGuard(std::function<void(QChar refused)> refused);
    // Whether a cell editor is open.
    bool isEditing() const;
    // Whether the open editor's text differs from its cell's: false with no editor open.
    bool editChanged() const;
    // Ends the open edit as Enter does: its text goes into the cell, with the notifications
    // of a finished edit. Nothing happens when no editor is open.
    void commitEdit();

    // Text and background colour of the cells that are not fixed. A value that names
    // no colour is ignored.
    quint32 foreColor() const { return m_foreColor; }
    void setForeColor(quint32 value);
    quint32 backColor() const { return m_backColor; }
    void setBackColor(quint32 value);

    // A cell's own background colour; none shows the grid's background (or its
    // picture). Colours go with their cells when rows are sorted, moved, inserted or
    // removed.
    std::optional<quint32> cellBackColor(int row, int col) const;
    void setCellBackColor(int row, int col, quint32 value);
    void clearCellBackColor(int row, int col);
    // Every cell's own colour taken away.
    void clearCellBackColors();

    // Many program writes at once (a load, a colouring of every row): while one lives, the
    // view is not told of each cell and is redrawn once at its end. The grid's own
    // notifications still fire. Row and column counts must not change meanwhile.
    class BulkWrite
    {
    public:
        explicit BulkWrite(VSFlexGrid& grid);
        ~BulkWrite();
        BulkWrite(const BulkWrite&) = delete;
        BulkWrite& operator=(const BulkWrite&) = delete;

    private:
        VSFlexGrid& m_grid;
        bool m_wasBlocked;
    };

    // Empties every cell, the fixed ones included, and takes every cell colour away.
    void clear();
    // An empty row at the place (rows grows by one), or the row removed (rows shrinks
    // by one); the rows after it move. Fixed rows are never inserted or removed.
    void insertRow(int row);
    void removeRow(int row);

    // The first row and column that are not fixed shown at the top and the left of the
    // scrolling part; setting one scrolls as far as the grid goes.
    int topRow() const;
    void setTopRow(int row);
    int leftCol() const;
    void setLeftCol(int col);
    // Scrolls the cell into view.
    void showCell(int row, int col);

    // How the texts of a column compare when the rows are sorted by it: negative, zero
    // or positive. By default by character codes, case ignored.
    void setColSort(int col, std::function<int(const QString&, const QString&)> compare);
    // Sorts the rows that are not fixed by the column, as a click on its title does:
    // order 1 ascending, 2 descending, rows that compare equal keeping their order.
    // Shows the direction in the title and runs AfterSort.
    void sort(int col, int order);

    // The tip shown beside the scroll box while the user drags it; BeforeScrollTip lets
    // the screen write it for the row about to show at the top.
    bool scrollTips() const { return m_scrollTips; }
    void setScrollTips(bool on) { m_scrollTips = on; }
    QString scrollTipText() const { return m_scrollTipText; }
    void setScrollTipText(const QString& text) { m_scrollTipText = text; }

    // The cells that are not fixed as tab-separated text, the spreadsheet programs'
    // text form: one line a row ending CR LF, one field a column, in Windows-1252 (a
    // character it cannot hold as "?"). A tab or line break in a cell becomes a blank;
    // a cell holding a double quote is quoted, its own quotes doubled.
    QByteArray tabText() const;
    // Writes tabText() to the file at the absolute path through the safe-write path,
    // replacing it whole; a write that fails leaves the old file as it was.
    WriteResult saveGrid(const QString& path) const;
    // Tests: a save for whose path the hook returns true fails as a full disk would.
    void setWriteFault(std::function<bool(const QString& path)> hook) { m_writeFault = std::move(hook); }

    // A picture drawn under the cells, stretched over the cell area; a null picture
    // removes it.
    QPixmap wallPaper() const { return m_wallPaper; }
    void setWallPaper(const QPixmap& picture);

    // How the column titles and rows react to the mouse, as a sum: 1 a click on a
    // column title sorts by it (a second click the other way), 4 the direction shows in
    // the title, 8 a row can be dragged by its fixed cell to another place.
    int explorerBar() const { return m_explorerBar; }
    void setExplorerBar(int code);

    // Names the grid for screen readers, and the table underneath too: the table holds
    // the focus, so it is what a reader announces.
    void setAccessibleNames(const QString& name);

    // The table underneath, for behaviour that builds on it.
    QTableWidget* table() const { return m_table; }

    static Qt::Alignment toQtAlignment(int code);

signals:
    // The user clicked a cell that is not fixed; it is the current cell.
    void Click();
    // The user sorted the rows by a column title (order 1 ascending, 2 descending).
    void AfterSort(int col, int order);
    // The cells scrolled.
    void AfterScroll();
    // A key pressed in the cell editor, before the editor takes it.
    void KeyPressEdit(int row, int col, int key);
    // The user changed the text in the cell editor (typing, pasting, deleting).
    void ChangeEdit();
    // A cell's text changed, by the user's edit or by code.
    void CellChanged(int row, int col);
    // The user dragged a row to another place; row is where it was, position where it
    // is now.
    void AfterMoveRow(int row, int position);
    // The user finished an edit that was not cancelled.
    void AfterEdit(int row, int col);
    // The scroll tip is about to show for the row at the top.
    void BeforeScrollTip(int row);
    // The focus moved to the grid from another control. The grid's window becoming
    // active again (a message box closed, the user came back from another program) or a
    // menu closing over it gives the grid no focus it did not have, and is not told.
    void GotFocus();
    // A mouse button released over the cells.
    void MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, const QPoint& pos);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Place
    {
        Outside,
        Corner,
        ColumnTitle,
        RowTitle,
        Cell
    };
    Place placeOf(int row, int col) const;
    QTableWidgetItem* cellItem(int row, int col, bool create) const;
    QTableWidgetItem* titleItem(Qt::Orientation orientation, int section, bool create) const;
    // Gives the table's rows first to last an empty fixed cell where they have none.
    void blankRowTitles(int first, int last);
    void applyAlignment(int col);
    void syncCurrentCell();
    void titleClicked(int section);
    void rowDragged(int logical, int oldVisual, int newVisual);
    void moveRow(int from, int to);
    void verticalScrolled();
    // The columns' widths by the parts last given, for the width the cells have now.
    void shareColumns();
    // Whether the rows are taller than the room below the titles, from the sizes set,
    // so also before the table has laid itself out.
    bool verticalBarNeeded() const;
    // Called by the cell editor's delegate.
    friend class GridDelegate;
    void editCommitted(int row, int col, bool changed);
    void editClosed();
    // Every text by grid position, so the fixed row and column can be switched.
    QHash<quint64, QString> snapshot() const;
    void restore(const QHash<quint64, QString>& texts);

    QTableWidget* m_table;
    int m_fixedRows = 1;
    int m_fixedCols = 1;
    int m_row = 0;
    int m_col = 0;
    QString m_corner;
    QHash<int, int> m_colAlignment;
    QHash<int, int> m_fixedAlignment;
    QHash<int, QString> m_editMask;
    QHash<int, int> m_colTwips;
    QHash<int, int> m_rowTwips;
    QList<double> m_colParts;
    bool m_sharingColumns = false;
    quint32 m_foreColor = SystemColor::WindowText;
    quint32 m_backColor = SystemColor::Window;
    QPixmap m_wallPaper;
    int m_explorerBar = 0;
    int m_editable = 0;
    std::function<void(QChar)> m_editGuard;
    QHash<int, std::function<int(const QString&, const QString&)>> m_colSort;
    int m_sortCol = -1;
    int m_sortOrder = 0;
    bool m_scrollTips = false;
    QString m_scrollTipText;
    std::function<bool(const QString&)> m_writeFault;
    bool m_movingHeader = false;
    // The edit being closed: its cell, and whether it was committed with a new text.
    struct PendingEdit
    {
        int row = -1;
        int col = -1;
        bool changed = false;
    };
    std::optional<PendingEdit> m_pendingEdit;
    QPointer<QWidget> m_editor;
};
