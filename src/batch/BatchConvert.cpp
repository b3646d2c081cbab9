// The convert verb: any revision of a label file in, the current one out.
#include "batch/Batch.h"

#include "document/LabelFile.h"
#include "document/TextCodec.h"

#include <QCoreApplication>

namespace Batch {

int RunConvert(const Args& a)
{
    const auto io = TakeInOut(a, {.mayBeInput = true});
    if (!io)
        return kUsage;
    const auto doc = Load(io->in);
    if (!doc)
        return kFailed;
    const EditorState state = LabelFile::StateFor(io->out);
    const LabelFile::SaveOutcome outcome = LabelFile::SaveLabelFile(*doc, state);
    if (!outcome) {
        PrintError(FailureText(outcome.error()));
        return kFailed;
    }
    if (outcome->utf8)
        PrintError(WarningText(TextCodec::Utf8NoticeText(state.currentPath(), *outcome)));
    return kOk;
}

}  // namespace Batch
