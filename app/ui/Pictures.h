#pragma once

#include "common/ProgramFolder.h"

#include <QCursor>
#include <QPixmap>
#include <QString>

// The pictures shipped in the program folder's pictures/ folder, drawn by our own
// generator (tools/picturegen).
namespace Pictures {

inline const QString StartPanel = QStringLiteral("StartPanel.jpg");
inline const QString StartSide = QStringLiteral("StartSide.jpg");
inline const QString AboutPanel = QStringLiteral("AboutPanel.jpg");
inline const QString AboutBand = QStringLiteral("AboutBand.jpg");
inline const QString AssociationEmblem = QStringLiteral("AssociationEmblem.png");
inline const QString HandPointer = QStringLiteral("HandPointer.png");

// A missing or unreadable picture gives a null pixmap: the control then shows nothing,
// which is all a missing picture costs.
QPixmap load(const ProgramFolder& folder, const QString& name);

// Starts decoding the pictures the start screen shows first on a thread of their own, so
// that they are read while the program loads its fonts; the first load() of each takes
// its picture from there, waiting for it if need be.
void prefetchStartPictures(const ProgramFolder& folder);

// Lets the shared copy of a picture go: the next load reads it again. The screens that
// show it keep theirs until they let it go too.
void release(const ProgramFolder& folder, const QString& name);

// The hand pointer of the links and buttons; the system's pointing hand when the
// picture is missing.
QCursor handPointer(const ProgramFolder& folder);

} // namespace Pictures
