#pragma once
#include <optional>
#include <string>

namespace engine {

// Writes `contents` to `path` so that a crash leaves either the old or the new file:
// a temporary file beside it, flushed to disk, then renamed over it. False on error: logged, or
// told in `error` when one is given (for a caller that reports a failure once, not every time).
bool WriteFileAtomically(const std::string& path, const std::string& contents,
                         std::string* error = nullptr);
// Removes the temporary files that writes of `path` left behind when their process was killed
// (those of a process still running are left alone). Returns how many went.
int RemoveStaleTempFiles(const std::string& path);
// True while the process with this id runs (temporary names carry their writer's id).
bool ProcessRuns(long pid);
// The whole file, or nothing when it cannot be read.
std::optional<std::string> ReadWholeFile(const std::string& path);
// Moves a file that could not be read or parsed out of the way as `<path>.corrupt-<n>` (n one
// past the newest), so it can be recovered by hand; at most `keep` such files stay, the oldest
// removed first. Returns the new name (empty when the move failed).
std::string KeepBadFileAside(const std::string& path, int keep = 5);

}  // namespace engine
