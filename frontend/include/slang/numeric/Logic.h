//===- Logic.h - A single four-state bit ------------------------*- C++ -*-===//
//
// `logic_t` holds one SystemVerilog bit: 0, 1, X or Z. The logical operators
// follow the four-state truth tables of IEEE 1800-2017 11.4.7; a Z operand
// behaves like X and a result is never Z.
//
//===----------------------------------------------------------------------===//

#ifndef SLANG_NUMERIC_LOGIC_H
#define SLANG_NUMERIC_LOGIC_H

#include <cstdint>

namespace slang {

struct logic_t {
  /// 0 or 1 for a known bit, `X_VALUE` or `Z_VALUE` for an unknown one.
  /// Literal parsing also stores hexadecimal digit values (up to 15) here.
  uint8_t value;

  static constexpr uint8_t X_VALUE = 1 << 7;
  static constexpr uint8_t Z_VALUE = 1 << 6;

  constexpr logic_t() : value(0) {}
  constexpr explicit logic_t(uint8_t value) : value(value) {}

  static const logic_t x;
  static const logic_t z;

  constexpr bool isUnknown() const {
    return value == X_VALUE || value == Z_VALUE;
  }

  /// True only for a known 1: an unknown bit is not true.
  constexpr explicit operator bool() const { return value == 1; }

  /// Bitwise identity (X is only identical to X), as `===` compares bits.
  constexpr bool equivalentTo(logic_t rhs) const { return value == rhs.value; }

  constexpr logic_t operator!() const {
    if (isUnknown())
      return x;
    return logic_t(value == 0);
  }
  constexpr logic_t operator~() const { return !*this; }

  constexpr logic_t operator&(logic_t rhs) const {
    if (value == 0 || rhs.value == 0)
      return logic_t(0);
    if (isUnknown() || rhs.isUnknown())
      return x;
    return logic_t(1);
  }
  constexpr logic_t operator|(logic_t rhs) const {
    if (value == 1 || rhs.value == 1)
      return logic_t(1);
    if (isUnknown() || rhs.isUnknown())
      return x;
    return logic_t(0);
  }
  constexpr logic_t operator^(logic_t rhs) const {
    if (isUnknown() || rhs.isUnknown())
      return x;
    return logic_t(value != rhs.value);
  }

  /// Logical equality: X when either side is unknown.
  constexpr logic_t operator==(logic_t rhs) const {
    if (isUnknown() || rhs.isUnknown())
      return x;
    return logic_t(value == rhs.value);
  }
  constexpr logic_t operator!=(logic_t rhs) const { return !(*this == rhs); }

  constexpr logic_t operator&&(logic_t rhs) const { return *this & rhs; }
  constexpr logic_t operator||(logic_t rhs) const { return *this | rhs; }

  /// The digit used when printing the bit: '0', '1', 'x' or 'z'.
  constexpr char toChar() const {
    if (value == X_VALUE)
      return 'x';
    if (value == Z_VALUE)
      return 'z';
    return value == 0 ? '0' : '1';
  }
};

inline constexpr logic_t logic_t::x{logic_t::X_VALUE};
inline constexpr logic_t logic_t::z{logic_t::Z_VALUE};

} // namespace slang

#endif // SLANG_NUMERIC_LOGIC_H
