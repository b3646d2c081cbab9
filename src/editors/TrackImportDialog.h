#pragma once

#include "editors/EditorDialog.h"
#include "tracks/TrackLabel.h"

#include <functional>

struct EditorServices;
class MessageService;
class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QTableView;
struct LabelDocument;

// How the card would set an index: the first line not wholly on it at a
// size, -1 when none. The card's own line layout, out of this folder's reach.
struct TrackIndexMeasure {
    std::function<int(const QString& text, qint16 size)> firstCut;
    qint16 largest = 0;  // no larger size is tried
};

// frmTracks: the tracks read, the total and the disc it fits, what to fill
// and how the index lines look, with a sample of the first lines. The
// encoding, the disc and the release, where the source leaves a choice, read
// the sources again through `reread`. "了解" fills the chosen fields, "取消"
// changes nothing.
class TrackImportDialog : public EditorDialog {
    Q_OBJECT
public:
    // The sources read again with other options; nullopt when the user
    // cancelled the wait or the read failed (and was said).
    using Reread = std::function<std::optional<Tracks::TrackList>(const Tracks::ReadOptions&)>;

    using IndexMeasure = TrackIndexMeasure;

    TrackImportDialog(LabelDocument& doc, Tracks::TrackList list, const QString& sources,
                      const EditorServices& services, QWidget* parent = nullptr, Reread reread = {},
                      IndexMeasure measure = {}, QWidget* head = nullptr);

    // Another list in place of the one shown (the CD read again, a lookup's release).
    void replaceList(Tracks::TrackList list, const QString& sources);

    // The list "了解" fills from: the hidden track first when it is ticked.
    Tracks::TrackList chosenList() const;
    // "Disc 1: 題名 — 17 曲 46:27".
    static QString DiscText(const Tracks::DiscInfo& disc);

    bool store() override;

    Tracks::FillChoice fillChoice() const;
    Tracks::LineFormat lineFormat() const;
    // How many lines the sample shows at most.
    static constexpr int kSampleLines = 8;

private:
    void updateSample();
    void updateFit();
    void collectOutside();
    void updateChoices();
    void showList();
    void readAgain(const Tracks::ReadOptions& options);
    QCheckBox* makeCheck(const char* name, const QString& caption, bool checked, bool enabled = true);
    // A pale note that wraps, empty until something is to be said.
    QLabel* makeNote(const char* name);
    // The constructor's steps, in this order.
    void makeTable(const QString& sources);
    void makeChoices();
    void makeFillChecks();
    void makeSample(const EditorServices& services);
    void layOut(QWidget* head);
    void connectControls();

    LabelDocument& m_doc;
    Tracks::TrackList m_read;  // as read
    Tracks::TrackList m_list;  // as shown: with the hidden track when ticked
    Reread m_reread;
    Tracks::ReadOptions m_options;
    QComboBox* m_cmbEncoding = nullptr;
    QComboBox* m_cmbDisc = nullptr;
    QComboBox* m_cmbRelease = nullptr;
    QCheckBox* m_chkHidden = nullptr;
    QLabel* m_skipped = nullptr;
    QLabel* m_lblSource = nullptr;
    QLabel* m_lblEncoding = nullptr;
    QLabel* m_lblDisc = nullptr;
    QLabel* m_lblRelease = nullptr;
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
    IndexMeasure m_measure;
    Tracks::IndexSize m_fit;         // the size the index would take to fit
    int m_cutAtOwnSize = -1;         // the first line cut at the label's size
    QCheckBox* m_chkFit = nullptr;   // 全曲が入るように文字を小さくする
    QLabel* m_lblFit = nullptr;      // the size chosen, and what is cut
    QLabel* m_lblAlbums = nullptr;   // tracks of several albums
    QLabel* m_lblWindows = nullptr;  // characters Windows will not read
    QStringList m_outsideTitles, m_outsideArtists, m_outsideAlbum;
    bool m_outsideStale = true;  // the list changed since they were looked for
};
