#include "VSFlexGrid.h"

#include <QEvent>
#include <QHeaderView>
#include <QPainter>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

quint64 key(int row, int col)
{
    return (quint64(quint32(row)) << 32) | quint32(col);
}

// The height a row gets until code sets one: one line of the grid's font with room.
constexpr int DefaultRowHeightTwips = 285;

} // namespace

VSFlexGrid::VSFlexGrid(QWidget* parent) : QFrame(parent), m_table(new QTableWidget(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_table);

    m_table->setCornerButtonEnabled(false);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    m_table->horizontalHeader()->setHighlightSections(false);
    // Screens lay out columns as narrow as a spacer, and rows as low as they like.
    m_table->horizontalHeader()->setMinimumSectionSize(0);
    m_table->verticalHeader()->setMinimumSectionSize(0);
    m_table->verticalHeader()->setHighlightSections(false);
    m_table->horizontalHeader()->setDefaultAlignment(toQtAlignment(AlignLeftCenter));
    m_table->verticalHeader()->setDefaultSectionSize(twipsToPixels(DefaultRowHeightTwips));
    m_table->viewport()->installEventFilter(this);

    // A new grid has two rows and two columns with a fixed row and column, as the
    // control always has before a screen sets it up.
    setRows(2);
    setCols(2);

    connect(m_table, &QTableWidget::currentCellChanged, this, [this](int r, int c) {
        if (r >= 0 && c >= 0) {
            m_row = r + m_fixedRows;
            m_col = c + m_fixedCols;
        }
    });
}

int VSFlexGrid::rows() const
{
    return m_table->rowCount() + m_fixedRows;
}

void VSFlexGrid::setRows(int rows)
{
    m_table->setRowCount(std::max(rows, m_fixedRows) - m_fixedRows);
    if (m_row >= this->rows())
        m_row = this->rows() - 1;
    syncCurrentCell();
}

int VSFlexGrid::cols() const
{
    return m_table->columnCount() + m_fixedCols;
}

void VSFlexGrid::setCols(int cols)
{
    const int before = this->cols();
    m_table->setColumnCount(std::max(cols, m_fixedCols) - m_fixedCols);
    for (int c = before; c < this->cols(); ++c)
        applyAlignment(c);
    if (m_col >= this->cols())
        m_col = this->cols() - 1;
    syncCurrentCell();
}

void VSFlexGrid::setFixedRows(int fixed)
{
    fixed = std::clamp(fixed, 0, 1);
    if (fixed == m_fixedRows)
        return;
    const auto texts = snapshot();
    const int rows = this->rows();
    m_fixedRows = fixed;
    m_table->horizontalHeader()->setVisible(fixed == 1);
    setRows(rows);
    restore(texts);
}

void VSFlexGrid::setFixedCols(int fixed)
{
    fixed = std::clamp(fixed, 0, 1);
    if (fixed == m_fixedCols)
        return;
    const auto texts = snapshot();
    const int cols = this->cols();
    m_fixedCols = fixed;
    m_table->verticalHeader()->setVisible(fixed == 1);
    setCols(cols);
    restore(texts);
}

VSFlexGrid::Place VSFlexGrid::placeOf(int row, int col) const
{
    if (row < 0 || col < 0 || row >= rows() || col >= cols())
        return Place::Outside;
    const bool fixedRow = row < m_fixedRows;
    const bool fixedCol = col < m_fixedCols;
    if (fixedRow && fixedCol)
        return Place::Corner;
    if (fixedRow)
        return Place::ColumnTitle;
    if (fixedCol)
        return Place::RowTitle;
    return Place::Cell;
}

QTableWidgetItem* VSFlexGrid::cellItem(int row, int col, bool create) const
{
    const int r = row - m_fixedRows;
    const int c = col - m_fixedCols;
    QTableWidgetItem* item = m_table->item(r, c);
    if (!item && create) {
        item = new QTableWidgetItem;
        item->setTextAlignment(toQtAlignment(colAlignment(col)));
        m_table->setItem(r, c, item);
    }
    return item;
}

QTableWidgetItem* VSFlexGrid::titleItem(Qt::Orientation orientation, int section, bool create) const
{
    const bool columns = orientation == Qt::Horizontal;
    QTableWidgetItem* item =
        columns ? m_table->horizontalHeaderItem(section) : m_table->verticalHeaderItem(section);
    if (!item && create) {
        item = new QTableWidgetItem;
        // Without an item the header shows numbers; a fixed cell starts empty.
        item->setText(QString());
        if (columns) {
            item->setTextAlignment(toQtAlignment(fixedAlignment(section + m_fixedCols)));
            m_table->setHorizontalHeaderItem(section, item);
        } else {
            item->setTextAlignment(toQtAlignment(fixedAlignment(0)));
            m_table->setVerticalHeaderItem(section, item);
        }
    }
    return item;
}

QString VSFlexGrid::textMatrix(int row, int col) const
{
    const QTableWidgetItem* item = nullptr;
    switch (placeOf(row, col)) {
    case Place::Outside:
        return {};
    case Place::Corner:
        return m_corner;
    case Place::ColumnTitle:
        item = titleItem(Qt::Horizontal, col - m_fixedCols, false);
        break;
    case Place::RowTitle:
        item = titleItem(Qt::Vertical, row - m_fixedRows, false);
        break;
    case Place::Cell:
        item = cellItem(row, col, false);
        break;
    }
    return item ? item->text() : QString();
}

void VSFlexGrid::setTextMatrix(int row, int col, const QString& text)
{
    switch (placeOf(row, col)) {
    case Place::Outside:
        return;
    case Place::Corner:
        m_corner = text;
        return;
    case Place::ColumnTitle:
        titleItem(Qt::Horizontal, col - m_fixedCols, true)->setText(text);
        return;
    case Place::RowTitle:
        titleItem(Qt::Vertical, row - m_fixedRows, true)->setText(text);
        return;
    case Place::Cell:
        cellItem(row, col, true)->setText(text);
        return;
    }
}

void VSFlexGrid::setRow(int row)
{
    if (row < 0 || row >= rows())
        return;
    m_row = row;
    syncCurrentCell();
}

void VSFlexGrid::setCol(int col)
{
    if (col < 0 || col >= cols())
        return;
    m_col = col;
    syncCurrentCell();
}

void VSFlexGrid::syncCurrentCell()
{
    if (m_row >= m_fixedRows && m_col >= m_fixedCols) {
        const QSignalBlocker block(m_table);
        m_table->setCurrentCell(m_row - m_fixedRows, m_col - m_fixedCols);
    }
}

int VSFlexGrid::colWidth(int col) const
{
    if (col < 0 || col >= cols())
        return -1;
    const int px =
        col < m_fixedCols ? m_table->verticalHeader()->width() : m_table->columnWidth(col - m_fixedCols);
    // The width as set, while the column still has it: pixels would lose the twips.
    const auto set = m_colTwips.constFind(col);
    if (set != m_colTwips.constEnd() && twipsToPixels(*set) == px)
        return *set;
    return pixelsToTwips(px);
}

void VSFlexGrid::setColWidth(int col, int twips)
{
    if (col < 0 || col >= cols())
        return;
    twips = std::max(0, twips);
    const int px = twipsToPixels(twips);
    m_colTwips.insert(col, twips);
    if (col < m_fixedCols)
        m_table->verticalHeader()->setFixedWidth(px);
    else
        m_table->setColumnWidth(col - m_fixedCols, px);
}

int VSFlexGrid::rowHeight(int row) const
{
    if (row < 0 || row >= rows())
        return -1;
    const int px =
        row < m_fixedRows ? m_table->horizontalHeader()->height() : m_table->rowHeight(row - m_fixedRows);
    const auto set = m_rowTwips.constFind(row);
    if (set != m_rowTwips.constEnd() && twipsToPixels(*set) == px)
        return *set;
    return pixelsToTwips(px);
}

void VSFlexGrid::setRowHeight(int row, int twips)
{
    if (row < 0 || row >= rows())
        return;
    twips = std::max(0, twips);
    const int px = twipsToPixels(twips);
    m_rowTwips.insert(row, twips);
    if (row < m_fixedRows)
        m_table->horizontalHeader()->setFixedHeight(px);
    else
        m_table->setRowHeight(row - m_fixedRows, px);
}

int VSFlexGrid::colAlignment(int col) const
{
    return m_colAlignment.value(col, AlignGeneral);
}

void VSFlexGrid::setColAlignment(int col, int code)
{
    if (col < 0 || code < AlignLeftTop || code > AlignGeneral)
        return;
    m_colAlignment.insert(col, code);
    applyAlignment(col);
}

int VSFlexGrid::fixedAlignment(int col) const
{
    return m_fixedAlignment.value(col, AlignLeftCenter);
}

void VSFlexGrid::setFixedAlignment(int col, int code)
{
    if (col < 0 || code < AlignLeftTop || code > AlignGeneral)
        return;
    m_fixedAlignment.insert(col, code);
    applyAlignment(col);
}

void VSFlexGrid::applyAlignment(int col)
{
    if (col < 0 || col >= cols())
        return;
    if (col >= m_fixedCols) {
        const Qt::Alignment cells = toQtAlignment(colAlignment(col));
        for (int r = 0; r < m_table->rowCount(); ++r) {
            if (QTableWidgetItem* item = m_table->item(r, col - m_fixedCols))
                item->setTextAlignment(cells);
        }
        if (QTableWidgetItem* title = titleItem(Qt::Horizontal, col - m_fixedCols, false))
            title->setTextAlignment(toQtAlignment(fixedAlignment(col)));
    } else {
        for (int r = 0; r < m_table->rowCount(); ++r) {
            if (QTableWidgetItem* title = titleItem(Qt::Vertical, r, false))
                title->setTextAlignment(toQtAlignment(fixedAlignment(col)));
        }
    }
}

QString VSFlexGrid::colEditMask(int col) const
{
    return m_editMask.value(col);
}

void VSFlexGrid::setColEditMask(int col, const QString& mask)
{
    if (col >= 0)
        m_editMask.insert(col, mask);
}

void VSFlexGrid::setForeColor(quint32 value)
{
    const QColor color = colorFromValue(value, m_table->palette());
    if (!color.isValid())
        return;
    QPalette palette = m_table->palette();
    palette.setColor(QPalette::Active, QPalette::Text, color);
    palette.setColor(QPalette::Inactive, QPalette::Text, color);
    m_table->setPalette(palette);
    m_foreColor = value;
}

void VSFlexGrid::setBackColor(quint32 value)
{
    const QColor color = colorFromValue(value, m_table->palette());
    if (!color.isValid())
        return;
    QPalette palette = m_table->palette();
    palette.setColor(QPalette::Active, QPalette::Base, color);
    palette.setColor(QPalette::Inactive, QPalette::Base, color);
    m_table->setPalette(palette);
    m_backColor = value;
}

void VSFlexGrid::setWallPaper(const QPixmap& picture)
{
    m_wallPaper = picture;
    m_table->viewport()->update();
}

bool VSFlexGrid::eventFilter(QObject* watched, QEvent* event)
{
    // The viewport has filled its background by now and the table draws the cells
    // next, so the picture lies between the two.
    if (watched == m_table->viewport() && event->type() == QEvent::Paint && !m_wallPaper.isNull()) {
        QPainter painter(m_table->viewport());
        painter.drawPixmap(m_table->viewport()->rect(), m_wallPaper);
    }
    return QFrame::eventFilter(watched, event);
}

QHash<quint64, QString> VSFlexGrid::snapshot() const
{
    QHash<quint64, QString> texts;
    for (int r = 0; r < rows(); ++r) {
        for (int c = 0; c < cols(); ++c) {
            const QString t = textMatrix(r, c);
            if (!t.isEmpty())
                texts.insert(key(r, c), t);
        }
    }
    return texts;
}

void VSFlexGrid::restore(const QHash<quint64, QString>& texts)
{
    m_table->clearContents();
    for (int s = 0; s < m_table->columnCount(); ++s)
        delete m_table->takeHorizontalHeaderItem(s);
    for (int s = 0; s < m_table->rowCount(); ++s)
        delete m_table->takeVerticalHeaderItem(s);
    m_corner.clear();
    for (auto it = texts.begin(); it != texts.end(); ++it)
        setTextMatrix(int(it.key() >> 32), int(it.key() & 0xFFFFFFFFu), it.value());
    for (int c = 0; c < cols(); ++c)
        applyAlignment(c);
}

Qt::Alignment VSFlexGrid::toQtAlignment(int code)
{
    switch (code) {
    case AlignLeftTop:
        return Qt::AlignLeft | Qt::AlignTop;
    case AlignLeftCenter:
        return Qt::AlignLeft | Qt::AlignVCenter;
    case AlignLeftBottom:
        return Qt::AlignLeft | Qt::AlignBottom;
    case AlignCenterTop:
        return Qt::AlignHCenter | Qt::AlignTop;
    case AlignCenterCenter:
        return Qt::AlignCenter;
    case AlignCenterBottom:
        return Qt::AlignHCenter | Qt::AlignBottom;
    case AlignRightTop:
        return Qt::AlignRight | Qt::AlignTop;
    case AlignRightCenter:
        return Qt::AlignRight | Qt::AlignVCenter;
    case AlignRightBottom:
        return Qt::AlignRight | Qt::AlignBottom;
    default:
        return Qt::AlignLeft | Qt::AlignVCenter;
    }
}
