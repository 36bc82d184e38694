/*
 * Tries two folders relative to the running program and takes the first that holds a `scenes`
 * folder.
 */
#include "app/data_folder.h"

#include <system_error>

#ifndef STILLFRAME_DATA_FROM_PROGRAM
#define STILLFRAME_DATA_FROM_PROGRAM "../share/stillframe/data"
#endif

namespace sf::app {

namespace fs = std::filesystem;

fs::path defaultDataFolder() {
    std::error_code ec;
    const fs::path program = fs::read_symlink("/proc/self/exe", ec);
    if (ec)
        return "data";
    const fs::path dir = program.parent_path();
    for (const fs::path& candidate : {dir / "data", dir / STILLFRAME_DATA_FROM_PROGRAM})
        if (fs::is_directory(candidate / "scenes", ec))
            return candidate.lexically_normal();
    // Neither folder qualified, so the caller gets a path that may not exist and must check it.
    return (dir / STILLFRAME_DATA_FROM_PROGRAM).lexically_normal();
}

}  // namespace sf::app
