#pragma once

#include "PrintDocument.h"

#include <QImage>
#include <QWidget>

class PrintService;
class PromptService;
class QClipboard;
class QLabel;
class QToolButton;
class PrintPreviewView;

// The print preview control: shows the pages of its PrintDocument one at a time, with
// its own navigation bar, zoom and guide lines, and carries out page setup, copying the
// current page and printing through the printer seam. The screens that own it name it
// (objectName "VSP1").
//
// Zoom modes (PreviewZoom): 3 shows the whole current page in the view, for the panel's
// normal layout; 4 fits the page's width to the view and scrolls down the page, for the
// enlarged layout, whose wider view then shows the text larger. Any other value shows
// the page at Zoom() percent of its printed size.
class PrintPreview : public QWidget
{
    Q_OBJECT
public:
    enum ZoomMode
    {
        ZoomPercent = 0,
        ZoomWholePage = 3,
        ZoomPageWidth = 4
    };
    // The actions a caller runs through setPreviewAction().
    enum Action
    {
        ActionCopyPage = 10,
        ActionPrint = 12,
        ActionPageSetup = 14
    };

    explicit PrintPreview(QWidget* parent = nullptr);
    ~PrintPreview() override;

    PrintDocument& document() { return *m_document; }
    const PrintDocument& document() const { return *m_document; }

    // The printer seam and the prompt service that reports failures. Without a printer
    // service page setup does nothing and printing reports that there is no printer;
    // without prompts failures are only returned.
    void setPrintService(PrintService* service) { m_printService = service; }
    void setPromptService(PromptService* prompts) { m_prompts = prompts; }
    // The clipboard a copied page goes to; nullptr stands for a system without one.
    void setClipboard(QClipboard* clipboard) { m_clipboard = clipboard; }

    int PreviewZoom() const { return m_zoomMode; }
    void setPreviewZoom(int mode);
    // The percentage used outside the two fitting modes: 100 is the printed size.
    int Zoom() const { return m_zoomPercent; }
    void setZoom(int percent);
    // The scale on screen: device-independent pixels to the twip.
    double pixelsPerTwip() const;

    // 1 draws dashed lines along the page margins on screen; they never reach paper,
    // PDF or the clipboard.
    int GuideLines() const { return m_guideLines; }
    void setGuideLines(int on);

    // 0 hides the navigation bar; 1 and 2 show it; 3 shows it with a print button.
    int NavigationBar() const { return m_navigationBar; }
    void setNavigationBar(int value);

    // The page on show, from 1; 0 while the document has no page.
    int PreviewPage() const { return m_page; }
    void setPreviewPage(int page);
    void firstPage();
    void previousPage();
    void nextPage();
    void lastPage();

    // Runs ActionPageSetup, ActionCopyPage or ActionPrint; returns whether it was done
    // (false for a cancelled dialog, a failure, or an unknown action).
    bool setPreviewAction(int action);
    // The page-setup dialog, preset from the document's orientation, paper and margins,
    // which take the user's choice for the next document. False when cancelled.
    bool pageSetup();
    // Puts the current page on the clipboard as a picture. A missing page or a clipboard
    // that does not take it is reported, and false returned; success says nothing, so
    // that the caller's own confirmation is the only one.
    bool copyCurrentPage();
    // Sends the whole document to the default printer; a failure is reported. No
    // message on success.
    bool printDocument();

    // The current page as the clipboard gets it: white paper, no guide lines.
    QImage pageImage(int page, double dpi = 150) const;

signals:
    void previewPageChanged(int page);

private:
    friend class PrintPreviewView;
    void documentChanged();
    void updateNavigation();
    void report(const QString& title, const QString& text);

    PrintDocument* m_document = nullptr;
    PrintPreviewView* m_view = nullptr;
    QWidget* m_navBar = nullptr;
    QToolButton* m_first = nullptr;
    QToolButton* m_previous = nullptr;
    QToolButton* m_next = nullptr;
    QToolButton* m_last = nullptr;
    QToolButton* m_print = nullptr;
    QLabel* m_pageLabel = nullptr;
    PrintService* m_printService = nullptr;
    PromptService* m_prompts = nullptr;
    QClipboard* m_clipboard = nullptr;
    int m_zoomMode = ZoomWholePage;
    int m_zoomPercent = 100;
    int m_guideLines = 0;
    int m_navigationBar = 3;
    int m_page = 0;
};
