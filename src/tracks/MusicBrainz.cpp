// MusicBrainz release data saved from its web service: JSON or ws/2 XML.
#include "tracks/Readers.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>
#include <QXmlStreamReader>
#include <algorithm>

namespace Tracks::Readers {

namespace {

// Turns saved release data, as JSON or XML, and XSPF playlists into a TrackList, or into a failure
// that names the line where the text cannot be parsed. JSON is scanned for depth and then parsed
// by Qt; XML is first read into a small tree of Node, with limits on depth and element count. Both
// forms then take the same steps: pick the release, skip video, number the discs that are left and
// let a track's own values win over those of its recording. When a file holds several releases,
// the caller's 1-based `release` chooses one and the list carries the texts of all of them.
int lineOfOffset(const QByteArray& bytes, qsizetype offset)
{
    return int(std::count(bytes.constBegin(), bytes.constBegin() + qBound<qsizetype>(0, offset, bytes.size()),
                          '\n')) +
           1;
}

// A length in milliseconds from a number or a string of digits; -1 stands for unknown. 215000 and
// "215000" give the same, while null, a negative value or "3:35" give -1.
qint64 jsonMs(const QJsonValue& v)
{
    if (v.isDouble())
        return v.toDouble() >= 0 ? qint64(v.toDouble()) : -1;
    if (v.isString()) {
        bool ok = false;
        const qint64 ms = v.toString().toLongLong(&ok);
        return ok && ms >= 0 ? ms : -1;
    }
    return -1;
}

// "artist-credit": names with their join phrases; the ws/2 JSON has objects
// with "name" and "joinphrase", older dumps put the phrases between them as strings.
QString jsonCredit(const QJsonObject& o)
{
    // A ready-made phrase wins over the parts, even when it is empty; jsonTrack then falls back to
    // the recording's credit.
    if (o.value(QLatin1String("artist-credit-phrase")).isString())
        return o.value(QLatin1String("artist-credit-phrase")).toString();
    QString out;
    for (const auto& v : o.value(QLatin1String("artist-credit")).toArray()) {
        if (v.isString()) {
            out += v.toString();
            continue;
        }
        const QJsonObject c = v.toObject();
        // The name as credited here comes first; the artist's own name only fills in when that is
        // missing.
        QString name = c.value(QLatin1String("name")).toString();
        if (name.isEmpty())
            name = c.value(QLatin1String("artist")).toObject().value(QLatin1String("name")).toString();
        // The phrase brings its own spaces: "A" with " & " followed by "B" gives "A & B".
        out += name + c.value(QLatin1String("joinphrase")).toString();
    }
    return out.trimmed();
}

// The array under the first key, or else under the second. An empty array under the first key
// still counts as found; with neither key the result is an empty array.
QJsonArray either(const QJsonObject& o, const char* a, const char* b)
{
    const QJsonValue v = o.value(QLatin1String(a));
    return v.isArray() ? v.toArray() : o.value(QLatin1String(b)).toArray();
}

// A release nests about ten levels deep; far deeper is no MusicBrainz file,
// and the trees built from it would go down the stack as deep.
constexpr int kMaxDepth = 64;

// A release of a hundred discs has some 100,000 elements; each costs a few
// hundred bytes in the tree, so a 16 MiB file of empty elements would take
// more than a gigabyte.
constexpr int kMaxElements = 500'000;

// Shared by the JSON and the XML checks, so both refuse with the same words and the same limit.
QString tooDeepText()
{
    return QCoreApplication::translate("Tracks", "入れ子が %1 段を超えています").arg(kMaxDepth);
}

// Where the JSON text first nests deeper than kMaxDepth, or -1.
qsizetype tooDeepAt(const QByteArray& bytes)
{
    // Runs over the raw bytes before Qt parses them, so that no deep tree is ever built. Only
    // brackets outside strings count, hence the tracking of quotes.
    int depth = 0;
    bool inString = false;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            // The 64th open bracket is still accepted; the offset of the 65th is returned.
            if (++depth > kMaxDepth)
                return i;
        } else if (c == '}' || c == ']') {
            // Stray closing brackets can take this below zero; the parser then refuses the text
            // for its syntax.
            --depth;
        }
    }
    return -1;
}

// Qt's own texts are English.
QString jsonErrorText(QJsonParseError::ParseError error)
{
    // Stands for every error without a text of its own below. The macro only marks the literal for
    // translation; the lookup happens once, at the end.
    const char* text = QT_TRANSLATE_NOOP("Tracks", "書き方が正しくありません");
    switch (error) {
    case QJsonParseError::UnterminatedObject:
        text = QT_TRANSLATE_NOOP("Tracks", "オブジェクトが「}」で閉じていません");
        break;
    case QJsonParseError::MissingNameSeparator:
        text = QT_TRANSLATE_NOOP("Tracks", "名前の後に「:」がありません");
        break;
    case QJsonParseError::UnterminatedArray:
        text = QT_TRANSLATE_NOOP("Tracks", "配列が「]」で閉じていません");
        break;
    case QJsonParseError::MissingValueSeparator:
        text = QT_TRANSLATE_NOOP("Tracks", "値の間に「,」がありません");
        break;
    case QJsonParseError::IllegalValue: text = QT_TRANSLATE_NOOP("Tracks", "値が正しくありません"); break;
    case QJsonParseError::TerminationByNumber:
        text = QT_TRANSLATE_NOOP("Tracks", "数の途中で終わっています");
        break;
    case QJsonParseError::IllegalNumber: text = QT_TRANSLATE_NOOP("Tracks", "数が正しくありません"); break;
    case QJsonParseError::IllegalEscapeSequence:
        text = QT_TRANSLATE_NOOP("Tracks", "「\\」の後の文字が正しくありません");
        break;
    case QJsonParseError::IllegalUTF8String:
        text = QT_TRANSLATE_NOOP("Tracks", "UTF-8 として正しくない文字があります");
        break;
    case QJsonParseError::UnterminatedString:
        text = QT_TRANSLATE_NOOP("Tracks", "文字列が「\"」で閉じていません");
        break;
    case QJsonParseError::MissingObject:
        text = QT_TRANSLATE_NOOP("Tracks", "「{」か「[」で始まっていません");
        break;
    case QJsonParseError::DeepNesting:
        // Returns at once because this text holds a number and is already translated, so it cannot
        // go through the common lookup below.
        return QCoreApplication::translate("Tracks", "JSON として読めません（%1）。").arg(tooDeepText());
    case QJsonParseError::DocumentTooLarge: text = QT_TRANSLATE_NOOP("Tracks", "大きすぎます"); break;
    case QJsonParseError::GarbageAtEnd:
        text = QT_TRANSLATE_NOOP("Tracks", "終わりの後に余計な文字があります");
        break;
    case QJsonParseError::NoError: break;
    }
    return QCoreApplication::translate("Tracks", "JSON として読めません（%1）。")
        .arg(QCoreApplication::translate("Tracks", text));
}

}  // namespace

namespace {

// Video media (a DVD-Video, a Blu-ray) hold clips, not tracks for an MD.
bool isVideoFormat(const QString& format)
{
    static const char* const kVideo[] = {"DVD-Video", "DVD", "Blu-ray",   "HD-DVD", "VHS", "Betamax",  "VCD",
                                         "SVCD",      "UMD", "LaserDisc", "CED",    "VHD", "VinylDisc"};
    // Compares whole names, so "DVD-Audio" is not caught by "DVD" and stays an audio medium.
    for (const char* v : kVideo) {
        if (format.compare(QLatin1String(v), Qt::CaseInsensitive) == 0)
            return true;
    }
    // Catches formats outside the list that say video in their name. An empty format ends here as
    // false, so a medium without one counts as audio.
    return format.contains(QLatin1String("video"), Qt::CaseInsensitive);
}

ReadOutcome noRelease(const QString& path)
{
    return Fail(path, 0,
                QCoreApplication::translate("Tracks", "MusicBrainz のリリース（曲の一覧つき）ではありません。"));
}

// `release` is the number the caller asked for, counted from 1, and `count` how many the file
// offers.
ReadOutcome noSuchRelease(const QString& path, int release, qsizetype count)
{
    return Fail(path, 0,
                QCoreApplication::translate("Tracks", "リリース %1 はありません（リリースは %2 件です）。")
                    .arg(release)
                    .arg(count));
}

// How a release of a disc-ID lookup is offered: "Title — Artist (2001, US)".
QString releaseText(const QString& title, const QString& artist, const QString& date, const QString& country)
{
    // Empty parts vanish together with their punctuation: with a country but no date or artist the
    // result is "Title (US)".
    QString out = title;
    if (!artist.isEmpty())
        out += QStringLiteral(" — ") + artist;
    QStringList more;
    if (!date.isEmpty())
        more << date;
    if (!country.isEmpty())
        more << country;
    if (!more.isEmpty())
        out += QStringLiteral(" (") + more.join(QStringLiteral(", ")) + u')';
    return out;
}

// The track's title, credit and length on this release come first; the recording's only replace
// those that are missing.
Track jsonTrack(const QJsonObject& track, int disc)
{
    const QJsonObject rec = track.value(QLatin1String("recording")).toObject();
    Track t;
    t.disc = disc;
    // Going through QVariant accepts the position as a number or as a string of digits; a missing
    // one gives 0.
    t.number = track.value(QLatin1String("position")).toVariant().toInt();
    t.title = track.value(QLatin1String("title")).toString();
    if (t.title.isEmpty())
        t.title = rec.value(QLatin1String("title")).toString();
    t.artist = jsonCredit(track);
    if (t.artist.isEmpty())
        t.artist = jsonCredit(rec);
    t.lengthMs = jsonMs(track.value(QLatin1String("length")));
    // Any length jsonMs could not use, not just an absent one, makes way for the recording's.
    if (t.lengthMs < 0)
        t.lengthMs = jsonMs(rec.value(QLatin1String("length")));
    return t;
}

// A missing recording or flag reads as false, so such a track is kept as audio.
bool jsonIsVideo(const QJsonObject& track)
{
    return track.value(QLatin1String("recording")).toObject().value(QLatin1String("video")).toBool();
}

// One release: the audio tracks of its audio media, each medium a disc.
std::optional<TrackList> jsonRelease(const QJsonObject& release)
{
    const QJsonArray media = either(release, "media", "medium-list");
    // Without a title string or any medium this is no release with a track list. An empty title
    // string still passes.
    if (!release.value(QLatin1String("title")).isString() || media.isEmpty())
        return std::nullopt;
    TrackList list;
    list.album = release.value(QLatin1String("title")).toString().trimmed();
    list.albumArtist = jsonCredit(release);
    for (const auto& mv : media) {
        const QJsonObject medium = mv.toObject();
        if (isVideoFormat(medium.value(QLatin1String("format")).toString()))
            continue;
        // Counts the discs kept so far, not the media of the file: a CD, a DVD-Video and another
        // CD become discs 1 and 2.
        const int disc = int(list.discs.size()) + 1;
        std::vector<Track> tracks;
        for (const auto& tv : either(medium, "tracks", "track-list")) {
            const QJsonObject track = tv.toObject();
            if (!jsonIsVideo(track))
                tracks.push_back(jsonTrack(track, disc));
        }
        if (tracks.empty())
            continue;  // a medium of video clips or data only
        // The hidden track before the first one, on the first disc only.
        const QJsonObject pregap = medium.value(QLatin1String("pregap")).toObject();
        // Disc 1 is the first medium kept, which need not be the first in the file. The test comes
        // after the one for empty media, so a skipped medium leaves no hidden track behind.
        if (disc == 1 && !pregap.isEmpty() && !jsonIsVideo(pregap)) {
            list.hidden = jsonTrack(pregap, disc);
            // Replaces whatever position the file gave the pregap.
            list.hidden->number = 0;
            list.hidden->hidden = true;
        }
        // Added only now that the medium is known to have audio tracks; the next disc number is
        // taken from the size of this list.
        list.discs.push_back({disc, medium.value(QLatin1String("title")).toString().trimmed(), 0, -1});
        list.tracks.insert(list.tracks.end(), tracks.begin(), tracks.end());
    }
    // A release with nothing but video media comes back as a list without tracks, not as nullopt.
    return list;
}

}  // namespace

// `release` counts only when the file is a list of releases; for a single release it is ignored.
ReadOutcome ReadMusicBrainzJson(const QString& path, const QByteArray& bytes, int release)
{
    // Must come before fromJson, which would otherwise build the deep tree this check is there to
    // prevent.
    if (const qsizetype deep = tooDeepAt(bytes); deep >= 0)
        return Fail(path, lineOfOffset(bytes, deep),
                    QCoreApplication::translate("Tracks", "JSON として読めません（%1）。").arg(tooDeepText()));
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError)
        return Fail(path, lineOfOffset(bytes, error.offset), jsonErrorText(error.error));
    // A document whose root is an array gives an empty object here and ends as noRelease at the
    // bottom.
    QJsonObject top = doc.object();
    // Accepts a release wrapped in an outer object, as in {"release": {...}}.
    if (top.value(QLatin1String("release")).isObject())
        top = top.value(QLatin1String("release")).toObject();
    // A disc-ID lookup: the releases that hold the disc.
    const QJsonArray releases = top.value(QLatin1String("releases")).toArray();
    // An object with media of its own is itself the release, so it is read directly even if it
    // also has a "releases" key.
    if (!top.contains(QLatin1String("media")) && !releases.isEmpty()) {
        QStringList offered;
        for (const auto& rv : releases) {
            const QJsonObject r = rv.toObject();
            offered << releaseText(r.value(QLatin1String("title")).toString().trimmed(), jsonCredit(r),
                                   r.value(QLatin1String("date")).toString(),
                                   r.value(QLatin1String("country")).toString());
        }
        // Must stand before the access below, which uses release - 1 as the index.
        if (release < 1 || release > releases.size())
            return noSuchRelease(path, release, releases.size());
        auto list = jsonRelease(releases[release - 1].toObject());
        if (!list)
            return noRelease(path);
        // Holds the texts of all releases in file order, also of those without media, so choice n
        // is entry n - 1.
        list->releases = offered;
        list->release = release;
        return Done(std::move(*list), path);
    }
    auto list = jsonRelease(top);
    if (!list)
        return noRelease(path);
    return Done(std::move(*list), path);
}

namespace {

// The few elements of a ws/2 document this reader needs, as a small tree.
struct Node {
    QString name;
    QString text;
    // The one attribute the tree keeps. It is stored untrimmed, because its spaces separate the
    // names.
    QString joinphrase;
    std::vector<Node> children;

    Node() = default;
    // The declared destructor would suppress the implicit moves. Declaring them also removes the
    // copies, so each subtree has a single owner.
    Node(Node&&) noexcept = default;
    Node& operator=(Node&&) noexcept = default;
    // One level at a time, so that no depth of document reaches the stack.
    ~Node()
    {
        // The default would destroy children within children, one stack frame or more per level.
        // Here every node's children move to a flat list before the node itself dies, so its own
        // destructor finds nothing left to do.
        std::vector<Node> pending = std::move(children);
        while (!pending.empty()) {
            Node n = std::move(pending.back());
            pending.pop_back();
            for (Node& c : n.children)
                pending.push_back(std::move(c));
            // Only hollow nodes are left here, their children moved out with them, so clearing
            // goes no deeper than one level.
            n.children.clear();
        }
    }

    // Looks only at direct children and returns the first match. The pointer leads into this
    // node's vector, so it holds only while the tree lives and the vector does not change.
    const Node* child(QLatin1String n) const
    {
        for (const Node& c : children)
            if (c.name == n)
                return &c;
        return nullptr;
    }
    // A missing element and an empty one both give an empty string; callers treat them alike.
    QString childText(QLatin1String n) const
    {
        const Node* c = child(n);
        return c ? c->text.trimmed() : QString();
    }
};

QString xmlCredit(const Node* credit)
{
    // Null is allowed, so callers can pass the result of child() without a test of their own.
    if (!credit)
        return QString();
    QString out;
    for (const Node& nc : credit->children) {
        if (nc.name != QLatin1String("name-credit"))
            continue;
        QString name = nc.childText(QLatin1String("name"));
        if (name.isEmpty())
            if (const Node* a = nc.child(QLatin1String("artist")))
                name = a->childText(QLatin1String("name"));
        // The name comes trimmed from childText but the join phrase does not, so "A", " & " and
        // "B" keep the blanks between them.
        out += name + nc.joinphrase;
    }
    return out.trimmed();
}

}  // namespace

namespace {

// The XML twin of jsonTrack, with the same order of preference; a change to one usually belongs in
// the other too.
Track xmlTrack(const Node& track, int disc)
{
    const Node* rec = track.child(QLatin1String("recording"));
    Track t;
    t.disc = disc;
    t.number = track.childText(QLatin1String("position")).toInt();
    t.title = track.childText(QLatin1String("title"));
    if (t.title.isEmpty() && rec)
        t.title = rec->childText(QLatin1String("title"));
    t.artist = xmlCredit(track.child(QLatin1String("artist-credit")));
    if (t.artist.isEmpty() && rec)
        t.artist = xmlCredit(rec->child(QLatin1String("artist-credit")));
    bool ok = false;
    qint64 ms = track.childText(QLatin1String("length")).toLongLong(&ok);
    // An absent or unreadable length fails to convert and the recording's is tried, which sets
    // `ok` anew. A negative number does convert, so it gets no second try and becomes -1 below.
    if (!ok && rec)
        ms = rec->childText(QLatin1String("length")).toLongLong(&ok);
    t.lengthMs = ok && ms >= 0 ? ms : -1;
    return t;
}

bool xmlIsVideo(const Node& track)
{
    const Node* rec = track.child(QLatin1String("recording"));
    // Only the exact text "true" marks a video; a track without a recording is audio.
    return rec && rec->childText(QLatin1String("video")) == QLatin1String("true");
}

std::optional<TrackList> xmlRelease(const Node* release)
{
    // `release` may be null, so that callers can pass child() directly; that ends as nullopt like
    // a release without media. Unlike in the JSON form, a missing title is accepted.
    const Node* media = release ? release->child(QLatin1String("medium-list")) : nullptr;
    if (!release || !media)
        return std::nullopt;
    TrackList list;
    list.album = release->childText(QLatin1String("title"));
    list.albumArtist = xmlCredit(release->child(QLatin1String("artist-credit")));
    for (const Node& medium : media->children) {
        if (medium.name != QLatin1String("medium") || isVideoFormat(medium.childText(QLatin1String("format"))))
            continue;
        const Node* tracks = medium.child(QLatin1String("track-list"));
        if (!tracks)
            continue;
        // As in jsonRelease, skipped media take no number, so the discs run from 1 without gaps.
        const int disc = int(list.discs.size()) + 1;
        std::vector<Track> audio;
        for (const Node& track : tracks->children) {
            if (track.name == QLatin1String("track") && !xmlIsVideo(track))
                audio.push_back(xmlTrack(track, disc));
        }
        // Leaves before the pregap and the disc entry, so a medium without audio adds nothing to
        // the list.
        if (audio.empty())
            continue;
        const Node* pregap = medium.child(QLatin1String("pregap"));
        if (disc == 1 && pregap && !xmlIsVideo(*pregap)) {
            list.hidden = xmlTrack(*pregap, disc);
            list.hidden->number = 0;
            list.hidden->hidden = true;
        }
        list.discs.push_back({disc, medium.childText(QLatin1String("title")), 0, -1});
        list.tracks.insert(list.tracks.end(), audio.begin(), audio.end());
    }
    return list;
}

ReadOutcome readXspfTree(const QString& path, const Node& playlist)
{
    TrackList list;
    const QString title = playlist.childText(QLatin1String("title"));
    const Node* tracks = playlist.child(QLatin1String("trackList"));
    // A playlist without a trackList is not refused here; it goes on as an empty list.
    if (tracks) {
        for (const Node& track : tracks->children) {
            if (track.name != QLatin1String("track"))
                continue;
            Track t;
            t.title = track.childText(QLatin1String("title"));
            t.artist = track.childText(QLatin1String("creator"));
            bool ok = false;
            const qint64 ms = track.childText(QLatin1String("duration")).toLongLong(&ok);
            t.lengthMs = ok && ms >= 0 ? ms : -1;
            if (t.title.isEmpty()) {
                const QString location = track.childText(QLatin1String("location"));
                t.title = BaseName(QUrl(location).path());
            }
            const QString album = track.childText(QLatin1String("album"));
            // The first track that names an album gives the list its album; each track keeps its
            // own as well.
            if (list.album.isEmpty())
                list.album = album;
            t.album = album;
            // Taken before the track is added, so the first gets 1. XSPF tracks are numbered by
            // their order here, not by anything in the file.
            t.number = int(list.tracks.size() + 1);
            list.tracks.push_back(std::move(t));
        }
    }
    // The playlist's own title is used nowhere else in this function; it is passed on once all
    // tracks and their albums are in the list.
    SettleAlbums(list, title);
    return Done(std::move(list), path);
}

// The XML as a tree of its elements; a failure names the line.
Result<Node> parseXml(const QString& path, const QByteArray& bytes)
{
    QXmlStreamReader xml(bytes);
    // A nameless holder above the document element, so callers find that element with
    // root->child().
    Node root;
    // The open elements, the innermost last. The pointers lead into the children vectors and stay
    // valid because a vector grows only when its node is on top, when none of its children is on
    // the stack any more.
    std::vector<Node*> stack{&root};
    int elements = 0;
    // Takes the reader's line at the moment of the call. Fail gives a ReadOutcome, so each use
    // takes the error out of it to fit this function's result.
    auto bad = [&](const QString& why) {
        return Fail(path, int(xml.lineNumber()),
                    QCoreApplication::translate("Tracks", "XML として読めません（%1）。").arg(why));
    };
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        // Entities declared in a DTD can expand a small file into a huge
        // text; a MusicBrainz file declares none.
        if (token == QXmlStreamReader::DTD)
            return bad(QCoreApplication::translate("Tracks",
                                                   "DTD があります。MusicBrainz のファイルにはありません"))
                .error();
        if (token == QXmlStreamReader::StartElement) {
            // The holder is on the stack too, so its size equals the depth of the element now
            // starting: depth 64 passes and 65 is refused, as in tooDeepAt.
            if (stack.size() > std::size_t(kMaxDepth))
                return bad(tooDeepText()).error();
            // Checked while reading, so a file with too many elements stops here before the rest
            // of its tree takes memory.
            if (++elements > kMaxElements)
                return bad(QCoreApplication::translate("Tracks", "要素が %1 個を超えています").arg(kMaxElements))
                    .error();
            Node n;
            // The name without its namespace prefix, so lookups in the tree work whatever prefix a
            // file uses.
            n.name = xml.name().toString();
            n.joinphrase = xml.attributes().value(QLatin1String("joinphrase")).toString();
            stack.back()->children.push_back(std::move(n));
            stack.push_back(&stack.back()->children.back());
        } else if (token == QXmlStreamReader::EndElement) {
            // The reader reports an end only for an element it has started, so the holder is never
            // popped and back() always exists.
            stack.pop_back();
        } else if (token == QXmlStreamReader::Characters) {
            // Appended, because the text of one element can arrive in several pieces. Blanks
            // between elements land here too; childText trims the ends.
            stack.back()->text += xml.text();
        }
    }
    // Qt's own texts are English.
    if (xml.error() == QXmlStreamReader::PrematureEndOfDocumentError)
        return bad(QCoreApplication::translate("Tracks", "途中で終わっています")).error();
    if (xml.hasError())
        return bad(QCoreApplication::translate("Tracks", "%1 文字目の書き方が正しくありません")
                       .arg(xml.columnNumber()))
            .error();
    return root;
}

}  // namespace

// Parses once only to see which kind of document this is. Anything but a playlist goes to
// ReadMusicBrainzXml, which parses the bytes again and gives the refusal if it is no release
// either.
ReadOutcome ReadXml(const QString& path, const QByteArray& bytes, int release)
{
    const auto root = parseXml(path, bytes);
    if (!root)
        return root.error();
    if (const Node* playlist = root->child(QLatin1String("playlist")))
        return readXspfTree(path, *playlist);
    return ReadMusicBrainzXml(path, bytes, release);
}

ReadOutcome ReadXspf(const QString& path, const QByteArray& bytes)
{
    const auto root = parseXml(path, bytes);
    if (!root)
        return root.error();
    const Node* playlist = root->child(QLatin1String("playlist"));
    // Unlike ReadXml, this accepts nothing but a playlist.
    if (!playlist)
        return Fail(path, 0, QCoreApplication::translate("Tracks", "XSPF のプレイリストではありません。"));
    return readXspfTree(path, *playlist);
}

ReadOutcome ReadMusicBrainzXml(const QString& path, const QByteArray& bytes, int release)
{
    const auto root = parseXml(path, bytes);
    if (!root)
        return root.error();
    const Node* meta = root->child(QLatin1String("metadata"));
    // Without a metadata element the holder itself serves as the top, so a file whose document
    // element is the release is read too.
    const Node* top = meta ? meta : &*root;
    // A disc-ID lookup: <disc> with the releases that hold it; a search: <release-list>.
    const Node* disc = top->child(QLatin1String("disc"));
    const Node* releases = (disc ? disc : top)->child(QLatin1String("release-list"));
    // A release directly under the top wins over any list beside it, and `release` is then
    // ignored.
    if (!top->child(QLatin1String("release")) && releases) {
        std::vector<const Node*> found;
        QStringList offered;
        for (const Node& r : releases->children) {
            if (r.name != QLatin1String("release"))
                continue;
            // Pointers into the tree, valid because `root` lives to the end of the function. Both
            // lists grow together, so found[n] and offered[n] are the same release.
            found.push_back(&r);
            offered << releaseText(r.childText(QLatin1String("title")),
                                   xmlCredit(r.child(QLatin1String("artist-credit"))),
                                   r.childText(QLatin1String("date")), r.childText(QLatin1String("country")));
        }
        if (found.empty())
            return noRelease(path);
        // The lower bound comes first, since a negative number would turn into a huge one in the
        // cast to size_t.
        if (release < 1 || std::size_t(release) > found.size())
            return noSuchRelease(path, release, qsizetype(found.size()));
        auto list = xmlRelease(found[std::size_t(release - 1)]);
        // A release listed without its media can be offered but not read, so choosing it ends as
        // noRelease.
        if (!list)
            return noRelease(path);
        list->releases = offered;
        list->release = release;
        return Done(std::move(*list), path);
    }
    // The child may be missing; xmlRelease takes the null and the result is the same refusal as
    // for a release without media.
    auto list = xmlRelease(top->child(QLatin1String("release")));
    if (!list)
        return noRelease(path);
    return Done(std::move(*list), path);
}

}  // namespace Tracks::Readers
