#pragma once

#include <QProxyStyle>

// The desktop's style, with the menu bar's overflow arrows drawn here. The stock arrows
// are picture files whose format is found by content, which loads every image plugin
// of the system before the first window can show: a fifth of the start-up.
class ProgramStyle : public QProxyStyle
{
public:
    ProgramStyle();
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
};
