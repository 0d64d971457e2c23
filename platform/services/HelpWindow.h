#pragma once

#include "common/ProgramFolder.h"
#include "common/Seams.h"

#include <QPointer>

class QTextBrowser;
class QWidget;

// The program's help: one HTML page a topic, help/<topic>.html in the program folder,
// shown in a window of our own that stays open beside the program.
class HelpWindow : public HelpViewer
{
public:
    explicit HelpWindow(const ProgramFolder& folder);
    ~HelpWindow() override;
    void showTopic(int topic) override;
    // The page's path for a topic (it may not exist).
    QString pagePath(int topic) const;

private:
    ProgramFolder m_folder;
    QPointer<QWidget> m_window;
    QTextBrowser* m_browser = nullptr;
};
