#pragma once

#include <QLabel>

// A window's own caption: window managers that ignore the hints for the
// buttons (openbox among them) draw a title bar with minimise, maximise and
// close buttons on any titled window, so the About box and the message boxes
// have no frame of the window manager and draw their caption themselves.
// Dragging it moves the window.
class CaptionBar : public QLabel {
    Q_OBJECT
public:
    explicit CaptionBar(const QString& caption, QWidget* window);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QWidget* m_window;
    QPointF m_grab;  // where the pointer took the bar, in global coordinates
    QPoint m_from;   // the window's place then
    bool m_dragging = false;
};
