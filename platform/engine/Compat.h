#pragma once
// What the standard libraries the game is built with do not share. The desktop build
// uses GCC's libstdc++; the WebAssembly build uses the libc++ of Debian's Emscripten 3.1.6
// (clang 14 with libc++ 13's headers), which keeps the C++20 coroutine types in
// <experimental/coroutine> and has std::to_chars and std::from_chars for integers only.

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <system_error>
#include <type_traits>

#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
#endif

namespace eng {

// The coroutine types, wherever this library keeps them: coro::coroutine_handle<>.
namespace coro {
#if __has_include(<coroutine>)
using std::coroutine_handle;
using std::noop_coroutine;
using std::suspend_always;
using std::suspend_never;
#else
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
#endif
}  // namespace coro

namespace detail {

// std::from_chars's general format carried out with strtod: no leading blank or '+', no
// hexadecimal form ("0x1" reads as 0 and stops at the 'x'); on failure `value` is left
// as it was. strtod reads by the C locale, the only one the web build's C library has,
// and up to a NUL: a copy ends the text where from_chars would stop.
template <typename T>
std::from_chars_result FromCharsByStrtod(const char* first, const char* last, T& value) {
  if (first == last || std::isspace(static_cast<unsigned char>(*first)) != 0 || *first == '+') {
    return {first, std::errc::invalid_argument};
  }
  const char* digits = *first == '-' ? first + 1 : first;
  if (last - digits >= 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
    value = *first == '-' ? -T{0} : T{0};
    return {digits + 1, std::errc()};
  }
  if (digits == last || std::isspace(static_cast<unsigned char>(*digits)) != 0 || *digits == '+' || *digits == '-') {
    return {first, std::errc::invalid_argument};
  }
  const std::string text(first, last);
  char* end = nullptr;
  errno = 0;
  const T parsed = std::is_same_v<T, float> ? static_cast<T>(std::strtof(text.c_str(), &end))
                                            : static_cast<T>(std::strtod(text.c_str(), &end));
  if (end == text.c_str()) return {first, std::errc::invalid_argument};
  const char* stop = first + (end - text.c_str());
  // Out of range is a result too large or too small to be anything but infinity or zero;
  // some C libraries also flag a subnormal result, which from_chars returns.
  if (errno == ERANGE && (parsed == T{0} || std::isinf(parsed))) return {stop, std::errc::result_out_of_range};
  value = parsed;
  return {stop, std::errc()};
}

// std::to_chars's shortest form carried out with snprintf, to the same text: the fewest
// significant digits that read back as the same value (the closest such digits when
// more than one do), written fixed or with an exponent, whichever is shorter (fixed on a
// tie); a fixed whole number is written with all its digits.
template <typename T>
std::to_chars_result ToCharsBySnprintf(char* first, char* last, T value) {
  const auto write = [first, last](const std::string& text) -> std::to_chars_result {
    if (text.size() > static_cast<std::size_t>(last - first)) return {last, std::errc::value_too_large};
    std::copy(text.begin(), text.end(), first);  // no terminating NUL, as to_chars
    return {first + text.size(), std::errc()};
  };
  const bool negative = std::signbit(value);
  const std::string sign = negative ? "-" : "";
  if (std::isnan(value)) return write(sign + "nan");
  if (std::isinf(value)) return write(sign + "inf");
  if (value == T{0}) return write(sign + "0");
  const T magnitude = negative ? -value : value;
  const auto readBack = [](const char* text) {
    return std::is_same_v<T, float> ? static_cast<T>(std::strtof(text, nullptr))
                                    : static_cast<T>(std::strtod(text, nullptr));
  };

  // The digits at each count: the nearest decimal, else one unit either side of it (near
  // a power of two the values that read back lie unevenly about it).
  std::string digits;
  int exponent = 0;
  for (int count = 1; count <= std::numeric_limits<T>::max_digits10 && digits.empty(); ++count) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*e", count - 1, static_cast<double>(magnitude));
    const char* e = std::strchr(buf, 'e');
    std::string nearest(1, buf[0]);
    if (count > 1) nearest.append(buf + 2, static_cast<std::size_t>(e - (buf + 2)));
    const int x = std::atoi(e + 1);
    long double bestDistance = -1;
    for (int delta : {0, -1, 1}) {
      const unsigned long long n = std::strtoull(nearest.c_str(), nullptr, 10) + static_cast<unsigned long long>(delta);
      const std::string candidate = std::to_string(n);
      if (candidate.size() != static_cast<std::size_t>(count)) continue;
      const std::string text = candidate + "e" + std::to_string(x - (count - 1));
      if (readBack(text.c_str()) != magnitude) continue;
      const long double distance = std::fabs(std::strtold(text.c_str(), nullptr) - static_cast<long double>(magnitude));
      if (bestDistance < 0 || distance < bestDistance) {
        bestDistance = distance;
        digits = candidate;
        exponent = x;
      }
      if (delta == 0) break;  // the nearest is the closest there is
    }
  }
  const int count = static_cast<int>(digits.size());

  std::string sci = digits.substr(0, 1);
  if (count > 1) sci += "." + digits.substr(1);
  const int absExponent = exponent < 0 ? -exponent : exponent;
  sci += std::string(exponent < 0 ? "e-" : "e+") + (absExponent < 10 ? "0" : "") + std::to_string(absExponent);
  std::string fixed;
  if (exponent >= count - 1) {
    char whole[400];
    std::snprintf(whole, sizeof whole, "%.0f", static_cast<double>(magnitude));
    fixed = whole;
  } else if (exponent >= 0) {
    fixed = digits.substr(0, static_cast<std::size_t>(exponent) + 1) + "." +
            digits.substr(static_cast<std::size_t>(exponent) + 1);
  } else {
    fixed = "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
  }
  return write(sign + (fixed.size() <= sci.size() ? fixed : sci));
}

}  // namespace detail

// std::to_chars for float and double (shortest form), on every standard library.
template <typename T>
requires std::is_same_v<T, float> || std::is_same_v<T, double> std::to_chars_result ToChars(char* first, char* last,
                                                                                            T value) {
#if defined(__cpp_lib_to_chars)
  return std::to_chars(first, last, value);
#else
  return detail::ToCharsBySnprintf(first, last, value);
#endif
}

// std::from_chars for float and double (general format), on every standard library.
template <typename T>
requires std::is_same_v<T, float> || std::is_same_v<T, double> std::from_chars_result FromChars(const char* first,
                                                                                                const char* last,
                                                                                                T& value) {
#if defined(__cpp_lib_to_chars)
  return std::from_chars(first, last, value);
#else
  return detail::FromCharsByStrtod(first, last, value);
#endif
}

}  // namespace eng
