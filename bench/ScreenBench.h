#pragma once

// What the benchmarks that drive the Action Area in this process share: a temporary
// program folder with the shipped content on the offscreen screen, the Action Area shown
// over a stand-in start screen with the program's own services, and a press timed to its
// repaint.

#include "BenchSupport.h"
#include "ProgramSeams.h"

#include "app/ui/WorkArea1.h"
#include "common/Hinfo1.h"
#include "common/ProgramFolder.h"
#include "platform/threed/FontSubstitutions.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <functional>

namespace Bench {

// Lets whatever a step left running (lazy layout, timers) finish before the next one.
inline void settle()
{
    QEventLoop loop;
    QTimer::singleShot(30, &loop, &QEventLoop::quit);
    loop.exec();
}

// From the press to the repaint done: the handler runs, then the posted repaints.
inline double timed(const std::function<void()>& press)
{
    const qint64 start = monotonicNs();
    press();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    const double ms = (monotonicNs() - start) / 1e6;
    settle();
    return ms;
}

// The application over a temporary program folder holding the shipped content, on the
// offscreen screen unless a platform was chosen. ready() is false, and the reason printed,
// when the folder could not be laid out.
class ScreenProgram
{
public:
    ScreenProgram(int& argc, char** argv)
        : m_screen((useOffscreenScreen(m_dir.path()), true)), m_app(argc, argv), m_ready(layOut())
    {
    }
    ScreenProgram(const ScreenProgram&) = delete;
    ScreenProgram& operator=(const ScreenProgram&) = delete;

    bool ready() const { return m_ready; }
    QString path() const { return m_dir.path(); }
    QString filePath(const QString& name) const { return m_dir.filePath(name); }

private:
    bool layOut()
    {
        printFiguresInC();
        installFontSubstitutions();
        if (m_dir.isValid() && copyShippedContent(m_dir.path()))
            return true;
        std::printf("could not lay out a program folder\n");
        return false;
    }

    QTemporaryDir m_dir;
    bool m_screen;
    QApplication m_app;
    bool m_ready;
};

// The Action Area shown in the program's window mode over a stand-in start screen, with
// the program's services, every prompt answered at once.
struct ShownActionArea
{
    explicit ShownActionArea(const ProgramFolder& folder)
        : services(folder), area(folder, services.seams(), standIn(start), [] {})
    {
        area.Show();
        settle();
    }
    ShownActionArea(const ShownActionArea&) = delete;
    ShownActionArea& operator=(const ShownActionArea&) = delete;

    ProgramSeams services;
    QWidget start;
    WorkArea1 area;

private:
    static QWidget* standIn(QWidget& start)
    {
        HINFO1().WindowMode = 9;
        start.setObjectName(QStringLiteral("Startfrm"));
        start.setGeometry(11, 22, 1001, 740);
        start.show();
        return &start;
    }
};

} // namespace Bench
