// The peers of startbench: a bare QMainWindow program, and with --text the same window
// showing one label in each of the fourteen faces the program draws before its Action
// Area is usable (the families the program's Windows names stand for, at the same pixel
// sizes). It prints the monotonic time at which its window has been painted for the first
// time and its peak memory then.

#include "BenchSupport.h"

#include <QApplication>
#include <QLabel>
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

// Family, pixel size, bold, italic.
struct Face
{
    const char* family;
    int pixels;
    bool bold;
    bool italic;
};

const Face programFaces[] = {
    {"Liberation Serif", 48, true, true},  {"Liberation Serif", 37, true, true},
    {"Liberation Serif", 27, true, true},  {"Liberation Serif", 16, true, true},
    {"Liberation Serif", 21, true, false}, {"Liberation Serif", 16, true, false},
    {"Liberation Serif", 15, true, false}, {"Liberation Serif", 13, true, false},
    {"Liberation Serif", 16, false, false}, {"Liberation Sans", 13, true, false},
    {"Liberation Sans", 11, true, false},  {"Liberation Sans", 11, false, false},
    {"Sans Serif", 12, false, false},      {"Sans Serif", 12, true, false},
};

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    Bench::printFiguresInC();
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Bare window"));
    window.resize(1001, 740);
    if (argc > 1 && qstrcmp(argv[1], "--text") == 0) {
        auto* surface = new QWidget(&window);
        window.setCentralWidget(surface);
        int top = 4;
        for (const Face& face : programFaces) {
            QFont font(QString::fromLatin1(face.family));
            font.setPixelSize(face.pixels);
            font.setBold(face.bold);
            font.setItalic(face.italic);
            auto* label = new QLabel(QStringLiteral("Security Rule compliance %1 px").arg(face.pixels), surface);
            label->setFont(font);
            label->setGeometry(8, top, 980, face.pixels + 8);
            top += face.pixels + 8;
        }
    }
    FirstPaint watch(&window);
    app.installEventFilter(&watch);
    window.show();
    return app.exec();
}
