#include "FolderReading.h"

#include <QFileInfo>
#include <QKeyEvent>
#include <algorithm>
#include <dirent.h>

namespace FileLists {

QString cleanFolder(const QString& path)
{
    if (path.isEmpty())
        return {};
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

bool canRead(const QString& folder)
{
    if (folder.isEmpty())
        return false;
    // Opening the folder is the only sure test: a permission check says nothing about a
    // medium that is gone, and root passes every permission check.
    DIR* dir = ::opendir(QFile::encodeName(folder).constData());
    if (!dir)
        return false;
    ::closedir(dir);
    return true;
}

std::optional<QFileInfoList> readFolder(const QString& folder, QDir::Filters filters)
{
    if (!canRead(folder))
        return std::nullopt;
    QFileInfoList entries = QDir(folder).entryInfoList(filters | QDir::NoDotAndDotDot, QDir::NoSort);
    std::sort(entries.begin(), entries.end(),
              [](const QFileInfo& a, const QFileInfo& b) { return nameLess(a.fileName(), b.fileName()); });
    return entries;
}

bool nameLess(const QString& a, const QString& b)
{
    const int folded = a.compare(b, Qt::CaseInsensitive);
    return folded != 0 ? folded < 0 : a < b;
}

bool isEnter(const QKeyEvent& key)
{
    return key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
}

} // namespace FileLists
