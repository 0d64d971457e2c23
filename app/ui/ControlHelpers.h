#pragma once

class QWidget;
class RichTextBox;

// Small steps the Action Area's files repeat on its controls.
namespace ControlHelpers {

void setBold(QWidget* control, bool bold);

// Centres a label over another control, keeping its own width.
void centreOver(QWidget* label, const QWidget* control);

// A document has content when anything but white space is left of it.
bool hasContent(const RichTextBox* box);

} // namespace ControlHelpers
