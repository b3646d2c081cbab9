/*
 * Keeps the windows alive during a long wait while holding back the user's input. The first
 * waiting() call installs an application-wide event filter and the wait cursor; repeated calls
 * process events and, from kDialogAfterMs on, show a dialog with a cancel button. finished()
 * undoes this and hands the held input on in its original order. The caller has to keep calling
 * waiting() and stop when it returns false.
 */
#include "platform/WaitIndicator.h"

#include "platform/SessionEnding.h"

#include <QApplication>
#include <QCloseEvent>
#include <QInputEvent>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>

namespace {

int g_waiting = 0;  // indicators between their first waiting() and finished()

// Hands the held input on once no message of the wait is open any more.
void replay(std::vector<std::function<void()>> held, const QPointer<QWidget>& modalBefore)
{
    if (held.empty())
        return;
    // Tries again every 50 ms while a modal window other than the one from before the wait is up,
    // so held clicks and keys don't land in the middle of it.
    if (QApplication::activeModalWidget() != modalBefore.data()) {
        QTimer::singleShot(50, qApp, [held = std::move(held), modalBefore]() mutable {
            replay(std::move(held), modalBefore);
        });
        return;
    }
    for (auto& deliver : held)
        deliver();
}

}  // namespace

QtWaitIndicator::QtWaitIndicator(QWidget* parent) : m_parent(parent) {}

QtWaitIndicator::~QtWaitIndicator()
{
    if (m_active)
        finished();
}

QProgressDialog* QtWaitIndicator::dialog() const
{
    return m_dialog && m_dialog->isVisible() ? m_dialog.get() : nullptr;
}

bool QtWaitIndicator::AnyWaiting() { return g_waiting > 0; }

bool QtWaitIndicator::waiting(int waitedMs)
{
    // A session that is ending waits for nothing.
    if (SessionEnding::Begun())
        return false;
    if (!m_active) {
        m_active = true;
        ++g_waiting;
        m_cancelled = false;
        m_modalBefore = QApplication::activeModalWidget();
        QApplication::setOverrideCursor(Qt::WaitCursor);
        qApp->installEventFilter(this);
    }
    if (waitedMs >= kDialogAfterMs && !m_dialog && !m_cancelled) {
        m_dialog = std::make_unique<QProgressDialog>(kWaitText, kWaitCancel, 0, 0, m_parent);
        m_dialog->setObjectName(QStringLiteral("dlgWait"));
        m_dialog->setWindowTitle(QApplication::applicationName());
        m_dialog->setWindowModality(Qt::NonModal);  // the other windows' input is held, not refused
        m_dialog->setMinimumDuration(0);
        m_dialog->setAutoReset(false);
        m_dialog->setAutoClose(false);
        // It comes and goes over its window: no return to the main window.
        m_dialog->setProperty(kPassingWindowProperty, true);
        connect(m_dialog.get(), &QProgressDialog::canceled, this, [this] { m_cancelled = true; });
        m_dialog->show();
    }
    if (m_dialog)
        m_dialog->setValue(0);  // keeps the busy bar moving
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    // Read after the events ran, since handling them may have cancelled the wait or begun the
    // session's end.
    return !m_cancelled && !SessionEnding::Begun();
}

void QtWaitIndicator::finished()
{
    if (!m_active)
        return;
    m_active = false;
    --g_waiting;
    // The filter has to go before replay(), or the input handed on would be held again.
    qApp->removeEventFilter(this);
    if (m_dialog) {
        m_dialog->hide();
        // Leaves m_dialog empty at once, so that the next wait makes its own, while the deletion
        // itself waits for the event loop.
        m_dialog.release()->deleteLater();
    }
    QApplication::restoreOverrideCursor();
    replay(std::exchange(m_held, {}), m_modalBefore);
}

bool QtWaitIndicator::eventFilter(QObject* watched, QEvent* event)
{
    if (!watched->isWidgetType())
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    // The wait dialog and its button keep their input, or nobody could cancel.
    if (m_dialog && (widget == m_dialog.get() || m_dialog->isAncestorOf(widget)))
        return false;
    QPointer<QWidget> target(widget);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Wheel: {
        // Qt's event ends with this delivery, so a copy is held; postEvent() takes ownership of
        // what it gets, hence the second clone. The QPointer skips a widget destroyed meanwhile.
        std::shared_ptr<QEvent> copy(event->clone());
        m_held.push_back([target, copy] {
            if (target)
                QCoreApplication::postEvent(target, copy->clone());
        });
        return true;
    }
    case QEvent::ShortcutOverride:
        event->accept();  // the key goes to the widget, and is held there
        return true;
    case QEvent::MouseMove:
    case QEvent::HoverMove:
    case QEvent::HoverEnter:
    case QEvent::HoverLeave:
    case QEvent::ContextMenu: return true;
    case QEvent::Close:
        if (widget->isWindow()) {
            // Refused now and asked again through close() after the wait.
            event->ignore();
            m_held.push_back([target] {
                if (target)
                    target->close();
            });
            return true;
        }
        return false;
    default: return false;
    }
}
