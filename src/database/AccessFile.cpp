#include "database/AccessFile.h"

#include "document/FileWrite.h"

#include <QCoreApplication>

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringDecoder>
#include <algorithm>

namespace {

// What a child may hand back before it counts as a runaway. mdb-tables and
// mdb-count print a few names or one number; mdb-export prints the texts the
// file holds, which as UTF-8 with doubled quotes take at most twice their
// bytes in the file, plus a row's separators: four times the file's size
// leaves room to spare.
constexpr qsizetype kListLimit = qsizetype(1) << 20;
constexpr qsizetype kExportLimitFloor = qsizetype(1) << 20;
constexpr qsizetype kExportLimitCeiling = qsizetype(1) << 30;

qsizetype exportLimitFor(const QString& path)
{
    const qint64 size = QFileInfo(path).size();
    return qsizetype(std::clamp<qint64>(size * 4, kExportLimitFloor, kExportLimitCeiling));
}

struct ChildRun {
    bool started = false;
    bool timedOut = false;
    bool tooLarge = false;
    bool crashed = false;
    int exitCode = -1;
    QByteArray out;
};

QProcessEnvironment childEnvironment(AccessKind kind)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Output in UTF-8, without debugging noise, whatever the user has set.
    env.remove(QStringLiteral("MDB_ICONV"));
    env.remove(QStringLiteral("MDBOPTS"));
    env.remove(QStringLiteral("MDB_JET3_CHARSET"));
    // Jet 3 keeps text in the code page of its header; mdbtools would take
    // 932 for the JIS table, which turns ～ into 〜 and loses NEC and IBM
    // extension characters. Jet 4 and ACE keep UTF-16.
    if (kind == AccessKind::Jet3)
        env.insert(QStringLiteral("MDB_JET3_CHARSET"), QStringLiteral("CP932"));
    return env;
}

// Runs `program`, keeping at most `outputLimit` bytes of its output: past
// that it is killed, and nothing more is read. Its standard error is not
// kept: the tools' English texts never reach the user.
ChildRun runChild(const QString& program, const QStringList& args, AccessKind kind, int timeLimitMs,
                  qsizetype outputLimit)
{
    ChildRun r;
    QDeadlineTimer deadline(timeLimitMs);
    QProcess p;
    p.setProgram(program);
    p.setArguments(args);
    p.setProcessEnvironment(childEnvironment(kind));
    p.setStandardInputFile(QProcess::nullDevice());
    p.setStandardErrorFile(QProcess::nullDevice());
    p.start(QIODevice::ReadOnly);
    if (!p.waitForStarted(int(std::max<qint64>(deadline.remainingTime(), 1000))))
        return r;
    r.started = true;
    // Read one byte past the limit, so that output of exactly the limit passes.
    auto drain = [&] {
        const qint64 room = qint64(outputLimit) + 1 - r.out.size();
        if (room > 0)
            r.out += p.read(room);
        if (r.out.size() > outputLimit)
            r.tooLarge = true;
    };
    // Reading as the data comes, rather than waiting for the end, keeps what
    // QProcess buffers to what one pipe holds.
    while (p.state() != QProcess::NotRunning && !r.tooLarge) {
        if (deadline.hasExpired()) {
            r.timedOut = true;
            break;
        }
        if (!p.waitForReadyRead(int(std::clamp<qint64>(deadline.remainingTime(), 1, 100))) &&
            p.state() != QProcess::NotRunning)
            continue;
        drain();
    }
    if (r.timedOut || r.tooLarge) {
        p.kill();
        p.waitForFinished(5000);
        return r;
    }
    p.waitForFinished(int(std::max<qint64>(deadline.remainingTime(), 1000)));
    drain();
    if (r.tooLarge)
        return r;
    r.crashed = p.exitStatus() != QProcess::NormalExit;
    r.exitCode = p.exitCode();
    return r;
}

// Done when the helper ran to its end and said it succeeded.
Result<void> checkRun(const ChildRun& r, const QString& program, int timeLimitMs)
{
    const QString name = QFileInfo(program).fileName();
    auto fail = [](FailureKind kind, const QString& reason) { return Failure{kind, QString(), reason}; };
    if (!r.started)
        return fail(FailureKind::ToolMissing,
                    QCoreApplication::translate("AccessFile",
                                                "Access 形式のファイルを読むプログラム %1 が見つかりません。"
                                                "Debian ではパッケージ mdbtools を入れてください"
                                                "（sudo apt install mdbtools）。")
                        .arg(name));
    if (r.timedOut)
        return fail(FailureKind::TimedOut,
                    QCoreApplication::translate("AccessFile",
                                                "%1 が %2 秒たっても終わらないため中止しました。"
                                                "ファイルが壊れている可能性があります。")
                        .arg(name)
                        .arg(timeLimitMs / 1000.0));
    if (r.tooLarge)
        return fail(FailureKind::BadOutput, QCoreApplication::translate("AccessFile",
                                                                        "%1 の出力が大きすぎるため中止しました。"
                                                                        "ファイルが壊れている可能性があります。")
                                                .arg(name));
    if (r.crashed || r.exitCode != 0) {
        const QString reason =
            r.crashed
                ? QCoreApplication::translate("AccessFile",
                                              "%1 が異常終了しました。ファイルが壊れている可能性があります。")
                      .arg(name)
                : QCoreApplication::translate(
                      "AccessFile", "%1 が失敗しました（終了コード %2）。ファイルが壊れている可能性があります。")
                      .arg(name)
                      .arg(r.exitCode);
        return fail(FailureKind::ToolFailed, reason);
    }
    return {};
}

// Decodes the whole output at once. Being stateless, the decoder counts a character cut off at the
// end as an error instead of waiting for more bytes. hasError() means something only after the
// conversion to QString has run.
std::optional<QString> decodeUtf8(const QByteArray& bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8,
                           QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    QString text = decoder(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

// The reason comes in as a source text marked with QT_TRANSLATE_NOOP and is translated here, in
// the same context.
Failure badOutput(const QString& program, const char* what)
{
    return Failure{FailureKind::BadOutput, QString(),
                   QCoreApplication::translate("AccessFile", "%1 の出力を読み取れませんでした（%2）。")
                       .arg(QFileInfo(program).fileName(), QCoreApplication::translate("AccessFile", what))};
}

}  // namespace

AccessKind AccessKindOfHeader(const QByteArray& head)
{
    // Bytes 4 to 19 name the engine; byte 20 is its version.
    if (head.size() < 21 || head.left(4) != QByteArray("\0\1\0\0", 4))
        return AccessKind::None;
    // Lengths are given explicitly because the signatures contain zero bytes: "Standard Jet DB" is
    // 15 characters and its closing zero makes 16.
    const QByteArray engine = head.mid(4, 16);
    const int version = quint8(head[20]);
    if (engine == QByteArray("Standard Jet DB\0", 16)) {
        if (version == 0)
            return AccessKind::Jet3;
        if (version == 1)
            return AccessKind::Jet4;
        // A Jet file of another version is not taken for one of the known two, while an ACE file
        // is accepted whatever its version byte.
        return AccessKind::None;
    }
    if (engine == QByteArray("Standard ACE DB\0", 16))
        return AccessKind::Ace;
    return AccessKind::None;
}

Result<AccessKind> ReadAccessKind(const QString& path)
{
    const auto head = FileWrite::ReadStart(path, 21);
    if (!head)
        return head.error();
    return AccessKindOfHeader(*head);
}

AccessKind AccessKindOfFile(const QString& path) { return ReadAccessKind(path).valueOr(AccessKind::None); }

namespace {

// The rows of mdb-export's output after its header: quoted texts (a doubled
// quote stands for one), bare values, and nothing for NULL, each row ended by
// a line end.
class MdbExportRows {
public:
    using Row = QVector<std::optional<QString>>;

    MdbExportRows(const QString& s, qsizetype from) : m_s(s), m_n(s.size()), m_i(from) {}

    bool atEnd() const { return m_i >= m_n; }

    // The next row; nullopt when the output is cut off or malformed.
    std::optional<Row> next(qsizetype width)
    {
        Row row;
        row.reserve(width);
        for (;;) {
            const bool read = m_i < m_n && m_s[m_i] == u'"' ? readQuoted(row) : readBare(row);
            if (!read)
                return std::nullopt;
            if (m_i < m_n && m_s[m_i] == u',') {
                ++m_i;
                continue;
            }
            if (m_i < m_n && m_s[m_i] == u'\n') {
                ++m_i;
                return row;
            }
            return std::nullopt;  // the last row has no end of line: cut off
        }
    }

private:
    bool readQuoted(Row& row)
    {
        QString value;
        ++m_i;
        for (;;) {
            const qsizetype q = m_s.indexOf(u'"', m_i);
            if (q < 0)
                return false;  // cut off inside a text
            value += QStringView(m_s).mid(m_i, q - m_i);
            m_i = q + 1;
            if (m_i < m_n && m_s[m_i] == u'"') {
                value += u'"';
                ++m_i;
                continue;
            }
            break;
        }
        row.append(std::move(value));
        return true;
    }

    bool readBare(Row& row)
    {
        qsizetype j = m_i;
        while (j < m_n && m_s[j] != u',' && m_s[j] != u'\n' && m_s[j] != u'"')
            ++j;
        if (j < m_n && m_s[j] == u'"')
            return false;
        if (j == m_i)
            row.append(std::nullopt);
        else
            row.append(m_s.mid(m_i, j - m_i));
        m_i = j;
        return true;
    }

    const QString& m_s;
    const qsizetype m_n;
    qsizetype m_i;
};

}  // namespace

std::optional<AccessTable> ParseMdbExport(const QByteArray& output)
{
    const auto decoded = decodeUtf8(output);
    if (!decoded)
        return std::nullopt;
    const QString& s = *decoded;
    const qsizetype headerEnd = s.indexOf(u'\n');
    if (headerEnd <= 0)
        return std::nullopt;
    AccessTable t;
    t.columns = s.left(headerEnd).split(u',');
    const qsizetype width = t.columns.size();
    MdbExportRows rows(s, headerEnd + 1);
    while (!rows.atEnd()) {
        auto row = rows.next(width);
        if (!row || row->size() != width)
            return std::nullopt;
        t.rows.append(std::move(*row));
    }
    return t;
}

Result<QStringList> ListAccessTables(const QString& path, AccessKind kind, const MdbTools& tools)
{
    const ChildRun r = runChild(tools.tablesProgram,
                                {QStringLiteral("-1"), QStringLiteral("--"), QFileInfo(path).absoluteFilePath()},
                                kind, tools.timeLimitMs, kListLimit);
    if (auto ran = checkRun(r, tools.tablesProgram, tools.timeLimitMs); !ran)
        return ran.error();
    const auto text = decodeUtf8(r.out);
    if (!text)
        return badOutput(tools.tablesProgram, QT_TRANSLATE_NOOP("AccessFile", "UTF-8 ではありません"));
    QStringList names;
    for (const QString& line : text->split(u'\n')) {
        const QString name = line.trimmed();
        if (!name.isEmpty())
            names << name;
    }
    return names;
}

Result<AccessTable> ReadAccessTable(const QString& path, AccessKind kind, const QString& table,
                                    const MdbTools& tools)
{
    // Binary columns are dropped: they are not text and could hold anything.
    const ChildRun r = runChild(tools.exportProgram,
                                {QStringLiteral("--bin=strip"), QStringLiteral("--"),
                                 QFileInfo(path).absoluteFilePath(), table},
                                kind, tools.timeLimitMs, exportLimitFor(path));
    if (auto ran = checkRun(r, tools.exportProgram, tools.timeLimitMs); !ran)
        return ran.error();
    auto parsed = ParseMdbExport(r.out);
    if (!parsed)
        return badOutput(tools.exportProgram,
                         QT_TRANSLATE_NOOP("AccessFile", "途中で切れているか、形式が違います"));
    return std::move(*parsed);
}

Result<qint64> CountAccessRows(const QString& path, AccessKind kind, const QString& table, const MdbTools& tools)
{
    const ChildRun r = runChild(tools.countProgram,
                                {QStringLiteral("--"), QFileInfo(path).absoluteFilePath(), table}, kind,
                                tools.timeLimitMs, kListLimit);
    if (auto ran = checkRun(r, tools.countProgram, tools.timeLimitMs); !ran)
        return ran.error();
    bool ok = false;
    const qint64 count = QString::fromLatin1(r.out).trimmed().toLongLong(&ok);
    if (!ok || count < 0)
        return badOutput(tools.countProgram, QT_TRANSLATE_NOOP("AccessFile", "件数がありません"));
    return count;
}
