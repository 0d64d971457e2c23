#pragma once

#include "app/ui/Startfrm.h"
#include "common/Hinfo1.h"
#include "platform/threed/SSCommand.h"
#include "support/FakeSeams.h"
#include "support/TempProgramFolder.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPointer>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

// A record file of records of `length` bytes: each given record's bytes at its place,
// zeros everywhere else, the file ending with the last record given.
inline QByteArray recordFile(int length, const QList<QPair<int, QByteArray>>& records)
{
    int last = 0;
    for (const auto& r : records)
        last = qMax(last, r.first);
    QByteArray file(last * length, '\0');
    for (const auto& r : records)
        file.replace((r.first - 1) * length, r.second.size(), r.second);
    return file;
}

inline QByteArray gcolor3(const QList<QPair<int, QByteArray>>& records)
{
    return recordFile(20, records);
}

// Values of the display records of GColor3.Fil (35: the smaller display, 36 and 37: its
// height and width in twips), as the program stores them.
namespace StoredDisplay {
inline const QByteArray Yes = hexBytes("03 00 59 65 73");
inline const QByteArray No = hexBytes("02 00 4E 6F");
inline const QByteArray SingleOf11200 = hexBytes("04 00 00 00 2F 46");
inline const QByteArray SingleOf15100 = hexBytes("04 00 00 F0 6B 46");
inline const QByteArray IntegerOf11400 = hexBytes("02 00 88 2C");
inline const QByteArray IntegerOf15300 = hexBytes("02 00 C4 3B");
inline const QByteArray SingleOf11400 = hexBytes("04 00 00 20 32 46");
inline const QByteArray SingleOf15300 = hexBytes("04 00 00 10 6F 46");
} // namespace StoredDisplay

// Watches for top-level windows of one name being shown: counts them, hands each to a
// check, and (for dialogs a test must get past) closes it once the check has run.
class WindowWatcher : public QObject
{
public:
    WindowWatcher(const QString& name, bool close, std::function<void(QWidget*)> onShown = {})
        : m_name(name), m_close(close), m_onShown(std::move(onShown))
    {
        qApp->installEventFilter(this);
    }
    ~WindowWatcher() override { qApp->removeEventFilter(this); }

    int shown = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType() && watched->objectName() == m_name &&
            static_cast<QWidget*>(watched)->isWindow()) {
            ++shown;
            QPointer<QWidget> window = static_cast<QWidget*>(watched);
            QTimer::singleShot(0, window, [this, window] {
                if (m_onShown)
                    m_onShown(window);
                if (m_close && window)
                    window->close();
            });
        }
        return false;
    }

private:
    QString m_name;
    bool m_close;
    std::function<void(QWidget*)> m_onShown;
};

// One start of the program in a fresh program folder.
struct StartRun
{
    TempProgramFolder tmp;
    FakeSeams fakes;
    std::unique_ptr<Startfrm> screen;
    QList<int> beginCalls;

    StartRun() { ResetHinfo1(); }

    Startfrm& make()
    {
        screen = std::make_unique<Startfrm>(tmp.folder(), fakes.seams());
        screen->setShowActionArea([this] { beginCalls.append(1); });
        return *screen;
    }

    // Starts the program and waits until the window has the place the start gave it.
    Startfrm& started()
    {
        Startfrm& w = make();
        if (!w.start())
            return w;
        if (HINFO1().WindowMode == 0)
            (void)QTest::qWaitFor([&] { return w.isMaximized() && w.size() == QSize(1024, 768); });
        (void)QTest::qWaitForWindowExposed(&w);
        QCoreApplication::processEvents();
        return w;
    }

    template <typename T> T* find(const char* name) const
    {
        return screen->findChild<T*>(QLatin1String(name));
    }
    QAction* action(const char* name) const { return find<QAction>(name); }
    SSCommand* button(const char* name) const { return find<SSCommand>(name); }

    QString promptProblems()
    {
        QString why;
        fakes.prompts.verifyDone(&why);
        return why;
    }
};
