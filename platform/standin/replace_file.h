// replace_file.h - replacing a host file's content: whole, or in place.
//
// Implemented in platform/kernel/replace_file.cpp.
//
// The new content goes to a temporary file in the same folder, which is
// flushed to the disk and then renamed over the old file. A rename within a
// folder is atomic, so a failure at any moment - a full disk, a crash - leaves
// the old file or the new one, never a mix of the two. The temporary file of a
// replacement that fails is removed; one that a crash leaves behind holds a
// complete copy of the new content and harms nothing. A replaced file keeps
// the old one's permissions.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

namespace standin {

// The steps of a replacement, in their order, for tests that make one fail.
enum class ReplaceStep { none, create, write, flush, rename };

// Replaces the file's content (or creates the file); false when that could not
// be done, the old file being then as it was. failAt makes that step fail, as
// a full disk or a crash there would. room is what the disk still takes: a
// content longer than that is written up to it, then the write fails, as on a
// disk that fills half-way; *written (when given) is what was written.
bool replaceFileWhole(const std::filesystem::path& file, std::string_view content,
                      ReplaceStep failAt = ReplaceStep::none,
                      std::optional<uint64_t> room = std::nullopt, uint64_t* written = nullptr);

// Rewrites the file in place (or creates it), as the platform writes a profile
// file: the file is emptied, then the content written from its start. A
// content longer than the room is written up to it and the write fails: the
// file then holds the first bytes of the new content, and nothing of the old.
// false when the content could not be written whole; *written (when given) is
// what was written.
bool rewriteInPlace(const std::filesystem::path& file, std::string_view content,
                    std::optional<uint64_t> room = std::nullopt, uint64_t* written = nullptr);

} // namespace standin
