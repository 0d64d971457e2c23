#include "PictureLoader.h"

#include "common/RegularFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <vector>

PictureReader::PictureReader(const QString& path)
{
    m_reader.setAutoTransform(false);
    const RegularFile::Opened opened = RegularFile::open(path, O_RDONLY, RegularFile::Links::Refuse);
    if (!opened)
        return;
    // The file keeps its name, so the reader still takes the format's hint from it.
    m_file = std::make_unique<QFile>(path);
    if (!m_file->open(opened.fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(opened.fd);
        m_file.reset();
        return;
    }
    m_reader.setDevice(m_file.get());
}

std::optional<QSize> PictureReader::naturalSize()
{
    if (!m_whole.isNull())
        return m_whole.size();
    if (!m_file || !m_reader.canRead())
        return std::nullopt;
    const QSize size = m_reader.size();
    if (size.isValid() && !size.isEmpty())
        return size;
    if (!m_reader.read(&m_whole) || m_whole.isNull())
        return std::nullopt;
    return m_whole.size();
}

std::optional<QImage> PictureReader::read(const QSize& size)
{
    QImage image = m_whole;
    if (image.isNull()) {
        if (!m_file)
            return std::nullopt;
        // A format that reduces while it decodes does so; the others are reduced below, by
        // one pass that does not first widen a grey scan to 32 bits as Qt's scaling would.
        if (!size.isEmpty() && m_reader.supportsOption(QImageIOHandler::ScaledSize)) {
            m_reader.setScaledSize(size);
            // JPEG reduces while it decodes only below its "high quality" mark; the
            // reduction averages blocks, which is what a screen copy needs.
            m_reader.setQuality(49);
        }
        if (!m_reader.read(&image) || image.isNull())
            return std::nullopt;
    }
    if (!size.isEmpty() && image.size() != size)
        image = PictureLoader::reduced(image, size);
    return image;
}

namespace PictureLoader {

std::optional<QSize> naturalSize(const QString& path)
{
    return PictureReader(path).naturalSize();
}

std::optional<QImage> read(const QString& path, const QSize& size)
{
    return PictureReader(path).read(size);
}

namespace {

// Source columns of each target column: [start[i], start[i + 1]).
std::vector<int> spans(int from, int to)
{
    std::vector<int> start(size_t(to) + 1);
    for (int i = 0; i <= to; ++i)
        start[size_t(i)] = int(qint64(i) * from / to);
    return start;
}

template <int Channels> void averageAreas(const QImage& source, QImage& target)
{
    const int tw = target.width();
    const int th = target.height();
    const int rowBytes = source.width() * Channels;
    const std::vector<int> xs = spans(source.width(), tw);
    const std::vector<int> ys = spans(source.height(), th);
    // Each band of source rows is first added up column by column (a loop the compiler
    // vectorises), then each target pixel adds its columns of that one row of sums.
    std::vector<quint32> columns(static_cast<size_t>(rowBytes));
    for (int ty = 0; ty < th; ++ty) {
        std::fill(columns.begin(), columns.end(), 0u);
        for (int sy = ys[size_t(ty)]; sy < ys[size_t(ty) + 1]; ++sy) {
            const uchar* row = source.constScanLine(sy);
            quint32* sum = columns.data();
            for (int b = 0; b < rowBytes; ++b)
                sum[b] += row[b];
        }
        uchar* out = target.scanLine(ty);
        const int rows = ys[size_t(ty) + 1] - ys[size_t(ty)];
        for (int tx = 0; tx < tw; ++tx) {
            const int first = xs[size_t(tx)];
            const int last = xs[size_t(tx) + 1];
            const quint32 n = quint32(rows * (last - first));
            for (int c = 0; c < Channels; ++c) {
                quint32 total = 0;
                for (int sx = first; sx < last; ++sx)
                    total += columns[size_t(sx * Channels + c)];
                out[tx * Channels + c] = uchar((total + n / 2) / n);
            }
        }
    }
}

} // namespace

QImage reduced(const QImage& source, const QSize& size)
{
    if (size.isEmpty() || source.isNull())
        return source;
    const bool smaller = size.width() <= source.width() && size.height() <= source.height();
    const QImage::Format format = source.format();
    if (smaller && format == QImage::Format_Grayscale8) {
        QImage target(size, format);
        averageAreas<1>(source, target);
        return target;
    }
    if (smaller && (format == QImage::Format_RGB32 || format == QImage::Format_ARGB32_Premultiplied)) {
        QImage target(size, format);
        averageAreas<4>(source, target);
        return target;
    }
    if (smaller && format == QImage::Format_ARGB32) {
        // Averaging straight alpha would bleed hidden colours into the edges.
        return reduced(source.convertToFormat(QImage::Format_ARGB32_Premultiplied), size);
    }
    return source.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

} // namespace PictureLoader
