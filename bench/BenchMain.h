#pragma once

#include <QByteArray>
#include <QtGlobal>
#include <benchmark/benchmark.h>
#include <utility>

// The body of every benchmark program's main(): an application object of type
// App (on the offscreen platform unless the caller chose one), then the
// benchmarks the command line names. prepare runs before anything is timed.
template <class App, class Prepare>
int RunBenchmarks(int argc, char** argv, Prepare&& prepare)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    App app(argc, argv);
    std::forward<Prepare>(prepare)();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

template <class App>
int RunBenchmarks(int argc, char** argv)
{
    return RunBenchmarks<App>(argc, argv, [] {});
}
