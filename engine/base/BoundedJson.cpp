/*
 * Parses JSON text within limits on size and nesting, and recovers what it can from a damaged
 * object. parse checks both limits before the JSON library sees the text, and reports failure as
 * an empty optional, not an exception. salvageObject finds each member's bounds with the small
 * scanners below and hands the name and value to parse separately, so one bad value need not cost
 * the others.
 */
#include "engine/base/BoundedJson.h"

namespace engine::json {

namespace {

bool space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

size_t skipSpace(const std::string& text, size_t i) {
    while (i < text.size() && space(text[i])) ++i;
    return i;
}

// The index just past the string that starts (with its quote) at i, or npos.
size_t pastString(const std::string& text, size_t i) {
    for (++i; i < text.size(); ++i) {
        // Steps over the escaped character, so the quote in \" does not end the string.
        if (text[i] == '\\') {
            ++i;
        } else if (text[i] == '"') {
            return i + 1;
        }
    }
    return std::string::npos;
}

// From the start of a member's value: the index of the ',' or '}' that ends
// it at the object's own level, or npos when the text ends first.
size_t endOfValue(const std::string& text, size_t i) {
    long depth = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '"') {
            i = pastString(text, i);
            if (i == std::string::npos) return i;
            continue;
        }
        if (c == '[' || c == '{') ++depth;
        if (c == ']' || c == '}') {
            // Bracket kinds are not matched against each other, only counted; parse judges the
            // piece later. From the start of [1,2],"b":3} the answer is 5, the comma after the
            // list.
            if (depth == 0) return c == '}' ? i : std::string::npos;
            --depth;
        }
        if (c == ',' && depth == 0) return i;
        ++i;
    }
    return std::string::npos;
}

}  // namespace

// Counts without recursion, and brackets inside strings do not count: {"a":[1,[2]]} is 3 deep.
// Surplus closing brackets are ignored, so depth never goes below 0.
int depthOf(const std::string& text) {
    int depth = 0, deepest = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"') {
            i = pastString(text, i);
            if (i == std::string::npos) break;
            // Steps back because the loop's own ++i follows.
            --i;
        } else if (c == '[' || c == '{') {
            if (++depth > deepest) deepest = depth;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return deepest;
}

std::optional<nlohmann::json> parse(const std::string& text, const Limits& limits, std::string* why) {
    auto fail = [why](std::string reason) -> std::optional<nlohmann::json> {
        if (why) *why = std::move(reason);
        return std::nullopt;
    };
    if (text.size() > limits.maxBytes)
        return fail(std::to_string(text.size()) + " bytes, more than the " + std::to_string(limits.maxBytes) +
                    " such a file can hold");
    const int depth = depthOf(text);
    if (depth > limits.maxDepth)
        return fail("nested " + std::to_string(depth) + " deep, more than the " + std::to_string(limits.maxDepth) +
                    " such a file can hold");
    nlohmann::json value = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    // A text of just null is a valid value and does not end up here.
    if (value.is_discarded()) return fail("not JSON");
    return value;
}

// From {"a":1,"b":x,"c":3} it returns a and c and puts b into dropped. Members keep their order,
// and repeated names are all kept. Text that does not start with '{' gives an empty list.
std::vector<std::pair<std::string, nlohmann::json>> salvageObject(const std::string& text, const Limits& limits,
                                                                  std::vector<std::string>* dropped) {
    std::vector<std::pair<std::string, nlohmann::json>> members;
    // The cut may fall inside a member; its end is then not found and it counts as dropped.
    const std::string head = text.size() > limits.maxBytes ? text.substr(0, limits.maxBytes) : text;
    size_t i = skipSpace(head, 0);
    if (i >= head.size() || head[i] != '{') return members;
    ++i;
    while (true) {
        i = skipSpace(head, i);
        if (i >= head.size() || head[i] == '}') break;
        if (head[i] == ',') {
            ++i;
            continue;
        }
        if (head[i] != '"') break;  // no name where one must be: nothing more can be told apart
        const size_t nameEnd = pastString(head, i);
        if (nameEnd == std::string::npos) break;
        auto name = parse(head.substr(i, nameEnd - i), limits);
        i = skipSpace(head, nameEnd);
        // Without a colon the member is lost, but its end is still sought so that the next one can
        // be read.
        const size_t end = (i < head.size() && head[i] == ':') ? endOfValue(head, i + 1) : endOfValue(head, i);
        const std::string label = name && name->is_string() ? name->get<std::string>() : head.substr(i, 40);
        if (end == std::string::npos) {
            if (dropped && name) dropped->push_back(label);
            break;
        }
        std::optional<nlohmann::json> value;
        if (name && name->is_string() && i < head.size() && head[i] == ':')
            value = parse(head.substr(i + 1, end - i - 1), limits);
        if (value)
            members.emplace_back(label, std::move(*value));
        else if (dropped)
            dropped->push_back(label);
        // end is at the ',' or '}' after the value, so the scan moves on whether or not the value
        // parsed.
        i = end;
        if (head[i] == '}') break;
        ++i;
    }
    return members;
}

}  // namespace engine::json
