#pragma once

#include <QLabel>

// A label whose picture fills it (scaled contents on) is drawn straight into the window,
// filtered as it is drawn, instead of through a scaled copy made first. The copy QLabel
// makes is an area-averaged one, worked out on a pool of threads into a new buffer every
// time the label's size changes: for a picture shown at about its own size that costs
// more than the whole rest of the label's drawing. A picture shown at less than half its
// size, where filtering as it is drawn would skip pixels, still goes QLabel's way, as does
// everything else.
class StretchedPicture : public QLabel
{
    Q_OBJECT
public:
    explicit StretchedPicture(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
