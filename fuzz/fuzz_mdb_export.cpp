// Any bytes as mdb-export's output: no crash, and a table read back from
// its own export form is the same table.
#include "database/AccessFile.h"

#include <cstdint>
#include <cstdlib>

namespace {

QByteArray exportForm(const AccessTable& t)
{
    QByteArray out = t.columns.join(u',').toUtf8() + '\n';
    for (const auto& row : t.rows) {
        for (qsizetype i = 0; i < row.size(); ++i) {
            if (i)
                out += ',';
            if (row[i])
                out += '"' + QString(*row[i]).replace(u'"', QStringLiteral("\"\"")).toUtf8() + '"';
        }
        out += '\n';
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    const auto first = ParseMdbExport(bytes);
    if (!first)
        return 0;
    for (const auto& row : first->rows)
        if (row.size() != first->columns.size())
            std::abort();
    const auto second = ParseMdbExport(exportForm(*first));
    if (!second || second->columns != first->columns || second->rows != first->rows)
        std::abort();
    return 0;
}
