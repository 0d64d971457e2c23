#pragma once

#include "platform/grid/VSFlexGrid.h"
#include "timeline/TimelineRules.h"

// The timeline's rules over the screen's grid: item rows 1 to 500 by columns 1 to 5, the
// grid always brought back to its title row and 500 item rows.
class TimelineGridCells : public TimelineCells
{
public:
    explicit TimelineGridCells(VSFlexGrid& grid) : m_grid(grid) {}

    QString text(int row, int col) const override { return m_grid.textMatrix(row, col); }
    void setText(int row, int col, const QString& text) override { m_grid.setTextMatrix(row, col, text); }
    QVariant cellColor(int row, int col) const override
    {
        const std::optional<quint32> color = m_grid.cellBackColor(row, col);
        return color ? QVariant::fromValue(*color) : QVariant();
    }
    void setCellColor(int row, int col, const QVariant& color) override
    {
        if (color.isValid())
            m_grid.setCellBackColor(row, col, color.toUInt());
        else
            m_grid.clearCellBackColor(row, col);
    }
    void removeRow(int row) override
    {
        m_grid.removeRow(row);
        m_grid.setRows(TimelineRules::ItemRows + 1);
    }
    void insertRow(int row) override
    {
        m_grid.insertRow(row);
        m_grid.setRows(TimelineRules::ItemRows + 1);
    }

private:
    VSFlexGrid& m_grid;
};
