// The program's diagnostic sink. It shows nothing to the player; every caller carries on as if
// it had returned normally. The last message is kept so a debugger or a test can look at it.
#pragma once

constexpr int LOG_LAST_SIZE = 128;

void logError(const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 1, 2)))
#endif
    ;

// The most recent message, cut to fit, and how many have arrived since the process started.
extern char logLastError[LOG_LAST_SIZE];
extern int logErrorCount;
// No message yet, as when the process started.
void resetLog();
