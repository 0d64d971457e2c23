#pragma once

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QStringList>
#include <QWidget>

#include <functional>

// What every screen owes a keyboard or screen-reader user, checked over one window as it
// stands: each visible, enabled control has a name a screen reader can say, can be reached
// with the Tab key, and is not cut off by its window or by a panel it stands on.

// A control reached another way than by Tab: through a menu item or a mnemonic the screen
// documents. `screen` and `control` are patterns on the screen's name and the control's
// objectName.
struct AuditException
{
    const char* screen;
    const char* control;
    const char* reason;
};

namespace ScreenAudit {

// The kinds of control a user works; anything else that takes focus (the clickable
// pictures) counts too.
inline bool isControl(const QWidget* w)
{
    if (qobject_cast<const QScrollBar*>(w))
        return false;
    static const char* const kinds[] = {"QAbstractButton",  "QLineEdit",       "QTextEdit",
                                        "QPlainTextEdit",   "QComboBox",       "QAbstractItemView",
                                        "QAbstractSpinBox", "QCalendarWidget", "QTabBar",
                                        "QAbstractSlider",  "VSFlexGrid",      "UpDown"};
    for (const char* kind : kinds) {
        if (w->inherits(kind))
            return true;
    }
    return w->focusPolicy() != Qt::NoFocus;
}

inline const QWidget* focusTarget(const QWidget* w)
{
    while (w->focusProxy())
        w = w->focusProxy();
    return w;
}

inline bool takesTab(const QWidget* w)
{
    return (focusTarget(w)->focusPolicy() & Qt::TabFocus) == Qt::TabFocus;
}

// Qt lets Tab stop only on the checked option of a group; the arrow keys move from it to
// the others. An option is reached when a sibling of its group takes Tab.
inline bool keyboardReachable(const QWidget* w)
{
    if (takesTab(w))
        return true;
    const auto* option = qobject_cast<const QAbstractButton*>(w);
    if (!option || !option->isCheckable() || !option->autoExclusive() || !w->parentWidget())
        return false;
    for (const QAbstractButton* sibling :
         w->parentWidget()->findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly)) {
        if (sibling != w && sibling->autoExclusive() && sibling->isCheckable() && sibling->isVisible() &&
            sibling->isEnabled() && takesTab(sibling))
            return true;
    }
    return false;
}

inline bool hasName(const QWidget* w)
{
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(const_cast<QWidget*>(w));
    if (!iface)
        return false;
    // On Linux a combo box gives its current text as its name; a reader names the box by
    // the label that labels it, or by a name of its own.
    if (qobject_cast<const QComboBox*>(w))
        return !w->accessibleName().trimmed().isEmpty() || !iface->relations(QAccessible::Label).isEmpty();
    return !iface->text(QAccessible::Name).trimmed().isEmpty();
}

// The name a reader says, where it has blanks around it ("Project Timeline "): a caption
// may keep blanks for its look, its spoken name should not. Empty when there are none.
inline QString paddedName(const QWidget* w)
{
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(const_cast<QWidget*>(w));
    // A combo box's name on Linux is its current text, which is the user's.
    const QString name = qobject_cast<const QComboBox*>(w) ? w->accessibleName()
                         : iface                           ? iface->text(QAccessible::Name)
                                                           : QString();
    return name == name.trimmed() ? QString() : name;
}

// The panel a control stands on, for the report: its nearest named container.
inline QString areaOf(const QWidget* w, const QWidget* window)
{
    for (const QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget()) {
        if (!p->objectName().isEmpty() && !p->objectName().startsWith(QStringLiteral("qt_")))
            return p->objectName();
    }
    return QStringLiteral("(window)");
}

// The ancestor that cuts the control off, or null. Inside a scroll area only the view
// counts: the control scrolls into it.
inline const QWidget* clippedBy(const QWidget* w, const QWidget* window)
{
    const QRect r(w->mapTo(window, QPoint(0, 0)), w->size());
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
        const QRect pr(p == window ? QPoint(0, 0) : p->mapTo(window, QPoint(0, 0)), p->size());
        if (!pr.contains(r))
            return p;
        if (p == window)
            break;
        if (auto* scroll = qobject_cast<const QAbstractScrollArea*>(p->parentWidget());
            scroll && scroll->viewport() == p)
            break;
    }
    return nullptr;
}

inline bool excepted(const QString& screen, const QString& control, const QList<AuditException>& exceptions)
{
    for (const AuditException& e : exceptions) {
        if (QRegularExpression(QRegularExpression::anchoredPattern(QLatin1String(e.screen)))
                .match(screen)
                .hasMatch() &&
            QRegularExpression(QRegularExpression::anchoredPattern(QLatin1String(e.control)))
                .match(control)
                .hasMatch())
            return true;
    }
    return false;
}

inline void auditControls(const QWidget* parent, const QWidget* window, const QString& screen,
                          const QList<AuditException>& exceptions, QStringList& faults)
{
    for (const QObject* child : parent->children()) {
        const auto* w = qobject_cast<const QWidget*>(child);
        if (!w || w->isWindow() || !w->isVisible())
            continue;
        if (!isControl(w)) {
            auditControls(w, window, screen, exceptions, faults);
            continue;
        }
        // A control's own parts (a combo's edit, a calendar's buttons) are the control's.
        if (!w->isEnabled())
            continue;
        const QString name =
            w->objectName().isEmpty()
                ? QStringLiteral("<unnamed %1>").arg(QLatin1String(w->metaObject()->className()))
                : w->objectName();
        const QString where =
            screen + QStringLiteral(": ") + areaOf(w, window) + u'/' + name + QStringLiteral(": ");
        if (!hasName(w))
            faults << where + QStringLiteral("no accessible name");
        if (const QString padded = paddedName(w); !padded.isEmpty())
            faults << where + QStringLiteral("accessible name \"%1\" has blanks around it").arg(padded);
        // Where a part of the control takes its focus, that part is what a reader announces.
        if (const QWidget* target = focusTarget(w); target != w && !hasName(target))
            faults << where + QStringLiteral("the part that takes its focus has no accessible name");
        if (!keyboardReachable(w) && !excepted(screen, name, exceptions))
            faults << where + QStringLiteral("not reached by Tab");
        if (const QWidget* by = clippedBy(w, window))
            faults << where + QStringLiteral("clipped by ") +
                          (by == window ? QStringLiteral("the window") : by->objectName());
    }
}

// The names of the window's buttons, as a screen reader walks its accessible tree, in
// tree order, repeats included. Hidden widgets stand in that tree too.
inline QStringList buttonNames(QWidget* window)
{
    QStringList names;
    std::function<void(QAccessibleInterface*)> walk = [&](QAccessibleInterface* iface) {
        for (int i = 0; i < iface->childCount(); ++i) {
            QAccessibleInterface* child = iface->child(i);
            if (!child)
                continue;
            const QAccessible::Role role = child->role();
            if (role == QAccessible::PushButton && !child->text(QAccessible::Name).trimmed().isEmpty())
                names << child->text(QAccessible::Name).trimmed();
            // A list's entries hold no buttons; walking thousands of them tells nothing.
            if (role != QAccessible::List && role != QAccessible::Table && role != QAccessible::Tree)
                walk(child);
        }
    };
    if (QAccessibleInterface* root = QAccessible::queryAccessibleInterface(window))
        walk(root);
    return names;
}

// Each named button once in a dialog: a second button of a name, hidden or not, is one a
// reader offers and the user may press to no effect.
inline QStringList repeatedButtons(QWidget* window, const QString& screen)
{
    const QStringList names = buttonNames(window);
    QStringList faults;
    QStringList told;
    for (const QString& name : names) {
        const qsizetype n = names.count(name);
        if (n > 1 && !told.contains(name)) {
            told << name;
            faults << screen + QStringLiteral(": the button \"%1\" is offered %2 times").arg(name).arg(n);
        }
    }
    return faults;
}

// Every fault of one window, one line each.
inline QStringList audit(const QWidget* window, const QString& screen,
                         const QList<AuditException>& exceptions)
{
    QStringList faults;
    const QRect screenRect = QApplication::primaryScreen()->geometry();
    if (!screenRect.contains(window->frameGeometry()))
        faults << screen + QStringLiteral(": the window ") + window->objectName() +
                      QStringLiteral(" is not wholly on the 1024 x 768 screen");
    auditControls(window, window, screen, exceptions, faults);
    return faults;
}

} // namespace ScreenAudit
