#pragma once

#include "database/LabelDatabase.h"
#include "editors/EditorDialog.h"
#include "layout/SheetCollection.h"

#include <QImage>
#include <QString>
#include <functional>
#include <vector>

class CommonDialogBackend;
class FontCatalogue;
class MessageService;
class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QSpinBox;
class QVBoxLayout;
struct EditorState;

// まとめて印刷: label sets from files and from the label database, in order
// and with copies, on as few pages as the paper takes; a preview of the pages,
// then 印刷 or ＰＤＦ保存 through the caller.
class CollectionDialog : public EditorDialog {
    Q_OBJECT
public:
    struct Entry {
        QString name;  // as the list shows it
        LabelDocument doc;
        int copies = 1;
    };
    struct Actions {
        std::function<void(CollectionDialog&)> print;
        std::function<void(CollectionDialog&)> savePdf;
    };

    // `doc` is the label set now open: a database record takes every field
    // but title, index and spine from it.
    CollectionDialog(QWidget* parent, LabelDocument& doc, EditorState& state, MessageService& messages,
                     CommonDialogBackend& dialogs, const FontCatalogue& fonts, const QString& databasePath,
                     const SheetCollection::Paper& paper, Actions actions);

    bool store() override { return true; }

    // Adds label files, and the label files (*.mdc) of folders; a file that
    // cannot be read is named and left out.
    void addPaths(const QStringList& paths);
    // Adds the database records at these rows of the record list.
    void addRecords(const std::vector<int>& rows);
    void moveUp();
    void moveDown();
    void removeCurrent();
    void setCopies(int copies);  // of the selected set
    void select(int row);
    void setTwoUp(bool on);
    void setZoom(int percent);

    const std::vector<Entry>& entries() const { return m_entries; }
    const QStringList& recordTitles() const { return m_recordTitles; }
    // Every copy of every set, in order.
    std::vector<LabelDocument> sets() const;
    // The name of each of those.
    QStringList setNames() const;
    int perPage() const;
    SheetCollection::Layout composed() const;
    const std::vector<QImage>& shownPages() const { return m_pages; }
    QString notice() const;

    // Label files per folder at most.
    static constexpr int kMaxFolderFiles = 1000;
    static constexpr int kMaxRecords = 100000;

private:
    // The controls the constructor makes and lays out besides the members'.
    struct Controls;
    Controls makeControls();
    void layOut(const Controls& c);
    void connectControls(const Controls& c);
    void chooseFiles();
    void addChosenRecords();
    void loadRecords(const QString& path);
    void refresh(int selected);
    void redraw();

    LabelDocument& m_doc;
    EditorState& m_state;
    MessageService& m_messages;
    CommonDialogBackend& m_dialogs;
    const FontCatalogue& m_fonts;
    SheetCollection::Paper m_paper;
    Actions m_actions;
    std::vector<Entry> m_entries;
    QStringList m_recordTitles;
    std::vector<LabelRecord> m_records;

    QListWidget* m_list = nullptr;
    QListWidget* m_recordList = nullptr;
    QSpinBox* m_copies = nullptr;
    QCheckBox* m_twoUp = nullptr;
    QComboBox* m_zoom = nullptr;
    QLabel* m_info = nullptr;
    QVBoxLayout* m_pageColumn = nullptr;
    std::vector<QImage> m_pages;
};
