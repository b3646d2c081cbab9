/*
 * Shows a track list, lets the user choose what to fill from it and how, and applies it to the
 * document in store. m_read is the list as it was read; m_list is the one shown and applied, with
 * the hidden track in front if that is ticked. A new encoding, disc or release goes through
 * readAgain, which replaces m_read and has updateChoices and showList rebuild the controls. From
 * there updateSample redraws the sample and notes, and updateFit works out the font size that
 * fillChoice hands on.
 */
#include "editors/TrackImportDialog.h"

#include "document/LabelDocument.h"
#include "document/TextCodec.h"
#include "editors/FontEditing.h"
#include "fonts/FontCatalogue.h"
#include "platform/Messages.h"

#include <QAbstractTableModel>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTextCursor>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

// The tracks as rows, without copying them into items: a list may hold thousands.
class TrackModel : public QAbstractTableModel {
public:
    // The list changed under the view (another encoding, disc or release).
    void reset()
    {
        // The list already has its new contents when this runs; the two calls make the view drop
        // what it knew and ask for rows and texts again.
        beginResetModel();
        endResetModel();
    }

    // Only a reference is kept, so the list object must live as long as the model is in use. A new
    // list is assigned into that same object, followed by reset().
    explicit TrackModel(const Tracks::TrackList& list, QObject* parent) : QAbstractTableModel(parent), m_list(list)
    {}

    int rowCount(const QModelIndex& parent) const override
    {
        // Rows of a table have no children, so a valid parent gets a count of 0; only the root has
        // the tracks.
        return parent.isValid() ? 0 : int(m_list.tracks.size());
    }
    int columnCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : 4; }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid())
            return {};
        const Tracks::Track& t = m_list.tracks[std::size_t(index.row())];
        if (role == Qt::TextAlignmentRole && (index.column() == 0 || index.column() == 3))
            return int(Qt::AlignRight | Qt::AlignVCenter);
        if (role != Qt::DisplayRole)
            return {};
        switch (index.column()) {
        // The hidden track is number 0 and the others count from 1. With it in front, row 0 shows
        // 0 and row 1 shows 1; without it, row 0 shows 1. A valid index implies at least one
        // track, so front() may be used.
        case 0: return t.hidden ? 0 : index.row() + (m_list.tracks.front().hidden ? 0 : 1);
        case 1: return t.title;
        case 2: return t.artist;
        // A negative length means that it is not known.
        case 3: return t.lengthMs < 0 ? QStringLiteral("?") : Tracks::FormatLength(t.lengthMs);
        }
        return {};
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
            return {};
        static const char* const names[] = {QT_TRANSLATE_NOOP("TrackImportDialog", "No."),
                                            QT_TRANSLATE_NOOP("TrackImportDialog", "曲名"),
                                            QT_TRANSLATE_NOOP("TrackImportDialog", "ｱｰﾃｨｽﾄ"),
                                            QT_TRANSLATE_NOOP("TrackImportDialog", "長さ")};
        // The model has no translation context of its own, so the dialog's is named explicitly.
        // The range test keeps the section within the four names.
        return section >= 0 && section < 4 ? QCoreApplication::translate("TrackImportDialog", names[section])
                                           : QVariant();
    }

private:
    const Tracks::TrackList& m_list;
};

}  // namespace

// The order of the calls below matters: the make functions read m_list, layOut places the widgets
// they created, and the signals are connected once the widgets stand. Only then do updateChoices
// and updateSample bring visibility, texts and font size into line with the list.
TrackImportDialog::TrackImportDialog(LabelDocument& doc, Tracks::TrackList list, const QString& sources,
                                     const EditorServices& services, QWidget* parent, Reread reread,
                                     IndexMeasure measure, QWidget* head)
    : EditorDialog(QStringLiteral("frmTracks"), tr("曲目ﾘｽﾄの取込"), parent), m_doc(doc), m_read(std::move(list)),
      m_reread(std::move(reread)), m_messages(services.messages), m_measure(std::move(measure))
{
    m_list = m_read;
    // The options start from what the first reading used, so a later change of one box keeps the
    // other two as they are.
    m_options.encoding = m_read.encoding;
    m_options.disc = m_read.disc;
    // Releases count from 1, so a list that gives 0 is treated as its first release.
    m_options.release = std::max(1, m_read.release);
    createOkCancel(true);
    makeTable(sources);
    makeChoices();
    makeFillChecks();
    makeSample(services);
    layOut(head);
    connectControls();
    updateChoices();
    updateSample();
    // Nothing read yet (a CD not read in): 了解 would only empty the fields.
    okButton()->setEnabled(!m_list.tracks.empty());
    okButton()->setFocus();
}

QLabel* TrackImportDialog::makeNote(const char* name)
{
    QLabel* note = makeLabel(QString(), kEditorPaleYellow);
    note->setObjectName(QLatin1String(name));
    note->setWordWrap(true);
    // Ignoring the width hint makes a long note wrap within the dialog's width instead of widening
    // it.
    note->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    return note;
}

void TrackImportDialog::makeTable(const QString& sources)
{
    m_lblSource = makeLabel(sources, SystemWindowColor());
    m_lblSource->setObjectName(QStringLiteral("lblSource"));
    // Long source text is cut off at the label's edge for the same reason; the tool tip holds it
    // in full.
    m_lblSource->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    m_lblSource->setToolTip(sources);

    m_table = new QTableView(this);
    m_table->setObjectName(QStringLiteral("grdTracks"));
    // The table owns the model, and the model reads m_list itself, so later lists must be assigned
    // to m_list and not kept in another object.
    m_table->setModel(new TrackModel(m_list, m_table));
    m_table->verticalHeader()->hide();
    m_table->verticalHeader()->setDefaultSectionSize(m_table->fontMetrics().height() + 4);
    m_table->setSelectionMode(QAbstractItemView::NoSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setWordWrap(false);
    m_table->setFixedSize(520, 230);
    m_table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QHeaderView* header = m_table->horizontalHeader();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(QHeaderView::Fixed);
    // The title column takes what the fixed columns leave: 520 less 44, 140 and 60 is 276, minus
    // the frame and the vertical scroll bar. The columns thus fit without a horizontal scroll bar.
    header->setSectionResizeMode(1, QHeaderView::Stretch);
    m_table->setColumnWidth(0, 44);
    m_table->setColumnWidth(2, 140);
    m_table->setColumnWidth(3, 60);
}

// The release, encoding and disc boxes, the hidden track, and the notes under the table.
void TrackImportDialog::makeChoices()
{
    auto combo = [this](const char* name) {
        auto* c = new QComboBox(this);
        c->setObjectName(QLatin1String(name));
        c->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        return c;
    };
    m_cmbEncoding = combo("cmbEncoding");
    // Each entry carries its encoding as item data, so the box is searched and read by value and
    // the order of the entries is free.
    for (Tracks::Encoding e : Tracks::ChoosableEncodings())
        m_cmbEncoding->addItem(Tracks::EncodingName(e), int(e));
    m_cmbDisc = combo("cmbDisc");
    m_cmbRelease = combo("cmbRelease");
    // The box grows with its longest entry, so a long release name needs this limit.
    m_cmbRelease->setMaximumWidth(420);
    // The caption is left empty because updateChoices writes it, with the track's length if known,
    // and decides whether the box is shown.
    m_chkHidden = makeCheck("chkHidden", QString(), false);
    m_skipped = makeNote("lblSkipped");

    m_total = makeLabel(Tracks::FitText(m_list), kEditorPaleYellow);
    m_total->setObjectName(QStringLiteral("lblTotal"));
    m_total->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_lblAlbums = makeNote("lblAlbums");
}

// What to fill and how the index's lines look.
void TrackImportDialog::makeFillChecks()
{
    const Tracks::FillChoice fill = Tracks::DefaultFill(m_list);
    const Tracks::Fit fit = Tracks::FitFor(m_list);
    // A disc time can be offered only for a list whose length is known and which some disc can
    // hold.
    const bool fits = fit != Tracks::Fit::Unknown && fit != Tracks::Fit::TooLong;
    m_chkTitle = makeCheck("chkTitle", tr("ﾀｲﾄﾙ"), fill.title, !Tracks::TitleText(m_list).isEmpty());
    m_chkRear = makeCheck("chkRear", tr("背表紙"), fill.rear, !m_list.album.isEmpty());
    m_chkIndex = makeCheck("chkIndex", tr("ｲﾝﾃﾞｯｸｽ"), fill.index);
    m_chkTime = makeCheck("chkTime", fits ? tr("時間 (%1)").arg(Tracks::DiscTimeFor(fit)) : tr("時間"), fill.time,
                          fits);
    const QString modes = Tracks::SourceText(m_list);
    // The source starts unticked even when there is something to fill in, so it is filled only at
    // the user's request.
    m_chkSource = makeCheck("chkSource", modes.isEmpty() ? tr("音源") : tr("音源 (%1)").arg(modes), false,
                            !modes.isEmpty());
    m_chkNumber = makeCheck("chkNumber", tr("曲番号"), true);
    m_chkLength = makeCheck("chkLength", tr("長さ"), true);
    m_chkArtist = makeCheck("chkArtist", tr("ｱｰﾃｨｽﾄ"), true);
    // Ticked from the start, but updateFit shows the box only when another size would be used, and
    // fillChoice ignores it while hidden.
    m_chkFit = makeCheck("chkFit", tr("全曲が入るように文字を小さくする"), true);
    m_lblFit = makeNote("lblFit");
    m_lblWindows = makeNote("lblWindows");
}

void TrackImportDialog::makeSample(const EditorServices& services)
{
    m_sample = new QPlainTextEdit(this);
    m_sample->setObjectName(QStringLiteral("txtSample"));
    m_sample->setReadOnly(true);
    m_sample->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_sample->setTabChangesFocus(true);
    // The sample in the index's own face, at a size that stays readable.
    const double size = qBound(9.0, double(m_doc.IndexFontSize), 14.0);
    // The size is kept within 9 to 14 points: an index of 6 points is shown at 9, one of 20 points
    // at 14. The font has to be set before the height below is measured from it.
    m_sample->setFont(services.fonts.font(m_doc.IndexFontName, size, m_doc.IndexFontBold, m_doc.IndexFontItalic));
    // One line more than kSampleLines leaves room for the line that counts the remaining tracks.
    m_sample->setFixedSize(520, m_sample->fontMetrics().lineSpacing() * (kSampleLines + 1) + 12);
}

void TrackImportDialog::layOut(QWidget* head)
{
    auto* fields = new QVBoxLayout;
    // The caller may supply a widget to stand above everything else; once in the layout it becomes
    // a child of the dialog.
    if (head)
        fields->addWidget(head);
    auto* top = new QHBoxLayout;
    top->addWidget(makeLabel(tr("曲目ﾘｽﾄ:"), kEditorPaleYellow));
    top->addWidget(m_lblSource, 1);
    fields->addLayout(top);
    // The release first: its discs follow from it.
    m_lblEncoding = makeLabel(tr("文字コード:"), kEditorPaleYellow);
    m_lblDisc = makeLabel(tr("ディスク:"), kEditorPaleYellow);
    m_lblRelease = makeLabel(tr("リリース:"), kEditorPaleYellow);
    auto* releaseRow = new QHBoxLayout;
    releaseRow->addWidget(m_lblRelease);
    releaseRow->addWidget(m_cmbRelease);
    releaseRow->addStretch();
    fields->addLayout(releaseRow);
    auto* choices = new QHBoxLayout;
    choices->addWidget(m_lblEncoding);
    choices->addWidget(m_cmbEncoding);
    choices->addWidget(m_lblDisc);
    choices->addWidget(m_cmbDisc);
    choices->addStretch();
    fields->addLayout(choices);
    fields->addWidget(m_chkHidden);
    fields->addWidget(m_table);
    fields->addWidget(m_total);
    fields->addWidget(m_lblAlbums);
    fields->addWidget(m_skipped);

    auto* grid = new QGridLayout;
    grid->addWidget(makeLabel(tr("埋める欄:"), kEditorPaleYellow), 0, 0);
    auto* fillRow = new QHBoxLayout;
    for (QCheckBox* c : {m_chkTitle, m_chkRear, m_chkIndex, m_chkTime, m_chkSource})
        fillRow->addWidget(c);
    fillRow->addStretch();
    grid->addLayout(fillRow, 0, 1);
    grid->addWidget(makeLabel(tr("行の形式:"), kEditorPaleYellow), 1, 0);
    auto* formatRow = new QHBoxLayout;
    for (QCheckBox* c : {m_chkNumber, m_chkLength, m_chkArtist})
        formatRow->addWidget(c);
    formatRow->addStretch();
    grid->addLayout(formatRow, 1, 1);
    auto* fitRow = new QHBoxLayout;
    fitRow->addWidget(m_chkFit);
    fitRow->addStretch();
    grid->addLayout(fitRow, 2, 1);
    grid->addWidget(m_lblFit, 3, 1);
    fields->addLayout(grid);
    fields->addWidget(makeLabel(tr("見本:"), kEditorPaleYellow));
    fields->addWidget(m_sample);
    fields->addWidget(m_lblWindows);

    // This also fixes the dialog's size from the layout, so all fields must have been added by
    // now.
    arrangeButtonColumn(fields, {okButton(), cancelButton()}, 8);
    chainTabOrder({m_cmbRelease, m_cmbEncoding, m_cmbDisc, m_chkHidden, m_table, m_chkTitle, m_chkRear, m_chkIndex,
                   m_chkTime, m_chkSource, m_chkNumber, m_chkLength, m_chkArtist, m_chkFit, m_sample, okButton(),
                   cancelButton()});
}

void TrackImportDialog::connectControls()
{
    // The time and source boxes are missing here because neither the sample nor the notes depend
    // on them; fillChoice reads them when storing.
    for (QCheckBox* c : {m_chkTitle, m_chkRear, m_chkIndex, m_chkNumber, m_chkLength, m_chkArtist})
        connect(c, &QCheckBox::toggled, this, &TrackImportDialog::updateSample);
    // This tick changes only the note about the size, so the sample need not be rebuilt.
    connect(m_chkFit, &QCheckBox::toggled, this, &TrackImportDialog::updateFit);
    connect(m_chkHidden, &QCheckBox::toggled, this, &TrackImportDialog::showList);
    // activated is sent for the user's choice only, so the setCurrentIndex calls in updateChoices
    // do not start another reading.
    connect(m_cmbEncoding, &QComboBox::activated, this, [this](int i) {
        // The change is made in a copy; readAgain takes it into m_options only if the reading
        // succeeds.
        Tracks::ReadOptions o = m_options;
        o.encoding = Tracks::Encoding(m_cmbEncoding->itemData(i).toInt());
        readAgain(o);
    });
    connect(m_cmbDisc, &QComboBox::activated, this, [this](int i) {
        Tracks::ReadOptions o = m_options;
        // The item data is the disc number, with 0 for the entry that takes all discs.
        o.disc = m_cmbDisc->itemData(i).toInt();
        readAgain(o);
    });
    connect(m_cmbRelease, &QComboBox::activated, this, [this](int i) {
        Tracks::ReadOptions o = m_options;
        // Releases are counted from 1 and entries from 0, so the third entry asks for release 3.
        o.release = i + 1;
        o.disc = 1;  // another release has discs of its own
        readAgain(o);
    });
}

QString TrackImportDialog::DiscText(const Tracks::DiscInfo& disc)
{
    // Disc 2 with the title "Live" and 12 tracks gives "Disc 2: Live — 12 曲", and without a title
    // "Disc 2 — 12 曲". The total time follows only if it is known, that is, not negative.
    QString text = disc.title.isEmpty() ? QStringLiteral("Disc %1").arg(disc.number)
                                        : QStringLiteral("Disc %1: %2").arg(disc.number).arg(disc.title);
    text += QStringLiteral(" — ") + tr("%1 曲").arg(disc.tracks);
    if (disc.lengthMs >= 0)
        text += u' ' + Tracks::FormatTotal(disc.lengthMs);
    return text;
}

// The boxes show what the source leaves to choose, and only that.
void TrackImportDialog::updateChoices()
{
    // Without m_reread no choice could be carried out, so all three boxes are then hidden. The
    // encoding box is also hidden when the list reports Auto, and the other two when there is just
    // one entry to choose.
    const bool text = m_read.encoding != Tracks::Encoding::Auto && m_reread;
    m_lblEncoding->setVisible(text);
    m_cmbEncoding->setVisible(text);
    if (text)
        m_cmbEncoding->setCurrentIndex(m_cmbEncoding->findData(int(m_read.encoding)));

    const bool discs = m_read.discs.size() > 1 && m_reread;
    m_lblDisc->setVisible(discs);
    m_cmbDisc->setVisible(discs);
    // The box is refilled each time because another release brings other discs.
    m_cmbDisc->clear();
    for (const Tracks::DiscInfo& d : m_read.discs)
        m_cmbDisc->addItem(DiscText(d), d.number);
    m_cmbDisc->addItem(tr("すべて"), 0);
    // Disc 0 is the last entry, the one for all discs. With three discs it has index 3, while disc
    // 2 has index 1; this relies on the discs being listed in order from 1.
    m_cmbDisc->setCurrentIndex(m_read.disc == 0 ? m_cmbDisc->count() - 1 : m_read.disc - 1);

    const bool releases = m_read.releases.size() > 1 && m_reread;
    m_lblRelease->setVisible(releases);
    m_cmbRelease->setVisible(releases);
    m_cmbRelease->clear();
    m_cmbRelease->addItems(m_read.releases);
    // Release 1 is index 0; a release of 0 gives -1, which selects nothing.
    m_cmbRelease->setCurrentIndex(m_read.release - 1);

    // A hidden track is offered on the first disc only, not ticked.
    const bool hidden = m_read.hidden && m_read.disc <= 1;
    m_chkHidden->setVisible(hidden);
    // If the box was ticked, clearing it emits toggled and runs showList at once, so m_read must
    // hold the new list before this function is called.
    m_chkHidden->setChecked(false);
    if (hidden)
        m_chkHidden->setText(m_read.hidden->lengthMs >= 0
                                 ? tr("トラック 0（1 曲目の前の隠しトラック、%1）を入れる")
                                       .arg(Tracks::FormatLength(m_read.hidden->lengthMs))
                                 : tr("トラック 0（1 曲目の前の隠しトラック）を入れる"));

    m_skipped->setVisible(!m_read.skipped.isEmpty());
    // At most five names are shown: with seven skipped files the text has five names and a count
    // of 2.
    const qsizetype shown = std::min<qsizetype>(m_read.skipped.size(), 5);
    QString names = m_read.skipped.mid(0, shown).join(QStringLiteral("、"));
    if (m_read.skipped.size() > shown)
        names += QStringLiteral("、") + tr("ほか %1 個").arg(m_read.skipped.size() - shown);
    m_skipped->setText(tr("読めない音声ファイルを飛ばしました: %1").arg(names));
}

// Rebuilds m_list from m_read and the hidden-track box, then renews what depends on it: table,
// total, disc time, ticks and sample.
void TrackImportDialog::showList()
{
    m_list = chosenList();
    // The characters found belong to the old list; the flag makes the updateSample call that
    // follows search again.
    m_outsideStale = true;
    // The cast holds because makeTable gives the table a TrackModel and no other model is set.
    static_cast<TrackModel*>(m_table->model())->reset();
    m_total->setText(Tracks::FitText(m_list));
    const Tracks::Fit fit = Tracks::FitFor(m_list);
    const bool fits = fit != Tracks::Fit::Unknown && fit != Tracks::Fit::TooLong;
    m_chkTime->setText(fits ? tr("時間 (%1)").arg(Tracks::DiscTimeFor(fit)) : tr("時間"));
    m_chkTime->setEnabled(fits);
    m_chkTime->setChecked(fits);
    okButton()->setEnabled(!m_list.tracks.empty());
    // Enabling comes before ticking because the ticks below ask isEnabled(): a field with nothing
    // to fill it must not stay ticked.
    m_chkTitle->setEnabled(!Tracks::TitleText(m_list).isEmpty());
    m_chkRear->setEnabled(!m_list.album.isEmpty());
    // Title and spine go back to the list's defaults, while the index box keeps the user's choice;
    // only replaceList resets that one too.
    const Tracks::FillChoice fill = Tracks::DefaultFill(m_list);
    m_chkTitle->setChecked(fill.title && m_chkTitle->isEnabled());
    m_chkRear->setChecked(fill.rear && m_chkRear->isEnabled());
    // A tick that changed above has already run this through its signal, but when none changed
    // this call is the one that shows the new list.
    updateSample();
}

// Takes a list from another source. Unlike readAgain it also replaces the source line and sets the
// index box back to its default.
void TrackImportDialog::replaceList(Tracks::TrackList list, const QString& sources)
{
    m_read = std::move(list);
    m_lblSource->setText(sources);
    m_lblSource->setToolTip(sources);
    // The choices come first because they clear the hidden-track box, which showList reads through
    // chosenList.
    updateChoices();
    showList();
    // A new list gets the fields a first one would.
    const Tracks::FillChoice fill = Tracks::DefaultFill(m_list);
    m_chkTitle->setChecked(fill.title && m_chkTitle->isEnabled());
    m_chkRear->setChecked(fill.rear && m_chkRear->isEnabled());
    m_chkIndex->setChecked(fill.index);
    updateSample();
}

// Asks the callback to read the source with other options. A missing callback and a failed reading
// both give no list; m_read and m_options then stay as they were, and the calls at the end put the
// boxes back to match them.
void TrackImportDialog::readAgain(const Tracks::ReadOptions& options)
{
    std::optional<Tracks::TrackList> again = m_reread ? m_reread(options) : std::nullopt;
    if (again) {
        m_read = std::move(*again);
        m_options = options;
        // An encoding reported by the new list is kept for the next reading; if it reports Auto,
        // the requested one is kept instead.
        m_options.encoding = m_read.encoding == Tracks::Encoding::Auto ? options.encoding : m_read.encoding;
    }
    // On a failure the boxes go back to what is shown.
    updateChoices();
    showList();
}

Tracks::TrackList TrackImportDialog::chosenList() const
{
    // The hidden track goes into a copy, so m_read stays as read and clearing the box brings back
    // the list without it.
    Tracks::TrackList list = m_read;
    if (m_chkHidden && m_chkHidden->isChecked() && list.hidden)
        list.tracks.insert(list.tracks.begin(), *list.hidden);
    return list;
}

QCheckBox* TrackImportDialog::makeCheck(const char* name, const QString& caption, bool checked, bool enabled)
{
    auto* c = new QCheckBox(caption, this);
    c->setObjectName(QLatin1String(name));
    // A disabled box is left unticked, so fillChoice can rely on the tick alone.
    c->setChecked(checked && enabled);
    c->setEnabled(enabled);
    standInWindowColor(c);
    return c;
}

Tracks::FillChoice TrackImportDialog::fillChoice() const
{
    Tracks::FillChoice f;
    f.title = m_chkTitle->isChecked();
    f.rear = m_chkRear->isChecked();
    f.index = m_chkIndex->isChecked();
    f.time = m_chkTime->isChecked();
    f.source = m_chkSource->isChecked();
    // isVisibleTo tells whether the box itself is hidden, even while the dialog is not on screen,
    // when isVisible would be false. Hidden means that updateFit found no other size to offer or
    // did not measure at all, so m_fit must not be used.
    if (m_chkFit->isVisibleTo(this) && m_chkFit->isChecked())
        f.indexSize = m_fit.size;
    return f;
}

Tracks::LineFormat TrackImportDialog::lineFormat() const
{
    // The values are matched by position: number, length, artist, in the order of the fields of
    // LineFormat.
    return {m_chkNumber->isChecked(), m_chkLength->isChecked(), m_chkArtist->isChecked()};
}

void TrackImportDialog::updateSample()
{
    const Tracks::LineFormat format = lineFormat();
    QStringList lines;
    // Only the first kSampleLines tracks are formatted, which keeps a click on a box quick even
    // with a list of thousands.
    const std::size_t shown = std::min<std::size_t>(m_list.tracks.size(), kSampleLines);
    for (std::size_t i = 0; i < shown; ++i)
        lines << Tracks::IndexLine(m_list, i, format);
    if (m_list.tracks.size() > shown)
        lines << tr("…（ほか %1 曲）").arg(m_list.tracks.size() - shown);
    m_sample->setPlainText(lines.join(u'\n'));
    m_sample->setEnabled(m_chkIndex->isChecked());
    m_lblAlbums->setText(Tracks::AlbumsText(m_list));
    m_lblAlbums->setVisible(!m_lblAlbums->text().isEmpty());

    // What of the texts filled the label file cannot keep in Shift_JIS.
    if (m_outsideStale)
        collectOutside();
    QStringList outside;
    // A character found in several texts is kept once, in the order of its first appearance.
    auto take = [&outside](const QStringList& chars) {
        for (const QString& c : chars) {
            if (!outside.contains(c))
                outside << c;
        }
    };
    // Only characters that would really be filled in count: those of the artists need both the
    // index and the artist tick, those of the album the title or the spine.
    if (m_chkIndex->isChecked()) {
        take(m_outsideTitles);
        if (format.artists)
            take(m_outsideArtists);
    }
    if (m_chkTitle->isChecked() || m_chkRear->isChecked())
        take(m_outsideAlbum);
    QList<QTextEdit::ExtraSelection> marks;
    if (!outside.isEmpty()) {
        QTextCharFormat mark;
        mark.setBackground(QColor(255, 160, 160));
        // Positions in this text equal the document's cursor positions, since a line break counts
        // as one character in both.
        const QString text = m_sample->toPlainText();
        // Marking stops at 1000 places so that a sample full of such characters stays quick to
        // draw.
        for (qsizetype i = 0; i < text.size() && marks.size() < 1000; ++i) {
            // A character outside the basic plane takes two QChars and must be compared and marked
            // whole. With a pair at 4, n is 2, the mark covers 4 and 5, and the loop goes on at 6.
            const qsizetype n = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
            if (outside.contains(text.mid(i, n))) {
                QTextCursor c(m_sample->document());
                c.setPosition(int(i));
                c.setPosition(int(i + n), QTextCursor::KeepAnchor);
                marks.append({c, mark});
            }
            i += n - 1;
        }
    }
    // Set even when the list is empty, which removes the marks of an earlier sample.
    m_sample->setExtraSelections(marks);
    constexpr qsizetype kNamed = 20;
    QStringList named;
    // Twenty characters are named and the rest counted: with 23 the text ends in a count of 3.
    for (const QString& c : outside.mid(0, kNamed))
        named << tr("「%1」").arg(c);
    QString windows =
        tr("Windows 版の Qorv95 が読めない文字があります: %1（ラベルファイルは UTF-8 で保存されます）")
            .arg(named.join(QString()) +
                 (outside.size() > kNamed ? tr("ほか %1 文字").arg(outside.size() - kNamed) : QString()));
    m_lblWindows->setText(outside.isEmpty() ? QString() : windows);
    m_lblWindows->setVisible(!outside.isEmpty());
    // Comes last for each change, since the line format and the list decide how long the index is.
    updateFit();
}

// The characters outside Shift_JIS, looked for once for each list: a list
// can hold thousands of tracks.
void TrackImportDialog::collectOutside()
{
    // Titles and artists are searched apart so that the artists can be left out when the lines do
    // not show them.
    QString titles, artists;
    for (const Tracks::Track& t : m_list.tracks) {
        titles += t.title;
        artists += t.artist;
    }
    m_outsideTitles = TextCodec::CharactersOutsideCp932(titles);
    m_outsideArtists = TextCodec::CharactersOutsideCp932(artists);
    // One search covers the title text and the album name, as updateSample treats the title and
    // spine boxes together.
    m_outsideAlbum = TextCodec::CharactersOutsideCp932(Tracks::TitleText(m_list) + m_list.album);
    m_outsideStale = false;
}

// The size the index takes, measured as the card sets it.
void TrackImportDialog::updateFit()
{
    // Without a measuring callback or an index to fill there is nothing to fit. m_fit keeps its
    // old value here, which does no harm because fillChoice skips it while the box is hidden.
    if (!m_measure.firstCut || !m_chkIndex->isChecked()) {
        m_chkFit->setVisible(false);
        m_lblFit->setVisible(false);
        return;
    }
    // The whole index is measured, not the few lines of the sample.
    const QString index = Tracks::IndexText(m_list, lineFormat());
    const qint16 own = m_doc.IndexFontSize;
    // firstCut gives the position, counted from 0, of the first track that is cut off, or a
    // negative number if all fit.
    m_cutAtOwnSize = m_measure.firstCut(index, own);
    // When all tracks fit at the document's own size, that size is taken without a search.
    // Otherwise FitIndexSize tries sizes through the function given, which returns the known
    // result for the own size instead of measuring it twice.
    m_fit = m_cutAtOwnSize < 0 ? Tracks::IndexSize{own, -1}
                               : Tracks::FitIndexSize(own, m_measure.largest, [&](qint16 size) {
                                     return size == own ? m_cutAtOwnSize : m_measure.firstCut(index, size);
                                 });
    const bool smaller = m_fit.size != own;
    m_chkFit->setVisible(smaller);
    QString text;
    // If an own size of 9 is fitted to 7, the note announces 9 to 7 points, and CutText adds to it
    // when even that size cuts tracks off. With the box unticked, the branch below warns instead:
    // a first cut at position 11 means that track 12 onwards is lost.
    if (smaller && m_chkFit->isChecked()) {
        text = tr("ｲﾝﾃﾞｯｸｽの文字を %1 pt から %2 pt にします。").arg(own).arg(m_fit.size);
        if (m_fit.cutFrom >= 0)
            text += Tracks::CutText(m_fit);
    } else if (m_cutAtOwnSize >= 0) {
        text = tr("%1 pt のままでは %2 曲目から先がカードから切れます。").arg(own).arg(m_cutAtOwnSize + 1);
    }
    m_lblFit->setText(text);
    m_lblFit->setVisible(!text.isEmpty());
}

bool TrackImportDialog::store()
{
    // The OK button is disabled for an empty list; this test also covers a direct call, which
    // would otherwise fill the fields from nothing.
    if (m_list.tracks.empty())
        return false;
    // The list applied is the one shown, hidden track included, and fillChoice carries the size
    // found by the last updateFit. If Apply fails, its reason is shown and the false result
    // reports that nothing was accepted.
    if (const auto applied = Tracks::Apply(m_doc, m_list, fillChoice(), lineFormat()); !applied) {
        m_messages.show(applied.error().reason, QString(), MsgButtons::Ok, MsgIcon::Exclamation);
        return false;
    }
    return true;
}
