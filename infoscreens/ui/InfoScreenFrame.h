#pragma once

#include "InformationScreen.h"
#include "infoscreens/InfoTopics.h"

#include <QRect>

class RichTextBox;
class SSPanel;

// The screen design that the Miscellaneous, Omnibus Rule and HITECH screens share: the
// window, its tab bar, the topic row, the document panel and the print options panel
// they carry, and the hand-over. The Design says where the three copies differ.
//
// The topic press here is that of the Omnibus Rule and HITECH screens: a document topic
// shows its document, a web topic opens its page and falls back to topic 1. The
// Miscellaneous screen has its own.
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
    // The topic row, by index.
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
        QList<InfoTopics::Topic> topics;
        QString captionPrefix; // the window caption before a topic's button caption
    };

    InfoScreenFrame(const ProgramFolder& folder, const Seams& seams, ScreenNavigation& navigation,
                    const Design& design);

    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload() override;
    int helpTopic() const override;

    virtual void SSCommand11_Click(int index);
    void pressTopic(int index);
    const InfoTopics::Topic& topic(int index) const { return m_design.topics[index]; }
    const Design& design() const { return m_design; }

    // ButtonStyle marking of the topic row: every button raised and black, then the
    // pressed one flat and blue.
    void markTopics(int selected);
    // Unless the window is a normal one placed by the display mode, the panel takes
    // 0.85 of the window's height.
    void fitPanelToWindow();
    // Empties the box, then loads the document whole: one that cannot be read leaves
    // the box empty rather than showing the previous topic under the new caption.
    void loadDocument(const QString& document);

private:
    void SSCommand4_Click(int index);
    // A web topic: its page in the browser, then topic 1 again.
    void openWebTopic(int index);
    // The Ctrl key alone, while a topic of 2 or less is shown, collapses the document's
    // selection to its start.
    void ctrlKey(const QKeyEvent& key);

    Design m_design;
};
