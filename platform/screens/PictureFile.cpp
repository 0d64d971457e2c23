/*
 * Chooses the image format from the lowercased file suffix, returns a null image for any other
 * suffix, and decodes with that format alone, at the requested size when one is given.
 */
#include "PictureFile.h"

#include <QFileInfo>
#include <QImageReader>

QImage readPictureFile(const QString& path, QSize size)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    QByteArray format;
    if (suffix == u"jpg" || suffix == u"jpeg")
        format = "jpeg";
    else if (suffix == u"png" || suffix == u"bmp" || suffix == u"gif")
        format = suffix.toLatin1();
    else
        return {};
    QImageReader reader(path, format);
    reader.setAutoDetectImageFormat(false);
    if (size.isValid() && !size.isEmpty())
        reader.setScaledSize(size);
    return reader.read();
}
