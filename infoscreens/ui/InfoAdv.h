#pragma once

#include "InformationScreen.h"

class QLabel;
class RichTextBox;
class SSFrame;
class SSPanel;

// The Information Advisor: shipped documents chosen by topic, with a row of risk-analysis
// sub-topics and link buttons to outside pages. Its own tab is 1.
class InfoAdv : public InformationScreen
{
    Q_OBJECT
public:
    InfoAdv(const ProgramFolder& folder, const Seams& seams, ScreenNavigation& navigation);

    // The topic on show (99 none) and the start of every window caption.
    int CurrentTopic = 99;
    QString CaptionBase;

    SSPanel* SSPanel1 = nullptr;
    RichTextBox* RText1 = nullptr;
    SSFrame* SSFrame1 = nullptr;
    SSCommand* SSCommand2 = nullptr;
    SSCommand* SSCommand3 = nullptr;
    QLabel* Label3 = nullptr;
    // The topic buttons and the risk-analysis sub-topics, in the order of their indexes.
    QList<SSCommand*> SSCommand11;
    QList<SSCommand*> SSCommand1;

    QAction* MCopy = nullptr;

private:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload() override;
    int helpTopic() const override { return 3066; }

    void SSCommand4_Click(int index);
    void SSCommand11_Click(int index);
    void SSCommand1_Click(int index);
    void SSCommand2_Click();
    void SSCommand3_Click();
    void MCopy_Click();

    // Topics 10 and 11: their page in the browser, then topic 0 again.
    void openWebOnlyTopic(int index);
    // The box's width from the widest line of Misc6.Fl1, its height for a document
    // topic, centred in the panel, and left empty.
    void sizeReadingBox();
    // Centres the link button on the window.
    void centreLinkButton();
    // Gives the link button its caption and places it 60 twips under the box.
    void placeLinkButton(const QString& caption);
    // ButtonStyle marking of a row: every button raised and black, then the selected one
    // (none for -1) flat and blue.
    static void markRow(const QList<SSCommand*>& row, int selected);
    // Empties the box, then loads the document: one that cannot be read leaves it empty.
    void loadDocument(const QString& document);
};
