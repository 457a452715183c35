#pragma once
#include <optional>
#include <string>

namespace engine {

// Writes `contents` to `path` so that a crash leaves either the old or the new file:
// a temporary file beside it, flushed to disk, then renamed over it. False on error: logged, or
// described in `error` when the caller asks for it.
bool WriteFileAtomically(const std::string& path, const std::string& contents,
                         std::string* error = nullptr);
// The whole file, or nothing when it cannot be read.
std::optional<std::string> ReadWholeFile(const std::string& path);
// Moves a file that could not be read or parsed out of the way as `<path>.corrupt-<n>`, so it
// can be recovered by hand; returns the new name (empty when the move failed).
std::string KeepBadFileAside(const std::string& path);

}  // namespace engine
