#pragma once

#include "InformationScreen.h"

class QLabel;
class RichTextBox;
class SSFrame;
class SSPanel;

// The Security Rule reader. Its tab bar is SSCommand2 and its own tab 2; unlike the
// other screens it records every tab press in ScreenIndex, its own included.
class PrivRule : public InformationScreen
{
    Q_OBJECT
public:
    PrivRule(const ProgramFolder& folder, const Seams& seams, ScreenNavigation& navigation);

    // The screen's title: the window caption while no section is shown, and the start
    // of it while one is.
    QString Title;

    SSPanel* SSPanel1 = nullptr;
    RichTextBox* RText2 = nullptr; // the rule text
    RichTextBox* RText = nullptr;  // covers the reader until a section is loaded
    SSFrame* SSFrame1 = nullptr;
    QLabel* Label1 = nullptr;

private:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload() override;
    void escapeKey() override;
    int helpTopic() const override;

    void SSCommand2_Click(int index);
};
