#pragma once

// The Security Rule reader over a stand-in Action Area, in a fresh program folder, with
// section files the test writes itself.

#include "FakeNavigation.h"

#include "common/Helpers.h"
#include "common/Hinfo1.h"
#include "infoscreens/ui/PrivRule.h"
#include "platform/printing/FakePrintService.h"
#include "platform/richtext/RichTextBox.h"
#include "platform/threed/SSCommand.h"
#include "platform/threed/SSOption.h"
#include "support/FakeSeams.h"
#include "support/TempProgramFolder.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QPointer>
#include <QTest>

namespace RuleReader {

// A section file as the program ships them: RTF in Times New Roman with the body given,
// each line of it one paragraph.
inline QByteArray sectionRtf(const QStringList& paragraphs)
{
    QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\froman Times New Roman;}"
                     "{\\f1\\fmodern Courier New;}}{\\colortbl ;\\red192\\green0\\blue0;}\r\n\\f0\\fs24 ";
    for (const QString& p : paragraphs)
        rtf += p.toLatin1() + "\\par\r\n";
    return rtf + "}\r\n";
}

// The marker text that section n's fixture file carries.
inline QString marker(int n)
{
    return QStringLiteral("Marker text of section %1.").arg(n);
}

// Every section's fixture file, each with its marker.
inline void putAllSections(const TempProgramFolder& tmp)
{
    for (int n = 0; n < 25; ++n)
        tmp.put(QStringLiteral("PR%1.Fl1").arg(n), sectionRtf({marker(n)}));
}

struct Run
{
    TempProgramFolder tmp;
    FakeSeams fakes;
    FakePrintService printer;
    Seams seams;
    FakeNavigation nav;
    QPointer<PrivRule> screen;

    explicit Run(int windowMode = 9)
    {
        ResetHinfo1();
        HINFO1().WindowMode = windowMode;
        fakes.printer = &printer;
        seams = fakes.seams();
        screen = new PrivRule(tmp.folder(), seams, nav);
    }
    ~Run()
    {
        delete screen.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    Run(const Run&) = delete;
    Run& operator=(const Run&) = delete;

    // What the Action Area does to open the screen.
    void open()
    {
        screen->Show();
        QVERIFY(QTest::qWaitForWindowExposed(screen.data()));
    }

    // A section chosen as the user does, by a click on its option.
    void choose(int n) { screen->SSOption1[n]->click(); }

    QString problems() { return fakes.prompts.report(); }

    // The seven tools' enabled states, in the order "&Font Display", "&Print Options",
    // "&Search" buttons, then mOFD, mOPrint, mOSearch, mOClip: "1" on, "0" off.
    QString tools() const
    {
        QString out;
        for (QWidget* w : {static_cast<QWidget*>(screen->SSCommand3), static_cast<QWidget*>(screen->SSCommand4),
                           static_cast<QWidget*>(screen->SSCommand5)})
            out += w->isEnabled() ? u'1' : u'0';
        for (QAction* a : {screen->mOFD, screen->mOPrint, screen->mOSearch, screen->mOClip})
            out += a->isEnabled() ? u'1' : u'0';
        return out;
    }

    // Which section captions are blue: "-" black, "B" blue, one letter a section.
    QString marks() const
    {
        QString out;
        for (SSOption* option : screen->SSOption1)
            out += option->foreColor() == 0xFF0000u ? u'B' : option->foreColor() == 0u ? u'-' : u'?';
        return out;
    }
};

// The marks with only section n blue.
inline QString onlyMarked(int n)
{
    QString out(25, u'-');
    if (n >= 0)
        out[n] = u'B';
    return out;
}

} // namespace RuleReader
