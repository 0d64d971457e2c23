#pragma once

#include "common/ProgramFolder.h"
#include "common/ScreenNavigation.h"
#include "common/Seams.h"

#include <QMainWindow>

class ElasticRescaler;
class PrintOptionsPanel;
class QAction;
class QMenu;
class SSCommand;
class SSPanel;

// The document image screen: a window of its own over the Action Area, not modal. It is
// created by "Scanned Docs.", hides the Action Area while it has the focus, and brings
// the Action Area back in front when it closes; closing it unloads it for good (the
// object deletes itself).
class PhotoVIEW1 : public QMainWindow
{
    Q_OBJECT
public:
    PhotoVIEW1(const ProgramFolder& folder, const Seams& seams, ScreenNavigation& navigation);
    ~PhotoVIEW1() override;

    // Opens the screen: the load step the first time, then shown, activated and given
    // the focus.
    void Show();
    void activate() { Form_Activate(); }
    bool isUnloading() const { return m_unloading; }

    // The container of everything visible, hidden until the screen is activated.
    SSPanel* Panel3D1_0 = nullptr;
    SSCommand* Command1_0 = nullptr; // "E&xit"
    PrintOptionsPanel* SSPanel80 = nullptr;

    QMenu* mO = nullptr;
    QAction* mOEx = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Form_Load();
    void Form_Activate();
    // The window's own focus: the Action Area steps out of the way.
    void Form_GotFocus();
    // Closing: the Action Area comes back in front at this window's place.
    void Form_QueryUnload();
    void Form_Unload();
    void Exit();

    ProgramFolder m_folder;
    Seams m_seams;
    ScreenNavigation& m_navigation;
    ElasticRescaler* vsElasticLight1 = nullptr;
    QWidget* m_surface = nullptr;
    bool m_loaded = false;
    bool m_unloading = false;
};
