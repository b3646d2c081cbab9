/*
 * Turns the outcome of reading or writing a label file into message boxes. The two AndReport
 * functions do the file work and pass its result to the smaller reporting functions, so a caller
 * need not show anything itself.
 */
#include "app/FileMessages.h"

#include "platform/Messages.h"

void ReportLoadFailure(const Failure& failure, MessageService& messages)
{
    if (failure.kind == FailureKind::BadVersion) {
        messages.show(DataFileErrorText(), ErrorTitleText(), MsgButtons::Ok, MsgIcon::Exclamation);
        return;
    }
    ReportFailure(failure, messages);
}

void ReportFailure(const Failure& failure, MessageService& messages)
{
    messages.show(FailureText(failure), QString(), MsgButtons::Ok, MsgIcon::Exclamation);
}

void ReportUtf8File(const QString& path, const TextCodec::FileEncoding& encoding, MessageService& messages)
{
    if (encoding.utf8)
        messages.show(TextCodec::Utf8NoticeText(path, encoding), QString(), MsgButtons::Ok, MsgIcon::Exclamation);
}

bool LoadAndReport(LabelDocument& doc, EditorState& state, const QString& dir, const QString& name,
                   MessageService& messages)
{
    // LoadLabelFile takes the file's location from the state, so the new names must be in place
    // before the call. The old ones are kept here and put back on failure, before the message is
    // shown.
    const QString previousDir = state.CurrentDir;
    const QString previousName = state.CurrentFileName;
    state.CurrentDir = dir;
    state.CurrentFileName = name;
    const auto outcome = LabelFile::LoadLabelFile(doc, state);
    if (outcome.ok())
        return true;
    state.CurrentDir = previousDir;
    state.CurrentFileName = previousName;
    ReportLoadFailure(outcome.error(), messages);
    return false;
}

bool SaveAndReport(const LabelDocument& doc, const EditorState& state, MessageService& messages)
{
    // On success the result carries the encoding used, which decides whether the UTF-8 notice
    // appears.
    const auto outcome = LabelFile::SaveLabelFile(doc, state);
    if (!outcome)
        ReportFailure(outcome.error(), messages);
    else
        ReportUtf8File(state.currentPath(), *outcome, messages);
    return outcome.ok();
}
