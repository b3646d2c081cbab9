/*
 * Shows a page image at a chosen zoom and leaves the printing to the caller, who learns from
 * accept or reject whether to go on. Each change of the zoom box calls the render function again
 * at a matching resolution instead of scaling the old image, so text stays sharp. The constructor
 * draws the first page itself, so the function must be ready to use by then.
 */
#include "app/PrintPreviewDialog.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

const QList<int>& PrintPreviewDialog::zooms()
{
    static const QList<int> z = {25, 50, 75, 100, 150, 200};
    return z;
}

PrintPreviewDialog::PrintPreviewDialog(QWidget* parent, std::function<QImage(double)> render, const QString& info)
    : EditorDialog(QStringLiteral("frmPreview"), tr("印刷プレビュー"), parent), m_render(std::move(render))
{
    m_zoom = new QComboBox(this);
    m_zoom->setObjectName(QStringLiteral("cmbZoom"));
    // The number is kept as item data, so setZoom() and redraw() need not read it out of the text.
    for (int z : zooms())
        m_zoom->addItem(QStringLiteral("%1%").arg(z), z);
    auto* zoomLabel = makeLabel(tr("倍率(&Z)"), kEditorYellow);
    zoomLabel->setBuddy(m_zoom);
    m_info = makeLabel(info, kEditorYellow);
    m_info->setObjectName(QStringLiteral("lblInfo"));
    m_info->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    auto* print = makeButton(QStringLiteral("cmdPrint"), tr("印刷(&P)"));
    auto* close = makeButton(QStringLiteral("cmdClose"), tr("閉じる(&C)"));
    connect(print, &QPushButton::clicked, this, &QDialog::accept);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    m_pageLabel = new QLabel(this);
    m_pageLabel->setObjectName(QStringLiteral("lblPage"));
    m_pageLabel->setAlignment(Qt::AlignCenter);
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("scrPage"));
    // The scroll area does not resize its widget by default, so redraw() has to fit the label to
    // each new image.
    m_scroll->setWidget(m_pageLabel);
    m_scroll->setAlignment(Qt::AlignCenter);
    m_scroll->setBackgroundRole(QPalette::Dark);

    auto* top = new QHBoxLayout;
    top->addWidget(zoomLabel);
    top->addWidget(m_zoom);
    top->addSpacing(12);
    top->addWidget(m_info, 1);
    top->addWidget(print);
    top->addWidget(close);
    auto* root = new QVBoxLayout(this);
    root->addLayout(top);
    root->addWidget(m_scroll, 1);
    chainTabOrder({m_zoom, print, close});

    // Connected after the box is filled: the first addItem() already changes the index, and would
    // draw before the page label exists.
    connect(m_zoom, &QComboBox::currentIndexChanged, this, [this] { redraw(); });
    const QRect screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry()
                                                          : QRect(0, 0, 1280, 1024);
    // Leaves 80 pixels of the screen free: the fallback of 1280 by 1024 gives 900 by 944.
    resize(std::min(900, screen.width() - 80), std::min(1000, screen.height() - 80));
    setZoom(50);
    print->setFocus();
}

void PrintPreviewDialog::setZoom(int percent)
{
    const int i = m_zoom->findData(percent);
    if (i < 0)
        return;
    // Setting the same index sends no signal, so the page is redrawn directly. A percentage not in
    // the list was ignored above.
    if (i == m_zoom->currentIndex())
        redraw();
    else
        m_zoom->setCurrentIndex(i);
}

void PrintPreviewDialog::redraw()
{
    const int percent = m_zoom->currentData().toInt();
    const qreal ratio = devicePixelRatioF();
    // Rendered in device pixels: 96 DPI at 50% on a screen of ratio 2 gives 96. Setting the ratio
    // on the pixmap below brings it back to half size.
    const double dpi = logicalDpiY() * percent / 100.0 * ratio;
    m_page = m_render(dpi);
    if (m_page.isNull()) {
        m_pageLabel->setText(tr("このページは表示できません。"));
        m_pageLabel->adjustSize();
        return;
    }
    QPixmap pixmap = QPixmap::fromImage(m_page);
    pixmap.setDevicePixelRatio(ratio);
    m_pageLabel->setPixmap(pixmap);
    m_pageLabel->adjustSize();
}
