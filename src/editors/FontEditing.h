#pragma once

#include "platform/CommonDialog.h"

#include <QObject>
#include <QString>
#include <QtGlobal>
#include <optional>

class CommonDialogBackend;
class FontCatalogue;
class MessageService;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// The platform services an editor needs.
struct EditorServices {
    MessageService& messages;
    const FontCatalogue& fonts;
    CommonDialogBackend& dialogs;
};

// How an element keeps its bold and italic flags.
enum class FlagStyle {
    MinusOne,  // title: -1 on, 0 off; a box is ticked only for -1
    BoxState,  // index, standard text: the box's state, 1 or 0
};

// One element's font fields in the document.
struct FontFields {
    QString& face;
    qint16& size;
    qint16& bold;
    qint16& italic;
    qint32& color;
    qint32* backColor;  // the title only; else the sample stays in the window colour
    FlagStyle flags;
};

// The font part shared by the three font editors: the boxes txtFont, txtSize,
// chkBold and chkItalic, the sample lblSample, "字変更", the colour buttons
// and the dialog's own CMDialog1.
//
// The font is held twice: the boxes, which the user types into, and the
// sample, which changes only at loading, through the font dialog and through
// the colour buttons. "了解" takes face, size and style from the boxes and the
// colours from the sample.
class FontEditing : public QObject {
    Q_OBJECT
public:
    FontEditing(QWidget* dialog, FontFields fields, const EditorServices& services, const QString& colorCaption,
                const QString& backColorCaption = {});

    QLineEdit* txtFont = nullptr;
    QLineEdit* txtSize = nullptr;
    QCheckBox* chkBold = nullptr;
    QCheckBox* chkItalic = nullptr;
    QLabel* lblSample = nullptr;
    QPushButton* cmdModify = nullptr;
    QPushButton* cmdColor = nullptr;
    QPushButton* cmdBColor = nullptr;  // title only
    CommonDialog CMDialog1;

    // The sample from the document: colours, face (a face that cannot be
    // applied is reset in the document at once), size, style.
    void loadSample();
    // The boxes from the document.
    void loadBoxes();

    // The size box as a 16-bit size of at least 1 point; nullopt after telling the user.
    std::optional<qint16> checkedSize();
    // Writes face, size, flags and colours; call only with the value of checkedSize().
    void store(qint16 size);

    // "字変更", "表色変"/"色変更" and "裏色変".
    void changeFont();
    void changeColor(bool background);

    // The sample's working copy.
    QString sampleFace() const { return m_face; }
    double sampleSize() const { return m_size; }
    bool sampleBold() const { return m_bold; }
    bool sampleItalic() const { return m_italic; }
    qint32 sampleColor() const { return m_color; }
    qint32 sampleBackColor() const { return m_backColor; }

    static constexpr double kDefaultSampleSize = 9;

private:
    void setSampleSize(double size);
    void applySample();
    // The size typed, when it is a whole-number size of 1 or more once rounded.
    std::optional<double> typedSize() const;
    void refuseSize();
    void dialogFailed(const QString& text);

    QWidget* m_dialog;
    FontFields m_fields;
    EditorServices m_services;

    QString m_face;
    double m_size = kDefaultSampleSize;
    bool m_bold = false;
    bool m_italic = false;
    qint32 m_color;
    qint32 m_backColor;
};

inline constexpr const char kSampleText[] = QT_TRANSLATE_NOOP("FontEditing", "Sample サンプル");
