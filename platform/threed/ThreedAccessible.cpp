#include "ThreedAccessible.h"

#include "SSCheck.h"
#include "SSCommand.h"
#include "SSOption.h"
#include "ThreedSupport.h"

#include <QAccessibleWidget>
#include <QKeySequence>

namespace {

class ThreedButtonAccessible : public QAccessibleWidget
{
public:
    ThreedButtonAccessible(QAbstractButton* button, QAccessible::Role role) : QAccessibleWidget(button, role)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name) {
            const QString name = widget()->accessibleName();
            if (!name.isEmpty())
                return name;
            const QString caption = Threed::spokenName(button()->text());
            if (!caption.isEmpty())
                return caption;
            if (const auto* command = qobject_cast<const SSCommand*>(widget()))
                return command->blankCaptionName();
            return caption;
        }
        if (t == QAccessible::Accelerator) {
            const QKeySequence key = QKeySequence::mnemonic(button()->text());
            if (!key.isEmpty())
                return key.toString(QKeySequence::NativeText);
        }
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        if (button()->isCheckable()) {
            s.checkable = true;
            s.checked = button()->isChecked();
        }
        if (button()->isDown())
            s.pressed = true;
        if (const auto* push = qobject_cast<const QPushButton*>(button()); push && push->isDefault())
            s.defaultButton = true;
        return s;
    }

    // Pressing comes first: it is the action a client runs when the user activates the
    // control. A check or option box also answers to "toggle", which is the same click.
    QStringList actionNames() const override
    {
        QStringList names;
        if (widget()->isEnabled()) {
            names << pressAction();
            if (button()->isCheckable())
                names << toggleAction();
        }
        return names + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& actionName) override
    {
        if (actionName != pressAction() && actionName != toggleAction()) {
            QAccessibleWidget::doAction(actionName);
            return;
        }
        // A disabled control takes no click from the mouse either.
        if (!widget()->isEnabled())
            return;
        // The click comes from the event loop after a short press, as Qt's own buttons
        // do it: the client's call returns at once, even when the handler opens a
        // dialog, and the user sees the control go down and up.
        button()->animateClick();
    }

    QStringList keyBindingsForAction(const QString& actionName) const override
    {
        if (actionName == pressAction()) {
            const QKeySequence key = QKeySequence::mnemonic(button()->text());
            if (!key.isEmpty())
                return {key.toString(QKeySequence::NativeText)};
        }
        return QAccessibleWidget::keyBindingsForAction(actionName);
    }

private:
    QAbstractButton* button() const { return static_cast<QAbstractButton*>(object()); }
};

QAccessibleInterface* threedFactory(const QString& className, QObject* object)
{
    if (className == QLatin1String("SSCommand"))
        return new ThreedButtonAccessible(static_cast<SSCommand*>(object), QAccessible::Button);
    if (className == QLatin1String("SSOption"))
        return new ThreedButtonAccessible(static_cast<SSOption*>(object), QAccessible::RadioButton);
    if (className == QLatin1String("SSCheck"))
        return new ThreedButtonAccessible(static_cast<SSCheck*>(object), QAccessible::CheckBox);
    return nullptr;
}

} // namespace

namespace Threed {

void registerAccessibleControls()
{
    static const bool registered = [] {
        QAccessible::installFactory(threedFactory);
        return true;
    }();
    Q_UNUSED(registered);
}

} // namespace Threed
