// Stands in for a second copy of the program: opens the label database
// through the dialog and presses "データベース追加" the given number of times.
// With a fourth argument, it prints "ready" once the file is open and waits
// until a file of that name exists, so that two adders start together.
// Exits with the number of messages that were shown.
#include "database/DataBaseDialog.h"
#include "support/Scripted.h"

#include <QApplication>
#include <QFileInfo>
#include <QThread>
#include <cstdio>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 4 && argc != 5)
        return 100;
    const QString path = QString::fromLocal8Bit(argv[1]);
    const QString tag = QString::fromLocal8Bit(argv[2]);
    const int count = QString::fromLocal8Bit(argv[3]).toInt();

    LabelDocument doc = DefaultLabelDocument();
    ScriptedMessages messages;
    messages.answers = {MsgAnswer::No};  // never create the file here
    DataBaseDialog* dialog = DataBaseDialog::Open(doc, messages, path, {});
    if (dialog && argc == 5) {
        std::printf("ready\n");
        std::fflush(stdout);
        const QString go = QString::fromLocal8Bit(argv[4]);
        for (int waited = 0; !QFileInfo::exists(go) && waited < 60000; waited += 1)
            QThread::msleep(1);
    }
    if (dialog) {
        for (int i = 0; i < count; ++i) {
            doc.TitleText = QStringLiteral("%1-%2").arg(tag).arg(i);
            dialog->addRecord();
        }
        delete dialog;
    }
    for (const ShownMessage& m : messages.shown)
        std::fprintf(stderr, "%s\n", m.text.toUtf8().constData());
    return dialog ? int(messages.shown.size()) : 101;
}
