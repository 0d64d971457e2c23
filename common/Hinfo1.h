#pragma once

#include <QString>
#include <QVariant>

// The program-wide variables every screen shares. They live for the whole run and start
// empty (0 for numbers, an invalid QVariant for Empty) at every start; what must outlive
// the run is copied into the settings files.
struct Hinfo1
{
    // The main screen the Action Area opens at its next activation: 0 none,
    // 1 Information Advisor, 2 Security Rule, 3 Miscellaneous, 4 Exit, 5 HITECH, 6 Omnibus.
    int ScreenIndex = 0;
    // Set once by the start screen: 0 every main screen maximised, 9 normal windows.
    int WindowMode = 0;
    // The backup dialog's job: 0 back up, 1 restore.
    int BackupKind = 0;
    // One-shot signal: 99 opens the backup dialog to restore (0 to back up); 88 makes the
    // Action Area's next print-part check-box click be ignored.
    int SignalFlag = 0;

    // Page margins in twips applied to a preview before a document is rendered into it.
    float PrintMarginLeft = 0;
    float PrintMarginRight = 0;
    float PrintMarginTop = 0;
    float PrintMarginBottom = 0;
    // The preview's laid-out width and left, saved when a printing screen is activated.
    int PreviewWidth = 0;
    int PreviewLeft = 0;

    // The one print font of the Action Area's and the catalogue's printing.
    QVariant PrintFontName;
    QVariant PrintFontSize;
    QVariant PrintFontBold;
    QVariant PrintFontItalic;
    QVariant PrintFontUnderline;
    QVariant PrintFontStrikethru;
    QVariant PrintFontColor;

    // The report printers' next text and its horizontal position in twips, as text.
    QString PrintText;
    QString PrintTextX;
    // 1 when the to-do report leaves out its "As of" line or its grid lines.
    int PrintNoAsOfDate = 0;
    int PrintNoGridLines = 0;

    // Text colour of the Action Area's two grids: Empty while none is known, else a Long.
    QVariant GridTextColor;
    // The start screen's background colour: Empty before its first load, then a Long
    // (the String "Def" only while that choice is being written).
    QVariant StartBackColor;

    // The section the Security Rule reader shows.
    int RuleSection = 0;
    // The catalogue screen's mode: 0 entry, 1 view.
    int DocImageMode = 0;
    // 0 until the splash screen has been shown in this run, then 99.
    int SplashShown = 0;

    // The shared scratch number: loop counter, a message answer (6 Yes, 7 No, 2 Cancel)
    // handed back to a caller, -899 while a load step sets its option boxes, 99 for a
    // refusal or restart, 501 to end the timeline's spell-check loop.
    double ScratchNumber = 0;

    // State of PauseTwoSeconds, kept for whoever inspects it.
    int PauseNow = 0;
    int PauseStart = 0;
    int PauseSpan = 0;
    QVariant PauseRefTime;
};

// The one instance for the run.
Hinfo1& HINFO1();
// Back to the state of a fresh start (tests).
void ResetHinfo1();
