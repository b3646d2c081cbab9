#include "database/DataBaseDialog.h"

#include "database/AccessConversionPrompt.h"
#include "platform/Composition.h"
#include "platform/LongLines.h"
#include "platform/Messages.h"
#include "platform/SessionEnding.h"
#include "platform/Twips.h"
#include "platform/WaitIndicator.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

// From this many characters a title's copies are worth giving back at once.
constexpr qsizetype kLongText = 1 << 20;

// glibc keeps what a long title's copies took after they are freed; elsewhere nothing to do.
void giveBackMemory()
{
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

void show(MessageService& messages, const QString& text, MsgIcon icon)
{
    // A session that is ending waits for no answer.
    if (SessionEnding::Begun()) {
        std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
        return;
    }
    messages.show(text, QString(), MsgButtons::Ok, icon);
}

void warn(MessageService& messages, const QString& text) { show(messages, text, MsgIcon::Exclamation); }
void tell(MessageService& messages, const QString& text) { show(messages, text, MsgIcon::Information); }

QToolButton* navButton(const QString& name, const QString& text, const QString& tip, QWidget* parent)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(text);
    b->setToolTip(tip);
    b->setAutoRaise(false);
    // A click leaves the focus where it was, for instance in the title box.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

}  // namespace

// Only builds and lays out the controls; the dialog sizes the buttons and connects them to its own
// moves.
DataLabelBar::DataLabelBar(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("DataLabel"));
    m_first = navButton(QStringLiteral("cmdFirst"), QStringLiteral("|◀"), tr("最初のレコード"), this);
    m_previous = navButton(QStringLiteral("cmdPrevious"), QStringLiteral("◀"), tr("前のレコード"), this);
    m_next = navButton(QStringLiteral("cmdNext"), QStringLiteral("▶"), tr("次のレコード"), this);
    m_last = navButton(QStringLiteral("cmdLast"), QStringLiteral("▶|"), tr("最後のレコード"), this);
    m_caption = new QLabel(tr("データベースファイル=Qorvdb.mdb"), this);
    m_caption->setObjectName(QStringLiteral("lblCaption"));
    m_caption->setFrameShape(QFrame::Panel);
    m_caption->setFrameShadow(QFrame::Sunken);
    m_caption->setAlignment(Qt::AlignVCenter | Qt::AlignLeft);
    m_caption->setAutoFillBackground(true);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(m_first);
    row->addWidget(m_previous);
    // The stretch of 1 gives the caption all the width that the buttons leave.
    row->addWidget(m_caption, 1);
    row->addWidget(m_next);
    row->addWidget(m_last);
}

DataBaseDialog* DataBaseDialog::Open(LabelDocument& doc, MessageService& messages, const QString& path,
                                     std::function<void()> loaded, QWidget* parent,
                                     std::shared_ptr<WaitIndicator> wait)
{
    if (SessionEnding::Begun())
        return nullptr;
    const QString shown = QFileInfo(path).absoluteFilePath();
    // The label database of the program on Windows: offered for conversion.
    if (AccessKindOfFile(path) != AccessKind::None && !OfferAccessConversion(messages, path))
        return nullptr;
    // Over the main window while opening; the dialog makes its own unless given one.
    const std::shared_ptr<WaitIndicator> opening = wait ? wait : std::make_shared<QtWaitIndicator>(parent);
    bool waited = false;
    auto openWaiting = [&] {
        auto r = LabelDatabase::open(path, [&](int ms) {
            waited = true;
            return !SessionEnding::Begun() && opening->waiting(ms);
        });
        if (std::exchange(waited, false))
            opening->finished();
        return r;
    };
    auto r = openWaiting();
    if (!r && r.error().kind == FailureKind::Missing) {
        const MsgAnswer a = messages.show(
            tr("ラベルデータベース「%1」がありません。\n%2\n\n空のラベルデータベースをここに作成しますか？")
                .arg(kDatabaseFileName, shown),
            QString(), MsgButtons::YesNo, MsgIcon::Question);
        if (a != MsgAnswer::Yes)
            return nullptr;
        if (const auto created = LabelDatabase::createEmpty(path); !created) {
            warn(messages, FailureText(created.error().during(tr("ラベルデータベースを作成できませんでした。"))));
            return nullptr;
        }
        r = openWaiting();
    }
    if (r)
        return new DataBaseDialog(doc, messages, std::move(*r), std::move(loaded), parent, std::move(wait));
    switch (r.error().kind) {
    case FailureKind::Missing: warn(messages, tr("ラベルデータベースがありません。\n%1").arg(shown)); break;
    case FailureKind::NotADatabase:
        warn(messages, tr("「%1」はこのプログラムのラベルデータベース（SQLite 形式）ではないか、壊れています。\n"
                          "ほかのプログラムのデータベースは使えません。")
                           .arg(shown));
        break;
    case FailureKind::NoTable:
        warn(messages, tr("「%1」にはテーブル「%2」がありません。").arg(shown, kLabelTable));
        break;
    case FailureKind::MissingColumns:
        warn(messages,
             tr("「%1」のテーブル「%2」には列 %3 がありません。").arg(shown, kLabelTable, r.error().reason));
        break;
    default: warn(messages, FailureText(r.error().during(tr("ラベルデータベースを開けませんでした。")))); break;
    }
    return nullptr;
}

DataBaseDialog::DataBaseDialog(LabelDocument& doc, MessageService& messages, std::unique_ptr<LabelDatabase> db,
                               std::function<void()> loaded, QWidget* parent, std::shared_ptr<WaitIndicator> wait)
    : QDialog(parent), m_doc(doc), m_messages(messages), m_db(std::move(db)), m_loaded(std::move(loaded)),
      m_wait(wait ? std::move(wait) : std::make_shared<QtWaitIndicator>(this))
{
    Composition::Follow();
    m_db->setBusyWait([this](int ms) {
        m_waited = true;
        return !SessionEnding::Begun() && m_wait->waiting(ms);
    });
    setObjectName(QStringLiteral("frmDataBase"));
    setWindowTitle(tr("データベース操作"));
    setModal(false);
    setAttribute(Qt::WA_DeleteOnClose);
    buildControls();
    showCurrent();
    // Reading every title takes a moment on a large file: do it once the
    // dialog is up, before anyone can type a search. A failure here is
    // reported by the search itself.
    scheduleSearchPreparation(0);
}

void DataBaseDialog::scheduleSearchPreparation(int ms)
{
    QTimer::singleShot(ms, this, [this] {
        // Not in the middle of another use that is waiting for the file.
        if (m_using > 0) {
            scheduleSearchPreparation(100);
            return;
        }
        const Using use(*this);
        (void)m_db->prepareSearch();  // a failure shows again at the search itself
        giveBackMemory();             // what reading long titles took
    });
}

DataBaseDialog::Using::~Using()
{
    // Uses nest: navigate() holds one and storePendingEdit() adds another, so the count goes 1, 2,
    // 1, 0. Only the step to 0 ends the wait, which keeps the indicator up across both.
    if (--dialog.m_using == 0)
        dialog.endWait();
}

void DataBaseDialog::endWait()
{
    // The flag is cleared before finished() is called, so a second call, as after report(), does
    // nothing.
    if (std::exchange(m_waited, false))
        m_wait->finished();
}

namespace {

// Controls placed in twips, at the dialog's own logical DPI. With a larger
// desktop font than the original's the whole dialog grows, in proportion,
// until every text and the caption fit; at the original's font it keeps its size.
class TwipsPlacement {
public:
    explicit TwipsPlacement(double dpi) : m_dpi(dpi) {}

    void place(QWidget* w, int left, int top, int width, int height)
    {
        m_placed.push_back({w, left, top, width, height, 0});
    }
    // A label may widen up to the next control's left.
    void placeLabel(QLabel* l, int left, int top, int width, int height, int nextLeft)
    {
        m_placed.push_back({l, left, top, width, height, nextLeft - left});
    }

    // How much larger than its place each text needs to be: the text itself
    // with a label's pixel or a button's bevel each side; the caption across
    // the form's width, a line down the record bar's height.
    void growToFit(const QFont& font, int captionWidth, int formWidth, int barHeight)
    {
        double across = double(captionWidth) / tw(formWidth);
        const QFontMetrics metrics(font);
        double down = double(metrics.height() + 2) / tw(barHeight);
        for (const Placed& p : m_placed) {
            QString text;
            int width = p.width;
            int frame = 8;  // a button's bevel
            if (auto* l = qobject_cast<QLabel*>(p.widget)) {
                text = l->text();
                width = p.room;
                frame = 2;
            } else if (auto* b = qobject_cast<QPushButton*>(p.widget)) {
                text = b->text();
            } else {
                continue;
            }
            across = std::max(across, double(metrics.horizontalAdvance(text) + frame) / tw(width));
            down = std::max(down, double(metrics.height() + 2) / tw(p.height));
        }
        m_down = std::max(down, 1.0);
        m_across = std::max(across, 1.0);
    }

    void apply() const
    {
        for (const Placed& p : m_placed) {
            p.widget->setGeometry(x(p.left), y(p.top), x(p.left + p.width) - x(p.left),
                                  y(p.top + p.height) - y(p.top));
            // A label may still need more room than its place: it widens up to the control on its right.
            if (auto* l = qobject_cast<QLabel*>(p.widget); l && l->sizeHint().width() > l->width())
                l->resize(std::min(l->sizeHint().width(), x(p.left + p.room) - x(p.left) - 2), l->height());
        }
    }

    int x(int twips) const { return qRound(tw(twips) * m_across); }
    int y(int twips) const { return qRound(tw(twips) * m_down); }

private:
    struct Placed {
        QWidget* widget;
        int left, top, width, height;
        int room;  // twips a label may widen to (the next control's left), else 0
    };

    double tw(int twips) const { return TwipsToPixels(twips, m_dpi); }

    double m_dpi;
    std::vector<Placed> m_placed;
    double m_across = 1;
    double m_down = 1;
};

}  // namespace

void DataBaseDialog::buildControls()
{
    TwipsPlacement placement(logicalDpiX());
    auto* label1 = new QLabel(tr("タイトル:"), this);
    label1->setObjectName(QStringLiteral("Label1"));
    placement.placeLabel(label1, 120, 120, 735, 255, 960);

    m_text1 = new QPlainTextEdit(this);
    m_text1->setObjectName(QStringLiteral("Text1"));
    m_text1->setTabChangesFocus(true);
    placement.place(m_text1, 960, 120, 5175, 495);
    connect(m_text1, &QPlainTextEdit::textChanged, this, [this] {
        if (!m_showing)
            m_edited = true;
    });

    m_dataLabel = new DataLabelBar(this);
    placement.place(m_dataLabel, 960, 720, 5175, 285);
    connect(m_dataLabel->first(), &QToolButton::clicked, this, &DataBaseDialog::moveFirst);
    connect(m_dataLabel->previous(), &QToolButton::clicked, this, &DataBaseDialog::movePrevious);
    connect(m_dataLabel->next(), &QToolButton::clicked, this, &DataBaseDialog::moveNext);
    connect(m_dataLabel->last(), &QToolButton::clicked, this, &DataBaseDialog::moveLast);

    auto* label2 = new QLabel(tr("検索文字 ="), this);
    label2->setObjectName(QStringLiteral("Label2"));
    placement.placeLabel(label2, 120, 1080, 1095, 255, 1320);

    m_text2 = new QLineEdit(this);
    m_text2->setObjectName(QStringLiteral("Text2"));
    placement.place(m_text2, 1320, 1080, 2055, 270);

    auto button = [&](const char* name, const QString& text, int left, int top, int width,
                      void (DataBaseDialog::*slot)()) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
        placement.place(b, left, top, width, 255);
        connect(b, &QPushButton::clicked, this, slot);
        return b;
    };
    button("Command5", tr("検索開始"), 3600, 1080, 1215, &DataBaseDialog::searchFirst);
    button("Command1", tr("次を検索"), 4920, 1080, 1215, &DataBaseDialog::searchNext);
    button("Command2", tr("データベース追加"), 120, 1440, 1935, &DataBaseDialog::addRecord);
    button("Command3", tr("データベース読込"), 2160, 1440, 1935, &DataBaseDialog::loadRecord);
    button("Command4", tr("データベース削除"), 4200, 1440, 1935, &DataBaseDialog::deleteRecord);

    placement.growToFit(font(), CaptionWidth(windowTitle(), font()), 6210, 285);
    placement.apply();
    for (QToolButton* b :
         {m_dataLabel->first(), m_dataLabel->previous(), m_dataLabel->next(), m_dataLabel->last()})
        b->setFixedSize(placement.y(285), placement.y(285));
    setFixedSize(placement.x(6210), placement.y(1815));
}

void DataBaseDialog::showCurrent()
{
    // A long title's copies on the way from the file (SQLite's, the
    // driver's) are free by now, but the C library keeps their memory: give
    // it back before the box takes as much again, and what the box's own
    // growth left after it.
    const bool longTitle = m_db->currentTitle().size() > kLongText;
    if (longTitle)
        giveBackMemory();
    m_showing = true;
    LongLines::SetBoxText(*m_text1, m_db->currentTitle());
    m_showing = false;
    if (longTitle)
        giveBackMemory();
    m_edited = false;
    // With no record there is nothing to bind the text box to.
    m_text1->setReadOnly(!m_db->hasCurrent());
}

void DataBaseDialog::report(const QString& what, const Failure& failure)
{
    // The wait ends before the message box opens, so that no wait cursor or progress dialog stays
    // up while the user reads it.
    endWait();
    warn(m_messages, QStringLiteral("%1\n%2").arg(what, failure.reason));
}

bool DataBaseDialog::storePendingEdit() { return storeEdit() != Edit::Failed; }

DataBaseDialog::Edit DataBaseDialog::storeEdit()
{
    const Using use(*this);
    // The word still being composed belongs to the edit.
    Composition::CommitComposition();
    if (!m_edited || !m_db->hasCurrent())
        return Edit::Stored;
    const auto stored = m_db->storeTitle(LongLines::StoredText(*m_text1, m_db->currentTitle()));
    if (!stored) {
        report(tr("タイトルの変更をデータベースに保存できませんでした。"), stored.error());
        return Edit::Failed;
    }
    m_edited = false;
    if (*stored == StoredTitle::InRecord)
        return Edit::Stored;
    endWait();
    tell(m_messages, tr("表示していたレコードは、ほかのプログラムによって削除されていました。\n"
                        "変更したタイトルは、そのレコードのインデックスと背タイトルとともに、"
                        "新しいレコードとして最後に追加しました。"));
    return Edit::StoredAsNew;
}

template <typename Move>
void DataBaseDialog::navigate(Move move)
{
    const Using use(*this);
    // A failed store keeps the edit on screen rather than moving away from
    // it; one stored as a new record is shown where it went.
    if (const Edit edit = storeEdit(); edit != Edit::Stored) {
        if (edit == Edit::StoredAsNew)
            showCurrent();
        return;
    }
    if (const auto moved = move(); !moved)
        report(tr("レコードを読み込めませんでした。"), moved.error());
    showCurrent();
}

void DataBaseDialog::moveFirst()
{
    navigate([this] { return m_db->moveFirst(); });
}
void DataBaseDialog::movePrevious()
{
    navigate([this] { return m_db->movePrevious(); });
}
void DataBaseDialog::moveNext()
{
    navigate([this] { return m_db->moveNext(); });
}
void DataBaseDialog::moveLast()
{
    navigate([this] { return m_db->moveLast(); });
}

bool DataBaseDialog::storedBeforeSearch()
{
    const Edit edit = storeEdit();
    if (edit == Edit::StoredAsNew)
        showCurrent();
    return edit == Edit::Stored;
}

void DataBaseDialog::searchFirst()
{
    const Using use(*this);
    if (!storedBeforeSearch())
        return;
    const auto found = m_db->findFirst(m_text2->text());
    if (!found)
        report(tr("検索できませんでした。"), found.error());
    else if (*found == SearchResult::Found)
        showCurrent();
}

void DataBaseDialog::searchNext()
{
    const Using use(*this);
    if (!storedBeforeSearch())
        return;
    const auto found = m_db->findNext(m_text2->text());
    if (!found)
        report(tr("検索できませんでした。"), found.error());
    else if (*found == SearchResult::Found)
        showCurrent();
}

void DataBaseDialog::addRecord()
{
    const Using use(*this);
    if (!storePendingEdit())
        return;
    // Only an empty text is replaced: an empty title with index "A1" gives "No Title" and "A1",
    // while a text of spaces is kept.
    auto orPlaceholder = [](const QString& text, const char* placeholder) {
        return text.isEmpty() ? QString::fromLatin1(placeholder) : text;
    };
    const LabelRecord record{orPlaceholder(m_doc.TitleText, "No Title"),
                             orPlaceholder(m_doc.IndexText, "No Index"),
                             orPlaceholder(m_doc.RearTitle, "No Rear Title")};
    // A failed add returns here, before the document is touched.
    if (const auto added = m_db->add(record); !added) {
        report(tr("データベースに追加できませんでした。"), added.error());
        return;
    }
    // The placeholders go into the label set only with a record that holds them.
    m_doc.TitleText = record.title;
    m_doc.IndexText = record.index;
    m_doc.RearTitle = record.rear;
    showCurrent();
}

void DataBaseDialog::loadRecord()
{
    const Using use(*this);
    // With no current record there is nothing to load. After a failed store the document is left
    // alone, too.
    if (!m_db->hasCurrent() || !storePendingEdit())
        return;
    const auto read = m_db->readCurrent();
    if (!read)
        report(tr("レコードを読み込めませんでした。"), read.error());
    // Folds a failed read and a record that is gone into the same empty value; only the failure
    // has been reported by then.
    const std::optional<LabelRecord> record = read.valueOr(std::nullopt);
    if (!record) {
        showCurrent();  // the record was deleted by another program: show where we are now
        return;
    }
    m_doc.TitleText = record->title;
    m_doc.IndexText = record->index;
    m_doc.RearTitle = record->rear;
    // An empty std::function would throw when called, and the document must be filled before the
    // callback runs.
    if (m_loaded)
        m_loaded();
}

void DataBaseDialog::deleteRecord()
{
    const Using use(*this);
    if (!m_db->hasCurrent())
        return;
    // The edit belongs to the record being deleted: nothing to store.
    m_edited = false;
    if (const auto deleted = m_db->deleteCurrent(); !deleted)
        report(tr("レコードを削除できませんでした。"), deleted.error());
    // Runs after a failure as well, so the box again shows the title of the record the database is
    // on.
    showCurrent();
}

void DataBaseDialog::closeEvent(QCloseEvent* event)
{
    // Closing goes on even when the store fails: the user has been told.
    storePendingEdit();
    // Accepting lets the close go through, and WA_DeleteOnClose then destroys the dialog.
    event->accept();
}

void DataBaseDialog::keyPressEvent(QKeyEvent* event)
{
    // Only the close box closes the dialog: Escape does nothing.
    if (event->key() == Qt::Key_Escape) {
        // Accepting the key also keeps it from being passed on to the parent widget.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
