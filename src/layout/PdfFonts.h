#pragma once

#include <QStringList>

// How the fonts of a PDF were set up.
enum class PdfFontSetup {
    Folders,     // the recorded font folders alone
    Whole,       // the whole configuration (then recorded when no record was valid)
    Fontconfig,  // fontconfig's own start
};

// Before anything asks fontconfig: the font configuration for PDFs of the
// label files. Labels (files, not standard input) whose faces are Windows
// faces with a stand-in the configuration keeps as named, and whose faces
// have every character of their text, get the recorded font folders alone:
// no fallback, alias or default face is asked for, and the PDF comes out
// the same. Everything else gets the whole configuration.
PdfFontSetup PreparePdfFonts(const QStringList& labelFiles);
