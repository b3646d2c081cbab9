#pragma once

#include <QString>
#include <QStringList>
#include <functional>

// "pdf|png IN.mdc... -d DIR": many label files in one run, each to DIR under
// its own base name.
namespace ManyLabels {

// The output of one input: DIR/<name without its last extension><ext>.
QString OutputFor(const QString& input, const QString& dir, const QString& ext);

// Checks the inputs of the verb: at least one, none whose output would be
// another's or an input itself. On failure says why in `error`.
bool ParseInputs(const QString& verb, const QStringList& positional, const QString& dir, QStringList& inputs,
                 QString& error);

// Writes each input through `one` (in, out -> exit status), going on after a
// failure; at the end names the files that failed. 0 when all were written, 1 otherwise.
int Run(const QString& verb, const QStringList& inputs, const QString& dir,
        const std::function<int(const QString&, const QString&)>& one);

}  // namespace ManyLabels
