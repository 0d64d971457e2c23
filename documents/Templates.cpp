/*
 * Chooses the template a document view may insert and decides whether to ask before inserting it.
 * forDocument maps an area and an entry or worksheet to a Choice holding the template number, its
 * "Misc<n>.Fl1" file and the user's file to probe. mustAsk weighs a Probe of that file, and
 * question words the prompt.
 */
#include "Templates.h"

std::optional<int> Templates::policyTemplate(int specNumber)
{
    // Entries 0 to 41 use templates 14 to 55, entries 43 and 44 use 61 and 62, and entry 46 uses
    // 63; entry 12 thus gets template 26, while 42, 45 and any other number get none.
    if (specNumber >= 0 && specNumber <= 41)
        return specNumber + 14;
    if (specNumber == 43 || specNumber == 44)
        return specNumber + 18;
    if (specNumber == 46)
        return 63;
    return std::nullopt;
}

std::optional<Templates::Choice> Templates::forDocument(int area, int specNumber, int worksheetIndex)
{
    Choice c;
    if (area >= 2 && area <= 6) {
        const std::optional<int> t = policyTemplate(specNumber);
        if (!t)
            return std::nullopt;
        c.number = *t;
        c.probeFile = QStringLiteral("Policy%1.Fil").arg(specNumber);
    } else if (area == 8) {
        c.number = 60;
        c.probeFile = QStringLiteral("DRPln1.Fil");
    } else if (area == 9) {
        // The sample is the template of Password Management.
        c.number = *policyTemplate(14);
    } else if (area == 7) {
        // Only worksheets 0 to 20 have the worksheet template; the other documents, 21 to 41, get
        // none.
        if (worksheetIndex < 0 || worksheetIndex > 20)
            return std::nullopt;
        c.number = 59;
        c.probeFile = QStringLiteral("Wksht%1.Fil").arg(worksheetIndex);
        c.worksheet = true;
    } else {
        return std::nullopt;
    }
    c.templateFile = QStringLiteral("Misc%1.Fl1").arg(c.number);
    return c;
}

bool Templates::mustAsk(const Choice& choice, const Probe& probe)
{
    // The checks run in order: no probe file means ask, a missing file means insert without
    // asking, a worksheet or an unloaded file means ask, and otherwise ask only when the file has
    // content.
    if (choice.probeFile.isEmpty())
        return true;
    if (!probe.exists)
        return false;
    if (choice.worksheet || !probe.loaded)
        return true;
    return probe.content;
}

Prompt Templates::question(const Choice& choice, int area, const QString& worksheetTitle)
{
    const QString overwritten =
        QStringLiteral("If you insert template and save file the existing file will be overwritten!");
    if (choice.worksheet) {
        return {PromptIcon::Exclamation, QStringLiteral("New Worksheet"),
                QStringLiteral("The program has detected an existing ") + worksheetTitle +
                    QStringLiteral(" worksheet!\n\n") + overwritten + QStringLiteral("\n\nNew Worksheet?"),
                PromptButtons::YesNoCancel, 2};
    }
    // Area 8 names the disaster recovery plan; every other area is worded as a policy.
    const QString what = area == 8 ? QStringLiteral("Disaster Recovery Plan.")
                                   : QStringLiteral("Policy and Procedure/Plan.");
    return {PromptIcon::Exclamation, QStringLiteral("Insert Template"),
            QStringLiteral("The program has detected an existing ") + what + QStringLiteral("\n\n") +
                overwritten + QStringLiteral("\n\nInsert new Template?"),
            PromptButtons::YesNoCancel, 2};
}
