/*
 * Builds the topic rows of three information screens, and the web-links page's list, as new lists
 * on every call. All topic buttons share one top and height, so entries differ only in left and
 * width. document makes a topic that shows a shipped file; web makes one that opens an address.
 * The "HIPAA Web Links" entry has neither, and it is the Miscellaneous screen's page topic.
 */
#include "InfoTopics.h"

#include "common/WebLinks.h"

namespace InfoTopics {

namespace {

// These are the same top and button height as the Advisor's first row.
constexpr int RowTop = 415;
constexpr int ButtonHeight = 345;

QRect at(int left, int width)
{
    return QRect(left, RowTop, width, ButtonHeight);
}

// Literals are read as Latin-1 and the address is left empty. copyAndPrint stays false unless the
// caller passes true.
Topic document(const char* caption, const char* toolTip, QRect place, const char* file,
               bool copyAndPrint = false)
{
    return {QString::fromLatin1(caption),
            QString::fromLatin1(toolTip),
            place,
            QString::fromLatin1(file),
            {},
            copyAndPrint};
}

// A web topic never carries a document and never allows copy and print.
Topic web(const char* caption, const char* toolTip, QRect place, const QString& address)
{
    return {QString::fromLatin1(caption), QString::fromLatin1(toolTip), place, {}, address, false};
}

} // namespace

// The list order is the topic index, not the left-to-right order. Index 2 must stay the entry
// without a document, since WebLinksPage is 2. Only indices 3 to 6 allow copy and print.
QList<Topic> miscellaneous()
{
    // On screen the row reads 0, 1, 2, 3, 5, 6, 4.
    return {
        document("Disclaimer", "Disclaimer", at(0, 1300), "Misc2.Fl1"),
        document("Program Information", "Program Information", at(1330, 2000), "Misc1.Fl1"),
        {QStringLiteral("HIPAA Web Links"), QStringLiteral("HIPAA Web Links"), at(3360, 1900), {}, {}, false},
        document("Risk Anlysis Worksheet", "Risk Anlysis Worksheet", at(5290, 2400), "Misc57.Fl1", true),
        document("Sample Incident Report", "Sample Incident Report", at(12300, 2700), "Misc56.Fl1", true),
        document("Risk Anlysis Sample #1", "Risk Anlysis Sample #1", at(7730, 2245), "Wksht1.Fl1", true),
        document("Risk Anlysis Sample #2", "Risk Anlysis Sample #2", at(10000, 2260), "Wksht2.Fl1", true),
    };
}

// Topics 0 and 2 open addresses; topic 1 shows a shipped file.
QList<Topic> omnibusRule()
{
    return {
        web("View the Final Omnibus Rule (PDF on Internet)", "Final Omibus Bill (PDF)", at(0, 4260),
            WebLinks::OmnibusFinalRule),
        document("HHS News Release Concerning the Omnibus Rule", "HHS News Release", at(4315, 4400),
                 "HHSNewsRelease.Fl1"),
        web("AMA Summary (PDF on Internet)", "AMA Summary (PDF)", at(8775, 3060),
            WebLinks::AmericanMedicalAssociation),
        web("ADA Updates (Internet)", "ADA Updates", at(11890, 3100), WebLinks::AmericanDentalAssociation),
    };
}

// Only the first entry is a web topic; the other two show shipped documents.
QList<Topic> hitechRule()
{
    return {
        web("Modifications to HIPAA Under HITECH Rule (PDF on Internet)", "HITECH Rule (PDF)", at(0, 5400),
            WebLinks::HitechProposedRule),
        document("Impact of HITECH Rule on The Security Rule", "Impact of HITECH Rule On Security Rule",
                 at(5430, 4800), "HITECH1.Fl1"),
        document("HITECH changes to HIPAA Enforcement", "HITECH changes to HIPAA Enforcement",
                 at(10275, 4730), "HITECH2.Fl1"),
    };
}

// index is the label's slot in its array, which skips 3 and 4. The tops step down by 720 twips
// from 2520 to 5400, matching the list's top-to-bottom order.
QList<Link> webLinks()
{
    return {
        {0, QStringLiteral("Office of Civil Rights"), QStringLiteral(" Official Government Website "), 2520,
         WebLinks::OfficeForCivilRights},
        {1, QStringLiteral("U.S. Department of Health and Human Services"),
         QStringLiteral(" Official Government Website "), 3240, WebLinks::HipaaPrivacyPages},
        {2, QStringLiteral("Centers for Medicare && Medicaid Services (CMS)"),
         QStringLiteral(" Official Government Website "), 3960, WebLinks::Cms},
        {5, QStringLiteral("NIST Special Publications (800 Series)"),
         QStringLiteral(" Contains several publications that may be useful, like SP 800-66 "), 4680,
         WebLinks::NistSpecialPublications},
        {6, QStringLiteral("Workgroup for Electronic Data Interchange (WEDI)"),
         QStringLiteral(" Contains helpful HIPAA security information "), 5400, WebLinks::Wedi},
    };
}

} // namespace InfoTopics
