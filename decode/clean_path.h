#pragma once

// The cleaning that both sides of the platform seam give an absolute path.

#include "file_system.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace platform {

// The target of the link at path, as the link holds it; nothing where path is
// no link.
using LinkReader = std::function<std::optional<std::string>(const std::string& path)>;

// Links followed on the way to one path at most, as Linux follows.
inline constexpr int mostLinksFollowed = 40;

// root, then each step of rest after a separator, leaving out empty steps and
// "." and taking ".." as a step back (".." of the root is the root). root
// ends in a separator or gets one before the first step. Where readLink finds
// that the steps before a ".." end in a link, the ".." steps back from where
// the link leads, as the system takes it: the link's target stands in for the
// link and is cleaned in turn (from root when it starts with a separator).
// Every other step keeps its name.
inline std::error_code withCleanSteps(const std::string& root, std::string_view rest, const LinkReader& readLink,
                                      std::string& clean)
{
    std::vector<std::string> pending;  // the steps still to take, the next one last
    const auto takeLater = [&pending](std::string_view text) {
        const std::size_t first = pending.size();
        for (std::size_t start = 0; start <= text.size();) {
            const std::size_t end = std::min(text.find(separator, start), text.size());
            pending.emplace_back(text.substr(start, end - start));
            start = end + 1;
        }
        std::reverse(pending.begin() + static_cast<std::ptrdiff_t>(first), pending.end());
    };
    std::vector<std::string> steps;
    const auto path = [&root, &steps] {
        std::string joined = root;
        for (const std::string& step : steps) {
            if (joined.back() != separator)
                joined += separator;
            joined += step;
        }
        return joined;
    };
    takeLater(rest);
    int linksFollowed = 0;
    while (!pending.empty()) {
        std::string step = std::move(pending.back());
        pending.pop_back();
        if (step.empty() || step == ".")
            continue;
        if (step != "..") {
            steps.push_back(std::move(step));
            continue;
        }
        if (steps.empty())
            continue;
        if (const std::optional<std::string> target = readLink ? readLink(path()) : std::nullopt) {
            if (++linksFollowed > mostLinksFollowed)
                return std::make_error_code(std::errc::too_many_symbolic_link_levels);
            steps.pop_back();
            if (target->starts_with(separator))
                steps.clear();
            pending.emplace_back("..");
            takeLater(*target);
            continue;
        }
        steps.pop_back();
    }
    clean = path();
    return {};
}

// The same, every step taken by its name alone.
inline std::string withCleanSteps(const std::string& root, std::string_view rest)
{
    std::string clean;
    withCleanSteps(root, rest, {}, clean);
    return clean;
}

}  // namespace platform
