/*
 * Turns a LabelDocument into the bytes of a label file and back, and wraps both directions in
 * saving, loading and backup writing. The format has no field names: values stand one after
 * another, text in quotes and numbers bare, so Serialize and Parse must list the fields in the
 * same order. Writing produces a single layout, while reading accepts five revisions that differ
 * only in their trailing fields. Loading runs from LoadLabelFile through ParseBytes to Parse, and
 * the caller's document changes only when all of it succeeds. Failures travel back as values and
 * gain the action and the path on the way up.
 */
#include "document/LabelFile.h"

#include "document/NativeName.h"
#include "document/Numbers.h"
#include "document/TextCodec.h"
#include "document/ValueReader.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace LabelFile {

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QChar kQuote = u'"';
// Stands in for a plain quote inside a text, because the plain one delimits the value.
const QChar kFullwidthQuote = QChar(0xFF02);

struct VersionLine {
    const char* text;
    Revision revision;
};
constexpr VersionLine kVersions[] = {
    {"Qorv_v1.0_Data", Revision::V10}, {"Qorv_v1.1_Data", Revision::V11}, {"Qorv_v1.2_Data", Revision::V12},
    {"Qorv_v2.0_Data", Revision::V20}, {"Qorv_v2.1_Data", Revision::V21},
};

// The match is exact, case and spaces included; anything else counts as no known revision.
std::optional<Revision> revisionOf(const QString& line)
{
    for (const auto& v : kVersions)
        if (line == QLatin1String(v.text))
            return v.revision;
    return std::nullopt;
}

// A text holding 12" is written as "12＂" with the fullwidth quote. Parse does not turn it back, so
// a document with plain quotes differs from its reloaded copy. Line breaks inside the text go out
// unchanged between the quotes.
void putText(QString& out, const QString& text)
{
    out += kQuote;
    if (text.contains(kQuote)) {
        QString t = text;
        t.replace(kQuote, kFullwidthQuote);
        out += t;
    } else {
        out += text;
    }
    out += kQuote;
    out += kCrLf;
}

// The wide parameter takes the qint16 and qint32 fields alike without loss.
void putInt(QString& out, qint64 v)
{
    out += QString::number(v);
    out += kCrLf;
}

// Reads the values of one file in order, remembering the first failure.
class FieldReader {
public:
    explicit FieldReader(const QString& text) : m_reader(text, ValueReader::EmptyLines::AreValues) {}

    bool failed() const { return m_failure.has_value(); }
    // Call only after failed() has returned true, since the optional is dereferenced unchecked.
    const Failure& failure() const { return *m_failure; }

    // Once a failure is recorded, nothing more is consumed and every later call returns empty.
    // That lets Parse run through its whole field list and check for failure once at the end.
    std::optional<ValueReader::Value> value(const char* field)
    {
        if (failed())
            return std::nullopt;
        auto v = m_reader.next();
        if (!v)
            fail(FailureKind::EndsEarly,
                 QCoreApplication::translate("LabelFile", "ファイルが途中で終わっています（%1の値がありません）。")
                     .arg(fieldName(field)));
        return v;
    }

    void text(QString& target, const char* field)
    {
        if (auto v = value(field))
            target = v->text;
    }

    // Reads in two steps so that the two errors stay apart: text that is no number gives
    // NotANumber, a number the field cannot hold gives OutOfRange. The target keeps its value in
    // both cases.
    template <typename Int>
    void integer(Int& target, const char* field)
    {
        auto v = value(field);
        if (!v)
            return;
        auto number = Numbers::ParseNumber(v->text);
        if (!number) {
            fail(FailureKind::NotANumber,
                 QCoreApplication::translate("LabelFile", "%1の値「%2」が数値ではありません（%3 行目）。")
                     .arg(fieldName(field), shorten(v->text), QString::number(m_reader.valueLine())));
            return;
        }
        // The width of the field picks the range: SealCount, a qint16, goes through ToInt16 and
        // BaseColor, a qint32, through ToInt32. A field type of another width would also land in
        // the ToInt32 branch and needs its own.
        std::optional<Int> converted;
        if constexpr (sizeof(Int) == 2)
            converted = Numbers::ToInt16(*number);
        else
            converted = Numbers::ToInt32(*number);
        if (!converted) {
            fail(FailureKind::OutOfRange,
                 QCoreApplication::translate("LabelFile", "%1の値「%2」が範囲外です（%3 行目）。")
                     .arg(fieldName(field), shorten(v->text), QString::number(m_reader.valueLine())));
            return;
        }
        target = *converted;
    }

    void single(float& target, const char* field)
    {
        auto v = value(field);
        if (!v)
            return;
        auto number = Numbers::ParseSingle(v->text);
        if (!number) {
            // The text is parsed a second time only to choose the kind: a valid number that
            // ParseSingle rejects is out of range. The message is the same for both.
            fail(Numbers::ParseNumber(v->text) ? FailureKind::OutOfRange : FailureKind::NotANumber,
                 QCoreApplication::translate("LabelFile", "%1の値「%2」が実数として読めません（%3 行目）。")
                     .arg(fieldName(field), shorten(v->text), QString::number(m_reader.valueLine())));
            return;
        }
        target = *number;
    }

private:
    // Keeps a long value from flooding the message: 40 characters stay whole, 50 become the first
    // 40 and an ellipsis.
    static QString shorten(const QString& s) { return s.size() > 40 ? s.left(40) + QStringLiteral("…") : s; }

    // The context must equal the one in Parse's QT_TRANSLATE_NOOP marks, or the lookup misses and
    // the name stays untranslated.
    static QString fieldName(const char* field) { return QCoreApplication::translate("LabelFile", field); }

    // The first failure wins, as it is the one nearest the cause. The path is not known here;
    // LoadLabelFile adds it.
    void fail(FailureKind kind, const QString& reason)
    {
        if (!failed())
            m_failure = Failure{kind, QString(), reason};
    }

    ValueReader m_reader;
    std::optional<Failure> m_failure;
};

Failure notALabelFile() { return Failure{FailureKind::BadVersion, QString(), DataFileErrorText()}; }

}  // namespace

QByteArray Serialize(const LabelDocument& d)
{
    TextCodec::FileEncoding ignored;
    return Serialize(d, ignored);
}

// The order of these calls is the file format; a field added or moved here needs the same change
// in Parse. The version line is fixed, so a document read from an older revision is saved in this
// layout with all fields.
QByteArray Serialize(const LabelDocument& d, TextCodec::FileEncoding& encoding)
{
    QString out;
    // Only a size hint: 512 covers the short fields, and the string grows if that is too little.
    out.reserve(512 + d.TitleText.size() + d.IndexText.size() + d.RearTitle.size());
    putText(out, kVersion21);
    putText(out, d.TitleText);
    putText(out, d.TitleFontName);
    putInt(out, d.TitleFontSize);
    putInt(out, d.TitleFontBold);
    putInt(out, d.TitleFontItalic);
    putInt(out, d.TitleAlign);
    putText(out, d.RearTitle);
    putText(out, d.IndexText);
    putText(out, d.IndexFontName);
    putInt(out, d.IndexFontSize);
    putInt(out, d.IndexAlign);
    putText(out, d.BaseFontName);
    putInt(out, d.BaseFontSize);
    putInt(out, d.BaseFontBold);
    putInt(out, d.BaseFontItalic);
    putInt(out, d.IndexFontBold);
    putInt(out, d.IndexFontItalic);
    putInt(out, d.FrameLineStyle);
    putInt(out, d.SealCount);
    out += Numbers::FormatSingle(d.TitleOffsetMm);
    out += kCrLf;
    putText(out, d.DiscTime);
    putText(out, d.SourceName);
    putInt(out, d.BaseColor);
    putInt(out, d.TitleColor);
    putInt(out, d.IndexColor);
    putInt(out, d.TitleBackColor);
    putInt(out, d.SealShape);
    putText(out, kEndLine);
    // Uses the same detection mode as ParseBytes, and reports the chosen encoding through the out
    // parameter.
    return TextCodec::EncodeForFile(out, TextCodec::Detect::BomOnly, encoding);
}

// Fills a copy and assigns it at the end, so a failure at any field leaves doc as it was. A
// SealShape the revision does not hold keeps the value doc came in with.
Result<Revision> Parse(const QString& text, LabelDocument& doc)
{
    FieldReader r(text);
    LabelDocument d = doc;

    auto version = r.value(QT_TRANSLATE_NOOP("LabelFile", "版の行"));
    if (!version)
        return r.failure();
    const auto revision = revisionOf(version->text);
    if (!revision)
        return notALabelFile();

    // These fields are common to all revisions, in the order Serialize writes them. No check is
    // needed in between, because the reader goes quiet after its first failure.
    r.text(d.TitleText, QT_TRANSLATE_NOOP("LabelFile", "タイトル"));
    r.text(d.TitleFontName, QT_TRANSLATE_NOOP("LabelFile", "タイトルのフォント名"));
    r.integer(d.TitleFontSize, QT_TRANSLATE_NOOP("LabelFile", "タイトルの文字サイズ"));
    r.integer(d.TitleFontBold, QT_TRANSLATE_NOOP("LabelFile", "タイトルの太字"));
    r.integer(d.TitleFontItalic, QT_TRANSLATE_NOOP("LabelFile", "タイトルの斜体"));
    r.integer(d.TitleAlign, QT_TRANSLATE_NOOP("LabelFile", "タイトルの位置"));
    r.text(d.RearTitle, QT_TRANSLATE_NOOP("LabelFile", "背表紙"));
    r.text(d.IndexText, QT_TRANSLATE_NOOP("LabelFile", "インデックス"));
    r.text(d.IndexFontName, QT_TRANSLATE_NOOP("LabelFile", "インデックスのフォント名"));
    r.integer(d.IndexFontSize, QT_TRANSLATE_NOOP("LabelFile", "インデックスの文字サイズ"));
    r.integer(d.IndexAlign, QT_TRANSLATE_NOOP("LabelFile", "インデックスの位置"));
    r.text(d.BaseFontName, QT_TRANSLATE_NOOP("LabelFile", "標準文字のフォント名"));
    r.integer(d.BaseFontSize, QT_TRANSLATE_NOOP("LabelFile", "標準文字のサイズ"));
    r.integer(d.BaseFontBold, QT_TRANSLATE_NOOP("LabelFile", "標準文字の太字"));
    r.integer(d.BaseFontItalic, QT_TRANSLATE_NOOP("LabelFile", "標準文字の斜体"));
    r.integer(d.IndexFontBold, QT_TRANSLATE_NOOP("LabelFile", "インデックスの太字"));
    r.integer(d.IndexFontItalic, QT_TRANSLATE_NOOP("LabelFile", "インデックスの斜体"));
    r.integer(d.FrameLineStyle, QT_TRANSLATE_NOOP("LabelFile", "枠線"));
    r.integer(d.SealCount, QT_TRANSLATE_NOOP("LabelFile", "MDシール数"));
    r.single(d.TitleOffsetMm, QT_TRANSLATE_NOOP("LabelFile", "タイトルの文字位置"));
    r.text(d.DiscTime, QT_TRANSLATE_NOOP("LabelFile", "時間"));
    r.text(d.SourceName, QT_TRANSLATE_NOOP("LabelFile", "音源"));

    const Revision rev = *revision;
    // Colours an older revision does not hold become the system colours.
    d.BaseColor = d.TitleColor = d.IndexColor = SystemColor::WindowText;
    d.TitleBackColor = SystemColor::WindowBackground;
    // The added fields build on each other: V10 has none, V11 the three text colours, V12 and V20
    // also the title background, V21 also the seal shape. Reading one the file lacks would take
    // the end line as its value.
    if (rev != Revision::V10) {
        r.integer(d.BaseColor, QT_TRANSLATE_NOOP("LabelFile", "標準文字の色"));
        r.integer(d.TitleColor, QT_TRANSLATE_NOOP("LabelFile", "タイトルの色"));
        r.integer(d.IndexColor, QT_TRANSLATE_NOOP("LabelFile", "インデックスの色"));
    }
    if (rev == Revision::V12 || rev == Revision::V20 || rev == Revision::V21)
        r.integer(d.TitleBackColor, QT_TRANSLATE_NOOP("LabelFile", "タイトルの背景色"));
    if (rev == Revision::V21)
        r.integer(d.SealShape, QT_TRANSLATE_NOOP("LabelFile", "タイトル・シールの形状"));
    // The value must still be there: a file cut off just before it fails with EndsEarly.
    r.value(QT_TRANSLATE_NOOP("LabelFile", "終わりの行"));  // content not examined

    // Has to come before the assignment, as d may be only partly filled at this point.
    if (r.failed())
        return r.failure();
    doc = d;
    return *revision;
}

Result<Revision> ParseBytes(const QByteArray& bytes, LabelDocument& doc)
{
    if (auto text = TextCodec::DecodeFile(bytes, TextCodec::Detect::BomOnly))
        return Parse(*text, doc);
    // Undecodable: still tell a foreign file (no version line) from a damaged one.
    const QByteArray bom("\xEF\xBB\xBF", 3);
    const bool utf8 = bytes.startsWith(bom);
    // Latin-1 gives every byte a character, so this cannot fail on the bytes that broke the
    // decoding, and version lines are plain ASCII. 64 bytes are ample: a quoted version line with
    // its CR LF takes 18. The byte order mark is skipped, as its three characters would otherwise
    // precede the version.
    const QString head = QString::fromLatin1(bytes.mid(utf8 ? bom.size() : 0, 64));
    ValueReader probe(head, ValueReader::EmptyLines::AreValues);
    auto first = probe.next();
    if (!first || !revisionOf(first->text))
        return notALabelFile();
    return Failure{
        FailureKind::BadEncoding, QString(),
        utf8
            ? QCoreApplication::translate("LabelFile",
                                          "文字コードが正しくありません（UTF-8 として読めないバイトがあります）。")
            : QCoreApplication::translate(
                  "LabelFile", "文字コードが正しくありません（Shift_JIS として読めないバイトがあります）。")};
}

QString CannotSaveText()
{
    return QCoreApplication::translate("LabelFile", "ラベルファイルを保存できませんでした。");
}
QString CannotLoadText()
{
    return QCoreApplication::translate("LabelFile", "ラベルファイルを読み込めませんでした。");
}
QString CannotWriteBackupText()
{
    return QCoreApplication::translate("LabelFile", "バックアップファイルを書き込めませんでした。");
}

namespace {

// Shared by saving and backup, which differ in link handling and in the action named on failure.
// Success carries the encoding used, so the caller can tell how the text was stored.
SaveOutcome write(const LabelDocument& doc, const QString& path, FileWrite::Links links, const QString& action)
{
    TextCodec::FileEncoding encoding;
    const QByteArray bytes = Serialize(doc, encoding);
    if (auto written = FileWrite::WriteTextFile(path, bytes, links); !written)
        return written.error().during(action);
    return encoding;
}

}  // namespace

SaveOutcome SaveLabelFile(const LabelDocument& doc, const EditorState& state)
{
    return write(doc, state.currentPath(), FileWrite::Links::Follow, CannotSaveText());
}

// Splits a path so that currentPath() joins it again: /tmp/a.mdc gives "/tmp/" and "a.mdc". The
// separator must be added because QFileInfo::path() returns the folder without it. FileDialogMode
// and LineBreak stay empty.
EditorState StateFor(const QString& path)
{
    const QFileInfo info(NativeName::Absolute(path));
    EditorState state;
    state.CurrentDir = info.path() + u'/';
    state.CurrentFileName = info.fileName();
    return state;
}

// On failure doc is unchanged. Read errors keep what ReadWhole reported; parse errors get the path
// here, since Parse sees only text.
LoadOutcome LoadLabelFile(LabelDocument& doc, const EditorState& state)
{
    const QString path = state.currentPath();
    auto read = FileWrite::ReadWhole(path, FileWrite::kMaxTextFileBytes);
    if (!read)
        return read.error().during(CannotLoadText());
    auto parsed = ParseBytes(read.value(), doc);
    if (parsed)
        return parsed;
    Failure failure = parsed.error().during(CannotLoadText());
    failure.path = path;
    return failure;
}

// Writes into the current folder by switching the state to the backup name first. With restoreName
// false the state goes on pointing at the backup, even when the write failed. FileDialogMode stays
// at save in either case.
SaveOutcome WriteBackup(const LabelDocument& doc, EditorState& state, bool restoreName)
{
    const QString dir = state.CurrentDir;
    const QString name = state.CurrentFileName;
    state.FileDialogMode = kModeSave;
    state.CurrentFileName = kBackupFileName;
    // The program names this file itself: a link someone put in its place is
    // replaced, never written through.
    SaveOutcome outcome = write(doc, state.currentPath(), FileWrite::Links::Replace, CannotWriteBackupText());
    if (restoreName) {
        state.CurrentDir = dir;
        state.CurrentFileName = name;
    }
    return outcome;
}

// A file of a foreign kind gets just the fixed text, without the action and path that
// LoadLabelFile attached to the failure.
QString LoadFailureText(const Failure& failure)
{
    return failure.kind == FailureKind::BadVersion ? DataFileErrorText() : FailureText(failure);
}

}  // namespace LabelFile
