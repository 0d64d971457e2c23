/*
 * Makes a thumbnail choosable by a left-button press or by Space, Return or Enter, each emitting
 * Click. Assistive clients see it as a button whose press action emits the same signal. A factory,
 * installed when the first thumbnail is built, gives Qt this wrapper for objects whose class name
 * is ThumbnailImage.
 */
#include "ThumbnailImage.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>

namespace {

class ThumbnailAccessible : public QAccessibleWidget
{
public:
    explicit ThumbnailAccessible(ThumbnailImage* image) : QAccessibleWidget(image, QAccessible::Button) {}

    QStringList actionNames() const override
    {
        QStringList names;
        // The press action is offered only while the widget is enabled, ahead of the base class's
        // actions.
        if (widget()->isEnabled())
            names << pressAction();
        return names + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& actionName) override
    {
        if (actionName != pressAction()) {
            QAccessibleWidget::doAction(actionName);
            return;
        }
        if (widget()->isEnabled())
            emit static_cast<ThumbnailImage*>(widget())->Click();
    }
};

QAccessibleInterface* thumbnailFactory(const QString& className, QObject* object)
{
    if (className == QLatin1String("ThumbnailImage"))
        return new ThumbnailAccessible(static_cast<ThumbnailImage*>(object));
    return nullptr;
}

} // namespace

ThumbnailImage::ThumbnailImage(QWidget* parent) : StretchedPicture(parent)
{
    // A function-local static is initialised once, so the factory is installed by the first
    // thumbnail however many are built.
    static const bool registered = [] {
        QAccessible::installFactory(thumbnailFactory);
        return true;
    }();
    Q_UNUSED(registered);
    // Keys reach keyPressEvent only while the thumbnail has the focus; StrongFocus lets both Tab
    // and a click give it.
    setFocusPolicy(Qt::StrongFocus);
}

void ThumbnailImage::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        // Other buttons keep QLabel's handling and are not accepted here.
        QLabel::mousePressEvent(event);
        return;
    }
    event->accept();
    emit Click();
}

void ThumbnailImage::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        event->accept();
        emit Click();
        return;
    default:
        QLabel::keyPressEvent(event);
    }
}
