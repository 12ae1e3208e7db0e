/* Counts the buffer swaps of a GL program without touching it: preloaded, it
 * hands out its own glXSwapBuffers wherever the program looks the function up
 * (linked directly, through dlsym, or through glXGetProcAddress) and counts
 * every call in a file named by BENCH_SWAP_FILE, shared with the benchmark so
 * that it can read the count while the program runs.  A frame shown in part
 * (glXCopySubBufferMESA) counts as a swap too, and again in the file's second
 * 8 bytes: the frames shown in part. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>
#include <sys/mman.h>
#include <unistd.h>

typedef void (*SwapFn)(void *display, unsigned long drawable);
typedef void (*CopyFn)(void *display, unsigned long drawable, int x, int y, int w, int h);
typedef void *(*ProcFn)(const unsigned char *name);
typedef void *(*DlsymFn)(void *handle, const char *name);

static SwapFn real_swap;
static CopyFn real_copy;
static ProcFn real_proc, real_proc_arb;
static DlsymFn real_dlsym_fn;
static volatile uint64_t *counter; /* all frames shown, those shown in part */

static DlsymFn real_dlsym(void) {
    if (!real_dlsym_fn)
        real_dlsym_fn = (DlsymFn)dlvsym(RTLD_NEXT, "dlsym", "GLIBC_2.34");
    if (!real_dlsym_fn)
        real_dlsym_fn = (DlsymFn)dlvsym(RTLD_NEXT, "dlsym", "GLIBC_2.2.5");
    return real_dlsym_fn;
}

static void count_swap(int part) {
    if (!counter) {
        const char *path = getenv("BENCH_SWAP_FILE");
        int fd = path ? open(path, O_RDWR | O_CREAT, 0644) : -1;
        if (fd < 0 || ftruncate(fd, 2 * sizeof(uint64_t)) != 0)
            return;
        void *map = mmap(NULL, 2 * sizeof(uint64_t), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
        close(fd);
        if (map == MAP_FAILED)
            return;
        counter = map;
    }
    __atomic_add_fetch(counter, 1, __ATOMIC_RELAXED);
    if (part)
        __atomic_add_fetch(counter + 1, 1, __ATOMIC_RELAXED);
}

void glXSwapBuffers(void *display, unsigned long drawable) {
    if (!real_swap)
        real_swap = (SwapFn)real_dlsym()(RTLD_NEXT, "glXSwapBuffers");
    count_swap(0);
    if (real_swap)
        real_swap(display, drawable);
}

void glXCopySubBufferMESA(void *display, unsigned long drawable, int x, int y, int w, int h) {
    if (!real_copy)
        real_copy = (CopyFn)real_dlsym()(RTLD_NEXT, "glXCopySubBufferMESA");
    count_swap(1);
    if (real_copy)
        real_copy(display, drawable, x, y, w, h);
}

static void *wrap(const char *name, void *found);

void *glXGetProcAddress(const unsigned char *name) {
    if (!real_proc)
        real_proc = (ProcFn)real_dlsym()(RTLD_NEXT, "glXGetProcAddress");
    return wrap((const char *)name, real_proc ? real_proc(name) : NULL);
}

void *glXGetProcAddressARB(const unsigned char *name) {
    if (!real_proc_arb)
        real_proc_arb = (ProcFn)real_dlsym()(RTLD_NEXT, "glXGetProcAddressARB");
    return wrap((const char *)name, real_proc_arb ? real_proc_arb(name) : NULL);
}

static void *wrap(const char *name, void *found) {
    if (!found || !name)
        return found;
    if (strcmp(name, "glXSwapBuffers") == 0) {
        real_swap = (SwapFn)found;
        return (void *)glXSwapBuffers;
    }
    if (strcmp(name, "glXCopySubBufferMESA") == 0) {
        real_copy = (CopyFn)found;
        return (void *)glXCopySubBufferMESA;
    }
    if (strcmp(name, "glXGetProcAddress") == 0) {
        real_proc = (ProcFn)found;
        return (void *)glXGetProcAddress;
    }
    if (strcmp(name, "glXGetProcAddressARB") == 0) {
        real_proc_arb = (ProcFn)found;
        return (void *)glXGetProcAddressARB;
    }
    return found;
}

void *dlsym(void *handle, const char *name) {
    DlsymFn next = real_dlsym();
    return next ? wrap(name, next(handle, name)) : NULL;
}
