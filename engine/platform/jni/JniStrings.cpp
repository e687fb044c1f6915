/*
 * Converts text both ways through UTF-16 units, which JNI's NewString and GetStringRegion handle
 * directly. newString decodes with utf8ToUtf16 before making the reference; toUtf8 copies the
 * units out and encodes them with utf16ToUtf8, which writes each character through appendUtf8.
 * Malformed input does not stop a conversion: it turns into a replacement character and the loop
 * goes on.
 */
#include "engine/platform/jni/JniStrings.h"

#include "engine/platform/jni/JniThread.h"

namespace engine::jni {

namespace {
constexpr char32_t REPLACEMENT = 0xFFFD;

// The lead byte tells the length and each later byte carries six bits: U+3042 becomes E3 81 82.
// The caller has already replaced lone surrogates.
void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}
}  // namespace

std::u16string utf8ToUtf16(const std::string& utf8) {
    std::u16string out;
    out.reserve(utf8.size());
    const auto* s = reinterpret_cast<const unsigned char*>(utf8.data());
    const size_t n = utf8.size();
    for (size_t i = 0; i < n;) {
        const unsigned char lead = s[i];
        size_t length = 0;
        char32_t c = 0, lowest = 0;
        // Bytes that cannot lead a sequence (80 to C1, F5 and up) match no branch and keep length
        // 0, which counts as malformed.
        if (lead < 0x80) {
            length = 1, c = lead;
        } else if (lead >= 0xC2 && lead < 0xE0) {
            length = 2, c = lead & 0x1F, lowest = 0x80;
        } else if (lead >= 0xE0 && lead < 0xF0) {
            length = 3, c = lead & 0x0F, lowest = 0x800;
        } else if (lead >= 0xF0 && lead < 0xF5) {
            length = 4, c = lead & 0x07, lowest = 0x10000;
        }
        size_t used = 1;
        bool ok = length != 0;
        // Stops at the first byte that does not continue the sequence, leaving it to be read
        // afresh: E3 81 41 gives one U+FFFD, then "A".
        for (; ok && used < length; ++used) {
            if (i + used >= n || (s[i + used] & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            c = (c << 6) | (s[i + used] & 0x3F);
        }
        // Comparing with the lowest value for the length catches overlong forms: E0 80 80 decodes
        // to 0, below 0x800.
        if (ok && (c < lowest || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))) ok = false;
        if (!ok) {
            // One replacement for the lead and the continuation bytes it took.
            out += static_cast<char16_t>(REPLACEMENT);
            i += used;
            continue;
        }
        if (c >= 0x10000) {
            // U+1F600 leaves 0xF600, which splits into D83D and DE00.
            c -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (c >> 10));
            out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
        } else {
            out += static_cast<char16_t>(c);
        }
        i += length;
    }
    return out;
}

std::string utf16ToUtf8(const std::u16string& utf16) {
    std::string out;
    // Three bytes per unit is the most needed; a surrogate pair takes four for its two units.
    out.reserve(utf16.size() * 3);
    for (size_t i = 0; i < utf16.size(); ++i) {
        char32_t c = utf16[i];
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 && utf16[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (utf16[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = REPLACEMENT;
        }
        appendUtf8(out, c);
    }
    return out;
}

jstring newString(JNIEnv* env, const std::string& utf8) {
    const std::u16string text = utf8ToUtf16(utf8);
    jstring s = env->NewString(reinterpret_cast<const jchar*>(text.data()), static_cast<jsize>(text.size()));
    if (clearException(env, "making a string") || !s) return nullptr;
    return s;
}

std::string toUtf8(JNIEnv* env, jstring text) {
    if (!text) return {};
    const jsize length = env->GetStringLength(text);
    // The length counts UTF-16 units, so a surrogate pair takes two places.
    std::u16string units(static_cast<size_t>(length), u'\0');
    if (length > 0) env->GetStringRegion(text, 0, length, reinterpret_cast<jchar*>(units.data()));
    if (clearException(env, "reading a string")) return {};
    return utf16ToUtf8(units);
}

}  // namespace engine::jni
