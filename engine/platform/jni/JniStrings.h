#pragma once
// Texts between the game (UTF-8) and the virtual machine (UTF-16).
//
// The machine's own "UTF" functions speak a modified UTF-8 that writes a
// character beyond U+FFFF as two three-byte halves; the game's texts are
// standard UTF-8. Going through UTF-16 keeps every character intact.

#include <jni.h>

#include <string>

namespace engine::jni {

// Standard UTF-8 to UTF-16. A malformed sequence (a stray continuation byte,
// a cut-off or overlong sequence, an encoded surrogate, beyond U+10FFFF)
// becomes U+FFFD.
std::u16string utf8ToUtf16(const std::string& utf8);
// UTF-16 to standard UTF-8; an unpaired surrogate becomes U+FFFD.
std::string utf16ToUtf8(const std::u16string& utf16);

// A new local string reference (the caller deletes it); null with the
// machine's exception cleared and logged when it cannot be made.
jstring newString(JNIEnv* env, const std::string& utf8);
// The text of a string reference ("" for null).
std::string toUtf8(JNIEnv* env, jstring text);

}  // namespace engine::jni
