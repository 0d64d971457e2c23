/*
 * Turns file names between system bytes and QString without loss. decode() keeps valid UTF-8 as it
 * is and maps each byte that starts no well-formed sequence to one of 128 lone surrogates.
 * encode() writes those surrogates back as their bytes and the rest as UTF-8. sequenceAt() is the
 * shared test of one sequence, and isUtf8() runs it over the whole array.
 */
#include "SystemName.h"

#include <algorithm>

namespace {

// There is one surrogate for each byte from 0x80 to 0xFF; a byte below 0x80 is always a sequence
// of its own, so it never needs one.
constexpr char16_t FirstEscape = 0xDC80;
constexpr char16_t LastEscape = 0xDCFF;

// The length of the well-formed UTF-8 sequence at the start of bytes (Unicode's table of
// well-formed byte sequences: no overlong form, no surrogate, nothing past U+10FFFF);
// 0 when there is none. The code point goes to point.
int sequenceAt(QByteArrayView bytes, char32_t* point)
{
    // Reading past the end gives 0, which fails the continuation test, so a sequence cut off by
    // the end of the array counts as none.
    const auto at = [&](qsizetype i) { return i < bytes.size() ? uchar(bytes.at(i)) : 0; };
    const uchar lead = at(0);
    if (lead < 0x80) {
        *point = lead;
        return 1;
    }
    int length;
    uchar low = 0x80, high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // The second byte's range is narrowed after E0 and F0 to shut out overlong forms, after ED
        // to shut out surrogates, and after F4 to stay at or below U+10FFFF.
        if (lead == 0xE0)
            low = 0xA0;
        else if (lead == 0xED)
            high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0)
            low = 0x90;
        else if (lead == 0xF4)
            high = 0x8F;
    } else {
        return 0;
    }
    // The lead keeps 7 - length payload bits, so C3 A9 gives 0x03 and then (0x03 << 6) | 0x29 =
    // 0xE9.
    char32_t value = lead & (0xFF >> (length + 1));
    for (int i = 1; i < length; ++i) {
        const uchar next = at(i);
        if (next < (i == 1 ? low : 0x80) || next > (i == 1 ? high : 0xBF))
            return 0;
        value = (value << 6) | (next & 0x3F);
    }
    *point = value;
    return length;
}

} // namespace

namespace SystemName {

bool isUtf8(QByteArrayView bytes)
{
    char32_t point;
    for (qsizetype i = 0; i < bytes.size();) {
        const int n = sequenceAt(bytes.sliced(i), &point);
        if (n == 0)
            return false;
        i += n;
    }
    return true;
}

QString decode(QByteArrayView bytes)
{
    if (isUtf8(bytes))
        return QString::fromUtf8(bytes);
    QString name;
    name.reserve(bytes.size());
    char32_t point;
    for (qsizetype i = 0; i < bytes.size();) {
        const int n = sequenceAt(bytes.sliced(i), &point);
        if (n == 0) {
            name += QChar(char16_t(FirstEscape + uchar(bytes.at(i)) - 0x80));
            ++i;
            continue;
        }
        name += QStringView(QChar::fromUcs4(point));
        i += n;
    }
    return name;
}

QByteArray encode(QStringView name)
{
    const auto isEscape = [](QChar c) { return c.unicode() >= FirstEscape && c.unicode() <= LastEscape; };
    if (std::none_of(name.begin(), name.end(), isEscape))
        return name.toUtf8();
    QByteArray bytes;
    bytes.reserve(name.size());
    qsizetype from = 0;
    for (qsizetype i = 0; i < name.size(); ++i) {
        // A low surrogate that ends a pair is a character, not an escaped byte.
        if (!isEscape(name.at(i)) || (i > 0 && name.at(i - 1).isHighSurrogate()))
            continue;
        bytes += name.sliced(from, i - from).toUtf8();
        // This reverses decode's mapping: 0xDCFF - 0xDC80 + 0x80 = 0xFF.
        bytes += char(name.at(i).unicode() - FirstEscape + 0x80);
        from = i + 1;
    }
    bytes += name.sliced(from).toUtf8();
    return bytes;
}

} // namespace SystemName
