/*
 * Maps the box's areas and document kinds to the files they load and save, and holds the fixed
 * prompts of the document boxes. Kinds 3, 4 and 5 each have an entry file for every spec number
 * and a sample file, and worksheets are numbered files. boxSave() works on ActionAreaState: it
 * rewrites DocFileName and sets a file in the BoxSave only when the box really shows the document
 * loaded from that file. A caller that gets no file saves nothing.
 */
#include "BoxDocuments.h"

namespace BoxDocuments {

namespace {

QString entryStem(int kind)
{
    // Kinds other than 3 to 5 have no stem, so entryFile() gives an empty name for them.
    switch (kind) {
    case 3:
        return QStringLiteral("Action");
    case 4:
        return QStringLiteral("Comment");
    case 5:
        return QStringLiteral("Policy");
    default:
        return {};
    }
}

bool sameFile(const QString& a, const QString& b)
{
    // File names are matched without regard to case, so "policy7.fil" in the box matches
    // "Policy7.Fil".
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

QString entryFile(int kind, int specNumber)
{
    const QString stem = entryStem(kind);
    // Kind 4 with spec number 12 gives "Comment12.Fil".
    return stem.isEmpty() ? QString() : stem + QString::number(specNumber) + QStringLiteral(".Fil");
}

QString sampleFile(int kind)
{
    switch (kind) {
    case 3:
        return QStringLiteral("SampleAct.Dat");
    case 4:
        return QStringLiteral("SampleCom.Dat");
    case 5:
        return QStringLiteral("SamplePol.Dat");
    default:
        return {};
    }
}

QString worksheetFile(int index)
{
    return QStringLiteral("Wksht%1.Fil").arg(index);
}

std::optional<QString> viewFile(int area, int kind, int specNumber)
{
    // Area 9 returns the sample file and areas 2 to 6 the entry file. Any other area gives
    // nullopt, while a kind outside 3 to 5 gives an empty name inside the optional.
    if (area == 9)
        return sampleFile(kind);
    if (area >= 2 && area <= 6)
        return entryFile(kind, specNumber);
    return std::nullopt;
}

int flagAfterEdit(int area, int docKind, const QString& boxDocument, int dirtyFlag)
{
    // Area 10 keeps a flag of 22 as it is. Otherwise areas 7, 8, 10 and 13 always give 1, and the
    // rest give 1 only for a positive kind with a document in the box.
    if (area == 10 && dirtyFlag == 22)
        return dirtyFlag;
    if (area == 7 || area == 8 || area == 10 || area == 13)
        return 1;
    return docKind > 0 && !boxDocument.isEmpty() ? 1 : 0;
}

BoxSave boxSave(ActionAreaState& state, int worksheetCount)
{
    const int area = state.CurrentArea;
    BoxSave save;
    if (area == 8) {
        // DocFileName is set to the plan file even when nothing is saved.
        state.DocFileName = PlanFile;
        // A plan that could not be opened is not in the box.
        if (sameFile(state.BoxDocument, PlanFile)) {
            save.file = PlanFile;
            save.confirmation = QStringLiteral("Disaster Recovery Plan Has Been Saved!");
        }
        return save;
    }
    if (area == 7 || area == 13) {
        const int k = state.WorksheetIndex;
        // The index must lie within the worksheet count, and the current file must be that
        // worksheet's own name: index 2 needs "Wksht2.Fil" and then gives status record 48 + 2 =
        // 50.
        if (k >= 0 && k < worksheetCount && sameFile(state.DocFileName, worksheetFile(k))) {
            save.file = state.DocFileName;
            // An emptied document no longer counts as done.
            save.statusRecordWhenEmpty = 48 + k;
            save.confirmation = area == 7 ? QStringLiteral("Risk Analysis Worksheet Has Been Saved/Updated!")
                                          : QStringLiteral("Other Document Has Been Saved/Updated!");
        }
        return save;
    }
    // A reference text is never saved; neither is anything outside the entry areas,
    // where DocFileName may still name the document loaded last.
    if (state.DocKind < 3 || state.DocKind > 5 || area < 2 || area > 6)
        return save;
    // DocFileName is rebuilt from kind and spec number before the check, so kind 5 with spec
    // number 7 looks for "Policy7.Fil".
    state.DocFileName = entryFile(state.DocKind, state.SpecNumber);
    // The box holds another document, or none (its view was turned off by another
    // area): what it shows was never loaded from this file.
    if (!sameFile(state.DocFileName, state.BoxDocument))
        return save;
    save.file = state.DocFileName;
    // Kind 5 gets the policy wording; kinds 3 and 4 get the general one.
    save.confirmation = state.DocKind == 5
                            ? QStringLiteral("Policies and Procedures/Plan Has Been Saved/Updated!")
                            : QStringLiteral("File Has Been Saved/Updated!");
    return save;
}

SelectFirst selectFirst(int area)
{
    // Areas 2 and 3 share the instruction and differ only in title. Area 4 has its own wording,
    // and any other area gets the general one.
    if (area == 2 || area == 3)
        return {area == 2 ? QStringLiteral("View, Edit, Delete Company Agreements/Documents")
                          : QStringLiteral("View, Edit, Delete Employee Documents"),
                QStringLiteral("Please select the appropriate Button and Action for\n"
                               "the Document you wish to view, edit, or delete!")};
    if (area == 4)
        return {QStringLiteral("View, Edit, Delete Company Policies"),
                QStringLiteral("Please select the appropriate Button and Action\n"
                               "for the Policy you wish to view, edit, or delete!")};
    return {QStringLiteral("View, Edit, Delete Additional Documents/Polices, etc."),
            QStringLiteral("Please select the appropriate Button above of the\n"
                           "Document or Policy you wish to view, edit, or delete!")};
}

Prompt sampleSaveRefusal()
{
    return {PromptIcon::Question, QStringLiteral("Save Command"),
            QStringLiteral("Unable to save changes to sample."), PromptButtons::Ok, 1};
}

Prompt samplePolicyNotice()
{
    return {PromptIcon::Information, QStringLiteral("Policies and Procedures/Plan"),
            QStringLiteral("This Policy was first written using a full function word processing\n"
                           "program and then copied and pasted into the program.\n"
                           "\n"
                           "You can use the program to enter in this information, but the program\n"
                           "doesn't give you all of the capabilities of a commerical word processor!"),
            PromptButtons::Ok, 1};
}

Prompt planTemplateNotice()
{
    return {PromptIcon::Information, QStringLiteral("Disaster Recovery Plan Information"),
            QStringLiteral(
                "In response to a request from a user, we have included a copy of a sample Disaster "
                "Recovery Plan. \n\n"
                "This plan is for a larger organization and may or may not be applicable to your "
                "organization.\n\n"
                "Hopefully, it will give you some ideas on how to address disaster recovery in your "
                "situation.\n\n"
                "If you are a small provider then much of this plan can be cut down or covered in a "
                "few sentences instead of the lists and so forth as contained in this plan.\n\n"
                "You can use this template to make changes in this program and save your changes, "
                "etc. or you can copy and paste this document into your word processor and work on "
                "it there."),
            PromptButtons::Ok, 1};
}

} // namespace BoxDocuments
