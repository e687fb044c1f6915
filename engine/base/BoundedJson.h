#pragma once
// JSON from files a player's disk can hold, read within bounds: the size and
// the nesting depth are checked on the bytes before anything is parsed, so
// no file (a value nested a hundred thousand deep, a gigabyte of text) can
// exhaust the stack or the memory when it is parsed, logged or written back.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine::json {

struct Limits {
    size_t maxBytes = 1 << 20;  // far beyond any file of ours
    int maxDepth = 32;          // ours nest three deep at most
};

// The nesting depth of the text's arrays and objects (strings skipped),
// counted without recursion.
int depthOf(const std::string& text);

// The parsed value, or nothing (with the reason in *why) when the text is
// too large, too deep or not JSON.
std::optional<nlohmann::json> parse(const std::string& text, const Limits& limits = {}, std::string* why = nullptr);

// What can still be read of a damaged object: every member whose value is
// whole and within the limits, in file order (a later duplicate wins when
// they are put in an object). Members that could not be read are named in
// *dropped. A member cut off by the end of the text is dropped too, since
// its value may be only the start of what was written.
std::vector<std::pair<std::string, nlohmann::json>> salvageObject(const std::string& text, const Limits& limits = {},
                                                                  std::vector<std::string>* dropped = nullptr);

}  // namespace engine::json
