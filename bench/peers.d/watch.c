/* Starts a program on the X display and reports, from X events, when its
 * window appears and when it first shows a lit (not black) frame:
 *
 *   watch NAME LOG LINE PPM -- program args...
 *
 * NAME is the window's title ("" for any); windows smaller than 400x300
 * (splash screens) are passed over, LOG a log file to watch for a line starting with LINE ("-"
 * for none), PPM where the first lit frame is saved ("-" for nowhere).
 * Every such window it maps is watched, not only the first: some programs
 * open their real window after a first one.
 * Prints "pid N", then "map S", "line S" and "lit S" (seconds since the
 * program started) as they happen, "size W H" of the window that lit, with "linecpu M A" after the line: the CPU
 * seconds of the main thread and of all threads by then, and "done" once all are seen or after 30 s.
 * The program keeps running. */
#define _GNU_SOURCE
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/select.h>
#include <time.h>
#include <unistd.h>

static double start_time;

static double now(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec + t.tv_nsec * 1e-9;
}

static int wanted(Display *d, Window w, const char *name) {
    XWindowAttributes a;
    if (!XGetWindowAttributes(d, w, &a))
        return 0;
    /* Splash screens are smaller than any game window. */
    if (a.width < 400 || a.height < 300)
        return 0;
    if (!*name)
        return 1;
    char *title = NULL;
    int match = XFetchName(d, w, &title) && title && strcmp(title, name) == 0;
    if (title)
        XFree(title);
    return match;
}

/* Whether the window shows anything but black; saves it when asked. */
static int lit(Display *d, Window w, const char *ppm) {
    XWindowAttributes a;
    if (!XGetWindowAttributes(d, w, &a) || a.map_state != IsViewable)
        return 0;
    XImage *image = XGetImage(d, w, 0, 0, a.width, a.height, AllPlanes, ZPixmap);
    if (!image)
        return 0;
    int found = 0;
    for (int y = 0; y < a.height && !found; y += 2)
        for (int x = 0; x < a.width && !found; x += 2) {
            unsigned long p = XGetPixel(image, x, y);
            found = ((p >> 16) & 255) > 16 || ((p >> 8) & 255) > 16 || (p & 255) > 16;
        }
    if (found && strcmp(ppm, "-") != 0) {
        FILE *f = fopen(ppm, "wb");
        if (f) {
            fprintf(f, "P6\n%d %d\n255\n", a.width, a.height);
            for (int y = 0; y < a.height; ++y)
                for (int x = 0; x < a.width; ++x) {
                    unsigned long p = XGetPixel(image, x, y);
                    unsigned char rgb[3] = {(p >> 16) & 255, (p >> 8) & 255, p & 255};
                    fwrite(rgb, 1, 3, f);
                }
            fclose(f);
        }
    }
    XDestroyImage(image);
    return found;
}

/* CPU seconds (user + system) of a /proc stat file: one thread or all. */
static double cpu_seconds(const char *path) {
    FILE *f = fopen(path, "r");
    if (!f)
        return -1.0;
    char buffer[1024];
    size_t got = fread(buffer, 1, sizeof buffer - 1, f);
    fclose(f);
    buffer[got] = '\0';
    const char *p = strrchr(buffer, ')');
    unsigned long utime = 0, stime = 0;
    if (!p || sscanf(p + 2, "%*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %lu %lu", &utime,
                     &stime) != 2)
        return -1.0;
    return (double)(utime + stime) / sysconf(_SC_CLK_TCK);
}

static int log_has_line(const char *path, const char *line) {
    FILE *f = fopen(path, "r");
    if (!f)
        return 0;
    char buffer[4096];
    int found = 0;
    while (!found && fgets(buffer, sizeof buffer, f))
        found = strncmp(buffer, line, strlen(line)) == 0;
    fclose(f);
    return found;
}

/* The watched window may go away at any time. */
static int ignore_error(Display *d, XErrorEvent *e) {
    (void)d;
    (void)e;
    return 0;
}

int main(int argc, char **argv) {
    if (argc < 7 || strcmp(argv[5], "--") != 0) {
        fprintf(stderr, "usage: watch NAME LOG LINE PPM -- program args...\n");
        return 2;
    }
    const char *name = argv[1], *log = argv[2], *line = argv[3], *ppm = argv[4];
    Display *d = XOpenDisplay(NULL);
    int damage_event, damage_error;
    if (!d || !XDamageQueryExtension(d, &damage_event, &damage_error)) {
        fprintf(stderr, "watch: no X display with the DAMAGE extension\n");
        return 2;
    }
    XSetErrorHandler(ignore_error);
    Window root = DefaultRootWindow(d);
    XSelectInput(d, root, SubstructureNotifyMask);
    XSync(d, False);

    start_time = now();
    pid_t pid = fork();
    if (pid == 0) {
        execvp(argv[6], argv + 6);
        _exit(127);
    }
    printf("pid %d\n", (int)pid);
    fflush(stdout);

    Window target = 0; /* the first window mapped */
    Damage damages[16];
    int watched = 0;
    int seen_lit = 0, seen_line = strcmp(log, "-") == 0;
    int fd = ConnectionNumber(d);
    while (now() - start_time < 30.0 && !(target && seen_lit && seen_line)) {
        while (XPending(d)) {
            XEvent e;
            XNextEvent(d, &e);
            Window shown = 0;
            double at = now() - start_time;
            if (e.type == MapNotify && watched < 16 && wanted(d, e.xmap.window, name)) {
                if (!target) {
                    target = e.xmap.window;
                    printf("map %.4f\n", at);
                    fflush(stdout);
                }
                damages[watched++] = XDamageCreate(d, e.xmap.window, XDamageReportNonEmpty);
                shown = e.xmap.window;
            } else if (e.type == damage_event + XDamageNotify) {
                XDamageNotifyEvent *de = (XDamageNotifyEvent *)&e;
                XDamageSubtract(d, de->damage, None, None);
                shown = de->drawable;
            }
            if (shown && !seen_lit && lit(d, shown, ppm)) {
                XWindowAttributes a;
                seen_lit = 1;
                if (XGetWindowAttributes(d, shown, &a))
                    printf("size %d %d\n", a.width, a.height);
                printf("lit %.4f\n", at);
                fflush(stdout);
            }
        }
        if (!seen_line && log_has_line(log, line)) {
            seen_line = 1;
            double at = now() - start_time;
            char path[64];
            snprintf(path, sizeof path, "/proc/%d/task/%d/stat", (int)pid, (int)pid);
            double main_cpu = cpu_seconds(path);
            snprintf(path, sizeof path, "/proc/%d/stat", (int)pid);
            printf("line %.4f\nlinecpu %.3f %.3f\n", at, main_cpu, cpu_seconds(path));
            fflush(stdout);
        }
        fd_set fds;
        FD_ZERO(&fds);
        FD_SET(fd, &fds);
        struct timeval wait = {0, 1000};
        select(fd + 1, &fds, NULL, NULL, &wait);
    }
    for (int i = 0; i < watched; ++i)
        XDamageDestroy(d, damages[i]);
    printf("done\n");
    fflush(stdout);
    XCloseDisplay(d);
    return 0;
}
