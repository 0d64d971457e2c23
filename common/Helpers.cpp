/*
 * Keeps at most one busy-cursor override, and only in a GUI application, with a file-level flag
 * recording it. Waits out a two-second deadline on an injected clock, writing its progress into
 * the shared Hinfo1 fields. Shows a fixed color-conflict message through the prompt service.
 */
#include "Helpers.h"

#include <QCursor>
#include <QGuiApplication>
#include <QTime>

namespace {

bool g_busy = false;

bool haveGui()
{
    // False both for a console-only QCoreApplication and when no application object exists.
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}

} // namespace

void BusyCursorOn()
{
    if (g_busy || !haveGui())
        return;
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    g_busy = true;
}

void BusyCursorOff()
{
    if (!g_busy || !haveGui())
        return;
    QGuiApplication::restoreOverrideCursor();
    g_busy = false;
}

bool BusyCursorIsOn()
{
    return g_busy;
}

void PauseTwoSeconds(Clock& clock, Hinfo1& state)
{
    state.PauseRefTime = QTime(23, 59, 59);
    const QDateTime start = clock.now();
    state.PauseNow = 60 - start.time().second();
    state.PauseStart = state.PauseNow;
    state.PauseSpan = state.PauseNow <= 2 ? -58 : 2;

    // Whole seconds since the epoch at the start, plus two. A start at 10.700 s gives a deadline
    // of 12.000 s, a wait of 1.3 s.
    const qint64 deadline = (start.toMSecsSinceEpoch() / 1000 + 2) * 1000;
    for (;;) {
        const QDateTime now = clock.now();
        state.PauseNow = 60 - now.time().second();
        const qint64 left = deadline - now.toMSecsSinceEpoch();
        if (left <= 0)
            return;
        // Sleeping at most 50 ms keeps PauseNow current and ends the wait within 50 ms of the
        // deadline.
        clock.sleepMs(int(std::min<qint64>(left, 50)));
    }
}

void ShowColorConflict(PromptService& prompts)
{
    prompts.message({PromptIcon::Critical, QStringLiteral("Color Conflict"),
                     QStringLiteral("Selected Color would cause a conflict with Text and Background Colors!"),
                     PromptButtons::Ok, 1});
}
