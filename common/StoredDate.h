#pragma once

#include <QDate>
#include <QLocale>
#include <QString>
#include <QStringView>

// Dates the program itself writes into its files and file names (the timeline's cells,
// the names of archive copies). They follow the user's language wherever the program's
// code page can hold its names and digits, so a German user reads "März"; under a language
// it cannot hold (Japanese, Russian, Greek, ...) the English names and digits are used,
// so that the file can still be written and the name still listed.
namespace StoredDate {

// The date in the pattern of QLocale::toString ("MMM-dd-yy").
QString format(const QDate& date, QStringView pattern, const QLocale& locale = QLocale());

} // namespace StoredDate
