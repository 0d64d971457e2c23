#pragma once

#include "common/ProgramFolder.h"

#include <QByteArray>
#include <QTemporaryDir>

// A fresh, empty program folder for one test, removed afterwards.
class TempProgramFolder
{
public:
    TempProgramFolder();
    ~TempProgramFolder();
    TempProgramFolder(const TempProgramFolder&) = delete;
    TempProgramFolder& operator=(const TempProgramFolder&) = delete;

    bool isValid() const { return m_dir.isValid(); }
    QString path() const { return m_dir.path(); }
    const ProgramFolder& folder() const { return m_folder; }
    ProgramFolder& folder() { return m_folder; }

    // Raw file access for fixtures and checks, by the exact name given.
    void put(const QString& name, const QByteArray& bytes) const;
    QByteArray bytes(const QString& name) const;
    bool has(const QString& name) const;
    // Names of every file in the folder, sorted.
    QStringList files() const;

    // A fixture file from tests/<relative>.
    static QByteArray fixture(const QString& relative);

private:
    QTemporaryDir m_dir;
    ProgramFolder m_folder;
};

// Bytes written as hex in a test: "03 00 59 65 73".
QByteArray hexBytes(const char* spaced);
