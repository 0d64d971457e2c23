#include "timeline/TimelineRules.h"

#include <QtTest>

namespace {

// The grid in memory: 500 item rows of five texts and five colours.
class Table : public TimelineCells
{
public:
    struct Cell
    {
        // A cell's text; colours() treats an invalid QVariant color as "no colour set" and prints
        // it as '-'.
        QString text;
        QVariant color;
    };
    using Row = std::array<Cell, 5>;
    // Always 500 rows. Grid row r is at index r - 1.
    QList<Row> rows = QList<Row>(500);

    QString text(int row, int col) const override { return rows.at(row - 1)[col - 1].text; }
    void setText(int row, int col, const QString& text) override { rows[row - 1][col - 1].text = text; }
    QVariant cellColor(int row, int col) const override { return rows.at(row - 1)[col - 1].color; }
    void setCellColor(int row, int col, const QVariant& color) override { rows[row - 1][col - 1].color = color; }
    // Rows below shift up and an empty row is appended, so the count stays 500. For example,
    // removing row 2 moves row 3 to index 1 and leaves index 499 blank.
    void removeRow(int row) override
    {
        rows.removeAt(row - 1);
        rows.append(Row{});
    }
    // The empty row goes in and the last row is dropped, so whatever row 500 held is lost and the
    // count stays 500.
    void insertRow(int row) override
    {
        rows.insert(row - 1, Row{});
        rows.removeLast();
    }

    // Writes only columns 1, 2 and 5. Columns 3 and 4 and all colours keep what they had.
    void put(int row, const QString& item, const QString& toDo = {}, const QString& review = {})
    {
        setText(row, 1, item);
        setText(row, 2, toDo);
        setText(row, 5, review);
    }
    QStringList items(int count) const
    {
        QStringList out;
        for (int r = 1; r <= count; ++r)
            out.append(text(r, 1));
        return out;
    }
    // Counts rows with any non-empty text, so a row of blanks counts and colours alone do not.
    int filledRows() const
    {
        int n = 0;
        for (const Row& row : rows) {
            if (std::any_of(row.begin(), row.end(), [](const Cell& c) { return !c.text.isEmpty(); }))
                ++n;
        }
        return n;
    }
};

// One letter per column: '-' for no colour, R for 255, Y for 65535, N for any other value. A row
// coloured only in column 1 with TimelineRules::Yellow reads "Y----".
QString colours(const Table& table, int row)
{
    QString out;
    for (int c = 1; c <= 5; ++c) {
        const QVariant v = table.cellColor(row, c);
        out += !v.isValid() ? u'-' : v.toUInt() == 255 ? u'R' : v.toUInt() == 65535 ? u'Y' : u'N';
    }
    return out;
}

} // namespace

// The timeline grid's rules over a table in memory.
class TestTimelineRules : public QObject
{
    Q_OBJECT
private slots:
    void cleanUpAfterSort_data();
    void cleanUpAfterSort();
    void rowsForNewItemsAndDates();
    void reviewColours_data();
    void reviewColours();
    void rowsWithoutADateKeepTheirColours();
    void questionsAndTips();
    void fileBytesOfRows_data();
    void fileBytesOfRows();
};

void TestTimelineRules::cleanUpAfterSort_data()
{
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("order");
    // Rows 7 to 500 stay empty. Order 1 is ascending and 2 descending, as the cases' names show.
    QTest::addColumn<QStringList>("before"); // rows 1 to 6 as the sort left them: item|to-do date
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<bool>("changed");
    QTest::newRow("ascending by item: the items close up from row 1")
        << 1 << 1 << QStringList{"|", "|", "   |", "Audit|", "Backup|", "Keys|"}
        << QStringList{"Audit|", "Backup|", "Keys|", "|", "|", "|"} << true;
    QTest::newRow("ascending by item: a dated row without an item goes")
        << 1 << 1 << QStringList{"|Tue - Mar 5, 24", "Audit|", "Keys|", "|", "|", "|"}
        << QStringList{"Audit|", "Keys|", "|", "|", "|", "|"} << true;
    QTest::newRow("ascending by date: rows without an item go, whatever their dates")
        << 2 << 1 << QStringList{"Keys|", "|Mon - Jan 1, 24", "Audit|Wed - Jan 3, 24", "|", "Backup|Mon - Jan 8, 24", "|"}
        << QStringList{"Keys|", "Audit|Wed - Jan 3, 24", "Backup|Mon - Jan 8, 24", "|", "|", "|"} << true;
    QTest::newRow("descending leaves the rows as sorted")
        << 1 << 2 << QStringList{"Keys|", "Backup|", "|", "Audit|", "|", "|"}
        << QStringList{"Keys|", "Backup|", "|", "Audit|", "|", "|"} << false;
}

void TestTimelineRules::cleanUpAfterSort()
{
    QFETCH(int, col);
    QFETCH(int, order);
    QFETCH(QStringList, before);
    QFETCH(QStringList, after);
    QFETCH(bool, changed);
    Table table;
    for (int r = 0; r < before.size(); ++r) {
        // Each entry has exactly one '|', so parts always holds the item and the to-do date.
        // Column 5 stays empty.
        const QStringList parts = before.at(r).split(u'|');
        table.put(r + 1, parts.at(0), parts.at(1));
    }
    // Colours go with their rows.
    const int audit = int(before.indexOf(QRegularExpression(QStringLiteral("^Audit\\|.*")))) + 1;
    // Every case holds an Audit row, so audit is never 0. Its colour must end up on the row where
    // Audit lands after the clean-up.
    table.setCellColor(audit, 1, TimelineRules::Yellow);

    // The returned flag is true only when rows were moved or removed. In the descending case the
    // rows stay exactly as the sort left them.
    QCOMPARE(TimelineRules::cleanAfterSort(table, col, order), changed);
    QStringList got;
    for (int r = 1; r <= after.size(); ++r)
        got.append(table.text(r, 1) + u'|' + table.text(r, 2));
    QCOMPARE(got, after);
    QCOMPARE(table.rows.size(), 500);
    // In the first case the "   " row disappears: three rows stay filled (Audit, Backup, Keys),
    // while before there were four.
    QCOMPARE(table.filledRows(), int(std::count_if(after.begin(), after.end(), [](const QString& row) {
                 return row != u"|";
             })));
    const int auditAfter = int(after.indexOf(QRegularExpression(QStringLiteral("^Audit\\|.*")))) + 1;
    QCOMPARE(colours(table, auditAfter), QStringLiteral("Y----"));
}

void TestTimelineRules::rowsForNewItemsAndDates()
{
    Table table;
    table.put(1, QStringLiteral("Audit"));
    table.put(2, QStringLiteral("   "), QStringLiteral("Tue - Mar 5, 24"));
    table.put(3, QString(), QStringLiteral("Tue - Mar 5, 24"));
    // A blank item takes a new one; dates wait for an empty item only.
    QCOMPARE(TimelineRules::rowForNewItem(table), 2);
    QCOMPARE(TimelineRules::firstRowWithoutItem(table), 3);
    // Row 500 is still empty here. It counts as in use once any of its columns has text; below,
    // only its review column (5) is set.
    QVERIFY(!TimelineRules::lastRowInUse(table));
    table.put(500, QString(), QString(), QStringLiteral("Tue - Mar 5, 24"));
    QVERIFY(TimelineRules::lastRowInUse(table));

    Table full;
    for (int r = 1; r <= 500; ++r)
        full.put(r, QStringLiteral("Item %1").arg(r));
    // 0 means no row is free; every row of full has an item.
    QCOMPARE(TimelineRules::rowForNewItem(full), 0);
    // An item from the entry box stands after two blanks, its own blanks kept.
    QCOMPARE(TimelineRules::itemFromEntry(QStringLiteral(" Audit ")), QStringLiteral("   Audit "));
    QCOMPARE(TimelineRules::firstRowWithoutItem(full), 0);

    // Rows in and out, as the file knows them.
    const QList<TimelineFile::Row> rows = TimelineRules::rows(table);
    QCOMPARE(rows.size(), 500);
    QCOMPARE(rows.at(1)[1], QStringLiteral("Tue - Mar 5, 24"));
    Table copy;
    TimelineRules::fill(copy, rows);
    QCOMPARE(TimelineRules::rows(copy), rows);
}

void TestTimelineRules::reviewColours_data()
{
    QTest::addColumn<QString>("review");
    QTest::addColumn<QString>("colours");
    // The expected value written to tempInt: the review date minus today in days, negative when
    // the date is past.
    QTest::addColumn<int>("days");
    QTest::newRow("9 March, past") << "Sat - Mar 9, 24" << "R---R" << -1;
    QTest::newRow("10 March, today") << "Sun - Mar 10, 24" << "R---R" << 0;
    QTest::newRow("11 March, 1 day") << "Mon - Mar 11, 24" << "Y---Y" << 1;
    QTest::newRow("9 April, 30 days") << "Tue - Apr 9, 24" << "Y---Y" << 30;
    // March has 31 days, so 10 April is 31 days on. That is the first case where all five cells
    // take the normal colour instead of yellow.
    QTest::newRow("10 April, 31 days") << "Wed - Apr 10, 24" << "NNNNN" << 31;
    // The four-digit year is read as 2124: 36524 days on, and all cells normal.
    QTest::newRow("far off") << "Mon - Mar 10, 2124" << "NNNNN" << 36524;
}

// With today 10 March 2024, on a row whose cells all start green.
void TestTimelineRules::reviewColours()
{
    QFETCH(QString, review);
    QFETCH(QString, colours);
    QFETCH(int, days);
    Table table;
    table.put(7, QStringLiteral("Audit logs"), {}, review);
    for (int c = 1; c <= 5; ++c)
        table.setCellColor(7, c, 0x00FF00u);
    // Starts at -99 so that a value not written would fail the days comparison.
    int tempInt = -99;
    const quint32 normal = 0xC0C0C0;
    TimelineRules::markReviewDates(table, QDate(2024, 3, 10), normal, &tempInt);
    QString expected = colours;
    // The cells not coloured keep their green; the normal colour shows as N.
    QString got;
    for (int c = 1; c <= 5; ++c) {
        const quint32 v = table.cellColor(7, c).toUInt();
        got += v == 255 ? u'R' : v == 65535 ? u'Y' : v == normal ? u'N' : u'-';
    }
    QCOMPARE(got, expected);
    QCOMPARE(tempInt, days);
}

void TestTimelineRules::rowsWithoutADateKeepTheirColours()
{
    Table table;
    table.put(1, QStringLiteral("Audit"), {}, QStringLiteral("Sat - Mar 9, 24"));
    table.put(2, QStringLiteral("Backup"), {}, QStringLiteral("next spring"));
    table.setCellColor(2, 1, TimelineRules::Yellow);
    table.put(3, QStringLiteral("Keys"));
    table.put(4, QStringLiteral("Locks"), {}, QStringLiteral("Mon - Mar 11, 24"));
    table.put(5, QStringLiteral("Badges"), {}, QStringLiteral("Wed - Apr 10, 24"));
    for (int c = 1; c <= 5; ++c)
        table.setCellColor(5, c, TimelineRules::Red);
    // With no normal colour and a null tempInt: row 2's date cannot be read, so it keeps its
    // yellow. Row 3 has no review date and stays unchanged. Row 5 is 31 days out and loses its red
    // entirely.
    TimelineRules::markReviewDates(table, QDate(2024, 3, 10), QVariant(), nullptr);
    QCOMPARE(colours(table, 1), QStringLiteral("R---R"));
    QCOMPARE(colours(table, 2), QStringLiteral("Y----"));
    QCOMPARE(colours(table, 3), QStringLiteral("-----"));
    QCOMPARE(colours(table, 4), QStringLiteral("Y---Y"));
    // Without a normal colour the cells show the grid's own.
    QCOMPARE(colours(table, 5), QStringLiteral("-----"));
}

void TestTimelineRules::questionsAndTips()
{
    QCOMPARE(TimelineRules::deletionQuestion(QStringLiteral("Audit logs"), QStringLiteral("Tue - Mar 5, 24")),
             QStringLiteral("Delete Activity and Dates for - \nAudit logs, Tue - Mar 5, 24?"));
    QCOMPARE(TimelineRules::deletionQuestion(QString(), QStringLiteral("Tue - Mar 5, 24")),
             QStringLiteral("Delete This Row?"));
    QCOMPARE(TimelineRules::scrollTip(12, QStringLiteral("Audit logs")), QStringLiteral(" Row 12: Audit logs "));
}

void TestTimelineRules::fileBytesOfRows_data()
{
    QTest::addColumn<QStringList>("row"); // columns 1 to 5 of row 1; the other rows empty
    // With CRLF after each field, five lines make one row.
    QTest::addColumn<QByteArray>("first"); // row 1's five lines of the file
    QTest::newRow("as typed, the spacer's text never written")
        << QStringList{"Audit logs", "Tue - Mar 5, 24", "", "stray", "Fri - Apr 5, 24"}
        << QByteArray("\"Audit logs\"\r\n\"Tue - Mar 5, 24\"\r\n\"\"\r\n\"\"\r\n\"Fri - Apr 5, 24\"\r\n");
    QTest::newRow("quotes left out, line breaks made blanks")
        << QStringList{"say \"hi\"", "two\r\nlines", "one\nmore", "", "\"\""}
        << QByteArray("\"say hi\"\r\n\"two  lines\"\r\n\"one more\"\r\n\"\"\r\n\"\"\r\n");
    QTest::newRow("code page") << QStringList{"Caf\u00E9 \u20AC5 \u201Cnotes\u201D", "", "", "", ""}
                               << QByteArray("\"Caf\xE9 \x80" "5 \x93notes\x94\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n");
}

// The whole file for 500 rows, whatever the texts hold that the file cannot.
void TestTimelineRules::fileBytesOfRows()
{
    QFETCH(QStringList, row);
    QFETCH(QByteArray, first);
    // All 500 rows start empty, and only row 1 is filled from the case.
    QList<TimelineFile::Row> rows(500);
    for (int c = 0; c < 5; ++c)
        rows[0][c] = row.at(c);
    QByteArray bytes;
    QCOMPARE(TimelineFile::encode(rows, &bytes), WriteResult::Ok);
    QByteArray expected = first;
    // 500 rows of 5 fields make 2500 lines. After row 1's five, each remaining field is an empty
    // quoted line.
    for (int i = 5; i < 2500; ++i)
        expected += "\"\"\r\n";
    QCOMPARE(bytes, expected);

    // A character the code page cannot hold stores nothing.
    rows[499][4] = QStringLiteral("\u4E2D");
    QByteArray untouched("old");
    QCOMPARE(TimelineFile::encode(rows, &untouched), WriteResult::NotEncodable);
    QCOMPARE(untouched, QByteArray("old"));
}

QTEST_GUILESS_MAIN(TestTimelineRules)
#include "tst_timelinerules.moc"
