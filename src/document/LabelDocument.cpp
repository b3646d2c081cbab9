/*
 * Supplies the label set a new document starts from and puts document and editor state back to it.
 * Text fields that DefaultLabelDocument does not assign stay empty.
 */
#include "document/LabelDocument.h"

#include <QDir>

LabelDocument DefaultLabelDocument()
{
    LabelDocument d;
    d.TitleText.clear();
    d.TitleFontName = kDefaultFace;
    d.TitleFontSize = 12;
    d.TitleFontBold = -1;
    d.TitleFontItalic = 0;
    d.TitleAlign = 0;
    d.IndexFontName = kDefaultFace;
    d.IndexFontSize = 9;
    d.IndexAlign = 0;
    d.BaseFontName = kDefaultFace;
    d.BaseFontSize = 9;
    d.BaseFontBold = 0;
    d.BaseFontItalic = 0;
    d.IndexFontBold = 0;
    d.IndexFontItalic = 0;
    d.FrameLineStyle = 3;
    d.SealCount = 1;
    d.TitleOffsetMm = 0.0f;
    d.BaseColor = SystemColor::WindowText;
    d.TitleColor = SystemColor::WindowText;
    d.IndexColor = SystemColor::WindowText;
    d.TitleBackColor = kWhite;
    d.SealShape = 0;
    return d;
}

void ResetToDefaults(LabelDocument& doc, EditorState& state)
{
    // Replacing the whole document also clears texts such as RearTitle and SourceName, so nothing
    // of the previous label set remains.
    doc = DefaultLabelDocument();
    state.FileDialogMode.clear();
    state.CurrentFileName = kNewFileName;
}

QChar PathSeparator() { return QDir::separator(); }
