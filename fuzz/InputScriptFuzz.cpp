// Fuzzes the input-script parser: any bytes give steps or error lines, never a crash. Every step it
// keeps must be well formed (a time that is a number, steps in time order).
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "app/script/InputScript.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    const app::InputScript script = app::InputScript::Parse(in, "fuzz");
    double last = -INFINITY;
    for (const app::InputStep& step : script.Steps()) {
        if (!std::isfinite(step.time) || step.time < last || step.line < 1) std::abort();
        last = step.time;
    }
    return 0;
}
