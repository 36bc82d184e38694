/*
 * Reads regular files whole, replaces files by way of a synced temporary copy, and renames files
 * aside. Replacement depends on its order: write, sync and close the copy, rename it over the
 * target, then sync the directory. Failures come back as text built from errno, which has to be
 * taken before another system call can change it.
 */
#include "host/data/durable_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace sf::host {
namespace {

std::string osError(int error) {
    return std::strerror(error);
}

// Closes the descriptor on every path out of a function.
class FileDescriptor {
  public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    // Two owners of one descriptor would close it twice, and the second close could hit a file
    // that had since been given the same number.
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    // Closing reports write-back errors some file systems only detect then.
    int close() {
        const int result = ::close(fd_);
        // Forgotten even when the close failed, so the destructor does not close the number again.
        fd_ = -1;
        return result;
    }

  private:
    int fd_;
};

// A write may take fewer bytes than asked: if 4 of 10 go out, the next pass sends the other 6. A
// call interrupted by a signal is repeated.
std::optional<std::string> writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return osError(errno);
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return std::nullopt;
}

std::optional<std::string> writeAndSync(const std::filesystem::path& path, std::string_view bytes) {
    FileDescriptor file(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (!file.valid()) {
        return "cannot create " + path.string() + ": " + osError(errno);
    }
    if (auto error = writeAll(file.get(), bytes)) {
        return "cannot write " + path.string() + ": " + *error;
    }
    // This must come before the caller's rename. Otherwise the new name could reach the disk ahead
    // of the bytes, and a crash would leave an empty or partial file at the real path.
    if (::fsync(file.get()) != 0) {
        return "cannot sync " + path.string() + ": " + osError(errno);
    }
    // Closed by hand because the destructor drops the result.
    if (file.close() != 0) {
        return "cannot close " + path.string() + ": " + osError(errno);
    }
    return std::nullopt;
}

// A rename changes the directory rather than the file, so it is sure to outlast a power cut only
// once the directory itself is synced.
std::optional<std::string> syncDirectory(const std::filesystem::path& directory) {
    FileDescriptor dir(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!dir.valid() || ::fsync(dir.get()) != 0) {
        return "cannot sync directory " + directory.string() + ": " + osError(errno);
    }
    return std::nullopt;
}

std::filesystem::path withSuffix(const std::filesystem::path& path, const std::string& suffix) {
    std::filesystem::path result = path;
    result += suffix;
    return result;
}

bool somethingAt(const std::filesystem::path& path) {
    struct stat info {};
    // Unlike stat, lstat does not follow links, so a dangling link also counts as something that a
    // rename would replace.
    return ::lstat(path.c_str(), &info) == 0;
}

}  // namespace

FileContents readWholeFile(const std::filesystem::path& path) {
    // Non-blocking so that a pipe left at the path cannot hang the game at start-up.
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (!file.valid()) {
        // ENOTDIR means a parent in the path is not a directory, so the file cannot exist and
        // counts as missing, not failed.
        if (errno == ENOENT || errno == ENOTDIR) {
            return {};
        }
        return {FileContents::Status::Failed, {}, "cannot open it: " + osError(errno)};
    }
    struct stat info {};
    // Asking the open descriptor, not the path, ensures the file checked is the one read below,
    // even if the path is replaced meanwhile.
    if (::fstat(file.get(), &info) != 0) {
        return {FileContents::Status::Failed, {}, "cannot inspect it: " + osError(errno)};
    }
    if (S_ISDIR(info.st_mode)) {
        return {FileContents::Status::Failed, {}, "it is a directory"};
    }
    if (!S_ISREG(info.st_mode)) {
        return {FileContents::Status::Failed, {}, "it is not a regular file"};
    }
    FileContents contents{FileContents::Status::Read, {}, {}};
    char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(file.get(), buffer, sizeof buffer);
        if (got == 0) {
            return contents;
        }
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            return {FileContents::Status::Failed, {}, "cannot read it: " + osError(errno)};
        }
        contents.bytes.append(buffer, static_cast<std::size_t>(got));
    }
}

std::optional<std::string> writeFileDurably(const std::filesystem::path& path,
                                            std::string_view bytes) {
    const std::filesystem::path directory =
        path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    std::error_code ec;
    std::filesystem::create_directories(directory, ec);
    if (ec) {
        return "cannot create directory " + directory.string() + ": " + ec.message();
    }
    // The copy sits next to its target because rename cannot cross file systems.
    const std::filesystem::path temporary = withSuffix(path, ".tmp");
    if (auto error = writeAndSync(temporary, bytes)) {
        ::unlink(temporary.c_str());
        return error;
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        // Saved first, since unlink may overwrite errno.
        const int error = errno;
        ::unlink(temporary.c_str());
        return "cannot replace " + path.string() + ": " + osError(error);
    }
    // An error from here still leaves the new bytes at the path; only their surviving a crash is
    // in doubt.
    return syncDirectory(directory);
}

MovedAside moveAside(const std::filesystem::path& path) {
    std::filesystem::path destination = withSuffix(path, ".corrupt");
    // The first candidate has no number, so the first clash leads to ".corrupt-2".
    for (int attempt = 2; somethingAt(destination); ++attempt) {
        destination = withSuffix(path, ".corrupt-" + std::to_string(attempt));
    }
    if (::rename(path.c_str(), destination.c_str()) != 0) {
        return {destination, osError(errno)};
    }
    return {destination, {}};
}

}  // namespace sf::host
