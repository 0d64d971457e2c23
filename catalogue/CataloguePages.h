#pragma once

#include <QImage>
#include <QString>

class PrintDocument;
struct Hinfo1;

// What one catalogue page prints: the entry's picture one, two or four times, each copy
// with the Title and Date centred under it when they are ticked.
struct CataloguePage
{
    int copies = 1; // 1, 2 or 4
    // The entry's picture file read at full resolution (the document keeps what paper
    // needs); null when the entry has none, and then only the lines are printed.
    QImage picture;
    // The picture as the screen shows it is wider than it is tall: its lines then stand
    // beside the middle of a wide copy rather than under its box.
    bool pictureWider = false;
    QString title; // trimmed
    QString date;  // trimmed
    bool printTitle = false;
    bool printDate = false;
    // How far the lines are moved up the page, in twips (negative moves them down).
    double shift = 0;
};

// Replaces the document with the page: the page set-up (the print font of HINFO1, margins
// 0), the pictures scaled into their boxes with their proportions kept, then the lines.
// Leaves the last line's text and left edge in PrintText and PrintTextX, as the report
// printers do. Landscape boxes for any orientation but 0; never a second page.
void RenderCataloguePage(PrintDocument& document, const CataloguePage& page, Hinfo1& hinfo);
