/*
 * Presents a QTableWidget inside a frame as a grid addressed by grid rows and columns, which
 * include at most one fixed title row and one fixed title column. The table's horizontal header
 * holds the title row, its vertical header the title column, and m_corner the corner text. Each
 * public method subtracts m_fixedRows and m_fixedCols before it touches the table, and placeOf
 * decides which of these stores a coordinate belongs to. GridDelegate builds the cell editor and
 * reports commits through editCommitted, which editClosed turns into CellChanged and AfterEdit
 * once the editor has gone. Sizes are kept in twips beside the table's pixels.
 */
#include "VSFlexGrid.h"

#include "common/TextOrder.h"
#include "common/Win1252.h"
#include "platform/entry/ListFieldGuard.h"

#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QToolTip>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

quint64 key(int row, int col)
{
    // Packs a grid cell into one hash key, the row in the high 32 bits and the column in the low;
    // restore unpacks it with >> 32 and & 0xFFFFFFFF. Row 2, column 3 becomes (2 << 32) | 3.
    return (quint64(quint32(row)) << 32) | quint32(col);
}

// The height a row gets until code sets one: one line of the grid's font with room.
constexpr int DefaultRowHeightTwips = 285;

// Where a cell keeps its own colour value beside the brush drawn from it.
constexpr int ColorValueRole = Qt::UserRole + 1;

// One field of the tab-separated text.
QString tabField(const QString& text)
{
    QString field = text;
    // Tabs and line breaks become spaces, so a cell can never split its field or its line in the
    // saved text.
    field.replace(u'\t', u' ');
    field.replace(u'\r', u' ');
    field.replace(u'\n', u' ');
    if (field.contains(u'"'))
        field = u'"' + field.replace(QStringLiteral("\""), QStringLiteral("\"\"")) + u'"';
    return field;
}

} // namespace

// The cell editor: a line of text limited to the column's edit mask, guarded for the
// list files when the screen asks for it, and telling the grid of its keys and of the
// edit's end.
class GridDelegate : public QStyledItemDelegate
{
public:
    explicit GridDelegate(VSFlexGrid* grid) : QStyledItemDelegate(grid), m_grid(grid) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override
    {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto* line = qobject_cast<QLineEdit*>(editor)) {
            const int col = index.column() + m_grid->fixedCols();
            const QString mask = m_grid->colEditMask(col);
            // The mask only limits the length here, to one character for each character of the
            // mask.
            if (!mask.isEmpty())
                line->setMaxLength(int(mask.size()));
            if (m_grid->m_editGuard)
                new ListFieldGuard(line, m_grid->m_editGuard);
            // The editor carries its cell in grid coordinates, so that eventFilter and editChanged
            // can name the cell without asking the view.
            line->setProperty("gridRow", index.row() + m_grid->fixedRows());
            line->setProperty("gridCol", col);
            line->installEventFilter(const_cast<GridDelegate*>(this));
            QObject::connect(line, &QLineEdit::textEdited, m_grid, &VSFlexGrid::ChangeEdit);
        }
        // isEditing and commitEdit go by this pointer until editClosed clears it.
        m_grid->m_editor = editor;
        return editor;
    }

    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        // The display text is compared before and after the write, so editClosed reports
        // CellChanged only when the text really changed.
        const QString before = index.data(Qt::DisplayRole).toString();
        QStyledItemDelegate::setModelData(editor, model, index);
        const QString after = index.data(Qt::DisplayRole).toString();
        m_grid->editCommitted(index.row() + m_grid->fixedRows(), index.column() + m_grid->fixedCols(),
                              before != after);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const int row = watched->property("gridRow").toInt();
            const int col = watched->property("gridCol").toInt();
            // Every key pressed in the editor is reported, Enter and Escape included, and is then
            // handled as usual.
            emit m_grid->KeyPressEdit(row, col, static_cast<QKeyEvent*>(event)->key());
        }
        return QStyledItemDelegate::eventFilter(watched, event);
    }

private:
    VSFlexGrid* m_grid;
};

VSFlexGrid::VSFlexGrid(QWidget* parent) : QFrame(parent), m_table(new QTableWidget(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_table);

    m_table->setCornerButtonEnabled(false);
    // Nothing starts an edit until setEditable allows it.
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
    // Scrolling by whole rows makes the vertical bar's value a row count, which topRow and
    // setTopRow rely on; columns scroll by pixels.
    m_table->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    m_table->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // The viewport is filtered for resizes, paints and mouse releases, and the table itself for
    // focus; see eventFilter.
    m_table->viewport()->installEventFilter(this);
    m_table->installEventFilter(this);
    // The table takes the focus for the grid: Tab reaches it, and a screen that sets the
    // focus on the grid puts it where the keys work.
    setFocusProxy(m_table);
    // Tab moves on to the next control, as it does everywhere else on the screens.
    m_table->setTabKeyNavigation(false);

    auto* delegate = new GridDelegate(this);
    m_table->setItemDelegate(delegate);
    // After the view's own handling, so the editor has gone when the screen hears of it.
    connect(delegate, &QAbstractItemDelegate::closeEditor, this, &VSFlexGrid::editClosed);

    // A title click sorts, rather than selecting the column.
    QObject::disconnect(m_table->horizontalHeader(), SIGNAL(sectionPressed(int)), m_table,
                        SLOT(selectColumn(int)));
    connect(m_table->horizontalHeader(), &QHeaderView::sectionClicked, this, &VSFlexGrid::titleClicked);
    connect(m_table->verticalHeader(), &QHeaderView::sectionMoved, this, &VSFlexGrid::rowDragged);
    // A column the user widens keeps its width: the parts no longer hold.
    connect(m_table->horizontalHeader(), &QHeaderView::sectionResized, this, [this] {
        // shareColumns sets this flag while it sets the widths itself, so its own resizes keep the
        // parts.
        if (!m_sharingColumns)
            m_colParts.clear();
    });
    // A row the table adds has no title of its own, and the table would number it.
    connect(m_table->model(), &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex&, int first, int last) { blankRowTitles(first, last); });
    connect(m_table->verticalScrollBar(), &QScrollBar::valueChanged, this, &VSFlexGrid::verticalScrolled);
    connect(m_table->horizontalScrollBar(), &QScrollBar::valueChanged, this, &VSFlexGrid::AfterScroll);
    connect(m_table, &QTableWidget::cellClicked, this, &VSFlexGrid::Click);

    // A new grid has two rows and two columns with a fixed row and column, as the
    // control always has before a screen sets it up.
    setRows(2);
    setCols(2);

    // Keeps m_row and m_col in grid coordinates when the user moves; syncCurrentCell blocks this
    // signal when code moves.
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
    // The fixed rows are never removed: with one fixed row, setRows(0) leaves the table empty and
    // rows() answers 1.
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
    // Only the columns just added get their alignment, which also covers alignments set before the
    // column existed.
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
    // The texts are saved by grid coordinate and put back after the change, so each text stays at
    // the same grid row and column. Going from one fixed row to none, the titles of row 0 become
    // ordinary cells and the table gains a row.
    const auto texts = snapshot();
    const int rows = this->rows();
    m_fixedRows = fixed;
    m_table->horizontalHeader()->setVisible(fixed == 1);
    // The total number of rows is kept, so the table grows or shrinks by the fixed row.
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
    // Rows and columns below the fixed count are title places; only both together make the corner.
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
        // A new item takes its column's alignment at once, since applyAlignment only reaches items
        // that already exist.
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
            // Every row title takes the alignment of grid column 0, the one fixed column.
            item->setTextAlignment(toQtAlignment(fixedAlignment(0)));
            m_table->setVerticalHeaderItem(section, item);
        }
    }
    return item;
}

void VSFlexGrid::blankRowTitles(int first, int last)
{
    // Clipped to the table's rows, since the range reported by a signal can run past them.
    for (int s = std::max(0, first); s <= last && s < m_table->rowCount(); ++s)
        titleItem(Qt::Vertical, s, true);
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
    // A place without an item reads as empty text.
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
    case Place::Cell: {
        QTableWidgetItem* item = cellItem(row, col, false);
        // An unchanged text, or an empty text for a cell with no item, does nothing: no item is
        // created and CellChanged is not emitted. Titles and the corner are written without the
        // signal.
        if (item ? item->text() == text : text.isEmpty())
            return;
        if (!item)
            item = cellItem(row, col, true);
        item->setText(text);
        emit CellChanged(row, col);
        return;
    }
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
    // When the current row or column is a fixed one, the table's current cell is left as it is.
    if (m_row >= m_fixedRows && m_col >= m_fixedCols) {
        // The cell is made current where it is; only showCell and the user's own moves
        // scroll.
        const QSignalBlocker quietV(m_table->verticalScrollBar());
        const QSignalBlocker quietH(m_table->horizontalScrollBar());
        const int top = m_table->verticalScrollBar()->value();
        const int left = m_table->horizontalScrollBar()->value();
        {
            // Blocking the table keeps currentCellChanged from reaching the handler that sets
            // m_row and m_col, which already hold the new cell.
            const QSignalBlocker block(m_table);
            // A hidden view otherwise keeps the cell to scroll to when it is first shown:
            // a grid filled while hidden would open scrolled to its last row, its first
            // rows out of sight.
            const bool autoScroll = m_table->hasAutoScroll();
            m_table->setAutoScroll(false);
            m_table->setCurrentCell(m_row - m_fixedRows, m_col - m_fixedCols);
            m_table->setAutoScroll(autoScroll);
        }
        m_table->verticalScrollBar()->setValue(top);
        m_table->horizontalScrollBar()->setValue(left);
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
    // A width set from outside ends the shared parts; shareColumns calls this with
    // m_sharingColumns set, which keeps them.
    if (!m_sharingColumns)
        m_colParts.clear();
    m_colTwips.insert(col, twips);
    // The width of the fixed column is the width of the vertical header.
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

void VSFlexGrid::setColWidthsByParts(const QList<double>& parts)
{
    m_colParts = parts;
    shareColumns();
}

bool VSFlexGrid::verticalBarNeeded() const
{
    switch (m_table->verticalScrollBarPolicy()) {
    case Qt::ScrollBarAlwaysOn:
        return true;
    case Qt::ScrollBarAlwaysOff:
        return false;
    default:
        break;
    }
    // The table's own layout follows the grid's only once it shows, so the grid's
    // height is the one to go by; the titles take their height as the table gives it.
    int room = height() - 2 * frameWidth() - 2 * m_table->frameWidth();
    const QHeaderView* titles = m_table->horizontalHeader();
    if (!titles->isHidden())
        room -=
            std::min(std::max(titles->minimumHeight(), titles->sizeHint().height()), titles->maximumHeight());
    // The bar is needed when the rows together are taller than the room left under the titles.
    return m_table->verticalHeader()->length() > room;
}

void VSFlexGrid::shareColumns()
{
    const int count = std::min(int(m_colParts.size()), cols());
    // The flag stops a second run while setColWidth's resizes call back into this method; parts
    // beyond the grid's columns are ignored.
    if (count <= 0 || m_sharingColumns)
        return;
    const QList<double> parts = m_colParts;
    m_sharingColumns = true;
    int available = width() - 2 * frameWidth() - 2 * m_table->frameWidth();
    // The room taken by the bar, and by the style's gap next to it, is taken off before the room
    // is shared.
    if (verticalBarNeeded()) {
        available -= m_table->verticalScrollBar()->sizeHint().width();
        if (m_table->style()->styleHint(QStyle::SH_ScrollView_FrameOnlyAroundContents, nullptr, m_table))
            available -=
                m_table->style()->pixelMetric(QStyle::PM_ScrollView_ScrollBarSpacing, nullptr, m_table);
    }
    available = std::max(0, available);
    const double twips = pixelsToTwips(available);
    int used = 0;
    // Each column but the last gets its part of the room, rounded to whole twips, and the pixels
    // it really gets are added up. The last column gets whatever pixels are left, so rounding
    // never leaves a gap or an overflow: with 400 pixels and parts 0.3, 0.3, 0.4, the last column
    // takes 400 minus the pixels given to the first two.
    for (int c = 0; c + 1 < count; ++c) {
        const int w = int(std::lround(parts[c] * twips));
        setColWidth(c, w);
        used += twipsToPixels(std::max(0, w));
    }
    setColWidth(count - 1, pixelsToTwips(std::max(0, available - used)));
    m_sharingColumns = false;
}

int VSFlexGrid::colAlignment(int col) const
{
    // A column with no alignment set answers AlignGeneral, which toQtAlignment draws as left and
    // centred.
    return m_colAlignment.value(col, AlignGeneral);
}

void VSFlexGrid::setColAlignment(int col, int code)
{
    // A code outside the range from AlignLeftTop to AlignGeneral is ignored.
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
    // For a scrolling column, every existing item and the column's title follow the setting; for
    // the fixed column, every row title does.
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
    // A value that gives no valid colour is ignored, and m_foreColor keeps its old value.
    const QColor color = colorFromValue(value, m_table->palette());
    if (!color.isValid())
        return;
    QPalette palette = m_table->palette();
    // Both the active and the inactive groups are set, so the colour stays when the window loses
    // focus.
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
    // The viewport narrows or widens as the vertical bar comes or goes.
    if (watched == m_table->viewport() && event->type() == QEvent::Resize && !m_colParts.isEmpty())
        shareColumns();
    // The viewport has filled its background by now and the table draws the cells
    // next, so the picture lies between the two.
    if (watched == m_table->viewport() && event->type() == QEvent::Paint && !m_wallPaper.isNull()) {
        QPainter painter(m_table->viewport());
        painter.drawPixmap(m_table->viewport()->rect(), m_wallPaper);
    }
    if (watched == m_table->viewport() && event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // The position is given in the grid's own coordinates, not the viewport's.
        emit MouseUp(mouse->button(), mouse->modifiers(), mapFromGlobal(mouse->globalPosition().toPoint()));
    }
    if (watched == m_table && event->type() == QEvent::FocusIn) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // Focus that comes back when the window is activated, or when a popup closes, is not
        // reported as GotFocus.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            emit GotFocus();
    }
    return QFrame::eventFilter(watched, event);
}

void VSFlexGrid::setEditable(int setting)
{
    // 0 allows no edits, 1 lets a key press start one, and 2 also allows a double-click.
    m_editable = std::clamp(setting, 0, 2);
    QAbstractItemView::EditTriggers triggers = QAbstractItemView::NoEditTriggers;
    if (m_editable >= 1)
        triggers = QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed;
    if (m_editable == 2)
        triggers |= QAbstractItemView::DoubleClicked;
    m_table->setEditTriggers(triggers);
}

void VSFlexGrid::setEditGuard(std::function<void(QChar)> refused)
{
    m_editGuard = std::move(refused);
}

bool VSFlexGrid::isEditing() const
{
    return m_editor != nullptr;
}

bool VSFlexGrid::editChanged() const
{
    const auto* line = qobject_cast<const QLineEdit*>(m_editor.data());
    if (!line)
        return false;
    // True when the editor's text differs from the text its cell holds now; false when no line
    // editor is open.
    return line->text() != textMatrix(line->property("gridRow").toInt(), line->property("gridCol").toInt());
}

void VSFlexGrid::commitEdit()
{
    QWidget* editor = m_editor;
    if (!editor)
        return;
    // The view and the grid hear of it as they hear of Enter in the editor.
    QAbstractItemDelegate* delegate = m_table->itemDelegate();
    // The same two signals the editor sends on Enter, so setModelData, editCommitted and
    // editClosed run in their usual order.
    emit delegate->commitData(editor);
    emit delegate->closeEditor(editor, QAbstractItemDelegate::NoHint);
}

void VSFlexGrid::editCommitted(int row, int col, bool changed)
{
    // Stored until the editor closes, so the screen hears of the edit only after the view has
    // finished with it.
    m_pendingEdit = PendingEdit{row, col, changed};
}

void VSFlexGrid::editClosed()
{
    m_editor = nullptr;
    // A cancelled edit commits nothing and tells nothing.
    if (!m_pendingEdit)
        return;
    const PendingEdit edit = *m_pendingEdit;
    m_pendingEdit.reset();
    // AfterEdit runs for every committed edit; CellChanged runs only when the text changed.
    if (edit.changed)
        emit CellChanged(edit.row, edit.col);
    emit AfterEdit(edit.row, edit.col);
}

std::optional<quint32> VSFlexGrid::cellBackColor(int row, int col) const
{
    if (placeOf(row, col) != Place::Cell)
        return std::nullopt;
    const QTableWidgetItem* item = cellItem(row, col, false);
    // The value kept in ColorValueRole is answered, rather than the brush, so the caller gets back
    // exactly the value it set.
    const QVariant value = item ? item->data(ColorValueRole) : QVariant();
    if (!value.isValid())
        return std::nullopt;
    return value.toUInt();
}

void VSFlexGrid::setCellBackColor(int row, int col, quint32 value)
{
    if (placeOf(row, col) != Place::Cell)
        return;
    const QColor color = colorFromValue(value, m_table->palette());
    if (!color.isValid())
        return;
    QTableWidgetItem* item = cellItem(row, col, true);
    item->setData(ColorValueRole, value);
    item->setBackground(color);
}

void VSFlexGrid::clearCellBackColor(int row, int col)
{
    if (placeOf(row, col) != Place::Cell)
        return;
    if (QTableWidgetItem* item = cellItem(row, col, false)) {
        item->setData(ColorValueRole, QVariant());
        // Both the stored value and the brush are removed, so the cell draws the grid's back
        // colour again.
        item->setData(Qt::BackgroundRole, QVariant());
    }
}

void VSFlexGrid::clearCellBackColors()
{
    for (int r = 0; r < m_table->rowCount(); ++r) {
        for (int c = 0; c < m_table->columnCount(); ++c) {
            QTableWidgetItem* item = m_table->item(r, c);
            if (item && item->data(ColorValueRole).isValid()) {
                item->setData(ColorValueRole, QVariant());
                item->setData(Qt::BackgroundRole, QVariant());
            }
        }
    }
}

VSFlexGrid::BulkWrite::BulkWrite(VSFlexGrid& grid)
    : m_grid(grid), m_wasBlocked(grid.m_table->model()->blockSignals(true))
{
}

VSFlexGrid::BulkWrite::~BulkWrite()
{
    m_grid.m_table->model()->blockSignals(m_wasBlocked);
    // Only the outermost BulkWrite repaints, because the blocked model sent no updates to the
    // view.
    if (!m_wasBlocked)
        m_grid.m_table->viewport()->update();
}

void VSFlexGrid::clear()
{
    // Texts are cleared but the title items stay, blank, so the headers do not fall back to
    // numbers; sizes and the row and column counts are kept.
    m_table->clearContents();
    for (int s = 0; s < m_table->columnCount(); ++s) {
        if (QTableWidgetItem* title = m_table->horizontalHeaderItem(s))
            title->setText(QString());
    }
    for (int s = 0; s < m_table->rowCount(); ++s) {
        if (QTableWidgetItem* title = m_table->verticalHeaderItem(s))
            title->setText(QString());
    }
    m_corner.clear();
}

void VSFlexGrid::insertRow(int row)
{
    // A row equal to rows() is allowed and appends a row at the end; fixed rows cannot be
    // inserted.
    if (row < m_fixedRows || row > rows())
        return;
    m_table->insertRow(row - m_fixedRows);
}

void VSFlexGrid::removeRow(int row)
{
    if (row < m_fixedRows || row >= rows())
        return;
    m_table->removeRow(row - m_fixedRows);
    if (m_row >= rows())
        m_row = rows() - 1;
}

int VSFlexGrid::topRow() const
{
    // The bar's value counts whole rows because the view scrolls per item.
    return m_table->verticalScrollBar()->value() + m_fixedRows;
}

void VSFlexGrid::setTopRow(int row)
{
    m_table->verticalScrollBar()->setValue(std::max(0, row - m_fixedRows));
}

int VSFlexGrid::leftCol() const
{
    // The column at the viewport's left edge; an empty table answers the first scrolling column.
    const int c = m_table->columnAt(0);
    return (c < 0 ? 0 : c) + m_fixedCols;
}

void VSFlexGrid::setLeftCol(int col)
{
    const int c = col - m_fixedCols;
    if (c < 0 || c >= m_table->columnCount())
        return;
    // Columns scroll by pixels, so the bar is set to the column's left edge.
    m_table->horizontalScrollBar()->setValue(m_table->horizontalHeader()->sectionPosition(c));
}

void VSFlexGrid::showCell(int row, int col)
{
    if (placeOf(row, col) != Place::Cell)
        return;
    if (QTableWidgetItem* item = cellItem(row, col, false))
        m_table->scrollToItem(item);
    else
        m_table->scrollTo(m_table->model()->index(row - m_fixedRows, col - m_fixedCols));
}

void VSFlexGrid::setColSort(int col, std::function<int(const QString&, const QString&)> compare)
{
    if (col >= 0)
        m_colSort.insert(col, std::move(compare));
}

void VSFlexGrid::setExplorerBar(int code)
{
    m_explorerBar = code;
    QHeaderView* titles = m_table->horizontalHeader();
    // Bit 1 makes titles clickable and sorts on a click, bit 4 shows the sort arrow, and bit 8
    // lets the user drag rows.
    titles->setSectionsClickable(code & 1);
    titles->setSortIndicatorShown(code & 4);
    m_table->verticalHeader()->setSectionsMovable(code & 8);
}

void VSFlexGrid::titleClicked(int section)
{
    if (!(m_explorerBar & 1))
        return;
    const int col = section + m_fixedCols;
    // A click on the column just sorted ascending sorts it descending; any other click sorts
    // ascending.
    sort(col, col == m_sortCol && m_sortOrder == 1 ? 2 : 1);
}

void VSFlexGrid::sort(int col, int order)
{
    const int c = col - m_fixedCols;
    if (c < 0 || c >= m_table->columnCount() || (order != 1 && order != 2))
        return;
    const int count = m_table->rowCount();
    const int columns = m_table->columnCount();
    std::vector<QString> keys(count);
    for (int r = 0; r < count; ++r) {
        if (const QTableWidgetItem* item = m_table->item(r, c))
            keys[r] = item->text();
    }
    const std::function<int(const QString&, const QString&)> compare =
        m_colSort.value(col, std::function<int(const QString&, const QString&)>(TextOrder::compare));
    std::vector<int> sorted(count);
    std::iota(sorted.begin(), sorted.end(), 0);
    // A stable sort keeps rows with equal keys in the order they had.
    std::stable_sort(sorted.begin(), sorted.end(), [&](int a, int b) {
        const int k = compare(keys[a], keys[b]);
        return order == 1 ? k < 0 : k > 0;
    });

    // All the items are taken out before any goes back, so no item is put into a cell that still
    // holds another. sorted[r] names the old row that becomes row r.
    std::vector<QTableWidgetItem*> items(size_t(count) * columns);
    for (int r = 0; r < count; ++r) {
        for (int k = 0; k < columns; ++k)
            items[size_t(r) * columns + k] = m_table->takeItem(r, k);
    }
    for (int r = 0; r < count; ++r) {
        for (int k = 0; k < columns; ++k) {
            if (QTableWidgetItem* item = items[size_t(sorted[r]) * columns + k])
                m_table->setItem(r, k, item);
        }
    }
    m_sortCol = col;
    m_sortOrder = order;
    m_table->horizontalHeader()->setSortIndicator(c, order == 1 ? Qt::AscendingOrder : Qt::DescendingOrder);
    emit AfterSort(col, order);
}

void VSFlexGrid::rowDragged(int /*logical*/, int oldVisual, int newVisual)
{
    // moveSection below would report sectionMoved again; this flag ignores that report.
    if (m_movingHeader)
        return;
    // The header only showed the drag: the row's cells move, and the header goes back
    // to its own order so that row numbers stay where they are.
    m_movingHeader = true;
    m_table->verticalHeader()->moveSection(newVisual, oldVisual);
    m_movingHeader = false;
    moveRow(oldVisual, newVisual);
    // The moved row is reported in grid rows, counting the fixed row.
    emit AfterMoveRow(oldVisual + m_fixedRows, newVisual + m_fixedRows);
}

void VSFlexGrid::moveRow(int from, int to)
{
    const int columns = m_table->columnCount();
    std::vector<QTableWidgetItem*> moving(columns);
    for (int k = 0; k < columns; ++k)
        moving[k] = m_table->takeItem(from, k);
    // Removing the row and inserting it at the new place also gives it a blank title through
    // rowsInserted.
    m_table->removeRow(from);
    m_table->insertRow(to);
    for (int k = 0; k < columns; ++k) {
        if (moving[k])
            m_table->setItem(to, k, moving[k]);
    }
}

void VSFlexGrid::verticalScrolled()
{
    if (m_scrollTips && m_table->verticalScrollBar()->isSliderDown()) {
        // Emitted before m_scrollTipText is read, so a handler can still set the tip for the new
        // top row.
        emit BeforeScrollTip(topRow());
        QScrollBar* bar = m_table->verticalScrollBar();
        QToolTip::showText(bar->mapToGlobal(QPoint(0, bar->height() / 2)), m_scrollTipText, bar);
    }
    emit AfterScroll();
}

QByteArray VSFlexGrid::tabText() const
{
    QByteArray out;
    // Only the scrolling rows and columns are written; titles and the corner are left out.
    for (int r = m_fixedRows; r < rows(); ++r) {
        QString line;
        for (int c = m_fixedCols; c < cols(); ++c) {
            if (c > m_fixedCols)
                line += u'\t';
            line += tabField(textMatrix(r, c));
        }
        for (QChar ch : std::as_const(line)) {
            const int byte = Win1252::byteFor(ch);
            // Each character is written as its Windows-1252 byte, and a character without one
            // becomes "?".
            out.append(byte < 0 ? '?' : char(byte));
        }
        out.append("\r\n");
    }
    return out;
}

WriteResult VSFlexGrid::saveGrid(const QString& path) const
{
    // When m_writeFault is set, it is asked about the path and its answer is passed on to
    // SafeWrite::writeFile.
    const bool fault = m_writeFault && m_writeFault(path);
    return SafeWrite::writeFile(path, tabText(), fault);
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
    // The old items and title items are deleted first, so the texts can be put back at their grid
    // places under the new fixed counts.
    m_table->clearContents();
    for (int s = 0; s < m_table->columnCount(); ++s)
        delete m_table->takeHorizontalHeaderItem(s);
    for (int s = 0; s < m_table->rowCount(); ++s)
        delete m_table->takeVerticalHeaderItem(s);
    blankRowTitles(0, m_table->rowCount() - 1);
    m_corner.clear();
    for (auto it = texts.begin(); it != texts.end(); ++it)
        setTextMatrix(int(it.key() >> 32), int(it.key() & 0xFFFFFFFFu), it.value());
    // Alignment is set again for every column, because the titles and cells were just made afresh.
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
    // AlignGeneral and any unknown code are drawn left and centred.
    default:
        return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

void VSFlexGrid::setAccessibleNames(const QString& name)
{
    // Both the frame and the table, which takes the focus for it, carry the name.
    setAccessibleName(name);
    m_table->setAccessibleName(name);
}
