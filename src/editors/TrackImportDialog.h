#pragma once

#include "editors/EditorDialog.h"
#include "tracks/TrackLabel.h"

struct EditorServices;
class MessageService;
class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QTableView;
struct LabelDocument;

// frmTracks: the tracks read, the total and the disc it fits, what to fill
// and how the index lines look, with a sample of the first lines. "了解"
// fills the chosen fields, "取消" changes nothing.
class TrackImportDialog : public EditorDialog {
    Q_OBJECT
public:
    TrackImportDialog(LabelDocument& doc, Tracks::TrackList list, const QString& sources,
                      const EditorServices& services, QWidget* parent = nullptr);

    bool store() override;

    Tracks::FillChoice fillChoice() const;
    Tracks::LineFormat lineFormat() const;
    // How many lines the sample shows at most.
    static constexpr int kSampleLines = 8;

private:
    void updateSample();
    QCheckBox* makeCheck(const char* name, const QString& caption, bool checked, bool enabled = true);

    LabelDocument& m_doc;
    const Tracks::TrackList m_list;
    MessageService& m_messages;
    QTableView* m_table = nullptr;
    QLabel* m_total = nullptr;
    QCheckBox* m_chkTitle = nullptr;
    QCheckBox* m_chkRear = nullptr;
    QCheckBox* m_chkIndex = nullptr;
    QCheckBox* m_chkTime = nullptr;
    QCheckBox* m_chkSource = nullptr;
    QCheckBox* m_chkNumber = nullptr;
    QCheckBox* m_chkLength = nullptr;
    QCheckBox* m_chkArtist = nullptr;
    QPlainTextEdit* m_sample = nullptr;
};
