/*
 * Walks a folder tree and tests each line of every regular file against one pattern, handing each
 * match to the callback; judging the target is left to the caller.
 */
#include "layers/include_scan.h"

#include <fstream>
#include <regex>

namespace sf::test {

int forEachInclude(const std::filesystem::path& folder,
                   const std::function<void(const std::filesystem::path& file, int line,
                                            const std::string& target)>& visit) {
    // A missing folder counts as zero includes; the directory iterator would throw on it.
    if (!std::filesystem::is_directory(folder))
        return 0;
    // Only whitespace may precede the hash, so an include behind // is not matched.
    const std::regex include(R"(^\s*#\s*include\s*([<"][^>"]*[>"]))");
    int seen = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file())
            continue;
        std::ifstream in(entry.path());
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            std::smatch m;
            if (!std::regex_search(line, m, include))
                continue;
            ++seen;
            visit(entry.path(), number, m[1].str());
        }
    }
    return seen;
}

}  // namespace sf::test
