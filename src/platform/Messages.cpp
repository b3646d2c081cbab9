/*
 * Shows message boxes and turns the button pressed into a MsgAnswer. One service runs a modal
 * QMessageBox that draws its own caption and frame; the other queues its calls and later plays
 * them into whichever service it is given. A call to the first passes through a check for an
 * ending session, the choice of parent, icon and buttons, and then exec(). The caption bar takes
 * its text and height only when the box is shown, so the title must be set before that.
 */
#include "platform/Messages.h"

#include "platform/CaptionBar.h"
#include "platform/SessionEnding.h"
#include "platform/Twips.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QLayout>
#include <QMessageBox>
#include <QPainter>
#include <cstdio>

namespace {

// A frame of its own with its caption (CaptionBar), as wide as the caption
// needs: QMessageBox sizes itself to its texts as it is shown, before it is on screen.
class CaptionedMessageBox : public QMessageBox {
public:
    explicit CaptionedMessageBox(QWidget* parent) : QMessageBox(parent)
    {
        setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
        // Made with an empty caption, as the title is set after construction; showEvent fills it
        // in. The box owns the bar as its child.
        m_bar = new CaptionBar(QString(), this);
    }

protected:
    void showEvent(QShowEvent* event) override
    {
        m_bar->setText(windowTitle());
        const int barHeight = m_bar->sizeHint().height() + 6;
        if (QLayout* l = layout()) {
            QMargins margins = l->contentsMargins();
            // Adds only the change since the last show, so showing the box again does not push the
            // content further down: a first bar height of 30 adds 30, a later 34 adds 4.
            margins.setTop(margins.top() + barHeight - m_barHeight);
            l->setContentsMargins(margins);
        }
        m_barHeight = barHeight;
        // The base handler fixes the box's size, so the margin must be in place before it and the
        // caption's width checked after it.
        QMessageBox::showEvent(event);
        const int needed = CaptionWidth(windowTitle(), font());
        if (width() < needed)
            setFixedWidth(needed);
    }
    void resizeEvent(QResizeEvent* event) override
    {
        QMessageBox::resizeEvent(event);
        // Leaves one pixel free at the left, top and right for the frame: in a box 300 wide the
        // bar is 298.
        m_bar->setGeometry(1, 1, width() - 2, m_barHeight);
    }
    // The frame a window manager would have drawn.
    void paintEvent(QPaintEvent* event) override
    {
        QMessageBox::paintEvent(event);
        QPainter p(this);
        p.setPen(palette().color(QPalette::Shadow));
        // An outline one pixel wide reaches one pixel past the rectangle's size, so without the -1
        // its right and bottom edges would fall outside the box.
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }

private:
    CaptionBar* m_bar;
    int m_barHeight = 0;
};

}  // namespace

MsgAnswer QtMessageService::show(const QString& text, const QString& title, MsgButtons buttons, MsgIcon icon)
{
    // A session that is ending waits for no answer: the text goes to the
    // standard error, and the answer is the box's cancel.
    if (SessionEnding::Begun()) {
        std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
        return buttons == MsgButtons::YesNo ? MsgAnswer::No
               : buttons == MsgButtons::Ok  ? MsgAnswer::Ok
                                            : MsgAnswer::Cancel;
    }
    CaptionedMessageBox box(m_parent ? m_parent : QApplication::activeWindow());
    box.setWindowTitle(title.isEmpty() ? kAppTitle : title);
    box.setText(text);
    switch (icon) {
    case MsgIcon::None: box.setIcon(QMessageBox::NoIcon); break;
    case MsgIcon::Exclamation: box.setIcon(QMessageBox::Warning); break;
    case MsgIcon::Information: box.setIcon(QMessageBox::Information); break;
    case MsgIcon::Critical: box.setIcon(QMessageBox::Critical); break;
    case MsgIcon::Question: box.setIcon(QMessageBox::Question); break;
    }
    switch (buttons) {
    case MsgButtons::Ok: box.setStandardButtons(QMessageBox::Ok); break;
    case MsgButtons::OkCancel:
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        box.setDefaultButton(QMessageBox::Ok);
        break;
    case MsgButtons::YesNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::Yes);
        break;
    }
    // button() gives null for a button not in the set, so only those present are renamed.
    if (auto* b = box.button(QMessageBox::Ok))
        b->setText(QCoreApplication::translate("QtMessageService", "OK"));
    if (auto* b = box.button(QMessageBox::Cancel))
        b->setText(QCoreApplication::translate("QtMessageService", "キャンセル"));
    if (auto* b = box.button(QMessageBox::Yes))
        b->setText(QCoreApplication::translate("QtMessageService", "はい"));
    if (auto* b = box.button(QMessageBox::No))
        b->setText(QCoreApplication::translate("QtMessageService", "いいえ"));
    switch (box.exec()) {
    case QMessageBox::Ok: return MsgAnswer::Ok;
    case QMessageBox::Yes: return MsgAnswer::Yes;
    case QMessageBox::No: return MsgAnswer::No;
    // Cancel lands here too, along with any result not matched above.
    default:
        return buttons == MsgButtons::YesNo ? MsgAnswer::No
               : buttons == MsgButtons::Ok  ? MsgAnswer::Ok
                                            : MsgAnswer::Cancel;
    }
}

MsgAnswer HeldMessages::show(const QString& text, const QString& title, MsgButtons buttons, MsgIcon icon)
{
    m_held.push_back({text, title, buttons, icon});
    return MsgAnswer::Ok;
}

void HeldMessages::replay(MessageService& to)
{
    // Taken out before the loop, as a modal box runs an event loop in which new calls may be held;
    // those wait for the next replay().
    const std::vector<Held> held = std::move(m_held);
    m_held.clear();
    for (const Held& h : held)
        to.show(h.text, h.title, h.buttons, h.icon);
}
