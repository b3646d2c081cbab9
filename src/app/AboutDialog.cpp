/*
 * Builds a frameless modal box of fixed size that supplies its own caption bar and border. The
 * constructor computes every position once, without a layout, from the outer size it fixes first
 * and the height of the caption bar. The single button accepts the dialog, and painting then adds
 * the border.
 */
#include "app/AboutDialog.h"

#include "app/MainWindow.h"
#include "platform/CaptionBar.h"
#include "platform/SystemColors.h"
#include "platform/Twips.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>

AboutDialog::AboutDialog(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(tr("About"));
    setModal(true);
    setFixedSize(Twips(4665, this), Twips(4170, this));
    setAutoFillBackground(true);
    QPalette pal = StandardPalette();  // its own green, with black texts on any theme
    pal.setColor(QPalette::Window, QColor(0x80, 0xFF, 0x80));
    setPalette(pal);

    // The outer size holds the caption; the controls stand below it, as in a client area.
    auto* bar = new CaptionBar(windowTitle(), this);
    const int barHeight = bar->sizeHint().height() + 6;
    // One pixel stays free at the top and on both sides; child widgets paint over their parent, so
    // a full-width bar would hide the border.
    bar->setGeometry(1, 1, width() - 2, barHeight);

    auto* caption = new QLabel(kMainCaption, this);
    caption->setObjectName(QStringLiteral("Label1"));
    caption->setAlignment(Qt::AlignCenter);
    caption->setAutoFillBackground(true);
    QPalette capPal = caption->palette();
    capPal.setColor(QPalette::Window, QColor(0xC0, 0xFF, 0xC0));
    capPal.setColor(QPalette::WindowText, Qt::black);
    caption->setPalette(capPal);
    QFont capFont = caption->font();
    capFont.setPointSizeF(capFont.pointSizeF() + 1);
    capFont.setBold(true);
    caption->setFont(capFont);
    const int w = width();
    caption->setGeometry(Twips(240, this), barHeight + Twips(240, this), w - 2 * Twips(240, this),
                         Twips(480, this));

    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("Image1"));
    const QPixmap pixmap(QStringLiteral(":/about/qorv95.png"));
    icon->setPixmap(pixmap.scaled(64, 64, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    icon->setAlignment(Qt::AlignCenter);
    // Centres the box in the space below the bar, then lifts it by 120 twips. With a height of
    // 278, a bar of 30 and 8 pixels for the lift: 30 + (278 - 30 - 96) / 2 - 8 = 98.
    icon->setGeometry((w - 96) / 2, barHeight + (height() - barHeight - 96) / 2 - Twips(120, this), 96, 96);

    auto* ok = new QPushButton(tr("了解"), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setDefault(true);
    ok->setAutoDefault(true);
    ok->setGeometry(Twips(240, this), height() - Twips(240 + 495, this), Twips(1215, this), Twips(495, this));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

// The frame a window manager would have drawn.
void AboutDialog::paintEvent(QPaintEvent* event)
{
    QDialog::paintEvent(event);
    QPainter p(this);
    p.setPen(palette().color(QPalette::Shadow));
    // A one-pixel pen draws the right and bottom edges just outside the rectangle's size, so
    // without the -1 both would be clipped.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}
