// Preloaded before libfiu's POSIX wrappers (fiu_posix_preload.so), so that a
// failure point fails only the calls on one folder: the open for writing or
// the rename of a path in it, a write, sync or close of a file in it, a sync
// of the folder itself. libfiu's own wrappers see no arguments.
//
// The plan: QORV_FIU_DIR (the folder) and QORV_FIU ("step:nth:errno ...",
// read at start-up by a program under test), or qorv_fiu_plan() in the test's
// own process. Steps: open, write, short (a write of fewer bytes than asked),
// fsync, close, rename, dirfsync. openat and renameat, which libfiu's preload
// does not wrap, fail here at its points for open and rename.

#define FIU_ENABLE 1
#include <fiu-control.h>
#include <fiu.h>

#include <atomic>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <mutex>
#include <string>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <vector>

namespace {

enum class Step { Open, Write, Short, Fsync, Close, Rename, DirFsync };

struct Entry {
    Step step;
    int nth;    // fail the nth call on the folder, counting from 1; 0: every one
    int error;  // errno of the failure
    int seen = 0;
    bool fired = false;
};

std::mutex g_lock;
std::string g_dir;
std::vector<Entry> g_plan;
std::atomic<int> g_fired{0};
std::string g_report;  // a program under test writes the count of failures made here as they are made
thread_local const char* t_path = nullptr;  // the path of the open or rename being made
thread_local int t_at = AT_FDCWD;           // the folder a relative t_path is in
thread_local int t_flags = 0;               // the open's flags
thread_local int t_fd = -1;                 // the descriptor of a write, sync or close

bool under(const char* given, int at, bool dirItself)
{
    if (!given || g_dir.empty())
        return false;
    std::string whole = given;
    if (given[0] != '/' && at != AT_FDCWD) {
        char link[64];
        std::snprintf(link, sizeof link, "/proc/self/fd/%d", at);
        char folder[4096];
        const ssize_t n = readlink(link, folder, sizeof folder - 1);
        if (n <= 0)
            return false;
        whole = std::string(folder, size_t(n)) + "/" + given;
    }
    const char* path = whole.c_str();
    char* real = realpath(path, nullptr);
    std::string p;
    if (real) {
        p = real;
        std::free(real);
    } else {
        // Not there yet (a file being created): its folder's real path and its name.
        const char* slash = std::strrchr(path, '/');
        std::string folder = slash ? std::string(path, size_t(slash - path)) : std::string(".");
        if (folder.empty())
            folder = "/";
        char* f = realpath(folder.c_str(), nullptr);
        if (!f)
            return false;
        p = std::string(f) + "/" + (slash ? slash + 1 : path);
        std::free(f);
    }
    if (dirItself)
        return p == g_dir;
    return p.size() > g_dir.size() && p.compare(0, g_dir.size(), g_dir) == 0 && p[g_dir.size()] == '/';
}

// Whether the descriptor of the call is a file in the folder, or the folder.
bool fdIs(int fd, bool dirItself)
{
    if (fd < 0 || g_dir.empty())
        return false;
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    char target[4096];
    const ssize_t n = readlink(link, target, sizeof target - 1);
    if (n <= 0)
        return false;
    target[n] = '\0';
    if (dirItself)
        return target == g_dir;
    return std::strncmp(target, g_dir.c_str(), g_dir.size()) == 0 && target[g_dir.size()] == '/';
}

bool applies(Step step, const char* point)
{
    const std::string p = point;
    switch (step) {
    case Step::Open: return p == "posix/io/oc/open";
    case Step::Write: return p == "posix/io/rw/write" || p == "posix/io/rw/pwrite";
    case Step::Short: return p == "posix/io/rw/write/reduce" || p == "posix/io/rw/pwrite/reduce";
    case Step::Fsync:
    case Step::DirFsync: return p == "posix/io/sync/fsync" || p == "posix/io/sync/fdatasync";
    case Step::Close: return p == "posix/io/oc/close";
    case Step::Rename: return p == "posix/io/dir/rename";
    }
    return false;
}

bool onTheFolder(Step step)
{
    switch (step) {
    case Step::Open: return (t_flags & (O_WRONLY | O_RDWR)) && under(t_path, t_at, false);  // reads are not ours
    case Step::Rename: return under(t_path, t_at, false);
    case Step::DirFsync: return fdIs(t_fd, true);
    case Step::Close: return fdIs(t_fd, false) && (fcntl(t_fd, F_GETFL) & O_ACCMODE) != O_RDONLY;
    default: return fdIs(t_fd, false);
    }
}

// Straight to the kernel: the wrappers are not for this, and a program may
// end with _exit() (no destructors).
void report()
{
    if (g_report.empty())
        return;
    const long fd = syscall(SYS_openat, AT_FDCWD, g_report.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC,
                            0644);
    if (fd < 0)
        return;
    char text[16];
    const int n = std::snprintf(text, sizeof text, "%d\n", g_fired.load());
    syscall(SYS_write, fd, text, size_t(n));
    syscall(SYS_close, fd);
}

int decide(const char* name, int* failnum, void** failinfo, unsigned* flags)
{
    (void)failnum;
    (void)flags;
    std::lock_guard<std::mutex> hold(g_lock);
    int fail = 0;  // every entry counts the call, even when an earlier one fails it
    for (Entry& e : g_plan) {
        if (!applies(e.step, name) || !onTheFolder(e.step))
            continue;
        if ((++e.seen != e.nth && e.nth != 0) || fail)
            continue;
        e.fired = true;
        ++g_fired;
        report();
        *failinfo = reinterpret_cast<void*>(long(e.error));
        fail = 1;
    }
    return fail;
}

// Whether the plan makes this write (on t_fd) a short one.
bool shortens()
{
    void* info = nullptr;
    return decide("posix/io/rw/write/reduce", nullptr, &info, nullptr) != 0;
}

// libfiu's reduce points stay off: the short writes are ours (shortens()).
const char* const kPoints[] = {
    "posix/io/oc/open",        "posix/io/rw/write", "posix/io/rw/pwrite",  "posix/io/sync/fsync",
    "posix/io/sync/fdatasync", "posix/io/oc/close", "posix/io/dir/rename",
};

bool parseStep(const std::string& s, Step& step)
{
    static const std::pair<const char*, Step> kNames[] = {
        {"open", Step::Open},   {"write", Step::Write},   {"short", Step::Short},       {"fsync", Step::Fsync},
        {"close", Step::Close}, {"rename", Step::Rename}, {"dirfsync", Step::DirFsync},
    };
    for (const auto& [n, st] : kNames)
        if (s == n) {
            step = st;
            return true;
        }
    return false;
}

template <typename F>
F next(const char* name)
{
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

// Notes the path of an open or rename for decide() while `call` runs.
template <typename F>
auto withPath(int at, const char* path, int flags, F call)
{
    const char* before = t_path;
    const int beforeAt = t_at;
    const int beforeFlags = t_flags;
    t_path = path;
    t_at = at;
    t_flags = flags;
    const auto r = call();
    t_path = before;
    t_at = beforeAt;
    t_flags = beforeFlags;
    return r;
}

// For the calls libfiu's preload has no wrapper of: its failure point, asked here.
template <typename F>
int orFailure(const char* point, F call)
{
    if (fiu_fail(point)) {
        errno = int(reinterpret_cast<long>(fiu_failinfo()));
        return -1;
    }
    return call();
}

mode_t modeOf(int flags, va_list ap) { return (flags & (O_CREAT | O_TMPFILE)) ? mode_t(va_arg(ap, int)) : 0; }

using Open = int (*)(const char*, int, ...);
using OpenAt = int (*)(int, const char*, int, ...);

}  // namespace

extern "C" {

// Replaces the plan; "" clears it. Returns -1 on a malformed plan.
__attribute__((visibility("default"))) int qorv_fiu_plan(const char* dir, const char* plan)
{
    std::lock_guard<std::mutex> hold(g_lock);
    fiu_init(0);
    g_plan.clear();
    g_fired = 0;
    g_dir.clear();
    for (const char* p : kPoints)
        fiu_disable(p);
    fiu_disable("posix/io/rw/write/reduce");
    fiu_disable("posix/io/rw/pwrite/reduce");
    if (!plan || !*plan)
        return 0;
    char* real = realpath(dir, nullptr);
    if (!real)
        return -1;
    g_dir = real;
    std::free(real);
    const std::string all = plan;
    size_t at = 0;
    while (at < all.size()) {
        size_t end = all.find(' ', at);
        if (end == std::string::npos)
            end = all.size();
        const std::string word = all.substr(at, end - at);
        at = end + 1;
        if (word.empty())
            continue;
        const size_t c1 = word.find(':');
        const size_t c2 = word.find(':', c1 + 1);
        Entry e{};
        if (c1 == std::string::npos || c2 == std::string::npos || !parseStep(word.substr(0, c1), e.step))
            return -1;
        e.nth = std::atoi(word.substr(c1 + 1, c2 - c1 - 1).c_str());
        e.error = std::atoi(word.substr(c2 + 1).c_str());
        g_plan.push_back(e);
    }
    for (const char* p : kPoints)
        fiu_enable_external(p, 1, nullptr, 0, decide);
    return 0;
}

// How many planned failures were made.
__attribute__((visibility("default"))) int qorv_fiu_fired() { return g_fired; }

__attribute__((visibility("default"))) int open(const char* path, int flags, ...)
{
    va_list ap;
    va_start(ap, flags);
    const mode_t mode = modeOf(flags, ap);
    va_end(ap);
    static const Open real = next<Open>("open");
    return withPath(AT_FDCWD, path, flags, [&] { return real(path, flags, mode); });
}

__attribute__((visibility("default"))) int open64(const char* path, int flags, ...)
{
    va_list ap;
    va_start(ap, flags);
    const mode_t mode = modeOf(flags, ap);
    va_end(ap);
    static const Open real = next<Open>("open64");
    return withPath(AT_FDCWD, path, flags, [&] { return real(path, flags, mode); });
}

__attribute__((visibility("default"))) int openat(int at, const char* path, int flags, ...)
{
    va_list ap;
    va_start(ap, flags);
    const mode_t mode = modeOf(flags, ap);
    va_end(ap);
    static const OpenAt real = next<OpenAt>("openat");
    return withPath(at, path, flags,
                    [&] { return orFailure("posix/io/oc/open", [&] { return real(at, path, flags, mode); }); });
}

__attribute__((visibility("default"))) int openat64(int at, const char* path, int flags, ...)
{
    va_list ap;
    va_start(ap, flags);
    const mode_t mode = modeOf(flags, ap);
    va_end(ap);
    static const OpenAt real = next<OpenAt>("openat64");
    return withPath(at, path, flags,
                    [&] { return orFailure("posix/io/oc/open", [&] { return real(at, path, flags, mode); }); });
}

__attribute__((visibility("default"))) int rename(const char* from, const char* to)
{
    using Rename = int (*)(const char*, const char*);
    static const Rename real = next<Rename>("rename");
    return withPath(AT_FDCWD, to, 0, [&] { return real(from, to); });
}

__attribute__((visibility("default"))) int renameat(int fromAt, const char* from, int toAt, const char* to)
{
    using Rename = int (*)(int, const char*, int, const char*);
    static const Rename real = next<Rename>("renameat");
    return withPath(toAt, to, 0, [&] {
        return orFailure("posix/io/dir/rename", [&] { return real(fromAt, from, toAt, to); });
    });
}

__attribute__((visibility("default"))) int renameat2(int fromAt, const char* from, int toAt, const char* to,
                                                     unsigned flags)
{
    using Rename = int (*)(int, const char*, int, const char*, unsigned);
    static const Rename real = next<Rename>("renameat2");
    return withPath(toAt, to, 0, [&] {
        return orFailure("posix/io/dir/rename", [&] { return real(fromAt, from, toAt, to, flags); });
    });
}

// The calls on a descriptor note it for decide() and go on to libfiu's wrapper.
#define QORV_ON_FD(ret, name, params, args)                                                                       \
    __attribute__((visibility("default"))) ret name params                                                        \
    {                                                                                                             \
        using Real = ret(*) params;                                                                               \
        static Real real = next<Real>(#name);                                                                     \
        const int before = t_fd;                                                                                  \
        t_fd = fd;                                                                                                \
        const ret r = real args;                                                                                  \
        t_fd = before;                                                                                            \
        return r;                                                                                                 \
    }

// The short writes are made here: libfiu's reduce takes a random part of the
// count off, which is now and then none of it, so the write was not short.
#define QORV_WRITE_ON_FD(name, params, args)                                                                      \
    __attribute__((visibility("default"))) ssize_t name params                                                    \
    {                                                                                                             \
        using Real = ssize_t(*) params;                                                                           \
        static Real real = next<Real>(#name);                                                                     \
        const int before = t_fd;                                                                                  \
        t_fd = fd;                                                                                                \
        if (count > 1 && shortens())                                                                              \
            count /= 2;                                                                                           \
        const ssize_t r = real args;                                                                              \
        t_fd = before;                                                                                            \
        return r;                                                                                                 \
    }

QORV_WRITE_ON_FD(write, (int fd, const void* buf, size_t count), (fd, buf, count))
QORV_WRITE_ON_FD(pwrite, (int fd, const void* buf, size_t count, off_t at), (fd, buf, count, at))
QORV_WRITE_ON_FD(pwrite64, (int fd, const void* buf, size_t count, off64_t at), (fd, buf, count, at))
QORV_ON_FD(int, fsync, (int fd), (fd))
QORV_ON_FD(int, fdatasync, (int fd), (fd))
QORV_ON_FD(int, close, (int fd), (fd))

}  // extern "C"

namespace {
// A program under test takes its plan from the environment (after the
// globals above are made: this is the last of the file's objects).
struct PlanFromEnvironment {
    PlanFromEnvironment();
} g_fromEnvironment;

PlanFromEnvironment::PlanFromEnvironment()
{
    const char* plan = std::getenv("QORV_FIU");
    const char* dir = std::getenv("QORV_FIU_DIR");
    if (plan && dir && qorv_fiu_plan(dir, plan) != 0)
        std::fprintf(stderr, "fiu_watch: cannot take the plan \"%s\" for %s\n", plan, dir);
    if (const char* r = std::getenv("QORV_FIU_REPORT"); plan && r)
        g_report = r;
    // Not for the programs this one starts (mdb-export reads the same folder).
    if (plan) {
        unsetenv("QORV_FIU");
        unsetenv("QORV_FIU_DIR");
        unsetenv("QORV_FIU_REPORT");
        unsetenv("LD_PRELOAD");
    }
}
}  // namespace
