#pragma once

#include "editors/EditorDialog.h"

#include <QImage>
#include <functional>

class QComboBox;
class QLabel;
class QPushButton;
class QScrollArea;

// frmPreview: the page exactly as the Print command will send it, drawn by
// the print's own routine, at a chosen zoom. "印刷" closes it accepted, and
// the caller prints.
class PrintPreviewDialog : public EditorDialog {
    Q_OBJECT
public:
    // `render` draws the page at a resolution in dots per inch; an empty image
    // when it cannot (the reason then goes in the info line).
    PrintPreviewDialog(QWidget* parent, std::function<QImage(double dpi)> render, const QString& info);

    bool store() override { return true; }
    // Zoom steps in per cent; 100 is full size on this screen.
    static const QList<int>& zooms();
    void setZoom(int percent);
    const QImage& shownPage() const { return m_page; }

private:
    void redraw();

    std::function<QImage(double)> m_render;
    QComboBox* m_zoom = nullptr;
    QLabel* m_pageLabel = nullptr;
    QScrollArea* m_scroll = nullptr;
    QLabel* m_info = nullptr;
    QImage m_page;
};
