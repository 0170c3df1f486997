//===- ConstantValue.h - The value of a constant expression -----*- C++ -*-===//
//
// A `ConstantValue` is what constant evaluation produces: nothing (the
// expression is not constant), an integer, a real or shortreal, the null
// handle, the unbounded `$`, a string, the elements of an unpacked array or
// struct, an associative array, a queue or a union.
//
//===----------------------------------------------------------------------===//

#ifndef SLANG_NUMERIC_CONSTANTVALUE_H
#define SLANG_NUMERIC_CONSTANTVALUE_H

#include "slang/numeric/CopyPtr.h"
#include "slang/numeric/SVInt.h"

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace slang {

/// A 64-bit real, distinct from a shortreal inside ConstantValue.
struct real_t {
  double v;
  constexpr real_t(double v = 0) : v(v) {}
  constexpr operator double() const { return v; }
};

/// A 32-bit shortreal.
struct shortreal_t {
  float v;
  constexpr shortreal_t(float v = 0) : v(v) {}
  constexpr operator float() const { return v; }
};

struct AssociativeArray;
struct SVQueue;
struct SVUnion;

class ConstantValue {
public:
  /// The value of `null` for class handles, events and chandles.
  struct NullPlaceholder {
    bool operator==(const NullPlaceholder &) const = default;
  };
  /// The `$` of queue bounds and ranges.
  struct UnboundedPlaceholder {
    bool operator==(const UnboundedPlaceholder &) const = default;
  };

  /// Elements of an unpacked array or members of an unpacked struct, in
  /// order.
  using Elements = std::vector<ConstantValue>;
  using Map = CopyPtr<AssociativeArray>;
  using Queue = CopyPtr<SVQueue>;
  using Union = CopyPtr<SVUnion>;

  using Variant = std::variant<std::monostate, SVInt, real_t, shortreal_t,
                               NullPlaceholder, UnboundedPlaceholder, Elements,
                               std::string, Map, Queue, Union>;

  /// Nothing: not a constant.
  ConstantValue() = default;
  ConstantValue(SVInt value) : value(std::move(value)) {}
  ConstantValue(real_t value) : value(value) {}
  ConstantValue(shortreal_t value) : value(value) {}
  ConstantValue(NullPlaceholder value) : value(value) {}
  ConstantValue(UnboundedPlaceholder value) : value(value) {}
  ConstantValue(Elements elements) : value(std::move(elements)) {}
  ConstantValue(std::string text) : value(std::move(text)) {}
  ConstantValue(AssociativeArray map);
  ConstantValue(SVQueue queue);
  ConstantValue(SVUnion member);

  static const ConstantValue Invalid;

  bool bad() const { return std::holds_alternative<std::monostate>(value); }
  explicit operator bool() const { return !bad(); }

  bool isInteger() const { return std::holds_alternative<SVInt>(value); }
  bool isReal() const { return std::holds_alternative<real_t>(value); }
  bool isShortReal() const {
    return std::holds_alternative<shortreal_t>(value);
  }
  bool isNullHandle() const {
    return std::holds_alternative<NullPlaceholder>(value);
  }
  bool isUnbounded() const {
    return std::holds_alternative<UnboundedPlaceholder>(value);
  }
  bool isUnpacked() const { return std::holds_alternative<Elements>(value); }
  bool isString() const { return std::holds_alternative<std::string>(value); }
  bool isMap() const { return std::holds_alternative<Map>(value); }
  bool isQueue() const { return std::holds_alternative<Queue>(value); }
  bool isUnion() const { return std::holds_alternative<Union>(value); }
  /// A container of other values: unpacked, map, queue or union.
  bool isContainer() const {
    return isUnpacked() || isMap() || isQueue() || isUnion();
  }

  // Accessors; each requires the matching kind.
  SVInt &integer() { return std::get<SVInt>(value); }
  const SVInt &integer() const { return std::get<SVInt>(value); }
  double real() const { return std::get<real_t>(value); }
  float shortReal() const { return std::get<shortreal_t>(value); }
  Elements &elements() { return std::get<Elements>(value); }
  const Elements &elements() const { return std::get<Elements>(value); }
  std::string &str() { return std::get<std::string>(value); }
  const std::string &str() const { return std::get<std::string>(value); }
  AssociativeArray &map() { return *std::get<Map>(value); }
  const AssociativeArray &map() const { return *std::get<Map>(value); }
  SVQueue &queue() { return *std::get<Queue>(value); }
  const SVQueue &queue() const { return *std::get<Queue>(value); }
  SVUnion &unionVal() { return *std::get<Union>(value); }
  const SVUnion &unionVal() const { return *std::get<Union>(value); }

  const Variant &getVariant() const { return value; }

  /// Elements, entries or characters; 0 for other kinds.
  size_t size() const;
  bool empty() const { return size() == 0; }

  /// Text for messages and names. Integers print as `SVInt::toString` with
  /// the given threshold; a string prints as its own characters (quoted when
  /// nested in a container); containers print as "[a,b]", or as assignment
  /// patterns "'{a, b}" when `useAssignmentPatterns` is set.
  std::string toString(bitwidth_t abbreviateThresholdBits =
                           SVInt::DefaultStringAbbreviationThresholdBits,
                       bool exactUnknowns = false,
                       bool useAssignmentPatterns = false) const;

  size_t hash() const;

  /// Truth in a condition: an integer with a known 1 bit, a non-zero real,
  /// a non-empty string.
  bool isTrue() const;
  /// Known falsity: an integer of known zeros, a zero real, an empty string,
  /// null. X is neither true nor false.
  bool isFalse() const;

  /// The integer form: an integer as is, a real or shortreal rounded to a
  /// signed 64-bit or 32-bit integer, a string as 8 bits per character
  /// (the first most significant). Nothing for other kinds.
  ConstantValue convertToInt() const;
  /// The integer form sized to `width` (extended by its own signedness),
  /// with the given signedness; unknown bits become 0 unless `isFourState`.
  ConstantValue convertToInt(bitwidth_t width, bool isSigned,
                             bool isFourState) const;
  ConstantValue convertToReal() const;
  ConstantValue convertToShortReal() const;
  /// A string as is, or an integer read as characters 8 bits at a time from
  /// the most significant end, NUL characters skipped (IEEE 1800-2017 6.16).
  ConstantValue convertToStr() const;

  /// The bits the value occupies in a bit stream; 0 for kinds without one.
  uint64_t getBitstreamWidth() const;
  /// The significant bits of an integer (its minimum represented width);
  /// nothing for other kinds.
  std::optional<bitwidth_t> getEffectiveWidth() const;

  /// Exact equality: same kind and identical contents (X matches only X).
  bool operator==(const ConstantValue &rhs) const;

  /// A strict total order for keys of associative arrays.
  static bool lessForOrdering(const ConstantValue &lhs,
                              const ConstantValue &rhs);

private:
  void printTo(std::string &out, bitwidth_t abbreviateThresholdBits,
               bool exactUnknowns, bool useAssignmentPatterns,
               bool nested) const;

  Variant value;
};

struct ConstantValueLess {
  bool operator()(const ConstantValue &lhs, const ConstantValue &rhs) const {
    return ConstantValue::lessForOrdering(lhs, rhs);
  }
};

/// An associative array: entries ordered by key, plus the value a missing
/// key reads as (bad when the array has no default).
struct AssociativeArray
    : std::map<ConstantValue, ConstantValue, ConstantValueLess> {
  ConstantValue defaultValue;
};

/// A queue's elements and its bound (0 when unbounded).
struct SVQueue : std::deque<ConstantValue> {
  uint32_t maxBound = 0;

  SVQueue() = default;
  explicit SVQueue(std::deque<ConstantValue> elements, uint32_t maxBound = 0)
      : std::deque<ConstantValue>(std::move(elements)), maxBound(maxBound) {}
  /// Drops elements past the bound from the back.
  void resizeToBound();
};

/// An unpacked union: the index of the member last written, and its value.
struct SVUnion {
  std::optional<uint32_t> activeMember;
  ConstantValue value;
};

} // namespace slang

template <> struct std::hash<slang::ConstantValue> {
  size_t operator()(const slang::ConstantValue &value) const {
    return value.hash();
  }
};

#endif // SLANG_NUMERIC_CONSTANTVALUE_H
