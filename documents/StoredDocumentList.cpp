#include "StoredDocumentList.h"

#include "common/QuotedListFile.h"
#include "common/TextOrder.h"

#include <algorithm>

StoredDocumentList::StoredDocumentList(QString listFile, QString extension)
    : m_listFile(std::move(listFile)), m_extension(std::move(extension))
{
}

StoredDocumentList StoredDocumentList::incidentReports()
{
    return {QStringLiteral("IncidHold.Flc"), QStringLiteral(".Flc")};
}

StoredDocumentList StoredDocumentList::archives()
{
    return {QStringLiteral("ArchiveHold.Fla"), QStringLiteral(".Fla")};
}

QStringList StoredDocumentList::read(const ProgramFolder& folder)
{
    m_items.clear();
    QStringList skipped;
    for (const QString& item : QuotedListFile::read(folder, m_listFile)) {
        if (item.trimmed().isEmpty())
            continue;
        // A list is outside input: only a bare name of this kind, never the list itself,
        // may name a file that is opened or deleted.
        const bool fits = ProgramFolder::isBareName(item) && item.size() > m_extension.size() &&
                          item.endsWith(m_extension, Qt::CaseInsensitive) &&
                          item.compare(m_listFile, Qt::CaseInsensitive) != 0;
        if (fits)
            m_items.append(item);
        else
            skipped.append(item);
    }
    std::stable_sort(m_items.begin(), m_items.end(), TextOrder::less);
    return skipped;
}

QString StoredDocumentList::titleOf(int index) const
{
    const QString item = m_items.value(index);
    return item.size() < m_extension.size() ? item : item.chopped(m_extension.size());
}

QStringList StoredDocumentList::titles() const
{
    QStringList out;
    out.reserve(m_items.size());
    for (int i = 0; i < count(); ++i)
        out.append(titleOf(i));
    return out;
}

int StoredDocumentList::indexOfTitle(const QString& title) const
{
    const QString wanted = title.trimmed();
    for (int i = 0; i < count(); ++i) {
        if (titleOf(i).trimmed().compare(wanted, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

int StoredDocumentList::add(const QString& fileName)
{
    const auto at = std::upper_bound(m_items.begin(), m_items.end(), fileName, TextOrder::less);
    const int index = int(at - m_items.begin());
    m_items.insert(index, fileName);
    return index;
}

void StoredDocumentList::removeAt(int index)
{
    if (index >= 0 && index < count())
        m_items.removeAt(index);
}

WriteResult StoredDocumentList::write(const ProgramFolder& folder) const
{
    if (m_items.isEmpty()) {
        if (folder.exists(m_listFile) && !folder.remove(m_listFile))
            return WriteResult::failure(WriteResult::IoError, m_listFile,
                                        QStringLiteral("The emptied list could not be removed."));
        return WriteResult::success(m_listFile);
    }
    return QuotedListFile::write(folder, m_listFile, m_items);
}

bool StoredDocumentList::holdsArchives() const
{
    return m_extension.compare(QStringLiteral(".Fla"), Qt::CaseInsensitive) == 0;
}

QString StoredDocumentList::caption() const
{
    return holdsArchives() ? QStringLiteral("Archived Documents") : QStringLiteral("Incident Reports");
}

QString StoredDocumentList::countText() const
{
    const int n = count();
    return QStringLiteral("There ") + (n == 1 ? QStringLiteral("is") : QStringLiteral("are")) +
           QStringLiteral(" - ") + QString::number(n) +
           (n == 1 ? QStringLiteral(" Entry") : QStringLiteral(" Entries"));
}

Prompt StoredDocumentList::noEntriesPrompt() const
{
    return {PromptIcon::None, QStringLiteral("Select Existing Report"),
            QStringLiteral("There are currently no Existing/Saved ") +
                (holdsArchives() ? QStringLiteral("Archive Documents") : QStringLiteral("Incident Reports")) +
                QStringLiteral("!"),
            PromptButtons::Ok, 1};
}

QString StoredDocumentList::skippedText(const QStringList& skipped) const
{
    return QStringLiteral(
               "These entries of %1 do not name a %2 file of the program folder and were left out:\n")
               .arg(m_listFile, holdsArchives() ? QStringLiteral("archive") : QStringLiteral("report")) +
           QuotedListFile::summarise(skipped);
}
