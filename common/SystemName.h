#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// The name of a file as the system holds it: bytes, which need not be UTF-8. A user or
// another program may leave such a name in the program folder, and QFile::decodeName
// turns each byte it cannot read into U+FFFD, a name that leads to no file. Here a
// name that is UTF-8 becomes the same string decodeName makes, and each byte of one
// that is not becomes a lone surrogate from U+DC80 to U+DCFF, which encode() turns
// back into that byte: every name comes back as the bytes it was.
namespace SystemName {

QString decode(QByteArrayView bytes);
QByteArray encode(QStringView name);
bool isUtf8(QByteArrayView bytes);

} // namespace SystemName
