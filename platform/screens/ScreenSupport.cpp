#include "ScreenSupport.h"

#include "platform/threed/ElasticRescaler.h"
#include "platform/threed/SSCommand.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QWidget>

void letPendingEventsRun()
{
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void setMainScreenWindowFlags(QWidget* window)
{
    window->setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
}

void placeMainScreen(QWidget* window, int windowMode, const QRect& geometry)
{
    if (windowMode == 0) {
        // A hidden window is only maximised when it is shown: until then it takes the
        // screen's free area, so that what its load step lays out already fits.
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            window->setGeometry(screen->availableGeometry());
        window->setWindowState((window->windowState() & ~Qt::WindowMinimized) | Qt::WindowMaximized);
    } else {
        window->setWindowState(window->windowState() &
                               ~(Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen));
        if (geometry.isValid())
            window->setGeometry(geometry);
    }
    if (QLayout* layout = window->layout())
        layout->activate();
    // A hidden window gets its resize event only when it is shown: until then its
    // controls would keep the old scale, and code that lays them out in between would
    // measure them wrongly.
    for (ElasticRescaler* rescaler : window->findChildren<ElasticRescaler*>())
        rescaler->rescale();
}

namespace ScreenTabBar {

const QList<Tab>& tabs()
{
    static const QList<Tab> all = {
        {0, QStringLiteral("&Action Area"), 0, 2200},
        {1, QStringLiteral("&Information Advisor"), 2200, 2200},
        {2, QStringLiteral("&Security Rule"), 4400, 2200},
        {5, QStringLiteral("&HITECH Rule"), 6600, 2200},
        {6, QStringLiteral("&Omnibus Rule"), 8800, 2200},
        {3, QStringLiteral("&Miscellaneous"), 11000, 2200},
        {4, QStringLiteral("E&xit Program"), 13200, 1800},
    };
    return all;
}

QList<SSCommand*> create(QWidget* parent, const QString& arrayName,
                         const std::function<int(int screenIndex)>& controlIndex)
{
    QList<SSCommand*> buttons;
    QFont font(QStringLiteral("Times New Roman"));
    font.setPointSizeF(12);
    font.setBold(true);
    for (const Tab& tab : tabs()) {
        const int index = controlIndex(tab.screenIndex);
        auto* button = new SSCommand(tab.caption, parent);
        button->setObjectName(QStringLiteral("%1_%2").arg(arrayName).arg(index));
        button->setFont(font);
        button->setForeColor(Black);
        ElasticRescaler::place(button, QRect(tab.left, 0, tab.width, Height));
        if (buttons.size() <= index)
            buttons.resize(index + 1, nullptr);
        buttons[index] = button;
    }
    return buttons;
}

void mark(const QList<SSCommand*>& buttons, const QList<int>& indexes, int pressed)
{
    for (int i : indexes) {
        if (i >= 0 && i < buttons.size() && buttons[i])
            buttons[i]->setForeColor(Black);
    }
    if (indexes.contains(pressed) && pressed < buttons.size() && buttons[pressed])
        buttons[pressed]->setForeColor(Blue);
}

} // namespace ScreenTabBar
