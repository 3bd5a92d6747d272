// The processor the benchmarks ran on, as /proc/cpuinfo names it, for their reports.
#pragma once

#include <fstream>
#include <string>

namespace bench {

inline std::string Processor() {
    std::ifstream in("/proc/cpuinfo");
    std::string line, model = "?", family = "?", number = "?", mhz = "?";
    auto value = [](const std::string& l) {
        const auto colon = l.find(':');
        return colon == std::string::npos || colon + 2 > l.size() ? std::string()
                                                                  : l.substr(colon + 2);
    };
    while (std::getline(in, line)) {
        if (line.empty() && model != "?") break;  // the first processor is enough
        if (line.rfind("model name", 0) == 0) model = value(line);
        if (line.rfind("cpu family", 0) == 0) family = value(line);
        if (line.rfind("model\t", 0) == 0) number = value(line);
        if (line.rfind("cpu MHz", 0) == 0) mhz = value(line);
    }
    return "\"" + model + "\", family " + family + ", model " + number + ", " + mhz + " MHz";
}

}  // namespace bench
