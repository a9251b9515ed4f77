/* first_frame: starts a program on the current X display and reports how long it took until its
 * first drawn pixels appeared on the screen, and its resident memory a few seconds later. Used the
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
    while (Now() - start < settle) usleep(10000);
    long rss = RssKb(pid);
    kill(pid, SIGTERM);
    waitpid(pid, NULL, 0);
    printf("first_frame_ms %.1f rss_kb %ld\n", first * 1e3, rss);
    XCloseDisplay(d);
    return first < 0.0 ? 1 : 0;
}
