#pragma once

#include "InformationScreen.h"

#include <QList>

class QLabel;
class QLineEdit;
class QPushButton;
class QShortcut;
class RichTextBox;
class SSCommand;
class SSFrame;
class SSOption;
class SSPanel;

// The Security Rule reader: the rule one section at a time, with word search, a font
// display for selected text, a copy of the section to the clipboard and printing. Its
// tab bar is SSCommand2 and its own tab 2; unlike the other screens it records every tab
// press in ScreenIndex, its own included.
class PrivRule : public InformationScreen
{
    Q_OBJECT
public:
    PrivRule(const ProgramFolder& folder, const Seams& seams, ScreenNavigation& navigation);

    // The screen's title: the window caption while no section is shown, and the start
    // of it while one is.
    QString Title;

    // Where the next word search starts, as the reader counts characters from 0, and
    // where the last one found its word (-1: nowhere).
    int FindStart = 0;
    int FindPos = -1;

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

    // The search panel.
    SSPanel* Panel3D3 = nullptr;
    QLineEdit* Text1 = nullptr;
    QPushButton* Command5 = nullptr; // "&Search"
    QPushButton* Command6 = nullptr; // "&Close"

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
    void buildSearchPanel();
    void buildOptionsItems();
    void placePrintPanel();
    void connectOptionsPopup();

    void SSCommand2_Click(int index);
    void SSOption1_Click(int index);
    void LoadRuleSection();
    void SSCommand6_Click(); // "&Clear"
    void SSCommand7_Click(); // the rule's PDF
    void PressExitTab();
    // The seven tools: the buttons "&Font Display", "&Print Options", "&Search" and
    // the Options items that do the same, with "&Copy to Clipboard".
    void setToolsEnabled(bool on);

    // Search.
    void SSCommand5_Click();
    void mOSearch_Click();
    void Command5_Click();
    void Command6_Click();
    void FindNext();
    void enterKey();
    bool searchPanelShown() const;
    void setSearchPanelShown(bool shown);

    // Font display and copy.
    void SSCommand3_Click();
    void mOFD_Click();
    void mOClip_Click();

    // Printing.
    void ShowPrintOptions();
    void mOPrint_Click();
    void RenderPreview();

    bool eventFilter(QObject* watched, QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

    // The font dialog's settings, kept from one use to the next: an attribute that the
    // selection does not have throughout is offered as it was left.
    FontChoice m_fontDialog;
    QList<QShortcut*> m_enterKeys;
};
