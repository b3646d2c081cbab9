#pragma once

#include "document/LabelDocument.h"

#include <QStringList>
#include <optional>

// How the fonts of a PDF were set up.
enum class PdfFontSetup {
    Folders,     // the recorded font folders alone
    Whole,       // the whole configuration (then recorded when no record was valid)
    Recorded,    // no record was valid: the whole configuration read and recorded, the folders drawn with
    Fontconfig,  // fontconfig's own start
};

// Before anything asks fontconfig: the font configuration for PDFs of the
// label files. Labels (files, not standard input) whose faces are Windows
// faces with a stand-in the configuration keeps as named, and whose faces
// have every character of their text, get the recorded font folders alone:
// no fallback, alias or default face is asked for, and the PDF comes out
// the same. Everything else gets the whole configuration. A single label
// read on the way is handed over in `loaded`, so that it is not read twice.
// Where no record is valid, the whole configuration is read and the record
// made from it, and the labels are drawn as a later run will draw them;
// the record is written by WritePdfFontRecord, once the output is.
PdfFontSetup PreparePdfFonts(const QStringList& labelFiles, std::optional<LabelDocument>* loaded = nullptr);

// After the output (whether or not it could be written: the fonts were read
// all the same): writes the record PreparePdfFonts made, if it made one.
bool WritePdfFontRecord();
