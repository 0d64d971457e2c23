/*
 * Shows the meanings found for a word, the synonyms of the selected meaning and a box holding the
 * replacement, and returns that box's text only when the user accepts. Rows of the meanings list
 * match entries of m_data by index. Selecting a row refills the synonyms, and selecting a synonym
 * fills the box. ThesaurusChooser looks the word up, runs the dialog modally over the active
 * window and hands back its replacement.
 */
#include "ThesaurusDialog.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

ThesaurusDialog::ThesaurusDialog(const QString& word, const QList<ThesaurusMeaning>& meanings, QWidget* parent)
    : QDialog(parent), m_data(meanings)
{
    setObjectName(QStringLiteral("ThesaurusDialog"));
    setWindowTitle(QStringLiteral("Thesaurus"));
    setModal(true);

    auto* grid = new QGridLayout(this);
    auto* lookedUp = new QLabel(QStringLiteral("Looked up: ") + word, this);
    lookedUp->setObjectName(QStringLiteral("lblWord"));
    grid->addWidget(lookedUp, 0, 0, 1, 2);

    auto* meaningLabel = new QLabel(QStringLiteral("&Meanings:"), this);
    m_meanings = new QListWidget(this);
    m_meanings->setObjectName(QStringLiteral("lstMeanings"));
    m_meanings->setAccessibleName(QStringLiteral("Meanings"));
    meaningLabel->setBuddy(m_meanings);
    for (const ThesaurusMeaning& m : meanings)
        m_meanings->addItem(m.definition);
    // Without meanings, one disabled placeholder row is shown; it has no entry in m_data.
    if (meanings.isEmpty()) {
        m_meanings->addItem(QStringLiteral("(no meanings found)"));
        m_meanings->setEnabled(false);
    }

    auto* synonymLabel = new QLabel(QStringLiteral("S&ynonyms:"), this);
    m_synonyms = new QListWidget(this);
    m_synonyms->setObjectName(QStringLiteral("lstSynonyms"));
    m_synonyms->setAccessibleName(QStringLiteral("Synonyms"));
    synonymLabel->setBuddy(m_synonyms);

    auto* replaceLabel = new QLabel(QStringLiteral("&Replace with:"), this);
    m_replaceWith = new QLineEdit(this);
    m_replaceWith->setObjectName(QStringLiteral("txtReplaceWith"));
    m_replaceWith->setAccessibleName(QStringLiteral("Replace with"));
    replaceLabel->setBuddy(m_replaceWith);

    grid->addWidget(meaningLabel, 1, 0);
    grid->addWidget(synonymLabel, 1, 1);
    grid->addWidget(m_meanings, 2, 0);
    grid->addWidget(m_synonyms, 2, 1);
    grid->addWidget(replaceLabel, 3, 0, 1, 2);
    grid->addWidget(m_replaceWith, 4, 0, 1, 2);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* replace = buttons->addButton(QStringLiteral("Re&place"), QDialogButtonBox::AcceptRole);
    replace->setObjectName(QStringLiteral("cmdReplace"));
    replace->setAccessibleName(QStringLiteral("Replace"));
    QPushButton* cancel = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    cancel->setAccessibleName(QStringLiteral("Cancel"));
    grid->addWidget(buttons, 5, 0, 1, 2);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    // This is connected before the first row is chosen, so the initial selection already fills the
    // synonyms and, through them, the box.
    connect(m_meanings, &QListWidget::currentRowChanged, this, &ThesaurusDialog::showMeaning);
    connect(m_synonyms, &QListWidget::currentTextChanged, m_replaceWith, &QLineEdit::setText);
    // Double-clicking accepts, with the clicked synonym already in the box through its selection.
    connect(m_synonyms, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    if (!meanings.isEmpty())
        m_meanings->setCurrentRow(0);
}

void ThesaurusDialog::showMeaning(int row)
{
    m_synonyms->clear();
    // A cleared list reports row -1 and the placeholder row has no data, so both leave the
    // synonyms empty.
    if (row < 0 || row >= m_data.size())
        return;
    m_synonyms->addItems(m_data[row].synonyms);
    // Choosing the first synonym puts it in the Replace with box at once. With no synonyms, the
    // box keeps what it had.
    if (m_synonyms->count() > 0)
        m_synonyms->setCurrentRow(0);
}

QString ThesaurusDialog::replacement() const
{
    // Cancel, Esc or a blank box all give an empty text, which SynonymChooser callers read as no
    // word picked.
    return result() == QDialog::Accepted ? m_replaceWith->text().trimmed() : QString();
}

QString ThesaurusChooser::chooseSynonym(const QString& word)
{
    ThesaurusDialog dialog(word, m_thesaurus.lookup(word), QApplication::activeWindow());
    dialog.exec();
    return dialog.replacement();
}
