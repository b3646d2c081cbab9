#include "app/FileMessages.h"

#include "platform/Messages.h"

void ReportLoadFailure(const LabelFile::LoadOutcome& outcome, MessageService& messages)
{
    if (outcome.status == LabelFile::LoadStatus::BadVersion) {
        messages.show(QStringLiteral("Data File Error."), QStringLiteral("Error"), MsgButtons::Ok,
                      MsgIcon::Exclamation);
        return;
    }
    messages.show(LabelFile::LoadFailureText(outcome), QString(), MsgButtons::Ok, MsgIcon::Exclamation);
}

void ReportSaveFailure(const FileWrite::Failure& failure, MessageService& messages)
{
    messages.show(LabelFile::SaveFailureText(failure), QString(), MsgButtons::Ok, MsgIcon::Exclamation);
}

void ReportUtf8File(const QString& path, const TextCodec::FileEncoding& encoding, MessageService& messages)
{
    if (encoding.utf8)
        messages.show(TextCodec::Utf8NoticeText(path, encoding), QString(), MsgButtons::Ok, MsgIcon::Exclamation);
}

bool LoadAndReport(LabelDocument& doc, EditorState& state, const QString& dir, const QString& name,
                   MessageService& messages)
{
    const QString previousDir = state.CurrentDir;
    const QString previousName = state.CurrentFileName;
    state.CurrentDir = dir;
    state.CurrentFileName = name;
    const auto outcome = LabelFile::LoadLabelFile(doc, state);
    if (outcome.ok())
        return true;
    state.CurrentDir = previousDir;
    state.CurrentFileName = previousName;
    ReportLoadFailure(outcome, messages);
    return false;
}

bool SaveAndReport(const LabelDocument& doc, const EditorState& state, MessageService& messages)
{
    const auto outcome = LabelFile::SaveLabelFile(doc, state);
    if (outcome.failure)
        ReportSaveFailure(*outcome.failure, messages);
    else
        ReportUtf8File(state.currentPath(), outcome.encoding, messages);
    return outcome.ok();
}
