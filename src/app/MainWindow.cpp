#include "app/MainWindow.h"

#include "app/PngIcons.h"
#include "app/PreviewCanvas.h"
#include "app/Shutdown.h"
#include "fonts/FontCatalogue.h"
#include "platform/Messages.h"

#include <QApplication>
#include <QCloseEvent>
#include <QIcon>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QScreen>
#include <QScrollArea>
#include <QShowEvent>
#include <QStyle>
#include <QTimer>
#include <QWindow>
#include <algorithm>

MainWindow::MainWindow(LabelDocument& doc, EditorState& state, AppServices& services, QWidget* parent)
    : QMainWindow(parent), m_doc(doc), m_state(state), m_services(services), m_commonDialog(services.dialogs)
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(kMainCaption);
    setWindowIcon(PngIcon({QStringLiteral(":/icons/qorv95.png")}));
    // The sheet at full size in a scroll area: a window smaller than the sheet
    // (a small screen, a large scale factor) scrolls it.
    m_canvas = new PreviewCanvas(m_elements, m_services.fonts);
    m_canvas->setMinimumSize(m_canvas->sizeHint());
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("PreviewScroll"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    QPalette sheet = m_scroll->viewport()->palette();
    sheet.setColor(QPalette::Window, Qt::white);  // only the sheet is white
    m_scroll->viewport()->setPalette(sheet);
    m_scroll->setWidget(m_canvas);
    setCentralWidget(m_scroll);
    connect(m_canvas, &PreviewCanvas::elementClicked, this, &MainWindow::previewElementClicked);

    // Size from the sheet, not from fixed pixels: the whole sheet at full size
    // plus the toolbar's strip on the right; cut to the screen when first shown.
    const QSize canvas = m_canvas->sizeHint();
    move(5, 45);
    resize(canvas.width() + kToolbarWidth, canvas.height() + menuBar()->sizeHint().height());

    setAcceptDrops(true);
    m_clock.start();
    connect(qApp, &QGuiApplication::focusWindowChanged, this, &MainWindow::onFocusWindowChanged);
}

void MainWindow::redrawPreview()
{
    // A message of the layout runs an event loop; nothing in it starts another run.
    if (m_layingOut)
        return;
    m_layingOut = true;
    m_drawn = true;
    RedrawPreview(m_doc, m_elements, m_services.fonts, m_services.messages);
    m_layingOut = false;
    m_canvas->update();
}

void MainWindow::redrawAfterDialog(const QWidget& dialog)
{
    if (m_activation.dialogClosed(dialog.windowHandle()))
        redrawPreview();
}

QRect MainWindow::FirstGeometry(const QSize& wanted, const QRect& available, const QMargins& frame)
{
    const QRect inside = available.marginsRemoved(frame);
    const QSize size = wanted.boundedTo(inside.size()).expandedTo(QSize(1, 1));
    // The client area at 5, 45 of the screen unless the frame would run off it.
    QPoint at(available.left() + 5, available.top() + 45);
    at.setX(std::max(inside.left(), std::min(at.x(), inside.right() + 1 - size.width())));
    at.setY(std::max(inside.top(), std::min(at.y(), inside.bottom() + 1 - size.height())));
    return QRect(at, size);
}

void MainWindow::showEvent(QShowEvent* event)
{
    if (!m_placed && !event->spontaneous()) {
        m_placed = true;
        if (QScreen* s = screen()) {
            // The frame is not known before the window manager has put it on;
            // take the style's title bar and a thin border.
            const int title = style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this);
            const QMargins frame(4, title + 4, 4, 4);
            setGeometry(FirstGeometry(size(), s->availableGeometry(), frame));
        }
    }
    QMainWindow::showEvent(event);
    if (!m_watchingExpose && windowHandle()) {
        m_watchingExpose = true;
        windowHandle()->installEventFilter(this);
    }
}

// The first layout waits until the window is on screen, so that a message it
// shows (a missing face) stands over the main window.
bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Expose && watched == windowHandle() && windowHandle()->isExposed() && !m_drawn &&
        !m_firstLayoutQueued) {
        m_firstLayoutQueued = true;
        QTimer::singleShot(0, this, [this] {
            if (!m_drawn)
                redrawPreview();
        });
    }
    return QMainWindow::eventFilter(watched, event);
}

bool ActivationTracker::IsPassing(const QWindow* window)
{
    if (!window)
        return false;
    const Qt::WindowType type = window->type();
    if (type == Qt::Popup || type == Qt::ToolTip)
        return true;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->windowHandle() == window)
            return qobject_cast<QMessageBox*>(w) || qobject_cast<QMenu*>(w) || w->property(kPassing).toBool();
    return window->property(kPassing).toBool();
}

bool ActivationTracker::focusChanged(const QWindow* now, const QWindow* main, qint64 msecs)
{
    if (now && now != main && IsPassing(now))
        return false;  // the focus stays, as far as returns go, where it was
    const QWindow* before = m_last;
    m_last = now;
    if (now == nullptr) {
        const bool ownLeft = before && before != main;
        m_ownLeftAt = ownLeft ? msecs : -1;
        m_left = ownLeft ? before : nullptr;
        return false;
    }
    const bool closedJustNow = before == nullptr && m_ownLeftAt >= 0 && msecs - m_ownLeftAt < kCloseGapMs;
    const QWindow* from = before ? before : closedJustNow ? m_left : nullptr;
    m_ownLeftAt = -1;
    m_left = nullptr;
    if (now != main) {
        // Another window of the program: whatever closed before is over.
        m_answered = nullptr;
        m_returnedFrom = nullptr;
        return false;
    }
    if (!from || from == main)
        return false;
    if (from == m_answered) {
        m_answered = nullptr;
        return false;
    }
    m_returnedFrom = from;
    return true;
}

bool ActivationTracker::dialogClosed(const QWindow* dialog)
{
    if (dialog && dialog == m_returnedFrom) {
        m_returnedFrom = nullptr;
        return false;
    }
    m_answered = dialog;
    return true;
}

// Redraw when focus comes back from another window of the program, not when
// switching in from another program.
void MainWindow::onFocusWindowChanged(QWindow* now)
{
    const bool back = m_activation.focusChanged(now, windowHandle(), m_clock.elapsed());
    if (back || (now != nullptr && now == windowHandle() && !m_drawn && now->isExposed()))
        redrawPreview();
}

void MainWindow::endSession()
{
    m_endingSession = true;
    close();
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    if (RunQuitSteps(m_doc, m_state, m_services.messages, m_closeDatabase,
                     m_endingSession ? QuitQuestion::Skip : QuitQuestion::Ask))
        event->accept();
    else
        event->ignore();
}

void MainWindow::setCommandHandler(Command command, std::function<void()> handler)
{
    m_handlers[command] = std::move(handler);
}

void MainWindow::runCommand(Command command)
{
    auto it = m_handlers.find(command);
    if (it != m_handlers.end() && it->second)
        it->second();
}

namespace {

QStringList localPaths(const QMimeData* mime)
{
    QStringList paths;
    if (!mime)
        return paths;
    for (const QUrl& url : mime->urls()) {
        if (url.isLocalFile())
            paths << url.toLocalFile();
    }
    return paths;
}

}  // namespace

void MainWindow::dragEnterEvent(QDragEnterEvent* event)
{
    if (m_drop && !localPaths(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event)
{
    const QStringList paths = localPaths(event->mimeData());
    if (!m_drop || paths.isEmpty())
        return;
    event->acceptProposedAction();
    // The drag source waits for the drop to end: open the dialogs afterwards.
    QMetaObject::invokeMethod(
        this, [this, paths] { m_drop(paths); }, Qt::QueuedConnection);
}
