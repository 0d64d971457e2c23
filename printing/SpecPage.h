#pragma once

#include <QFont>
#include <QString>

#include <array>
#include <functional>
#include <optional>

class PrintDocument;
class ProgramFolder;
struct Hinfo1;
class QTextDocument;

// The printed page of one entry of the standards: the ticked reference texts composed into one
// text in the print font with the entry's name marked, followed by the ticked
// user documents under their headings. Also the run that prints every current policy as
// one document. Works on plain documents, without a window.
class SpecPage
{
public:
    // The print font and its colour (a 0x00BBGGRR colour value).
    struct PrintFont
    {
        QFont font;
        quint32 color = 0;
    };

    struct Margins
    {
        double left = 0;
        double right = 0;
        double top = 0;
        double bottom = 0;
    };

    // The reserve a policy section needs below the current position, in twips; with less
    // left it starts a new page.
    static constexpr double PolicyReserve = 1200;

    // The print font the settings name: a size that is no positive number prints at 10.
    static PrintFont printFont(const Hinfo1& hinfo);

    // Why print-part box 0 to 5 cannot be ticked for the entry named name: the
    // implementation specification of a group overview (area 5 or 6, item 0), or a user
    // document (boxes 3 to 5) whose text is blank. Boxes 1 and 2 are never refused.
    struct Refusal
    {
        QString title;
        QString text;
    };
    static std::optional<Refusal> refusal(int box, int area, int itemIndex, const QString& userText,
                                          const QString& name);

    // The name marked on the page of an entry (1-based); empty for an entry without one.
    static QString markingName(int entry);

    // Nothing but space characters (line breaks and tabs are content).
    static bool isBlank(const QString& plainText);

    // The stored user documents of a specification, by part (0 Action Taken,
    // 1 Comments/Notes, 2 Policies and Procedures/Plan): by number in the safeguard
    // groups, the shipped samples in the Safeguard Example, none elsewhere.
    static QString documentFileName(int part, int area, int specNumber);

    // Loads a user document whole into the document; false, with the document emptied,
    // when the file is missing, unreadable, not a file or blank.
    static bool loadDocument(const ProgramFolder& folder, const QString& bareName, QTextDocument& into);

    // Fills out from the ticked reference texts (0 implementation specification,
    // 1 references in the rule, 2 additional information): one ticked text keeps its own
    // layout, several are joined as plain text with an empty line between them. The
    // whole text then takes the print font and the entry's name is marked.
    static void compose(QTextDocument& out, const std::array<const QTextDocument*, 3>& references,
                        const std::array<bool, 3>& ticked, const PrintFont& font, int entry);

    // Makes every whole-word occurrence of the entry's name, in any case, bold and
    // underlined.
    static void markName(QTextDocument& document, int entry);

    // Renders the composed text and the user documents (nullptr: not ticked) into the
    // document, which is cleared first.
    static void print(PrintDocument& document, const QTextDocument& composed,
                      const std::array<const QTextDocument*, 3>& userDocuments, const PrintFont& font,
                      const Margins& margins);

    // Adds one user document's section (part as for documentFileName) at the current
    // position of a started document; the policy section starts a new page first when
    // less than PolicyReserve is left. Blank documents add nothing.
    static void appendSection(PrintDocument& document, int part, const QTextDocument& user);

    // The margins of the print-all runs, whatever the print margins are.
    static Margins printAllMargins() { return {750, 650, 600, 600}; }

    // Prints the policy documents of specifications 0 to 46 that hold text, in order,
    // separated by an empty line or, with pageBreaks, each on a page of its own. progress
    // is told each number before its file is read. Returns how many were printed.
    static int printAllPolicies(PrintDocument& document, const ProgramFolder& folder, bool pageBreaks,
                                const PrintFont& font, const std::function<void(int)>& progress = {});
};
