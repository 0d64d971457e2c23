#pragma once

#include "spelling/SpellChecker.h"

#include <QDialog>

class QLineEdit;
class QListWidget;
class QPushButton;

// The checker's correction dialog: the word not found, a box for its replacement, the
// suggestions, and Change, Change All, Ignore, Ignore All, Add, Cancel and Help.
class SpellCorrectionDialog : public QDialog
{
    Q_OBJECT
public:
    SpellCorrectionDialog(const QString& word, const QStringList& suggestions, std::function<void()> help,
                          QWidget* parent = nullptr);

    CorrectionChoice choice() const { return m_choice; }

    QLineEdit* wordBox() const { return m_word; }
    QLineEdit* changeToBox() const { return m_changeTo; }
    QListWidget* suggestionList() const { return m_suggestions; }
    QPushButton* button(CorrectionAction action) const;
    QPushButton* helpButton() const { return m_help; }

protected:
    void reject() override;

private:
    void choose(CorrectionAction action);

    CorrectionChoice m_choice;
    QLineEdit* m_word = nullptr;
    QLineEdit* m_changeTo = nullptr;
    QListWidget* m_suggestions = nullptr;
    QPushButton* m_buttons[6] = {};
    QPushButton* m_help = nullptr;
};

// The dialog shown modally over the active window for each flagged word.
class ModalCorrectionDialog : public CorrectionDialog
{
public:
    CorrectionChoice ask(const QString& word, const std::function<QStringList()>& suggestions,
                         const std::function<void()>& help) override;
};
