#pragma once

#include <QListWidget>
#include <QStringList>

// The folder list: the current folder's parents from "/" down, the current folder, then
// its subfolders (hidden ones left out), each by name and indented by depth.
// Double-click or Enter on an entry opens it; Enter goes no further, so a dialog's
// default button is not pressed with it.
//
// Items are numbered as the Windows control numbers them: -1 is the current folder,
// -2 its parent and so on up to "/", and 0 to listCount() - 1 are the subfolders.
//
// Change runs when the path changes, whether the user opened a folder or code set the
// path. A folder that cannot be read is never taken: setPath answers false, and an entry
// the user opens that cannot be read is reported by OpenFailed after the list is read
// again (so a folder that vanished drops out of it).
class DirListBox : public QListWidget
{
    Q_OBJECT
public:
    // Starts in the folder given, without running Change (empty when it cannot be read).
    explicit DirListBox(const QString& folder = {}, QWidget* parent = nullptr);

    // The current folder, absolute, without a trailing "/" ("/" for the root).
    QString path() const { return m_path; }
    // A relative path is taken from the current folder; a trailing "/" is dropped. Setting
    // the folder already shown reads it again without running Change.
    bool setPath(const QString& folder);
    // Reads the current folder again; false (and only the parents left) when it cannot
    // be read any more.
    bool refresh();

    int listCount() const { return m_subfolders.size(); }
    // The full path of an item by its number; empty out of range.
    QString list(int index) const;
    // The selected item's number. Selecting an item does not open it.
    int listIndex() const;
    bool setListIndex(int index);

signals:
    void Change();
    void OpenFailed(const QString& folder);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void display(const QString& folder, const QStringList& subfolders);
    void opened(QListWidgetItem* item);

    QString m_path;
    QStringList m_chain;      // "/" down to the current folder
    QStringList m_subfolders; // names
};
