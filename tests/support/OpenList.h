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

// Chooses an entry of a drop-down's list as the user does: the list opens as its arrow
// opens it, and the entry is reached by the keys and Enter, or clicked. whileOpen runs
// with the list open, before the choice.
inline void chooseOnOpenList(QComboBox* box, const QString& entry, bool byMouse = false,
                             const std::function<void()>& whileOpen = {})
{
    const int k = box->findText(entry, Qt::MatchExactly);
    QVERIFY2(k >= 0, qPrintable(entry));
    box->showPopup();
    QAbstractItemView* list = box->view();
    QTRY_VERIFY(list->isVisible());
    if (whileOpen)
        whileOpen();
    const QModelIndex item = list->model()->index(k, 0);
    if (byMouse) {
        const QPoint at = list->visualRect(item).center();
        QTest::mouseMove(list->viewport(), at);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    } else {
        list->setCurrentIndex(item);
        QTest::keyClick(list, Qt::Key_Return);
    }
    QTRY_VERIFY(!list->isVisible());
}
