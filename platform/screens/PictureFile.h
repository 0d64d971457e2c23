#pragma once

#include <QImage>
#include <QSize>
#include <QString>

// Reads a picture file by the format its suffix names (.jpg/.jpeg, .png, .bmp, .gif).
// Reading by content would first load every image plugin the system has, a tenth of a
// second at start-up for the first picture. A file that is not what its suffix says
// reads as a null image. With a size, the picture is decoded at that size, which for a
// JPEG is much cheaper than decoding it whole and scaling.
QImage readPictureFile(const QString& path, QSize size = {});
