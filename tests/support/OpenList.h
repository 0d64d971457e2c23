#pragma once

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QtTest>

#include <functional>

// Opens a drop-down's list as its arrow does and presses Esc as the keyboard hands it
// over while the list is open: to the list's popup, which takes the keys, through the
// shortcut check that comes before every key press. whileOpen runs with the list open.
// True when the list was open and is closed after; nothing else of the screen is done here.
inline bool escapeOnOpenList(QComboBox* box, const std::function<void()>& whileOpen = {})
{
    box->setFocus();
    box->showPopup();
    QWidget* popup = QApplication::activePopupWidget();
    if (!popup || !box->view()->isVisible())
        return false;
    if (whileOpen)
        whileOpen();
    QTest::keyClick(popup->focusWidget() ? popup->focusWidget() : popup, Qt::Key_Escape);
    return !QApplication::activePopupWidget() && !box->view()->isVisible();
}
