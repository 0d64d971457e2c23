#pragma once

#include <QList>
#include <QRect>
#include <QString>

// The topic rows of the Miscellaneous, Omnibus Rule and HITECH screens, and the links
// of the Miscellaneous screen's web-links page.
namespace InfoTopics {

struct Topic
{
    QString caption;
    QString toolTip;
    QRect place;               // twips, in the window
    QString document;          // the shipped document it shows; empty for a web topic or a page
    QString address;           // the page a web topic opens
    bool copyAndPrint = false; // the Miscellaneous screen's worksheet and samples
};

QList<Topic> miscellaneous();
QList<Topic> omnibusRule();
QList<Topic> hitechRule();

// The topic of the Miscellaneous screen that shows the web-links page.
inline constexpr int WebLinksPage = 2;

struct Link
{
    int index;       // of the label in its array
    QString caption; // as stored: "&&" shows one "&"
    QString toolTip;
    int top; // twips, on the page
    QString address;
};

// The links the page shows, top to bottom.
QList<Link> webLinks();

} // namespace InfoTopics
