#pragma once

#include <QDialog>
#include <QLabel>

// The About box's own caption: window managers that ignore the hints for the
// buttons (openbox among them) draw a title bar with minimise, maximise and
// close buttons on any titled window, so the box has no frame of the window
// manager and draws its caption itself. Dragging it moves the box.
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

// frmAbout: the program's name and icon, closed with "了解"; no minimise,
// maximise or close box and no system menu.
class AboutDialog : public QDialog {
    Q_OBJECT
public:
    explicit AboutDialog(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
