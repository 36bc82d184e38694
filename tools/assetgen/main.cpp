// stillframe_assets write DIR   writes every generated asset under DIR
// stillframe_assets check DIR   exits 1, naming each file, when DIR differs from the output

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>

#include "assets.h"

namespace fs = std::filesystem;

namespace {

// Gathers the full output in a fixed order, textures, sounds, then meshes. Both commands go
// through it, so they agree on what belongs in the folder.
std::vector<assetgen::Asset> everything() {
    std::vector<assetgen::Asset> all = assetgen::textures();
    for (auto& s : assetgen::sounds())
        all.push_back(std::move(s));
    for (auto& m : assetgen::meshes())
        all.push_back(std::move(m));
    return all;
}

// Stops at the first file that fails, leaving those already written in place.
int write(const fs::path& dir) {
    for (const auto& a : everything()) {
        const fs::path file = dir / a.path;
        std::error_code ec;
        fs::create_directories(file.parent_path(), ec);
        std::ofstream out(file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(a.bytes.data()),
                  static_cast<std::streamsize>(a.bytes.size()));
        // Flushing pushes buffered bytes out now, so a full disk shows in the stream state tested
        // next.
        out.flush();
        if (ec || !out) {
            std::cerr << file.string() << ": cannot write\n";
            return 1;
        }
    }
    return 0;
}

// Goes on after a mismatch so that one run names every differing file. Only generated paths are
// visited; other files in the folder go unnoticed.
int check(const fs::path& dir) {
    int differing = 0;
    for (const auto& a : everything()) {
        const fs::path file = dir / a.path;
        std::ifstream in(file, std::ios::binary);
        const std::vector<std::uint8_t> have((std::istreambuf_iterator<char>(in)),
                                             std::istreambuf_iterator<char>());
        // A missing file reads as no bytes, so is_open is what tells it from an empty one.
        if (!in.is_open() || have != a.bytes) {
            std::cerr << file.string()
                      << (in.is_open() ? ": differs from" : ": missing; expected from")
                      << " the generator (run stillframe_assets write " << dir.string() << ")\n";
            ++differing;
        }
    }
    return differing ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    // With a wrong argument count the command stays empty and falls through to the usage message,
    // so argv[2] is read only when it exists.
    const std::string command = argc == 3 ? argv[1] : "";
    if (command == "write")
        return write(argv[2]);
    if (command == "check")
        return check(argv[2]);
    std::cerr << "usage: stillframe_assets write|check DATA_DIR\n";
    return 2;
}
