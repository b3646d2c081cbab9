// The "lookup" module: one HTTP(S) request through Qt Network.
#include "tracks/LookupModule.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

namespace Tracks::Lookup {

namespace {

// Performs one GET and blocks the calling thread in a local event loop until the reply has
// finished, then turns the outcome into an answer or a Failure. The timers and the size check
// never leave the loop themselves: each sets its flag and aborts the reply, and the finished
// signal that follows quits the loop. The plugin class at the end hands its calls to this
// function, and each call builds its own network manager, so calls share no state.
Result<HttpAnswer> get(const QString& url, const QByteArray& userAgent, int timeoutMs, qint64 maxBytes,
                       const std::atomic<bool>* cancel)
{
    const QUrl address(url);
    if (!QCoreApplication::instance())  // Qt Network needs the program's event machinery
        return Failure{FailureKind::ToolFailed, QString(), QStringLiteral("QCoreApplication")};
    QNetworkAccessManager network;
    QNetworkRequest request(address);
    request.setHeader(QNetworkRequest::UserAgentHeader, userAgent);
    request.setRawHeader("Accept", "application/json");
    // Follows a redirect from http to https but not back from https to http.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(3);
    // Counts only time without any transfer, so a server that trickles bytes would never trip it;
    // the deadline timer bounds the whole request.
    request.setTransferTimeout(timeoutMs);
    QNetworkReply* reply = network.get(request);
    QEventLoop loop;
    bool tooLarge = false, timedOut = false, cancelled = false;
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &loop, [&] {
        timedOut = true;
        reply->abort();
    });
    QTimer poll;  // for キャンセル from another thread
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (cancel && cancel->load()) {
            cancelled = true;
            reply->abort();
        }
    });
    // A body of exactly maxBytes still passes; the first byte past it aborts.
    QObject::connect(reply, &QNetworkReply::downloadProgress, &loop, [&](qint64 received, qint64) {
        if (received > maxBytes) {
            tooLarge = true;
            reply->abort();
        }
    });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    deadline.start(timeoutMs);
    // A cancel from another thread is noticed within about 50 ms; with a null `cancel` the poll
    // does nothing.
    poll.start(50);
    loop.exec();
    // Only marks the reply for deletion. It stays valid below because no event loop runs here
    // again before the function returns.
    reply->deleteLater();
    const QString host = address.host();
    // Tested before the reply's error, because the abort from the poll leaves
    // OperationCanceledError there, which the next test reports as no answer in time.
    if (cancelled)
        return Failure{FailureKind::TimedOut, QString(),
                       QCoreApplication::translate("Tracks", "キャンセルしました。")};
    // Qt's transfer timeout does not set timedOut and shows only as the reply's error. The seconds
    // in the text are rounded up: 1500 ms is given as 2.
    if (timedOut || reply->error() == QNetworkReply::TimeoutError ||
        reply->error() == QNetworkReply::OperationCanceledError)
        return Failure{FailureKind::TimedOut, QString(),
                       QCoreApplication::translate("Tracks", "%1 が %2 秒以内に答えませんでした。")
                           .arg(host)
                           .arg((timeoutMs + 999) / 1000)};
    if (tooLarge)
        return Failure{FailureKind::BadContent, QString(),
                       QCoreApplication::translate("Tracks", "%1 の答えが大きすぎます。").arg(host)};
    // Without any HTTP response the attribute is invalid and reads as 0. A 404 or 503 is no
    // Failure here: it goes back with its body for the caller to judge.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status == 0)
        return Failure{FailureKind::CannotRead, QString(),
                       QCoreApplication::translate("Tracks",
                                                   "%1 に接続できません（ネットワークを確かめてください）。")
                           .arg(host)};
    return HttpAnswer{status, reply->readAll()};
}

}  // namespace

}  // namespace Tracks::Lookup

namespace {

class LookupPlugin : public QObject, public Tracks::Lookup::LookupFunctions {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QORV_LOOKUP_IID FILE "QorvModule.json")
    Q_INTERFACES(Tracks::Lookup::LookupFunctions)

public:
    Result<Tracks::Lookup::HttpAnswer> get(const QString& url, const QByteArray& userAgent, int timeoutMs,
                                           qint64 maxBytes, const std::atomic<bool>* cancel) const override
    {
        // The qualified name is needed: a plain get() would find this member and call itself
        // without end.
        return Tracks::Lookup::get(url, userAgent, timeoutMs, maxBytes, cancel);
    }
};

}  // namespace

#include "LookupNetwork.moc"
