// The "cups" module: print jobs through libcups, loaded on the first print to
// a CUPS queue (CupsJob.cpp), so that libcups and its TLS and Kerberos
// libraries cost nothing at start.
#include "print/CupsJobModule.h"
#include "print/CupsJob.h"
#include "print/PrinterSurface.h"

#include <QCoreApplication>

#include <QFileInfo>

#include <cmath>
#include <cstdlib>
#include <cups/cups.h>
#include <memory>

namespace {

// cupsFreeDests takes a count and an array; the one destination from cupsGetNamedDest is freed as
// an array of one.
struct DestDeleter {
    void operator()(cups_dest_t* d) const { cupsFreeDests(1, d); }
};
struct InfoDeleter {
    void operator()(cups_dinfo_t* i) const { cupsFreeDestInfo(i); }
};
struct HttpDeleter {
    void operator()(http_t* h) const { httpClose(h); }
};
using Dest = std::unique_ptr<cups_dest_t, DestDeleter>;
using Info = std::unique_ptr<cups_dinfo_t, InfoDeleter>;
// For responses only: cupsDoRequest frees the request it is given, so a request must not be put in
// an Ipp as well.
struct IppDeleter {
    void operator()(ipp_t* i) const { ippDelete(i); }
};
using Http = std::unique_ptr<http_t, HttpDeleter>;
using Ipp = std::unique_ptr<ipp_t, IppDeleter>;

// The part after the colon is whatever error libcups recorded last, so another libcups call made
// before this one can replace it.
[[noreturn]] void fail(const QString& what)
{
    throw PrinterError(QStringLiteral("%1: %2").arg(what, QString::fromUtf8(cupsLastErrorString())));
}

// The IPP success codes lie at the low end, up to IPP_STATUS_OK_EVENTS_COMPLETE. A job taken with
// some attributes ignored or substituted is therefore no failure.
bool failed(ipp_status_t status) { return status > IPP_STATUS_OK_EVENTS_COMPLETE; }

// Why the scheduler of this process (CUPS_SERVER, client.conf, the local
// one) does not answer; empty when it does.
QString unreachable()
{
    QString server = QString::fromUtf8(cupsServer());
    // A name starting with a slash is the path of a domain socket and has no port. For a host the
    // port is shown only when it is not the standard one, as in "host:8631".
    if (!server.startsWith(u'/') && ippPort() != IPP_PORT)
        server += u':' + QString::number(ippPort());
    // Waits at most 5000 ms. The connection serves only as a test and is closed when the function
    // returns.
    const Http probe(
        httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, 5000, nullptr));
    if (probe)
        return {};
    // libcups says "Host is down" for a scheduler that is not running.
    return QCoreApplication::translate(
               "CupsJob", "印刷システムのスケジューラー（%1）につながりません。止まっているか、起動していません。")
        .arg(server);
}

// The queue by its name. Unknown to a scheduler that does not answer is not
// the same as unknown to one that does.
Dest namedDest(const QString& destination)
{
    Dest dest(cupsGetNamedDest(CUPS_HTTP_DEFAULT, destination.toUtf8().constData(), nullptr));
    if (dest)
        return dest;
    // Asked only after the lookup has failed, so a queue that is found never pays for the extra
    // connection.
    if (const QString why = unreachable(); !why.isEmpty())
        throw PrinterError(why);
    fail(QCoreApplication::translate("CupsJob", "プリンター %1 が見つかりません").arg(destination));
}

// The queue, a connection to the scheduler that serves it, and what it supports.
struct Connection {
    // Members are destroyed in reverse order: the info first, then the connection, then the
    // destination both were made from.
    Dest dest;
    Http http;
    Info info;
    char resource[256] = {};
};

// Fills resource with the path that requests on this connection must name. The caller chooses the
// timeout: 30 seconds for a job to print, 5 for a question about its state.
Http connectTo(const QString& destination, cups_dest_t* dest, char* resource, size_t size, int timeoutMs)
{
    Http http(cupsConnectDest(dest, CUPS_DEST_FLAGS_NONE, timeoutMs, nullptr, resource, size, nullptr, nullptr));
    if (!http)
        fail(QCoreApplication::translate("CupsJob", "プリンター %1 につながりません").arg(destination));
    return http;
}

// Each step needs the one before: the connection is made from the destination, the info is read
// through both. Whichever fails throws PrinterError, and what was already obtained is released
// with c.
Connection connect(const QString& destination)
{
    Connection c;
    c.dest = namedDest(destination);
    c.http = connectTo(destination, c.dest.get(), c.resource, sizeof c.resource, 30000);
    c.info.reset(cupsCopyDestInfo(c.http.get(), c.dest.get()));
    if (!c.info)
        fail(QCoreApplication::translate("CupsJob", "プリンター %1 の情報を読めません").arg(destination));
    return c;
}

// libcups counts in hundredths of a millimetre: A4, 210 by 297 mm, is asked for as 21000 by 29700.
// Rounding keeps a product that lands just below a whole number from losing one.
std::optional<cups_size_t> mediaFor(const Connection& c, const QPageSize& paper)
{
    const QSizeF mm = paper.size(QPageSize::Millimeter);
    cups_size_t size{};
    if (!cupsGetDestMediaBySize(c.http.get(), c.dest.get(), c.info.get(), int(std::lround(mm.width() * 100)),
                                int(std::lround(mm.height() * 100)), CUPS_MEDIA_FLAGS_DEFAULT, &size))
        return std::nullopt;
    return size;
}

// Owns a libcups option array. cupsAddOption replaces the value of a name already present, so the
// order of the add calls decides which value wins. It may also move the array, so data() holds
// only until the next add.
class Options {
public:
    ~Options() { cupsFreeOptions(m_count, m_options); }
    void add(const QString& name, const QString& value)
    {
        m_count = cupsAddOption(name.toUtf8().constData(), value.toUtf8().constData(), m_count, &m_options);
    }
    int count() const { return m_count; }
    cups_option_t* data() const { return m_options; }

private:
    int m_count = 0;
    cups_option_t* m_options = nullptr;
};

}  // namespace

namespace {

// Margins are a question that may go unanswered: a PrinterError from connecting ends here as
// nullopt, just as a paper the queue does not know.
std::optional<QMarginsF> printableMargins(const QString& destination, const QPageSize& paper)
{
    try {
        const Connection c = connect(destination);
        const auto size = mediaFor(c, paper);
        if (!size)
            return std::nullopt;
        // Hundredths back to millimetres: 423 becomes 4.23. QMarginsF takes left, top, right,
        // bottom in that order.
        return QMarginsF(size->left / 100.0, size->top / 100.0, size->right / 100.0, size->bottom / 100.0);
    } catch (const PrinterError&) {
        return std::nullopt;
    }
}

// Builds the options from the weakest source to the strongest, creates the job, then sends the
// document in three steps: start, write, finish. Until the job exists a failure just throws; after
// that it must go through cancel, or an incomplete job would stay in the queue.
int submit(const CupsJob::Request& r)
{
    const Connection c = connect(r.destination);
    Options options;
    // The queue's own defaults (lpoptions) first; what was chosen for this job wins.
    for (int i = 0; i < c.dest->num_options; ++i)
        options.add(QString::fromUtf8(c.dest->options[i].name), QString::fromUtf8(c.dest->options[i].value));
    // Reads pairs; the i + 1 test leaves out a last name without a value, so five entries give two
    // options.
    for (qsizetype i = 0; i + 1 < r.options.size(); i += 2)
        options.add(r.options[i], r.options[i + 1]);
    // Added after the dialog's options, so the request's own count replaces a "copies" among them.
    // Zero or a negative count prints one copy.
    options.add(QStringLiteral("copies"), QString::number(std::max(1, r.copies)));
    const auto media = mediaFor(c, r.paper);
    // The queue's own name for the size if it has a match, else Qt's key for the paper.
    options.add(QStringLiteral("media"), media ? QString::fromUtf8(media->media) : r.paper.key());
    // Millimetres on the page are millimetres on paper: no fitting, no pages side by side.
    options.add(QStringLiteral("print-scaling"), QStringLiteral("none"));
    options.add(QStringLiteral("fit-to-page"), QStringLiteral("false"));
    options.add(QStringLiteral("number-up"), QStringLiteral("1"));
    // With nothing added here, a "sides" from the queue's defaults or the dialog's options stays
    // in force.
    if (!r.sides.isEmpty())
        options.add(QStringLiteral("sides"), r.sides);
    options.add(QStringLiteral("print-color-mode"),
                r.color ? QStringLiteral("color") : QStringLiteral("monochrome"));

    const QByteArray title = r.title.toUtf8();
    int job = 0;
    if (failed(cupsCreateDestJob(c.http.get(), c.dest.get(), c.info.get(), &job, title.constData(),
                                 options.count(), options.data())) ||
        job <= 0)
        fail(QCoreApplication::translate("CupsJob", "印刷ジョブを作れません"));
    // Never returns. The reason is copied first because cancelling the job is a libcups request of
    // its own and would overwrite the last error.
    auto cancel = [&](const QString& what) {
        const QString reason = QString::fromUtf8(cupsLastErrorString());
        cupsCancelDestJob(c.http.get(), c.dest.get(), job);
        throw PrinterError(QStringLiteral("%1: %2").arg(what, reason));
    };
    // The final 1 marks this as the job's last document, so that finishing it also closes the job.
    // HTTP_STATUS_CONTINUE is the go-ahead to send data; any other status means the transfer
    // cannot go on.
    if (cupsStartDestDocument(c.http.get(), c.dest.get(), c.info.get(), job, title.constData(), CUPS_FORMAT_PDF, 0,
                              nullptr, 1) != HTTP_STATUS_CONTINUE)
        cancel(QCoreApplication::translate("CupsJob", "文書を送り始められません"));
    if (cupsWriteRequestData(c.http.get(), r.pdf.constData(), size_t(r.pdf.size())) != HTTP_STATUS_CONTINUE)
        cancel(QCoreApplication::translate("CupsJob", "文書を送れません"));
    if (failed(cupsFinishDestDocument(c.http.get(), c.dest.get(), c.info.get())))
        cancel(QCoreApplication::translate("CupsJob", "文書を送り終えられません"));
    return job;
}

// IPP_TAG_ZERO matches any value type. A missing attribute, or one that is not a string, gives an
// empty text.
QString textOf(ipp_t* response, const char* name)
{
    ipp_attribute_t* a = ippFindAttribute(response, name, IPP_TAG_ZERO);
    const char* value = a ? ippGetString(a, 0, nullptr) : nullptr;
    return value ? QString::fromUtf8(value).trimmed() : QString();
}

// What the printer says about itself now.
QString printerMessage(http_t* http, const char* uri, const char* resource)
{
    ipp_t* request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr,
                 "printer-state-message");
    const Ipp response(cupsDoRequest(http, request, resource));
    return response ? textOf(response.get(), "printer-state-message") : QString();
}

// Finds the queue and connects by itself instead of through connect, since the state needs no
// media information and should not wait 30 seconds. Throws PrinterError when the queue, the
// connection or the answer is missing.
CupsJob::JobStatus jobStatus(const QString& destination, int id)
{
    const Dest dest = namedDest(destination);
    char resource[256] = {};
    const Http http = connectTo(destination, dest.get(), resource, sizeof resource, 5000);
    const char* uri = cupsGetOption("printer-uri-supported", dest->num_options, dest->options);
    if (!uri)
        fail(QCoreApplication::translate("CupsJob", "プリンター %1 につながりません").arg(destination));
    ipp_t* request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", id);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    static const char* const wanted[] = {"job-state", "job-state-reasons", "job-printer-state-message"};
    // The 3 is the length of wanted and must change with it.
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 3, nullptr, wanted);
    const Ipp response(cupsDoRequest(http.get(), request, resource));
    // A scheduler that refuses still sends a response, so both the response and its status are
    // checked.
    if (!response || failed(cupsLastError()))
        fail(QCoreApplication::translate("CupsJob", "印刷ジョブ %1 の状態を読めません").arg(id));

    using State = CupsJob::JobStatus::State;
    CupsJob::JobStatus status;
    ipp_attribute_t* state = ippFindAttribute(response.get(), "job-state", IPP_TAG_ENUM);
    // An answer without a state counts as pending. Pending, held and printing jobs all reach the
    // default case.
    switch (state ? ippGetInteger(state, 0) : IPP_JSTATE_PENDING) {
    case IPP_JSTATE_STOPPED: status.state = State::Stopped; break;
    case IPP_JSTATE_CANCELED: status.state = State::Cancelled; break;
    case IPP_JSTATE_ABORTED: status.state = State::Aborted; break;
    case IPP_JSTATE_COMPLETED: status.state = State::Completed; break;
    default: status.state = State::Waiting; break;
    }
    if (status.state == State::Waiting) {
        // A printer that stopped on an error keeps the job pending.
        ipp_attribute_t* reasons = ippFindAttribute(response.get(), "job-state-reasons", IPP_TAG_KEYWORD);
        // A job can carry several reasons at once, so the whole list is searched.
        for (int i = 0; reasons && i < ippGetCount(reasons); ++i)
            if (qstrcmp(ippGetString(reasons, i, nullptr), "printer-stopped") == 0)
                status.state = State::Stopped;
    }
    // Only stopped, cancelled and aborted jobs need a reason; the others return without the
    // possible second request below.
    if (status.state == State::Waiting || status.state == State::Completed)
        return status;
    status.reason = textOf(response.get(), "job-printer-state-message");
    // The message kept with the job comes first; what the printer says now is only the fallback,
    // as it may already concern something else.
    if (status.reason.isEmpty())
        status.reason = printerMessage(http.get(), uri, resource);
    return status;
}

Failure printerFailure(const PrinterError& e) { return Failure{FailureKind::Printer, QString(), e.reason()}; }

// Turns the exception into a Failure, so that the module answers its caller with a Result instead
// of throwing.
Result<CupsJob::JobStatus> statusCatching(const QString& destination, int id)
{
    try {
        return jobStatus(destination, id);
    } catch (const PrinterError& e) {
        return printerFailure(e);
    }
}

QString schedulerFailure()
{
    QString why = unreachable();
    if (why.isEmpty())
        return why;
    // A scheduler named to this process, or one installed on this machine, is
    // expected to answer; without either there is nothing to print on.
    const char* root = std::getenv("CUPS_SERVERROOT");
    // An unset or empty CUPS_SERVERROOT means /etc/cups; the scheduler's configuration file there
    // is the sign that it is installed.
    const bool installed = QFileInfo::exists(QFile::decodeName(root && *root ? root : "/etc/cups") +
                                             QStringLiteral("/cupsd.conf"));
    // The failure is reported if either sign holds. With no cupsd.conf and the server name plain
    // "localhost" the result is empty; with another host name it is the failure text.
    return installed || qstrcmp(cupsServer(), "localhost") != 0 ? why : QString();
}

Result<int> submitCatching(const CupsJob::Request& r)
{
    try {
        return submit(r);
    } catch (const PrinterError& e) {
        return printerFailure(e);
    }
}

}  // namespace

// The object the plugin loader creates; it keeps no state and passes each call to the functions
// above. Calls that must explain a failure go through the catching variants.
class CupsPlugin : public QObject, public CupsJob::ModuleFunctions {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QORV_CUPS_IID FILE "QorvModule.json")
    Q_INTERFACES(CupsJob::ModuleFunctions)

public:
    std::optional<QMarginsF> printableMargins(const QString& destination, const QPageSize& paper) const override
    {
        // The :: selects the free function; without it the name would find this member again.
        return ::printableMargins(destination, paper);
    }
    Result<int> submit(const CupsJob::Request& request) const override { return submitCatching(request); }
    Result<CupsJob::JobStatus> status(const QString& destination, int job) const override
    {
        return statusCatching(destination, job);
    }
    QString schedulerFailure() const override { return ::schedulerFailure(); }
};

#include "CupsJobModule.moc"
