// progman_view.h - what Program Manager holds, for tests that talk to it over
// DDE on both platforms: natively the stand-in's Program Manager; under Wine
// the Start Menu, where Wine's Program Manager makes a folder for each group
// and a shortcut (.lnk) for each item.
#pragma once

#include <optional>
#include <string>

namespace progman_view {

// Natively starts Program Manager when it does not run yet; under Wine it
// always runs (Wine's desktop serves PROGMAN).
void ensureRunning();
bool hasGroup(const std::string& group);
// The program that an item of a group starts, or nothing when there is no
// such item.
std::optional<std::string> itemTarget(const std::string& group, const std::string& item);
// Whether two DOS paths name the same file (the letters A to Z without regard
// to case).
bool samePath(const std::string& a, const std::string& b);

} // namespace progman_view
