#pragma once

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QSize>
#include <QString>
#include <memory>
#include <optional>

// Pictures from files, through Qt's image plugins (BMP, ICO, GIF, JPEG and PNG, and TIFF
// with the image formats plugins). A scan of several thousand pixels a side is never
// held whole for the screen: the natural size comes from the file's header, and the copy
// shown is decoded at the size it is shown at (by the format's own reduced decoding
// where it has one, as JPEG does, else decoded whole and reduced at once).
//
// A picture path may name anything: it is opened without following a link and without
// waiting (a named pipe would wait for a writer for ever), and read only when it is a
// regular file; anything else is no picture. The file is read from the handle that was
// checked, never by its path again.
class PictureReader
{
public:
    explicit PictureReader(const QString& path);

    // The picture's natural size in pixels, read from its header (the whole file only for
    // a format whose header does not tell); nullopt for a file that is no picture Qt reads.
    std::optional<QSize> naturalSize();

    // The picture at the given size in pixels (proportions as given), or at full
    // resolution for an empty size; nullopt when the file cannot be decoded (a damaged
    // file whose header still reads fails here). A reader reads once.
    std::optional<QImage> read(const QSize& size = {});

private:
    std::unique_ptr<QFile> m_file; // outlives the reader that reads it
    QImageReader m_reader;
    QImage m_whole; // decoded whole to learn the size, when the header did not tell
};

namespace PictureLoader {

std::optional<QSize> naturalSize(const QString& path);
std::optional<QImage> read(const QString& path, const QSize& size = {});

// A picture reduced to a smaller size by averaging each target pixel's area of the source:
// one pass over the source, however large, for grey and 32-bit pictures; other formats, and
// enlargements, go through Qt's smooth scaling.
QImage reduced(const QImage& source, const QSize& size);

// The size of a picture shown in twips, 15 to a pixel.
constexpr double TwipsPerPixel = 15;

} // namespace PictureLoader
