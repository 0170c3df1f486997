//===- ConstantValue.cpp - Printing, comparing and hashing constants ------===//

#include "slang/numeric/ConstantValue.h"

#include "llvm/ADT/Hashing.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace slang {

const ConstantValue ConstantValue::Invalid;

ConstantValue::ConstantValue(AssociativeArray map)
    : value(Map(std::move(map))) {}
ConstantValue::ConstantValue(SVQueue queue) : value(Queue(std::move(queue))) {}
ConstantValue::ConstantValue(SVUnion member)
    : value(Union(std::move(member))) {}

// The bound is the highest index, not a count: a bound of 3 keeps four elements and drops the rest
// from the back. A bound of 0 means no limit.
void SVQueue::resizeToBound() {
  if (maxBound && size() > size_t(maxBound) + 1)
    resize(size_t(maxBound) + 1);
}

// Counts elements, or bytes for a string. A map's default value is not counted, and integers,
// reals and unions give 0.
size_t ConstantValue::size() const {
  if (isUnpacked())
    return elements().size();
  if (isString())
    return str().size();
  if (isMap())
    return map().size();
  if (isQueue())
    return queue().size();
  return 0;
}

//===----------------------------------------------------------------------===//
// Printing
//===----------------------------------------------------------------------===//

namespace {

template <typename Float> void printFloat(std::string &out, Float value) {
  // NaN and infinity are handled first because their text has neither "." nor "e" in the case of
  // "inf", and would otherwise gain a ".0" at the end.
  if (std::isnan(value)) {
    out += "nan";
    return;
  }
  if (std::isinf(value)) {
    out += value < 0 ? "-inf" : "inf";
    return;
  }
  char buffer[64];
  // Without a precision, to_chars writes the shortest text that reads back as the same value,
  // which fits well within the buffer. So 0.1 prints as "0.1", and 1e20 as "1e+20", which the "e"
  // test below leaves alone.
  char *end = std::to_chars(buffer, buffer + sizeof(buffer), value).ptr;
  std::string_view text(buffer, size_t(end - buffer));
  out += text;
  // Keep reals recognisable: "1.0", never a bare "1".
  if (text.find_first_of(".e") == std::string_view::npos)
    out += ".0";
}

// Escapes just the quote and the backslash, so that the end of the string stays recognisable;
// other characters, line breaks included, go out as they are.
void printQuoted(std::string &out, const std::string &text) {
  out += '"';
  for (char c : text) {
    if (c == '"' || c == '\\')
      out += '\\';
    out += c;
  }
  out += '"';
}

} // namespace

// Appends to `out` rather than returning text, so the recursion through containers shares one
// string. `patterns` chooses between '{1, 2} and [1,2]; `nested` is true inside a container and
// decides whether strings are quoted.
void ConstantValue::printTo(std::string &out, bitwidth_t threshold,
                            bool exactUnknowns, bool patterns,
                            bool nested) const {
  auto printList = [&](auto begin, auto end) {
    out += patterns ? "'{" : "[";
    for (auto it = begin; it != end; ++it) {
      if (it != begin)
        out += patterns ? ", " : ",";
      it->printTo(out, threshold, exactUnknowns, patterns, true);
    }
    out += patterns ? "}" : "]";
  };

  std::visit(
      [&](const auto &arg) {
        using T = std::decay_t<decltype(arg)>;
        if constexpr (std::is_same_v<T, std::monostate>) {
          out += "<bad>";
        } else if constexpr (std::is_same_v<T, SVInt>) {
          out += arg.toString(threshold, exactUnknowns);
        } else if constexpr (std::is_same_v<T, real_t>) {
          printFloat(out, arg.v);
        } else if constexpr (std::is_same_v<T, shortreal_t>) {
          printFloat(out, arg.v);
        } else if constexpr (std::is_same_v<T, NullPlaceholder>) {
          out += "null";
        } else if constexpr (std::is_same_v<T, UnboundedPlaceholder>) {
          out += "$";
        } else if constexpr (std::is_same_v<T, Elements>) {
          printList(arg.begin(), arg.end());
        } else if constexpr (std::is_same_v<T, std::string>) {
          // A string on its own prints bare; inside a list the quotes keep ["a,b"] apart from
          // ["a","b"].
          if (nested)
            printQuoted(out, arg);
          else
            out += arg;
        } else if constexpr (std::is_same_v<T, Map>) {
          out += patterns ? "'{" : "[";
          bool first = true;
          // Shared by the entries and the default, so a map with a default but no entries starts
          // without a comma.
          auto separate = [&] {
            if (!first)
              out += patterns ? ", " : ",";
            first = false;
          };
          for (const auto &[key, element] : *arg) {
            separate();
            key.printTo(out, threshold, exactUnknowns, patterns, true);
            out += ':';
            element.printTo(out, threshold, exactUnknowns, patterns, true);
          }
          // A bad default means that none was set. A map from 1 to 2 with default 0 prints as
          // [1:2,default:0].
          if (!arg->defaultValue.bad()) {
            separate();
            out += "default:";
            arg->defaultValue.printTo(out, threshold, exactUnknowns, patterns,
                                      true);
          }
          out += patterns ? "}" : "]";
        } else if constexpr (std::is_same_v<T, Queue>) {
          printList(arg->begin(), arg->end());
        } else if constexpr (std::is_same_v<T, Union>) {
          // The union adds no brackets and passes `nested` on unchanged, so a string in an
          // outermost union stays unquoted. Which member is active is not shown.
          arg->value.printTo(out, threshold, exactUnknowns, patterns, nested);
        }
      },
      value);
}

std::string ConstantValue::toString(bitwidth_t abbreviateThresholdBits,
                                    bool exactUnknowns,
                                    bool useAssignmentPatterns) const {
  std::string out;
  printTo(out, abbreviateThresholdBits, exactUnknowns, useAssignmentPatterns,
          false);
  return out;
}

//===----------------------------------------------------------------------===//
// Identity
//===----------------------------------------------------------------------===//

namespace {

// Starting from the size and folding the elements in order makes both length and position count.
template <typename Range> llvm::hash_code hashRange(const Range &range) {
  llvm::hash_code code = llvm::hash_value(range.size());
  for (const ConstantValue &element : range)
    code = llvm::hash_combine(code, element.hash());
  return code;
}

// Hashes the bit pattern, with a float's 32 bits widened to 64. Zero needs its own case because
// the two zeros differ in the sign bit.
template <typename Float> uint64_t floatBits(Float value) {
  // +0 and -0 compare equal, so they hash alike.
  if (value == 0)
    return 0;
  if constexpr (sizeof(Float) == 8) {
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof(bits));
    return bits;
  } else {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof(bits));
    return bits;
  }
}

} // namespace

// Values that compare equal must hash alike, so this has to follow operator== in what it looks at.
// The alternative's index is mixed in because values of different kinds are unequal there.
size_t ConstantValue::hash() const {
  llvm::hash_code kind = llvm::hash_value(value.index());
  return std::visit(
      [&](const auto &arg) -> size_t {
        using T = std::decay_t<decltype(arg)>;
        if constexpr (std::is_same_v<T, SVInt>) {
          return llvm::hash_combine(kind, arg.hash());
        } else if constexpr (std::is_same_v<T, real_t> ||
                             std::is_same_v<T, shortreal_t>) {
          return llvm::hash_combine(kind, floatBits(arg.v));
        } else if constexpr (std::is_same_v<T, Elements>) {
          return llvm::hash_combine(kind, hashRange(arg));
        } else if constexpr (std::is_same_v<T, std::string>) {
          return llvm::hash_combine(kind, llvm::hash_value(arg));
        } else if constexpr (std::is_same_v<T, Map>) {
          llvm::hash_code code = llvm::hash_combine(kind, arg->size());
          // Entries are folded in iteration order, which works because operator== also compares
          // maps entry by entry in that order.
          for (const auto &[key, element] : *arg)
            code = llvm::hash_combine(code, key.hash(), element.hash());
          return llvm::hash_combine(code, arg->defaultValue.hash());
        } else if constexpr (std::is_same_v<T, Queue>) {
          return llvm::hash_combine(kind, hashRange(*arg));
        } else if constexpr (std::is_same_v<T, Union>) {
          // A union without an active member hashes with ~0u in place of the index.
          return llvm::hash_combine(kind, arg->activeMember.value_or(~0u),
                                    arg->value.hash());
        } else {
          // The bad value, null and "$" carry no data, so the kind alone identifies them.
          return kind;
        }
      },
      value);
}

// Compares identity rather than numeric value: integer 1 and real 1.0 are different here because
// they are different alternatives.
bool ConstantValue::operator==(const ConstantValue &rhs) const {
  if (value.index() != rhs.value.index())
    return false;
  return std::visit(
      [&](const auto &arg) -> bool {
        using T = std::decay_t<decltype(arg)>;
        // The indices matched above, so this get cannot throw.
        const T &other = std::get<T>(rhs.value);
        if constexpr (std::is_same_v<T, std::monostate> ||
                      std::is_same_v<T, NullPlaceholder> ||
                      std::is_same_v<T, UnboundedPlaceholder>) {
          return true;
        } else if constexpr (std::is_same_v<T, SVInt>) {
          // Width, sign and unknown bits all count: 4'd1 differs from 8'd1, while x matches x. The
          // logical comparison of SystemVerilog could answer x, which is of no use for a lookup.
          return exactlyEqual(arg, other);
        } else if constexpr (std::is_same_v<T, real_t> ||
                             std::is_same_v<T, shortreal_t>) {
          // Plain floating-point comparison: the two zeros are equal, and a NaN is unequal even to
          // itself.
          return arg.v == other.v;
        } else if constexpr (std::is_same_v<T, Elements> ||
                             std::is_same_v<T, std::string>) {
          return arg == other;
        } else if constexpr (std::is_same_v<T, Map>) {
          // The size test must come first, since this form of std::equal reads the other map
          // without knowing its end.
          return arg->size() == other->size() &&
                 std::equal(arg->begin(), arg->end(), other->begin()) &&
                 arg->defaultValue == other->defaultValue;
        } else if constexpr (std::is_same_v<T, Queue>) {
          // Compares contents only; a queue's maximum bound plays no part.
          return arg->size() == other->size() &&
                 std::equal(arg->begin(), arg->end(), other->begin());
        } else {
          static_assert(std::is_same_v<T, Union>);
          return arg->activeMember == other->activeMember &&
                 arg->value == other->value;
        }
      },
      value);
}

// An order for use in sorted containers, not the language's "<". Kinds are ranked by their
// position in the variant, so the order of its alternatives decides how values of mixed kinds
// sort.
bool ConstantValue::lessForOrdering(const ConstantValue &lhs,
                                    const ConstantValue &rhs) {
  if (lhs.value.index() != rhs.value.index())
    return lhs.value.index() < rhs.value.index();
  // The first differing element decides; if one sequence is a prefix of the other, the shorter
  // comes first, as [1,2] before [1,2,0].
  auto lexicographic = [](const auto &a, const auto &b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        ConstantValueLess());
  };
  return std::visit(
      [&](const auto &arg) -> bool {
        using T = std::decay_t<decltype(arg)>;
        const T &other = std::get<T>(rhs.value);
        if constexpr (std::is_same_v<T, SVInt>) {
          return SVInt::lessForOrdering(arg, other);
        } else if constexpr (std::is_same_v<T, real_t> ||
                             std::is_same_v<T, shortreal_t>) {
          return arg.v < other.v;
        } else if constexpr (std::is_same_v<T, std::string>) {
          return arg < other;
        } else if constexpr (std::is_same_v<T, Elements>) {
          return lexicographic(arg, other);
        } else if constexpr (std::is_same_v<T, Queue>) {
          return lexicographic(*arg, *other);
        } else if constexpr (std::is_same_v<T, Map>) {
          // Unlike sequences, maps are ranked by size before content. Equal sizes also let the
          // loop below advance both iterators while testing only one for the end.
          if (arg->size() != other->size())
            return arg->size() < other->size();
          for (auto a = arg->begin(), b = other->begin(); a != arg->end();
               ++a, ++b) {
            // With only a "less" test at hand, each part is tried both ways; when neither is less
            // they are equivalent and the next part decides. The key of an entry thus outweighs
            // its element.
            if (lessForOrdering(a->first, b->first))
              return true;
            if (lessForOrdering(b->first, a->first))
              return false;
            if (lessForOrdering(a->second, b->second))
              return true;
            if (lessForOrdering(b->second, a->second))
              return false;
          }
          return lessForOrdering(arg->defaultValue, other->defaultValue);
        } else if constexpr (std::is_same_v<T, Union>) {
          // These are optionals, so a union without an active member sorts before one that has it.
          if (arg->activeMember != other->activeMember)
            return arg->activeMember < other->activeMember;
          return lessForOrdering(arg->value, other->value);
        } else {
          // Values without data are equivalent to each other, and an ordering must answer false
          // for equivalent values.
          return false;
        }
      },
      lhs.value);
}

} // namespace slang
