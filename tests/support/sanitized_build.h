// Whether the test program (and with it the program under test) is built with
// AddressSanitizer, whose shadow memory a limit on the address space would measure.
#pragma once

namespace trafo::testing {

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kSanitizedBuild = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kSanitizedBuild = true;
#else
inline constexpr bool kSanitizedBuild = false;
#endif
#else
inline constexpr bool kSanitizedBuild = false;
#endif

}  // namespace trafo::testing
