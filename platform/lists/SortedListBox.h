#pragma once

#include <QListWidget>

// A list box with its Sorted property on: every text added takes its place in the
// program's one text order (common/TextOrder.h), whatever the locale. Add texts only
// through this class's addItem() and addItems(), which give the items that order.
class SortedListBox : public QListWidget
{
    Q_OBJECT
public:
    explicit SortedListBox(QWidget* parent = nullptr);

    void addItem(const QString& text);
    void addItems(const QStringList& texts);

    // Every item's text, in the list's order.
    QStringList texts() const;
};
