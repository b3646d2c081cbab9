#include "platform/Messages.h"

#include "platform/SessionEnding.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QMessageBox>
#include <cstdio>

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
    QMessageBox box(m_parent ? m_parent : QApplication::activeWindow());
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
