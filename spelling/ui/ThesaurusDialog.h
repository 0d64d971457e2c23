#pragma once

#include "platform/spelling/Thesaurus.h"
#include "spelling/EditingAids.h"

#include <QDialog>

class QLineEdit;
class QListWidget;

// The thesaurus window: the meanings of the looked-up word, the words of the chosen
// meaning, and the word that will replace the selection.
class ThesaurusDialog : public QDialog
{
    Q_OBJECT
public:
    ThesaurusDialog(const QString& word, const QList<ThesaurusMeaning>& meanings, QWidget* parent = nullptr);

    // The word picked, empty when the user closed the window without one.
    QString replacement() const;

    QListWidget* meaningList() const { return m_meanings; }
    QListWidget* synonymList() const { return m_synonyms; }
    QLineEdit* replaceBox() const { return m_replaceWith; }

private:
    void showMeaning(int row);

    QList<ThesaurusMeaning> m_data;
    QListWidget* m_meanings = nullptr;
    QListWidget* m_synonyms = nullptr;
    QLineEdit* m_replaceWith = nullptr;
};

// The lookup through the system's thesaurus and the window above.
class ThesaurusChooser : public SynonymChooser
{
public:
    QString chooseSynonym(const QString& word) override;

private:
    Thesaurus m_thesaurus;
};
