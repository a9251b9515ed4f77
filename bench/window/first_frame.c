/* first_frame: starts a program on the current X display and reports how long it took until its
 * first drawn pixels appeared on the screen, and its resident and private memory a few seconds after that
 * (private: pages no other process shares, the part the program itself is to answer for). Used the
 * same way for our game and for any peer program, so the figures compare like with like.
 * Usage: first_frame SETTLE_SECONDS program [args...]  (the screen must start black: Xvfb -br). */
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static double Now(void) {
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return (double)ts.tv_sec + (double)ts.tv_nsec * 1e-9;
}

/* True when some pixel of the root window is not black. */
static int Drawn(Display* d, Window root, int w, int h) {
    XImage* image = XGetImage(d, root, 0, 0, (unsigned)w, (unsigned)h, AllPlanes, ZPixmap);
    if (!image) return 0;
    int drawn = 0;
    for (int y = 0; y < h && !drawn; y += 2)
        for (int x = 0; x < w; x += 2)
            if ((XGetPixel(image, x, y) & 0xFFFFFF) > 0x101010) {
                drawn = 1;
                break;
            }
    XDestroyImage(image);
    return drawn;
}

static long RssKb(pid_t pid) {
    char path[64], line[256];
    snprintf(path, sizeof path, "/proc/%d/status", (int)pid);
    FILE* f = fopen(path, "r");
    long kb = -1;
    while (f && fgets(line, sizeof line, f))
        if (strncmp(line, "VmRSS:", 6) == 0) kb = strtol(line + 6, NULL, 10);
    if (f) fclose(f);
    return kb;
}

/* Private_Clean + Private_Dirty of the whole process, -1 when the kernel does not say. */
static long PrivateKb(pid_t pid) {
    char path[64], line[256];
    snprintf(path, sizeof path, "/proc/%d/smaps_rollup", (int)pid);
    FILE* f = fopen(path, "r");
    long kb = -1;
    while (f && fgets(line, sizeof line, f))
        if (strncmp(line, "Private_Clean:", 14) == 0 || strncmp(line, "Private_Dirty:", 14) == 0)
            kb = (kb < 0 ? 0 : kb) + strtol(line + 14, NULL, 10);
    if (f) fclose(f);
    return kb;
}

int main(int argc, char** argv) {
    if (argc < 3) {
        fprintf(stderr, "usage: first_frame SETTLE_SECONDS program [args...]\n");
        return 2;
    }
    double settle = atof(argv[1]);
    Display* d = XOpenDisplay(NULL);
    if (!d) {
        fprintf(stderr, "first_frame: no X display\n");
        return 2;
    }
    Window root = DefaultRootWindow(d);
    int w = DisplayWidth(d, DefaultScreen(d)), h = DisplayHeight(d, DefaultScreen(d));
    if (Drawn(d, root, w, h)) {
        fprintf(stderr, "first_frame: the screen is not black to begin with\n");
        return 2;
    }
    double start = Now();
    pid_t pid = fork();
    if (pid == 0) {
        execvp(argv[2], argv + 2);
        _exit(127);
    }
    double first = -1.0;
    while (Now() - start < 20.0) {
        if (Drawn(d, root, w, h)) {
            first = Now() - start;
            break;
        }
        int status;
        if (waitpid(pid, &status, WNOHANG) == pid) break;
        usleep(1000);
    }
    /* Memory is read at the same moment of each program's life: its first screen, settled. */
    const double read_at = (first < 0.0 ? Now() - start : first) + settle;
    while (Now() - start < read_at) usleep(10000);
    long rss = RssKb(pid);
    long priv = PrivateKb(pid);
    kill(pid, SIGTERM);
    waitpid(pid, NULL, 0);
    printf("first_frame_ms %.1f rss_kb %ld private_kb %ld\n", first * 1e3, rss, priv);
    XCloseDisplay(d);
    return first < 0.0 ? 1 : 0;
}
