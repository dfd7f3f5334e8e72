// A fault-injecting preload library for crash and error runs of the program's saves (outside CI: see run.sh).
//
// It intercepts the calls a write batch changes files with (unlink, fsync, fdatasync, opens that create, write,
// rename, link) and, once the process under test arms it, numbers them from 1. At the call numbered
// LHP_FAULT_AT it does what LHP_FAULT_MODE says:
//   count   nothing; the counts per kind are written to LHP_FAULT_COUNTS at disarm
//   eio     that call fails with EIO, the others run
//   enospc  that call fails with ENOSPC, the others run
//   crash   the process ends (_exit) before the call, skipping every clean-up
//   torn    a write: half of its bytes are written and the process ends (only writes are numbered)
//   full    that call and every later one fails with ENOSPC, except unlink (a disk that stays full)
//   dead    that call and every later one fails with EIO (a disk that dies)
// Writes to the standard streams are never numbered or failed. The process arms and disarms the shim through the
// two functions below, looked up with dlsym, so only the save itself is numbered.
//
// With LHP_FAULT_NOLINK=1 every link() and linkat() fails with EPERM, armed or not, as on a FAT file system, which
// has no hard links (a numbered link call that the mode fails fails with the mode's error instead).
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

enum kind { K_UNLINK, K_FSYNC, K_CREATE, K_WRITE, K_RENAME, K_LINK, K_COUNT };
static const char* const kind_names[K_COUNT] = {"unlink", "fsync", "create", "write", "rename", "link"};

enum mode { M_COUNT, M_EIO, M_ENOSPC, M_CRASH, M_TORN, M_FULL, M_DEAD };

static int armed;
static int no_links = -1; // -1: not read yet
static int mode = M_COUNT;
static long fault_at = -1;
static long calls;
static long per_kind[K_COUNT];
static int failing; // full/dead: the fault point was passed

static void read_settings(void)
{
    const char* m = getenv("LHP_FAULT_MODE");
    const char* at = getenv("LHP_FAULT_AT");
    mode = M_COUNT;
    if (m) {
        if (!strcmp(m, "eio")) mode = M_EIO;
        else if (!strcmp(m, "enospc")) mode = M_ENOSPC;
        else if (!strcmp(m, "crash")) mode = M_CRASH;
        else if (!strcmp(m, "torn")) mode = M_TORN;
        else if (!strcmp(m, "full")) mode = M_FULL;
        else if (!strcmp(m, "dead")) mode = M_DEAD;
    }
    fault_at = at ? atol(at) : -1;
}

void lhp_faultshim_arm(void)
{
    read_settings();
    calls = 0;
    failing = 0;
    memset(per_kind, 0, sizeof per_kind);
    armed = 1;
}

long lhp_faultshim_disarm(void)
{
    armed = 0;
    const char* file = getenv("LHP_FAULT_COUNTS");
    if (file && *file) {
        FILE* out = fopen(file, "w");
        if (out) {
            fprintf(out, "all %ld\n", calls);
            for (int k = 0; k < K_COUNT; ++k) fprintf(out, "%s %ld\n", kind_names[k], per_kind[k]);
            fclose(out);
        }
    }
    return calls;
}

// What the numbered call does: 0 run it, -1 fail it with errno set; never returns when the process is to end.
// `torn_fd`/`buf`/`len` are the write's, for the torn mode.
static ssize_t (*real_write)(int, const void*, size_t);

static int decide(enum kind k, int torn_fd, const void* buf, size_t len)
{
    if (!armed) return 0;
    if (mode == M_TORN && k != K_WRITE) return 0;
    ++per_kind[k];
    const long n = ++calls;
    if (failing) {
        if (mode == M_FULL && k == K_UNLINK) return 0;
        errno = mode == M_FULL ? ENOSPC : EIO;
        return -1;
    }
    if (n != fault_at) return 0;
    switch (mode) {
    case M_EIO: errno = EIO; return -1;
    case M_ENOSPC: errno = ENOSPC; return -1;
    case M_CRASH: _exit(86);
    case M_TORN:
        if (!real_write) real_write = (ssize_t (*)(int, const void*, size_t))dlsym(RTLD_NEXT, "write");
        if (len > 1) real_write(torn_fd, buf, len / 2);
        _exit(87);
    case M_FULL:
        failing = 1;
        if (k == K_UNLINK) return 0;
        errno = ENOSPC;
        return -1;
    case M_DEAD: failing = 1; errno = EIO; return -1;
    default: return 0;
    }
}

#define REAL(name) \
    static __typeof__(name)* real_##name; \
    if (!real_##name) real_##name = (__typeof__(name)*)dlsym(RTLD_NEXT, #name)

int unlink(const char* path)
{
    REAL(unlink);
    if (decide(K_UNLINK, -1, NULL, 0) < 0) return -1;
    return real_unlink(path);
}

int unlinkat(int dirfd, const char* path, int flags)
{
    REAL(unlinkat);
    if (decide(K_UNLINK, -1, NULL, 0) < 0) return -1;
    return real_unlinkat(dirfd, path, flags);
}

int fsync(int fd)
{
    REAL(fsync);
    if (decide(K_FSYNC, -1, NULL, 0) < 0) return -1;
    return real_fsync(fd);
}

int fdatasync(int fd)
{
    REAL(fdatasync);
    if (decide(K_FSYNC, -1, NULL, 0) < 0) return -1;
    return real_fdatasync(fd);
}

static mode_t mode_arg(int flags, va_list ap)
{
    return (flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE ? (mode_t)va_arg(ap, int) : 0;
}

int open(const char* path, int flags, ...)
{
    REAL(open);
    va_list ap;
    va_start(ap, flags);
    const mode_t m = mode_arg(flags, ap);
    va_end(ap);
    if ((flags & O_CREAT) && decide(K_CREATE, -1, NULL, 0) < 0) return -1;
    return real_open(path, flags, m);
}

int open64(const char* path, int flags, ...)
{
    REAL(open64);
    va_list ap;
    va_start(ap, flags);
    const mode_t m = mode_arg(flags, ap);
    va_end(ap);
    if ((flags & O_CREAT) && decide(K_CREATE, -1, NULL, 0) < 0) return -1;
    return real_open64(path, flags, m);
}

int openat(int dirfd, const char* path, int flags, ...)
{
    REAL(openat);
    va_list ap;
    va_start(ap, flags);
    const mode_t m = mode_arg(flags, ap);
    va_end(ap);
    if ((flags & O_CREAT) && decide(K_CREATE, -1, NULL, 0) < 0) return -1;
    return real_openat(dirfd, path, flags, m);
}

int openat64(int dirfd, const char* path, int flags, ...)
{
    REAL(openat64);
    va_list ap;
    va_start(ap, flags);
    const mode_t m = mode_arg(flags, ap);
    va_end(ap);
    if ((flags & O_CREAT) && decide(K_CREATE, -1, NULL, 0) < 0) return -1;
    return real_openat64(dirfd, path, flags, m);
}

int creat(const char* path, mode_t m)
{
    REAL(creat);
    if (decide(K_CREATE, -1, NULL, 0) < 0) return -1;
    return real_creat(path, m);
}

ssize_t write(int fd, const void* buf, size_t len)
{
    if (!real_write) real_write = (ssize_t (*)(int, const void*, size_t))dlsym(RTLD_NEXT, "write");
    if (fd > 2 && decide(K_WRITE, fd, buf, len) < 0) return -1;
    return real_write(fd, buf, len);
}

int rename(const char* from, const char* to)
{
    REAL(rename);
    if (decide(K_RENAME, -1, NULL, 0) < 0) return -1;
    return real_rename(from, to);
}

int renameat(int fromfd, const char* from, int tofd, const char* to)
{
    REAL(renameat);
    if (decide(K_RENAME, -1, NULL, 0) < 0) return -1;
    return real_renameat(fromfd, from, tofd, to);
}

static int links_refused(void)
{
    if (no_links < 0) {
        const char* v = getenv("LHP_FAULT_NOLINK");
        no_links = v && *v && strcmp(v, "0") != 0;
    }
    if (!no_links) return 0;
    errno = EPERM;
    return 1;
}

int link(const char* existing, const char* name)
{
    REAL(link);
    if (decide(K_LINK, -1, NULL, 0) < 0 || links_refused()) return -1;
    return real_link(existing, name);
}

int linkat(int fromfd, const char* existing, int tofd, const char* name, int flags)
{
    REAL(linkat);
    if (decide(K_LINK, -1, NULL, 0) < 0 || links_refused()) return -1;
    return real_linkat(fromfd, existing, tofd, name, flags);
}
