#pragma once

#include "StretchedPicture.h"

// A picture to choose, as a row of thumbnails offers them: it acts on the press of the left
// button, not on its release, and on Space or Enter while it has the focus. An assistive
// client sees a button whose press action runs the same Click.
class ThumbnailImage : public StretchedPicture
{
    Q_OBJECT
public:
    explicit ThumbnailImage(QWidget* parent = nullptr);

signals:
    void Click();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};
