#pragma once

#include <QComboBox>
#include <QStringList>

// A drop-down combo box: an editable text above a list. The text is a working field of
// the screen: setting it to one of the names makes that name the selected entry when
// the list opens. The list holds the names it is given, in the order given.
//
// DropDown runs as the list opens; Click when the user chooses a name (mouse or keys),
// the text then holding the name.
class DropDownCombo : public QComboBox
{
    Q_OBJECT
public:
    explicit DropDownCombo(QWidget* parent = nullptr);

    QString text() const { return currentText(); }
    void setText(const QString& text);

    // Replaces the list, keeping the text.
    void setNames(const QStringList& names);
    QStringList names() const;

    void showPopup() override;

signals:
    void DropDown();
    void Click();
};
