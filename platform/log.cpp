// The diagnostic sink: keeps the last message and a count, shows nothing.
#include "platform/log.h"

#include <cstdarg>
#include <cstdio>

char logLastError[LOG_LAST_SIZE];
int logErrorCount;

void resetLog() {
    logLastError[0] = 0;
    logErrorCount = 0;
}

void logError(const char* format, ...) {
    va_list values;
    va_start(values, format);
    std::vsnprintf(logLastError, sizeof logLastError, format, values);
    va_end(values);
    ++logErrorCount;
}
