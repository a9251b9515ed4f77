// Reading a captured trace (engine::Trace::CaptureTo) in tests.
#pragma once

#include <string>
#include <vector>

namespace testsupport {

// The lines of one kind that contain `part`.
inline int CountTraceLines(const std::vector<std::string>& trace, const std::string& kind,
                           const std::string& part = "") {
    int n = 0;
    for (const std::string& line : trace)
        if (line.find("\"kind\":\"" + kind + "\"") != std::string::npos && line.find(part) != std::string::npos)
            ++n;
    return n;
}

}  // namespace testsupport
