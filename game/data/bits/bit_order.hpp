#pragma once

// Bit order of the state masks in level and boss files: they are stored with their 16 bits
// reversed, so the readers and the model turn them round before testing a bit. Below both.
namespace Test_Version::bit_order {

// The low 16 bits in reverse order; higher bits are dropped.
constexpr int Reverse16(int value) {
  const unsigned in = static_cast<unsigned>(value) & 0xFFFFu;
  unsigned out = 0;
  for (int i = 0; i < 16; ++i) {
    if (in & (1u << i)) out |= 1u << (15 - i);
  }
  return static_cast<int>(out);
}

} // namespace Test_Version::bit_order
