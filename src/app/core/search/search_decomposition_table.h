#pragma once

// Canonical decompositions without combining diacritical marks, for the search normal form. Generated
// data (see generate_search_decomposition.mjs); keys sorted ascending.
#include <array>
#include <cstddef>
#include <cstdint>

namespace search_decomposition {

inline constexpr std::size_t kEntryCount = 1697;

extern const std::array<char32_t, kEntryCount> kKeys;
// The value of key i is kValueUnits[kValueOffsets[i]] up to kValueUnits[kValueOffsets[i + 1]] (UTF-16).
extern const std::array<std::uint16_t, kEntryCount + 1> kValueOffsets;
extern const std::array<char16_t, 2146> kValueUnits;

} // namespace search_decomposition
