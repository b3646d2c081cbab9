/* Starts a program under an X server and reports, from the server's side and
 * without polling, when its first top-level window was mapped (the server
 * sends the first Expose in the same step), when the program first drew into
 * it after that, its peak memory then, and how long it took to quit after a
 * close request. Dialogs that open while quitting are answered with Return.
 *
 * Usage: xstartwatch PROGRAM [ARG...]
 * Prints one line: map_us paint_us peak_kib quit_us (times from the fork, the
 * quit from the close request to the exit). Exits 1 when the program ended or
 * 30 s passed before it showed a painted window.
 */
#define _GNU_SOURCE
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <X11/keysym.h>
#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

enum { kMaxWindows = 256 };

struct Watched {
    Window window;
    Damage damage;
    int mapped;
    int exposed;
};

static struct Watched watched[kMaxWindows];
static int watchedCount;
static pid_t child;
static int childFd = -1;  /* readable once the child has exited */

static long long nowUs(void)
{
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return (long long)ts.tv_sec * 1000000 + ts.tv_nsec / 1000;
}

static int ignoreErrors(Display* dpy, XErrorEvent* e)
{
    (void)dpy;
    (void)e;  /* windows may be gone before we look at them */
    return 0;
}

static struct Watched* find(Window w)
{
    for (int i = 0; i < watchedCount; ++i)
        if (watched[i].window == w)
            return &watched[i];
    return NULL;
}

static void watch(Display* dpy, Window w)
{
    if (find(w) || watchedCount == kMaxWindows)
        return;
    struct Watched* x = &watched[watchedCount++];
    x->window = w;
    XSelectInput(dpy, w, ExposureMask | StructureNotifyMask);
    x->damage = XDamageCreate(dpy, w, XDamageReportNonEmpty);
    x->mapped = 0;
    x->exposed = 0;
    /* Mapped before we could ask for its events: its Expose and the server's
     * clearing are past, so the next drawing is the program's own. */
    XWindowAttributes wa;
    if (XGetWindowAttributes(dpy, w, &wa) && wa.map_state != IsUnmapped)
        x->exposed = 1;
}

static long peakKib(pid_t pid)
{
    char path[64], line[256];
    snprintf(path, sizeof path, "/proc/%d/status", (int)pid);
    FILE* f = fopen(path, "r");
    long kib = -1;
    if (!f)
        return -1;
    while (fgets(line, sizeof line, f))
        if (sscanf(line, "VmHWM: %ld", &kib) == 1)
            break;
    fclose(f);
    return kib;
}

/* The next event, or 0 once `deadline` (µs) passed or the child exited. */
static int nextEvent(Display* dpy, XEvent* ev, long long deadline)
{
    for (;;) {
        if (XPending(dpy)) {
            XNextEvent(dpy, ev);
            return 1;
        }
        const long long left = deadline - nowUs();
        if (left <= 0)
            return 0;
        struct pollfd p[2] = {{ConnectionNumber(dpy), POLLIN, 0}, {childFd, POLLIN, 0}};
        /* Wakes at once on an event or the exit; the timeout only bounds a hung program. */
        const int r = poll(p, childFd >= 0 ? 2 : 1, (int)(left / 1000) + 1);
        if (r < 0 && errno != EINTR)
            return 0;
        if (waitpid(child, NULL, WNOHANG) == child) {
            child = 0;
            return 0;
        }
    }
}

int main(int argc, char** argv)
{
    if (argc < 2) {
        fprintf(stderr, "usage: xstartwatch PROGRAM [ARG...]\n");
        return 2;
    }
    /* A server that has just named its display may not answer yet: try for
     * two seconds (nothing is timed before the program starts). */
    Display* dpy = NULL;
    for (int i = 0; i < 100 && !(dpy = XOpenDisplay(NULL)); ++i)
        usleep(20000);
    if (!dpy) {
        fprintf(stderr, "xstartwatch: no X display\n");
        return 2;
    }
    int damageEvent, damageError, xtestEvent, xtestError, major, minor;
    if (!XDamageQueryExtension(dpy, &damageEvent, &damageError) ||
        !XTestQueryExtension(dpy, &xtestEvent, &xtestError, &major, &minor)) {
        fprintf(stderr, "xstartwatch: the X server lacks DAMAGE or XTEST\n");
        return 2;
    }
    XSetErrorHandler(ignoreErrors);
    const Window root = DefaultRootWindow(dpy);
    XSelectInput(dpy, root, SubstructureNotifyMask);
    XSync(dpy, False);
    const Atom protocols = XInternAtom(dpy, "WM_PROTOCOLS", False);
    const Atom deleteWindow = XInternAtom(dpy, "WM_DELETE_WINDOW", False);

    const long long start = nowUs();
    child = fork();
    if (child == 0) {
        close(ConnectionNumber(dpy));
        /* Only the figures on our own streams. */
        const int null = open("/dev/null", O_RDWR);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        execvp(argv[1], argv + 1);
        _exit(127);
    }
    childFd = (int)syscall(SYS_pidfd_open, child, 0);

    long long mapUs = -1, paintUs = -1;
    Window top = None;
    XEvent ev;
    const long long deadline = start + 30 * 1000000LL;
    while (paintUs < 0 && nextEvent(dpy, &ev, deadline)) {
        if (ev.type == CreateNotify && ev.xcreatewindow.parent == root && !ev.xcreatewindow.override_redirect) {
            watch(dpy, ev.xcreatewindow.window);
        } else if (ev.type == MapNotify && ev.xmap.event == root) {
            struct Watched* w = find(ev.xmap.window);
            if (w && !w->mapped) {
                w->mapped = 1;
                if (mapUs < 0) {
                    mapUs = nowUs() - start;
                    top = w->window;
                }
            }
        } else if (ev.type == Expose) {
            struct Watched* w = find(ev.xexpose.window);
            if (w)
                w->exposed = 1;
        } else if (ev.type == damageEvent + XDamageNotify) {
            const XDamageNotifyEvent* d = (const XDamageNotifyEvent*)&ev;
            struct Watched* w = find(d->drawable);
            XDamageSubtract(dpy, d->damage, None, None);
            /* The server clears the window when it maps it; that comes before
             * the Expose, the program's own drawing after it. */
            if (w && w->window == top && w->exposed)
                paintUs = nowUs() - start;
        }
    }
    if (paintUs < 0) {
        fprintf(stderr, "xstartwatch: %s showed no painted window\n", argv[1]);
        if (child > 0)
            kill(child, SIGKILL);
        return 1;
    }
    const long peak = peakKib(child);

    /* Let the program settle, then ask its window to close, as a window manager does. */
    const long long settle = nowUs() + 300000;
    while (nextEvent(dpy, &ev, settle))
        if (ev.type == CreateNotify && ev.xcreatewindow.parent == root && !ev.xcreatewindow.override_redirect)
            watch(dpy, ev.xcreatewindow.window);
    XEvent close;
    memset(&close, 0, sizeof close);
    close.xclient.type = ClientMessage;
    close.xclient.window = top;
    close.xclient.message_type = protocols;
    close.xclient.format = 32;
    close.xclient.data.l[0] = (long)deleteWindow;
    close.xclient.data.l[1] = CurrentTime;
    const long long quitStart = nowUs();
    XSendEvent(dpy, top, False, NoEventMask, &close);
    XFlush(dpy);

    const KeyCode ret = XKeysymToKeycode(dpy, XK_Return);
    while (child > 0 && nextEvent(dpy, &ev, quitStart + 30 * 1000000LL)) {
        if (ev.type == CreateNotify && ev.xcreatewindow.parent == root && !ev.xcreatewindow.override_redirect) {
            watch(dpy, ev.xcreatewindow.window);
        } else if (ev.type == damageEvent + XDamageNotify) {
            const XDamageNotifyEvent* d = (const XDamageNotifyEvent*)&ev;
            struct Watched* w = find(d->drawable);
            XDamageSubtract(dpy, d->damage, None, None);
            if (w && w->window != top && w->exposed && w->mapped != 2) {
                /* A dialog drawn while quitting ("really quit?"): confirm it. */
                w->mapped = 2;
                XSetInputFocus(dpy, w->window, RevertToParent, CurrentTime);
                XTestFakeKeyEvent(dpy, ret, True, 0);
                XTestFakeKeyEvent(dpy, ret, False, 0);
                XFlush(dpy);
            }
        } else if (ev.type == MapNotify && ev.xmap.event == root) {
            struct Watched* w = find(ev.xmap.window);
            if (w && !w->mapped)
                w->mapped = 1;
        } else if (ev.type == Expose) {
            struct Watched* w = find(ev.xexpose.window);
            if (w)
                w->exposed = 1;
        }
    }
    if (child > 0) {
        /* Still running 30 s after the close request. */
        kill(child, SIGKILL);
        waitpid(child, NULL, 0);
        fprintf(stderr, "xstartwatch: %s did not quit\n", argv[1]);
        return 1;
    }
    const long long quitUs = nowUs() - quitStart;
    printf("%lld %lld %ld %lld\n", mapUs, paintUs, peak, quitUs);
    return 0;
}
