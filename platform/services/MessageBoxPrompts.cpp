#include "MessageBoxPrompts.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

namespace {

QMessageBox::Icon iconOf(PromptIcon icon)
{
    switch (icon) {
    case PromptIcon::Information:
        return QMessageBox::Information;
    case PromptIcon::Exclamation:
        return QMessageBox::Warning;
    case PromptIcon::Critical:
        return QMessageBox::Critical;
    case PromptIcon::Question:
        return QMessageBox::Question;
    case PromptIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

struct ButtonSpec
{
    QMessageBox::StandardButton button;
    PromptAnswer answer;
};

QList<ButtonSpec> buttonsOf(PromptButtons b)
{
    using SB = QMessageBox;
    switch (b) {
    case PromptButtons::Ok:
        return {{SB::Ok, PromptAnswer::Ok}};
    case PromptButtons::OkCancel:
        return {{SB::Ok, PromptAnswer::Ok}, {SB::Cancel, PromptAnswer::Cancel}};
    case PromptButtons::YesNo:
        return {{SB::Yes, PromptAnswer::Yes}, {SB::No, PromptAnswer::No}};
    case PromptButtons::YesNoCancel:
        return {{SB::Yes, PromptAnswer::Yes}, {SB::No, PromptAnswer::No}, {SB::Cancel, PromptAnswer::Cancel}};
    case PromptButtons::RetryCancel:
        return {{SB::Retry, PromptAnswer::Retry}, {SB::Cancel, PromptAnswer::Cancel}};
    case PromptButtons::AbortRetryIgnore:
        return {{SB::Abort, PromptAnswer::Abort}, {SB::Retry, PromptAnswer::Retry}, {SB::Ignore, PromptAnswer::Ignore}};
    }
    return {{SB::Ok, PromptAnswer::Ok}};
}

} // namespace

PromptAnswer MessageBoxPrompts::message(const Prompt& prompt)
{
    QMessageBox box(iconOf(prompt.icon), prompt.title, prompt.text, QMessageBox::NoButton,
                    QApplication::activeWindow());
    const QList<ButtonSpec> specs = buttonsOf(prompt.buttons);
    QList<QAbstractButton*> made;
    for (const ButtonSpec& s : specs)
        made.append(box.addButton(s.button));
    const int def = std::clamp(prompt.defaultButton, 1, int(made.size())) - 1;
    box.setDefaultButton(qobject_cast<QPushButton*>(made.at(def)));
    box.exec();
    QAbstractButton* clicked = box.clickedButton();
    for (int i = 0; i < made.size(); ++i) {
        if (made.at(i) == clicked)
            return specs.at(i).answer;
    }
    // Closed without a button: Cancel where there is one, else the default.
    for (const ButtonSpec& s : specs) {
        if (s.answer == PromptAnswer::Cancel)
            return PromptAnswer::Cancel;
    }
    return specs.at(def).answer;
}

std::optional<QString> MessageBoxPrompts::input(const QString& title, const QString& text,
                                                const QString& defaultText)
{
    bool ok = false;
    const QString typed = QInputDialog::getText(QApplication::activeWindow(), title, text, QLineEdit::Normal,
                                                defaultText, &ok);
    if (!ok)
        return std::nullopt;
    return typed;
}
