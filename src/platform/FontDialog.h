#pragma once

#include "platform/CommonDialog.h"

#include <QDialog>
#include <QString>
#include <QStringList>

class FontCatalogue;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

// The font dialog of the common-dialog component: face, style and size, each
// a box over a list, and a sample. It opens on the face, size and style it is
// given and hands back exactly what its boxes show, so values the user did
// not touch come back unchanged (a Windows face name included). The label
// stores no underline or strike-out, so there are none.
class FontDialog : public QDialog {
    Q_OBJECT
public:
    FontDialog(const FontCatalogue& fonts, const FontChoice& start, DialogFlags flags, QWidget* parent = nullptr);

    QLineEdit* txtFace = nullptr;
    QListWidget* lstFace = nullptr;
    QLineEdit* txtStyle = nullptr;
    QListWidget* lstStyle = nullptr;
    QLineEdit* txtSize = nullptr;
    QListWidget* lstSize = nullptr;
    QLabel* lblSample = nullptr;
    QLabel* lblStandIn = nullptr;  // which installed face draws a Windows face
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdHelp = nullptr;  // shown when the flags ask for it

    // What the boxes show.
    QString faceName() const;
    float size() const;
    bool bold() const;
    bool italic() const;
    // All four, as the component takes them back.
    FontChoice choice() const;

    // 標準, 斜体, 太字, 太字 斜体: offered for every face, drawn synthetically
    // where the face has no such style, as the preview and the print do.
    static QStringList StyleNames();
    static const QStringList& ListedSizes();
    static constexpr double kDefaultSize = 9;
    // The name of the help page F1 and ヘルプ open.
    static constexpr const char* kHelpTopic = "font";

private:
    void faceEdited(const QString& text);
    void sizeEdited(const QString& text);
    void styleChosen(int row);
    void updateSample();
    void updateStandIn();
    void updateOk();
    bool sizeAcceptable(double* value = nullptr) const;
    void askForHelp();

    const FontCatalogue& m_fonts;
    QString m_startSizeText;
    float m_startSize = 0;
    int m_style = 0;  // index into StyleNames()
    QString m_sampleFace;
};
