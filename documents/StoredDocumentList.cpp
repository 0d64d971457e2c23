/*
 * Keeps a sorted list of stored document file names in m_items, mirrored by a quoted list file.
 * read loads it, add and removeAt change only memory and write saves it whole, while addDocument
 * and removeDocument change a document file and the list file together, ordering the two writes
 * and undoing the first when the second fails. m_items changes in those two only once the list
 * file has taken the change. The picker and warning texts depend only on whether the extension is
 * ".Fla".
 */
#include "StoredDocumentList.h"

#include "common/NameList.h"
#include "common/QuotedListFile.h"
#include "common/ShownName.h"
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
    // A list is outside input: only a bare name of this kind, never the list itself,
    // may name a file that is opened or deleted, and only an item the list can store
    // again is kept, or the next change to the list could not be written.
    QuotedListFile::FileNames read = QuotedListFile::readFileNames(folder, m_listFile, m_extension);
    m_items = std::move(read.names);
    // stable_sort keeps items that compare equal in their file order; add and addDocument rely on
    // this sorted order for their upper_bound search.
    std::stable_sort(m_items.begin(), m_items.end(), TextOrder::less);
    return read.skipped;
}

QString StoredDocumentList::titleOf(int index) const
{
    const QString item = m_items.value(index);
    // Only the length is checked before chopping: "Fire.Flc" gives "Fire", an item shorter than
    // the extension is returned whole, and an out-of-range index gives an empty title.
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
        // A linear scan: the first entry in sorted order whose trimmed title matches wins, so "
        // fire " finds the item "Fire.Flc".
        if (titleOf(i).trimmed().compare(wanted, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

int StoredDocumentList::add(const QString& fileName)
{
    // upper_bound places the name after any equal ones, keeping the order; with items "A.Flc" and
    // "C.Flc", "B.Flc" goes in at index 1.
    const auto at = std::upper_bound(m_items.begin(), m_items.end(), fileName, TextOrder::less);
    const int index = int(at - m_items.begin());
    m_items.insert(index, fileName);
    return index;
}

void StoredDocumentList::removeAt(int index)
{
    // An out-of-range index is ignored rather than treated as an error.
    if (index >= 0 && index < count())
        m_items.removeAt(index);
}

WriteResult StoredDocumentList::write(const ProgramFolder& folder) const
{
    return writeItems(folder, m_listFile, m_items);
}

WriteResult StoredDocumentList::writeItems(const ProgramFolder& folder, const QString& listFile,
                                           const QStringList& items)
{
    // An empty list is never written: an existing list file is removed instead, and a missing one
    // already counts as success.
    if (items.isEmpty()) {
        if (folder.exists(listFile) && !folder.remove(listFile))
            return WriteResult::failure(WriteResult::IoError, listFile,
                                        QStringLiteral("The emptied list could not be removed."));
        return WriteResult::success(listFile);
    }
    return QuotedListFile::write(folder, listFile, items);
}

QString StoredDocumentList::kindName() const
{
    return holdsArchives() ? QStringLiteral("archive") : QStringLiteral("report");
}

QString StoredDocumentList::listProblem(const WriteResult& result) const
{
    switch (result.status) {
    case WriteResult::NotEncodable:
        return QStringLiteral("%1 cannot hold one of its entries").arg(m_listFile);
    case WriteResult::Refused:
        return QStringLiteral("%1 cannot be written by this program").arg(m_listFile);
    default:
        break;
    }
    return QStringLiteral("%1 could not be written").arg(m_listFile);
}

namespace {

// The system's own reason, on a line of its own after the sentence, where there is one.
QString withDetail(const QString& sentence, const WriteResult& result)
{
    return result.detail.isEmpty() ? sentence : sentence + u'\n' + result.detail;
}

} // namespace

StoredChange StoredDocumentList::addDocument(const ProgramFolder& folder, const QString& fileName,
                                             const QByteArray& bytes, int* index)
{
    const int at =
        int(std::upper_bound(m_items.begin(), m_items.end(), fileName, TextOrder::less) - m_items.begin());
    // The new entry goes into a copy at its sorted place, so m_items stays untouched unless both
    // writes succeed.
    QStringList listed = m_items;
    listed.insert(at, fileName);
    // A list that could never hold the new entry is known before anything is written.
    QByteArray listBytes;
    // Encoding the whole list up front means a name the list format cannot hold fails before the
    // document is written.
    if (QuotedListFile::encode(listed, &listBytes) != WriteResult::Ok)
        return {false, QStringLiteral("The %1 %2 cannot be listed in %3, so nothing was saved.")
                           .arg(kindName(), ShownName::of(fileName), m_listFile)};
    const WriteResult written = folder.writeAll(fileName, bytes);
    if (!written.ok())
        return {false, written.message()};
    // The list bytes encoded above are written as they are, so the list file holds exactly the
    // order m_items takes on success.
    const WriteResult listWritten = folder.writeAll(m_listFile, listBytes);
    if (!listWritten.ok()) {
        const QString why = listProblem(listWritten);
        // The document is taken back when the list cannot be written, and the message says whether
        // that worked, with the system's reason after it.
        if (folder.remove(fileName))
            return {false,
                    withDetail(QStringLiteral("%1 was written, but %2, so %1 was removed again. Nothing "
                                              "was saved, and the list is as it was.")
                                   .arg(fileName, why),
                               listWritten)};
        return {false,
                withDetail(QStringLiteral("%1 was written, but %2, and %1 could not be removed again: it "
                                          "stays in the program folder without being listed.")
                               .arg(fileName, why),
                           listWritten)};
    }
    // Both writes succeeded: only now does memory follow, and index reports where the entry
    // landed.
    m_items = listed;
    if (index)
        *index = at;
    return {true, {}};
}

StoredChange StoredDocumentList::removeDocument(const ProgramFolder& folder, int index)
{
    const QString fileName = fileOf(index);
    // An out-of-range index yields an empty file name, which counts as done without touching
    // anything.
    if (fileName.isEmpty())
        return {true, {}};
    const QStringList kept = m_items;
    QStringList left = m_items;
    left.removeAt(index);
    // The list is written without the entry before the file is touched, so a failure here leaves
    // both the file and m_items as they were.
    const WriteResult listWritten = writeItems(folder, m_listFile, left);
    if (!listWritten.ok())
        return {false,
                withDetail(QStringLiteral("Nothing was deleted: %1, so %2 is still there and still listed.")
                               .arg(listProblem(listWritten), fileName),
                           listWritten)};
    m_items = left;
    // A file that is already gone counts as deleted.
    if (!folder.exists(fileName) || folder.remove(fileName))
        return {true, {}};
    // The file could not be removed, so the old list is written back and memory restored; if even
    // that write fails, m_items stays without the entry and the message says the file is now
    // unlisted.
    const WriteResult restored = writeItems(folder, m_listFile, kept);
    if (restored.ok()) {
        m_items = kept;
        return {false,
                QStringLiteral("Nothing was deleted: %1 could not be deleted, so it is still there and "
                               "still listed.")
                    .arg(fileName)};
    }
    return {false,
            withDetail(QStringLiteral("%1 could not be deleted, and %2, so it stays in the program folder "
                                      "without being listed.")
                           .arg(fileName, listProblem(restored)),
                       restored)};
}

bool StoredDocumentList::holdsArchives() const
{
    // The kind is decided by the extension alone, case ignored: any extension other than ".Fla"
    // gets the report texts.
    return m_extension.compare(QStringLiteral(".Fla"), Qt::CaseInsensitive) == 0;
}

QString StoredDocumentList::caption() const
{
    return holdsArchives() ? QStringLiteral("Archived Documents") : QStringLiteral("Incident Reports");
}

QString StoredDocumentList::countText() const
{
    const int n = count();
    // One entry reads "There is - 1 Entry"; zero reads "There are - 0 Entries".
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
    // The skipped names are appended through NameList::shortened after the sentence naming the
    // list file and the kind.
    return QStringLiteral(
               "These entries of %1 do not name a %2 file of the program folder and were left out:\n")
               .arg(m_listFile, holdsArchives() ? QStringLiteral("archive") : QStringLiteral("report")) +
           NameList::shortened(skipped);
}
