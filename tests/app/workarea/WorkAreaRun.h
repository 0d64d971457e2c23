#pragma once

#include "app/ui/WorkArea1.h"
#include "common/Hinfo1.h"
#include "common/RecordFile.h"
#include "platform/commoncontrols/MonthView.h"
#include "platform/richtext/RichTextBox.h"
#include "platform/threed/ElasticRescaler.h"
#include "platform/threed/SSCommand.h"
#include "support/FakeSeams.h"
#include "support/TempProgramFolder.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

// A record file of 20-byte records holding the given records, zeros elsewhere.
inline QByteArray records20(const QList<QPair<int, QByteArray>>& records)
{
    int last = 0;
    for (const auto& r : records)
        last = qMax(last, r.first);
    QByteArray file(last * 20, '\0');
    for (const auto& r : records)
        file.replace((r.first - 1) * 20, r.second.size(), r.second);
    return file;
}

// A StringRecord's bytes: the length word and the text.
inline QByteArray stringRecord(const QByteArray& text)
{
    QByteArray r;
    r.append(char(text.size() & 0xFF)).append(char(text.size() >> 8)).append(text);
    return r;
}

// The Action Area in a fresh program folder, over a plain window standing for the start
// screen. Nothing is loaded until open().
struct WorkAreaRun
{
    TempProgramFolder tmp;
    FakeSeams fakes;
    Seams seams;
    QWidget start;
    int startActivations = 0;
    std::unique_ptr<WorkArea1> area;

    // The start screen's geometry in the smaller display: 1001 pixels are the design's
    // 15015 twips, so the Action Area over it is laid out at the design's scale.
    static QRect startGeometry() { return QRect(11, 22, 1001, 740); }

    explicit WorkAreaRun(int windowMode = 9)
    {
        ResetHinfo1();
        HINFO1().WindowMode = windowMode;
        fakes.clock.set(QDateTime(QDate(2013, 6, 5), QTime(10, 0)));
        seams = fakes.seams();
        start.setObjectName(QStringLiteral("Startfrm"));
        start.setGeometry(startGeometry());
        start.show();
        area = std::make_unique<WorkArea1>(tmp.folder(), seams, &start, [this] { ++startActivations; });
    }

    ~WorkAreaRun()
    {
        area.reset();
        flush();
    }

    WorkAreaRun(const WorkAreaRun&) = delete;
    WorkAreaRun& operator=(const WorkAreaRun&) = delete;

    // What the start screen's Begin does.
    void open() { area->Show(); }

    // The information screens' documents, so that a screen opened from here finds
    // every page it shows and reports nothing missing.
    void putScreenOpeningDocuments() const
    {
        QStringList documents{QStringLiteral("HITECH1.Fl1"), QStringLiteral("HITECH2.Fl1"),
                              QStringLiteral("HHSNewsRelease.Fl1")};
        for (int i = 0; i <= 58; ++i)
            documents << QStringLiteral("Misc%1.Fl1").arg(i);
        for (const QString& document : documents)
            tmp.put(document, QByteArray("{\\rtf1\\ansi Opening page\\par }"));
    }

    // The information boxes that the entries of areas 8 and 9 show on a first visit.
    void expectEntryNotice(int areaNumber)
    {
        if (areaNumber == 8)
            fakes.prompts.expectContaining(PromptIcon::Information, "Disaster Recovery Plan Information",
                                           "sample Disaster Recovery Plan");
        if (areaNumber == 9)
            fakes.prompts.expectContaining(PromptIcon::Information, "Sample Safeguard Entry",
                                           "This sample was created");
    }

    // Lets closed screens go.
    static void flush() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    template <typename T = QWidget> T* find(const QString& name) const { return area->findChild<T*>(name); }

    // The top-level window of a name that is on screen, or null.
    static QWidget* shownWindow(const QString& name)
    {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->objectName() == name && w->isVisible())
                return w;
        }
        return nullptr;
    }

    // Every visible top-level window's name, sorted.
    static QStringList shownWindows()
    {
        QStringList names;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->isVisible() && !w->objectName().isEmpty())
                names.append(w->objectName());
        }
        names.sort();
        return names;
    }

    QString problems() { return fakes.prompts.report(); }

    // The save question about typing not yet saved, and the user's answer.
    void expectSaveQuestion(PromptAnswer answer = PromptAnswer::Yes)
    {
        fakes.prompts.expect(PromptIcon::Question, QStringLiteral("Save Changes?"),
                             QStringLiteral("Save changes/entries before next action?"), answer);
    }
};

// Picks an entry of the stored-document picker as the user does.
inline void chooseStored(WorkArea1& w, const QString& title)
{
    const int i = w.Combo3->findText(title, Qt::MatchExactly);
    QVERIFY2(i >= 0, qPrintable(title));
    w.Combo3->setCurrentIndex(i);
    emit w.Combo3->activated(i);
}

// "New - Blank for Pasting In Report", then the title and the report typed.
inline void newBlankReport(WorkAreaRun& run, const QString& title, const QString& text)
{
    WorkArea1& w = *run.area;
    run.fakes.prompts.expect(QStringLiteral("Select New Report - Insert Template"),
                             QStringLiteral("Please enter Title/Name of this Incident Report Prior to Saving!"));
    w.SSCommand26->setValue(true);
    QTest::keyClicks(w.Text5, title);
    QTest::keyClicks(w.Rtext3, text);
}

// The caption colour of the Action Area's tabs 0 to 4, as "B" (blue) or "-" (black).
inline QString tabMarks(const WorkArea1& area)
{
    QString marks;
    for (int i = 0; i <= 4; ++i)
        marks += area.SSCommand4[i]->foreColor() == 0xFF0000u ? u'B' : u'-';
    return marks;
}

// Runs a check once a dialog of that name has been shown, then closes it; the watcher
// goes away after the first one.
class DialogWatcher : public QObject
{
public:
    DialogWatcher(const QString& name, std::function<void(QWidget*)> check)
        : m_name(name), m_check(std::move(check))
    {
        qApp->installEventFilter(this);
    }
    ~DialogWatcher() override { qApp->removeEventFilter(this); }

    int shown = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType() && watched->objectName() == m_name &&
            static_cast<QWidget*>(watched)->isWindow()) {
            ++shown;
            QPointer<QWidget> dialog = static_cast<QWidget*>(watched);
            QTimer::singleShot(0, dialog, [this, dialog] {
                if (m_check)
                    m_check(dialog);
                if (dialog)
                    dialog->close();
            });
        }
        return false;
    }

private:
    QString m_name;
    std::function<void(QWidget*)> m_check;
};

// The Utilities item chosen as the user chooses it, and the backup dialog, if it opens,
// left with Exit. How often the dialog opened.
inline int chooseThenExitBackup1(WorkArea1& area, QAction* item)
{
    DialogWatcher watcher(QStringLiteral("Backup1"), [](QWidget* dialog) {
        dialog->findChild<SSCommand*>(QStringLiteral("SSCommand1"))->setValue(true);
    });
    emit area.mU->aboutToShow();
    item->trigger();
    return watcher.shown;
}
