#include "document/LabelFile.h"

#include "document/Numbers.h"
#include "document/TextCodec.h"
#include "document/ValueReader.h"

#include <QFileInfo>

namespace LabelFile {

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QChar kQuote = u'"';
const QChar kFullwidthQuote = QChar(0xFF02);

struct VersionLine {
    const char* text;
    Revision revision;
};
constexpr VersionLine kVersions[] = {
    {"Qorv_v1.0_Data", Revision::V10}, {"Qorv_v1.1_Data", Revision::V11}, {"Qorv_v1.2_Data", Revision::V12},
    {"Qorv_v2.0_Data", Revision::V20}, {"Qorv_v2.1_Data", Revision::V21},
};

std::optional<Revision> revisionOf(const QString& line)
{
    for (const auto& v : kVersions)
        if (line == QLatin1String(v.text))
            return v.revision;
    return std::nullopt;
}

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

void putInt(QString& out, qint64 v)
{
    out += QString::number(v);
    out += kCrLf;
}

// Reads the values of one file in order, remembering the first failure.
class FieldReader {
public:
    FieldReader(const QString& text, LoadOutcome& outcome)
        : m_reader(text, ValueReader::EmptyLines::AreValues), m_outcome(outcome)
    {}

    bool failed() const { return m_outcome.status != LoadStatus::Ok; }

    std::optional<ValueReader::Value> value(const char* field)
    {
        if (failed())
            return std::nullopt;
        auto v = m_reader.next();
        if (!v)
            fail(LoadStatus::EndsEarly, QStringLiteral("ファイルが途中で終わっています（%1 の値がありません）。")
                                            .arg(QString::fromUtf8(field)));
        return v;
    }

    void text(QString& target, const char* field)
    {
        if (auto v = value(field))
            target = v->text;
    }

    template <typename Int>
    void integer(Int& target, const char* field)
    {
        auto v = value(field);
        if (!v)
            return;
        auto number = Numbers::ParseNumber(v->text);
        if (!number) {
            fail(LoadStatus::NotANumber, QStringLiteral("%1 の値「%2」が数値ではありません（%3 行目）。")
                                             .arg(QString::fromUtf8(field), shorten(v->text))
                                             .arg(m_reader.valueLine()));
            return;
        }
        std::optional<Int> converted;
        if constexpr (sizeof(Int) == 2)
            converted = Numbers::ToInt16(*number);
        else
            converted = Numbers::ToInt32(*number);
        if (!converted) {
            fail(LoadStatus::OutOfRange, QStringLiteral("%1 の値「%2」が範囲外です（%3 行目）。")
                                             .arg(QString::fromUtf8(field), shorten(v->text))
                                             .arg(m_reader.valueLine()));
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
            fail(Numbers::ParseNumber(v->text) ? LoadStatus::OutOfRange : LoadStatus::NotANumber,
                 QStringLiteral("%1 の値「%2」が実数として読めません（%3 行目）。")
                     .arg(QString::fromUtf8(field), shorten(v->text))
                     .arg(m_reader.valueLine()));
            return;
        }
        target = *number;
    }

private:
    static QString shorten(const QString& s) { return s.size() > 40 ? s.left(40) + QStringLiteral("…") : s; }

    void fail(LoadStatus status, const QString& reason)
    {
        if (failed())
            return;
        m_outcome.status = status;
        m_outcome.reason = reason;
    }

    ValueReader m_reader;
    LoadOutcome& m_outcome;
};

}  // namespace

QByteArray Serialize(const LabelDocument& d)
{
    TextCodec::FileEncoding ignored;
    return Serialize(d, ignored);
}

QByteArray Serialize(const LabelDocument& d, TextCodec::FileEncoding& encoding)
{
    QString out;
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
    return TextCodec::EncodeForFile(out, TextCodec::Detect::BomOnly, encoding);
}

LoadOutcome Parse(const QString& text, LabelDocument& doc)
{
    LoadOutcome outcome;
    FieldReader r(text, outcome);
    LabelDocument d = doc;

    auto version = r.value("版の行");
    if (!version)
        return outcome;
    outcome.revision = revisionOf(version->text);
    if (!outcome.revision) {
        outcome.status = LoadStatus::BadVersion;
        outcome.reason = QStringLiteral("Data File Error.");
        return outcome;
    }

    r.text(d.TitleText, "タイトル");
    r.text(d.TitleFontName, "タイトルのフォント名");
    r.integer(d.TitleFontSize, "タイトルの文字サイズ");
    r.integer(d.TitleFontBold, "タイトルの太字");
    r.integer(d.TitleFontItalic, "タイトルの斜体");
    r.integer(d.TitleAlign, "タイトルの位置");
    r.text(d.RearTitle, "背表紙");
    r.text(d.IndexText, "インデックス");
    r.text(d.IndexFontName, "インデックスのフォント名");
    r.integer(d.IndexFontSize, "インデックスの文字サイズ");
    r.integer(d.IndexAlign, "インデックスの位置");
    r.text(d.BaseFontName, "標準文字のフォント名");
    r.integer(d.BaseFontSize, "標準文字のサイズ");
    r.integer(d.BaseFontBold, "標準文字の太字");
    r.integer(d.BaseFontItalic, "標準文字の斜体");
    r.integer(d.IndexFontBold, "インデックスの太字");
    r.integer(d.IndexFontItalic, "インデックスの斜体");
    r.integer(d.FrameLineStyle, "枠線");
    r.integer(d.SealCount, "MDシール数");
    r.single(d.TitleOffsetMm, "タイトルの文字位置");
    r.text(d.DiscTime, "時間");
    r.text(d.SourceName, "音源");

    const Revision rev = *outcome.revision;
    // Colours an older revision does not hold become the system colours.
    d.BaseColor = d.TitleColor = d.IndexColor = SystemColor::WindowText;
    d.TitleBackColor = SystemColor::WindowBackground;
    if (rev != Revision::V10) {
        r.integer(d.BaseColor, "標準文字の色");
        r.integer(d.TitleColor, "タイトルの色");
        r.integer(d.IndexColor, "インデックスの色");
    }
    if (rev == Revision::V12 || rev == Revision::V20 || rev == Revision::V21)
        r.integer(d.TitleBackColor, "タイトルの背景色");
    if (rev == Revision::V21)
        r.integer(d.SealShape, "タイトル・シールの形状");
    r.value("終わりの行");  // content not examined

    if (!r.failed())
        doc = d;
    return outcome;
}

LoadOutcome ParseBytes(const QByteArray& bytes, LabelDocument& doc)
{
    if (auto text = TextCodec::DecodeFile(bytes, TextCodec::Detect::BomOnly))
        return Parse(*text, doc);
    // Undecodable: still tell a foreign file (no version line) from a damaged one.
    LoadOutcome outcome;
    const QByteArray bom("\xEF\xBB\xBF", 3);
    const bool utf8 = bytes.startsWith(bom);
    const QString head = QString::fromLatin1(bytes.mid(utf8 ? bom.size() : 0, 64));
    ValueReader probe(head, ValueReader::EmptyLines::AreValues);
    auto first = probe.next();
    if (!first || !revisionOf(first->text)) {
        outcome.status = LoadStatus::BadVersion;
        outcome.reason = QStringLiteral("Data File Error.");
    } else {
        outcome.revision = revisionOf(first->text);
        outcome.status = LoadStatus::BadEncoding;
        outcome.reason =
            utf8 ? QStringLiteral("文字コードが正しくありません（UTF-8 として読めないバイトがあります）。")
                 : QStringLiteral("文字コードが正しくありません（Shift_JIS として読めないバイトがあります）。");
    }
    return outcome;
}

SaveOutcome SaveLabelFile(const LabelDocument& doc, const EditorState& state)
{
    SaveOutcome outcome;
    const QByteArray bytes = Serialize(doc, outcome.encoding);
    outcome.failure = FileWrite::WriteAtomically(state.currentPath(), bytes);
    return outcome;
}

LoadOutcome LoadLabelFile(LabelDocument& doc, const EditorState& state)
{
    const QString path = state.currentPath();
    auto read = FileWrite::ReadWhole(path, FileWrite::kMaxTextFileBytes);
    LoadOutcome outcome;
    if (read.failure) {
        outcome.status = read.failure->notRegularFile ? LoadStatus::NotAFile : LoadStatus::CannotRead;
        outcome.reason = read.failure->reason;
    } else {
        outcome = ParseBytes(read.data, doc);
    }
    outcome.path = path;
    return outcome;
}

SaveOutcome WriteBackup(const LabelDocument& doc, EditorState& state, bool restoreName)
{
    const QString dir = state.CurrentDir;
    const QString name = state.CurrentFileName;
    state.FileDialogMode = kModeSave;
    state.CurrentFileName = kBackupFileName;
    // The program names this file itself: a link someone put in its place is
    // replaced, never written through.
    SaveOutcome outcome;
    const QByteArray bytes = Serialize(doc, outcome.encoding);
    outcome.failure = FileWrite::WriteAtomically(state.currentPath(), bytes, FileWrite::Links::Replace);
    if (restoreName) {
        state.CurrentDir = dir;
        state.CurrentFileName = name;
    }
    return outcome;
}

QString SaveFailureText(const FileWrite::Failure& failure)
{
    return QStringLiteral("ラベルファイルを保存できませんでした。\n%1\n%2")
        .arg(QFileInfo(failure.path).absoluteFilePath(), failure.reason);
}

QString LoadFailureText(const LoadOutcome& outcome)
{
    if (outcome.status == LoadStatus::BadVersion)
        return QStringLiteral("Data File Error.");
    return QStringLiteral("ラベルファイルを読み込めませんでした。\n%1\n%2")
        .arg(QFileInfo(outcome.path).absoluteFilePath(), outcome.reason);
}

}  // namespace LabelFile
