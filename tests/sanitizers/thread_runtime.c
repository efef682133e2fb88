/* Linked into every program of the ThreadSanitizer build, with keep_libraries_loaded.c: the programs
 * the build itself runs (test discovery, the tutorial pictures) and those started by hand read the
 * suppressions of the reports that are not ours, and keep both stacks of a race. TSAN_OPTIONS still
 * adds to or overrides these options. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdarg.h>
#include <sys/types.h>

const char *__tsan_default_options(void);

const char *__tsan_default_options(void)
{
    return "suppressions=" ORVIK_THREAD_SUPPRESSIONS ":second_deadlock_stack=1:history_size=7";
}

/* clang 14's ThreadSanitizer fails one of its own checks in the child that Qt's QProcess makes with
 * clone(), so no test could start a process: the call goes straight to the C library, unwatched. The
 * child only starts another program. */
typedef int (*CloneFunction)(int (*)(void *), void *, int, void *, ...);

int clone(int (*entry)(void *), void *stack, int flags, void *argument, ...)
{
    va_list rest;
    va_start(rest, argument);
    pid_t *parentTid = va_arg(rest, pid_t *);
    void *tls = va_arg(rest, void *);
    pid_t *childTid = va_arg(rest, pid_t *);
    va_end(rest);
    static CloneFunction systemClone;
    if (!systemClone)
        systemClone = (CloneFunction)dlsym(RTLD_NEXT, "clone");
    return systemClone(entry, stack, flags, argument, parentTid, tls, childTid);
}
