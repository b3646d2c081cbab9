#pragma once

#include "document/TranslatedText.h"

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

class QProgressDialog;

// What the user sees while an operation waits for another program (the
// database locked by it) or for a read (the track import's sources): the
// wait cursor at once and, after half a second, a small "待っています…"
// dialog with "キャンセル". Tests script it. Once the session is ending
// (SessionEnding), a wait ends as if cancelled.
class WaitIndicator {
public:
    virtual ~WaitIndicator() = default;
    // Called again and again while waiting, with the time waited so far in
    // ms (0 at the start); false once the user has cancelled.
    virtual bool waiting(int waitedMs) = 0;
    // The operation has its answer, whether it waited or not. Call before any
    // message about it.
    virtual void finished() = 0;

    static constexpr int kDialogAfterMs = 500;
};

// Set on a window that comes and goes over another one (as a message box
// does): the focus moving to it and back is no return to the window below.
inline constexpr const char* kPassingWindowProperty = "qorvPassingWindow";

inline constexpr TranslatedText kWaitText{"QtWaitIndicator",
                                          QT_TRANSLATE_NOOP("QtWaitIndicator", "待っています…")};
inline constexpr TranslatedText kWaitCancel{"QtWaitIndicator", QT_TRANSLATE_NOOP("QtWaitIndicator", "キャンセル")};

// The wait cursor and a QProgressDialog over `parent`. While it waits, input
// meant for the program's other windows is held back, not lost: it reaches
// them once the wait is over and no message of it is open any more.
class QtWaitIndicator : public QObject, public WaitIndicator {
    Q_OBJECT
public:
    explicit QtWaitIndicator(QWidget* parent = nullptr);
    ~QtWaitIndicator() override;

    bool waiting(int waitedMs) override;
    void finished() override;

    // The progress dialog while it is shown, else nullptr (tests).
    QProgressDialog* dialog() const;
    // Whether any of them waits for its operation to finish.
    static bool AnyWaiting();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> m_parent;
    bool m_active = false;
    bool m_cancelled = false;
    QPointer<QWidget> m_modalBefore;  // the modal window the wait started under
    std::unique_ptr<QProgressDialog> m_dialog;
    std::vector<std::function<void()>> m_held;
};
