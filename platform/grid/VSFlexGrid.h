#pragma once

#include "common/Twips.h"

#include <QFrame>
#include <QHash>
#include <QPixmap>
#include <QString>

class QTableWidget;
class QTableWidgetItem;

// The grid control: cells addressed by row and column from 0, the fixed title row and
// fixed first column included in the numbering, as the screens address them.
//
// A fixed row and a fixed column stay in place while the cells scroll: the fixed row is
// drawn by the table's column header and the fixed column by its row header, so a grid
// has at most one of each. Sizes are in twips, colours are colour values.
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

    // Text and background colour of the cells that are not fixed. A value that names
    // no colour is ignored.
    quint32 foreColor() const { return m_foreColor; }
    void setForeColor(quint32 value);
    quint32 backColor() const { return m_backColor; }
    void setBackColor(quint32 value);

    // A picture drawn under the cells, stretched over the cell area; a null picture
    // removes it.
    QPixmap wallPaper() const { return m_wallPaper; }
    void setWallPaper(const QPixmap& picture);

    // How the column titles and rows react to the mouse (sorting, moving rows), as a
    // code the screens store; the timeline gives it its meaning.
    int explorerBar() const { return m_explorerBar; }
    void setExplorerBar(int code) { m_explorerBar = code; }

    // The table underneath, for behaviour that builds on it.
    QTableWidget* table() const { return m_table; }

    static Qt::Alignment toQtAlignment(int code);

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
    void applyAlignment(int col);
    void syncCurrentCell();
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
    quint32 m_foreColor = SystemColor::WindowText;
    quint32 m_backColor = SystemColor::Window;
    QPixmap m_wallPaper;
    int m_explorerBar = 0;
};
