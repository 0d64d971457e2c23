#pragma once

#include <QList>
#include <QRect>
#include <QString>
#include <optional>

// Required or Addressable, as the letter in the parentheses that end a specification's
// label; the two group overviews have none.
enum class SpecRequirement
{
    None,
    Required,
    Addressable
};

// One of the 47 entries: a standard or implementation specification of the Security
// Rule, or the overview of one of the two small groups.
struct SpecEntry
{
    int SpecNumber = 0;
    // The button caption as the button holds it: "&&" stands for one ampersand.
    QString caption;
    // The button's tool tip, and the entry's title in the window caption and DocTitle.
    QString fullName;
    // The texts the three labels show behind their prefixes, "&&" for one ampersand.
    // Empty for an overview, whose labels carry fixed texts instead (see labels()).
    QString standard;
    QString section;
    QString specification;
    SpecRequirement requirement = SpecRequirement::None;
    // The shipped document holding the entry's "References in Rule" text; empty where
    // the program composes that text itself.
    QString referenceFile;
    bool overview = false;

    bool referenceBuiltIn() const { return referenceFile.isEmpty(); }
};

// A group of entries: one work area of the Action Area with its row of buttons.
struct SpecGroup
{
    QString name;
    int AreaIndex = 0;
    // The area toolbar button that opens the group.
    QString areaCaption;
    // The object name of the button row (SSCommand14...); the buttons are its indexes.
    QString buttonRow;
    int SpecGroupBase = 0;
    int count = 0;
    // The section of the rule, without the section sign.
    QString section;
    // Buttons per line of the row, top to bottom; each line runs left to right.
    QList<int> buttonsPerLine;
    // The two small groups stand in one centred column of wide buttons.
    bool wideColumn = false;

    int last() const { return SpecGroupBase + count - 1; }
    bool contains(int specNumber) const { return specNumber >= SpecGroupBase && specNumber <= last(); }
    // The group's first StatusRecord of Stat1.Fil.
    int firstStatusRecord() const { return SpecGroupBase + 1; }
};

// What the labels Label5, Label6 and Label7 show for an entry, ready to be set: the
// prefixes are in, and "&&" is already a single "&" (labels have no access keys).
struct SpecLabels
{
    QString standard;      // Label5
    QString section;       // Label6
    QString specification; // Label7
};

// The one table of the 47 entries that the screens read. The standards matrix, the
// reference texts and the printed reports keep their own wording of the names.
namespace SpecTable {

constexpr int EntryCount = 47;
// The "Safeguard Example" area always shows Password Management.
constexpr int SafeguardExampleArea = 9;
constexpr int SafeguardExampleEntry = 14;

inline const QString ButtonFontName = QStringLiteral("Times New Roman");

const QList<SpecEntry>& entries();
// Entry 0 to 46, or nullptr.
const SpecEntry* entry(int specNumber);

// The five groups in the order of their areas (2 to 6).
const QList<SpecGroup>& groups();
// The group of work area 2 to 6, or nullptr.
const SpecGroup* groupOfArea(int areaIndex);
// The group an entry belongs to, or nullptr.
const SpecGroup* groupOf(int specNumber);

// The current entry of an area: SpecGroupBase + ItemIndex in areas 2 to 6 (while the
// index names one of the group's buttons), always 14 in the "Safeguard Example" area,
// none elsewhere.
std::optional<int> specNumberFor(int areaIndex, int itemIndex);

// "R", "A", or empty.
QString mark(SpecRequirement requirement);
// A caption or label text as it is seen: "&&" becomes "&".
QString shown(const QString& text);

// Where each button of the group's row stands in its frame, in twips, in button order:
// the lines share the row's width evenly, the two small groups stand in one centred
// column of wide buttons.
QList<QRect> buttonPlaces(const SpecGroup& group);

// The three label texts of an entry; all empty for a number outside the table.
SpecLabels labels(int specNumber);

} // namespace SpecTable
