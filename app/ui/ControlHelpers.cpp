/*
 * Small widget helpers: bolding keeps the rest of the font, centring works in ElasticRescaler's
 * current twips, and content means any non-blank text.
 */
#include "ControlHelpers.h"

#include "platform/richtext/RichTextBox.h"
#include "platform/threed/ElasticRescaler.h"

#include <QFont>
#include <QWidget>

namespace ControlHelpers {

void setBold(QWidget* control, bool bold)
{
    QFont f = control->font();
    f.setBold(bold);
    control->setFont(f);
}

void centreOver(QWidget* label, const QWidget* control)
{
    const QRect c = ElasticRescaler::currentTwips(control);
    QRect l = ElasticRescaler::currentTwips(label);
    // A control at left 1000, 2000 wide, with a 600-wide label, puts the label's left at 1700.
    l.moveLeft(c.left() + c.width() / 2 - l.width() / 2);
    ElasticRescaler::setCurrentTwips(label, l);
}

bool hasContent(const RichTextBox* box)
{
    return !box->text().trimmed().isEmpty();
}

} // namespace ControlHelpers
