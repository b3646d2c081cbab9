#pragma once

#include "document/LabelFile.h"

class MessageService;

// The messages for a label file that could not be read or written.
void ReportLoadFailure(const Failure& failure, MessageService& messages);
// Any other failure: FailureText in a warning.
void ReportFailure(const Failure& failure, MessageService& messages);
// Tells the user once that a file just written went out as UTF-8.
void ReportUtf8File(const QString& path, const TextCodec::FileEncoding& encoding, MessageService& messages);
// Loads the file at `dir` + `name` as the current file and reports any
// failure; true when the label set was replaced. A file that did not load
// leaves the current file as it was, so the next save cannot replace it.
bool LoadAndReport(LabelDocument& doc, EditorState& state, const QString& dir, const QString& name,
                   MessageService& messages);
bool SaveAndReport(const LabelDocument& doc, const EditorState& state, MessageService& messages);
