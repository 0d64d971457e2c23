#pragma once

#include "common/Twips.h"

#include <QFrame>

class QLabel;

// The 3-D panel: a raised frame that shows a caption in its middle and holds other
// controls. Child controls stand over the caption.
class SSPanel : public QFrame
{
    Q_OBJECT
public:
    explicit SSPanel(QWidget* parent = nullptr);
    explicit SSPanel(const QString& caption, QWidget* parent = nullptr);

    // The caption as given; it is shown, and read out, with & mnemonics resolved
    // (&& shows one &). A panel takes no focus, so its mnemonic does nothing.
    QString caption() const { return m_caption; }
    void setCaption(const QString& caption);

    Qt::Alignment captionAlignment() const;
    void setCaptionAlignment(Qt::Alignment alignment);

    quint32 foreColor() const { return m_foreColor; }
    void setForeColor(quint32 value);
    quint32 backColor() const { return m_backColor; }
    void setBackColor(quint32 value);

signals:
    // Every mouse button released after a press on the panel or its caption (not on
    // a control on the panel, which reports its own).
    void MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, const QPoint& pos);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

private:
    QLabel* m_label = nullptr;
    QString m_caption;
    quint32 m_foreColor = SystemColor::ButtonText;
    quint32 m_backColor = SystemColor::ButtonFace;
};
