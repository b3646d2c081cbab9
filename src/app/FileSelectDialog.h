#pragma once

#include "document/LabelDocument.h"
#include "platform/FilePattern.h"
#include "platform/Volumes.h"

#include <QDialog>
#include <QList>
#include <QListWidget>
#include <QMap>

class MessageService;
class QComboBox;
class QLineEdit;
class QPushButton;

// Dir1: the path from the root down to the shown directory, then its
// subdirectories. Double-click or Enter opens the entry.
class DirListBox : public QListWidget {
    Q_OBJECT
public:
    using QListWidget::QListWidget;
signals:
    void openRequested(const QString& path);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};

// frmFilesel: chooses the directory and name of the label file, then saves
// or loads it itself, as FileDialogMode says.
class FileSelectDialog : public QDialog {
    Q_OBJECT
public:
    // Over the mounted volumes.
    FileSelectDialog(LabelDocument& doc, EditorState& state, MessageService& messages, QWidget* parent = nullptr);
    // Over the volumes of `volumes`, which must outlive the dialog.
    FileSelectDialog(LabelDocument& doc, EditorState& state, MessageService& messages,
                     const VolumeProvider& volumes, QWidget* parent = nullptr);

    // What the lists show, for tests.
    QString fileListDir() const { return m_fileDir; }
    QString dirListDir() const { return m_dirPath; }
    QString pattern() const { return m_pattern.text(); }
    QStringList fileNames() const;   // as shown
    QStringList dirEntries() const;  // full paths, the shown directory's path first
    QList<Volume> volumes() const { return m_volumes; }
    QString selectedVolume() const;

    // Drive1's selection changed to the volume with this root (as a user choice).
    void chooseVolume(const QString& root);
    // Opens a directory in Dir1, as a double-click would.
    void openDirectory(const QString& path);

protected:
    // Only the buttons and the close box close the dialog: Escape does nothing.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildWindow();
    void buildCaptions();
    void buildNameAndMessage();
    void buildDriveList();
    void buildLists();
    void buildButtons();
    void connectEvents();

    void openingSteps();
    bool setFileDir(const QString& dir);
    bool setDirPath(const QString& dir);
    void fillDirList();
    void fillFileList();
    QString volumeFor(const QString& dir) const;
    void selectVolumeFor(const QString& dir);
    void selectDrive(int index);
    void driveChanged(int index, int depth);
    QString refusalOf(const QString& name) const;
    QString chosenName() const;
    void accepted();

    LabelDocument& m_doc;
    EditorState& m_state;
    MessageService& m_messages;
    const VolumeProvider& m_volumeProvider;
    QList<Volume> m_volumes;
    QMap<QString, QString> m_lastDirOnVolume;
    QString m_fileDir;
    QString m_dirPath;
    FilePattern m_pattern;

    QLineEdit* m_txtFName = nullptr;
    QLineEdit* m_txtMess = nullptr;
    QComboBox* m_drive = nullptr;
    DirListBox* m_dir = nullptr;
    QListWidget* m_file = nullptr;
    QComboBox* m_ext = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_ng = nullptr;
};
