#include "PopupEscape.h"

#include <QApplication>
#include <QKeyEvent>
#include <QList>
#include <QPointer>
#include <QWidget>

namespace {

class PopupEscape : public QObject
{
public:
    using QObject::QObject;

    void add(QWidget* control)
    {
        m_inPlace.removeAll(nullptr);
        if (control && !m_inPlace.contains(control))
            m_inPlace.append(control);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (!key->matches(QKeySequence::Cancel))
            return false;
        if (QApplication::activePopupWidget()) {
            // An application filter sees the key's first offer before the list's own
            // filter shuts it, while the popup is still the one that takes the keys.
            // Claimed as a plain key: no shortcut runs, and the key press that follows
            // goes to the popup, which closes on it.
            if (event->type() != QEvent::ShortcutOverride)
                return false;
            key->accept();
            return true;
        }
        QWidget* shown = shownInPlace(watched);
        if (!shown)
            return false;
        // The offer is claimed so that no shortcut runs; the press itself closes the
        // control, whichever control of the window has the focus, and stops there, so no
        // parent takes it for a Cancel.
        key->accept();
        if (event->type() == QEvent::KeyPress)
            shown->hide();
        return true;
    }

private:
    // The in-place drop-down open in the window of the widget the key goes to.
    QWidget* shownInPlace(QObject* receiver) const
    {
        if (!receiver->isWidgetType())
            return nullptr;
        const QWidget* window = static_cast<QWidget*>(receiver)->window();
        for (const QPointer<QWidget>& control : m_inPlace) {
            if (control && control->isVisible() && control->window() == window)
                return control;
        }
        return nullptr;
    }

    QList<QPointer<QWidget>> m_inPlace;
};

QPointer<PopupEscape>& theFilter()
{
    static QPointer<PopupEscape> filter;
    return filter;
}

} // namespace

void installPopupEscape()
{
    QPointer<PopupEscape>& filter = theFilter();
    if (filter || !qApp)
        return;
    filter = new PopupEscape(qApp);
    qApp->installEventFilter(filter);
}

void dropsDownInPlace(QWidget* control)
{
    installPopupEscape();
    if (PopupEscape* filter = theFilter())
        filter->add(control);
}
