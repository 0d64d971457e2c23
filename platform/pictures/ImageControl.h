#pragma once

#include <QImage>
#include <QSizeF>
#include <QWidget>

// The image control: shows a picture either at the picture's natural size (stretch off:
// the control takes that size itself) or drawn to fill the control's own size (stretch
// on). The picture it holds is the copy shown, which a caller decodes no larger than the
// control needs; the natural size, in twips, is the whole picture's.
class ImageControl : public QWidget
{
    Q_OBJECT
public:
    explicit ImageControl(QWidget* parent = nullptr);

    bool stretch() const { return m_stretch; }
    void setStretch(bool on);

    bool hasPicture() const { return !m_picture.isNull(); }
    const QImage& picture() const { return m_picture; }
    // The whole picture's size in twips (15 to a pixel); empty without a picture.
    QSizeF naturalTwips() const { return m_natural; }
    void setPicture(const QImage& picture, const QSizeF& naturalTwips);
    void clearPicture();

signals:
    // A press and release of the left button on the control, or Space or Enter while it
    // has the focus (a screen that wants it reachable gives it a focus policy).
    void Click();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void takeNaturalSize();

    QImage m_picture;
    QSizeF m_natural;
    bool m_stretch = true;
    bool m_pressed = false;
};
