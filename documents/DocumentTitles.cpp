/*
 * Reads and writes the button titles record by record through RecordFile: read copies records 1 to
 * Count into a list in button order, and store sets each non-empty typed title and then commits
 * the file once.
 */
#include "DocumentTitles.h"

#include "common/RecordFile.h"

QStringList DocumentTitles::read(const ProgramFolder& folder)
{
    const RecordFile titles(folder, FileName, RecordLength);
    QStringList out;
    out.reserve(Count);
    // Button k lives in record k + 1, so button 0 is record 1 and button 41 is record 42.
    for (int k = 0; k < Count; ++k)
        out.append(titles.readString(k + 1));
    return out;
}

WriteResult DocumentTitles::ensureFile(const ProgramFolder& folder)
{
    return RecordFile::ensureExists(folder, FileName);
}

WriteResult DocumentTitles::store(const ProgramFolder& folder, const QStringList& typed)
{
    RecordFile titles(folder, FileName, RecordLength);
    for (int k = 0; k < Count && k < typed.size(); ++k) {
        if (typed[k].isEmpty())
            continue;
        // A title longer than MaxLength is cut, so 20 typed characters keep only the first 17.
        const WriteResult::Status status = titles.setString(k + 1, typed[k].left(MaxLength));
        if (status != WriteResult::Ok)
            return WriteResult::failure(status, FileName);
    }
    // Written even when unchanged, so that a save of the editor always makes the file.
    return titles.commit(true);
}
