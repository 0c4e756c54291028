#pragma once

#include <concepts>
#include <type_traits>

// Set operators for flag enums. An enum opts in by declaring
// `void EnableBitFlags(E);` beside it and bringing these names into its namespace with using
// declarations, so argument-dependent lookup finds them for that enum alone.
namespace engine::bit_flags {

template <class E>
concept BitFlagEnum = std::is_enum_v<E> && requires(E e) { EnableBitFlags(e); };

template <BitFlagEnum E>
constexpr E operator|(E a, E b) {
  using U = std::underlying_type_t<E>;
  return static_cast<E>(static_cast<U>(static_cast<U>(a) | static_cast<U>(b)));
}

template <BitFlagEnum E>
constexpr E operator&(E a, E b) {
  using U = std::underlying_type_t<E>;
  return static_cast<E>(static_cast<U>(static_cast<U>(a) & static_cast<U>(b)));
}

template <BitFlagEnum E>
constexpr E operator~(E a) {
  using U = std::underlying_type_t<E>;
  return static_cast<E>(static_cast<U>(~static_cast<U>(a)));
}

template <BitFlagEnum E>
constexpr E& operator|=(E& a, E b) {
  return a = a | b;
}

template <BitFlagEnum E>
constexpr E& operator&=(E& a, E b) {
  return a = a & b;
}

// Every bit of flag is in set; the empty flag is in every set.
template <BitFlagEnum E>
constexpr bool HasFlag(E set, E flag) {
  return (set & flag) == flag;
}

} // namespace engine::bit_flags
