/*
 * Ties each Action Area and ItemIndex to a status record of Stat1.Fil and to the term list that
 * record accepts, and keeps the file and state.StatusList in step. A pick goes through storePick:
 * statusRecordForPick turns CurrentArea and ItemIndex into a record, the pick is checked against
 * terms(termListOfRecord(record)), and writeStatus writes the file before it touches StatusList.
 * reportPick then turns the resulting StatusPick into an error prompt or the Not Implemented
 * reminder. loadStatusList fills StatusList from the file once and creates the file when it is
 * missing.
 */
#include "ComplianceStatus.h"

#include "SpecTable.h"
#include "common/RecordFile.h"

namespace ComplianceStatus {

namespace {

// Area 7 takes the compliance list and area 13 the document-type list; termListOfArea and
// statusRecordForPick both compare CurrentArea with these two.
constexpr int WorksheetArea = 7;
constexpr int OtherDocumentArea = 13;

// Leading and trailing blanks only, as the status texts were always compared.
QString trimBlanks(const QString& text)
{
    // Only U+0020 is stripped, unlike QString::trimmed, which also drops tabs and line breaks: "
    // Not Implemented " becomes "Not Implemented", and the blank term " " becomes "".
    qsizetype from = 0;
    qsizetype to = text.size();
    while (from < to && text.at(from) == u' ')
        ++from;
    while (to > from && text.at(to - 1) == u' ')
        --to;
    return text.sliced(from, to - from);
}

} // namespace

const QStringList& CurrentStatusTerms()
{
    // A function-local static, so the reference handed out stays valid for the program's life and
    // every caller sees the same list.
    static const QStringList list{QStringLiteral(" "),       QStringLiteral("Pending"),
                                  QStringLiteral("Working"), QStringLiteral("Completed"),
                                  QStringLiteral("Review"),  QStringLiteral("Not Implemented")};
    return list;
}

const QStringList& ComplianceStatusTerms()
{
    static const QStringList list{QStringLiteral(" "), QStringLiteral("Yes"), QStringLiteral("No"),
                                  QStringLiteral("Partial"), QStringLiteral("Planned")};
    return list;
}

const QStringList& DocumentTypeTerms()
{
    static const QStringList list{QStringLiteral(" "), QStringLiteral("Security Rule Doc."),
                                  QStringLiteral("Privacy Rule Doc."), QStringLiteral("Miscellaneous Doc."),
                                  QStringLiteral("Other Document")};
    return list;
}

const QStringList& terms(TermList list)
{
    // Lets terms() return a valid reference for TermList::None; contains() on it is false for any
    // pick, so storePick refuses a pick for such a record as NotATerm.
    static const QStringList none;
    switch (list) {
    case TermList::CurrentStatus:
        return CurrentStatusTerms();
    case TermList::ComplianceStatus:
        return ComplianceStatusTerms();
    case TermList::DocumentType:
        return DocumentTypeTerms();
    case TermList::None:
        break;
    }
    return none;
}

QString caption(TermList list)
{
    switch (list) {
    case TermList::CurrentStatus:
        return QStringLiteral("Current Status:");
    case TermList::ComplianceStatus:
        return QStringLiteral("Compliance Status:");
    case TermList::DocumentType:
        return QStringLiteral("Document Type:");
    case TermList::None:
        break;
    }
    // None has no caption; reportPick's chop(1) on this empty string leaves it empty.
    return {};
}

TermList termListOfArea(int areaIndex)
{
    // The Safeguard Example area gets the Current Status list, yet statusRecordForPick returns 0
    // there, so its picks are shown and never stored.
    if ((areaIndex >= 2 && areaIndex <= 6) || areaIndex == SpecTable::SafeguardExampleArea)
        return TermList::CurrentStatus;
    if (areaIndex == WorksheetArea)
        return TermList::ComplianceStatus;
    if (areaIndex == OtherDocumentArea)
        return TermList::DocumentType;
    return TermList::None;
}

TermList termListOfRecord(int record)
{
    // With FirstUserDocRecord 48 and FirstOtherDocument 21: records 1 to 47 take current-status
    // terms, 48 to 68 compliance terms, 69 to 89 document types; record 69 = 48 + 21 is the first
    // DocumentType record.
    if (record >= 1 && record < FirstUserDocRecord)
        return TermList::CurrentStatus;
    if (record >= FirstUserDocRecord && record < FirstUserDocRecord + FirstOtherDocument)
        return TermList::ComplianceStatus;
    if (record >= FirstUserDocRecord + FirstOtherDocument && record <= LastRecord)
        return TermList::DocumentType;
    return TermList::None;
}

int statusRecordOfSpec(int specNumber)
{
    // Spec 0 maps to record 1 and spec 46 to record 47; 0 is free to mean no record because
    // records start at 1.
    if (specNumber < 0 || specNumber >= SpecTable::EntryCount)
        return 0;
    return specNumber + 1;
}

int statusRecordOfUserDoc(int userDocNumber)
{
    // User document 0 maps to record 48, and document 21, the first other document, to 69.
    if (userDocNumber < 0 || userDocNumber >= UserDocCount)
        return 0;
    return FirstUserDocRecord + userDocNumber;
}

int statusRecordForPick(int currentArea, int itemIndex)
{
    // ItemIndex keeps its value across an area change, so it is checked against the
    // buttons of this area before it picks a record: a stale index would otherwise
    // overwrite the status of an entry of another group.
    if (currentArea == SpecTable::SafeguardExampleArea)
        return 0;
    // For an area with a spec group, ItemIndex counts from the group's first entry: with
    // SpecGroupBase 10 and count 3, ItemIndex 2 gives spec 12 and record 13, while ItemIndex 3
    // gives 0.
    if (const SpecGroup* g = SpecTable::groupOfArea(currentArea)) {
        if (itemIndex < 0 || itemIndex >= g->count)
            return 0;
        return statusRecordOfSpec(g->SpecGroupBase + itemIndex);
    }
    // In the worksheet area ItemIndex is a UserDocNumber from 0 to 20; in the other-document area
    // it runs from 21 to 41, not from 0, so an index left over from the other area maps to 0.
    if (currentArea == WorksheetArea && itemIndex >= 0 && itemIndex < FirstOtherDocument)
        return statusRecordOfUserDoc(itemIndex);
    if (currentArea == OtherDocumentArea && itemIndex >= FirstOtherDocument && itemIndex < UserDocCount)
        return statusRecordOfUserDoc(itemIndex);
    return 0;
}

WriteResult loadStatusList(const ProgramFolder& folder, ActionAreaState& state)
{
    const RecordFile file(folder, FileName, RecordLength);
    // resize only grows the list, so elements the file does not cover keep what they held.
    if (state.StatusList.size() < ActionAreaState::StatusRecords)
        state.StatusList.resize(ActionAreaState::StatusRecords);
    // Every record is read even when the file did not exist; the header says such reads come back
    // as "".
    for (int r = 1; r <= LastRecord; ++r)
        state.StatusList[r] = file.readString(r);
    if (file.existed())
        return WriteResult::success(FileName);
    // Only a missing file gets here; creating it is the one write this function does, and its
    // result is returned.
    return RecordFile::ensureExists(folder, FileName);
}

WriteResult writeStatus(const ProgramFolder& folder, ActionAreaState& state, int record, const QString& text)
{
    // Record 0, which storePick never passes, and records past 89 are refused without touching the
    // file.
    if (record < 1 || record > LastRecord)
        return WriteResult::failure(WriteResult::Refused, FileName);
    const WriteResult result = RecordFile::writeString(folder, FileName, RecordLength, record, text);
    // StatusList changes only after the write succeeded, so it never holds a status the file
    // lacks.
    if (result.ok()) {
        if (state.StatusList.size() < ActionAreaState::StatusRecords)
            state.StatusList.resize(ActionAreaState::StatusRecords);
        state.StatusList[record] = text;
    }
    return result;
}

StatusPick storePick(const ProgramFolder& folder, ActionAreaState& state, const QString& picked)
{
    StatusPick pick;
    // The record comes first: with no record the pick only shows, and the success result keeps
    // reportPick silent.
    pick.record = statusRecordForPick(state.CurrentArea, state.ItemIndex);
    if (pick.record == 0) {
        pick.outcome = StatusPick::ShownOnly;
        pick.write = WriteResult::success(FileName);
        pick.shown = picked;
        return pick;
    }
    // value() yields an empty string when StatusList is shorter than the record, instead of
    // reading past its end.
    const QString stored = state.StatusList.value(pick.record);
    // The pick is checked against the record's list, not the area's: "Yes" picked for record 5, a
    // CurrentStatus record, is refused and the box goes back to the stored text.
    if (!terms(termListOfRecord(pick.record)).contains(picked)) {
        pick.outcome = StatusPick::NotATerm;
        pick.write = WriteResult::failure(WriteResult::Refused, FileName);
        pick.shown = stored;
        return pick;
    }
    pick.write = writeStatus(folder, state, pick.record, picked);
    if (!pick.write.ok()) {
        pick.outcome = StatusPick::Failed;
        pick.shown = stored;
        return pick;
    }
    pick.outcome = StatusPick::Stored;
    pick.shown = picked;
    // Compared after trimBlanks so that padded text still counts as "Not Implemented".
    pick.warnNotImplemented = trimBlanks(picked) == QLatin1String("Not Implemented");
    return pick;
}

void reportPick(PromptService& prompts, const StatusPick& pick)
{
    if (pick.outcome == StatusPick::Failed) {
        // "Current Status:" becomes the title "Current Status" once the colon is chopped.
        QString title = caption(termListOfRecord(pick.record));
        title.chop(1); // the label's colon
        prompts.error(title, pick.write.message());
        return;
    }
    // warnNotImplemented is set only on the Stored path, so a failed or refused pick never brings
    // the reminder.
    if (pick.stored() && pick.warnNotImplemented)
        showNotImplementedWarning(prompts);
}

void showNotImplementedWarning(PromptService& prompts)
{
    prompts.error(QStringLiteral("Safeguard Not Being Implemented"),
                  QStringLiteral("If this safeguard is not being implemented, be sure and\n"
                                 "document in the Action Taken or Comments/Notes\n"
                                 "area why it is not being implemented!"));
}

void showComplianceStatusTerms(PromptService& prompts)
{
    // The empty QString items become blank lines between the terms once the list is joined with
    // '\n'.
    const QStringList lines{
        QStringLiteral("Explanation of Compliance Status Terms:"),
        QString(),
        QStringLiteral("Yes - Actions, policies and or software tools, etc. have been put in "),
        QStringLiteral("          place to bring this risk into reasonable compliance with the rule."),
        QString(),
        QStringLiteral("No  - This risk is not currently in reasonable compliance with the rule."),
        QString(),
        QStringLiteral("Partial - Actions, policies and or software tools, etc. have been put"),
        QStringLiteral("               in place to partially bring this risk into reasonable"),
        QStringLiteral("               compliance with the rule."),
        QString(),
        QStringLiteral("Planned - Actions, etc. are being planned to be implemented in the"),
        QStringLiteral("                 future to bring this risk into reasonable compliance with"),
        QStringLiteral("                 the rule."),
    };
    prompts.inform(QStringLiteral("Compliance Status Terms"), lines.join(u'\n'));
}

} // namespace ComplianceStatus
