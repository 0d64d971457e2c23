/*
 * Applies the catalogue's entry rules over a Store and an optional prompt service: it lists sorted
 * lines, reads a record into the shared state, checks fields, and saves, asks or deletes. Each
 * save runs refusedFields first, then FillRecordFromFields into RecordBuffer, then the store.
 * Refusals and failures are reported through the prompts when there are any, and set the global
 * ScratchNumber to 99. The asking methods clear EntryModified only when the changes were dropped
 * or stored. With no prompt service every question counts as No, so nothing is saved or deleted.
 */
#include "CatalogueEntries.h"

#include "common/Helpers.h"
#include "common/Hinfo1.h"
#include "common/Win1252.h"

#include <algorithm>

using namespace CatalogueFiles;

namespace {

const QString SaveTitle = QStringLiteral("Save");
const QString QuestionTitle = QStringLiteral("Entry/View Screen");

} // namespace

CatalogueEntries::CatalogueEntries(const ProgramFolder& folder, PromptService* prompts)
    : m_store(folder), m_prompts(prompts)
{
}

void CatalogueEntries::sortLines(QStringList& lines)
{
    // A stable sort keeps lines that differ only in case, such as "abc" and "ABC", in the order
    // they came in.
    std::stable_sort(lines.begin(), lines.end(), [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
}

int CatalogueEntries::sortedPosition(const QStringList& lines, const QString& line)
{
    // Expects lines already ordered as sortLines orders them; upper_bound gives the index after
    // any equal lines. For example, "b" in ["A", "B", "c"] goes to 2.
    const auto at =
        std::upper_bound(lines.begin(), lines.end(), line, [](const QString& a, const QString& b) {
            return a.compare(b, Qt::CaseInsensitive) < 0;
        });
    return int(at - lines.begin());
}

QStringList CatalogueEntries::LoadEntryList()
{
    QStringList lines = m_store.listTexts();
    sortLines(lines);
    return lines;
}

bool CatalogueEntries::ReadEntry()
{
    const auto record = m_store.readEntry(m_state.CurrentRecord);
    if (!record)
        return false;
    m_state.RecordBuffer = *record;
    return true;
}

void CatalogueEntries::FillRecordFromFields(const EntryFields& fields)
{
    // The "**" mark is set before the record is built and stays in PicturePath afterwards. If
    // fromFields yields nothing, RecordBuffer keeps its previous contents.
    if (fields.noPicture)
        m_state.PicturePath = QStringLiteral("**");
    if (const auto record = DocImageRecord::fromFields(fields.title, fields.date, m_state.PicturePath))
        m_state.RecordBuffer = *record;
}

void CatalogueEntries::MarkRecordDeleted()
{
    m_state.RecordBuffer = DocImageRecord::deleted();
}

CatalogueEntries::Outcome CatalogueEntries::refuse(PromptIcon icon, const QString& text)
{
    if (m_prompts)
        m_prompts->message({icon, SaveTitle, text, PromptButtons::Ok, 1});
    // 99 tells callers that the save did not happen.
    HINFO1().ScratchNumber = 99;
    return Outcome::Refused;
}

CatalogueEntries::Outcome CatalogueEntries::fail(const WriteResult& written)
{
    if (m_prompts)
        m_prompts->error(SaveTitle, written.message());
    HINFO1().ScratchNumber = 99;
    return Outcome::Failed;
}

bool CatalogueEntries::refusedFields(const EntryFields& fields, const QString& emptyTitleText,
                                     Outcome* outcome)
{
    // The checks run in order, so an empty Title is reported before any mark or encoding problem;
    // the caller supplies the wording for that case.
    if (fields.title.isEmpty()) {
        *outcome = refuse(PromptIcon::Information, emptyTitleText);
        return true;
    }
    // The list and the free-record search read these marks as a deleted entry.
    if (titleLooksDeleted(fields.title)) {
        *outcome = refuse(PromptIcon::Information, QStringLiteral("Title may not begin with **** or ####!"));
        return true;
    }
    if (!Win1252::canEncode(fields.title) || !Win1252::canEncode(fields.date)) {
        *outcome = refuse(PromptIcon::Exclamation,
                          QStringLiteral("The Title or Date has a character that cannot be stored. "
                                         "Change it, then save again."));
        return true;
    }
    return false;
}

CatalogueEntries::Outcome CatalogueEntries::SaveNewEntry(const EntryFields& fields)
{
    Outcome outcome = Outcome::Saved;
    // refusedFields has already shown its message and set outcome to Refused.
    if (refusedFields(fields, QStringLiteral("Title of Photo must be entered to save file!"), &outcome))
        return outcome;
    FillRecordFromFields(fields);
    const Store::Saved saved = m_store.saveNew(m_state.RecordBuffer, fields.title);
    // full is checked before ok(), so a full catalogue gets its own message instead of the write
    // error.
    if (saved.full)
        return refuse(PromptIcon::Exclamation,
                      QStringLiteral("The catalogue is full: no more entries can be saved."));
    if (!saved.ok())
        return fail(saved.written);
    return Outcome::Saved;
}

CatalogueEntries::Outcome CatalogueEntries::SaveEntryChanges(const EntryFields& fields, QString* listText)
{
    Outcome outcome = Outcome::Saved;
    if (refusedFields(fields, QStringLiteral("A photo name must be entered to save file!"), &outcome))
        return outcome;
    FillRecordFromFields(fields);
    const Store::Saved saved = m_store.saveChanges(m_state.CurrentRecord, m_state.RecordBuffer, fields.title);
    if (!saved.ok())
        return fail(saved.written);
    // listText is written only after a successful store, so callers keep their old line otherwise.
    if (listText)
        *listText = saved.listText;
    return Outcome::Saved;
}

CatalogueEntries::Outcome CatalogueEntries::SaveEntry(const EntryFields& fields, QString* listText)
{
    // Mode 0 stores a new entry; any other value writes over record CurrentRecord.
    if (HINFO1().DocImageMode == 0)
        return SaveNewEntry(fields);
    return SaveEntryChanges(fields, listText);
}

bool CatalogueEntries::AskSaveEntry(const EntryFields& fields, Outcome* saved, QString* listText)
{
    Hinfo1& hinfo = HINFO1();
    const PromptAnswer answer = m_prompts ? m_prompts->message({PromptIcon::Question, QuestionTitle,
                                                                QStringLiteral("Save changes made to data?"),
                                                                PromptButtons::YesNoCancel, 1})
                                          : PromptAnswer::No;
    // The raw answer is kept first; after a Yes it is overwritten with 99 or 6.
    hinfo.ScratchNumber = int(answer);
    if (answer == PromptAnswer::No) {
        m_state.EntryModified = 0;
        return true;
    }
    // Cancel, or any answer other than Yes or No, stops the leaving and leaves EntryModified set.
    if (answer != PromptAnswer::Yes)
        return false;
    const Outcome outcome = SaveEntry(fields, listText);
    if (saved)
        *saved = outcome;
    if (outcome != Outcome::Saved) {
        hinfo.ScratchNumber = 99;
        return false;
    }
    m_state.EntryModified = 0;
    hinfo.ScratchNumber = 6;
    return true;
}

bool CatalogueEntries::AskSaveOnClose(const EntryFields& fields)
{
    const PromptAnswer answer =
        m_prompts ? m_prompts->message({PromptIcon::Question, QuestionTitle,
                                        QStringLiteral("Save changes made to data before exiting?"),
                                        PromptButtons::YesNo, 1})
                  : PromptAnswer::No;
    // On No the window may close, but EntryModified is left as it was.
    if (answer != PromptAnswer::Yes)
        return true;
    if (SaveEntry(fields) != Outcome::Saved)
        return false;
    m_state.EntryModified = 0;
    return true;
}

CatalogueEntries::DeleteOutcome CatalogueEntries::DeleteEntry(const QString& title, bool onlyListedLine)
{
    const PromptAnswer answer =
        m_prompts ? m_prompts->message(
                        {PromptIcon::Question, QStringLiteral("Delete Current File"),
                         QStringLiteral("Do You really want to delete\n") + title + QStringLiteral(" file?"),
                         PromptButtons::YesNoCancel, 2})
                  : PromptAnswer::No;
    if (answer != PromptAnswer::Yes)
        return DeleteOutcome::Kept;
    // The busy cursor covers only the store's write and is turned off before any error message is
    // shown.
    BusyCursorOn();
    const WriteResult written = m_store.deleteEntry(m_state.CurrentRecord, onlyListedLine);
    BusyCursorOff();
    if (!written.ok()) {
        if (m_prompts)
            m_prompts->error(QStringLiteral("Delete Current File"), written.message());
        return DeleteOutcome::Failed;
    }
    // RecordBuffer becomes the deleted record only after the store has succeeded.
    MarkRecordDeleted();
    return DeleteOutcome::Deleted;
}
