#pragma once

#include <QListWidget>
#include <QStringList>

// The file list: the bare names of a folder's regular files that match the pattern
// (NameWildcard: ";"-separated, without regard to case), by name without regard to case.
// Links are left out, whatever they point at: a name picked here may be written over,
// and a link would carry that write to a file somewhere else. Files whose names start
// with "." are listed when they match, as a file called ".xls" is still an ".xls" file.
//
// Click runs when the user selects a file (mouse or keys) and every time code selects
// one through setListIndex, also the file already selected. DblClick runs on a
// double-click or Enter; Enter goes no further, so a dialog's default button is not
// pressed with it.
class FileListBox : public QListWidget
{
    Q_OBJECT
public:
    // Starts in the folder given (empty when it cannot be read), listing the files that
    // match the pattern.
    explicit FileListBox(const QString& folder = {}, QWidget* parent = nullptr,
                         const QString& pattern = QStringLiteral("*.*"));

    // The folder listed, absolute, without a trailing "/" ("/" for the root).
    QString path() const { return m_path; }
    // Lists another folder (a relative path is taken from the current folder); answers
    // false, and changes nothing, when it cannot be read. Setting the folder already
    // listed reads it again, keeping the selection.
    bool setPath(const QString& folder);

    QString pattern() const { return m_pattern; }
    // Lists the folder again with the new pattern; false when the folder cannot be read.
    bool setPattern(const QString& pattern);

    // Reads the folder again, keeping the selected file when it is still listed. When the
    // folder cannot be read any more the list is emptied and the answer is false.
    bool refresh();

    // The selected file's name; empty when none is selected.
    QString fileName() const;

    int listCount() const { return count(); }
    QString list(int index) const;
    int listIndex() const { return currentRow(); }
    // Selects a file and runs Click; -1 clears the selection without it. False for an
    // index out of range.
    bool setListIndex(int index);

signals:
    void Click();
    void DblClick();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool read(const QString& folder, const QString& keep);

    QString m_path;
    QString m_pattern;
    bool m_filling = false;
};
