#pragma once

#include "InformationScreen.h"

#include <QList>

class QLabel;
class RichTextBox;
class SSCommand;
class SSFrame;
class SSOption;
class SSPanel;

// The Security Rule reader: the rule one section at a time. Its tab bar is SSCommand2 and its own tab 2; unlike the other screens it records every tab
// press in ScreenIndex, its own included.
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
    RichTextBox* RText = nullptr;  // covers the reader until a section is loaded, and while one loads
    SSFrame* SSFrame1 = nullptr;
    QList<SSOption*> SSOption1; // the 25 sections
    SSCommand* SSCommand3 = nullptr; // "&Font Display"
    SSCommand* SSCommand4 = nullptr; // "&Print Options"
    SSCommand* SSCommand5 = nullptr; // "&Search"
    SSCommand* SSCommand6 = nullptr; // "&Clear"
    SSCommand* SSCommand7 = nullptr; // the rule's PDF
    QLabel* Label1 = nullptr;

    QAction* mOClip = nullptr;
    QAction* mOFD = nullptr;
    QAction* mOPrint = nullptr;
    QAction* mOSearch = nullptr;

private:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload() override;
    void escapeKey() override;
    int helpTopic() const override;

    void buildSectionList();
    void buildTools();
    void buildOptionsItems();
    void placePrintPanel();
    void connectOptionsPopup();

    void SSCommand2_Click(int index);
    void SSOption1_Click(int index);
    void LoadRuleSection();
    void SSCommand6_Click(); // "&Clear"
    void SSCommand7_Click(); // the rule's PDF
    void PressExitTab();
    void OptionsPopup(const QPoint& globalPos);
    // The seven tools: the buttons "&Font Display", "&Print Options", "&Search" and
    // the Options items that do the same, with "&Copy to Clipboard".
    void setToolsEnabled(bool on);

    void mouseReleaseEvent(QMouseEvent* event) override;
};
