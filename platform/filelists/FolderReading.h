#pragma once

#include <QDir>
#include <QFileInfoList>
#include <QString>
#include <optional>

class QKeyEvent;

// What the three list boxes share: one way to tell a folder that can be read from one
// that cannot, one order for names, and the key each acts on alone.
namespace FileLists {

// An absolute, cleaned folder path ("/" for the root, no trailing "/" otherwise); a
// relative path is taken from the current folder. Empty for an empty path.
QString cleanFolder(const QString& path);

// True when the folder can be listed now: it exists, is a folder (or a link to one) and
// may be opened for reading. A missing medium, a folder that vanished and one without
// permission all answer false.
bool canRead(const QString& folder);

// The folder's entries of the given kinds in list order, or nullopt when it cannot be read.
std::optional<QFileInfoList> readFolder(const QString& folder, QDir::Filters filters);

// The order of the lists: by name without regard to case, names that differ only in
// case in a fixed order after that, so a list never changes order between readings.
bool nameLess(const QString& a, const QString& b);

// Return or the keypad's Enter, with or without modifiers: the key a list acts on alone.
bool isEnter(const QKeyEvent& key);

} // namespace FileLists
