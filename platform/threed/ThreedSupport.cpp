#include "ThreedSupport.h"

#include "common/Twips.h"

#include <QApplication>
#include <QWidget>

namespace Threed {

QString stripMnemonic(const QString& caption)
{
    QString shown;
    shown.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption.at(i) != u'&')
            shown += caption.at(i);
        else if (i + 1 < caption.size() && caption.at(i + 1) == u'&')
            shown += caption.at(++i);
    }
    return shown;
}

QString spokenName(const QString& caption)
{
    return stripMnemonic(caption).trimmed();
}

QColor colorFor(const QWidget* widget, quint32 value)
{
    return colorFromValue(value, QApplication::palette(widget));
}

bool applyColor(QWidget* widget, quint32 value, std::initializer_list<QPalette::ColorRole> roles)
{
    const QColor color = colorFor(widget, value);
    if (!color.isValid())
        return false;
    QPalette palette = widget->palette();
    for (const auto role : roles) {
        palette.setColor(QPalette::Active, role, color);
        palette.setColor(QPalette::Inactive, role, color);
    }
    widget->setPalette(palette);
    return true;
}

bool applyForeColor(QWidget* widget, quint32 value)
{
    // Push buttons draw their caption with ButtonText; check and radio labels, group
    // box titles and labels with WindowText. Text is left alone: Qt's styles draw the
    // tick of a check box with it, and the tick keeps its colour.
    return applyColor(widget, value, {QPalette::WindowText, QPalette::ButtonText});
}

bool applyBackColor(QWidget* widget, quint32 value)
{
    if (!applyColor(widget, value, {QPalette::Window, QPalette::Button}))
        return false;
    widget->setAutoFillBackground(true);
    return true;
}

} // namespace Threed
