// Any bytes as a runner script, through the check every line gets before the
// script runs.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "app/runner.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    std::string line;
    std::vector<std::string> words;
    while (std::getline(in, line)) {
        if (!rm::SplitWords(line, words)) break;
    }
    return 0;
}
