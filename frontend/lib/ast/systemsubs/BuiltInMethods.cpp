//===- BuiltInMethods.cpp - Methods of strings, enums, arrays, events -----===//

#include "SystemSubroutineSupport.h"

#include "slang/ast/AllExpressions.h"
#include "slang/ast/AllSymbols.h"
#include "slang/ast/EvalContext.h"
#include "slang/ast/types/AllTypes.h"

#include <cctype>
#include <cstdlib>

namespace slang::ast {

namespace {

using K = KnownSystemName;
using R = ArgRule;
using O = MethodObjectKind;
using Res = ResultRule;
using Values = std::span<const ConstantValue>;
using Args = SystemSubroutine::Args;

// Fills in one table entry. `rules` covers the leading arguments, three at most, since the entry
// has room for three; positions left out stay `Any`. Without an evaluator the entry describes only
// the signature. `typeOnly` is for evaluators that take their result from the object's type and do
// not read its value.
SubroutineSpec method(O object, std::string_view name, K id, uint8_t minArgs,
                      uint8_t maxArgs, std::initializer_list<R> rules,
                      Res result, Evaluator evaluator = nullptr,
                      bool typeOnly = false) {
  SubroutineSpec spec{name,    id,      SubroutineKind::Function,
                      minArgs, maxArgs, {R::Any, R::Any, R::Any},
                      R::Any,  result,  evaluator};
  size_t i = 0;
  for (R rule : rules)
    spec.rules[i++] = rule;
  spec.object = object;
  spec.typeOnlyEval = typeOnly;
  return spec;
}

/// The text of a string operand: a `string`, or the bytes of an integral
/// value from the most significant one, without zero bytes.
std::optional<std::string> textOf(const ConstantValue &value) {
  if (value.isString())
    return value.str();
  // Anything else has no text; the callers turn this into an empty string or a zero.
  if (!value.isInteger())
    return std::nullopt;
  const SVInt &v = value.integer();
  std::string text;
  // The byte count is rounded up, so 12 bits make two bytes. For 16'h4100 the loop starts at byte
  // 1, adds `A` for 0x41 and drops the zero byte.
  for (int32_t byte = int32_t((v.getBitWidth() + 7) / 8) - 1; byte >= 0;
       --byte) {
    SVInt slice = v.slice(byte * 8 + 7, byte * 8);
    char c = char(slice.flattenUnknowns().as<uint64_t>().value_or(0));
    if (c)
      text += c;
  }
  return text;
}

// A value that is not an integer, or that has no `int64_t` equivalent, counts as 0.
int64_t intOf(const ConstantValue &value) {
  if (!value.isInteger())
    return 0;
  return value.integer().as<int64_t>().value_or(0);
}

// Here and in the evaluators below, `values[0]` is the object the method is called on, and the
// written arguments start at `values[1]`.
ConstantValue len(EvalContext &, Args, Values values, const Type &type) {
  auto text = textOf(values[0]);
  return SVInt(type.getBitWidth(), text ? text->size() : 0, true);
}

ConstantValue getc(EvalContext &, Args, Values values, const Type &) {
  auto text = textOf(values[0]);
  int64_t index = intOf(values[1]);
  // An index outside the text gives 0. The sign is tested before the cast, which would turn -1
  // into a huge size. Going through `uint8_t` keeps a character such as 0xE9 from being
  // sign-extended.
  uint64_t c = text && index >= 0 && size_t(index) < text->size()
                   ? uint8_t((*text)[size_t(index)])
                   : 0;
  return SVInt(8, c, true);
}

template <int (*Fn)(int)>
ConstantValue changeCase(EvalContext &, Args, Values values, const Type &) {
  std::string text = textOf(values[0]).value_or("");
  // The cast matters: the C character functions are undefined for negative values other than EOF,
  // and `char` may be signed.
  for (char &c : text)
    c = char(Fn(static_cast<unsigned char>(c)));
  return text;
}

template <bool IgnoreCase>
ConstantValue compare(EvalContext &, Args, Values values, const Type &type) {
  std::string a = textOf(values[0]).value_or("");
  std::string b = textOf(values[1]).value_or("");
  if constexpr (IgnoreCase) {
    for (char &c : a)
      c = char(std::tolower(static_cast<unsigned char>(c)));
    for (char &c : b)
      c = char(std::tolower(static_cast<unsigned char>(c)));
  }
  // `std::string::compare` promises only the sign of its result, so it is reduced to -1, 0 or 1:
  // `abc` against `abd` gives -1. Widening through `int64_t` keeps the sign bits.
  int result = a.compare(b);
  return SVInt(type.getBitWidth(),
               uint64_t(int64_t(result < 0 ? -1 : result > 0)), true);
}

ConstantValue substr(EvalContext &, Args, Values values, const Type &) {
  std::string text = textOf(values[0]).value_or("");
  int64_t i = intOf(values[1]);
  int64_t j = intOf(values[2]);
  // Out-of-range bounds give the empty string.
  if (i < 0 || j < i || size_t(j) >= text.size())
    return std::string();
  // Both bounds are inclusive: 1 and 3 of `hello` give `ell`, with length 3 - 1 + 1.
  return text.substr(size_t(i), size_t(j - i + 1));
}

/// `atoi` and relatives read the longest prefix of digits of their base,
/// skipping underscores.
template <int Base>
ConstantValue atoBase(EvalContext &, Args, Values values, const Type &type) {
  std::string text = textOf(values[0]).value_or("");
  std::string digits;
  size_t pos = 0;
  while (pos < text.size() &&
         std::isspace(static_cast<unsigned char>(text[pos])))
    ++pos;
  // Only base 10 takes a sign. In the other bases a sign ends the scan at once, and the result is
  // 0.
  if (Base == 10 && pos < text.size() && (text[pos] == '-' || text[pos] == '+'))
    digits += text[pos++];
  for (; pos < text.size(); ++pos) {
    char c = text[pos];
    if (c == '_')
      continue;
    // Letters `a` to `f` map to 10 to 15 and other characters to 99, above every base used, so one
    // test ends the number. `12_3abc` gives 123 in base 10, and `0x1F` gives 0 in base 16, as the
    // `x` stops it.
    int digit = std::isdigit(static_cast<unsigned char>(c))
                    ? c - '0'
                    : (std::isxdigit(static_cast<unsigned char>(c))
                           ? std::tolower(c) - 'a' + 10
                           : 99);
    if (digit >= Base)
      break;
    digits += c;
  }
  // No digits give 0, and so does a lone sign, in which `strtoll` finds no number. Values beyond
  // 64 bits saturate there.
  int64_t value =
      digits.empty() ? 0 : std::strtoll(digits.c_str(), nullptr, Base);
  return SVInt(type.getBitWidth(), uint64_t(value), type.isSigned());
}

// Underscores are removed first, as `strtod` would stop at them. It reads the longest valid
// prefix, so `1_000.5V` gives 1000.5, and text without a number gives 0.
ConstantValue atoReal(EvalContext &, Args, Values values, const Type &) {
  std::string text = textOf(values[0]).value_or("");
  std::string cleaned;
  for (char c : text)
    if (c != '_')
      cleaned += c;
  return real_t(std::strtod(cleaned.c_str(), nullptr));
}

// Looks through type aliases and gives null for a type that is not an enum. Its callers rely on an
// enum object, so register them under `O::Enum` only.
const EnumType *enumOf(const Expression &object) {
  return object.type->getCanonicalType().as_if<EnumType>();
}

template <bool Last>
ConstantValue enumEnd(EvalContext &, Args args, Values, const Type &) {
  const EnumType *type = enumOf(*args[0]);
  const EnumValueSymbol *found = nullptr;
  // One loop serves both ends: with `Last` each value replaces the one before, without it the
  // first one stays. An enum without values falls through to the empty constant.
  for (const EnumValueSymbol &value : type->values()) {
    if (!found || Last)
      found = &value;
  }
  if (!found)
    return ConstantValue();
  return found->getValue();
}

ConstantValue enumNum(EvalContext &, Args args, Values, const Type &type) {
  uint64_t count = 0;
  for (const EnumValueSymbol &value : enumOf(*args[0])->values()) {
    (void)value;
    ++count;
  }
  return SVInt(type.getBitWidth(), count, true);
}

// Serves every array kind. A fixed array is measured by its declared range, so `[7:0]` gives 8 and
// the value is not touched; the others count the elements of the current value.
ConstantValue fixedSize(EvalContext &, Args args, Values values,
                        const Type &type) {
  const Type &object = args[0]->type->getCanonicalType();
  if (object.isFixedSizeUnpackedArray())
    return SVInt(type.getBitWidth(), object.getFixedRange().fullWidth(), true);
  return SVInt(type.getBitWidth(), values[0].size(), true);
}

} // namespace

// Appends the entries grouped by object kind. A method name alone does not identify an entry:
// `first` has one id for enums and another for associative arrays, and `delete` differs between
// arrays and queues in the arguments it takes. A new method therefore needs the right kind as well
// as its name and id.
void addBuiltInMethods(std::vector<SubroutineSpec> &out) {
  // Strings.
  out.push_back(method(O::String, "len", K::Len, 0, 0, {}, Res::Int, len));
  // Methods that change the string, this one and the `itoa` family below, return void and have no
  // evaluator.
  out.push_back(method(O::String, "putc", K::Putc, 2, 2,
                       {R::Integral, R::Integral}, Res::Void));
  out.push_back(
      method(O::String, "getc", K::Getc, 1, 1, {R::Integral}, Res::Byte, getc));
  out.push_back(method(O::String, "toupper", K::ToUpper, 0, 0, {}, Res::String,
                       changeCase<std::toupper>));
  out.push_back(method(O::String, "tolower", K::ToLower, 0, 0, {}, Res::String,
                       changeCase<std::tolower>));
  out.push_back(method(O::String, "compare", K::Compare, 1, 1, {R::String},
                       Res::Int, compare<false>));
  out.push_back(method(O::String, "icompare", K::ICompare, 1, 1, {R::String},
                       Res::Int, compare<true>));
  out.push_back(method(O::String, "substr", K::Substr, 2, 2,
                       {R::Integral, R::Integral}, Res::String, substr));
  out.push_back(
      method(O::String, "atoi", K::AtoI, 0, 0, {}, Res::Integer, atoBase<10>));
  out.push_back(method(O::String, "atohex", K::AtoHex, 0, 0, {}, Res::Integer,
                       atoBase<16>));
  out.push_back(method(O::String, "atooct", K::AtoOct, 0, 0, {}, Res::Integer,
                       atoBase<8>));
  out.push_back(method(O::String, "atobin", K::AtoBin, 0, 0, {}, Res::Integer,
                       atoBase<2>));
  out.push_back(
      method(O::String, "atoreal", K::AtoReal, 0, 0, {}, Res::Real, atoReal));
  // The number is the argument and the object receives the text, as in `s.itoa(12)`, hence the
  // void result.
  for (auto [name, id] :
       {std::pair{"itoa", K::IToA}, std::pair{"hextoa", K::HexToA},
        std::pair{"octtoa", K::OctToA}, std::pair{"bintoa", K::BinToA}})
    out.push_back(method(O::String, name, id, 1, 1, {R::Integral}, Res::Void));
  out.push_back(
      method(O::String, "realtoa", K::RealToA, 1, 1, {R::Real}, Res::Void));

  // Enums.
  // The enum methods that depend only on the type fold even on variables.
  out.push_back(method(O::Enum, "first", K::EnumFirst, 0, 0, {}, Res::Arg0,
                       enumEnd<false>, true));
  out.push_back(method(O::Enum, "last", K::EnumLast, 0, 0, {}, Res::Arg0,
                       enumEnd<true>, true));
  // The optional argument is the number of steps. The result depends on the current value of the
  // object, so `next` and `prev` are not type-only.
  out.push_back(
      method(O::Enum, "next", K::EnumNext, 0, 1, {R::Integral}, Res::Arg0));
  out.push_back(
      method(O::Enum, "prev", K::EnumPrev, 0, 1, {R::Integral}, Res::Arg0));
  out.push_back(
      method(O::Enum, "num", K::EnumNum, 0, 0, {}, Res::Int, enumNum, true));
  out.push_back(method(O::Enum, "name", K::EnumName, 0, 0, {}, Res::String));

  // Arrays of every kind share the reduction, ordering and locator methods.
  for (O object :
       {O::FixedArray, O::DynamicArray, O::AssociativeArray, O::Queue}) {
    // Reductions give a value of the element type. `iterator` is set because they accept a `with`
    // clause, as in `q.sum with (item * 2)`.
    for (auto [name, id] :
         {std::pair{"sum", K::ArraySum}, std::pair{"product", K::ArrayProduct},
          std::pair{"and", K::ArrayAnd}, std::pair{"or", K::ArrayOr},
          std::pair{"xor", K::ArrayXor}}) {
      SubroutineSpec spec = method(object, name, id, 0, 0, {}, Res::Element);
      spec.iterator = true;
      out.push_back(spec);
    }
    // Associative arrays are left out, since their elements are placed by key and have no order to
    // change.
    if (object != O::AssociativeArray) {
      for (auto [name, id] :
           {std::pair{"reverse", K::ArrayReverse},
            std::pair{"sort", K::ArraySort}, std::pair{"rsort", K::ArrayRSort},
            std::pair{"shuffle", K::ArrayShuffle}}) {
        SubroutineSpec spec = method(object, name, id, 0, 0, {}, Res::Void);
        // A `with` clause can supply the sort key for `sort` and `rsort`; `reverse` and `shuffle`
        // take none.
        spec.iterator = id == K::ArraySort || id == K::ArrayRSort;
        out.push_back(spec);
      }
    }
    // The result rule travels with each name: the `_index` forms give a queue of indices, the
    // others a queue of elements. That includes `min` and `max`, though they look for a single
    // value.
    for (auto [name, id, result] :
         {std::tuple{"find", K::ArrayFind, Res::QueueOfElement},
          std::tuple{"find_index", K::ArrayFindIndex, Res::QueueOfIndex},
          std::tuple{"find_first", K::ArrayFindFirst, Res::QueueOfElement},
          std::tuple{"find_first_index", K::ArrayFindFirstIndex,
                     Res::QueueOfIndex},
          std::tuple{"find_last", K::ArrayFindLast, Res::QueueOfElement},
          std::tuple{"find_last_index", K::ArrayFindLastIndex,
                     Res::QueueOfIndex},
          std::tuple{"min", K::ArrayMin, Res::QueueOfElement},
          std::tuple{"max", K::ArrayMax, Res::QueueOfElement},
          std::tuple{"unique", K::ArrayUnique, Res::QueueOfElement},
          std::tuple{"unique_index", K::ArrayUniqueIndex, Res::QueueOfIndex}}) {
      SubroutineSpec spec = method(object, name, id, 0, 0, {}, result);
      spec.iterator = true;
      out.push_back(spec);
    }
  }
  // `item.index` and `item.index(dim)` inside a `with` clause.
  out.push_back(method(O::Iterator, "index", K::IteratorIndex, 0, 1,
                       {R::Integral}, Res::IteratorIndex));
  // The size of a fixed array is part of its type, so this entry is type-only. The dynamic array
  // below shares the evaluator but needs the value, so it must not set the flag.
  out.push_back(method(O::FixedArray, "size", K::ArraySize, 0, 0, {}, Res::Int,
                       fixedSize, true));
  out.push_back(method(O::DynamicArray, "size", K::ArraySize, 0, 0, {},
                       Res::Int, fixedSize));
  out.push_back(
      method(O::DynamicArray, "delete", K::ArrayDelete, 0, 0, {}, Res::Void));

  // Associative arrays.
  out.push_back(method(O::AssociativeArray, "size", K::AssocSize, 0, 0, {},
                       Res::Int, fixedSize));
  out.push_back(method(O::AssociativeArray, "num", K::AssocNum, 0, 0, {},
                       Res::Int, fixedSize));
  // Without an argument the whole array is cleared, with one just the entry of that key. The key
  // is `Any` because index types differ between arrays.
  out.push_back(method(O::AssociativeArray, "delete", K::AssocDelete, 0, 1,
                       {R::Any}, Res::Void));
  out.push_back(method(O::AssociativeArray, "exists", K::AssocExists, 1, 1,
                       {R::Any}, Res::Int));
  // The argument is `Inout` because the key found is written back to it, and `next` and `prev`
  // also start from it. The `int` result tells whether there was such a key.
  for (auto [name, id] :
       {std::pair{"first", K::AssocFirst}, std::pair{"last", K::AssocLast},
        std::pair{"next", K::AssocNext}, std::pair{"prev", K::AssocPrev}})
    out.push_back(
        method(O::AssociativeArray, name, id, 1, 1, {R::Inout}, Res::Int));

  // Queues.
  out.push_back(
      method(O::Queue, "size", K::QueueSize, 0, 0, {}, Res::Int, fixedSize));
  // Without an index the whole queue is emptied.
  out.push_back(method(O::Queue, "delete", K::QueueDelete, 0, 1, {R::Integral},
                       Res::Void));
  // The index comes first and must be integral; the item after it is not restricted by its rule.
  out.push_back(method(O::Queue, "insert", K::QueueInsert, 2, 2,
                       {R::Integral, R::Any}, Res::Void));
  out.push_back(
      method(O::Queue, "pop_front", K::QueuePopFront, 0, 0, {}, Res::Element));
  out.push_back(
      method(O::Queue, "pop_back", K::QueuePopBack, 0, 0, {}, Res::Element));
  out.push_back(method(O::Queue, "push_front", K::QueuePushFront, 1, 1,
                       {R::Any}, Res::Void));
  out.push_back(method(O::Queue, "push_back", K::QueuePushBack, 1, 1, {R::Any},
                       Res::Void));

  // Events.
  out.push_back(
      method(O::Event, "triggered", K::Triggered, 0, 0, {}, Res::Bit));

  // Named sequences; `ended` is the older spelling of `triggered`.
  out.push_back(
      method(O::Sequence, "triggered", K::Triggered, 0, 0, {}, Res::Bit));
  out.push_back(method(O::Sequence, "ended", K::Triggered, 0, 0, {}, Res::Bit));
  out.push_back(method(O::Sequence, "matched", K::Matched, 0, 0, {}, Res::Bit));

  // Covergroups (IEEE 1800-2017 19.8); `sample` takes the arguments of a
  // `with function sample(...)` declaration.
  out.push_back(method(O::Covergroup, "sample", K::CovergroupSample, 0, 255, {},
                       Res::Void));
  // The two optional arguments are written by the call: they receive the number of covered bins
  // and the number of bins defined.
  out.push_back(method(O::Covergroup, "get_coverage", K::GetCoverage, 0, 2,
                       {R::Inout, R::Inout}, Res::Real));
  out.push_back(method(O::Covergroup, "get_inst_coverage", K::GetInstCoverage,
                       0, 2, {R::Inout, R::Inout}, Res::Real));
  out.push_back(
      method(O::Covergroup, "start", K::CovergroupStart, 0, 0, {}, Res::Void));
  out.push_back(
      method(O::Covergroup, "stop", K::CovergroupStop, 0, 0, {}, Res::Void));
}

} // namespace slang::ast
