/*
 * A temporary folder that serves as the test's program folder, with raw file access by exact name
 * and fixture loading from the test data.
 */
#include "TempProgramFolder.h"

#include "RemoveTree.h"

#include <QDir>
#include <QFile>

// m_dir is declared before m_folder, so the temporary path already exists when the program folder
// is built on it.
TempProgramFolder::TempProgramFolder() : m_folder(m_dir.path()) {}

// A restore test leaves names that are not UTF-8, which the temporary folder's own
// removal cannot reach.
TempProgramFolder::~TempProgramFolder()
{
    if (m_dir.isValid())
        removeTree(m_dir.path());
}

void TempProgramFolder::put(const QString& name, const QByteArray& bytes) const
{
    QFile f(m_dir.filePath(name));
    // When the open fails, nothing is written and no error is reported.
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
}

QByteArray TempProgramFolder::bytes(const QString& name) const
{
    QFile f(m_dir.filePath(name));
    // A missing or unreadable file reads as empty bytes, the same as an empty file.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool TempProgramFolder::has(const QString& name) const
{
    return QFile::exists(m_dir.filePath(name));
}

QStringList TempProgramFolder::files() const
{
    // Hidden files are included; subfolders are not.
    return QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

QByteArray TempProgramFolder::fixture(const QString& relative)
{
    QFile f(QStringLiteral(KESTRUNE_TEST_DATA "/") + relative);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray hexBytes(const char* spaced)
{
    // The spaces are removed before decoding, so the bytes may be grouped in any way.
    return QByteArray::fromHex(QByteArray(spaced).replace(' ', ""));
}
