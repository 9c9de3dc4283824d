/* Bad luck on demand for the programs the tests run, loaded with LD_PRELOAD: counts the file
 * operations (open, write, fsync, fdatasync, close, rename) on paths in one folder and, at the
 * chosen one, sends the process a signal just before or just after it. A test that sends SIGKILL
 * at every operation in turn sees what a kill at any moment leaves behind.
 *
 * Told by the environment:
 *   TOLVANE_FAULTS_FOLDER   the folder whose files count (an absolute path, as the program names it)
 *   TOLVANE_FAULTS_AT       the operation to act at, from 1; none when absent
 *   TOLVANE_FAULTS_WHEN     "before" (the default) or "after" it
 *   TOLVANE_FAULTS_SIGNAL   the signal's number (9, SIGKILL, unless given)
 *   TOLVANE_FAULTS_TALLY    a file that receives "operations N" and "bytes B" (written to files
 *                           in the folder) when the program exits
 *   TOLVANE_FAULTS_HISTORY  a folder that receives a copy of "saveData.tolvane" after every rename
 *                           onto it, as 1, 2, ...: every record the program ever wrote in place */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

enum { kMaxFds = 4096 };

static const char* folder;
static size_t folderLength;
static long actAt;
static int actAfter;
static int actSignal = SIGKILL;
static long operations;
static long long bytesWritten;
static long historyCount;
static unsigned char tracked[kMaxFds];

static int (*realOpen)(const char*, int, ...);
static int (*realOpenat)(int, const char*, int, ...);
static FILE* (*realFopen)(const char*, const char*);
static ssize_t (*realWrite)(int, const void*, size_t);
static int (*realFsync)(int);
static int (*realFdatasync)(int);
static int (*realClose)(int);
static int (*realRename)(const char*, const char*);

__attribute__((constructor)) static void Start(void) {
    realOpen = dlsym(RTLD_NEXT, "open");
    realOpenat = dlsym(RTLD_NEXT, "openat");
    realFopen = dlsym(RTLD_NEXT, "fopen");
    realWrite = dlsym(RTLD_NEXT, "write");
    realFsync = dlsym(RTLD_NEXT, "fsync");
    realFdatasync = dlsym(RTLD_NEXT, "fdatasync");
    realClose = dlsym(RTLD_NEXT, "close");
    realRename = dlsym(RTLD_NEXT, "rename");
    folder = getenv("TOLVANE_FAULTS_FOLDER");
    folderLength = folder ? strlen(folder) : 0;
    const char* at = getenv("TOLVANE_FAULTS_AT");
    actAt = at ? atol(at) : 0;
    const char* when = getenv("TOLVANE_FAULTS_WHEN");
    actAfter = when && strcmp(when, "after") == 0;
    const char* signal = getenv("TOLVANE_FAULTS_SIGNAL");
    if (signal) actSignal = atoi(signal);
}

__attribute__((destructor)) static void Finish(void) {
    const char* tally = getenv("TOLVANE_FAULTS_TALLY");
    if (!tally) return;
    char text[96];
    const int length = snprintf(text, sizeof text, "operations %ld\nbytes %lld\n", operations, bytesWritten);
    const int fd = realOpen(tally, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return;
    realWrite(fd, text, (size_t)length);
    realClose(fd);
}

static int InFolder(const char* path) {
    return folder && path && strncmp(path, folder, folderLength) == 0 &&
           (path[folderLength] == '/' || path[folderLength] == '\0');
}

static int Tracked(int fd) { return fd >= 0 && fd < kMaxFds && tracked[fd]; }

static void Track(int fd, int on) {
    if (fd >= 0 && fd < kMaxFds) tracked[fd] = (unsigned char)on;
}

/* Counts one operation; acts when it is the chosen one and `after` matches. */
static long Count(void) { return ++operations; }
static void ActIf(long operation, int after) {
    if (actAt > 0 && operation == actAt && after == actAfter) kill(getpid(), actSignal);
}

static void KeepHistory(const char* to) {
    const char* history = getenv("TOLVANE_FAULTS_HISTORY");
    const size_t length = strlen(to);
    const char* name = "/saveData.tolvane";
    if (!history || length < strlen(name) || strcmp(to + length - strlen(name), name) != 0) return;
    char copy[4096];
    snprintf(copy, sizeof copy, "%s/%ld", history, ++historyCount);
    const int in = realOpen(to, O_RDONLY);
    const int out = realOpen(copy, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    char buffer[8192];
    ssize_t got;
    while (in >= 0 && out >= 0 && (got = read(in, buffer, sizeof buffer)) > 0) realWrite(out, buffer, (size_t)got);
    if (in >= 0) realClose(in);
    if (out >= 0) realClose(out);
}

static int OpenCounted(const char* path, int fd_or_result, long operation) {
    Track(fd_or_result, 1);
    ActIf(operation, 1);
    (void)path;
    return fd_or_result;
}

int open(const char* path, int flags, ...) {
    va_list args;
    va_start(args, flags);
    const mode_t mode = (flags & (O_CREAT | O_TMPFILE)) ? (mode_t)va_arg(args, int) : 0;
    va_end(args);
    if (!InFolder(path)) return realOpen(path, flags, mode);
    const long operation = Count();
    ActIf(operation, 0);
    return OpenCounted(path, realOpen(path, flags, mode), operation);
}

int open64(const char* path, int flags, ...) __attribute__((alias("open")));

int openat(int dirfd, const char* path, int flags, ...) {
    va_list args;
    va_start(args, flags);
    const mode_t mode = (flags & (O_CREAT | O_TMPFILE)) ? (mode_t)va_arg(args, int) : 0;
    va_end(args);
    if (!(dirfd == AT_FDCWD || path[0] == '/') || !InFolder(path)) return realOpenat(dirfd, path, flags, mode);
    const long operation = Count();
    ActIf(operation, 0);
    return OpenCounted(path, realOpenat(dirfd, path, flags, mode), operation);
}

int openat64(int dirfd, const char* path, int flags, ...) __attribute__((alias("openat")));

FILE* fopen(const char* path, const char* mode) {
    if (!InFolder(path)) return realFopen(path, mode);
    const long operation = Count();
    ActIf(operation, 0);
    FILE* file = realFopen(path, mode);
    ActIf(operation, 1);
    return file;
}

FILE* fopen64(const char* path, const char* mode) __attribute__((alias("fopen")));

ssize_t write(int fd, const void* data, size_t size) {
    if (!Tracked(fd)) return realWrite(fd, data, size);
    const long operation = Count();
    ActIf(operation, 0);
    const ssize_t written = realWrite(fd, data, size);
    if (written > 0) bytesWritten += written;
    ActIf(operation, 1);
    return written;
}

int fsync(int fd) {
    if (!Tracked(fd)) return realFsync(fd);
    const long operation = Count();
    ActIf(operation, 0);
    const int result = realFsync(fd);
    ActIf(operation, 1);
    return result;
}

int fdatasync(int fd) {
    if (!Tracked(fd)) return realFdatasync(fd);
    const long operation = Count();
    ActIf(operation, 0);
    const int result = realFdatasync(fd);
    ActIf(operation, 1);
    return result;
}

int close(int fd) {
    if (!Tracked(fd)) return realClose(fd);
    const long operation = Count();
    ActIf(operation, 0);
    Track(fd, 0);
    const int result = realClose(fd);
    ActIf(operation, 1);
    return result;
}

int rename(const char* from, const char* to) {
    if (!InFolder(from) && !InFolder(to)) return realRename(from, to);
    const long operation = Count();
    ActIf(operation, 0);
    const int result = realRename(from, to);
    if (result == 0) KeepHistory(to);
    ActIf(operation, 1);
    return result;
}
