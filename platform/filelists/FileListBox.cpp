/*
 * Shows the regular files of one folder whose names match m_pattern, through read, which every
 * other method calls to fill the list. read replaces the folder and the list only once the folder
 * could be opened, so a failed setPath or setPattern leaves the old list in place. m_filling is
 * true while code refills or moves the list, and the currentRowChanged handler ignores changes
 * made then. That way Click runs only for the user's moves and for setListIndex.
 */
#include "FileListBox.h"

#include "FolderReading.h"
#include "common/NameWildcard.h"

#include <QKeyEvent>

FileListBox::FileListBox(const QString& folder, QWidget* parent, const QString& pattern)
    : QListWidget(parent), m_pattern(pattern)
{
    setObjectName(QStringLiteral("File1"));
    setAccessibleName(QStringLiteral("Files"));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setFocusPolicy(Qt::StrongFocus);
    // Refilling the list or moving its row from code also changes the current row; m_filling keeps
    // those changes from reaching screens as a user's Click.
    connect(this, &QListWidget::currentRowChanged, this, [this](int row) {
        if (!m_filling && row >= 0)
            emit Click();
    });
    connect(this, &QListWidget::itemActivated, this, &FileListBox::DblClick);
    read(FileLists::cleanFolder(folder), {});
}

bool FileListBox::read(const QString& folder, const QString& keep)
{
    // Links are left out with NoSymLinks; hidden files are asked for so that names starting with
    // "." reach the pattern test.
    const auto entries = FileLists::readFolder(folder, QDir::Files | QDir::Hidden | QDir::NoSymLinks);
    if (!entries)
        return false;
    const NameWildcard wanted(m_pattern);
    // The folder is taken only after it was read, so the false return above leaves m_path and the
    // old list as they were.
    m_path = folder;
    m_filling = true;
    clear();
    for (const QFileInfo& e : *entries) {
        if (wanted.matches(e.fileName()))
            addItem(e.fileName());
    }
    // An exact, case-sensitive match on the kept name; with no match, or no name to keep, row -1
    // leaves nothing selected.
    const QList<QListWidgetItem*> kept =
        keep.isEmpty() ? QList<QListWidgetItem*>() : findItems(keep, Qt::MatchExactly);
    setCurrentRow(kept.isEmpty() ? -1 : row(kept.first()));
    m_filling = false;
    return true;
}

bool FileListBox::setPath(const QString& folder)
{
    const QString clean = FileLists::cleanFolder(folder);
    // The selection is kept only when the same folder is listed again: "/data/" and "/data" both
    // clean to "/data" and keep it, while any other folder starts with nothing selected.
    return read(clean, clean == m_path ? fileName() : QString());
}

bool FileListBox::setPattern(const QString& pattern)
{
    m_pattern = pattern;
    return refresh();
}

bool FileListBox::refresh()
{
    if (read(m_path, fileName()))
        return true;
    // Unlike a failed setPath, m_path is kept, so a later refresh can list the folder again once
    // it is back.
    m_filling = true;
    clear();
    m_filling = false;
    return false;
}

QString FileListBox::fileName() const
{
    const QListWidgetItem* item = currentItem();
    return item ? item->text() : QString();
}

QString FileListBox::list(int index) const
{
    const QListWidgetItem* it = item(index);
    return it ? it->text() : QString();
}

bool FileListBox::setListIndex(int index)
{
    // -1 is allowed and clears the selection; any other negative index, or one at or past count(),
    // is refused.
    if (index < -1 || index >= count())
        return false;
    m_filling = true;
    setCurrentRow(index);
    if (index < 0)
        clearSelection();
    m_filling = false;
    // Emitted even when the row was already current, because m_filling hid the row change itself.
    if (index >= 0)
        emit Click();
    return true;
}

void FileListBox::keyPressEvent(QKeyEvent* event)
{
    QListWidget::keyPressEvent(event);
    // As in the folder list: the view passes Enter on after DblClick.
    if (FileLists::isEnter(*event))
        event->accept();
}
