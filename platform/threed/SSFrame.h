#pragma once

#include "common/Twips.h"

#include <QGroupBox>

// The 3-D frame: a titled box around a group of controls. Option buttons inside one
// frame form one group.
class SSFrame : public QGroupBox
{
    Q_OBJECT
public:
    explicit SSFrame(QWidget* parent = nullptr);
    explicit SSFrame(const QString& caption, QWidget* parent = nullptr);

    // The title; its & mnemonic moves the focus into the frame.
    QString caption() const { return title(); }
    void setCaption(const QString& caption);

    quint32 foreColor() const { return m_foreColor; }
    void setForeColor(quint32 value);
    quint32 backColor() const { return m_backColor; }
    void setBackColor(quint32 value);

signals:
    // As SSCommand::MouseUp.
    void MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, const QPoint& pos);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    quint32 m_foreColor = SystemColor::ButtonText;
    quint32 m_backColor = SystemColor::ButtonFace;
    QColor m_titleColor;
};
