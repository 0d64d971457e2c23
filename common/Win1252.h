#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// The one 8-bit code page of the program: every record file, list file, export and
// RTF \'hh escape goes through these two functions.
namespace Win1252 {

// Never fails: the five bytes Windows leaves unassigned (81 8D 8F 90 9D) map to the
// C1 control characters of the same value, as Windows itself does, so they survive a
// round trip.
QString decode(QByteArrayView bytes);

// Fails (nullopt) when the text holds a character that the code page cannot hold.
std::optional<QByteArray> encode(QStringView text);
// The text's bytes, one a character, written from `to` on, for files built of many texts
// in one buffer. False when a character cannot be held; what was written is then of no use.
bool encodeTo(QStringView text, char* to);

bool canEncode(QStringView text);
bool canEncode(QChar c);

// The byte for one character, or -1.
int byteFor(QChar c);

} // namespace Win1252
