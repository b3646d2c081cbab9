/*
 * Gathers label sets from files and database records into one list, previews the composed pages,
 * and leaves printing and PDF saving to the caller's functions. The entry list is the source from
 * which the list widget, the notice and the page images are rebuilt. A change to the entries ends
 * in refresh, which goes on to redraw; a change of zoom or of sets per page goes straight to
 * redraw. While refresh fills the list and the copies box their signals are blocked, so that their
 * handlers do not answer a rebuild as if the user had acted.
 */
#include "app/CollectionDialog.h"

#include "app/PrintPreviewDialog.h"
#include "document/LabelFile.h"
#include "document/NativeName.h"
#include "layout/PrintFailure.h"
#include "layout/PrintSheet.h"
#include "platform/CommonDialog.h"
#include "platform/Messages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

// Lives as long as the constructor runs: makeControls fills it, layOut and connectControls read
// it. Widgets that later methods read or change are class members instead. The pointers own
// nothing; the dialog's widget tree keeps the controls alive.
struct CollectionDialog::Controls {
    QLabel* listLabel = nullptr;
    QLabel* recordLabel = nullptr;
    QLabel* copiesLabel = nullptr;
    QLabel* zoomLabel = nullptr;
    QPushButton* addFiles = nullptr;
    QPushButton* addRecords = nullptr;
    QPushButton* up = nullptr;
    QPushButton* down = nullptr;
    QPushButton* remove = nullptr;
    QPushButton* print = nullptr;
    QPushButton* pdf = nullptr;
    QPushButton* close = nullptr;
    QScrollArea* scroll = nullptr;
};

// The controls must be made before they are laid out and connected. The document, state, messages,
// dialogs and fonts are held by reference and must outlive the dialog; the paper is a copy.
CollectionDialog::CollectionDialog(QWidget* parent, LabelDocument& doc, EditorState& state,
                                   MessageService& messages, CommonDialogBackend& dialogs,
                                   const FontCatalogue& fonts, const QString& databasePath,
                                   const SheetCollection::Paper& paper, Actions actions)
    : EditorDialog(QStringLiteral("frmCollection"), tr("まとめて印刷"), parent), m_doc(doc), m_state(state),
      m_messages(messages), m_dialogs(dialogs), m_fonts(fonts), m_paper(paper), m_actions(std::move(actions))
{
    const Controls c = makeControls();
    layOut(c);
    connectControls(c);
    loadRecords(databasePath);
    resize(1100, 860);
    // Starts at 25 %. If this changes the index, the signal already redraws; the explicit redraw
    // below also covers the case where the index stays the same and no signal comes.
    m_zoom->setCurrentIndex(int(PrintPreviewDialog::zooms().indexOf(25)));
    redraw();
}

// Creates the widgets with names, captions and ranges, and connects nothing. A caption with an &
// needs its setBuddy call, because a QLabel's shortcut moves the focus to its buddy.
CollectionDialog::Controls CollectionDialog::makeControls()
{
    Controls c;
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("lstSets"));
    c.listLabel = makeLabel(tr("印刷するラベル(&L)"), kEditorYellow);
    c.listLabel->setBuddy(m_list);
    m_recordList = new QListWidget(this);
    m_recordList->setObjectName(QStringLiteral("lstRecords"));
    m_recordList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    c.recordLabel = makeLabel(tr("データベースのレコード(&R)"), kEditorYellow);
    c.recordLabel->setBuddy(m_recordList);

    c.addFiles = makeButton(QStringLiteral("cmdAddFiles"), tr("追加(&A)..."));
    c.addRecords = makeButton(QStringLiteral("cmdAddRecords"), tr("レコードを追加(&D)"));
    c.up = makeButton(QStringLiteral("cmdUp"), tr("上へ(&U)"));
    c.down = makeButton(QStringLiteral("cmdDown"), tr("下へ(&W)"));
    c.remove = makeButton(QStringLiteral("cmdDelete"), tr("削除(&X)"));
    m_copies = new QSpinBox(this);
    m_copies->setObjectName(QStringLiteral("spnCopies"));
    // The same limits as the clamp in setCopies; change both together.
    m_copies->setRange(1, 99);
    c.copiesLabel = makeLabel(tr("部数(&N)"), kEditorYellow);
    c.copiesLabel->setBuddy(m_copies);
    m_twoUp = new QCheckBox(tr("1 ページに 2 組(&2)"), this);
    m_twoUp->setObjectName(QStringLiteral("chkTwoUp"));
    // Ticked before connectControls runs, so no redraw starts while m_zoom and m_pageColumn are
    // still null.
    m_twoUp->setChecked(true);
    standInWindowColor(m_twoUp);
    m_zoom = new QComboBox(this);
    m_zoom->setObjectName(QStringLiteral("cmbZoom"));
    // The percentage is kept as item data beside the text: setZoom searches it with findData and
    // redraw reads it with currentData.
    for (int z : PrintPreviewDialog::zooms())
        m_zoom->addItem(QStringLiteral("%1%").arg(z), z);
    c.zoomLabel = makeLabel(tr("倍率(&Z)"), kEditorYellow);
    c.zoomLabel->setBuddy(m_zoom);
    m_info = makeLabel(QString(), kEditorYellow);
    m_info->setObjectName(QStringLiteral("lblInfo"));
    m_info->setWordWrap(true);

    c.print = makeButton(QStringLiteral("cmdPrint"), tr("印刷(&P)"));
    c.pdf = makeButton(QStringLiteral("cmdSavePdf"), tr("ＰＤＦ保存(&S)"));
    c.close = makeButton(QStringLiteral("cmdClose"), tr("閉じる(&C)"));

    // The page widget gets its layout before setWidget, as QScrollArea requires. redraw later adds
    // and removes the page labels through m_pageColumn.
    auto* pages = new QWidget(this);
    m_pageColumn = new QVBoxLayout(pages);
    m_pageColumn->setAlignment(Qt::AlignHCenter);
    c.scroll = new QScrollArea(this);
    c.scroll->setObjectName(QStringLiteral("scrPages"));
    c.scroll->setWidget(pages);
    // Lets the page widget grow and shrink with its layout when redraw swaps the labels.
    c.scroll->setWidgetResizable(true);
    c.scroll->setBackgroundRole(QPalette::Dark);

    return c;
}

// The sets and records with their buttons on the left, the pages on the right.
void CollectionDialog::layOut(const Controls& c)
{
    auto* setButtons = new QGridLayout;
    setButtons->addWidget(c.addFiles, 0, 0);
    setButtons->addWidget(c.remove, 0, 1);
    setButtons->addWidget(c.up, 1, 0);
    setButtons->addWidget(c.down, 1, 1);
    setButtons->addWidget(c.copiesLabel, 2, 0);
    setButtons->addWidget(m_copies, 2, 1);
    // The set list and the record list share the spare height 2 to 1.
    auto* left = new QVBoxLayout;
    left->addWidget(c.listLabel);
    left->addWidget(m_list, 2);
    left->addLayout(setButtons);
    left->addWidget(c.recordLabel);
    left->addWidget(m_recordList, 1);
    left->addWidget(c.addRecords);
    left->addWidget(m_twoUp);
    left->addWidget(m_info);
    auto* zoomRow = new QHBoxLayout;
    zoomRow->addWidget(c.zoomLabel);
    zoomRow->addWidget(m_zoom);
    zoomRow->addStretch(1);
    zoomRow->addWidget(c.print);
    zoomRow->addWidget(c.pdf);
    zoomRow->addWidget(c.close);
    auto* right = new QVBoxLayout;
    right->addLayout(zoomRow);
    right->addWidget(c.scroll, 1);
    auto* root = new QHBoxLayout(this);
    // With stretch 0 against 1, extra width goes to the pages.
    root->addLayout(left, 0);
    root->addLayout(right, 1);
    // Set by hand because Qt would otherwise follow the order of creation, in which the record
    // list comes second instead of after the copies box.
    chainTabOrder({m_list, c.addFiles, c.remove, c.up, c.down, m_copies, m_recordList, c.addRecords, m_twoUp,
                   m_zoom, c.print, c.pdf, c.close});
}

// The lambdas capture `this` and not `c`, which is gone once the constructor returns.
void CollectionDialog::connectControls(const Controls& c)
{
    connect(c.addFiles, &QPushButton::clicked, this, [this] { chooseFiles(); });
    connect(c.addRecords, &QPushButton::clicked, this, [this] { addChosenRecords(); });
    connect(c.up, &QPushButton::clicked, this, [this] { moveUp(); });
    connect(c.down, &QPushButton::clicked, this, [this] { moveDown(); });
    connect(c.remove, &QPushButton::clicked, this, [this] { removeCurrent(); });
    connect(m_copies, &QSpinBox::valueChanged, this, [this](int n) { setCopies(n); });
    // Brings the copies box to the newly selected set; the row is -1 when nothing is selected.
    // Without the blocker, setValue would report back to setCopies as if the user had typed the
    // number.
    connect(m_list, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0 && size_t(row) < m_entries.size()) {
            const QSignalBlocker quiet(m_copies);
            m_copies->setValue(m_entries[size_t(row)].copies);
        }
    });
    connect(m_twoUp, &QCheckBox::toggled, this, [this] { redraw(); });
    connect(m_zoom, &QComboBox::currentIndexChanged, this, [this] { redraw(); });
    // Calling an empty std::function throws, so the test lets a caller leave an action out. The
    // action receives the dialog and can read sets(), setNames() and composed() from it.
    connect(c.print, &QPushButton::clicked, this, [this] {
        if (m_actions.print)
            m_actions.print(*this);
    });
    connect(c.pdf, &QPushButton::clicked, this, [this] {
        if (m_actions.savePdf)
            m_actions.savePdf(*this);
    });
    connect(c.close, &QPushButton::clicked, this, &QDialog::reject);
}

// Runs once, from the constructor. m_records, m_recordTitles and the rows of m_recordList grow
// together, so one index means the same record in each; addRecords relies on this. A failure
// midway is told, and the records read before it stay.
void CollectionDialog::loadRecords(const QString& path)
{
    // No database beside the program is no records, without a word.
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return;
    auto db = LabelDatabase::open(path);
    auto fail = [this](const Failure& f) {
        m_messages.show(tr("データベースのレコードを読めませんでした。\n%1").arg(FailureText(f)), QString(),
                        MsgButtons::Ok, MsgIcon::Exclamation);
    };
    if (!db) {
        fail(db.error());
        return;
    }
    LabelDatabase& base = **db;
    if (auto first = base.moveFirst(); !first) {
        fail(first.error());
        return;
    }
    // The position must rise with each step, so a database that stays on a record or goes back
    // ends the loop instead of repeating rows. Starting at -1 lets position 0 through.
    qsizetype last = -1;
    while (base.hasCurrent() && base.currentPosition() > last && m_records.size() < size_t(kMaxRecords)) {
        last = base.currentPosition();
        const auto record = base.readCurrent();
        if (!record) {
            fail(record.error());
            break;
        }
        // A read can succeed and still give no record; such a position is passed over and adds no
        // row.
        if (record->has_value()) {
            m_records.push_back(**record);
            // The list shows the first line of the title, trimmed; the whole title stays in
            // m_records for the label set.
            m_recordTitles.push_back(m_records.back().title.section(u'\n', 0, 0).trimmed());
            m_recordList->addItem(m_recordTitles.back());
        }
        if (auto next = base.moveNext(); !next) {
            fail(next.error());
            break;
        }
    }
}

void CollectionDialog::chooseFiles()
{
    CommonDialog dialog(m_dialogs);
    dialog.DialogTitle = tr("まとめて印刷するラベル");
    dialog.Filter = tr("ﾃﾞｰﾀﾌｧｲﾙ(*.mdc)|*.mdc");
    // Folders may come back as well as files; addPaths expands them.
    dialog.Flags = DialogFlag::OpenMultiSelect | DialogFlag::OpenFolders;
    dialog.FileName = m_state.CurrentDir;
    const DialogResult<QStringList> chosen = dialog.openFiles();
    // A failure is told, a choice goes to addPaths, and a result with neither leaves the list as
    // it was, without a word.
    if (chosen.failed()) {
        m_messages.show(tr("ファイルを選べませんでした。"), QString(), MsgButtons::Ok, MsgIcon::Exclamation);
        return;
    }
    if (chosen.choice())
        addPaths(*chosen.choice());
}

// Works in two passes: folders are first turned into file names, then each file is loaded into a
// document of its own. Failures are collected for one message at the end, so a bad file does not
// stop the others.
void CollectionDialog::addPaths(const QStringList& paths)
{
    QStringList files;
    for (const QString& path : paths) {
        const QFileInfo info(path);
        if (info.isDir()) {
            QDir dir(path);
            // Takes the folder's own files in name order, without its subfolders. The limit counts
            // per folder: of 1200 matching files, the first 1000 are taken.
            const QStringList names = dir.entryList({QStringLiteral("*.mdc"), QStringLiteral("*.MDC")},
                                                    QDir::Files | QDir::Readable, QDir::Name);
            for (int i = 0; i < names.size() && i < kMaxFolderFiles; ++i)
                files.push_back(dir.filePath(names[i]));
        } else {
            files.push_back(path);
        }
    }
    QStringList failed;
    for (const QString& file : files) {
        LabelDocument doc;
        // A path that is not a file gets a Missing failure without calling the loader, and is then
        // reported in the same way as a file that fails to load.
        const LabelFile::LoadOutcome loaded = QFileInfo(file).isFile()
                                                  ? LabelFile::LoadLabelFile(doc, LabelFile::StateFor(file))
                                                  : LabelFile::LoadOutcome(
                                                        Failure{FailureKind::Missing, QString(), QString()});
        if (!loaded) {
            failed.push_back(NativeName::Display(file) + u'\n' + LabelFile::LoadFailureText(loaded.error()));
            continue;
        }
        m_entries.push_back({NativeName::Display(QFileInfo(file).fileName()), std::move(doc), 1});
    }
    // Selects the last entry. With an empty list this is 0 - 1 = -1, no selection. The list is
    // brought up to date before the message appears.
    refresh(int(m_entries.size()) - 1);
    if (!failed.isEmpty())
        m_messages.show(tr("読めないファイルは入れませんでした。\n%1").arg(failed.join(u'\n')), QString(),
                        MsgButtons::Ok, MsgIcon::Exclamation);
}

// Rows outside the record list are skipped, and a row given twice adds two entries.
void CollectionDialog::addRecords(const std::vector<int>& rows)
{
    for (int row : rows) {
        if (row < 0 || size_t(row) >= m_records.size())
            continue;
        const LabelRecord& record = m_records[size_t(row)];
        // The record's fields go into a copy, so the open label set keeps its own title, index and
        // spine.
        LabelDocument doc = m_doc;
        doc.TitleText = record.title;
        doc.IndexText = record.index;
        doc.RearTitle = record.rear;
        m_entries.push_back({tr("[DB] %1").arg(m_recordTitles[row]), std::move(doc), 1});
    }
    refresh(int(m_entries.size()) - 1);
}

void CollectionDialog::addChosenRecords()
{
    std::vector<int> rows;
    for (const QListWidgetItem* item : m_recordList->selectedItems())
        rows.push_back(m_recordList->row(item));
    // Adds the records in list order, whatever order the selection came in: rows 5, 2, 3 become 2,
    // 3, 5.
    std::sort(rows.begin(), rows.end());
    addRecords(rows);
}

void CollectionDialog::moveUp()
{
    const int row = m_list->currentRow();
    // Covers no selection (-1) and the top row (0) in one test.
    if (row <= 0 || size_t(row) >= m_entries.size())
        return;
    std::swap(m_entries[size_t(row)], m_entries[size_t(row) - 1]);
    // The selection follows the moved set, so repeated clicks carry it further up.
    refresh(row - 1);
}

void CollectionDialog::moveDown()
{
    const int row = m_list->currentRow();
    // Adds 1 to the row because size() - 1 would wrap round on an empty list. With three entries,
    // row 2 gives 3 >= 3 and stays where it is.
    if (row < 0 || size_t(row) + 1 >= m_entries.size())
        return;
    std::swap(m_entries[size_t(row)], m_entries[size_t(row) + 1]);
    refresh(row + 1);
}

void CollectionDialog::removeCurrent()
{
    const int row = m_list->currentRow();
    if (row < 0 || size_t(row) >= m_entries.size())
        return;
    m_entries.erase(m_entries.begin() + row);
    // Keeps the selection near the removed row: with three entries, removing row 2 gives min(2, 1)
    // = 1. Removing the sole entry gives min(0, -1) = -1, no selection.
    refresh(std::min(row, int(m_entries.size()) - 1));
}

// Called by the copies box and open to direct calls. An unchanged count returns before the costly
// rebuild; a count out of range is clamped, so 0 becomes 1.
void CollectionDialog::setCopies(int copies)
{
    const int row = m_list->currentRow();
    if (row < 0 || size_t(row) >= m_entries.size() || m_entries[size_t(row)].copies == copies)
        return;
    m_entries[size_t(row)].copies = std::clamp(copies, 1, 99);
    refresh(row);
}

// Signals stay on here, unlike in refresh, so the handler in connectControls brings the copies box
// along.
void CollectionDialog::select(int row) { m_list->setCurrentRow(row); }

// The toggled signal does the redraw; setting the state the box already has draws nothing.
void CollectionDialog::setTwoUp(bool on) { m_twoUp->setChecked(on); }

// A percentage that is not in the box is ignored. A new index redraws through the signal; the
// current one would emit none, so redraw is called directly.
void CollectionDialog::setZoom(int percent)
{
    const int i = m_zoom->findData(percent);
    if (i >= 0 && i != m_zoom->currentIndex())
        m_zoom->setCurrentIndex(i);
    else if (i >= 0)
        redraw();
}

// Copies of an entry stand next to each other: A with 2 copies and B with 1 give A, A, B. The
// composed places are numbered by this list, not by the rows of m_entries.
std::vector<LabelDocument> CollectionDialog::sets() const
{
    std::vector<LabelDocument> all;
    for (const Entry& e : m_entries)
        for (int i = 0; i < e.copies; ++i)
            all.push_back(e.doc);
    return all;
}

// Walks the entries exactly as sets() does, so an index means the same set in both; change the two
// together.
QStringList CollectionDialog::setNames() const
{
    QStringList names;
    for (const Entry& e : m_entries)
        for (int i = 0; i < e.copies; ++i)
            names.push_back(e.name);
    return names;
}

int CollectionDialog::perPage() const { return m_twoUp->isChecked() ? 2 : 1; }

// Composes afresh from the same inputs as redraw, so the caller works with the layout the preview
// shows.
SheetCollection::Layout CollectionDialog::composed() const
{
    return SheetCollection::Compose(sets(), m_paper, perPage());
}

QString CollectionDialog::notice() const { return m_info->text(); }

// Must follow a change to m_entries, or the list and pages show the old state. With -1 nothing is
// selected and the copies box keeps its number.
void CollectionDialog::refresh(int selected)
{
    {
        // clear() and setCurrentRow() would otherwise emit currentRowChanged in the middle of the
        // rebuild. As the handler stays silent, the copies box is set by hand below.
        const QSignalBlocker quiet(m_list);
        m_list->clear();
        for (const Entry& e : m_entries)
            m_list->addItem(e.copies > 1 ? tr("%1 × %2").arg(e.name).arg(e.copies) : e.name);
        m_list->setCurrentRow(selected);
    }
    if (selected >= 0 && size_t(selected) < m_entries.size()) {
        const QSignalBlocker quiet(m_copies);
        m_copies->setValue(m_entries[size_t(selected)].copies);
    }
    redraw();
}

// Composes the sets once, writes the notice, then replaces the page labels and images. The pages
// are rendered anew on each call, so the cost grows with their number.
void CollectionDialog::redraw()
{
    const std::vector<LabelDocument> all = sets();
    const SheetCollection::Layout layout = SheetCollection::Compose(all, m_paper, perPage());
    QStringList info{tr("%1 組、%2 ページ").arg(all.size()).arg(layout.pages)};
    // Two sets per page were asked for, but the composed layout does not have them.
    if (perPage() == 2 && !layout.twoUp)
        info.push_back(tr("この用紙には 1 ページに 1 組だけ印刷します。"));
    // Numbers count copies, from 1: with A twice and B once, B is number 3.
    for (size_t i = 0; i < layout.places.size(); ++i)
        if (layout.places[i].moved)
            info.push_back(tr("%1 組目は印刷できない余白にかかるため、次のページに移しました。").arg(i + 1));
    m_info->setText(info.join(u'\n'));

    // takeAt hands over the layout item but does not delete its widget; without the first delete,
    // old pages would stay on the screen.
    while (QLayoutItem* item = m_pageColumn->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    m_pages.clear();
    // Screen resolution times zoom: 96 dpi at 25 % gives 24 dpi.
    const double dpi = logicalDpiY() * m_zoom->currentData().toInt() / 100.0;
    for (int page = 0; page < layout.pages; ++page) {
        // Each page on its own: the sets of that page, as the print places them.
        std::vector<LabelDocument> onPage;
        // A one-page layout for this page's sets. Its places and onPage are filled in step, so
        // index i means the same set in both; the page number becomes 0 and the shift is kept.
        SheetCollection::Layout part;
        part.pages = 1;
        part.twoUp = layout.twoUp;
        for (size_t i = 0; i < all.size(); ++i)
            if (layout.places[i].page == page) {
                onPage.push_back(all[i]);
                part.places.push_back({0, layout.places[i].shiftMm, false});
            }
        // A page that fails becomes a null image and then a line of text, while the other pages
        // are still drawn.
        QImage image =
            Printed([&] {
                return RenderPageImage([&](PrinterSurface& s) { SheetCollection::Print(onPage, part, s); },
                                       m_fonts, m_paper.sizeMm, m_paper.originMm, dpi);
            }).valueOr(QImage());
        auto* label = new QLabel;
        label->setObjectName(QStringLiteral("lblPage%1").arg(page + 1));
        if (image.isNull())
            label->setText(tr("このページは表示できません。"));
        else
            label->setPixmap(QPixmap::fromImage(image));
        label->setFrameShape(QFrame::Box);
        m_pageColumn->addWidget(label, 0, Qt::AlignHCenter);
        // A null image is stored too, so that m_pages[n] stays the image of page n.
        m_pages.push_back(std::move(image));
    }
}
