/*
 * Names, asks about and writes dated archive copies of documents. make() first asks
 * archivePrompt(), and a name already in the list brings replacePrompt(). create() then writes the
 * file, adding it to the list only when it is new. Any answer other than Yes returns a default
 * Made, whose declined is true.
 */
#include "Archives.h"

#include "UserFileName.h"

#include "common/DateLanguage.h"

QString Archives::dateText(const QDate& date)
{
    return DateLanguage::write(date, DateLanguage::Form::FileName);
}

QString Archives::archiveTitle(const QString& docTitle, int archiveKind)
{
    // Only the exact trimmed title "Risk Analysis" with kind 1 is renamed; every other title and
    // kind keeps its own title.
    if (archiveKind == 1 && docTitle.trimmed() == QStringLiteral("Risk Analysis"))
        return QStringLiteral("Risk Analysis Policy");
    return docTitle;
}

QString Archives::archiveName(const QString& title, const QDate& date)
{
    // The title is cut to 28 characters before trimming, so blanks left at the cut are dropped
    // too.
    return UserFileName::sanitised(title.left(28).trimmed()) + u' ' + dateText(date);
}

StoredChange Archives::create(const ProgramFolder& folder, StoredDocumentList& list, const QString& name,
                              const QByteArray& rtf, bool replacing)
{
    const QString fileName = name + list.extension();
    if (!replacing)
        return list.addDocument(folder, fileName, rtf);
    // A replacement is written over the listed file and is not listed again; its outcome comes
    // straight from the WriteResult.
    const WriteResult written = folder.writeAll(fileName, rtf);
    return {written.ok(), written.message()};
}

QString Archives::viewerText(const QString& plainText, const QString& name)
{
    return plainText + QStringLiteral("\n\rArchive Document/Date of Archive:  ") + name;
}

QString Archives::refusal(const QString& docTitle, const QString& shownText)
{
    if (docTitle.trimmed().isEmpty())
        return QStringLiteral("Appropriate Form Name is Missing!");
    if (shownText.trimmed().isEmpty())
        return QStringLiteral(
            "Appropriate Document (Policy, Risk Analysis, etc.) Is NOT Currently Displayed!");
    return {};
}

Prompt Archives::archivePrompt(const QString& name)
{
    return {PromptIcon::Question,
            QStringLiteral("Make Archive Copy of Policies, Rish Analysis, Incident Reports"),
            QStringLiteral("Make Archive Copy of [ ") + name + QStringLiteral(" ]?"),
            PromptButtons::YesNoCancel, 2};
}

Prompt Archives::replacePrompt(const QString& name)
{
    return {PromptIcon::Question, QStringLiteral("Replace Existing Archive File?"),
            QStringLiteral("File by Same Name and Date [ ") + name.trimmed() +
                QStringLiteral(" ] already Exists!\nDo you want to Replace it?"),
            PromptButtons::YesNo, 2};
}

Archives::Made Archives::make(const ProgramFolder& folder, StoredDocumentList& list, const QString& name,
                              const QByteArray& rtf, PromptService& prompts)
{
    if (prompts.message(archivePrompt(name)) != PromptAnswer::Yes)
        return {};
    // Whether this is a replacement is decided by the list's titles, not by a file on disk.
    const bool replacing = list.indexOfTitle(name) >= 0;
    if (replacing && prompts.message(replacePrompt(name)) != PromptAnswer::Yes)
        return {};
    return {false, create(folder, list, name, rtf, replacing)};
}
