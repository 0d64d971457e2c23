#pragma once

#include "InfoScreenFrame.h"

#include <array>

class QLabel;
class QPushButton;

// The Miscellaneous screen: the disclaimer, program information, a page of web links,
// and the worksheet and samples, which can be copied and printed.
class Miscform1 : public InfoScreenFrame
{
    Q_OBJECT
public:
    Miscform1(const ProgramFolder& folder, const Seams& seams, ScreenNavigation& navigation);

    // The web-links page: its title, its introduction and the link labels (3 and 4 are
    // never shown and do not exist).
    QLabel* Label1 = nullptr;
    QLabel* Label3 = nullptr;
    std::array<QPushButton*, 7> Label4{};
    // Measures the width of Misc57.Fl1 for the worksheet and sample topics.
    QLabel* Label6 = nullptr;

    QAction* mO1 = nullptr;
    QAction* mOClip = nullptr;
    QAction* mO2 = nullptr;
    QAction* mOPrint = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void escapeKey() override;
    void SSCommand11_Click(int index) override;
    void Label4_Click(int index);
    void SSCommand2_Click(int index);
    void mOClip_Click();
    void mOPrint_Click();

    // The width rule of the worksheet and sample topics, measured on Misc57.Fl1.
    void sizeBoxByWorksheet(QRect& box, const QRect& panel);
    // The web-links page ends inside the panel, as far above its foot as designed.
    void fitPageToPanel();
    // Sets the four print margins, renders the document into the preview and shows it.
    void openPrintOptions(float top);
    // The press effect of a link label: down 45 twips while a mouse button is held on it.
    bool linkLabelMouse(int index, QEvent* event);
};
