#pragma once

#include <QColor>
#include <QPalette>
#include <QString>
#include <QtGlobal>

#include <initializer_list>

class QWidget;

// What the five 3-D controls share: captions with & mnemonics, and colours given as
// 32-bit colour values.
namespace Threed {

// The text a caption shows and is read out as: a single & marks the mnemonic and is
// dropped, && stands for one &.
QString stripMnemonic(const QString& caption);

// The name a screen reader says for a caption: its text without the mnemonic, and
// without the blanks a caption may keep around it for its look ("Project Timeline ").
QString spokenName(const QString& caption);

// The colour a value stands for on this widget; a system colour is taken from the
// palette the widget would have without a colour of its own, so setting one back
// restores the theme's colour. Invalid when the value names no colour.
QColor colorFor(const QWidget* widget, quint32 value);

// Sets the roles of the active and inactive groups to the colour of the value; the
// disabled group is left alone so a disabled control still looks disabled. A value
// that names no colour changes nothing and returns false, so the caller keeps the
// value it had. Child widgets inherit what they have not set themselves, so
// containers set only what their children may share.
bool applyColor(QWidget* widget, quint32 value, std::initializer_list<QPalette::ColorRole> roles);

// The caption colour of a control without children.
bool applyForeColor(QWidget* widget, quint32 value);

// The background (and a button's face) of a control without children.
bool applyBackColor(QWidget* widget, quint32 value);

} // namespace Threed
