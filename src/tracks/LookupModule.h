#pragma once

#include "document/Failure.h"

#include <QByteArray>
#include <QString>
#include <QtPlugin>
#include <atomic>

// Qt Network, in the "lookup" module, so that nothing but a lookup loads it.
namespace Tracks::Lookup {

struct HttpAnswer {
    int status = 0;
    QByteArray body;
};

class LookupFunctions {
public:
    virtual ~LookupFunctions() = default;
    // GET `url` with `userAgent`; gives up after `timeoutMs`, past `maxBytes`
    // or when `cancel` turns true. A failure's reason is for the user.
    virtual Result<HttpAnswer> get(const QString& url, const QByteArray& userAgent, int timeoutMs, qint64 maxBytes,
                                   const std::atomic<bool>* cancel) const = 0;
};

}  // namespace Tracks::Lookup

#define QORV_LOOKUP_IID "io.github.qorv95.Qorv95.LookupFunctions"
Q_DECLARE_INTERFACE(Tracks::Lookup::LookupFunctions, QORV_LOOKUP_IID)
