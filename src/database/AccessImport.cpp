#include "database/AccessImport.h"

#include <QAtomicInteger>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <algorithm>

namespace {

// mdb-export hands each value over in a buffer of 200,000 bytes and cuts a
// longer one short without a word: a text that nearly fills it may have
// been cut. A character takes at most 4 bytes of UTF-8.
constexpr qsizetype kMdbValueBytes = 200000;
constexpr qsizetype kMaybeCutBytes = kMdbValueBytes - 1 - 4;

bool maybeCut(const std::optional<QString>& v)
{
    return v && v->size() * 4 >= kMaybeCutBytes && v->toUtf8().size() >= kMaybeCutBytes;
}

bool existsAtAll(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

qsizetype columnOf(const QStringList& columns, const QString& name)
{
    for (qsizetype i = 0; i < columns.size(); ++i)
        if (columns[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QVariant textValue(const std::optional<QString>& v)
{
    return v ? QVariant(*v) : QVariant(QMetaType(QMetaType::QString));
}

void removeWithJournal(const QString& path)
{
    QFile::remove(path);
    QFile::remove(path + QStringLiteral("-journal"));
}

// A name in `dir` that nothing has, for the database while it is written.
QString temporaryBeside(const QString& target)
{
    const QFileInfo info(target);
    for (;;) {
        QString candidate = info.absoluteDir().filePath(
            QStringLiteral(".%1.%2.tmp")
                .arg(info.fileName())
                .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0')));
        if (!existsAtAll(candidate) && !existsAtAll(candidate + QStringLiteral("-journal")))
            return candidate;
    }
}

QString sqlReason(const QSqlError& e)
{
    return QStringLiteral("データベースファイルを書けませんでした（%1）。").arg(e.text());
}

// Fills the empty label database at `path`; the count read back must match.
std::optional<QString> fill(const QString& path, const ImportedLabels& labels)
{
    static QAtomicInteger<quint64> counter;
    const QString name = QStringLiteral("qorv-import-%1").arg(counter.fetchAndAddRelaxed(1));
    std::optional<QString> error;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        if (!db.open()) {
            error = sqlReason(db.lastError());
        } else {
            QSqlQuery q(db);
            auto step = [&](bool ok) {
                if (!ok && !error)
                    error = sqlReason(q.lastError());
                return ok;
            };
            if (step(q.exec(QStringLiteral("BEGIN IMMEDIATE"))) &&
                step(q.prepare(
                    QStringLiteral("INSERT INTO Label_Index (ID, Title, \"Index\", Rear) VALUES (?, ?, ?, ?)")))) {
                for (const ImportedLabel& l : labels) {
                    q.bindValue(0, l.id);
                    q.bindValue(1, textValue(l.title));
                    q.bindValue(2, textValue(l.index));
                    q.bindValue(3, textValue(l.rear));
                    if (!step(q.exec()))
                        break;
                }
                q.finish();
                if (!error)
                    step(q.exec(QStringLiteral("COMMIT")));
                else
                    q.exec(QStringLiteral("ROLLBACK"));
            }
            if (!error) {
                QSqlQuery c(db);
                if (!c.exec(QStringLiteral("SELECT COUNT(*) FROM Label_Index")) || !c.next())
                    error = sqlReason(c.lastError());
                else if (c.value(0).toLongLong() != labels.size())
                    error = QStringLiteral("書き込んだレコードの数（%1 件）が元の %2 件と合いません。")
                                .arg(c.value(0).toLongLong())
                                .arg(labels.size());
            }
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return error;
}

// Writes the labels under a temporary name beside `target`; its path, or
// nullopt after setting `reason`.
std::optional<QString> writeTemporary(const ImportedLabels& labels, const QString& target, QString& reason)
{
    const QString temp = temporaryBeside(target);
    if (auto error = LabelDatabase::createEmpty(temp)) {
        removeWithJournal(temp);
        reason = *error;
        return std::nullopt;
    }
    if (auto error = fill(temp, labels)) {
        removeWithJournal(temp);
        reason = *error;
        return std::nullopt;
    }
    return temp;
}

}  // namespace

std::optional<ImportedLabels> ReadAccessLabels(const QString& source, const MdbTools& tools, QString& reason)
{
    const AccessKind kind = AccessKindOfFile(source);
    if (kind == AccessKind::None) {
        reason = QFileInfo::exists(source) ? QStringLiteral("Access 形式のファイルではありません。")
                                           : QStringLiteral("ファイルがありません。");
        return std::nullopt;
    }
    const auto tables = ListAccessTables(source, kind, tools);
    if (!tables.ok()) {
        reason = tables.failure->reason;
        return std::nullopt;
    }
    const qsizetype at = columnOf(*tables.value, kLabelTable);
    if (at < 0) {
        reason = QStringLiteral("テーブル「%1」がありません。").arg(kLabelTable);
        if (!tables.value->isEmpty())
            reason += QStringLiteral("（あるテーブル: %1）").arg(tables.value->join(QStringLiteral("、")));
        return std::nullopt;
    }
    const QString table = tables.value->at(at);

    const auto read = ReadAccessTable(source, kind, table, tools);
    if (!read.ok()) {
        reason = read.failure->reason;
        return std::nullopt;
    }
    const AccessTable& t = *read.value;
    const qsizetype title = columnOf(t.columns, QStringLiteral("Title"));
    const qsizetype index = columnOf(t.columns, QStringLiteral("Index"));
    const qsizetype rear = columnOf(t.columns, QStringLiteral("Rear"));
    QStringList missing;
    if (title < 0)
        missing << QStringLiteral("「Title」");
    if (index < 0)
        missing << QStringLiteral("「Index」");
    if (rear < 0)
        missing << QStringLiteral("「Rear」");
    if (!missing.isEmpty()) {
        reason = QStringLiteral("テーブル「%1」に列 %2 がありません。")
                     .arg(kLabelTable, missing.join(QStringLiteral("、")));
        return std::nullopt;
    }

    const auto count = CountAccessRows(source, kind, table, tools);
    if (!count.ok()) {
        reason = count.failure->reason;
        return std::nullopt;
    }
    if (*count.value != t.rows.size()) {
        reason = QStringLiteral(
                     "読み取れたレコードは %1 件で、ファイルにある %2 件と合いません。"
                     "ファイルが壊れている可能性があります。")
                     .arg(t.rows.size())
                     .arg(*count.value);
        return std::nullopt;
    }

    ImportedLabels labels;
    labels.reserve(t.rows.size());
    const qsizetype idColumn = columnOf(t.columns, QStringLiteral("ID"));
    bool idsUsable = idColumn >= 0;
    QSet<qint64> seen;
    for (const auto& row : t.rows) {
        ImportedLabel l;
        if (idsUsable) {
            bool ok = false;
            l.id = row[idColumn] ? row[idColumn]->toLongLong(&ok) : 0;
            if (!ok || l.id <= 0 || seen.contains(l.id))
                idsUsable = false;
            seen.insert(l.id);
        }
        l.title = row[title];
        l.index = row[index];
        l.rear = row[rear];
        for (const auto& [value, name] : {std::pair{&l.title, "Title"}, {&l.index, "Index"}, {&l.rear, "Rear"}}) {
            if (maybeCut(*value)) {
                reason =
                    QStringLiteral(
                        "%1 件目のレコードの「%2」が長すぎて（%3 バイト近く）、最後まで読めたか確かめられません。"
                        "変換はしません。")
                        .arg(labels.size() + 1)
                        .arg(QLatin1String(name))
                        .arg(kMdbValueBytes);
                return std::nullopt;
            }
        }
        labels.append(std::move(l));
    }
    if (idsUsable) {
        std::stable_sort(labels.begin(), labels.end(),
                         [](const ImportedLabel& a, const ImportedLabel& b) { return a.id < b.id; });
    } else {
        // No usable IDs: keep the file's own order, numbered from 1.
        for (qsizetype i = 0; i < labels.size(); ++i)
            labels[i].id = i + 1;
    }
    return labels;
}

std::optional<QString> WriteImportedLabels(const ImportedLabels& labels, const QString& target)
{
    if (existsAtAll(target))
        return QStringLiteral("同じ名前のファイルがすでにあります（上書きはしません）。");
    QString reason;
    const auto temp = writeTemporary(labels, target, reason);
    if (!temp)
        return reason;
    // rename() never replaces an existing file: one that appeared meanwhile stays.
    if (!QFile::rename(*temp, target)) {
        removeWithJournal(*temp);
        return existsAtAll(target) ? QStringLiteral("同じ名前のファイルがすでにあります（上書きはしません）。")
                                   : QStringLiteral("データベースファイルの名前を付けられませんでした。");
    }
    return std::nullopt;
}

std::optional<QString> ImportAccessLabels(const QString& source, const QString& target, const MdbTools& tools,
                                          qint64* records)
{
    if (existsAtAll(target))
        return QStringLiteral("出力先のファイルがすでにあります（上書きはしません）。");
    QString reason;
    const auto labels = ReadAccessLabels(source, tools, reason);
    if (!labels)
        return reason;
    if (auto error = WriteImportedLabels(*labels, target))
        return error;
    if (records)
        *records = labels->size();
    return std::nullopt;
}

QString AccessOriginalPathFor(const QString& path)
{
    const QFileInfo info(path);
    const QString suffix = info.suffix();
    const QString name = suffix.isEmpty() ? info.fileName() + QStringLiteral(".access")
                                          : info.completeBaseName() + QStringLiteral(".access.") + suffix;
    return info.absoluteDir().filePath(name);
}

std::optional<QString> ConvertAccessInPlace(const QString& path, const MdbTools& tools, qint64* records)
{
    const QString original = AccessOriginalPathFor(path);
    const QString originalName = QFileInfo(original).fileName();
    if (existsAtAll(original))
        return QStringLiteral(
                   "元のファイルを残す名前「%1」のファイルがすでにあります。"
                   "そのファイルを移すか名前を変えてから、もう一度お試しください。")
            .arg(originalName);
    QString reason;
    const auto labels = ReadAccessLabels(path, tools, reason);
    if (!labels)
        return reason;
    const auto temp = writeTemporary(*labels, path, reason);
    if (!temp)
        return reason;
    if (existsAtAll(original) || !QFile::rename(path, original)) {
        removeWithJournal(*temp);
        return QStringLiteral("元のファイルの名前を「%1」に変えられませんでした。").arg(originalName);
    }
    if (!QFile::rename(*temp, path)) {
        removeWithJournal(*temp);
        if (!QFile::rename(original, path))
            return QStringLiteral(
                       "変換したデータベースに名前を付けられず、元のファイルも戻せませんでした。"
                       "元のファイルは「%1」にあります。")
                .arg(originalName);
        return QStringLiteral("変換したデータベースに名前を付けられませんでした。");
    }
    if (records)
        *records = labels->size();
    return std::nullopt;
}
