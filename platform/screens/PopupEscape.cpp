#include "PopupEscape.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>

namespace {

class PopupEscape : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // An application filter sees the key's first offer before the list's own filter
        // shuts it, while the popup is still the one that takes the keys.
        if (event->type() != QEvent::ShortcutOverride || !QApplication::activePopupWidget())
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (!key->matches(QKeySequence::Cancel))
            return false;
        // Claimed as a plain key: no shortcut runs, and the key press that follows goes to
        // the popup, which closes on it.
        key->accept();
        return true;
    }
};

} // namespace

void installPopupEscape()
{
    static QPointer<PopupEscape> filter;
    if (filter || !qApp)
        return;
    filter = new PopupEscape(qApp);
    qApp->installEventFilter(filter);
}
