#pragma once

#include <QByteArray>
#include <QFile>
#include <QProcessEnvironment>
#include <QString>

#include <dlfcn.h>

// The failure plan of support/fiu_watch.cpp, which ctest preloads with
// libfiu's POSIX wrappers into the tests that use this. A plan names the
// folder and "step:nth:errno" words: fail the nth open, write, short (write
// fewer bytes), fsync, close, rename or dirfsync on that folder (nth 0: every one).
namespace InjectedFailures {

using PlanFunction = int (*)(const char*, const char*);
using FiredFunction = int (*)();

// The preload this process was started with, kept for the programs under
// test and taken from the environment of any other child (mdb-export would
// run with libasan and libfiu otherwise).
inline const QByteArray& Preload()
{
    static const QByteArray preload = [] {
        QByteArray p = qgetenv("LD_PRELOAD");
        qunsetenv("LD_PRELOAD");
        return p;
    }();
    return preload;
}

inline PlanFunction PlanEntry() { return reinterpret_cast<PlanFunction>(dlsym(RTLD_DEFAULT, "qorv_fiu_plan")); }

inline bool Available()
{
    Preload();
    return PlanEntry() != nullptr;
}

inline const char* WhyNot() { return "not run under fiu_watch and libfiu's fiu_posix_preload.so (see ctest)"; }

// An empty plan ends the failures.
inline bool Plan(const QString& dir, const QString& plan)
{
    const PlanFunction f = PlanEntry();
    return f && f(QFile::encodeName(dir).constData(), plan.toLatin1().constData()) == 0;
}

// How many planned failures were made since the plan was given.
inline int Fired()
{
    const auto f = reinterpret_cast<FiredFunction>(dlsym(RTLD_DEFAULT, "qorv_fiu_fired"));
    return f ? f() : 0;
}

// The environment of a child program under the plan; it writes the number
// of failures made to `report` as it makes them.
inline QProcessEnvironment ChildEnvironment(const QString& dir, const QString& plan, const QString& report)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LD_PRELOAD"), QString::fromLocal8Bit(Preload()));
    env.insert(QStringLiteral("QORV_FIU_DIR"), dir);
    env.insert(QStringLiteral("QORV_FIU"), plan);
    env.insert(QStringLiteral("QORV_FIU_REPORT"), report);
    return env;
}

}  // namespace InjectedFailures
