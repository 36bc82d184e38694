#pragma once
// A data folder of a benchmark's own under /tmp, removed with its owner, so that the
// scenes a benchmark writes never mix with the game's data or another run's.

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "host/core/host_engine.h"

namespace sf::bench {

class TempDataDir {
  public:
    TempDataDir() {
        char pattern[] = "/tmp/stillframe-bench-XXXXXX";
        path_ = mkdtemp(pattern);
        std::filesystem::create_directories(path_ / "scenes" / "templates");
        // The game's own assets and settings, so that the scenes a benchmark writes may
        // name the sounds, pictures, materials and meshes the game ships, and text is set
        // in its font. Nothing may be written into these linked folders; removing the
        // folder removes the links, not what they point to.
        const std::filesystem::path game = STILLFRAME_DATA_DIR;
        for (const char* shared : {"audio", "fonts", "materials", "meshes", "shaders", "sprites",
                                   "textures", "settings"})
            if (std::filesystem::is_directory(game / shared))
                std::filesystem::create_directory_symlink(game / shared, path_ / shared);
    }
    ~TempDataDir() { std::filesystem::remove_all(path_); }
    TempDataDir(const TempDataDir&) = delete;
    TempDataDir& operator=(const TempDataDir&) = delete;

    // Writes a file below the folder, e.g. "layers.json" or "scenes/Level.json".
    void write(const std::string& relativePath, const std::string& text) const {
        std::ofstream(path_ / relativePath) << text;
    }
    const std::filesystem::path& path() const { return path_; }
    std::string read(const std::string& relativePath) const {
        std::ifstream in(path_ / relativePath, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // A headless engine over the folder that keeps its console off the benchmark's output.
    std::unique_ptr<host::HostEngine> engine() const {
        host::EngineOptions options;
        options.dataDir = path_;
        options.consoleToStderr = false;
        return std::make_unique<host::HostEngine>(std::move(options));
    }

  private:
    std::filesystem::path path_;
};

}  // namespace sf::bench
