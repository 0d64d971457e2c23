#pragma once

#include "InformationScreen.h"

#include <QRect>

class RichTextBox;
class SSPanel;

// The screen design that the Miscellaneous, Omnibus Rule and HITECH screens share: the
// window, its tab bar, the topic row, the document panel and the print options panel
// they carry, and the hand-over. The Design says where the three copies differ.
class InfoScreenFrame : public InformationScreen
{
    Q_OBJECT
public:
    // The index of the topic that the topic press last recorded as shown.
    int ShownTopic = 0;
    // The top of the link label that the mouse is pressing, in twips.
    int LabelPressTop = 0;

    SSPanel* SSPanel1 = nullptr;
    RichTextBox* RText1 = nullptr;
    // The topic row, by index; the topics themselves build it.
    QList<SSCommand*> SSCommand11;
    // The document buttons "&Copy to Clipboard" and "&Print Options" (Miscellaneous only).
    QList<SSCommand*> SSCommand2;

protected:
    struct Design
    {
        QString name;
        QString caption;
        int ownIndex;
        QRect panel;     // SSPanel1, twips
        int loadTopic;   // the topic the load step presses; -1 none
        int markedTopic; // the topic whose caption the load step marks blue
        QString optionsCaption;
        TabItem thirdTabItem; // mOTab(3)
        QString utilitiesCaption;
        bool documentButtons; // the Miscellaneous screen's two document buttons
    };

    InfoScreenFrame(const ProgramFolder& folder, const Seams& seams, ScreenNavigation& navigation,
                    const Design& design);

    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload() override;
    int helpTopic() const override;

    void pressTopic(int index);

private:
    void SSCommand4_Click(int index);

    Design m_design;
};
