#pragma once

// The cleaning that both sides of the platform seam give an absolute path.

#include "file_system.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// root, then each step of rest after a separator, leaving out empty steps and
// "." and taking ".." as a step back (".." of the root is the root). root
// ends in a separator or gets one before the first step.
inline std::string withCleanSteps(std::string root, std::string_view rest)
{
    std::vector<std::string_view> steps;
    for (std::size_t start = 0; start < rest.size();) {
        const std::size_t end = std::min(rest.find(separator, start), rest.size());
        const std::string_view step = rest.substr(start, end - start);
        if (step == "..") {
            if (!steps.empty())
                steps.pop_back();
        } else if (!step.empty() && step != ".") {
            steps.push_back(step);
        }
        start = end + 1;
    }
    for (const std::string_view step : steps) {
        if (root.back() != separator)
            root += separator;
        root += step;
    }
    return root;
}

}  // namespace platform
