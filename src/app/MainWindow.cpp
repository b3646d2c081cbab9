#include "app/MainWindow.h"

#include "app/PreviewCanvas.h"
#include "app/Shutdown.h"
#include "platform/FontCatalogue.h"
#include "platform/Messages.h"

#include <QApplication>
#include <QCloseEvent>
#include <QIcon>
#include <QMenuBar>
#include <QMimeData>
#include <QWindow>

MainWindow::MainWindow(LabelDocument& doc, EditorState& state, AppServices& services, QWidget* parent)
    : QMainWindow(parent), m_doc(doc), m_state(state), m_services(services), m_commonDialog(services.dialogs)
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(kMainCaption);
    setWindowIcon(QIcon(QStringLiteral(":/icons/qorv95.png")));
    m_canvas = new PreviewCanvas(m_elements, m_services.fonts, this);
    setCentralWidget(m_canvas);
    connect(m_canvas, &PreviewCanvas::elementClicked, this, &MainWindow::previewElementClicked);

    // Size from the sheet, not from fixed pixels: the whole sheet at full size
    // plus the toolbar's strip on the right.
    const QSize canvas = m_canvas->sizeHint();
    move(5, 45);
    resize(canvas.width() + kToolbarWidth, canvas.height() + menuBar()->sizeHint().height());

    setAcceptDrops(true);
    m_clock.start();
    connect(qApp, &QGuiApplication::focusWindowChanged, this, &MainWindow::onFocusWindowChanged);
}

void MainWindow::redrawPreview()
{
    RedrawPreview(m_doc, m_elements, m_services.fonts, m_services.messages);
    m_drawn = true;
    m_canvas->update();
}

void MainWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (!m_drawn)
        redrawPreview();
}

bool ActivationTracker::focusChanged(const QWindow* now, const QWindow* main, qint64 msecs)
{
    const QWindow* before = m_last;
    m_last = now;
    if (now == nullptr) {
        m_ownLeftAt = (before && before != main) ? msecs : -1;
        return false;
    }
    const bool closedJustNow = before == nullptr && m_ownLeftAt >= 0 && msecs - m_ownLeftAt < kCloseGapMs;
    m_ownLeftAt = -1;
    return now == main && ((before && before != main) || closedJustNow);
}

// Redraw when focus comes back from another window of the program, not when
// switching in from another program.
void MainWindow::onFocusWindowChanged(QWindow* now)
{
    const bool back = m_activation.focusChanged(now, windowHandle(), m_clock.elapsed());
    if (back || (now != nullptr && now == windowHandle() && !m_drawn))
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

QStringList LocalPaths(const QMimeData* mime)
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
    if (m_drop && !LocalPaths(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event)
{
    const QStringList paths = LocalPaths(event->mimeData());
    if (!m_drop || paths.isEmpty())
        return;
    event->acceptProposedAction();
    // The drag source waits for the drop to end: open the dialogs afterwards.
    QMetaObject::invokeMethod(
        this, [this, paths] { m_drop(paths); }, Qt::QueuedConnection);
}
