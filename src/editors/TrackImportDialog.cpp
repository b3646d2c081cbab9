/*
 * Shows a list of tracks in a table and lets the user choose which label fields to fill from it
 * and how each index line is written. The dialog owns the list as a constant, and the table model,
 * the default choices, the sample and the final transfer all read that one copy. The check boxes
 * hold the choices: fillChoice() and lineFormat() read them on demand, updateSample() shows the
 * result for the first lines, and store() hands both to Tracks::Apply, which reports success or a
 * reason for failing.
 */
#include "editors/TrackImportDialog.h"

#include "document/LabelDocument.h"
#include "editors/FontEditing.h"
#include "platform/FontCatalogue.h"
#include "platform/Messages.h"

#include <QAbstractTableModel>
#include <QCheckBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// The tracks as rows, without copying them into items: a list may hold thousands.
class TrackModel : public QAbstractTableModel {
public:
    // Keeps a reference, so the list has to stay in place as long as the table may ask for rows.
    // The model sends no change signals and relies on the list staying as it is, which the
    // dialog's const member ensures.
    explicit TrackModel(const Tracks::TrackList& list, QObject* parent) : QAbstractTableModel(parent), m_list(list)
    {}

    int rowCount(const QModelIndex& parent) const override
    {
        return parent.isValid() ? 0 : int(m_list.tracks.size());
    }
    int columnCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : 4; }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid())
            return {};
        const Tracks::Track& t = m_list.tracks[std::size_t(index.row())];
        // The numbers and the lengths line up on the right. This comes before the next test, which
        // turns away every role but the display text.
        if (role == Qt::TextAlignmentRole && (index.column() == 0 || index.column() == 3))
            return int(Qt::AlignRight | Qt::AlignVCenter);
        if (role != Qt::DisplayRole)
            return {};
        switch (index.column()) {
        case 0: return index.row() + 1;
        case 1: return t.title;
        case 2: return t.artist;
        // A negative length means it is not known, and is kept away from FormatLength.
        case 3: return t.lengthMs < 0 ? QStringLiteral("?") : Tracks::FormatLength(t.lengthMs);
        }
        return {};
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
            return {};
        // The macro only marks the texts for translation; translate() looks them up at each call,
        // under the dialog's context because the model has no Q_OBJECT of its own.
        static const char* const names[] = {QT_TRANSLATE_NOOP("TrackImportDialog", "No."),
                                            QT_TRANSLATE_NOOP("TrackImportDialog", "曲名"),
                                            QT_TRANSLATE_NOOP("TrackImportDialog", "ｱｰﾃｨｽﾄ"),
                                            QT_TRANSLATE_NOOP("TrackImportDialog", "長さ")};
        return section >= 0 && section < 4 ? QCoreApplication::translate("TrackImportDialog", names[section])
                                           : QVariant();
    }

private:
    const Tracks::TrackList& m_list;
};

}  // namespace

// The list is moved into m_list, so the body has to read m_list and not the parameter.
TrackImportDialog::TrackImportDialog(LabelDocument& doc, Tracks::TrackList list, const QString& sources,
                                     const EditorServices& services, QWidget* parent)
    : EditorDialog(QStringLiteral("frmTracks"), tr("曲目ﾘｽﾄの取込"), parent), m_doc(doc), m_list(std::move(list)),
      m_messages(services.messages)
{
    createOkCancel(true);

    auto* source = makeLabel(sources, SystemWindowColor());
    source->setObjectName(QStringLiteral("lblSource"));
    // With the width hint ignored, a long source text is cut off instead of widening the dialog;
    // the tool tip shows it in full.
    source->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    source->setToolTip(sources);

    m_table = new QTableView(this);
    m_table->setObjectName(QStringLiteral("grdTracks"));
    // setModel() does not take ownership, so the table is made the model's parent.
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
    // Has to follow the call for all columns, which would reset it. The title column takes what
    // the fixed 44, 140 and 60 leave of the table's width.
    header->setSectionResizeMode(1, QHeaderView::Stretch);
    m_table->setColumnWidth(0, 44);
    m_table->setColumnWidth(2, 140);
    m_table->setColumnWidth(3, 60);

    m_total = makeLabel(Tracks::FitText(m_list), kEditorPaleYellow);
    m_total->setObjectName(QStringLiteral("lblTotal"));
    m_total->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);

    const Tracks::FillChoice fill = Tracks::DefaultFill(m_list);
    const Tracks::Fit fit = Tracks::FitFor(m_list);
    // Without a fitting disc there is no time to fill in: the box is then disabled and DiscTimeFor
    // is not called.
    const bool fits = fit != Tracks::Fit::Unknown && fit != Tracks::Fit::TooLong;
    m_chkTitle = makeCheck("chkTitle", tr("ﾀｲﾄﾙ"), fill.title, !Tracks::TitleText(m_list).isEmpty());
    m_chkRear = makeCheck("chkRear", tr("背表紙"), fill.rear, !m_list.album.isEmpty());
    m_chkIndex = makeCheck("chkIndex", tr("ｲﾝﾃﾞｯｸｽ"), fill.index);
    m_chkTime = makeCheck("chkTime", fits ? tr("時間 (%1)").arg(Tracks::DiscTimeFor(fit)) : tr("時間"), fill.time,
                          fits);
    const QString modes = Tracks::SourceText(m_list);
    m_chkSource = makeCheck("chkSource", modes.isEmpty() ? tr("音源") : tr("音源 (%1)").arg(modes), false,
                            !modes.isEmpty());
    m_chkNumber = makeCheck("chkNumber", tr("曲番号"), true);
    m_chkLength = makeCheck("chkLength", tr("長さ"), true);
    m_chkArtist = makeCheck("chkArtist", tr("ｱｰﾃｨｽﾄ"), true);

    m_sample = new QPlainTextEdit(this);
    m_sample->setObjectName(QStringLiteral("txtSample"));
    m_sample->setReadOnly(true);
    m_sample->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_sample->setTabChangesFocus(true);
    // The sample in the index's own face, at a size that stays readable.
    const double size = qBound(9.0, double(doc.IndexFontSize), 14.0);
    // An index size of 6 is shown at 9, 20 at 14, and 11 as it is.
    m_sample->setFont(services.fonts.font(doc.IndexFontName, size, doc.IndexFontBold, doc.IndexFontItalic));
    // One line more than kSampleLines, for the note on how many tracks are left out.
    m_sample->setFixedSize(520, m_sample->fontMetrics().lineSpacing() * (kSampleLines + 1) + 12);

    auto* fields = new QVBoxLayout;
    auto* top = new QHBoxLayout;
    top->addWidget(makeLabel(tr("曲目ﾘｽﾄ:"), kEditorPaleYellow));
    top->addWidget(source, 1);
    fields->addLayout(top);
    fields->addWidget(m_table);
    fields->addWidget(m_total);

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
    fields->addLayout(grid);
    fields->addWidget(makeLabel(tr("見本:"), kEditorPaleYellow));
    fields->addWidget(m_sample);

    arrangeButtonColumn(fields, {okButton(), cancelButton()}, 8);
    chainTabOrder({m_table, m_chkTitle, m_chkRear, m_chkIndex, m_chkTime, m_chkSource, m_chkNumber, m_chkLength,
                   m_chkArtist, m_sample, okButton(), cancelButton()});
    // Only these four change what updateSample() shows. They are connected after their first
    // states are set, so the first sample needs the call below.
    for (QCheckBox* c : {m_chkIndex, m_chkNumber, m_chkLength, m_chkArtist})
        connect(c, &QCheckBox::toggled, this, &TrackImportDialog::updateSample);
    updateSample();
    okButton()->setFocus();
}

QCheckBox* TrackImportDialog::makeCheck(const char* name, const QString& caption, bool checked, bool enabled)
{
    auto* c = new QCheckBox(caption, this);
    c->setObjectName(QLatin1String(name));
    // A disabled box is not ticked here even if the default asks for it: fillChoice() looks only
    // at the tick and would otherwise pass on a field that has nothing to fill it.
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
    return f;
}

Tracks::LineFormat TrackImportDialog::lineFormat() const
{
    return {m_chkNumber->isChecked(), m_chkLength->isChecked(), m_chkArtist->isChecked()};
}

void TrackImportDialog::updateSample()
{
    const Tracks::LineFormat format = lineFormat();
    QStringList lines;
    const std::size_t shown = std::min<std::size_t>(m_list.tracks.size(), kSampleLines);
    for (std::size_t i = 0; i < shown; ++i)
        lines << Tracks::IndexLine(m_list, i, format);
    // Twelve tracks give eight lines and a note that four more follow; eight tracks give no note.
    if (m_list.tracks.size() > shown)
        lines << tr("…（ほか %1 曲）").arg(m_list.tracks.size() - shown);
    m_sample->setPlainText(lines.join(u'\n'));
    m_sample->setEnabled(m_chkIndex->isChecked());
}

bool TrackImportDialog::store()
{
    // Uses the same lineFormat() as the sample, so the format applied is the one last shown. On
    // failure the user sees the reason that Apply gives.
    if (const auto applied = Tracks::Apply(m_doc, m_list, fillChoice(), lineFormat()); !applied) {
        m_messages.show(applied.error().reason, QString(), MsgButtons::Ok, MsgIcon::Exclamation);
        return false;
    }
    return true;
}
