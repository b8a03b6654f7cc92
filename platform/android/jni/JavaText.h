#pragma once
// Game text (UTF-8) to and from Java strings (UTF-16). JNI's own "UTF" calls speak a
// modified UTF-8 in which characters beyond the first 65536 (emoji in a toast) and the
// NUL byte are written differently; fed ordinary UTF-8 they corrupt the text or abort
// the VM. Bytes that are not UTF-8 become U+FFFD rather than reaching Java.

#include <jni.h>

#include <string>
#include <string_view>

namespace android::jni {

std::u16string Utf8ToUtf16(std::string_view text);
std::string Utf16ToUtf8(std::u16string_view text);

// A new local reference, or null with a Java exception pending (out of memory).
jstring NewJavaString(JNIEnv* env, std::string_view text);
// A null reference gives the empty text.
std::string ToUtf8(JNIEnv* env, jstring text);

}  // namespace android::jni
