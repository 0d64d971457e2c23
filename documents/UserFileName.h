#pragma once

#include <QString>

// Titles the user types that become file names of the program folder (incident reports,
// archive copies). A title names a file only when it is a plain bare name that the
// program does not keep for itself.
namespace UserFileName {

// Why title followed by extension cannot name a user file, or an empty string when it
// can. The title is taken as it will be stored, already trimmed.
QString refusal(const QString& title, const QString& extension);

// The title with every character a bare file name cannot hold replaced by '-', so that
// a document title such as "Authorization and/or Supervision" still names a file.
QString sanitised(const QString& title);

} // namespace UserFileName
