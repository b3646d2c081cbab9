#pragma once

#include "tracks/CdDisc.h"

#include <QGroupBox>
#include <functional>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The CD part of the track import: the drive (or an image), 読込, the disc
// ID, the CD-Text language, and the MusicBrainz lookup with its server.
// Reading and looking up go through the functions the program gives, which
// run them off the window thread and say their failures.
class CdImportPanel : public QGroupBox {
    Q_OBJECT
public:
    struct Actions {
        std::function<std::optional<Tracks::Cd::Disc>(const QString& source)> read;
        std::function<std::optional<Tracks::TrackList>(const QString& server, const QString& discId)> lookUp;
        std::function<QString()> chooseImage;  // empty when the user cancelled
        std::function<void(const Tracks::TrackList&, const QString& source)> show;
    };

    CdImportPanel(const QStringList& drives, const QString& server, bool english, Actions actions,
                  QWidget* parent = nullptr);

    // Reads the drive or image now, as 読込 does.
    void readSource(const QString& source);
    QString server() const;
    static QString ImageItemText();

private:
    void read();
    void showBlock();
    void lookUp();

    Actions m_actions;
    bool m_english;
    std::optional<Tracks::Cd::Disc> m_disc;
    QString m_source;
    QComboBox* m_cmbDrive = nullptr;
    QPushButton* m_cmdRead = nullptr;
    QLabel* m_lblDiscId = nullptr;
    QComboBox* m_cmbLanguage = nullptr;
    QPushButton* m_cmdLookup = nullptr;
    QLineEdit* m_txtServer = nullptr;
};
