/*
 * Builds and prints the specification page of one entry. documentFileName picks a file,
 * loadDocument reads it from the program folder as RTF, and compose joins the reference texts the
 * user ticked into one document in the print font, with the entry's marking name in bold and
 * underlined. print then writes that text followed by the user's Action, Comment and Policy
 * sections, and printAllPolicies prints every policy file in turn. refusal decides when a box has
 * nothing to show and returns the message for it.
 */
#include "printing/SpecPage.h"

#include "common/Hinfo1.h"
#include "common/ProgramFolder.h"
#include "platform/printing/PrintDocument.h"
#include "platform/richtext/RtfReader.h"

#include <QColor>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>

namespace {

// The names marked on the pages of entries 1 to 47, as they are written on the page's
// texts; entries 43 and 46 are group overviews and mark nothing.
const char* const MarkingNames[47] = {
    "Risk Analysis",
    "Risk Management",
    "Sanction Policy",
    "Information System Activity",
    "Assigned security responsibility",
    "Authorization and/or Supervision",
    "Workforce clearance procedure",
    "Termination Procedures",
    "Isolating health care clearinghouse functions",
    "Access authorization",
    "Access Establishment",
    "Security Reminders",
    "Protection from Malicious Software",
    "Log-in Monitoring",
    "Password Management",
    "response and reporting",
    "Data Backup Plan",
    "Disaster Recovery Plan",
    "Emergency Mode Operation Plan",
    "Testing and revision procedures",
    "Applications and Data Criticality Analysis",
    "Evaluation",
    "Written contract or other arrangement",
    "Contingency operations",
    "Facility security plan",
    "Access control and validation procedures",
    "Maintenance records",
    "Workstation use",
    "Workstation security",
    "Disposal",
    "Media re-use",
    "Accountability",
    "Data backup and storage",
    "Unique user identification",
    "Emergency access procedure",
    "Automatic logoff",
    "Encryption and decryption",
    "Audit controls",
    "Mechanism to authenticate electronic protected health information",
    "Person or entity authentication",
    "Integrity controls",
    "Encryption",
    "",
    "Business associate",
    "Requirements for group health plans",
    "",
    "Documentation",
};

// Red is taken from the low byte, green from the next and blue from the third; the top byte is
// dropped. For example, 0x00FF8000 gives red 0x00, green 0x80 and blue 0xFF.
QColor colorOfValue(quint32 value)
{
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

// Every font, colour and margin setting is made after Clear and before StartDoc, so each print
// starts from an empty preview.
void setUp(PrintDocument& document, const SpecPage::PrintFont& font, const SpecPage::Margins& margins)
{
    document.setPreview(true);
    document.Clear();
    document.setFont(font.font);
    document.setTextColor(font.color);
    document.setMarginBottom(margins.bottom);
    document.setMarginTop(margins.top);
    document.setMarginLeft(margins.left);
    document.setMarginRight(margins.right);
    document.StartDoc();
}

} // namespace

QString SpecPage::markingName(int entry)
{
    // Entry n reads slot n-1. Entries outside 1 to 47, and the empty slots for 43 and 46, give an
    // empty name, which markName skips.
    if (entry < 1 || entry > 47)
        return {};
    return QString::fromLatin1(MarkingNames[entry - 1]);
}

bool SpecPage::isBlank(const QString& plainText)
{
    // Only the space character counts as blank, so an empty string is blank but " \n" is not.
    for (QChar c : plainText) {
        if (c != QLatin1Char(' '))
            return false;
    }
    return true;
}

QString SpecPage::documentFileName(int part, int area, int specNumber)
{
    static const char* const Stems[3] = {"Action", "Comment", "Policy"};
    static const char* const Samples[3] = {"SampleAct.Dat", "SampleCom.Dat", "SamplePol.Dat"};
    // Part 0, 1 or 2 chooses Action, Comment or Policy. Area 9 gives the sample file and ignores
    // specNumber; areas 2 to 6 give, for part 2 and spec 14, "Policy14.Fil". Any other area gives
    // an empty name, which loadDocument rejects.
    if (part < 0 || part > 2)
        return {};
    if (area == 9)
        return QString::fromLatin1(Samples[part]);
    if (area >= 2 && area <= 6)
        return QString::fromLatin1(Stems[part]) + QString::number(specNumber) + QStringLiteral(".Fil");
    return {};
}

bool SpecPage::loadDocument(const ProgramFolder& folder, const QString& bareName, QTextDocument& into)
{
    // Cleared first, so a failed load leaves an empty document rather than the previous file's
    // text.
    into.clear();
    QByteArray bytes;
    // A folder in the file's place reads as a failure, like a missing file.
    if (bareName.isEmpty() || !folder.read(bareName, &bytes).ok())
        return false;
    RtfReader::read(bytes, into);
    // A file holding only spaces is treated like a missing one: the document is emptied and the
    // result is false.
    if (isBlank(into.toPlainText())) {
        into.clear();
        return false;
    }
    return true;
}

void SpecPage::compose(QTextDocument& out, const std::array<const QTextDocument*, 3>& references,
                       const std::array<bool, 3>& ticked, const PrintFont& font, int entry)
{
    out.clear();
    QStringList texts;
    // only holds the index of the ticked reference while exactly one is ticked. With ticks {no,
    // yes, yes}, only becomes 1 at i=1 and -1 again at i=2.
    int only = -1;
    for (int i = 0; i < 3; ++i) {
        if (!ticked[std::size_t(i)])
            continue;
        const QTextDocument* text = references[std::size_t(i)];
        // A ticked reference with no document still adds an empty text, so it counts toward the
        // total.
        texts << (text ? text->toPlainText() : QString());
        only = texts.size() == 1 ? i : -1;
    }
    // A single text is copied as a fragment and keeps its own formatting. Several are joined as
    // plain text with a blank line between them, which drops their formatting. If the one ticked
    // reference is null, out stays empty.
    if (texts.size() == 1) {
        const QTextDocument* text = references[std::size_t(only)];
        if (text) {
            QTextCursor cursor(&out);
            cursor.insertFragment(QTextDocumentFragment(text));
        }
    } else if (texts.size() > 1) {
        out.setPlainText(texts.join(QStringLiteral("\n\n")));
    }

    // The print font is merged over the whole text, so its family, size, style and colour override
    // the copied formatting. A font with no point size (pointSizeF of -1) falls back to 10 points.
    QTextCursor all(&out);
    all.select(QTextCursor::Document);
    QTextCharFormat format;
    format.setFontFamilies({font.font.family()});
    format.setFontPointSize(font.font.pointSizeF() > 0 ? font.font.pointSizeF() : 10);
    format.setFontWeight(font.font.bold() ? QFont::Bold : QFont::Normal);
    format.setFontItalic(font.font.italic());
    format.setFontUnderline(font.font.underline());
    format.setFontStrikeOut(font.font.strikeOut());
    format.setForeground(colorOfValue(font.color));
    all.mergeCharFormat(format);

    // Marking comes after the font merge, so the merge cannot undo its bold and underline.
    markName(out, entry);
}

void SpecPage::markName(QTextDocument& document, int entry)
{
    const QString name = markingName(entry);
    if (name.isEmpty())
        return;
    QTextCharFormat marked;
    marked.setFontWeight(QFont::Bold);
    marked.setFontUnderline(true);
    int start = 0;
    while (start < document.characterCount()) {
        // The search is case-insensitive and matches whole words only. Each next search starts at
        // the end of the last match, so every occurrence is marked once and the loop ends when
        // nothing more is found.
        const QTextCursor found = document.find(name, start, QTextDocument::FindWholeWords);
        if (found.isNull())
            break;
        QTextCursor cursor(found);
        cursor.mergeCharFormat(marked);
        start = found.selectionEnd();
    }
}

void SpecPage::print(PrintDocument& document, const QTextDocument& composed,
                     const std::array<const QTextDocument*, 3>& userDocuments, const PrintFont& font,
                     const Margins& margins)
{
    setUp(document, font, margins);
    const QString blankLine = QStringLiteral(" ");
    // The composed text and its trailing blank line are left out when the text is blank. The user
    // sections follow in the order Action, Comment, Policy, and null ones are skipped.
    if (!isBlank(composed.toPlainText())) {
        document.Paragraph(composed);
        document.Paragraph(blankLine);
    }
    for (int i = 0; i < 3; ++i) {
        if (const QTextDocument* user = userDocuments[std::size_t(i)])
            appendSection(document, i, *user);
    }
    document.EndDoc();
}

void SpecPage::appendSection(PrintDocument& document, int part, const QTextDocument& user)
{
    static const char* const Headings[3] = {"Action Taken:", "Comments/Notes:", "Policies and Procedures/Plan:"};
    // A blank user section prints nothing, not even its heading.
    if (part < 0 || part > 2 || isBlank(user.toPlainText()))
        return;
    const QString blankLine = QStringLiteral(" ");
    // Only the policy section moves to a new page, when fewer than PolicyReserve units remain
    // below the current position. It is also the only section with no blank line after it.
    if (part == 2 && document.CurrentY() > document.PageHeight() - PolicyReserve)
        document.NewPage();
    document.Paragraph(QString::fromLatin1(Headings[part]));
    document.Paragraph(blankLine);
    document.Paragraph(user);
    if (part < 2)
        document.Paragraph(blankLine);
}

int SpecPage::printAllPolicies(PrintDocument& document, const ProgramFolder& folder, bool pageBreaks,
                               const PrintFont& font, const std::function<void(int)>& progress)
{
    setUp(document, font, printAllMargins());
    int printed = 0;
    QTextDocument policy;
    // Tries Policy0.Fil to Policy46.Fil and reports progress for each n, found or not. A separator
    // goes only between printed policies: if just Policy3 and Policy7 load, progress runs 47
    // times, one separator is added and the result is 2.
    for (int n = 0; n <= 46; ++n) {
        if (progress)
            progress(n);
        if (!loadDocument(folder, QStringLiteral("Policy") + QString::number(n) + QStringLiteral(".Fil"), policy))
            continue;
        if (printed >= 1) {
            if (pageBreaks)
                document.NewPage();
            else
                document.Paragraph(QStringLiteral(" "));
        }
        ++printed;
        document.Paragraph(policy);
    }
    document.EndDoc();
    return printed;
}

SpecPage::PrintFont SpecPage::printFont(const Hinfo1& hinfo)
{
    QFont font;
    const QString name = hinfo.PrintFontName.toString();
    // An empty family name keeps QFont's default family.
    if (!name.isEmpty())
        font.setFamily(name);
    bool isNumber = false;
    const double size = hinfo.PrintFontSize.toDouble(&isNumber);
    // A size that is not a number, or is zero or less, becomes 10; "12.5" gives 12.5 points.
    font.setPointSizeF(isNumber && size > 0 ? size : 10);
    font.setBold(hinfo.PrintFontBold.toBool());
    font.setItalic(hinfo.PrintFontItalic.toBool());
    font.setUnderline(hinfo.PrintFontUnderline.toBool());
    font.setStrikeOut(hinfo.PrintFontStrikethru.toBool());
    return {font, hinfo.PrintFontColor.toUInt()};
}

std::optional<SpecPage::Refusal> SpecPage::refusal(int box, int area, int itemIndex, const QString& userText,
                                                   const QString& name)
{
    // Box 0 is refused only in areas 5 and 6 at item index 0. Boxes 3 to 5 are refused only when
    // the user's text is blank. Every other box is never refused.
    switch (box) {
    case 0:
        if ((area == 5 || area == 6) && itemIndex == 0)
            return Refusal{QStringLiteral("Implementation specification"),
                           QStringLiteral("No Implementation specification is available for ") + name +
                               QStringLiteral("!")};
        return std::nullopt;
    case 3:
    case 4:
    case 5:
        break;
    default:
        return std::nullopt;
    }
    if (!isBlank(userText))
        return std::nullopt;
    static const char* const Parts[3][2] = {
        {"No Action Taken entries were found for ", "Action Taken"},
        {"No Comments/Notes were found for ", "Comments/Notes"},
        {"No Policies and Procedures/Plan were found for ", "Policies and Procedures"},
    };
    // Box 3, 4 or 5 picks row 0, 1 or 2. For box 4, a blank text and name "Encryption", the
    // message is "No Comments/Notes were found for Encryption!" and the first field is
    // "Comments/Notes".
    const auto& part = Parts[box - 3];
    return Refusal{QString::fromLatin1(part[1]), QString::fromLatin1(part[0]) + name + QStringLiteral("!")};
}
