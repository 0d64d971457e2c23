#pragma once

#include "common/ProgramFolder.h"
#include "common/Seams.h"
#include "platform/printing/PrintPreview.h"
#include "platform/threed/SSPanel.h"

#include <array>
#include <functional>

class QLabel;
class QProgressBar;
class RichTextBox;
class SSCheck;
class SSCommand;
class SSFrame;
class SSOption;
class UpDown;

// The print options panel "SSPanel80": the preview on the left, the settings and buttons
// on the right. Every printing screen carries one; the Action Area carries the whole
// design, the other screens the parts they use (the controls they lack stay null).
//
// The panel keeps to what is the same on every screen. What differs by host stays with
// the host: which routine rebuilds the preview after a font or page-setup change (set
// with setRefreshPreview()), the Action Area's print job and menu items on closing
// (closed()), and the keyboard, help and menu rules while the panel is open.
class PrintOptionsPanel : public SSPanel
{
    Q_OBJECT
public:
    enum class Design
    {
        ActionArea, // everything, with the print-part and to-do report boxes
        Screen,     // the reading screens: preview, toggle, range and display frames, buttons 1 to 4
        Catalogue,  // the catalogue's own: preview, displays, sample, copies frame, buttons 0, 1, 2, 4
        // The Miscellaneous screen's copy, which the Omnibus Rule and HITECH screens carry
        // unseen: a wider preview, the title Label5, "Print Selected Document", and the
        // buttons 1 to 4 in one column lower down.
        Miscellaneous,
    };

    // The two places of the lower buttons: Narrow shows "Printer &Font" beside
    // "&Page Setup"; Wide hides it and gives "&Page Setup" the whole width.
    enum class ButtonLayout
    {
        Narrow,
        Wide,
    };

    PrintOptionsPanel(const ProgramFolder& folder, const Seams& seams, Design design, QWidget* parent);

    Design design() const { return m_design; }

    PrintPreview* VSP1 = nullptr;
    SSCommand* SSCommand1 = nullptr; // "Enlarge" / "Normal"
    // The title "Print Options": Label17, or Label5 on the Miscellaneous design.
    QLabel* Label17 = nullptr;
    QLabel* Label5 = nullptr;
    std::array<SSFrame*, 4> SSFrame80{};
    SSOption* SSOption81 = nullptr;
    std::array<SSOption*, 2> SSOption82{};
    std::array<SSCheck*, 6> SSCheck80{};
    std::array<SSCheck*, 2> SSCheck81{};
    std::array<QLabel*, 3> Label80{};
    std::array<SSPanel*, 3> Panel3D80{};
    SSFrame* Frame3 = nullptr;
    SSPanel* Panel3D82 = nullptr;
    std::array<SSCommand*, 5> SSCommand80{};

    // The catalogue's design: its title, and the frame "Copies of Image Per Page / Print
    // Data" with the copies options "1", "2" and "4", the Title and Date boxes and the
    // arrows that move their lines. The catalogue screen handles them.
    QLabel* Labe5 = nullptr;
    SSFrame* SSFrame1 = nullptr;
    std::array<SSOption*, 3> SSOption1{};
    // The Action Area's notice over the whole panel while every policy is loaded into the
    // preview: its caption, the notice text and the progress bar (0 to 46).
    SSPanel* SSPanel6 = nullptr;
    QLabel* Label14 = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    void showPrintAllNotice();
    void setPrintAllProgress(int value);
    void hidePrintAllNotice();

    SSCheck* SSCheck1 = nullptr;
    SSCheck* SSCheck2 = nullptr;
    UpDown* UpDown1 = nullptr;

    // The preview's orientation for the next document (0 portrait, 1 landscape) and its
    // guide lines (1 shown, 0 hidden).
    int pageOrientation() const;
    void setPageOrientation(int orientation);
    int guideLines() const;

    // Selects the guide-lines option stored in GColor3.Fil record 11, running its click.
    // The host's load step calls it with ScratchNumber at -899, so the stored choice is
    // shown and not written back.
    void selectStoredGuideLines();

    // The host's document box that RenderPreview() renders; not owned. Without one the
    // preview gets an empty document.
    void setDocumentBox(const RichTextBox* box) { m_documentBox = box; }
    const RichTextBox* documentBox() const { return m_documentBox; }

    ButtonLayout buttonLayout() const { return m_layout; }
    void setButtonLayout(ButtonLayout layout);

    // Renders the document box's whole rich text into the preview between the print
    // margins of HINFO1. The print font is not applied: the document keeps its own.
    void RenderPreview();
    // The same with the given rich text in place of the document box's, for a host
    // that previews a part of its box.
    void renderRichText(const QByteArray& rtf);
    // The same, setting the button layout first (the Action Area's choice by area).
    void RenderPreview(ButtonLayout layout);

    // Rebuilds the preview after the print font or the page setup changed, by the
    // routine the host set; without one, RenderPreview().
    void setRefreshPreview(std::function<void()> dispatch) { m_refreshPreview = std::move(dispatch); }
    void RefreshPreview();

    // The printer-font displays and the sample, from the print font of HINFO1.
    void updateFontDisplays();
    // The orientation display from the preview's orientation: " Portrait" or " Landscape".
    void showOrientation();

    // The print-part frame SSFrame80(2) and the to-do report's SSFrame80(3) share one
    // place: shows the one of the given index and hides the other, so that only the boxes
    // of the printout on show are drawn there and take clicks.
    void showPrintOptionsFrame(int index);

    // True while the size toggle reads "Normal", i.e. the preview is enlarged.
    bool isEnlarged() const;

    // "Enlarge" widens the preview to the panel's width less this many twips (190 unless
    // the host sets its own).
    int enlargedInset() const { return m_enlargedInset; }
    void setEnlargedInset(int twips) { m_enlargedInset = twips; }

signals:
    // "&Close Print Options" hid the panel (also when pressed in code).
    void closed();

private:
    // The Miscellaneous design moves the shared controls to its own places.
    void placeForMiscellaneous();
    void buildCatalogueDesign();
    void PrintPanelButton(int index);
    void printerFont();
    void pageSetup();
    void closePanel();
    void copyCurrentPage();
    void print();
    // The size toggle.
    void SSCommand1_Click();
    // The guide-lines choice: applied to the preview; stored in record 11 unless a load
    // step is setting it.
    void SSOption82_Click(int index);

    ProgramFolder m_folder;
    Seams m_seams;
    Design m_design;
    ButtonLayout m_layout = ButtonLayout::Narrow;
    int m_enlargedInset = 190;
    const RichTextBox* m_documentBox = nullptr;
    std::function<void()> m_refreshPreview;
};
