#include "app/BatchImportAccess.h"

#include "app/Batch.h"
#include "database/AccessImport.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <cstdio>

int RunImportAccess(const QString& in, const QString& out)
{
    const QString shownIn = QFileInfo(in).absoluteFilePath();
    const QString shownOut = QFileInfo(out).absoluteFilePath();
    const auto records = ImportAccessLabels(in, out, MdbTools{});
    if (!records) {
        Batch::PrintError(
            QCoreApplication::translate("Batch", "「%1」をラベルデータベース「%2」に変換できませんでした。\n%3")
                .arg(shownIn, shownOut, records.error().reason));
        return Batch::kFailed;
    }
    std::fprintf(stdout, "%s\n",
                 QCoreApplication::translate("Batch", "%1 件のレコードを「%2」に書き出しました。")
                     .arg(*records)
                     .arg(shownOut)
                     .toUtf8()
                     .constData());
    return Batch::kOk;
}

int Batch::RunImportAccess(const Args& a)
{
    const auto io = TakeInOut(a, {});
    return io ? ::RunImportAccess(io->in, io->out) : kUsage;
}
