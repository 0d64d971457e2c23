/*
 * The HITECH Rule screen: an InfoScreenFrame set up entirely through the settings handed to its
 * base, including the window name, the caption, the topics from InfoTopics::hitechRule and the
 * caption prefix for the topic shown. On top of that it adds a Help action straight onto the menu
 * bar.
 */
#include "HITECHform1.h"

#include <QMenuBar>

HITECHform1::HITECHform1(const ProgramFolder& folder, const Seams& seams, ScreenNavigation& navigation)
    : InfoScreenFrame(folder, seams, navigation,
                      {QStringLiteral("HITECHform1"),
                       QStringLiteral("HITECH Information"),
                       5,
                       QRect(0, 720, 15015, 9690),
                       1,
                       1,
                       QStringLiteral("Options"),
                       {QStringLiteral("&Miscellaneous"), 3},
                       QStringLiteral("Utilities"),
                       false,
                       InfoTopics::hitechRule(),
                       QStringLiteral("HITECH Rule - ")})
{
    // A Help menu without items: choosing it opens the program overview.
    QAction* help = menuBar()->addAction(QStringLiteral("Help"));
    help->setObjectName(QStringLiteral("mH"));
    // m_seams.help is checked on each trigger, so without a help service the action does nothing.
    // Topic 1000 is the same one the Advisor's "Program Overview" item opens.
    connect(help, &QAction::triggered, this, [this] {
        if (m_seams.help)
            m_seams.help->showTopic(1000);
    });
}
