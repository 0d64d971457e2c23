/*
 * Each HTML source is parsed into a QTextDocument; flattenLists and resolveSizes then rewrite it
 * in place, and TableFlattener copies it into the target document with its tables turned into
 * tabbed paragraphs. buildDocument joins the rendered parts in order and passes them to RtfWriter.
 * buildFolder walks the folder's .html and .list files by name, skips the .part.html pieces,
 * resolves lists through readList, and writes each document through QSaveFile, gathering one error
 * line per document that fails. resolveSizes runs after flattenLists so that the marker text
 * flattening inserts also gets an explicit point size.
 */
#include "ContentBuild.h"

#include "platform/richtext/RtfWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QSaveFile>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextList>
#include <QTextTable>
#include <algorithm>

namespace ContentBuild {

namespace {

// The size of the default font and the base from which heading adjustments are reckoned.
constexpr double BodyPoints = 12.0;
constexpr double IndentPixels = 24.0; // one list level: a quarter inch
// Added to each measured cell width so the next column does not start right at the end of the
// text.
constexpr double ColumnGapPixels = 24.0;
// Percentage widths of table columns are taken of a letter page's text width at 96 dpi.
constexpr double TextWidthPixels = 624.0;

// The callers test this before HtmlSuffix, since a part's name also ends in .html.
const QString PartSuffix = QStringLiteral(".part.html");
const QString HtmlSuffix = QStringLiteral(".html");
const QString ListSuffix = QStringLiteral(".list");

QString markerFor(const QTextBlock& block, const QTextList* list)
{
    const QTextListFormat f = list->format();
    const int n = list->itemNumber(block) + 1;
    switch (f.style()) {
    case QTextListFormat::ListDecimal:
        return QString::number(n) + u'.';
    case QTextListFormat::ListLowerAlpha:
        // Letters wrap after z: item 28 gives 'a' + 27 % 26, which is "b.".
        return QString(QChar(u'a' + (n - 1) % 26)) + u'.';
    case QTextListFormat::ListUpperAlpha:
        return QString(QChar(u'A' + (n - 1) % 26)) + u'.';
    case QTextListFormat::ListCircle:
        return QStringLiteral("o");
    default:
        // Disc, square and any other style get a bullet.
        return QStringLiteral("\u2022");
    }
}

// Replaces list membership by a marker, a tab and a hanging indent.
void flattenLists(QTextDocument& doc)
{
    // Numbers first: taking an item out of its list renumbers the rest.
    struct Item
    {
        QTextBlock block;
        QString marker;
        // The list's indent, at least 1 so that a list without an indent still gets one level.
        int level;
    };
    QList<Item> items;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        if (QTextList* list = block.textList())
            items.append({block, markerFor(block, list), std::max(1, list->format().indent())});
    }
    for (const Item& item : items) {
        const QTextBlock block = item.block;
        QTextList* list = block.textList();
        QTextCursor cursor(block);
        QTextBlockFormat bf = block.blockFormat();
        list->remove(block);
        // The object index ties the block to its list; -1 detaches the format from it.
        bf.setObjectIndex(-1);
        bf.setIndent(0);
        // Level 2 gives a left margin of 48 and a text indent of -24, so the first line, which
        // holds the marker, starts at 24 and the wrapped lines at 48.
        bf.setLeftMargin(IndentPixels * item.level);
        bf.setTextIndent(-IndentPixels);
        cursor.setBlockFormat(bf);
        cursor.movePosition(QTextCursor::StartOfBlock);
        QTextCharFormat cf = block.charFormat();
        // The marker takes the block's character format, so it looks like the item's text.
        cursor.insertText(item.marker + u'\t', cf);
    }
}

// Qt keeps HTML headings as relative sizes; give every run an explicit size.
void resolveSizes(QTextDocument& doc)
{
    QTextCursor cursor(&doc);
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment frag = it.fragment();
            if (!frag.isValid())
                continue;
            QTextCharFormat cf = frag.charFormat();
            // Heading levels arrive as adjustments: +3 gives 12 + 6 = 18 points, -1 gives 12 - 1.5
            // = 10.5, and 0 keeps 12.
            const int adjust = cf.intProperty(QTextFormat::FontSizeAdjustment);
            const double points = cf.hasProperty(QTextFormat::FontPointSize)
                                      ? cf.fontPointSize()
                                      : BodyPoints + (adjust > 0 ? 2.0 * adjust : 1.5 * adjust);
            // Cleared so the adjustment is not applied again on top of the explicit size.
            cf.clearProperty(QTextFormat::FontSizeAdjustment);
            cf.setFontPointSize(points);
            cursor.setPosition(frag.position());
            cursor.setPosition(frag.position() + frag.length(), QTextCursor::KeepAnchor);
            cursor.setCharFormat(cf);
        }
    }
}

struct Run
{
    QString text;
    QTextCharFormat format;
};

struct Cell
{
    // The grid column where the cell starts; its runs stay empty for a cell that continues a span
    // from an earlier row.
    int column = 0;
    QList<Run> runs;
};

// The text of a cell as runs; the cell's paragraphs are joined by a blank.
QList<Run> cellRuns(const QTextTableCell& cell)
{
    QList<Run> runs;
    bool firstBlock = true;
    for (auto it = cell.begin(); !it.atEnd(); ++it) {
        const QTextBlock block = it.currentBlock();
        if (!block.isValid())
            continue;
        QList<Run> blockRuns;
        for (auto f = block.begin(); !f.atEnd(); ++f) {
            const QTextFragment frag = f.fragment();
            if (frag.isValid())
                blockRuns.append({frag.text(), frag.charFormat()});
        }
        if (blockRuns.isEmpty())
            continue;
        // A blank goes before every non-empty paragraph but the first, in that paragraph's first
        // format; empty paragraphs add nothing, so no double blanks appear.
        if (!firstBlock)
            runs.append({QStringLiteral(" "), blockRuns.first().format});
        runs.append(blockRuns);
        firstBlock = false;
    }
    return runs;
}

double naturalWidth(const QList<Run>& runs, const QFont& base)
{
    double w = 0;
    for (const Run& r : runs)
        w += QFontMetricsF(r.format.font().resolve(base)).horizontalAdvance(r.text);
    return w;
}

// Where each column starts, in pixels from the margin: from the widths the source gives
// its columns, else from the widest cell of the column and a quarter inch between columns.
QList<double> columnStarts(const QTextTable& table, const QList<QList<Cell>>& rows, const QFont& base)
{
    const int columns = table.columns();
    const QList<QTextLength> given = table.format().columnWidthConstraints();
    QList<double> widths(columns, 0.0);
    for (int c = 0; c < columns; ++c) {
        // Columns beyond the given constraints take a default QTextLength, which is variable, and
        // are measured from their cells.
        const QTextLength length = c < given.size() ? given.at(c) : QTextLength();
        if (length.type() == QTextLength::FixedLength) {
            widths[c] = length.rawValue();
        } else if (length.type() == QTextLength::PercentageLength) {
            // A 50% column is 624 * 50 / 100 = 312 pixels.
            widths[c] = TextWidthPixels * length.rawValue() / 100.0;
        } else {
            for (const QList<Cell>& row : rows) {
                for (const Cell& cell : row) {
                    if (cell.column == c)
                        widths[c] = std::max(widths[c], naturalWidth(cell.runs, base) + ColumnGapPixels);
                }
            }
        }
    }
    QList<double> starts(columns, 0.0);
    // Widths 154 and 312 give starts 0, 154 and 466; the last column's width is never used.
    for (int c = 1; c < columns; ++c)
        starts[c] = starts[c - 1] + widths[c - 1];
    return starts;
}

// Copies a document paragraph by paragraph, writing each table as one paragraph per row:
// the cells apart by tabs, a tab stop at the start of each column, and the wrapped lines
// of a row hanging at its last column.
class TableFlattener
{
public:
    TableFlattener(const QTextDocument& from, QTextDocument& to) : m_from(from), m_out(&to)
    {
        // The copy keeps the source's default font and options, so runs without their own font
        // look the same.
        to.setDefaultFont(from.defaultFont());
        to.setDefaultTextOption(from.defaultTextOption());
        // The whole copy happens in the constructor; callers use a temporary.
        frame(from.rootFrame());
    }

private:
    void startBlock(const QTextBlockFormat& bf, const QTextCharFormat& cf)
    {
        // The cursor starts in the target's existing empty block; that block takes the first
        // paragraph's formats instead of staying empty ahead of it.
        if (m_first) {
            m_out.setBlockFormat(bf);
            m_out.setBlockCharFormat(cf);
            m_first = false;
        } else {
            m_out.insertBlock(bf, cf);
        }
    }

    void run(const Run& r)
    {
        if (!r.format.isImageFormat()) {
            m_out.insertText(r.text, r.format);
            return;
        }
        // Each character of an image fragment stands for one image, so one image is inserted per
        // character with the same format.
        for (qsizetype i = 0; i < r.text.size(); ++i)
            m_out.insertImage(r.format.toImageFormat());
    }

    void frame(QTextFrame* f)
    {
        for (auto it = f->begin(); !it.atEnd(); ++it) {
            if (QTextFrame* child = it.currentFrame()) {
                // Tables are flattened; any other frame is walked into, so its paragraphs join the
                // flow and the frame itself is dropped.
                if (auto* t = qobject_cast<QTextTable*>(child))
                    table(*t);
                else
                    frame(child);
            } else if (const QTextBlock b = it.currentBlock(); b.isValid()) {
                startBlock(b.blockFormat(), b.charFormat());
                for (auto r = b.begin(); !r.atEnd(); ++r) {
                    if (r.fragment().isValid())
                        run({r.fragment().text(), r.fragment().charFormat()});
                }
            }
        }
    }

    void table(const QTextTable& t)
    {
        QList<QList<Cell>> rows;
        QList<QList<Cell>> singleCells; // the cells that keep to one column, for measuring
        for (int r = 0; r < t.rows(); ++r) {
            QList<Cell> row;
            QList<Cell> singles;
            for (int c = 0; c < t.columns(); ++c) {
                const QTextTableCell cell = t.cellAt(r, c);
                if (cell.column() != c)
                    continue; // covered by a cell spanning from the left
                // A cell spanning down from an earlier row keeps its column but no text, so the
                // text shows once, in its first row.
                Cell out{c, cell.row() == r ? cellRuns(cell) : QList<Run>()};
                // Only one-column cells are measured; a spanning cell's width would otherwise be
                // charged to its first column.
                if (cell.columnSpan() == 1)
                    singles.append(out);
                row.append(out);
            }
            // No tab for empty cells at the end of a row.
            while (!row.isEmpty() && row.last().runs.isEmpty())
                row.removeLast();
            rows.append(row);
            singleCells.append(singles);
        }
        const QList<double> starts = columnStarts(t, singleCells, m_from.defaultFont());
        // The wrapped lines of a row hang at the last column's start; the negative text indent
        // brings the first line back to the margin.
        const double hang = starts.isEmpty() ? 0.0 : starts.last();

        QTextBlockFormat rowFormat;
        rowFormat.setLeftMargin(hang);
        rowFormat.setTextIndent(-hang);
        rowFormat.setTopMargin(0);
        rowFormat.setBottomMargin(0);
        QList<QTextOption::Tab> tabs;
        // Column 0 starts at the margin and needs no tab stop.
        for (qsizetype c = 1; c < starts.size(); ++c)
            tabs.append(QTextOption::Tab(starts.at(c), QTextOption::LeftTab));
        rowFormat.setTabPositions(tabs);

        for (const QList<Cell>& row : rows) {
            // Tabs and the paragraph take the look of the row's text, so an empty cell
            // leaves no odd font size behind.
            QTextCharFormat first;
            for (const Cell& cell : row) {
                if (!cell.runs.isEmpty()) {
                    first = cell.runs.first().format;
                    break;
                }
            }
            // A row whose cells were all empty becomes an empty paragraph with a default character
            // format.
            startBlock(rowFormat, first);
            int column = 0;
            for (const Cell& cell : row) {
                const QTextCharFormat tabFormat = cell.runs.isEmpty() ? first : cell.runs.first().format;
                // The column count carries over between cells, so cells at columns 0 and 2, with
                // column 1 covered by a span, get two tabs between them and the text goes to
                // column 2's stop.
                for (; column < cell.column; ++column)
                    m_out.insertText(QStringLiteral("\t"), tabFormat);
                for (const Run& r : cell.runs)
                    run(r);
            }
        }
    }

    const QTextDocument& m_from;
    QTextCursor m_out;
    bool m_first = true;
};

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QSaveFile out(path);
    // commit runs only after an open and a full write; otherwise the unfinished file is discarded
    // and any earlier file at the path remains.
    return out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size() && out.commit();
}

} // namespace

bool renderSource(const QString& path, QTextDocument& doc, QString* error)
{
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("cannot read %1").arg(path);
        return false;
    }
    QTextDocument html;
    // The base font for the parsed HTML, carried through the copy into the built document.
    html.setDefaultFont(QFont(QStringLiteral("Times New Roman"), int(BodyPoints)));
    html.setHtml(QString::fromUtf8(in.readAll()));
    flattenLists(html);
    resolveSizes(html);
    // Parsing does not fail: once the file is read, the result is always true.
    TableFlattener(html, doc);
    return true;
}

QByteArray buildDocument(const QStringList& sourcePaths, QString* error)
{
    QTextDocument whole;
    QTextCursor cursor(&whole);
    for (int i = 0; i < sourcePaths.size(); ++i) {
        QTextDocument part;
        // The first source that fails ends the build, with its reason already in error.
        if (!renderSource(sourcePaths.at(i), part, error))
            return {};
        if (i == 0) {
            whole.setDefaultFont(part.defaultFont());
            // The first part's formats go to the empty block the document starts with; each later
            // part opens a new block with its own opening formats, so each part starts its own
            // paragraph.
            cursor.setBlockFormat(part.begin().blockFormat());
        } else {
            cursor.insertBlock(part.begin().blockFormat(), part.begin().charFormat());
        }
        cursor.insertFragment(QTextDocumentFragment(&part));
    }
    return RtfWriter::write(whole);
}

QStringList readList(const QString& listPath, QString* error)
{
    QFile in(listPath);
    if (!in.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("cannot read %1").arg(listPath);
        return {};
    }
    const QDir folder = QFileInfo(listPath).dir();
    const QString listName = QFileInfo(listPath).fileName();
    QStringList paths;
    // The trimming below also drops the carriage return of CRLF lines.
    const QStringList lines = QString::fromUtf8(in.readAll()).split(u'\n');
    for (const QString& raw : lines) {
        const QString name = raw.trimmed();
        // Blank lines and lines starting with '#' are skipped.
        if (name.isEmpty() || name.startsWith(u'#'))
            continue;
        // A list names files beside it; a path would reach outside the sources.
        if (name.contains(u'/') || name.contains(u'\\') || name == QStringLiteral("..")) {
            if (error)
                *error = QStringLiteral("%1 names %2, which is not a file of its folder").arg(listName, name);
            return {};
        }
        // The name must be an existing regular file; a folder of that name counts as missing.
        if (!QFileInfo(folder.filePath(name)).isFile()) {
            if (error)
                *error = QStringLiteral("%1 names %2, which is missing").arg(listName, name);
            return {};
        }
        paths.append(folder.filePath(name));
    }
    // error is set and the empty list is returned; buildFolder then reports it without building.
    if (paths.isEmpty() && error)
        *error = QStringLiteral("%1 names no source").arg(listName);
    return paths;
}

QStringList documentNames(const QString& sourceFolder)
{
    const QDir dir(sourceFolder);
    QStringList names;
    for (const QString& f :
         dir.entryList({QStringLiteral("*.html"), QStringLiteral("*.list")}, QDir::Files, QDir::Name)) {
        if (f.endsWith(PartSuffix))
            continue;
        // "guide.list" gives "guide", and "guide.html" gives the same.
        names.append(f.endsWith(HtmlSuffix) ? f.chopped(HtmlSuffix.size()) : f.chopped(ListSuffix.size()));
    }
    return names;
}

QStringList buildFolder(const QString& sourceFolder, const QString& outputFolder)
{
    const QDir src(sourceFolder);
    const QDir dst(outputFolder);
    QStringList errors;
    for (const QString& f :
         src.entryList({QStringLiteral("*.html"), QStringLiteral("*.list")}, QDir::Files, QDir::Name)) {
        if (f.endsWith(PartSuffix))
            continue;
        QString error;
        QStringList sources;
        QString name;
        if (f.endsWith(ListSuffix)) {
            name = f.chopped(ListSuffix.size());
            sources = readList(src.filePath(f), &error);
        } else {
            name = f.chopped(HtmlSuffix.size());
            sources = {src.filePath(f)};
        }
        QByteArray rtf;
        // Empty sources means readList failed and error already holds why; no build is tried.
        if (!sources.isEmpty())
            rtf = buildDocument(sources, &error);
        if (rtf.isEmpty()) {
            errors.append(error);
            continue;
        }
        // The document is written under its bare name, without an extension.
        if (!writeFile(dst.filePath(name), rtf))
            errors.append(QStringLiteral("cannot write %1").arg(dst.filePath(name)));
    }
    return errors;
}

} // namespace ContentBuild
