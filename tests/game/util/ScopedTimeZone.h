// Sets the process time zone (TZ) for one test and puts the previous one back, so local-time cases do
// not depend on the machine. POSIX zone rules need no zone database.
#pragma once

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace utiltest {

class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* zone) {
        if (const char* old = std::getenv("TZ")) _previous = old;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~ScopedTimeZone() {
        if (_previous)
            setenv("TZ", _previous->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

private:
    std::optional<std::string> _previous;
};

// Fixed +05:30 all year; and US Eastern rules, -05:00 in winter and -04:00 in summer.
inline constexpr const char* ZONE_PLUS_0530 = "<+0530>-5:30";
inline constexpr const char* ZONE_US_EASTERN = "EST5EDT,M3.2.0,M11.1.0";

}  // namespace utiltest
