#pragma once

#include "ProgramFolder.h"
#include "SafeWrite.h"

#include <QStringList>

#include <functional>

// A text file of one item a line: a double quote, the item in the 8-bit code page, a
// double quote, CR LF. No escaping, so an item may not hold a quote or a line break.
// Always written whole.
namespace QuotedListFile {

// The file's bytes, or the reason the list cannot be stored.
WriteResult::Status encode(const QStringList& items, QByteArray* out);

// Builds the file's bytes item by item in one buffer, for a long list that is not kept
// as a QStringList: the file the same as encode() makes of the same items.
class Encoder
{
public:
    // The room for the items' characters altogether, where known, made at once.
    explicit Encoder(qsizetype itemCount = 0, qsizetype itemChars = 0);
    // False, and the list cannot be stored, for an item that holds a double quote, a
    // line break or a character the code page cannot hold.
    bool add(QStringView item);
    QByteArray take() { return std::move(m_bytes); }

private:
    QByteArray m_bytes;
};

// Items in file order. A line without the quoted form yields the whole line (CR
// stripped); a line with an opening quote and no closing one yields the rest of the line.
QStringList decode(QByteArrayView bytes);
// The same items handed over one at a time, without a list of them all: a long list
// costs no more than its bytes and one item. take answers false to stop.
void decodeEach(QByteArrayView bytes, const std::function<bool(QString&& item)>& take);

QStringList read(const ProgramFolder& folder, const QString& fileName);
WriteResult write(const ProgramFolder& folder, const QString& fileName, const QStringList& items);

// A list whose items name files of the program folder, as read: the items used, and
// those skipped, in file order.
struct FileNames
{
    QStringList names;
    QStringList skipped;
};
// Reads a list of file names. An item is used only when it is a bare name without a
// double quote (which the list could not write back) that ends in extension (without
// regard to case) after at least one character, and does not name the list file itself;
// every other item is skipped, save blank ones, which are passed over.
FileNames readFileNames(const ProgramFolder& folder, const QString& fileName, const QString& extension);

} // namespace QuotedListFile
