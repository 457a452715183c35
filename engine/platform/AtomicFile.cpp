/*
 * Replaces files through a temporary sibling and a rename, reads files whole, and sets damaged
 * ones aside under numbered names. The writer puts its process id in the temporary's name; the
 * cleanup reads the id back from the name and asks the system whether that process runs before it
 * deletes. The cleanup and the setting aside share one folder scan for such numbers. No state is
 * kept between calls: the names on disk hold it all.
 */
#include "engine/platform/AtomicFile.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/core/Debug.h"

namespace engine {

namespace {
constexpr const char* kTempTag = ".tmp";

// Reads errno, so call it before anything else that may set errno. The constant false lets a
// caller return the result directly.
bool Fail(const std::string& path, std::string* error) {
    std::string why = "Could not write " + path + ": " + std::strerror(errno);
    if (error)
        *error = why;
    else
        Debug::LogError(why);
    return false;
}

// The numbers N of the files named `prefix` + N beside `target` (N at most nine digits).
std::vector<long> NumberedSiblings(const std::filesystem::path& target, const std::string& prefix) {
    namespace fs = std::filesystem;
    fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    std::vector<long> numbers;
    std::error_code ec;
    // With the error code given, a folder that cannot be opened yields no entries and so an empty
    // list.
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec)) {
        std::string name = entry.path().filename().string();
        if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
        std::string digits = name.substr(prefix.size());
        // The length check above leaves at least one digit and this one at most nine, so the
        // conversion below cannot throw even where long has 32 bits.
        if (digits.find_first_not_of("0123456789") != std::string::npos || digits.size() > 9)
            continue;
        numbers.push_back(std::stol(digits));
    }
    return numbers;
}
}  // namespace

bool ProcessRuns(long pid) {
    // Signal 0 delivers nothing and only checks the target. EPERM means the process exists but
    // belongs to another user. Ids of zero and below would address process groups, so they are
    // refused first.
    return pid > 0 && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM);
}

bool WriteFileAtomically(const std::string& path, const std::string& contents, std::string* error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path target(path);
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
    std::string temp = path + kTempTag + std::to_string(::getpid());
    // The temporary sits in the target's folder because a rename is atomic only within one file
    // system.
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return Fail(path, error);
    const char* data = contents.data();
    std::size_t left = contents.size();
    while (left > 0) {
        ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR) continue;
            // Report before the close and unlink, which could replace errno.
            Fail(path, error);
            ::close(fd);
            ::unlink(temp.c_str());
            return false;
        }
        // A write may take only part of the data; the loop goes on from where it stopped.
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    // The data must reach the disk before the rename, or a crash could leave the new name on an
    // incomplete file. The close below runs even when the flush failed, so the descriptor is
    // released either way.
    bool ok = ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (!ok || ::rename(temp.c_str(), path.c_str()) != 0) {
        Fail(path, error);
        ::unlink(temp.c_str());
        return false;
    }
#ifndef __EMSCRIPTEN__
    // Make the rename itself durable (the browser's folder is in memory until the page stores it).
    std::string dir = target.has_parent_path() ? target.parent_path().string() : ".";
    int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
#endif
    return true;
}

int RemoveStaleTempFiles(const std::string& path) {
    namespace fs = std::filesystem;
    fs::path target(path);
    int removed = 0;
    for (long pid : NumberedSiblings(target, target.filename().string() + kTempTag)) {
        // The calling process counts as running, so its own temporaries stay too.
        if (ProcessRuns(pid)) continue;
        std::error_code removeError;
        if (fs::remove(path + kTempTag + std::to_string(pid), removeError)) ++removed;
    }
    return removed;
}

std::optional<std::string> ReadWholeFile(const std::string& path) {
    // Plain reads in large blocks: a stream copy through rdbuf costs several times as much in the
    // browser build, where every start reads all the level files.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen(path.c_str(), "rb"),
                                                       &std::fclose);
    if (!in) return std::nullopt;
    constexpr std::size_t kBlock = 64 * 1024;
    std::string bytes;
    std::size_t used = 0;
    for (;;) {
        bytes.resize(used + kBlock);
        const std::size_t got = std::fread(bytes.data() + used, 1, kBlock, in.get());
        used += got;
        // A short read means the end or an error, and ferror below tells them apart. A file of
        // exactly 65536 bytes fills the first block and ends on a second read of 0 bytes.
        if (got < kBlock) break;
    }
    if (std::ferror(in.get())) return std::nullopt;
    bytes.resize(used);
    return bytes;
}

std::string KeepBadFileAside(const std::string& path, int keep) {
    namespace fs = std::filesystem;
    fs::path target(path);
    std::vector<long> numbers = NumberedSiblings(target, target.filename().string() + ".corrupt-");
    std::error_code ec;
    std::sort(numbers.begin(), numbers.end());
    // The oldest kept files go first, so a file damaged again and again never runs out of names.
    const std::size_t room = static_cast<std::size_t>(std::max(1, keep) - 1);
    // Leaves space for the file about to be added. With keep 5 and files 1 to 5, room is 4, so
    // only 1 goes and the new file becomes 6. A keep below 1 counts as 1.
    for (std::size_t i = 0; i + room < numbers.size(); ++i) {
        std::error_code removeError;
        fs::remove_all(path + ".corrupt-" + std::to_string(numbers[i]), removeError);
    }
    long next = numbers.empty() ? 1 : numbers.back() + 1;
    std::string aside = path + ".corrupt-" + std::to_string(next);
    // A rename would silently replace an existing file. The symlink's own status is asked for, so
    // a dangling link also counts as a taken name.
    if (fs::exists(fs::symlink_status(aside, ec))) return {};
    fs::rename(path, aside, ec);
    return ec ? std::string() : aside;
}

}  // namespace engine
