/*
 * Turns the state of the incident report area into decisions and texts. titleRefusal and
 * typedTitle vet typed titles, saveStep picks what the Save command does from the report mode and
 * DirtyFlag, and storeTitled carries out a titled save through StoredDocumentList, asking through
 * PromptService before it replaces a stored report. Confirmations are returned as text for the
 * caller to show.
 */
#include "IncidentReports.h"

#include "UserFileName.h"

#include "common/ShownName.h"

QString IncidentReports::titleRefusal(const QString& title)
{
    // The length limit applies to the trimmed title, so surrounding blanks never count toward
    // MaxTitle; a 36-character title is refused before the file-name check runs.
    const QString t = title.trimmed();
    if (t.size() > MaxTitle)
        return QStringLiteral("The title [ %1 ] is longer than %2 characters.")
            .arg(ShownName::of(t), QString::number(MaxTitle));
    // Otherwise the refusal is whatever UserFileName gives for the title with the ".Flc"
    // extension; an empty result means the title can name a file.
    return UserFileName::refusal(t, QStringLiteral(".Flc"));
}

StoredChange IncidentReports::storeNew(const ProgramFolder& folder, StoredDocumentList& list,
                                       const QString& title, const QByteArray& rtf, int* index)
{
    return list.addDocument(folder, fileNameOf(title), rtf, index);
}

WriteResult IncidentReports::overwrite(const ProgramFolder& folder, const QString& fileName, const QByteArray& rtf)
{
    return folder.writeAll(fileName, rtf);
}

QString IncidentReports::typedTitle(QString text)
{
    // Every quote, tab, carriage return and line feed is removed wherever it stands, so a pasted
    // "a\"b" becomes "ab".
    text.remove(u'"');
    text.remove(u'\t');
    text.remove(u'\r');
    text.remove(u'\n');
    return text;
}

IncidentReports::SaveStep IncidentReports::saveStep(int reportMode, int dirtyFlag, bool titleBlank,
                                                    bool reportBlank, bool reportOpen)
{
    // Typing that belongs to no report is never taken as saved: the user is told and
    // keeps it on show.
    const SaveStep nothing = dirtyFlag == 1 ? SaveStep::NoReport : SaveStep::Nothing;
    // Mode 0 has no report to save into; only typing (flag 1) turns that into the NoReport
    // refusal.
    if (reportMode == 0)
        return nothing;
    if (reportMode == 2 && titleBlank)
        return SaveStep::TitleMissing;
    // The order of checks decides the step: mode 2 with a blank title is TitleMissing even when
    // the flag is 22, while mode 3 or 4 with flag 22 is StoreTitled before their own checks run;
    // mode 3, flag 1 and no report open gives NoReport.
    if (reportMode == 2 || dirtyFlag == 22)
        return SaveStep::StoreTitled;
    if (reportMode == 3) {
        if (dirtyFlag == 0)
            return SaveStep::Nothing;
        return reportOpen ? SaveStep::UpdateOpened : nothing;
    }
    if (reportMode == 4)
        return titleBlank || reportBlank ? SaveStep::PastedIncomplete : SaveStep::StoreTitled;
    return nothing;
}

bool IncidentReports::unsavedEntries(int dirtyFlag, bool reportBlank)
{
    // Flag 22 counts as unsaved only while the report has text, so a new title typed over a blank
    // report asks nothing before leaving.
    return dirtyFlag == 1 || (dirtyFlag == 22 && !reportBlank);
}

Prompt IncidentReports::leavePrompt(Leaving leaving)
{
    // The three Leaving values only change the end of the question; all three share the title-box
    // caption and Yes/No/Cancel buttons.
    const QString before = leaving == Leaving::NextAction    ? QStringLiteral("next Action")
                           : leaving == Leaving::NewTemplate ? QStringLiteral("inserting a new Template")
                                                             : QStringLiteral("this Action");
    return {PromptIcon::Question, TitleBoxMessage,
            QStringLiteral("Save Current Incident Report before ") + before + QStringLiteral("?"),
            PromptButtons::YesNoCancel, 1};
}

QString IncidentReports::titleMissingText()
{
    return QStringLiteral("Incident Report Title/Name Must Be Entered Prior to Saving!\n"
                          "Please Enter a File Title/Name and Click Save Again!");
}

QString IncidentReports::pastedIncompleteText()
{
    return QStringLiteral("Incident Report Title/Name and/or Report Must Both Be Entered Prior to Saving!\n"
                          "Please Enter a File Title/Name and/or Report then Click Save Again!");
}

QString IncidentReports::noReportText()
{
    return QStringLiteral("No incident report is open for this text to be saved in.\n"
                          "Select an existing report, or start a new one, and then save.");
}

QString IncidentReports::updatedText(const QString& shownTitle)
{
    return QStringLiteral("This File [ ") + shownTitle + QStringLiteral(" ] Has Been Updated/Saved!");
}

QString IncidentReports::storedText(const QString& typedTitle)
{
    return QStringLiteral("This File [ ") + typedTitle + QStringLiteral(" ] Has Been Saved/Updated!");
}

Prompt IncidentReports::replacePrompt(const QString& title)
{
    return {PromptIcon::Question, QStringLiteral("Save Changes to Existing File?"),
            QStringLiteral("File by Name [ ") + title +
                QStringLiteral(" ] already Exists!\nDo you want to Replace it?"),
            PromptButtons::YesNo, 2};
}

Prompt IncidentReports::deletePrompt(const QString& title)
{
    return {PromptIcon::Critical, QStringLiteral("Delete File!"),
            QStringLiteral("Are you sure you want to delete file [ ") + title + QStringLiteral(" ]?"),
            PromptButtons::YesNo, 1};
}

IncidentReports::Stored IncidentReports::storeTitled(const ProgramFolder& folder, StoredDocumentList& list,
                                                     const QString& typed, const QByteArray& rtf,
                                                     PromptService& prompts)
{
    const QString saveAction = QStringLiteral("Save File Action");
    // A title names a file only when it is a safe bare name of the user's.
    const QString title = typed.trimmed();
    const QString refusal = titleRefusal(title);
    if (!refusal.isEmpty()) {
        prompts.warn(saveAction, refusal);
        return {Stored::Refused, {}, {}};
    }
    // The match is case-insensitive on trimmed titles, so typing "fire" finds a listed "Fire.Flc".
    const int existing = list.indexOfTitle(title);
    if (existing >= 0) {
        if (prompts.message(replacePrompt(title)) != PromptAnswer::Yes)
            return {Stored::Declined, {}, {}};
        // Writes to the file name the list holds for that entry, so in the example above the
        // report stays "Fire.Flc" rather than being renamed "fire.Flc".
        const WriteResult written = overwrite(folder, list.fileOf(existing), rtf);
        if (!written.ok()) {
            prompts.error(saveAction, written.message());
            return {Stored::Failed, {}, {}};
        }
        return {Stored::Replaced, QStringLiteral("File Save Command"),
                QStringLiteral("File Has Been Saved/Updated!")};
    }
    const StoredChange stored = storeNew(folder, list, title, rtf);
    if (!stored.ok()) {
        prompts.error(saveAction, stored.message());
        return {Stored::Failed, {}, {}};
    }
    // The confirmation names the title as typed, blanks included, while the stored file uses the
    // trimmed title.
    return {Stored::Listed, saveAction, storedText(typed)};
}
