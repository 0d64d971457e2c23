#pragma once

#include "SafeWrite.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

// The folder that holds the program, its shipped content and the user's files. Every
// file is named by its bare name; names are matched without regard to case, so an
// existing file is found whatever its spelling and a save never makes a second file
// that differs only in case. Cheap to copy: copies share the test fault hook.
class ProgramFolder
{
public:
    explicit ProgramFolder(const QString& path = {});

    QString path() const { return m_path; }

    // A bare file name: no folder part, no control character, not "." or "..".
    static bool isBareName(QStringView name);
    // The files the program ships (documents ending .Fl1 or .Dat, wallpapers WPn.jpg)
    // are read only; the save path refuses them.
    static bool isShippedContentName(QStringView name);

    // The existing file's name as it is spelled on disk, or an empty string.
    QString existingName(QStringView bareName) const;
    // Absolute path of the file: the existing spelling when there is one, else the
    // spelling asked for. Empty for a name that is not bare.
    QString resolve(QStringView bareName) const;
    bool exists(QStringView bareName) const;

    // The whole file, or nullopt when it is missing or cannot be read.
    std::optional<QByteArray> readAll(QStringView bareName) const;
    // Replaces the whole file through the safe-write path.
    WriteResult writeAll(QStringView bareName, const QByteArray& bytes) const;
    bool remove(QStringView bareName) const;

    // Names of the files matching a wildcard (NameWildcard), without regard to case, sorted.
    QStringList match(const QString& wildcard) const;

    // Tests: every write for which the hook returns true fails as a full disk would.
    void setWriteFault(std::function<bool(const QString& bareName)> hook);

private:
    QString m_path;
    std::shared_ptr<std::function<bool(const QString&)>> m_fault;
};
