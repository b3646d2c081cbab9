// The convert verb: any revision of a label file in, the current one out.
#include "app/Batch.h"

#include "document/LabelFile.h"
#include "document/TextCodec.h"

#include <QFileInfo>

namespace Batch {

int RunConvert(const Args& a)
{
    // Input and output may be the same file here, since Load has finished with the input before
    // SaveLabelFile starts on the output.
    const auto io = TakeInOut(a, {.mayBeInput = true});
    if (!io)
        return kUsage;
    const auto doc = Load(io->in);
    if (!doc)
        return kFailed;
    const QFileInfo info(io->out);
    EditorState state;
    state.CurrentDir = info.absolutePath() + u'/';
    state.CurrentFileName = info.fileName();
    const LabelFile::SaveOutcome outcome = LabelFile::SaveLabelFile(*doc, state);
    if (outcome.failure) {
        PrintError(LabelFile::SaveFailureText(*outcome.failure));
        return kFailed;
    }
    // Only a warning: the file has been saved by now, so the status stays kOk.
    if (outcome.encoding.utf8)
        PrintError(
            QStringLiteral("警告: %1").arg(TextCodec::Utf8NoticeText(state.currentPath(), outcome.encoding)));
    return kOk;
}

}  // namespace Batch
