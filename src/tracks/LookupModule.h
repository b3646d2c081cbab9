#pragma once

#include "document/Failure.h"

#include <QByteArray>
#include <QString>
#include <atomic>

// Qt Network, in the "lookup" module, so that nothing but a lookup loads it.
namespace Tracks::Lookup {

struct HttpAnswer {
    int status = 0;
    QByteArray body;
};

struct LookupFunctions {
    // GET `url` with `userAgent`; gives up after `timeoutMs`, past `maxBytes`
    // or when `cancel` turns true. A failure's reason is for the user.
    Result<HttpAnswer> (*get)(const QString& url, const QByteArray& userAgent, int timeoutMs, qint64 maxBytes,
                              const std::atomic<bool>* cancel);
};

}  // namespace Tracks::Lookup

#define QORV_LOOKUP_ENTRY "qorv_lookup_functions"
using QorvLookupEntry = const Tracks::Lookup::LookupFunctions* (*)();
