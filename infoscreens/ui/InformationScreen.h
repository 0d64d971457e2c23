#pragma once

#include "common/ProgramFolder.h"
#include "common/ScreenNavigation.h"
#include "common/Seams.h"

#include <QList>
#include <QMainWindow>

class ElasticRescaler;
class PrintOptionsPanel;
class RichTextBox;
class QAction;
class QClipboard;
class QMenu;
class SSCommand;

// What the five information screens share: the window, the screen tab bar, the hand-over
// to and from the Action Area, the exit question, the Options menu's tab items and the
// Utilities menu. Each screen is created for one visit: it is loaded when the Action Area
// first shows it, and closing it unloads it for good (the object deletes itself).
class InformationScreen : public QMainWindow
{
    Q_OBJECT
public:
    ~InformationScreen() override;

    // Opens the screen as the Action Area does: its load step the first time, then shown
    // in front and activated.
    void Show();
    // The activation step, run when the screen is shown and again whenever a dialog of
    // the program over it closes.
    void activate() { Form_Activate(); }

    bool isLoaded() const { return m_loaded; }
    // True from the moment the screen starts to close: it hands back and goes away.
    bool isUnloading() const { return m_unloading; }

    // The screen's own tab: the ScreenIndex that opens it.
    int ownIndex() const { return m_ownIndex; }
    // A tab of the screen's tab bar by its index (the ScreenIndex it asks for).
    SSCommand* tab(int index) const;

    // The print options panel, for the screens that carry one.
    PrintOptionsPanel* SSPanel80 = nullptr;

    QMenu* mO = nullptr;
    QList<QAction*> mOTab;
    QMenu* mU = nullptr;
    QAction* mUBack = nullptr;
    QAction* mURestore = nullptr;
    QMenu* mH = nullptr;

    // The clipboard the screen's copy commands put a document on; nullptr stands for a
    // system without one. The application's clipboard unless set.
    QClipboard* clipboard() const { return m_clipboard; }
    void setClipboard(QClipboard* clipboard) { m_clipboard = clipboard; }

protected:
    struct TabItem
    {
        QString caption;
        int tab;
    };

    InformationScreen(const ProgramFolder& folder, const Seams& seams, ScreenNavigation& navigation,
                      const QString& name, int ownIndex, const QString& tabArrayName);

    virtual void Form_Load() = 0;
    virtual void Form_Activate() = 0;
    virtual void Form_Unload() = 0;
    // Esc, after the screen has had its say.
    virtual void escapeKey() { pressTab(4); }
    // The help topic F1 opens.
    virtual int helpTopic() const = 0;

    // Builds the Options menu's tab items and the Utilities menu.
    void buildMenus(const QString& optionsCaption, const QList<TabItem>& tabItems,
                    const QString& utilitiesCaption);
    // The "&Help" menu of the screens that have one: help topics, then the about box and
    // the maker's two links, each group after a separator.
    struct HelpItem
    {
        QString name;
        QString caption;
        int topic;
    };
    void buildHelpMenu(const QList<HelpItem>& topics);

    // The client area in which controls are placed, with its rescaler (off until the
    // load step switches it on).
    QWidget* surface() const { return m_surface; }
    ElasticRescaler* vsElasticLight1 = nullptr;

    // Load step: a maximised window, or a normal one at the Action Area's place and size.
    void placeLikeActionArea();
    // Tab captions black, then the pressed one blue.
    void markTabs(int pressed);
    void pressTab(int index);
    // The exit question; Yes closes the screen (whose unload ends the program), No and
    // Cancel press the own tab again.
    void confirmExit();
    // The exit tab reads as pressed while its own click runs: that is how the unload step
    // knows the exit was confirmed.
    bool exitTabDown() const;
    void endProgram();
    // Unload step: a request for this screen itself is dropped, and the Action Area comes
    // back at this window's place and opens whatever ScreenIndex asks for.
    void handBack();
    // Once the screen is closing, only its own tab may still be pressed: any other press
    // is a click that came in meanwhile and must not start a second hand-over.
    bool acceptsTabPress(int index) const;

    bool printPanelShown() const;

    // Empties the box, then loads one of the program's own documents into it whole. A
    // document that cannot be read leaves the box empty, and the user is told which,
    // so that a damaged installation is never taken for a page with nothing to say.
    void loadShippedDocument(RichTextBox* box, const QString& document);

    // The whole window's size, in twips: what the screens' proportions are taken of.
    QSize windowTwips() const;

    // OptionsPopup: the Options menu at the pointer.
    void OptionsPopup(const QPoint& globalPos);
    // Makes the right button, released over the control (a 3-D button, panel or frame,
    // or a plain surface such as the window's own), pop up the Options menu. The other
    // buttons do nothing there.
    void popUpOptionsOver(QWidget* control);

    ProgramFolder m_folder;
    Seams m_seams;
    ScreenNavigation& m_navigation;
    QList<SSCommand*> m_tabs;

    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void mOTab_Click(int item);
    void mU_Click();
    void mUBack_Click();
    void mURestore_Click();
    void mHA_Click();

    QWidget* m_surface = nullptr;
    QClipboard* m_clipboard = nullptr;
    QList<QObject*> m_popupSurfaces;
    int m_ownIndex;
    QList<int> m_tabTargets;
    bool m_loaded = false;
    bool m_unloading = false;
    bool m_ended = false;
};
