#pragma once

#include "document/LabelFile.h"

class MessageService;

// The messages for a label file that could not be read or written.
void ReportLoadFailure(const LabelFile::LoadOutcome& outcome, MessageService& messages);
void ReportSaveFailure(const FileWrite::Failure& failure, MessageService& messages);
// Tells the user once that a file just written went out as UTF-8.
void ReportUtf8File(const QString& path, const TextCodec::FileEncoding& encoding, MessageService& messages);
// Loads and reports any failure; true when the label set was replaced.
bool LoadAndReport(LabelDocument& doc, const EditorState& state, MessageService& messages);
bool SaveAndReport(const LabelDocument& doc, const EditorState& state, MessageService& messages);
