/*
 * Turns the label table of an Access file into a new label database through the optional "access"
 * module, then prints the record count on stdout or the reason for a failure through
 * Batch::PrintError. The Batch overload only takes the two names from the command line and passes
 * them to the global function.
 */
#include "batch/BatchImportAccess.h"

#include "batch/Batch.h"
#include "batch/BatchAccessModule.h"
#include "document/Modules.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <cstdio>

int RunImportAccess(const QString& in, const QString& out)
{
    const QString shownIn = QFileInfo(in).absoluteFilePath();
    const QString shownOut = QFileInfo(out).absoluteFilePath();
    // Qt Sql and SQLite come with the module, for this verb only.
    const auto access = Modules::Get<AccessModuleFunctions>("access");
    // A module that cannot be had becomes the same kind of failed Result as an import that went
    // wrong, so the one branch below reports both.
    const Result<qint64> records = access ? (*access)->importLabels(in, out) : Result<qint64>(access.error());
    if (!records) {
        Batch::PrintError(
            QCoreApplication::translate("Batch", "「%1」をラベルデータベース「%2」に変換できませんでした。\n%3")
                .arg(shownIn, shownOut, records.error().reason));
        return Batch::kFailed;
    }
    std::fprintf(stdout, "%s\n",
                 QCoreApplication::translate("Batch", "%1 件のレコードを「%2」に書き出しました。")
                     .arg(QString::number(*records), shownOut)
                     .toUtf8()
                     .constData());
    return Batch::kOk;
}

int Batch::RunImportAccess(const Args& a)
{
    const auto io = TakeInOut(a, {});
    return io ? ::RunImportAccess(io->in, io->out) : kUsage;
}
