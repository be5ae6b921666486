// Windows has no file size limit to set: getrlimit and setrlimit fail, and a test that needs
// them says so.
#pragma once

typedef unsigned long long rlim_t;
struct rlimit {
    rlim_t rlim_cur;
    rlim_t rlim_max;
};
#define RLIMIT_FSIZE 1
// The signal a process over its file size limit gets; never raised on Windows.
#define SIGXFSZ 25

#ifdef __cplusplus
extern "C" {
#endif
int getrlimit(int resource, struct rlimit* limit);
int setrlimit(int resource, const struct rlimit* limit);
#ifdef __cplusplus
}
#endif
