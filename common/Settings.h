#pragma once

#include "ProgramFolder.h"
#include "SafeWrite.h"

#include <QSize>
#include <QString>
#include <QVariant>
#include <optional>

// The settings records of GColor3.Fil, Gcolor1.Fls and HINV3.Fil, each with the value
// that applies when it was never written. Readers check ranges before a value can
// select a control or name a file.
namespace Settings {

inline const QString GColor3 = QStringLiteral("GColor3.Fil");
inline const QString Gcolor1 = QStringLiteral("Gcolor1.Fls");
inline const QString HINV3 = QStringLiteral("HINV3.Fil");
constexpr int GColor3Length = 20;
constexpr int Gcolor1Length = 20;
constexpr int HINV3Length = 10;

constexpr int DefaultStartHeight = 11200;
constexpr int DefaultStartWidth = 15100;
constexpr quint32 DefaultStartColor = 0xFF0000; // blue

// The leading number of a text as the program has always read numbers from settings:
// blanks skipped, then an optional sign, digits and a decimal point; 0 when none.
double leadingNumber(const QString& text);

// ---- GColor3.Fil

// Record 2: read and not used.
QString readRecord2(const ProgramFolder& folder);

// Record 4: the grids' text colour, Empty when none was chosen (the grids then show black).
QVariant readGridTextColor(const ProgramFolder& folder);
WriteResult writeGridTextColor(const ProgramFolder& folder, quint32 color);

// Record 11: the guide-lines option of every print options panel, 0 or 1.
int readGuideLines(const ProgramFolder& folder);
WriteResult writeGuideLines(const ProgramFolder& folder, int optionIndex);

// Records 17 and 19: the catalogue's panel colour text (not used) and text colour
// (black when empty, not a number or not a colour).
QString readCataloguePanelColor(const ProgramFolder& folder);
quint32 readCatalogueTextColor(const ProgramFolder& folder);

// Records 35 to 37: the start screen's display mode and normal window size in twips.
struct StartDisplay
{
    QString modeText;       // record 35 as stored
    bool smaller = false;   // "Yes": every main screen a normal window
    int heightTwips = DefaultStartHeight;
    int widthTwips = DefaultStartWidth;
};
// A height or width larger than the screen's available size in twips (when one is given)
// is out of range like one below the minimum, and the default size applies.
StartDisplay readStartDisplay(const ProgramFolder& folder, const QSize& availableTwips = {});

// Writes in one go whichever of the three records is given. Height and width are
// written as they are given: a float for a Single, a short for an Integer.
struct StartDisplayWrite
{
    std::optional<QString> mode; // "Yes" or "No"
    QVariant height;             // not written when invalid
    QVariant width;
};
WriteResult writeStartDisplay(const ProgramFolder& folder, const StartDisplayWrite& values);

// ---- Gcolor1.Fls

// Record 42: the background of both grids of the Action Area.
struct GridBackgroundSetting
{
    enum Kind {
        Unset,     // empty, or nothing usable: the default background
        Default,   // "Default"
        Color,     // a colour as decimal text
        Wallpaper, // "WP1" to "WP16"
    };
    Kind kind = Unset;
    quint32 color = 0;
    int wallpaper = 0;
    QString stored; // the record's text, trailing blanks removed

    QString wallpaperFile() const { return QStringLiteral("WP%1.jpg").arg(wallpaper); }
};
GridBackgroundSetting readGridBackground(const ProgramFolder& folder);
// "Default", a colour's decimal text, or "WPn".
WriteResult writeGridBackground(const ProgramFolder& folder, const QString& value);

// ---- HINV3.Fil

// Record 3: the start screen's background colour.
struct StartColorSetting
{
    enum Kind {
        Color,         // a colour: the stored one, or blue when never written
        SystemDefault, // "Def": the system's default face colour
        Unusable,      // something else: the background stays as it is
    };
    Kind kind = Color;
    quint32 color = DefaultStartColor;
    QVariant stored; // the record's value as read
};
StartColorSetting readStartColor(const ProgramFolder& folder);
// A colour as a Long, or "Def" when color is empty.
WriteResult writeStartColor(const ProgramFolder& folder, std::optional<quint32> color);

} // namespace Settings
