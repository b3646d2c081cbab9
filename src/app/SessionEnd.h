#pragma once

#include <QObject>
#include <functional>

class MainWindow;
class QSessionManager;
class QSocketNotifier;

// Logout and shutdown: SIGTERM, SIGHUP and the session manager's request to
// save end the program through the quit steps without the question, so the
// backup is written and the database dialog stores its pending edit. A wait
// under way (the database locked by another program) ends as if cancelled,
// and no message box waits for an answer (SessionEnding). A second signal
// after the quit steps ends the program at once.
class SessionEnd : public QObject {
    Q_OBJECT
public:
    // `quit` runs once the main window has closed; it ends the event loops.
    explicit SessionEnd(MainWindow& window, std::function<void()> quit = {});
    ~SessionEnd() override;

    // How many signals the handlers caught (tests).
    int signalsReceived() const { return m_received; }

private:
    void readSignals();
    void end();
    void finishEnding();

    MainWindow& m_window;
    std::function<void()> m_quit;
    QSocketNotifier* m_notifier = nullptr;
    int m_received = 0;
    int m_lastSignal = 0;
    int m_unwindPolls = 0;
    bool m_ended = false;
    bool m_finished = false;  // the quit steps have run
};
