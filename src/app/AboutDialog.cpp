#include "app/AboutDialog.h"

#include "app/MainWindow.h"
#include "app/Twips.h"
#include "platform/SystemColors.h"

#include <QLabel>
#include <QPushButton>

AboutDialog::AboutDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("About"));
    setModal(true);
    setFixedSize(Twips(4665, this), Twips(4170, this));
    setAutoFillBackground(true);
    QPalette pal = StandardPalette();  // its own green, with black texts on any theme
    pal.setColor(QPalette::Window, QColor(0x80, 0xFF, 0x80));
    setPalette(pal);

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
    caption->setGeometry(Twips(240, this), Twips(240, this), w - 2 * Twips(240, this), Twips(480, this));

    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("Image1"));
    const QPixmap pixmap(QStringLiteral(":/about/qorv95.png"));
    icon->setPixmap(pixmap.scaled(64, 64, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    icon->setAlignment(Qt::AlignCenter);
    icon->setGeometry((w - 96) / 2, (height() - 96) / 2 - Twips(120, this), 96, 96);

    auto* ok = new QPushButton(QStringLiteral("了解"), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setDefault(true);
    ok->setAutoDefault(true);
    ok->setGeometry(Twips(240, this), height() - Twips(240 + 495, this), Twips(1215, this), Twips(495, this));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}
