// The peer of startbench: a bare QMainWindow program. It prints the monotonic time at
// which its window has been painted for the first time and its peak memory then.

#include "BenchSupport.h"

#include <QApplication>
#include <QMainWindow>
#include <QTimer>

#include <cstdio>

namespace {

class FirstPaint : public QObject
{
public:
    explicit FirstPaint(QWidget* window) : m_window(window) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!m_seen && event->type() == QEvent::Paint && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->window() == m_window) {
            m_seen = true;
            // Once this repaint, with everything it draws, is done.
            QTimer::singleShot(0, [] {
                std::printf("painted %lld\n", static_cast<long long>(Bench::monotonicNs()));
                std::printf("peak %.1f\n", Bench::peakMegabytes());
                std::printf("cpupainted %.1f\n", Bench::cpuMilliseconds());
                std::fflush(stdout);
                QCoreApplication::quit();
            });
        }
        return false;
    }

private:
    QWidget* m_window;
    bool m_seen = false;
};

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Bare window"));
    window.resize(1001, 740);
    FirstPaint watch(&window);
    app.installEventFilter(&watch);
    window.show();
    return app.exec();
}
