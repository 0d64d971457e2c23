/*
 * Sets up the Omnibus Rule information screen entirely through the shared frame's design record,
 * with topics from InfoTopics::omnibusRule, then adds a bare Help entry to the menu bar.
 */
#include "Omibusform1.h"

#include <QMenuBar>

Omibusform1::Omibusform1(const ProgramFolder& folder, const Seams& seams, ScreenNavigation& navigation)
    : InfoScreenFrame(folder, seams, navigation,
                      {QStringLiteral("Omibusform1"),
                       QStringLiteral("Omibus Bill Information"),
                       6,
                       QRect(0, 720, 15015, 9690),
                       1,
                       1,
                       QStringLiteral("Options"),
                       {QStringLiteral("&Miscellaneous"), 3},
                       QStringLiteral("Utilities"),
                       false,
                       InfoTopics::omnibusRule(),
                       QStringLiteral("Omibus Rule - ")})
{
    // A Help menu without items: choosing it opens the program overview.
    QAction* help = menuBar()->addAction(QStringLiteral("Help"));
    help->setObjectName(QStringLiteral("mH"));
    // The entry is an action with no menu, so triggering it opens help topic 1000 directly;
    // nothing happens without a help seam.
    connect(help, &QAction::triggered, this, [this] {
        if (m_seams.help)
            m_seams.help->showTopic(1000);
    });
}
