// The MusicBrainz disc-ID lookup: the request, the pace the service asks
// for, the answers kept in the cache folder, and the medium of the disc.
#include "tracks/MusicBrainzLookup.h"

#include "document/FileWrite.h"
#include "document/Modules.h"
#include "tracks/LookupModule.h"
#include "tracks/Readers.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThread>
#include <QUrl>
#include <mutex>

#include "QorvVersion.h"

namespace Tracks::Lookup {

namespace {

// The same 4,194,304-byte cap goes to the request and to the reading of the kept file, so whatever
// one lets in the other can read back.
constexpr qint64 kMaxAnswerBytes = qint64(4) << 20;
// Also stands in as the age of a file that does not exist, which makes it count as expired.
constexpr qint64 kKeepSeconds = qint64(24) * 60 * 60;
constexpr qint64 kPaceMs = 1100;  // a margin over the second the service asks for

Failure fail(const QString& reason)
{
    return Failure{FailureKind::BadContent, QString(), reason}.during(LookupFailedText());
}

bool validId(const QString& id)
{
    // The ID goes unescaped into both the request's path and the cache file's name, so it has to
    // pass here before either is built.
    static const QRegularExpression kId(QStringLiteral("^[A-Za-z0-9._-]{28}$"));
    return kId.match(id).hasMatch();
}

QString cacheFile(const QString& server, const QString& id)
{
    // Twelve hex digits of the server's hash keep the answers of two servers for one disc ID in
    // separate files.
    const QByteArray key = QCryptographicHash::hash(server.toUtf8(), QCryptographicHash::Sha1).toHex().left(12);
    return CacheFolder() + u'/' + id + u'-' + QString::fromLatin1(key) + QStringLiteral(".json");
}

// Waits until a second has passed since the last request of any copy of the
// program (the time of the folder's mark); false when cancelled.
bool keepPace(const Clock& clock, const std::atomic<bool>* cancel)
{
    // Held through the sleeps as well: threads of this process queue here, and each reads the mark
    // only after the one before has renewed it. Other processes are paced by the mark alone.
    static std::mutex pace;
    const std::lock_guard<std::mutex> lock(pace);
    const QString mark = CacheFolder() + QStringLiteral("/last-request");
    for (;;) {
        const QFileInfo info(mark);
        // Without a mark the full pace counts as passed, so a first request goes out at once.
        const qint64 since = info.exists() ? info.lastModified().msecsTo(clock.now()) : kPaceMs;
        // A mark in the future, as after the clock was set back, ends the wait too; otherwise it
        // would last until the clock caught up.
        if (since >= kPaceMs || since < 0)
            break;
        if (cancel && cancel->load())
            return false;
        // Short slices let a cancel be noticed soon: a mark 400 ms old leaves 700 ms, slept at
        // most 50 ms at a time with a look at the flag before each.
        clock.sleep(int(std::min<qint64>(kPaceMs - since, 50)));
    }
    // The mark is renewed before the request is sent, so a request that fails still counts towards
    // the pace. A cancelled wait returns earlier and leaves the mark as it was.
    QDir().mkpath(CacheFolder());
    QFile touch(mark);
    if (touch.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        touch.write("1");
        // Flushed before the time is set, since bytes written out at closing would put the
        // system's time back on the file. The time comes from the caller's clock because the next
        // wait measures against that clock.
        touch.flush();
        touch.setFileTime(clock.now(), QFileDevice::FileModificationTime);
    }
    return true;
}

// The position among the release's audio media of the one holding `id`; 0 when none says.
int mediumOf(const QByteArray& answer, int release, const QString& id)
{
    const QJsonArray releases =
        QJsonDocument::fromJson(answer).object().value(QLatin1String("releases")).toArray();
    // Checked before indexing, as `release` is 1-based and comes straight from the request.
    if (release < 1 || release > releases.size())
        return 0;
    int disc = 0;
    for (const auto& mv : releases[release - 1].toObject().value(QLatin1String("media")).toArray()) {
        const QJsonObject medium = mv.toObject();
        // A medium without tracks takes no number: if the first of three has none and the third
        // holds the ID, the result is 2.
        if (medium.value(QLatin1String("tracks")).toArray().isEmpty())
            continue;
        ++disc;
        for (const auto& dv : medium.value(QLatin1String("discs")).toArray())
            if (dv.toObject().value(QLatin1String("id")).toString() == id)
                return disc;
    }
    return 0;
}

}  // namespace

QByteArray UserAgent() { return QByteArrayLiteral("Qorv95/" QORV_VERSION " ( " QORV_HOMEPAGE " )"); }

QString RequestUrl(const QString& server, const QString& discId)
{
    QString base = server.trimmed();
    while (base.endsWith(u'/'))
        base.chop(1);
    return base + QStringLiteral("/ws/2/discid/") + discId +
           QStringLiteral("?inc=recordings+artist-credits&fmt=json");
}

QString LookupFailedText()
{
    return QCoreApplication::translate("Tracks", "MusicBrainz で調べられませんでした。");
}

Clock SystemClock()
{
    return Clock{[] { return QDateTime::currentDateTimeUtc(); }, [](int ms) { QThread::msleep(ulong(ms)); }};
}

QString CacheFolder()
{
    // The generic location does not depend on the application's name, so every program using this
    // code for the same user shares one folder, and with it the mark and the answers.
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) +
           QStringLiteral("/qorv95/musicbrainz");
}

namespace {

// A disc ID of MusicBrainz's form and a server's http or https address.
Result<void> checkRequest(const Request& request)
{
    if (!validId(request.discId))
        return fail(QCoreApplication::translate("Tracks", "ディスク ID が正しくありません: %1")
                        .arg(request.discId.left(40)));
    const QUrl server(request.server.trimmed());
    if (!server.isValid() || server.host().isEmpty() ||
        (server.scheme() != QLatin1String("https") && server.scheme() != QLatin1String("http")))
        return fail(
            QCoreApplication::translate("Tracks",
                                        "サーバーの URL が正しくありません（https://… で始めてください）: %1")
                .arg(request.server.left(200)));
    return {};
}

// The answer kept from a lookup less than a day ago; empty without one.
QByteArray keptAnswer(const Request& request, const QString& cached)
{
    const QFileInfo info(cached);
    const qint64 age = info.isFile() ? info.lastModified().secsTo(request.clock.now()) : kKeepSeconds;
    // At 86,399 seconds the answer still serves, at 86,400 it is asked for again; a file dated in
    // the future is passed over. One that cannot be read also ends as an empty answer, which sends
    // LookUp to the server.
    if (age >= 0 && age < kKeepSeconds) {
        if (const auto kept = FileWrite::ReadWhole(cached, kMaxAnswerBytes))
            return *kept;
    }
    return QByteArray();
}

// The server's answer for the disc ID, at the pace MusicBrainz asks for.
Result<QByteArray> askServer(const Request& request, const QString& url)
{
    // Fetched before the pace, so that a module that fails to load costs neither a wait nor a new
    // mark.
    const auto module = Modules::Get<Lookup::LookupFunctions>("lookup");
    if (!module)
        return module.error().during(LookupFailedText());
    if (!keepPace(request.clock, request.cancel))
        return fail(QCoreApplication::translate("Tracks", "キャンセルしました。"));
    const auto got = (*module)->get(url, UserAgent(), request.timeoutMs, kMaxAnswerBytes, request.cancel);
    if (!got)
        return got.error().during(LookupFailedText());
    if (got->status == 404)
        return fail(
            QCoreApplication::translate("Tracks", "MusicBrainz にこのディスク ID のディスクはありません: %1")
                .arg(request.discId));
    if (got->status == 503)
        return fail(QCoreApplication::translate(
            "Tracks", "MusicBrainz が混み合っています（HTTP 503）。しばらくしてからもう一度調べてください。"));
    if (got->status != 200)
        return fail(QCoreApplication::translate("Tracks", "MusicBrainz のサーバーのエラーです（HTTP %1）。")
                        .arg(got->status));
    // The shape is checked here because LookUp keeps whatever this returns: an error page sent
    // with status 200 must not be served for a day. An empty "releases" array does pass and is
    // kept, so asking again that day gives the same failure without a request.
    const QJsonDocument doc = QJsonDocument::fromJson(got->body);
    if (!doc.isObject() || !doc.object().value(QLatin1String("releases")).isArray())
        return fail(
            QCoreApplication::translate("Tracks", "MusicBrainz の答えがディスク ID の検索結果ではありません。"));
    // An answer that names no ID is accepted; only a different one is refused.
    const QString answered = doc.object().value(QLatin1String("id")).toString();
    if (!answered.isEmpty() && answered != request.discId)
        return fail(QCoreApplication::translate("Tracks", "MusicBrainz の答えが別のディスク ID のものです: %1")
                        .arg(answered.left(40)));
    return got->body;
}

// Kept for a day from the clock's now; a copy that cannot be written is no failure.
void keepAnswer(const Request& request, const QString& cached, const QByteArray& answer)
{
    if (QDir().mkpath(CacheFolder()) && FileWrite::WriteAtomically(cached, answer)) {
        QFile kept(cached);
        // ReadWrite opens without truncating; WriteOnly alone would empty the file just written.
        // The time is set from the request's clock, the one keptAnswer measures the age by.
        if (kept.open(QIODevice::ReadWrite))
            kept.setFileTime(request.clock.now(), QFileDevice::FileModificationTime);
    }
}

}  // namespace

ReadOutcome LookUp(const Request& request)
{
    // Comes first because the URL and the cache file's name are built from these values.
    if (auto checked = checkRequest(request); !checked)
        return checked.error();
    const QString url = RequestUrl(request.server, request.discId);
    const QString cached = cacheFile(request.server.trimmed(), request.discId);
    QByteArray answer = keptAnswer(request, cached);
    if (answer.isEmpty()) {
        auto asked = askServer(request, url);
        if (!asked)
            return asked.error();
        answer = std::move(*asked);
        keepAnswer(request, cached, answer);
    }
    // Tested for kept and fresh answers alike, to give a reason that names the disc ID before the
    // reader sees an empty list.
    if (QJsonDocument::fromJson(answer).object().value(QLatin1String("releases")).toArray().isEmpty())
        return fail(
            QCoreApplication::translate("Tracks", "MusicBrainz にこのディスク ID のリリースがありません: %1")
                .arg(request.discId));
    auto list = Readers::ReadMusicBrainzJson(url, answer, request.release);
    if (!list)
        return list.error().during(LookupFailedText());
    const int disc = mediumOf(answer, request.release, request.discId);
    // Without a match the first disc is taken. The 0 from mediumOf must not be passed on, since
    // TakeDisc reads 0 as all discs.
    auto taken = Readers::TakeDisc(std::move(*list), url, disc > 0 ? disc : 1);
    if (!taken)
        return taken.error().during(LookupFailedText());
    return taken;
}

TrackList WithDiscLengths(TrackList found, const TrackList& disc)
{
    // The tracks are paired by position alone, so with differing counts the list goes back with
    // its own lengths.
    if (found.tracks.size() == disc.tracks.size())
        for (std::size_t i = 0; i < found.tracks.size(); ++i)
            found.tracks[i].lengthMs = disc.tracks[i].lengthMs;
    return found;
}

}  // namespace Tracks::Lookup
