// MusicBrainz release data saved from its web service: JSON or ws/2 XML.
#include "tracks/Readers.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QXmlStreamReader>
#include <algorithm>

namespace Tracks::Readers {

namespace {

int LineOfOffset(const QByteArray& bytes, qsizetype offset)
{
    return int(std::count(bytes.constBegin(), bytes.constBegin() + qBound<qsizetype>(0, offset, bytes.size()),
                          '\n')) +
           1;
}

qint64 JsonMs(const QJsonValue& v)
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
QString JsonCredit(const QJsonObject& o)
{
    if (o.value(QLatin1String("artist-credit-phrase")).isString())
        return o.value(QLatin1String("artist-credit-phrase")).toString();
    QString out;
    for (const auto& v : o.value(QLatin1String("artist-credit")).toArray()) {
        if (v.isString()) {
            out += v.toString();
            continue;
        }
        const QJsonObject c = v.toObject();
        QString name = c.value(QLatin1String("name")).toString();
        if (name.isEmpty())
            name = c.value(QLatin1String("artist")).toObject().value(QLatin1String("name")).toString();
        out += name + c.value(QLatin1String("joinphrase")).toString();
    }
    return out.trimmed();
}

QJsonArray Either(const QJsonObject& o, const char* a, const char* b)
{
    const QJsonValue v = o.value(QLatin1String(a));
    return v.isArray() ? v.toArray() : o.value(QLatin1String(b)).toArray();
}

// A release nests about ten levels deep; far deeper is no MusicBrainz file,
// and the trees built from it would go down the stack as deep.
constexpr int kMaxDepth = 64;

QString TooDeepText()
{
    return QCoreApplication::translate("Tracks", "入れ子が %1 段を超えています").arg(kMaxDepth);
}

// Where the JSON text first nests deeper than kMaxDepth, or -1.
qsizetype TooDeepAt(const QByteArray& bytes)
{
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
            if (++depth > kMaxDepth)
                return i;
        } else if (c == '}' || c == ']') {
            --depth;
        }
    }
    return -1;
}

// Qt's own texts are English.
QString JsonErrorText(QJsonParseError::ParseError error)
{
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
        return QCoreApplication::translate("Tracks", "JSON として読めません（%1）。").arg(TooDeepText());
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

ReadOutcome ReadMusicBrainzJson(const QString& path, const QByteArray& bytes)
{
    if (const qsizetype deep = TooDeepAt(bytes); deep >= 0)
        return Fail(path, LineOfOffset(bytes, deep),
                    QCoreApplication::translate("Tracks", "JSON として読めません（%1）。").arg(TooDeepText()));
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError)
        return Fail(path, LineOfOffset(bytes, error.offset), JsonErrorText(error.error));
    QJsonObject release = doc.object();
    if (release.value(QLatin1String("release")).isObject())
        release = release.value(QLatin1String("release")).toObject();
    const QJsonArray media = Either(release, "media", "medium-list");
    if (!release.value(QLatin1String("title")).isString() || media.isEmpty())
        return Fail(path, 0,
                    QCoreApplication::translate("Tracks",
                                                "MusicBrainz のリリース（曲の一覧つき）ではありません。"));
    TrackList list;
    list.album = release.value(QLatin1String("title")).toString().trimmed();
    list.albumArtist = JsonCredit(release);
    for (const auto& mv : media) {
        const QJsonObject medium = mv.toObject();
        const int disc = medium.value(QLatin1String("position")).toVariant().toInt();
        for (const auto& tv : Either(medium, "tracks", "track-list")) {
            const QJsonObject track = tv.toObject();
            const QJsonObject rec = track.value(QLatin1String("recording")).toObject();
            Track t;
            t.disc = disc;
            t.number = track.value(QLatin1String("position")).toVariant().toInt();
            t.title = track.value(QLatin1String("title")).toString();
            if (t.title.isEmpty())
                t.title = rec.value(QLatin1String("title")).toString();
            t.artist = JsonCredit(track);
            if (t.artist.isEmpty())
                t.artist = JsonCredit(rec);
            t.lengthMs = JsonMs(track.value(QLatin1String("length")));
            if (t.lengthMs < 0)
                t.lengthMs = JsonMs(rec.value(QLatin1String("length")));
            list.tracks.push_back(std::move(t));
        }
    }
    return Done(std::move(list), path);
}

namespace {

// The few elements of a ws/2 document this reader needs, as a small tree.
struct Node {
    QString name;
    QString text;
    QString joinphrase;
    std::vector<Node> children;

    Node() = default;
    Node(Node&&) noexcept = default;
    Node& operator=(Node&&) noexcept = default;
    // One level at a time, so that no depth of document reaches the stack.
    ~Node()
    {
        std::vector<Node> pending = std::move(children);
        while (!pending.empty()) {
            Node n = std::move(pending.back());
            pending.pop_back();
            for (Node& c : n.children)
                pending.push_back(std::move(c));
            n.children.clear();
        }
    }

    const Node* child(QLatin1String n) const
    {
        for (const Node& c : children)
            if (c.name == n)
                return &c;
        return nullptr;
    }
    QString childText(QLatin1String n) const
    {
        const Node* c = child(n);
        return c ? c->text.trimmed() : QString();
    }
};

QString XmlCredit(const Node* credit)
{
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
        out += name + nc.joinphrase;
    }
    return out.trimmed();
}

}  // namespace

ReadOutcome ReadMusicBrainzXml(const QString& path, const QByteArray& bytes)
{
    QXmlStreamReader xml(bytes);
    Node root;
    std::vector<Node*> stack{&root};
    auto bad = [&](const QString& why) {
        return Fail(path, int(xml.lineNumber()),
                    QCoreApplication::translate("Tracks", "XML として読めません（%1）。").arg(why));
    };
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        // Entities declared in a DTD can expand a small file into a huge
        // text; a MusicBrainz file declares none.
        if (token == QXmlStreamReader::DTD)
            return bad(
                QCoreApplication::translate("Tracks", "DTD があります。MusicBrainz のファイルにはありません"));
        if (token == QXmlStreamReader::StartElement) {
            if (stack.size() > std::size_t(kMaxDepth))
                return bad(TooDeepText());
            Node n;
            n.name = xml.name().toString();
            n.joinphrase = xml.attributes().value(QLatin1String("joinphrase")).toString();
            stack.back()->children.push_back(std::move(n));
            stack.push_back(&stack.back()->children.back());
        } else if (token == QXmlStreamReader::EndElement) {
            stack.pop_back();
        } else if (token == QXmlStreamReader::Characters) {
            stack.back()->text += xml.text();
        }
    }
    // Qt's own texts are English.
    if (xml.error() == QXmlStreamReader::PrematureEndOfDocumentError)
        return bad(QCoreApplication::translate("Tracks", "途中で終わっています"));
    if (xml.hasError())
        return bad(
            QCoreApplication::translate("Tracks", "%1 文字目の書き方が正しくありません").arg(xml.columnNumber()));
    const Node* meta = root.child(QLatin1String("metadata"));
    const Node* release = meta ? meta->child(QLatin1String("release")) : root.child(QLatin1String("release"));
    const Node* media = release ? release->child(QLatin1String("medium-list")) : nullptr;
    if (!release || !media)
        return Fail(path, 0,
                    QCoreApplication::translate("Tracks",
                                                "MusicBrainz のリリース（曲の一覧つき）ではありません。"));
    TrackList list;
    list.album = release->childText(QLatin1String("title"));
    list.albumArtist = XmlCredit(release->child(QLatin1String("artist-credit")));
    for (const Node& medium : media->children) {
        if (medium.name != QLatin1String("medium"))
            continue;
        const int disc = medium.childText(QLatin1String("position")).toInt();
        const Node* tracks = medium.child(QLatin1String("track-list"));
        if (!tracks)
            continue;
        for (const Node& track : tracks->children) {
            if (track.name != QLatin1String("track"))
                continue;
            const Node* rec = track.child(QLatin1String("recording"));
            Track t;
            t.disc = disc;
            t.number = track.childText(QLatin1String("position")).toInt();
            t.title = track.childText(QLatin1String("title"));
            if (t.title.isEmpty() && rec)
                t.title = rec->childText(QLatin1String("title"));
            t.artist = XmlCredit(track.child(QLatin1String("artist-credit")));
            if (t.artist.isEmpty() && rec)
                t.artist = XmlCredit(rec->child(QLatin1String("artist-credit")));
            bool ok = false;
            qint64 ms = track.childText(QLatin1String("length")).toLongLong(&ok);
            if (!ok && rec)
                ms = rec->childText(QLatin1String("length")).toLongLong(&ok);
            t.lengthMs = ok && ms >= 0 ? ms : -1;
            list.tracks.push_back(std::move(t));
        }
    }
    return Done(std::move(list), path);
}

}  // namespace Tracks::Readers
