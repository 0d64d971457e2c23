#include "ScreenSupport.h"

#include "common/Seams.h"
#include "platform/threed/ElasticRescaler.h"
#include "platform/threed/SSCommand.h"

#include <QBackingStore>
#include <QCoreApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

void letPendingEventsRun()
{
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

namespace {

constexpr char FixedBorderProperty[] = "kestruneFixedBorder";

bool isNormalWindow(const QWidget* window)
{
    return !(window->windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen));
}

bool hasFixedBorder(const QWidget* window)
{
    return window->property(FixedBorderProperty).toBool();
}

void releaseSize(QWidget* window)
{
    window->setMinimumSize(0, 0);
    window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

// Keeps a main screen's normal window at the size the program gave it. A maximised
// window is left to the window manager, which sizes it to the screen; should the user
// restore it, it stays at the size it is restored to.
class FixedBorder : public QObject
{
public:
    explicit FixedBorder(QWidget* window) : QObject(window), m_window(window)
    {
        setObjectName(QStringLiteral("fixedBorder"));
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_window && event->type() == QEvent::WindowStateChange) {
            // The new size arrives after the change of state.
            QTimer::singleShot(0, this, [this] {
                if (isNormalWindow(m_window))
                    m_window->setFixedSize(m_window->size());
                else
                    releaseSize(m_window);
            });
        }
        return false;
    }

private:
    QWidget* m_window;
};

class BufferRelease : public QObject
{
public:
    explicit BufferRelease(QWidget* window) : QObject(window), m_window(window)
    {
        setObjectName(QStringLiteral("bufferRelease"));
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Qt gives a shown window its whole size again and paints all of it before the
        // first flush; an empty size (never a small one, whose pixels a window of static
        // contents would keep) frees the pixels on every platform.
        if (watched == m_window && event->type() == QEvent::Hide && !event->spontaneous()
            && m_window->isWindow()) {
            if (QBackingStore* store = m_window->backingStore())
                store->resize(QSize(0, 0));
        }
        return false;
    }

private:
    QWidget* m_window;
};

// Remembers the whole window the program asked for and the frame it reckoned with; when
// the window manager's frame turns out to be another, the window is placed again so
// that the whole window covers what was asked for.
class WholeWindowKeeper : public QObject
{
public:
    WholeWindowKeeper(QWidget* window, const ScreenInfo* screen)
        : QObject(window), m_window(window), m_screen(screen)
    {
        setObjectName(QStringLiteral("wholeWindowKeeper"));
        window->installEventFilter(this);
    }

    void placed(const QRect& whole, const QMargins& frame, const ScreenInfo* screen)
    {
        m_whole = whole;
        m_frame = frame;
        if (screen)
            m_screen = screen;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != m_window)
            return false;
        switch (event->type()) {
        case QEvent::Show:
            // The window manager frames a window some time after it is shown, and the
            // window hears nothing of it when the frame leaves it in place: look again
            // a few times while it settles.
            for (int ms : {0, 150, 500, 1500})
                QTimer::singleShot(ms, this, [this] { refit(); });
            break;
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::WindowActivate:
            refit();
            break;
        default:
            break;
        }
        return false;
    }

private:
    void refit()
    {
        if (m_refitting || !m_whole.isValid() || !m_window->isVisible() || !isNormalWindow(m_window) ||
            !m_window->windowHandle())
            return;
        const QMargins real = m_window->windowHandle()->frameMargins();
        if (real.isNull() || real == m_frame)
            return;
        // From now on the window's real frame is the one reckoned with.
        m_refitting = true;
        setWholeWindowGeometry(m_window, m_whole, m_screen);
        m_refitting = false;
    }

    QWidget* m_window;
    const ScreenInfo* m_screen;
    QRect m_whole;
    QMargins m_frame;
    bool m_refitting = false;
};

WholeWindowKeeper* keeperOf(QWidget* window, const ScreenInfo* screen)
{
    auto* keeper = window->findChild<WholeWindowKeeper*>(QStringLiteral("wholeWindowKeeper"),
                                                         Qt::FindDirectChildrenOnly);
    return keeper ? keeper : new WholeWindowKeeper(window, screen);
}

} // namespace

void setMainScreenWindowFlags(QWidget* window)
{
    window->setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    window->setProperty(FixedBorderProperty, true);
    if (!window->findChild<FixedBorder*>(QStringLiteral("fixedBorder"), Qt::FindDirectChildrenOnly))
        new FixedBorder(window);
    releaseBufferWhileHidden(window);
}

void releaseBufferWhileHidden(QWidget* window)
{
    if (!window->findChild<BufferRelease*>(QStringLiteral("bufferRelease"), Qt::FindDirectChildrenOnly))
        new BufferRelease(window);
}

QMargins windowFrame(const QWidget* window, const ScreenInfo* screen)
{
    if (window->isVisible() && window->windowHandle()) {
        const QMargins own = window->windowHandle()->frameMargins();
        if (!own.isNull())
            return own;
    }
    return screen ? screen->frameMargins() : QMargins();
}

QRect wholeWindowGeometry(const QWidget* window, const ScreenInfo* screen)
{
    QRect client = window->geometry();
    if (!isNormalWindow(window) && window->normalGeometry().isValid())
        client = window->normalGeometry();
    return client.marginsAdded(windowFrame(window, screen));
}

void setWholeWindowGeometry(QWidget* window, const QRect& whole, const ScreenInfo* screen)
{
    const QMargins frame = windowFrame(window, screen);
    const QRect client = whole.marginsRemoved(frame);
    keeperOf(window, screen)->placed(whole, frame, screen);
    if (hasFixedBorder(window)) {
        releaseSize(window);
        window->setGeometry(client);
        window->setFixedSize(client.size());
    } else {
        window->setGeometry(client);
    }
}

void moveWholeWindow(QWidget* window, const QPoint& topLeft, const ScreenInfo* screen)
{
    QRect whole = wholeWindowGeometry(window, screen);
    whole.moveTopLeft(topLeft);
    setWholeWindowGeometry(window, whole, screen);
}

void fillFreeArea(QWidget* window, const ScreenInfo* screen)
{
    releaseSize(window);
    if (const QScreen* primary = QGuiApplication::primaryScreen())
        window->setGeometry(primary->availableGeometry().marginsRemoved(windowFrame(window, screen)));
}

void placeMainScreen(QWidget* window, int windowMode, const QRect& whole, const ScreenInfo* screen)
{
    if (windowMode == 0) {
        // A hidden window is only maximised when it is shown: until then it takes the
        // screen's free area less its frame, so that what its load step lays out
        // already fits. The window manager sizes a maximised window itself.
        fillFreeArea(window, screen);
        window->setWindowState((window->windowState() & ~Qt::WindowMinimized) | Qt::WindowMaximized);
    } else {
        window->setWindowState(window->windowState() &
                               ~(Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen));
        if (whole.isValid())
            setWholeWindowGeometry(window, whole, screen);
        else if (hasFixedBorder(window))
            window->setFixedSize(window->size());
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
