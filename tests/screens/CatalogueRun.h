#pragma once

#include "FakeNavigation.h"

#include "catalogue/ui/PhotoVIEW1.h"
#include "common/Helpers.h"
#include "support/FakeSeams.h"
#include "support/TempProgramFolder.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QtTest>

// Every prompt expected came, and no other.
#define CHECK_PROMPTS(run)                                                                                   \
    do {                                                                                                     \
        const QString why_ = (run).problems();                                                               \
        QVERIFY2(why_.isEmpty(), qPrintable(why_));                                                          \
    } while (false)

// The catalogue screen in a fresh program folder, beside a stand-in for the Action Area.
struct CatalogueRun
{
    TempProgramFolder tmp;
    FakeSeams fakes;
    Seams seams;
    FakeNavigation nav;
    QPointer<PhotoVIEW1> screen;

    explicit CatalogueRun(int windowMode = 9, PrintService* printer = nullptr)
    {
        ResetHinfo1();
        HINFO1().WindowMode = windowMode;
        fakes.printer = printer;
        seams = fakes.seams();
        screen = new PhotoVIEW1(tmp.folder(), seams, nav);
    }
    ~CatalogueRun()
    {
        delete screen.data();
        flush();
    }
    CatalogueRun(const CatalogueRun&) = delete;
    CatalogueRun& operator=(const CatalogueRun&) = delete;

    static void flush() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // "Scanned Docs.": loaded, shown, activated, with the keyboard focus.
    void open()
    {
        screen->Show();
        QApplication::setActiveWindow(screen);
        QVERIFY(QTest::qWaitForWindowActive(screen));
    }

    QString problems() { return fakes.prompts.report(); }

    // Typing into a field, key by key, as the user does.
    void type(int field, const QString& text)
    {
        screen->Text1[field]->setFocus();
        QTest::keyClicks(screen->Text1[field], text);
    }

    QStringList listLines() const
    {
        QStringList lines;
        for (int i = 0; i < screen->List1->count(); ++i)
            lines.append(screen->List1->item(i)->text());
        return lines;
    }

    // Picks the line whose text starts with the title, as a click does.
    void pick(const QString& title)
    {
        for (int i = 0; i < screen->List1->count(); ++i) {
            if (screen->List1->item(i)->text().startsWith(title)) {
                screen->List1->setCurrentRow(i);
                return;
            }
        }
        QFAIL(qPrintable(QStringLiteral("no line %1").arg(title)));
    }
};

// A record of Photobk3.Fil and one of Photobk4.Fil, as the catalogue writes them.
inline QByteArray catalogueEntryBytes(const QByteArray& title, const QByteArray& date, const QByteArray& path)
{
    auto blanked = [](QByteArray text, int width) {
        text.resize(width, ' ');
        return text;
    };
    return blanked(title, 50) + blanked(date, 50) + blanked(path, 200);
}

inline QByteArray catalogueListBytes(const QByteArray& text)
{
    QByteArray out;
    out.append(char(text.size())).append('\0').append(text);
    out.resize(60, '\0');
    return out;
}

// A catalogue of the given titles at records 2, 3, ..., each with a date and a path.
inline void putCatalogue(const TempProgramFolder& tmp, const QList<QByteArray>& titles,
                         const QByteArray& path = "**")
{
    QByteArray entries(300, '\0');
    QByteArray list(60, '\0');
    for (int i = 0; i < titles.size(); ++i) {
        QByteArray text = titles[i];
        text.resize(42, ' ');
        entries += catalogueEntryBytes(titles[i], "May " + QByteArray::number(2004 + i), path);
        list += catalogueListBytes(text + QByteArray::number(i + 2));
    }
    tmp.put(QStringLiteral("Photobk3.Fil"), entries);
    tmp.put(QStringLiteral("Photobk4.Fil"), list);
}
