/*
 * Shows a folder as list rows: the parent chain from the root, then the folder's subfolders.
 * setPath and refresh read the folder and hand the result to display, which rebuilds every row.
 * opened maps an activated row back to a path through the numbering where the current folder is
 * -1, and tries setPath.
 */
#include "DirListBox.h"

#include "FolderReading.h"

#include <QKeyEvent>
#include <QStyle>

namespace {

// Subfolder names of a readable folder, or nullopt.
std::optional<QStringList> subfoldersOf(const QString& folder)
{
    const auto entries = FileLists::readFolder(folder, QDir::Dirs);
    if (!entries)
        return std::nullopt;
    QStringList names;
    for (const QFileInfo& e : *entries)
        names.append(e.fileName());
    return names;
}

QString join(const QString& folder, const QString& name)
{
    // The root already ends in a slash, so "/" and "usr" give "/usr", not "//usr".
    return folder == u"/" ? u'/' + name : folder + u'/' + name;
}

} // namespace

DirListBox::DirListBox(const QString& folder, QWidget* parent) : QListWidget(parent)
{
    setObjectName(QStringLiteral("Dir1"));
    setAccessibleName(QStringLiteral("Folders"));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QListWidget::itemActivated, this, &DirListBox::opened);
    const QString clean = FileLists::cleanFolder(folder);
    if (const auto subfolders = subfoldersOf(clean))
        display(clean, *subfolders);
}

bool DirListBox::setPath(const QString& folder)
{
    const QString clean = FileLists::cleanFolder(folder);
    const auto subfolders = subfoldersOf(clean);
    if (!subfolders)
        return false;
    // This is compared before display overwrites m_path; the rows are redrawn either way, so
    // setting the folder already shown reads it again.
    const bool changed = clean != m_path;
    display(clean, *subfolders);
    if (changed)
        emit Change();
    return true;
}

bool DirListBox::refresh()
{
    if (m_path.isEmpty())
        return false;
    const auto subfolders = subfoldersOf(m_path);
    // A folder that can no longer be read still shows its parent chain, with no subfolders, and
    // stays current.
    display(m_path, subfolders.value_or(QStringList()));
    return subfolders.has_value();
}

void DirListBox::display(const QString& folder, const QStringList& subfolders)
{
    m_path = folder;
    m_subfolders = subfolders;
    m_chain.clear();
    // This walks upward by appending "/.." and cleaning, and stops once "/" is added: for
    // /home/ann the chain is /, /home, /home/ann.
    for (QString f = folder; !f.isEmpty();) {
        m_chain.prepend(f);
        if (f == u"/")
            break;
        f = FileLists::cleanFolder(f + QStringLiteral("/.."));
    }

    const QIcon open = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closed = style()->standardIcon(QStyle::SP_DirClosedIcon);
    const auto add = [this](const QIcon& icon, const QString& name, int depth, const QString& full) {
        // The indent is three spaces per level of depth; the accessible text and tooltip keep the
        // bare name and the full path, so a screen reader does not speak the padding.
        auto* item = new QListWidgetItem(icon, QString(depth * 3, u' ') + name, this);
        item->setData(Qt::AccessibleTextRole, name);
        item->setToolTip(full);
    };
    const QSignalBlocker quiet(this);
    clear();
    for (int i = 0; i < m_chain.size(); ++i) {
        const QString& f = m_chain.at(i);
        add(open, f == u"/" ? f : QFileInfo(f).fileName(), i, f);
    }
    for (const QString& name : subfolders)
        add(closed, name, int(m_chain.size()), join(folder, name));
    // This selects the current folder, which is the last row of the chain.
    setCurrentRow(int(m_chain.size()) - 1);
}

QString DirListBox::list(int index) const
{
    const int row = index + int(m_chain.size());
    // row < 0 refuses numbers above the root: with a chain of three, index -3 is row 0 (the root)
    // and -4 gives an empty path.
    if (row < 0 || index >= m_subfolders.size())
        return {};
    return row < m_chain.size() ? m_chain.at(row) : join(m_path, m_subfolders.at(index));
}

int DirListBox::listIndex() const
{
    return currentRow() < 0 ? -1 : currentRow() - int(m_chain.size());
}

bool DirListBox::setListIndex(int index)
{
    if (list(index).isEmpty())
        return false;
    setCurrentRow(index + int(m_chain.size()));
    return true;
}

void DirListBox::opened(QListWidgetItem* item)
{
    const QString folder = list(row(item) - int(m_chain.size()));
    if (folder.isEmpty() || setPath(folder))
        return;
    // The current folder is read again before OpenFailed is emitted, so a subfolder that vanished
    // drops out of the list.
    refresh();
    emit OpenFailed(folder);
}

void DirListBox::keyPressEvent(QKeyEvent* event)
{
    QListWidget::keyPressEvent(event);
    // The view opens the entry and then passes Enter on, to a dialog that would press its
    // default button with it.
    if (FileLists::isEnter(*event))
        event->accept();
}
