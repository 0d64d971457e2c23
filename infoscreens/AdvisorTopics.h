#pragma once

#include <QRect>
#include <QString>

// What the Information Advisor shows: its twelve topics, the five risk-analysis
// sub-topics of topic 7, and the page its link button opens for each caption.
namespace AdvisorTopics {

inline constexpr int TopicCount = 12;
inline constexpr int SubTopicCount = 5;
// The topic that opens the risk-analysis sub-topics, and the one whose mark decides
// where a link caption outside the known ones leads.
inline constexpr int RiskAnalysisTopic = 7;
inline constexpr int KeyInformationTopic = 5;

struct Topic
{
    QString caption; // as stored: "&&" shows one "&"
    QString toolTip;
    QRect place;         // twips, in the window
    QString document;    // the shipped document; empty for the web-only topics
    QString linkCaption; // the link button's caption under the document; empty for none
    QString captionText; // what follows "Information Advisor" in the window caption
    QString address;     // the page of a web-only topic
};

struct SubTopic
{
    QString caption;
    QString toolTip;
    QRect place; // twips, in the frame
    QString document;
    double boxHeight; // the reading box's height, as a part of the panel's
};

// Out of range: an empty topic.
Topic topic(int index);
SubTopic subTopic(int index);

bool isWebOnly(int index);

// The page the link button opens for the caption it shows. The known captions are
// compared exactly, case included; any other leads to the resource guide while the
// "Key Information && Guide" topic is marked, else to the list of publications.
QString linkAddress(const QString& caption, bool keyInformationMarked);

} // namespace AdvisorTopics
