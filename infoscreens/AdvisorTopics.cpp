/*
 * Holds the Information Advisor's fixed data: twelve topic buttons and five risk-analysis
 * sub-topic buttons, each with a caption, tool tip, place in twips and shipped document. Both
 * tables are function-local statics, built on first use and then shared. topic and subTopic copy
 * one entry out by index and return an empty entry when the index is out of range. isWebOnly tests
 * a topic's address, and linkAddress turns a link button's caption into a page.
 */
#include "AdvisorTopics.h"

#include "common/WebLinks.h"

#include <array>

namespace AdvisorTopics {

namespace {

// Two rows under the tab bar; buttons 1, 10 and 11 stand five twips lower than the rest.
constexpr int Row1 = 415;
// The second row starts 360 twips below the first (775 - 415); with buttons 345 high, that leaves
// a 15-twip gap between the rows.
constexpr int Row2 = 775;
constexpr int ButtonHeight = 345;

// Every topic button has this one height, so each table entry varies only its left, top and width.
QRect at(int left, int top, int width)
{
    return QRect(left, top, width, ButtonHeight);
}

const std::array<Topic, TopicCount>& topics()
{
    // Position in this table is the topic index. RiskAnalysisTopic (7) and KeyInformationTopic (5)
    // point at the entries in those positions, so reordering them changes what those constants
    // select.
    static const std::array<Topic, TopicCount> all = {{
        {QStringLiteral("Addressable Safeguards"),
         QStringLiteral("Addressable Safeguards"),
         at(0, Row1, 2200),
         QStringLiteral("Misc3.Fl1"),
         {},
         QStringLiteral(" - Addressable Safeguards"),
         {}},
        {QStringLiteral("Concepts"),
         QStringLiteral("Concepts"),
         at(2260, Row1 + 5, 1800),
         QStringLiteral("Misc6.Fl1"),
         {},
         QStringLiteral(" - Concepts of the Final Security Rule"),
         {}},
        {QStringLiteral("Getting Started"),
         QStringLiteral("Getting Started"),
         at(4100, Row1, 2200),
         QStringLiteral("Misc7.Fl1"),
         QStringLiteral("View Security Rule Educational Paper Series - Online"),
         QStringLiteral(" - Getting Started"),
         {}},
        {QStringLiteral("HHS Audit Information"),
         QStringLiteral("HHS Audit Information"),
         at(6345, Row1, 2200),
         QStringLiteral("Misc5.Fl1"),
         {},
         QStringLiteral(" - HHS Audit Information"),
         {}},
        {QStringLiteral("Impact"),
         QStringLiteral("Impact"),
         at(8590, Row1, 1800),
         QStringLiteral("Misc8.Fl1"),
         QStringLiteral("View HHS Wall Of Shame"),
         QStringLiteral(" - Impact of not complying with the Security Final Rule"),
         {}},
        {QStringLiteral("Key Information && Guide"),
         QStringLiteral("Key Information && Guide"),
         at(10445, Row1, 2300),
         QStringLiteral("Misc9.Fl1"),
         QStringLiteral("Click to view NIST Security Rule Resource Guide - PDF File"),
         QStringLiteral(" - Key Information and Resource Guide"),
         {}},
        {QStringLiteral("Policy Insert Template"),
         QStringLiteral("Policy Insert Template"),
         at(12800, Row1, 2200),
         QStringLiteral("Misc0.Fl1"),
         {},
         QStringLiteral(" - Policy Insert Template Information"),
         {}},
        // The sub-topics give topic 7 its documents, links and caption.
        {QStringLiteral("Risk Analysis"),
         QStringLiteral("Risk Analysis"),
         at(4100, Row2, 2200),
         {},
         {},
         {},
         {}},
        {QStringLiteral("Security && Privacy"),
         QStringLiteral("Security && Privacy"),
         at(6345, Row2, 2200),
         QStringLiteral("Misc4.Fl1"),
         {},
         QStringLiteral(" - Security Rule and Privacy Rule Distinctions"),
         {}},
        {QStringLiteral("Selected HIPAA Q. && A."),
         QStringLiteral("Selected HIPAA Q. && A."),
         at(12790, Row2, 2200),
         QStringLiteral("Misc11.Fl1"),
         {},
         QStringLiteral(" - Selected HIPAA Questions and Answers"),
         {}},
        {QStringLiteral("Breach Notification Rule (HHS Website)"),
         QStringLiteral("Breach Notification Rule"),
         at(8595, Row2 + 5, 4160),
         {},
         {},
         {},
         WebLinks::BreachNotificationRule},
        {QStringLiteral("Risk Management Plan Template (Word Doc) "),
         QStringLiteral("Risk Management Plan Template"),
         at(0, Row2 + 5, 4060),
         {},
         {},
         {},
         WebLinks::RiskAnalysisGuidance},
    }};
    // Only topics 10 and 11 carry an address. Topic 7 has neither a document nor an address.
    return all;
}

const std::array<SubTopic, SubTopicCount>& subTopics()
{
    // boxHeight is 0.84 or 0.89 of the panel's height. For example, a panel 9000 twips high gives
    // boxes of 7560 and 8010 twips.
    static const std::array<SubTopic, SubTopicCount> all = {{
        {QStringLiteral("Risk Analysis Overview"), QStringLiteral("Risk Analysis Overview"),
         QRect(105, 330, 2800, 360), QStringLiteral("Misc10.Fl1"), 0.84},
        {QStringLiteral("Recommendations from NIST"), QStringLiteral("Recommendations from NIST"),
         QRect(2945, 330, 2800, 360), QStringLiteral("Misc12.Fl1"), 0.84},
        {QStringLiteral("Common Risk Analysis Mistakes"), QStringLiteral("Common Risk Analysis Mistakes"),
         QRect(5775, 330, 3200, 360), QStringLiteral("Misc13.Fl1"), 0.89},
        {QStringLiteral("Risk Analysis Worksheet"), QStringLiteral("Risk Analysis Worksheet"),
         QRect(9000, 330, 2800, 360), QStringLiteral("Misc58.Fl1"), 0.89},
        {QStringLiteral("Worksheet Example"), QStringLiteral("Risk Analysis Worksheet"),
         QRect(11830, 330, 2800, 360), QStringLiteral("Wksht1.Fl1"), 0.89},
    }};
    return all;
}

} // namespace

Topic topic(int index)
{
    // Any index below 0 or from 12 up yields a default Topic. Its empty address makes isWebOnly
    // false, and its document is empty too.
    return index >= 0 && index < TopicCount ? topics()[index] : Topic{};
}

SubTopic subTopic(int index)
{
    return index >= 0 && index < SubTopicCount ? subTopics()[index] : SubTopic{};
}

bool isWebOnly(int index)
{
    // A non-empty address is what makes a topic web-only. In the table that is only "Breach
    // Notification Rule" and "Risk Management Plan Template".
    return !topic(index).address.isEmpty();
}

QString linkAddress(const QString& caption, bool keyInformationMarked)
{
    // The first and third captions come from the topic table, and the second from InfoAdv's
    // sub-topic 0. InfoAdv's other caption, "Click for NIST Website", matches none of them and
    // reaches the last line.
    if (caption == QLatin1String("View Security Rule Educational Paper Series - Online"))
        return WebLinks::SecurityRuleGuidance;
    if (caption == QLatin1String("Click for Latest Risk Analysis Update from HHS"))
        return WebLinks::RiskAnalysisGuidance;
    if (caption == QLatin1String("View HHS Wall Of Shame"))
        return WebLinks::BreachReports;
    // For example, "Click for NIST Website" shown while topic 7 is marked gives the publications
    // list, because topic 5 is then unmarked.
    return keyInformationMarked ? WebLinks::NistSp800_66r1 : WebLinks::NistSpecialPublications;
}

} // namespace AdvisorTopics
