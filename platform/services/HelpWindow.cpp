/*
 * Shows help topics in one window that is built on the first call and kept for later ones. Each
 * topic number names a page in the help folder. The page is loaded only when the folder's
 * readablePath returns a path and the file is no larger than ProgramFolder::MaxFileBytes;
 * otherwise a short not-available message is shown in its place.
 */
#include "HelpWindow.h"

#include <QFileInfo>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>
#include <QWidget>

HelpWindow::HelpWindow(const ProgramFolder& folder) : m_folder(folder) {}

HelpWindow::~HelpWindow()
{
    // m_window is a QPointer, so it reads null once the window is gone and delete then does
    // nothing; the window has no parent, so nothing else deletes it.
    delete m_window;
}

QString HelpWindow::pagePath(int topic) const
{
    return m_folder.path() + QStringLiteral("/help/%1.html").arg(topic);
}

void HelpWindow::showTopic(int topic)
{
    if (!m_window) {
        // Made with no parent as a top-level window, so it stays open beside the program's windows
        // and belongs to this object.
        m_window = new QWidget(nullptr, Qt::Window);
        m_window->setObjectName(QStringLiteral("HelpWindow"));
        m_window->setWindowTitle(QStringLiteral("Kestrune Help"));
        m_window->resize(640, 560);
        auto* layout = new QVBoxLayout(m_window);
        m_browser = new QTextBrowser(m_window);
        m_browser->setOpenExternalLinks(true);
        // Relative links and images inside a page resolve against the help folder.
        m_browser->setSearchPaths({m_folder.path() + QStringLiteral("/help")});
        layout->addWidget(m_browser);
    }
    // Only a regular page of the help folder, of a size a page can have.
    const ProgramFolder pages(m_folder.path() + QStringLiteral("/help"));
    // Only the file name is handed on, so the page is resolved inside the help folder; topic 12
    // asks for 12.html.
    const QString path = pages.readablePath(QFileInfo(pagePath(topic)).fileName());
    if (!path.isEmpty() && QFileInfo(path).size() <= ProgramFolder::MaxFileBytes)
        m_browser->setSource(QUrl::fromLocalFile(path));
    else
        m_browser->setHtml(QStringLiteral("<p>Help topic %1 is not available.</p>").arg(topic));
    // A window already open but hidden or behind others is brought to the front on each call.
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
}
