/*
 * Runs the import-access verb by resolving the access module at run time and calling the import
 * through its function table. Input and output go to the module as given, while the messages show
 * absolute paths. Success prints the record count on stdout, failure the reason on stderr.
 */
#include "app/BatchImportAccess.h"

#include "app/Batch.h"
#include "app/BatchAccessModule.h"
#include "document/Modules.h"

#include <QFileInfo>
#include <cstdio>

int RunImportAccess(const QString& in, const QString& out)
{
    const QString shownIn = QFileInfo(in).absoluteFilePath();
    const QString shownOut = QFileInfo(out).absoluteFilePath();
    qint64 records = 0;
    // Qt Sql and SQLite come with the module, for this verb only.
    QString missing;
    // The cast is unchecked, so QorvAccessEntry must match the signature of the exported function.
    // A null entry makes the text in missing the error.
    const auto entry = reinterpret_cast<QorvAccessEntry>(Modules::Resolve("access", QORV_ACCESS_ENTRY, &missing));
    const auto error = entry ? entry()->importLabels(in, out, &records) : std::optional<QString>(missing);
    if (error) {
        std::fprintf(stderr, "qorv95-batch: %s\n",
                     QStringLiteral("「%1」をラベルデータベース「%2」に変換できませんでした。\n%3")
                         .arg(shownIn, shownOut, *error)
                         .toUtf8()
                         .constData());
        return 1;
    }
    std::fprintf(stdout, "%s\n",
                 QStringLiteral("%1 件のレコードを「%2」に書き出しました。")
                     .arg(records)
                     .arg(shownOut)
                     .toUtf8()
                     .constData());
    return 0;
}

int Batch::RunImportAccess(const Args& a)
{
    const auto io = TakeInOut(a, {});
    // The leading :: selects the two-path function above.
    return io ? ::RunImportAccess(io->in, io->out) : kUsage;
}
