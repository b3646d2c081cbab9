/*
 * Draws a caption in the highlight colours and moves its window while the left button is held.
 */
#include "platform/CaptionBar.h"

#include <QMouseEvent>

CaptionBar::CaptionBar(const QString& caption, QWidget* window) : QLabel(caption, window), m_window(window)
{
    setObjectName(QStringLiteral("CaptionBar"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    // Setting a role without a group changes all groups, so the caption keeps its active colours
    // when the window is inactive.
    pal.setColor(QPalette::Window, pal.color(QPalette::Active, QPalette::Highlight));
    pal.setColor(QPalette::WindowText, pal.color(QPalette::Active, QPalette::HighlightedText));
    setPalette(pal);
    QFont f = font();
    f.setBold(true);
    setFont(f);
    setIndent(6);
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

void CaptionBar::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_dragging = true;
    m_grab = event->globalPosition();
    m_from = m_window->pos();
}

void CaptionBar::mouseMoveEvent(QMouseEvent* event)
{
    // Measured from the press in global coordinates, since the bar moves with the window: from
    // (40, 40), a pointer going from (100, 100) to (130, 90) gives (70, 30).
    if (m_dragging)
        m_window->move(m_from + (event->globalPosition() - m_grab).toPoint());
}

void CaptionBar::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_dragging = false;
}
