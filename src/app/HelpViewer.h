#pragma once

#include <QDialog>
#include <QObject>
#include <QPointer>
#include <QUrl>

class QTextBrowser;

// The help dialog: the program's manual in a QTextBrowser.
class HelpDialog : public QDialog {
    Q_OBJECT
public:
    HelpDialog(const QUrl& document, QWidget* parent = nullptr);
    QTextBrowser* browser() const { return m_browser; }

private:
    QTextBrowser* m_browser;
};

// F1 in any window of the program opens the help named at start-up, at the
// page a window names in its "helpTopic" property (the font dialog). One help
// window is kept; while a modal dialog is open the help opens above it,
// since a window behind a modal dialog could not be read or closed.
class HelpViewer : public QObject {
    Q_OBJECT
public:
    explicit HelpViewer(const QString& helpFileName, QWidget* mainWindow);
    ~HelpViewer() override;

    // The shipped document that stands for a help file name ("Qorv95.hlp"),
    // in the interface language ("en" or "ja", see InterfaceLanguage()); the
    // Japanese manual for a language it has no translation in.
    static QUrl documentFor(const QString& helpFileName, const QString& language = QStringLiteral("ja"));

    // Opens the help, or brings it to the front; at the page named `topic`
    // (an anchor of the manual) when there is one.
    void showHelp(const QString& topic = QString());
    // Sends F1 to the program's active window, as pressing it would.
    void sendF1();
    HelpDialog* dialog() const { return m_dialog; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QUrl m_document;
    QPointer<QWidget> m_mainWindow;
    QPointer<HelpDialog> m_dialog;
};
