#include "MessageBoxPrompts.h"

#include <algorithm>

#include <QApplication>
#include <QCloseEvent>
#include <QInputDialog>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>

namespace {

// A box that asks a question without offering Cancel (Yes/No, Abort/Retry/Ignore) waits
// for one of its buttons: Esc and the close box do nothing, as on the platform the
// screens were designed for. Left to itself the box would take No or Abort for them, and
// a reflex Esc would answer a question the user never read. A box with Cancel, or with OK
// alone, closes on them as ever.
class PromptBox : public QMessageBox
{
public:
    PromptBox(QMessageBox::Icon icon, const QString& title, const QString& text, bool closable,
              QWidget* parent)
        : QMessageBox(icon, title, text, QMessageBox::NoButton, parent), m_closable(closable)
    {
    }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if (!m_closable && event->matches(QKeySequence::Cancel)) {
            event->accept();
            return;
        }
        QMessageBox::keyPressEvent(event);
    }

    void closeEvent(QCloseEvent* event) override
    {
        if (!m_closable) {
            event->ignore();
            return;
        }
        QMessageBox::closeEvent(event);
    }

private:
    bool m_closable;
};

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
    const QList<ButtonSpec> specs = buttonsOf(prompt.buttons);
    const auto cancel = std::find_if(specs.begin(), specs.end(),
                                     [](const ButtonSpec& s) { return s.answer == PromptAnswer::Cancel; });
    const bool closable = cancel != specs.end() || specs.size() == 1;
    PromptBox box(iconOf(prompt.icon), prompt.title, prompt.text, closable, QApplication::activeWindow());
    QList<QAbstractButton*> made;
    for (const ButtonSpec& s : specs)
        made.append(box.addButton(s.button));
    const int def = std::clamp(prompt.defaultButton, 1, int(made.size())) - 1;
    box.setDefaultButton(qobject_cast<QPushButton*>(made.at(def)));
    // Esc and the close box answer Cancel, or OK where it is the only button.
    if (closable)
        box.setEscapeButton(made.at(cancel != specs.end() ? int(cancel - specs.begin()) : 0));
    box.exec();
    QAbstractButton* clicked = box.clickedButton();
    for (int i = 0; i < made.size(); ++i) {
        if (made.at(i) == clicked)
            return specs.at(i).answer;
    }
    // Closed without a button, which only the program itself can do to a box without
    // Cancel: Cancel where there is one, else the default.
    return cancel != specs.end() ? PromptAnswer::Cancel : specs.at(def).answer;
}

std::optional<QString> MessageBoxPrompts::input(const QString& title, const QString& text,
                                                const QString& defaultText)
{
    bool ok = false;
    const QString typed =
        QInputDialog::getText(QApplication::activeWindow(), title, text, QLineEdit::Normal, defaultText, &ok);
    if (!ok)
        return std::nullopt;
    return typed;
}
