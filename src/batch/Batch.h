#pragma once
// What the verbs of qorv95-batch share: the parsed command line, messages on
// standard error, loading a label file and writing an output.

#include "document/Failure.h"
#include "document/LabelDocument.h"

#include <QByteArray>
#include <QCommandLineParser>
#include <QString>
#include <QStringList>
#include <optional>

namespace Batch {

enum Exit { kOk = 0, kFailed = 1, kUsage = 2 };

// The command line as a verb sees it.
struct Args {
    const QCommandLineParser& parser;
    QStringList files;  // the positional arguments after the verb
    QString verb;
};

// "qorv95-batch: TEXT" on standard error.
void PrintError(const QString& text);
// "警告: TEXT", for PrintError.
QString WarningText(const QString& text);
// A wrong command line: the text and where the help is; returns kUsage.
int Usage(const QString& text);

// An OUT of "-" is standard output.
bool IsStdout(const QString& path);

// The one input and the one output of a verb that takes exactly those.
struct InOut {
    QString in, out;
};
struct OutRules {
    bool stdoutToo = false;   // "-" writes to standard output
    bool mayBeInput = false;  // OUT may name the input file itself
};
// nullopt after a usage message.
std::optional<InOut> TakeInOut(const Args& a, OutRules rules);

// The text for a label file that did not load: the whole message, also for
// a file of another kind (the program shows "Data File Error." alone).
QString LoadFailureText(const Failure& failure);

// The label set of a file, or nullopt after saying why.
std::optional<LabelDocument> Load(const QString& path);
// A label already read from path (while setting up the fonts): the next
// Load of that path takes it instead of reading the file again.
void KeepLoaded(const QString& path, LabelDocument doc);

// Replaces the file at `path` only when all of `bytes` could be written, or
// writes them to standard output; `what` names the kind of file in messages.
int Write(const QString& path, const QByteArray& bytes, const QString& what);

// One function per verb; each checks its own arguments first.
int RunPdf(const Args& a);
int RunPng(const Args& a);
int RunConvert(const Args& a);
int RunImportAccess(const Args& a);  // BatchImportAccess.cpp

}  // namespace Batch
