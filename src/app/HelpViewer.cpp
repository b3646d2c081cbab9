/*
 * Shows the built-in manual when F1 is pressed. An event filter on the application catches the
 * key, reads the topic from the window it was sent to and passes it to showHelp, which reuses one
 * modeless dialog or, over a modal dialog, runs a temporary one. sendF1 takes the same path by
 * sending a key press of its own. The manual's address is worked out once, when the viewer is
 * constructed.
 */
#include "app/HelpViewer.h"

#include "platform/Localisation.h"
#include "platform/SystemColors.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

// The manuals live in the resources of a static library.
static void initHelpResources() { Q_INIT_RESOURCE(app); }

HelpDialog::HelpDialog(const QUrl& document, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmHelp"));
    setWindowTitle(tr("Qorv95 ヘルプ"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // Closing deletes the dialog, which clears the viewer's QPointer, so the next showHelp builds
    // a new one.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(640, 560);

    m_browser = new QTextBrowser(this);
    m_browser->setObjectName(QStringLiteral("HelpBrowser"));
    m_browser->setOpenExternalLinks(false);
    // The manual's own colours are for a white page: keep it one on a dark desktop too.
    m_browser->setPalette(StandardPalette());
    m_browser->setSource(document);

    auto* close = new QPushButton(tr("閉じる"), this);
    close->setObjectName(QStringLiteral("cmdClose"));
    connect(close, &QPushButton::clicked, this, &QDialog::close);

    auto* top = new QPushButton(tr("目次"), this);
    top->setObjectName(QStringLiteral("cmdHome"));
    connect(top, &QPushButton::clicked, m_browser, &QTextBrowser::home);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(top);
    buttons->addStretch();
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_browser);
    layout->addLayout(buttons);
}

HelpViewer::HelpViewer(const QString& helpFileName, QWidget* mainWindow)
    : QObject(mainWindow), m_document(documentFor(helpFileName, InterfaceLanguage())), m_mainWindow(mainWindow)
{
    qApp->installEventFilter(this);
}

HelpViewer::~HelpViewer()
{
    qApp->removeEventFilter(this);
    // The main window is the dialog's parent and may have deleted it already; the QPointer is then
    // null and the delete does nothing.
    delete m_dialog.data();
}

QUrl HelpViewer::documentFor(const QString& helpFileName, const QString& language)
{
    // The help is shipped inside the program, so it is always found; the
    // Japanese manual is the original, the others are named "<base>.<language>.html".
    initHelpResources();
    const QString base = QFileInfo(helpFileName).completeBaseName();
    if (language != QLatin1String("ja")) {
        // "Qorv95.hlp" with "en" gives "/help/Qorv95.en.html". QFile finds a resource by the ":"
        // prefix, while the URL needs the "qrc:" scheme.
        const QString translated = QStringLiteral("/help/%1.%2.html").arg(base, language);
        if (QFile::exists(QLatin1Char(':') + translated))
            return QUrl(QStringLiteral("qrc:") + translated);
    }
    return QUrl(QStringLiteral("qrc:/help/%1.html").arg(base));
}

void HelpViewer::showHelp(const QString& topic)
{
    QUrl page = m_document;
    if (!topic.isEmpty())
        page.setFragment(topic);
    QWidget* modal = QApplication::activeModalWidget();
    if (qobject_cast<HelpDialog*>(modal))
        return;  // already reading the help
    if (modal) {
        // Opened over a modal dialog: its own help window, closed before going back.
        HelpDialog help(page, modal);
        // This dialog is on the stack, so closing it must not delete it.
        help.setAttribute(Qt::WA_DeleteOnClose, false);
        help.exec();
        return;
    }
    // An open dialog changes page only for a topic; without one the reader keeps their place.
    if (!m_dialog)
        m_dialog = new HelpDialog(page, m_mainWindow);
    else if (!topic.isEmpty())
        m_dialog->browser()->setSource(page);
    m_dialog->show();
    m_dialog->raise();
    m_dialog->activateWindow();
}

void HelpViewer::sendF1()
{
    QWidget* target = QApplication::focusWidget();
    if (!target)
        target = QApplication::activeWindow();
    if (!target)
        target = m_mainWindow;
    if (!target)
        return;
    // sendEvent delivers before it returns, so the events can be locals. The press meets
    // eventFilter first, and if that opens help over a modal dialog, the release is sent only
    // after the help closes.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_F1, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &release);
}

bool HelpViewer::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && watched->isWidgetType()) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_F1 && key->modifiers() == Qt::NoModifier) {
            // The isWidgetType test above makes this cast valid. A window without the property
            // yields an empty topic, which showHelp takes as no particular page.
            const QWidget* window = static_cast<QWidget*>(watched)->window();
            showHelp(window ? window->property("helpTopic").toString() : QString());
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}
