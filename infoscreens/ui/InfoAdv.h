#pragma once

#include "InformationScreen.h"

class QLabel;
class RichTextBox;
class SSFrame;
class SSPanel;

// The Information Advisor: shipped documents chosen by topic. Its own tab is 1.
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
};
