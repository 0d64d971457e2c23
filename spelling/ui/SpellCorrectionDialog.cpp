/*
 * Builds the correction dialog for one flagged word and records which button the user pressed,
 * together with the text of the Change To box. Buttons ties each action to a widget name and a
 * caption. m_buttons follows the same order, and button() relies on that. Picking a suggestion
 * copies it into Change To. Each action button goes through choose, while Esc or closing the
 * window goes through reject. ModalCorrectionDialog fetches the suggestions, shows the dialog over
 * the active window and returns its choice once it closes.
 */
#include "SpellCorrectionDialog.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

struct ButtonSpec
{
    CorrectionAction action;
    const char* name;
    const char* caption;
};

// This order fixes the m_buttons indexes, so Change, being first, is the button made default.
const ButtonSpec Buttons[6] = {
    {CorrectionAction::Change, "cmdChange", "&Change"},
    {CorrectionAction::ChangeAll, "cmdChangeAll", "Change A&ll"},
    {CorrectionAction::Ignore, "cmdIgnore", "&Ignore"},
    {CorrectionAction::IgnoreAll, "cmdIgnoreAll", "I&gnore All"},
    {CorrectionAction::Add, "cmdAdd", "&Add"},
    {CorrectionAction::Cancel, "cmdCancel", "Cancel"},
};

QPushButton* makeButton(QWidget* parent, const char* name, const char* caption)
{
    auto* b = new QPushButton(QString::fromLatin1(caption), parent);
    b->setObjectName(QString::fromLatin1(name));
    // The accessible name drops the & that marks the access key, so "Change A&ll" reads "Change
    // All".
    b->setAccessibleName(QString::fromLatin1(caption).remove(u'&'));
    // With auto-default off, giving focus to another button does not take Enter away from the
    // default Change button.
    b->setAutoDefault(false);
    return b;
}

} // namespace

SpellCorrectionDialog::SpellCorrectionDialog(const QString& word, const QStringList& suggestions,
                                             std::function<void()> help, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("SpellCorrectionDialog"));
    setWindowTitle(QStringLiteral("Spell Check"));
    setModal(true);

    auto* grid = new QGridLayout(this);
    auto* notFound = new QLabel(QStringLiteral("&Not in Dictionary:"), this);
    m_word = new QLineEdit(word, this);
    m_word->setObjectName(QStringLiteral("txtWord"));
    m_word->setAccessibleName(QStringLiteral("Not in Dictionary"));
    m_word->setReadOnly(true);
    notFound->setBuddy(m_word);
    auto* changeTo = new QLabel(QStringLiteral("Change &To:"), this);
    // Change To starts with the first suggestion, or with the word itself when there is none.
    m_changeTo = new QLineEdit(suggestions.isEmpty() ? word : suggestions.first(), this);
    m_changeTo->setObjectName(QStringLiteral("txtChangeTo"));
    m_changeTo->setAccessibleName(QStringLiteral("Change To"));
    changeTo->setBuddy(m_changeTo);
    auto* suggested = new QLabel(QStringLiteral("&Suggestions:"), this);
    m_suggestions = new QListWidget(this);
    m_suggestions->setObjectName(QStringLiteral("lstSuggestions"));
    m_suggestions->setAccessibleName(QStringLiteral("Suggestions"));
    m_suggestions->addItems(suggestions);
    if (!suggestions.isEmpty())
        m_suggestions->setCurrentRow(0);
    suggested->setBuddy(m_suggestions);
    // Selecting a suggestion overwrites Change To, and double-clicking one acts as Change.
    connect(m_suggestions, &QListWidget::currentTextChanged, m_changeTo, &QLineEdit::setText);
    connect(m_suggestions, &QListWidget::itemDoubleClicked, this, [this] { choose(CorrectionAction::Change); });

    grid->addWidget(notFound, 0, 0);
    grid->addWidget(m_word, 1, 0);
    grid->addWidget(changeTo, 2, 0);
    grid->addWidget(m_changeTo, 3, 0);
    grid->addWidget(suggested, 4, 0);
    grid->addWidget(m_suggestions, 5, 0, 3, 1);

    auto* column = new QVBoxLayout;
    for (int i = 0; i < 6; ++i) {
        m_buttons[i] = makeButton(this, Buttons[i].name, Buttons[i].caption);
        const CorrectionAction action = Buttons[i].action;
        connect(m_buttons[i], &QPushButton::clicked, this, [this, action] { choose(action); });
        column->addWidget(m_buttons[i]);
    }
    m_help = makeButton(this, "cmdHelp", "&Help");
    // The help callback is copied and may be empty. The dialog stays open while it runs.
    connect(m_help, &QPushButton::clicked, this, [help] {
        if (help)
            help();
    });
    column->addWidget(m_help);
    column->addStretch();
    grid->addLayout(column, 0, 1, 8, 1);
    m_buttons[0]->setDefault(true);
    m_changeTo->setFocus();
}

QPushButton* SpellCorrectionDialog::button(CorrectionAction action) const
{
    for (int i = 0; i < 6; ++i) {
        if (Buttons[i].action == action)
            return m_buttons[i];
    }
    return nullptr;
}

void SpellCorrectionDialog::choose(CorrectionAction action)
{
    m_choice.action = action;
    // Every action records the Change To text, though the checker uses it only for Change and
    // Change All.
    m_choice.replacement = m_changeTo->text();
    // Cancel calls the base reject directly and keeps the text just recorded; the override below
    // would clear it.
    if (action == CorrectionAction::Cancel)
        QDialog::reject();
    else
        accept();
}

void SpellCorrectionDialog::reject()
{
    // Closing the window or Esc is the Cancel button.
    m_choice = {CorrectionAction::Cancel, {}};
    QDialog::reject();
}

CorrectionChoice ModalCorrectionDialog::ask(const QString& word, const std::function<QStringList()>& suggestions,
                                            const std::function<void()>& help)
{
    // The suggestions are fetched here, once per flagged word, just before the dialog is built. A
    // missing callback gives an empty list.
    SpellCorrectionDialog dialog(word, suggestions ? suggestions() : QStringList(), help,
                                 QApplication::activeWindow());
    // exec blocks until the dialog closes. If no button set a choice, it stays the default Cancel.
    dialog.exec();
    return dialog.choice();
}
