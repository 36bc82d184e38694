#pragma once
// File operations for data the player must not lose: whole-file reads, writes that leave
// either the old or the new contents after a crash, and moving bad files aside for later study.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace sf::host {

struct FileContents {
    enum class Status { Missing, Read, Failed };
    Status status = Status::Missing;
    std::string bytes;
    // Why the file could not be read, when status is Failed.
    std::string error;
};

FileContents readWholeFile(const std::filesystem::path& path);

// Creates missing parent directories, writes <path>.tmp, syncs it, renames it over path and
// syncs the directory. Returns why it failed, or nothing once the bytes are durable.
std::optional<std::string> writeFileDurably(const std::filesystem::path& path,
                                            std::string_view bytes);

struct MovedAside {
    std::filesystem::path destination;
    // Why the move failed; empty when it succeeded.
    std::string error;
};

// Renames path to <path>.corrupt, or <path>.corrupt-2, -3, ... when earlier ones exist, so
// no evidence of an earlier failure is overwritten.
MovedAside moveAside(const std::filesystem::path& path);

}  // namespace sf::host
