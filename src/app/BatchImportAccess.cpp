#include "app/BatchImportAccess.h"

#include "app/Batch.h"
#include "database/AccessImport.h"

#include <QFileInfo>
#include <cstdio>

int RunImportAccess(const QString& in, const QString& out)
{
    const QString shownIn = QFileInfo(in).absoluteFilePath();
    const QString shownOut = QFileInfo(out).absoluteFilePath();
    qint64 records = 0;
    if (const auto error = ImportAccessLabels(in, out, MdbTools{}, &records)) {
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
    return io ? ::RunImportAccess(io->in, io->out) : kUsage;
}
