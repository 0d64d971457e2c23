// The running program's message boxes: a box without Cancel waits for one of its buttons
// through Esc and the close box; one with Cancel answers Cancel to them, and one with OK
// alone answers OK.

#include "common/Seams.h"
#include "platform/services/MessageBoxPrompts.h"
#include "support/DrawnScreens.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>

#include <functional>

Q_DECLARE_METATYPE(PromptButtons)
Q_DECLARE_METATYPE(PromptAnswer)

namespace {

// What the user did to a box and what it did in answer.
struct Attempt
{
    bool came = false;
    bool stayed = false;       // still on show after Esc or the close box
    bool closeRefused = false; // close() said no
    int changedPixels = -1;    // between before and after, while it stayed
};

// Shows the box through the service and, once it is up, does `act` to it; a box that
// stays is then answered by the button captioned `press`.
PromptAnswer showAndAct(const Prompt& prompt, const std::function<void(QMessageBox*)>& act,
                        const QString& press, Attempt& attempt)
{
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible() || attempt.came)
            return;
        attempt.came = true;
        poll.stop();
        const QImage before = box->grab().toImage();
        act(box);
        QCoreApplication::processEvents();
        attempt.stayed = box->isVisible();
        if (!attempt.stayed)
            return;
        attempt.changedPixels = differingPixels(box->grab().toImage(), before);
        for (QAbstractButton* button : box->buttons()) {
            if (button->text().remove(u'&') == press)
                button->click();
        }
    });
    poll.start();
    MessageBoxPrompts service;
    return service.message(prompt);
}

} // namespace

class TestMessageBoxPrompts : public QObject
{
    Q_OBJECT
private slots:
    void escapeAndTheCloseBox_data();
    void escapeAndTheCloseBox();
};

void TestMessageBoxPrompts::escapeAndTheCloseBox_data()
{
    QTest::addColumn<PromptButtons>("buttons");
    QTest::addColumn<bool>("closeBox"); // else Esc
    QTest::addColumn<bool>("waits");
    QTest::addColumn<PromptAnswer>("answer"); // Esc's or the close box's, else the button pressed after
    QTest::addColumn<QString>("press");

    QTest::newRow("yes/no, Esc") << PromptButtons::YesNo << false << true << PromptAnswer::Yes << "Yes";
    QTest::newRow("yes/no, close box") << PromptButtons::YesNo << true << true << PromptAnswer::No << "No";
    QTest::newRow("abort/retry/ignore, Esc")
        << PromptButtons::AbortRetryIgnore << false << true << PromptAnswer::Retry << "Retry";
    QTest::newRow("abort/retry/ignore, close box")
        << PromptButtons::AbortRetryIgnore << true << true << PromptAnswer::Ignore << "Ignore";
    QTest::newRow("yes/no/cancel, Esc")
        << PromptButtons::YesNoCancel << false << false << PromptAnswer::Cancel << "";
    QTest::newRow("yes/no/cancel, close box")
        << PromptButtons::YesNoCancel << true << false << PromptAnswer::Cancel << "";
    QTest::newRow("ok/cancel, Esc") << PromptButtons::OkCancel << false << false << PromptAnswer::Cancel
                                    << "";
    QTest::newRow("retry/cancel, close box")
        << PromptButtons::RetryCancel << true << false << PromptAnswer::Cancel << "";
    QTest::newRow("ok, Esc") << PromptButtons::Ok << false << false << PromptAnswer::Ok << "";
    QTest::newRow("ok, close box") << PromptButtons::Ok << true << false << PromptAnswer::Ok << "";
}

void TestMessageBoxPrompts::escapeAndTheCloseBox()
{
    QFETCH(PromptButtons, buttons);
    QFETCH(bool, closeBox);
    QFETCH(bool, waits);
    QFETCH(PromptAnswer, answer);
    QFETCH(QString, press);

    Attempt attempt;
    const Prompt prompt{PromptIcon::Question, QStringLiteral("Save Changes?"),
                        QStringLiteral("Save changes/entries before next action?"), buttons, 1};
    const PromptAnswer given = showAndAct(
        prompt,
        [&](QMessageBox* box) {
            if (closeBox)
                attempt.closeRefused = !box->close();
            else
                QTest::keyClick(box, Qt::Key_Escape);
        },
        press, attempt);

    QVERIFY(attempt.came);
    QCOMPARE(attempt.stayed, waits);
    if (waits) {
        // Still asking, and drawn as it was.
        QCOMPARE(attempt.changedPixels, 0);
        QCOMPARE(attempt.closeRefused, closeBox);
    }
    QCOMPARE(given, answer);
}

QTEST_MAIN(TestMessageBoxPrompts)
#include "tst_messageboxprompts.moc"
