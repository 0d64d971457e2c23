#pragma once

// One information screen in a fresh program folder, over a stand-in for the Action
// Area, with fixture documents that carry a marker text the tests look for.

#include "FakeNavigation.h"

#include "common/Helpers.h"
#include "common/Twips.h"
#include "infoscreens/ui/InformationScreen.h"
#include "platform/threed/ElasticRescaler.h"
#include "platform/threed/FontSubstitutions.h"
#include "platform/threed/SSCommand.h"
#include "support/FakeSeams.h"
#include "support/TempProgramFolder.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QPointer>
#include <QtTest>

#include <cmath>

// A small RTF document of the given paragraphs.
inline QByteArray rtfDocument(const QStringList& paragraphs)
{
    QByteArray rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Times New Roman;}}\\f0\\fs24 ";
    for (const QString& p : paragraphs)
        rtf += p.toLatin1() + "\\par ";
    return rtf + "}";
}

// The text a fixture document holds: it names the file, so the test knows which one shows.
inline QString markerOf(const QString& file)
{
    return QStringLiteral("Marker of ") + file;
}

template <typename Screen> struct InfoScreenRun
{
    TempProgramFolder tmp;
    FakeSeams fakes;
    Seams seams;
    FakeNavigation nav;
    QPointer<Screen> screen;

    explicit InfoScreenRun(int windowMode = 9)
    {
        ResetHinfo1();
        HINFO1().WindowMode = windowMode;
        seams = fakes.seams();
        screen = new Screen(tmp.folder(), seams, nav);
    }
    ~InfoScreenRun()
    {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (qobject_cast<QMenu*>(w))
                w->hide();
        }
        delete screen.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    InfoScreenRun(const InfoScreenRun&) = delete;
    InfoScreenRun& operator=(const InfoScreenRun&) = delete;

    // A document whose text is its marker.
    void document(const QString& file) { tmp.put(file, rtfDocument({markerOf(file)})); }
    void documents(const QStringList& files)
    {
        for (const QString& f : files)
            document(f);
    }
    void show() { screen->Show(); }

    // The whole window's width and height in twips.
    QSize windowTwips() const { return pixelSizeToTwips(screen->frameGeometry().size()); }

    QString problems() { return fakes.prompts.problems().join(u'\n'); }
};

// Places in twips come back through whole pixels: 15 twips either way is one pixel.
inline bool near(int actual, double expected, int tolerance = 15)
{
    return std::abs(actual - expected) <= tolerance;
}

#define QCOMPARE_TWIPS(actual, expected)                                                                     \
    QVERIFY2(                                                                                                \
        near((actual), (expected)),                                                                          \
        qPrintable(                                                                                          \
            QStringLiteral("%1 is %2, expected %3").arg(QStringLiteral(#actual)).arg(actual).arg(expected)))
