#pragma once

class PrintablePages;
class QIODevice;
class QString;

// Writes pages as a PDF, each page on its own paper and orientation, drawn from the
// paper's edge (no printer margins). False when there is no page to write or the output
// failed; a failed file is not left behind half written.
bool writePdf(const PrintablePages& pages, QIODevice& out);
bool writePdf(const PrintablePages& pages, const QString& fileName);
