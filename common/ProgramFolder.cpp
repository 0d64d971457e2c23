#include "ProgramFolder.h"

#include "NameWildcard.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

ProgramFolder::ProgramFolder(const QString& path)
    : m_path(QDir(path.isEmpty() ? QDir::currentPath() : path).absolutePath()),
      m_fault(std::make_shared<std::function<bool(const QString&)>>())
{
}

bool ProgramFolder::isBareName(QStringView name)
{
    if (name.isEmpty() || name == u"." || name == u"..")
        return false;
    for (QChar c : name) {
        if (c == u'/' || c == u'\\' || c.unicode() < 0x20 || c.unicode() == 0x7F)
            return false;
    }
    return true;
}

bool ProgramFolder::isShippedContentName(QStringView name)
{
    if (name.endsWith(u".fl1", Qt::CaseInsensitive) || name.endsWith(u".dat", Qt::CaseInsensitive))
        return true;
    static const QRegularExpression wallpaper(QStringLiteral("^wp[0-9]+\\.jpg$"),
                                              QRegularExpression::CaseInsensitiveOption);
    return wallpaper.match(name).hasMatch();
}

QString ProgramFolder::existingName(QStringView bareName) const
{
    if (!isBareName(bareName))
        return {};
    // The exact spelling is the common case and costs one stat.
    const QString exact = m_path + u'/' + bareName.toString();
    if (QFileInfo(exact).isFile())
        return bareName.toString();
    const QStringList entries = QDir(m_path).entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& entry : entries) {
        if (entry.compare(bareName, Qt::CaseInsensitive) == 0)
            return entry;
    }
    return {};
}

QString ProgramFolder::resolve(QStringView bareName) const
{
    if (!isBareName(bareName))
        return {};
    const QString found = existingName(bareName);
    return m_path + u'/' + (found.isEmpty() ? bareName.toString() : found);
}

bool ProgramFolder::exists(QStringView bareName) const
{
    return !existingName(bareName).isEmpty();
}

std::optional<QByteArray> ProgramFolder::readAll(QStringView bareName) const
{
    const QString name = existingName(bareName);
    if (name.isEmpty())
        return std::nullopt;
    QFile file(m_path + u'/' + name);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return bytes;
}

WriteResult ProgramFolder::writeAll(QStringView bareName, const QByteArray& bytes) const
{
    const QString name = bareName.toString();
    if (!isBareName(bareName) || isShippedContentName(bareName))
        return WriteResult::failure(WriteResult::Refused, name);
    const bool fail = *m_fault && (*m_fault)(name);
    WriteResult result = SafeWrite::writeFile(resolve(bareName), bytes, fail);
    return result;
}

bool ProgramFolder::remove(QStringView bareName) const
{
    const QString name = existingName(bareName);
    if (name.isEmpty() || isShippedContentName(name))
        return false;
    return QFile::remove(m_path + u'/' + name);
}

QStringList ProgramFolder::match(const QString& wildcard) const
{
    const NameWildcard pattern(wildcard);
    QStringList out;
    const QStringList entries = QDir(m_path).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QString& entry : entries) {
        if (pattern.matches(entry))
            out.append(entry);
    }
    out.sort(Qt::CaseInsensitive);
    return out;
}

void ProgramFolder::setWriteFault(std::function<bool(const QString&)> hook)
{
    *m_fault = std::move(hook);
}
