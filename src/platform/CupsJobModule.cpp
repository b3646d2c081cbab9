// The "cups" module: print jobs through libcups, loaded on the first print to
// a CUPS queue (CupsJob.cpp), so that libcups and its TLS and Kerberos
// libraries cost nothing at start.
#include "platform/CupsJobModule.h"
#include "document/Modules.h"
#include "platform/CupsJob.h"
#include "platform/PrinterSurface.h"

#include <QCoreApplication>

#include <cmath>
#include <cups/cups.h>
#include <memory>

namespace {

struct DestDeleter {
    // CUPS frees destinations as an array with a count; a single one is an array of one.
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
using Http = std::unique_ptr<http_t, HttpDeleter>;

// To be called before any further CUPS call, because cupsLastErrorString gives only the latest
// error.
[[noreturn]] void fail(const QString& what)
{
    throw PrinterError(QStringLiteral("%1: %2").arg(what, QString::fromUtf8(cupsLastErrorString())));
}

// The IPP success codes run up to this one, so a request accepted with some attributes ignored or
// substituted still counts as done.
bool failed(ipp_status_t status) { return status > IPP_STATUS_OK_EVENTS_COMPLETE; }

// The queue, a connection to the scheduler that serves it, and what it supports.
struct Connection {
    Dest dest;
    Http http;
    Info info;
};

// Each step needs the one before: the queue's entry gives the connection, and both give the
// supported options. A throw on the way frees what was already obtained.
Connection connect(const QString& destination)
{
    Connection c;
    c.dest.reset(cupsGetNamedDest(CUPS_HTTP_DEFAULT, destination.toUtf8().constData(), nullptr));
    if (!c.dest)
        fail(QCoreApplication::translate("CupsJob", "プリンター %1 が見つかりません").arg(destination));
    // Waits at most 30000 ms for the connection.
    c.http.reset(
        cupsConnectDest(c.dest.get(), CUPS_DEST_FLAGS_NONE, 30000, nullptr, nullptr, 0, nullptr, nullptr));
    if (!c.http)
        fail(QCoreApplication::translate("CupsJob", "プリンター %1 につながりません").arg(destination));
    c.info.reset(cupsCopyDestInfo(c.http.get(), c.dest.get()));
    if (!c.info)
        fail(QCoreApplication::translate("CupsJob", "プリンター %1 の情報を読めません").arg(destination));
    return c;
}

std::optional<cups_size_t> mediaFor(const Connection& c, const QPageSize& paper)
{
    // CUPS measures media in hundredths of a millimetre: A4, 210 by 297 mm, is asked for as 21000
    // by 29700. Rounding keeps a size such as 209.999 from falling one unit short.
    const QSizeF mm = paper.size(QPageSize::Millimeter);
    cups_size_t size{};
    if (!cupsGetDestMediaBySize(c.http.get(), c.dest.get(), c.info.get(), int(std::lround(mm.width() * 100)),
                                int(std::lround(mm.height() * 100)), CUPS_MEDIA_FLAGS_DEFAULT, &size))
        return std::nullopt;
    return size;
}

// Owns the option array. Adding can move it, so data() is to be read after the last add.
class Options {
public:
    ~Options() { cupsFreeOptions(m_count, m_options); }
    void add(const QString& name, const QString& value)
    {
        // An option already in the array is replaced, so for the same name the last value added
        // wins; submit relies on this.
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

std::optional<QMarginsF> printableMargins(const QString& destination, const QPageSize& paper)
{
    try {
        const Connection c = connect(destination);
        const auto size = mediaFor(c, paper);
        if (!size)
            return std::nullopt;
        // Back from hundredths to millimetres: 423 becomes 4.23.
        return QMarginsF(size->left / 100.0, size->top / 100.0, size->right / 100.0, size->bottom / 100.0);
    } catch (const PrinterError&) {
        // Margins are only a question, so a queue that cannot be reached is no error here; submit
        // reports it when a job is sent.
        return std::nullopt;
    }
}

// Connects, gathers the options, then creates the job, opens the document, sends it and closes it,
// in that order. Once the job exists, each failed step cancels it before throwing, so that no
// half-sent job stays in the queue.
int submit(const CupsJob::Request& r)
{
    const Connection c = connect(r.destination);
    Options options;
    // The queue's own defaults (lpoptions) first; what was chosen for this job wins.
    for (int i = 0; i < c.dest->num_options; ++i)
        options.add(QString::fromUtf8(c.dest->options[i].name), QString::fromUtf8(c.dest->options[i].value));
    // A last name without a value is left out.
    for (qsizetype i = 0; i + 1 < r.options.size(); i += 2)
        options.add(r.options[i], r.options[i + 1]);
    // From here on the request's own fields replace the same options set above. A count of 0 or
    // less prints one copy.
    options.add(QStringLiteral("copies"), QString::number(std::max(1, r.copies)));
    const auto media = mediaFor(c, r.paper);
    // When the queue reports no matching medium, the paper goes by Qt's key for it.
    options.add(QStringLiteral("media"), media ? QString::fromUtf8(media->media) : r.paper.key());
    // Millimetres on the page are millimetres on paper: no fitting, no pages side by side.
    options.add(QStringLiteral("print-scaling"), QStringLiteral("none"));
    options.add(QStringLiteral("fit-to-page"), QStringLiteral("false"));
    options.add(QStringLiteral("number-up"), QStringLiteral("1"));
    // Left unset, an earlier value from the defaults or the chosen options stands.
    if (!r.sides.isEmpty())
        options.add(QStringLiteral("sides"), r.sides);
    options.add(QStringLiteral("print-color-mode"),
                r.color ? QStringLiteral("color") : QStringLiteral("monochrome"));

    const QByteArray title = r.title.toUtf8();
    int job = 0;
    // No job exists yet if this fails, so there is nothing to cancel. A success without a positive
    // id is refused too, since 0 means failure to the caller.
    if (failed(cupsCreateDestJob(c.http.get(), c.dest.get(), c.info.get(), &job, title.constData(),
                                 options.count(), options.data())) ||
        job <= 0)
        fail(QCoreApplication::translate("CupsJob", "印刷ジョブを作れません"));
    auto cancel = [&](const QString& what) {
        // Read before the cancel, which is a CUPS request itself and can replace the last error.
        const QString reason = QString::fromUtf8(cupsLastErrorString());
        cupsCancelDestJob(c.http.get(), c.dest.get(), job);
        throw PrinterError(QStringLiteral("%1: %2").arg(what, reason));
    };
    // HTTP_STATUS_CONTINUE means the scheduler is ready for the data. The final 1 marks this as
    // the job's last document.
    if (cupsStartDestDocument(c.http.get(), c.dest.get(), c.info.get(), job, title.constData(), CUPS_FORMAT_PDF, 0,
                              nullptr, 1) != HTTP_STATUS_CONTINUE)
        cancel(QCoreApplication::translate("CupsJob", "文書を送り始められません"));
    if (cupsWriteRequestData(c.http.get(), r.pdf.constData(), size_t(r.pdf.size())) != HTTP_STATUS_CONTINUE)
        cancel(QCoreApplication::translate("CupsJob", "文書を送れません"));
    // The scheduler's answer to the whole document comes only here, so the id is not handed back
    // before.
    if (failed(cupsFinishDestDocument(c.http.get(), c.dest.get(), c.info.get())))
        cancel(QCoreApplication::translate("CupsJob", "文書を送り終えられません"));
    return job;
}

// Turns a PrinterError into 0 and its reason, so that it does not cross the module's C entry
// table; `failure` is written only then and must point to a string.
int submitCatching(const CupsJob::Request& r, QString* failure)
{
    try {
        return submit(r);
    } catch (const PrinterError& e) {
        *failure = e.reason();
        return 0;
    }
}

}  // namespace

QORV_MODULE_VERSION_EXPORT

extern "C" Q_DECL_EXPORT const CupsJob::ModuleFunctions* qorv_cups_functions()
{
    // Static, so the pointer handed out stays valid after the return. The order must match the
    // fields of ModuleFunctions.
    static const CupsJob::ModuleFunctions functions{printableMargins, submitCatching};
    return &functions;
}
