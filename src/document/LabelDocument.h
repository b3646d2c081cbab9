#pragma once

#include <QString>
#include <QtGlobal>

// Colour values as stored: RGB 0x00BBGGRR, or a system-colour reference
// when the top bit is set (index in the low byte).
namespace SystemColor {
constexpr qint32 WindowText = qint32(0x80000008u);        // -2147483640
constexpr qint32 WindowBackground = qint32(0x80000005u);  // -2147483643
constexpr qint32 WindowFrame = qint32(0x80000006u);       // -2147483642
}  // namespace SystemColor

constexpr qint32 kWhite = 0x00FFFFFF;

// The one label set being edited. Field order is the order of the label file.
struct LabelDocument {
    QString TitleText;
    QString TitleFontName;
    qint16 TitleFontSize = 0;
    qint16 TitleFontBold = 0;    // -1 on, 0 off
    qint16 TitleFontItalic = 0;  // -1 on, 0 off
    qint16 TitleAlign = 0;
    QString RearTitle;
    QString IndexText;
    QString IndexFontName;
    qint16 IndexFontSize = 0;
    qint16 IndexAlign = 0;
    QString BaseFontName;
    qint16 BaseFontSize = 0;
    qint16 BaseFontBold = 0;  // 1 on, 0 off
    qint16 BaseFontItalic = 0;
    qint16 IndexFontBold = 0;
    qint16 IndexFontItalic = 0;
    qint16 FrameLineStyle = 0;
    qint16 SealCount = 0;
    float TitleOffsetMm = 0.0f;
    QString DiscTime;
    QString SourceName;
    qint32 BaseColor = 0;
    qint32 TitleColor = 0;
    qint32 IndexColor = 0;
    qint32 TitleBackColor = 0;
    qint16 SealShape = 0;

    bool operator==(const LabelDocument&) const = default;
};

// What belongs to the running program and is not stored in the label file.
struct EditorState {
    QString CurrentDir;  // empty, or a directory ending with the separator
    QString CurrentFileName;
    QString FileDialogMode;  // "保存", "読込" or empty
    QString LineBreak;       // CR LF, set at start-up

    QString currentPath() const { return CurrentDir + CurrentFileName; }
};

inline const QString kDefaultFace = QStringLiteral("ＭＳ Ｐゴシック");
inline const QString kModeSave = QStringLiteral("保存");
inline const QString kModeLoad = QStringLiteral("読込");
inline const QString kBackupFileName = QStringLiteral("backup.mdc");
inline const QString kNewFileName = QStringLiteral("new.mdc");

// The default label set; leaves CurrentDir and LineBreak alone.
void ResetToDefaults(LabelDocument& doc, EditorState& state);
LabelDocument DefaultLabelDocument();

// Directory separator used in CurrentDir.
QChar PathSeparator();
