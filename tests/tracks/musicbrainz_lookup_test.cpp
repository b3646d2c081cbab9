// The MusicBrainz lookup against a server of the test's own on the loopback:
// the request, the pace, the cache, the medium of the disc and each failure.
#include "tracks/LoopbackServer.h"
#include "tracks/MusicBrainzLookup.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

#include "QorvVersion.h"

using namespace Tracks;

namespace {

const QString kId = QStringLiteral("BFPu2WT_r2TXblfaIi58D2iIJH4-");

// A disc-ID answer as the service gives it: one release of two CDs, ours the second.
QByteArray SavedAnswer()
{
    return QByteArray(R"({"id":")") + kId.toLatin1() + R"(","offset-count":2,"sectors":11410,
"releases":[{"id":"r1","title":"夏の歌","date":"2001-07-01","country":"JP",
 "artist-credit":[{"name":"楽団","joinphrase":"","artist":{"name":"楽団"}}],
 "media":[
  {"position":1,"format":"CD","title":"","discs":[{"id":"xxxxxxxxxxxxxxxxxxxxxxxxxxx-"}],
   "tracks":[{"position":1,"number":"1","title":"Other","length":1000,"recording":{"title":"Other","length":1000}}]},
  {"position":2,"format":"CD","title":"","discs":[{"id":")" +
           kId.toLatin1() + R"("}],
   "tracks":[{"position":1,"number":"1","title":"朝","length":61000,"recording":{"title":"朝","length":61000}},
             {"position":2,"number":"2","title":"昼","length":89000,"recording":{"title":"昼","length":89000}}]}]}]})";
}

QByteArray PathOf(const QString& id)
{
    return "/ws/2/discid/" + id.toLatin1() + "?inc=recordings+artist-credits&fmt=json";
}

QByteArray AnswerFor(const QString& id)
{
    QByteArray answer = SavedAnswer();
    return answer.replace(kId.toLatin1(), id.toLatin1());
}

// The time of the pace and the cache: a pause moves it on at once.
struct FakeClock {
    QDateTime now = QDateTime::currentDateTimeUtc();
    qint64 slept = 0;
    Lookup::Clock clock()
    {
        return {[this] { return now; },
                [this](int ms) {
                    now = now.addMSecs(ms);
                    slept += ms;
                }};
    }
};

// Each test keeps its answers in a cache folder of its own.
struct LookupFixture : ::testing::Test {
    QTemporaryDir home;
    FakeClock time;
    QByteArray savedCache;
    // Qt Network needs an application, as the programs have.
    static void SetUpTestSuite()
    {
        if (!QCoreApplication::instance()) {
            static int argc = 1;
            static char name[] = "musicbrainz_lookup_test";
            static char* argv[] = {name, nullptr};
            static QCoreApplication app(argc, argv);
        }
    }
    void SetUp() override
    {
        savedCache = qgetenv("XDG_CACHE_HOME");
        qputenv("XDG_CACHE_HOME", home.path().toUtf8());
    }
    void TearDown() override { qputenv("XDG_CACHE_HOME", savedCache); }
};

}  // namespace

TEST_F(LookupFixture, AsksOnceAndKeepsTheAnswer)
{
    LoopbackServer server({{PathOf(kId), {200, SavedAnswer()}}});
    Lookup::Request request;
    request.server = server.url();
    request.discId = kId;
    const auto found = Lookup::LookUp(request);
    ASSERT_TRUE(found) << found.error().reason.toStdString();
    EXPECT_EQ(found->album, QStringLiteral("夏の歌"));
    EXPECT_EQ(found->albumArtist, QStringLiteral("楽団"));
    ASSERT_EQ(found->tracks.size(), 2u);  // the medium whose disc ID matches
    EXPECT_EQ(found->tracks[0].title, QStringLiteral("朝"));
    EXPECT_EQ(found->tracks[1].title, QStringLiteral("昼"));

    ASSERT_EQ(server.seen().size(), 1u);
    EXPECT_EQ(server.seen()[0].path, PathOf(kId));
    EXPECT_EQ(server.seen()[0].userAgent,
              QByteArray("Qorv95/" QORV_VERSION " ( https://github.com/qorv95/qorv95 )"));

    // Asked again: from the cache folder, nothing sent.
    ASSERT_TRUE(Lookup::LookUp(request));
    EXPECT_EQ(server.seen().size(), 1u);
}

TEST_F(LookupFixture, EachFailureSaysWhyAndRequestsKeepTheirPace)
{
    const QString unknown = QStringLiteral("unknownunknownunknownunknow-");
    const QString broken = QStringLiteral("brokenbrokenbrokenbrokenbro-");
    const QString notLookup = QStringLiteral("notlookupnotlookupnotlookup-");
    const QString busy = QStringLiteral("busybusybusybusybusybusybus-");
    const QString other = QStringLiteral("otherotherotherotherotherot-");
    const QString slow = QStringLiteral("slowslowslowslowslowslowslo-");
    LoopbackServer server({{PathOf(broken), {500, "oops"}},
                           {PathOf(notLookup), {200, "<html>hello</html>"}},
                           {PathOf(busy), {503, ""}},
                           {PathOf(other), {200, AnswerFor(kId)}},
                           {PathOf(slow), {200, SavedAnswer(), true}}});
    const struct {
        QString server, id;
        QString reason;
        int timeoutMs = Lookup::kTimeoutMs;
    } cases[] = {
        {server.url(), unknown,
         QStringLiteral("MusicBrainz にこのディスク ID のディスクはありません: ") + unknown},
        {server.url(), broken, QStringLiteral("MusicBrainz のサーバーのエラーです（HTTP 500）。")},
        {server.url(), notLookup, QStringLiteral("MusicBrainz の答えがディスク ID の検索結果ではありません。")},
        {server.url(), busy,
         QStringLiteral("MusicBrainz が混み合っています（HTTP 503）。しばらくしてからもう一度調べてください。")},
        {QStringLiteral("http://127.0.0.1:1"), kId,
         QStringLiteral("127.0.0.1 に接続できません（ネットワークを確かめてください）。")},
        {QStringLiteral("ftp://127.0.0.1"), kId,
         QStringLiteral("サーバーの URL が正しくありません（https://… で始めてください）: ftp://127.0.0.1")},
        {server.url(), QStringLiteral("../../etc/passwd"),
         QStringLiteral("ディスク ID が正しくありません: ../../etc/passwd")},
        {server.url(), other, QStringLiteral("MusicBrainz の答えが別のディスク ID のものです: ") + kId},
        // The 10 s of the service, shortened: the server holds its answer.
        {server.url(), slow, QStringLiteral("127.0.0.1 が 1 秒以内に答えませんでした。"), 300},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id.toStdString());
        Lookup::Request request;
        request.server = c.server;
        request.discId = c.id;
        request.timeoutMs = c.timeoutMs;
        request.clock = time.clock();
        const auto found = Lookup::LookUp(request);
        ASSERT_FALSE(found);
        EXPECT_EQ(found.error().reason, c.reason);
        EXPECT_EQ(found.error().action, QStringLiteral("MusicBrainz で調べられませんでした。"));
    }
    // Six requests (the others were refused before any), each a second after the last.
    EXPECT_EQ(server.seen().size(), 6u);
    EXPECT_GE(time.slept, 5 * 1000);
    EXPECT_TRUE(server.sawAbandoned(1));  // the held request given up
}

// One request a second; an answer kept a day, then asked again.
TEST_F(LookupFixture, PaceAndCacheGoByTheClock)
{
    const QString second = QStringLiteral("secondsecondsecondsecondsec-");
    LoopbackServer server({{PathOf(kId), {200, SavedAnswer()}}, {PathOf(second), {200, AnswerFor(second)}}});
    Lookup::Request request;
    request.server = server.url();
    request.clock = time.clock();
    const struct {
        const char* what;
        QString id;
        qint64 laterMs;  // since the step before
        std::size_t asked;
        qint64 paused;
    } steps[] = {
        {"first", kId, 0, 1, 0},
        {"another at once waits a second", second, 0, 2, 1100},
        {"kept", kId, 0, 2, 0},
        {"kept all but a second of a day", kId, qint64(24) * 3600 * 1000 - 1100 - 1000, 2, 0},
        {"a day after: asked again", kId, 1000, 3, 0},
        {"two seconds later no wait, and the other answer is a day old", second, 2000, 4, 0},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.what);
        time.now = time.now.addMSecs(s.laterMs);
        const qint64 before = time.slept;
        request.discId = s.id;
        const auto found = Lookup::LookUp(request);
        ASSERT_TRUE(found) << found.error().reason.toStdString();
        EXPECT_EQ(server.seen().size(), s.asked);
        EXPECT_EQ(time.slept - before, s.paused);
    }
}
