// Read first by every test source of the Windows build: the POSIX calls the fixtures use that
// the Windows C library lacks.
#pragma once

#ifdef __cplusplus
extern "C" {
#endif
// Makes a new folder from a name ending in XXXXXX, as POSIX mkdtemp does.
char* mkdtemp(char* pattern);
#ifdef __cplusplus
}
#endif
