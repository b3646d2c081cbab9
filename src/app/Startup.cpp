/*
 * Takes the program from its command line to a filled document and editor state. The arguments
 * become one text, which is split into directory and file name; the defaults are set first, then
 * the named file is loaded over them. A failed load puts the previous names back.
 */
#include "app/Startup.h"

#include "app/FileMessages.h"
#include "app/PngIcons.h"
#include "document/LabelFile.h"

#include <QGuiApplication>
#include <QIcon>

#include "QorvVersion.h"

QString CommandLineText(const QStringList& arguments)
{
    // The program's own name is dropped: "qorv95", "my", "disc.mdc" gives "my disc.mdc", so an
    // unquoted path with single spaces still works.
    QString text = arguments.mid(1).join(u' ');
    qsizetype i = 0;
    while (i < text.size() && (text[i] == u' ' || text[i] == u'\t'))
        ++i;
    return text.mid(i);
}

void SplitCommandLinePath(const QString& text, EditorState& state)
{
    const qsizetype cut = text.lastIndexOf(PathSeparator());
    if (cut < 0) {
        state.CurrentFileName = text;
        return;
    }
    // With "/" as the separator, "/a/b.mdc" gives "/a/" and "b.mdc".
    state.CurrentDir = text.left(cut + 1);
    state.CurrentFileName = text.mid(cut + 1);
}

void RunStartup(LabelDocument& doc, EditorState& state, const QString& commandLine, MessageService& messages)
{
    state.LineBreak = QStringLiteral("\r\n");
    ResetToDefaults(doc, state);
    if (commandLine.isEmpty())
        return;
    // Copied before the split overwrites both names, since the failure path below restores them
    // from here.
    const EditorState before = state;
    SplitCommandLinePath(commandLine, state);
    if (state.CurrentFileName.isEmpty())
        return;
    const auto outcome = LabelFile::LoadLabelFile(doc, state);
    if (outcome.ok())
        return;
    // A file that did not load is not the current file: Save must not replace it.
    state.CurrentDir = before.CurrentDir;
    state.CurrentFileName = before.CurrentFileName;
    const FailureKind kind = outcome.error().kind;
    if (kind == FailureKind::BadVersion || kind == FailureKind::NotAFile)
        ReportLoadFailure(outcome.error(), messages);
}

void NameApplication()
{
    QCoreApplication::setApplicationName(QStringLiteral("Qorv95"));
    QCoreApplication::setApplicationVersion(QStringLiteral(QORV_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral(QORV_APP_ID));  // the menu entry of the window
    QGuiApplication::setWindowIcon(PngIcon({QStringLiteral(":/icons/qorv95.png")}));
}
