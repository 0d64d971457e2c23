#include "SortedListBox.h"

#include "common/TextOrder.h"

namespace {

// Qt's own items compare their texts case by case, so capitals would come before every
// small letter.
class OrderedItem : public QListWidgetItem
{
public:
    explicit OrderedItem(const QString& text) : QListWidgetItem(text) {}
    bool operator<(const QListWidgetItem& other) const override
    {
        return TextOrder::less(text(), other.text());
    }
};

} // namespace

SortedListBox::SortedListBox(QWidget* parent) : QListWidget(parent)
{
    setSortingEnabled(true);
}

void SortedListBox::addItem(const QString& text)
{
    QListWidget::addItem(new OrderedItem(text));
}

void SortedListBox::addItems(const QStringList& texts)
{
    for (const QString& text : texts)
        addItem(text);
}

QStringList SortedListBox::texts() const
{
    QStringList out;
    for (int i = 0; i < count(); ++i)
        out.append(item(i)->text());
    return out;
}
