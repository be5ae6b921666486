// A clock reading for the reward tests, by its date and time of day.
#pragma once

#include "platform/clock.h"

inline SystemTime at(int year, int month, int day, int hour, int minute, int second) {
    SystemTime time;
    time.year = year;
    time.month = month;
    time.day = day;
    time.hour = hour;
    time.minute = minute;
    time.second = second;
    return time;
}
