/*
 * Reads and writes single records of three settings files through RecordFile, turning what is
 * stored into checked numbers, colours and choices. Numbers pass through wholeNumber, which rounds
 * and requires the Long range, and colours through colorFrom, which also requires 0 to 0xFFFFFF.
 * Anything else falls back to the value the header names. readStartDisplay opens its file once for
 * records 35 to 37. writeStartDisplay sets the given records on one RecordFile and commits only
 * when every set succeeded.
 */
#include "Settings.h"

#include "RecordFile.h"

#include <climits>
#include <cmath>

namespace Settings {

namespace {

// Anything in the top byte makes a value no colour.
constexpr quint32 MaxColor = 0xFFFFFF;

// A whole number from a stored value, when it is one that fits a Long.
std::optional<qint64> wholeNumber(const QVariant& value)
{
    // A value with no number, or NaN or an infinity, gives no whole number.
    const auto n = RecordCodec::toNumber(value);
    if (!n || !std::isfinite(*n))
        return std::nullopt;
    // Halves go to the even neighbour in the default rounding mode, so 2.5 gives 2 and 3.6 gives
    // 4. 2147483647.4 passes, while 2147483648 is refused.
    const double rounded = std::nearbyint(*n);
    if (rounded < -2147483648.0 || rounded > 2147483647.0)
        return std::nullopt;
    return qint64(rounded);
}

std::optional<quint32> colorFrom(const QVariant& value)
{
    // An invalid value is no colour, whatever its conversion would give.
    if (!value.isValid())
        return std::nullopt;
    const auto n = wholeNumber(value);
    // 16777215 passes, while 16777216 or -1 is refused.
    if (!n || *n < 0 || *n > MaxColor)
        return std::nullopt;
    return quint32(*n);
}

QString trimRight(const QString& s)
{
    // Only spaces are removed, not tabs: "Def  " becomes "Def".
    qsizetype end = s.size();
    while (end > 0 && s.at(end - 1) == u' ')
        --end;
    return s.left(end);
}

} // namespace

double leadingNumber(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && (text.at(i) == u' ' || text.at(i) == u'\t'))
        ++i;
    const qsizetype start = i;
    if (i < text.size() && (text.at(i) == u'-' || text.at(i) == u'+'))
        ++i;
    bool point = false;
    while (i < text.size() && (text.at(i).isDigit() || (!point && text.at(i) == u'.'))) {
        if (text.at(i) == u'.')
            point = true;
        ++i;
    }
    bool ok = false;
    const double d = text.mid(start, i - start).toDouble(&ok);
    return ok ? d : 0.0;
}

QString readRecord2(const ProgramFolder& folder)
{
    return RecordFile::readString(folder, GColor3, GColor3Length, 2);
}

QVariant readGridTextColor(const ProgramFolder& folder)
{
    const auto c = colorFrom(RecordFile::readVariant(folder, GColor3, GColor3Length, 4));
    return c ? QVariant::fromValue<int>(int(*c)) : QVariant();
}

WriteResult writeGridTextColor(const ProgramFolder& folder, quint32 color)
{
    return RecordFile::writeVariant(folder, GColor3, GColor3Length, 4, QVariant::fromValue<int>(int(color)));
}

int readGuideLines(const ProgramFolder& folder)
{
    // "1" or " 1.0x" gives 1; anything else, 2 included, gives 0.
    const double v = leadingNumber(RecordFile::readString(folder, GColor3, GColor3Length, 11));
    return v == 1.0 ? 1 : 0;
}

WriteResult writeGuideLines(const ProgramFolder& folder, int optionIndex)
{
    // Any index other than 1 is stored as "0".
    return RecordFile::writeString(folder, GColor3, GColor3Length, 11, QString::number(optionIndex == 1 ? 1 : 0));
}

QString readCataloguePanelColor(const ProgramFolder& folder)
{
    return RecordFile::readString(folder, GColor3, GColor3Length, 17);
}

quint32 readCatalogueTextColor(const ProgramFolder& folder)
{
    const QString text = RecordFile::readString(folder, GColor3, GColor3Length, 19).trimmed();
    if (text.isEmpty())
        return 0;
    return colorFrom(text).value_or(0);
}

StartDisplay readStartDisplay(const ProgramFolder& folder, const QSize& availableTwips)
{
    RecordFile file(folder, GColor3, GColor3Length);
    StartDisplay d;
    d.modeText = file.readString(35);
    // The comparison is case-sensitive: "yes" gives false.
    d.smaller = d.modeText.trimmed().left(3) == QLatin1String("Yes");

    // Empty, or text that is not a number, gives the default; so does a size too small.
    const auto height = wholeNumber(file.readVariant(36));
    const auto width = wholeNumber(file.readVariant(37));
    // A size beyond the screen would put the window's buttons out of reach, and the exit
    // would store it again.
    const qint64 maxHeight = availableTwips.height() > 0 ? availableTwips.height() : qint64(INT_MAX);
    const qint64 maxWidth = availableTwips.width() > 0 ? availableTwips.width() : qint64(INT_MAX);
    // The height must be at least 11100, below the default of 11200, so 11000 gives 11200. The
    // width's minimum is the default itself.
    d.heightTwips = height && *height >= 11100 && *height <= maxHeight ? int(*height) : DefaultStartHeight;
    d.widthTwips =
        width && *width >= DefaultStartWidth && *width <= maxWidth ? int(*width) : DefaultStartWidth;
    return d;
}

WriteResult writeStartDisplay(const ProgramFolder& folder, const StartDisplayWrite& values)
{
    RecordFile file(folder, GColor3, GColor3Length);
    WriteResult::Status status = WriteResult::Ok;
    // Records are set in order 35, 36, 37. The first failure stops the rest and is reported
    // against GColor3 with no detail.
    if (values.mode)
        status = file.setString(35, *values.mode);
    if (status == WriteResult::Ok && values.height.isValid())
        status = file.setVariant(36, values.height);
    if (status == WriteResult::Ok && values.width.isValid())
        status = file.setVariant(37, values.width);
    if (status != WriteResult::Ok)
        return WriteResult::failure(status, GColor3);
    return file.commit();
}

GridBackgroundSetting readGridBackground(const ProgramFolder& folder)
{
    GridBackgroundSetting s;
    s.stored = trimRight(RecordFile::readString(folder, Gcolor1, Gcolor1Length, 42));
    // The prefix is matched in any case, so "wp3" works. The number must be written plainly:
    // "WP03" fails, since "03" differs from "3". WP text that fails stays Unset without being
    // tried as a colour.
    if (s.stored.left(2).toUpper() == QLatin1String("WP")) {
        bool ok = false;
        const int n = s.stored.mid(2).toInt(&ok);
        // Only the shipped wallpapers: the text becomes a file name.
        if (ok && n >= 1 && n <= 16 && s.stored.mid(2) == QString::number(n)) {
            s.kind = GridBackgroundSetting::Wallpaper;
            s.wallpaper = n;
        }
        return s;
    }
    // Exact and case-sensitive, after trailing blanks are removed.
    if (s.stored == QLatin1String("Default")) {
        s.kind = GridBackgroundSetting::Default;
        return s;
    }
    const QString trimmed = s.stored.trimmed();
    // " 255" gives colour 255 and stored "255". Text that is not a colour leaves Unset with stored
    // as read.
    if (const auto c = trimmed.isEmpty() ? std::nullopt : colorFrom(trimmed)) {
        s.kind = GridBackgroundSetting::Color;
        s.color = *c;
        s.stored = trimmed;
    }
    return s;
}

WriteResult writeGridBackground(const ProgramFolder& folder, const QString& value)
{
    return RecordFile::writeString(folder, Gcolor1, Gcolor1Length, 42, value);
}

StartColorSetting readStartColor(const ProgramFolder& folder)
{
    StartColorSetting s;
    s.stored = RecordFile::readVariant(folder, HINV3, HINV3Length, 3);
    // An invalid or empty value counts as never written: the default blue.
    if (!s.stored.isValid() || (s.stored.typeId() == QMetaType::QString && s.stored.toString().isEmpty())) {
        s.kind = StartColorSetting::Color;
        s.color = DefaultStartColor;
        return s;
    }
    // Only text is "Def"; trailing blanks are ignored.
    if (s.stored.typeId() == QMetaType::QString && trimRight(s.stored.toString()) == QLatin1String("Def")) {
        s.kind = StartColorSetting::SystemDefault;
        return s;
    }
    if (const auto c = colorFrom(s.stored)) {
        s.kind = StartColorSetting::Color;
        s.color = *c;
    } else {
        // A number out of range or text that is not "Def" leaves the background as it is.
        s.kind = StartColorSetting::Unusable;
    }
    return s;
}

WriteResult writeStartColor(const ProgramFolder& folder, std::optional<quint32> color)
{
    // No colour stores the text "Def"; a colour is stored as an int.
    const QVariant value = color ? QVariant::fromValue<int>(int(*color)) : QVariant(QStringLiteral("Def"));
    return RecordFile::writeVariant(folder, HINV3, HINV3Length, 3, value);
}

} // namespace Settings
