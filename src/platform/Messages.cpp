#include "platform/Messages.h"

#include "platform/SessionEnding.h"
#include "platform/Twips.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QMessageBox>
#include <cstdio>

namespace {

// At least as wide as the caption needs, so the window manager shows it whole:
// QMessageBox sizes itself to its texts as it is shown, before it is on screen.
class CaptionedMessageBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent* event) override
    {
        QMessageBox::showEvent(event);
        const int needed = CaptionWidth(windowTitle(), font());
        if (width() < needed)
            setFixedWidth(needed);
    }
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
    // A message box has a caption and, where the box has a cancel, a close box; the window
    // manager's default decorations would add minimise and maximise.
    Qt::WindowFlags decorations = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (buttons != MsgButtons::YesNo)
        decorations |= Qt::WindowCloseButtonHint;
    box.setWindowFlags(decorations);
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
    const std::vector<Held> held = std::move(m_held);
    m_held.clear();
    for (const Held& h : held)
        to.show(h.text, h.title, h.buttons, h.icon);
}
