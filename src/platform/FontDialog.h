#pragma once

#include "platform/CommonDialog.h"

#include <QDialog>
#include <QString>
#include <QStringList>
#include <optional>

class FontCatalogue;
class QGroupBox;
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

    // The controls, for tests and for the component's scripted answers.
    QLineEdit* faceBox() const { return m_faceBox; }
    QListWidget* faceList() const { return m_faceList; }
    QLineEdit* styleBox() const { return m_styleBox; }
    QListWidget* styleList() const { return m_styleList; }
    QLineEdit* sizeBox() const { return m_sizeBox; }
    QListWidget* sizeList() const { return m_sizeList; }
    QLabel* sampleLabel() const { return m_sample; }
    QLabel* standInNote() const { return m_standInNote; }  // which installed face draws a Windows face
    QPushButton* okButton() const { return m_okButton; }
    QPushButton* cancelButton() const { return m_cancelButton; }
    QPushButton* helpButton() const { return m_helpButton; }  // shown when the flags ask for it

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
    // The size typed, when it is one the dialog hands back.
    std::optional<double> acceptableSize() const;
    void askForHelp();
    // The constructor's steps, in this order.
    void makeBoxes();
    void makeButtons(DialogFlags flags);
    void makeSample();
    void layOut();
    void showStart(const FontChoice& start);
    void connectControls();

    QLineEdit* m_faceBox = nullptr;
    QListWidget* m_faceList = nullptr;
    QLineEdit* m_styleBox = nullptr;
    QListWidget* m_styleList = nullptr;
    QLineEdit* m_sizeBox = nullptr;
    QListWidget* m_sizeList = nullptr;
    QLabel* m_faceLabel = nullptr;
    QLabel* m_styleLabel = nullptr;
    QLabel* m_sizeLabel = nullptr;
    QGroupBox* m_sampleBox = nullptr;
    QLabel* m_sample = nullptr;
    QLabel* m_standInNote = nullptr;
    QPushButton* m_okButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
    QPushButton* m_helpButton = nullptr;

    const FontCatalogue& m_fonts;
    QString m_startSizeText;
    float m_startSize = 0;
    int m_style = 0;  // index into StyleNames()
    QString m_sampleFace;
};
