#pragma once

#include "app/Commands.h"
#include "document/LabelDocument.h"
#include "layout/PreviewLayout.h"
#include "platform/CommonDialog.h"
#include "platform/WaitIndicator.h"

#include <QElapsedTimer>
#include <QMainWindow>
#include <functional>
#include <map>

class FontCatalogue;
class MessageService;
class PreviewCanvas;
class QScrollArea;
class QWindow;

// Tells a return to the main window from another window of the program (a
// dialog that closed, the database dialog) from a switch in from another program.
// Message boxes, menus and other passing windows come and go over a window
// without the focus ever leaving it.
class ActivationTracker {
public:
    // Called at every change of the focus window, with the time in ms; true
    // when the main window has just become active coming from an own window.
    bool focusChanged(const QWindow* now, const QWindow* main, qint64 msecs);

    // The caller lays the preview out for the closing of `dialog` itself, so
    // the focus coming back from it is no new return. False when it already
    // came back and the layout has run for it.
    bool dialogClosed(const QWindow* dialog);

    // Message boxes (the quit question among them), menus, pop-ups and windows
    // with the property kPassing set.
    static bool IsPassing(const QWindow* window);
    static constexpr const char* kPassing = kPassingWindowProperty;

    // A closing dialog can hand the focus to nothing first, then to the main window.
    static constexpr qint64 kCloseGapMs = 500;

private:
    const QWindow* m_last = nullptr;
    const QWindow* m_left = nullptr;  // the own window the focus last left for nothing
    qint64 m_ownLeftAt = -1;
    const QWindow* m_answered = nullptr;      // closed, and laid out for by the caller
    const QWindow* m_returnedFrom = nullptr;  // the window of the last return that counted
};

// The caption names the version of the Windows program whose files it reads,
// whatever the version of this one.
inline const QString kMainCaption = QStringLiteral("ﾎﾟﾙｶ･ｽﾀｼﾞｵ QORV95 Ver2.2");

// frmMain: the full-size preview, and the life of the program.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    MainWindow(LabelDocument& doc, EditorState& state, AppServices& services, QWidget* parent = nullptr);

    // Lays the sheet out again from the document and repaints.
    void redrawPreview();
    // After a modal dialog of the program has closed (still alive): lays the
    // sheet out unless the focus coming back has done it; either way once.
    void redrawAfterDialog(const QWidget& dialog);

    const PreviewElements& previewElements() const { return m_elements; }
    PreviewCanvas* canvas() const { return m_canvas; }
    LabelDocument& document() { return m_doc; }
    EditorState& editorState() { return m_state; }
    MessageService& messages() { return m_services.messages; }
    const FontCatalogue& fonts() const { return m_services.fonts; }
    AppServices& services() { return m_services; }
    // The main window's common-dialog component (printer set-up, CSV files).
    CommonDialog& commonDialog() { return m_commonDialog; }

    // Each subsystem installs the handlers of its commands; a command with no
    // handler does nothing.
    void setCommandHandler(Command command, std::function<void()> handler);
    bool hasCommandHandler(Command command) const { return m_handlers.count(command) != 0; }
    void runCommand(Command command);

    // Files dropped on the window, as local paths.
    void setDropHandler(std::function<void(const QStringList&)> handler) { m_drop = std::move(handler); }

    // Closes the window through the quit steps without the question: the
    // session is ending (logout, shutdown, SIGTERM).
    void endSession();

    // Closes the modeless database dialog, if one is open (quit steps).
    void setDatabaseDialogCloser(std::function<void()> closer) { m_closeDatabase = std::move(closer); }

    // The first place and size of the client area: `wanted` cut to the
    // screen's available area less the window manager's frame.
    static QRect FirstGeometry(const QSize& wanted, const QRect& available, const QMargins& frame);

    // Width kept free at the right edge for the toolbar.
    static constexpr int kToolbarWidth = 62;

signals:
    void previewElementClicked(const QString& name);

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void onFocusWindowChanged(QWindow* now);

    LabelDocument& m_doc;
    EditorState& m_state;
    AppServices& m_services;
    CommonDialog m_commonDialog;
    std::map<Command, std::function<void()>> m_handlers;
    PreviewElements m_elements = PreviewElements::DesignState();
    PreviewCanvas* m_canvas = nullptr;
    QScrollArea* m_scroll = nullptr;
    std::function<void()> m_closeDatabase;
    std::function<void(const QStringList&)> m_drop;
    bool m_drawn = false;
    bool m_firstLayoutQueued = false;
    bool m_layingOut = false;
    bool m_watchingExpose = false;
    bool m_placed = false;
    bool m_endingSession = false;
    ActivationTracker m_activation;
    QElapsedTimer m_clock;
};
