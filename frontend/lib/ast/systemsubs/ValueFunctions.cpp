//===- ValueFunctions.cpp - Math, conversion, query and time functions ----===//

#include "SystemSubroutineSupport.h"

#include "slang/ast/AllExpressions.h"
#include "slang/ast/AllSymbols.h"
#include "slang/ast/Compilation.h"
#include "slang/ast/EvalContext.h"
#include "slang/ast/types/AllTypes.h"

#include <bit>
#include <cmath>
#include <cstring>

namespace slang::ast {

namespace {

using K = KnownSystemName;
using R = ArgRule;
using Values = std::span<const ConstantValue>;
using Args = SystemSubroutine::Args;

// Positions left out of `rules` accept any value, because `rest` is consulted only from the fourth
// argument on and does not fill gaps among the first three. The spec stores three rules and the
// copy loop does not check that bound, so callers may list three at most.
SubroutineSpec function(std::string_view name, K id, uint8_t minArgs,
                        uint8_t maxArgs, std::initializer_list<R> rules,
                        ResultRule result, Evaluator evaluator = nullptr,
                        R rest = R::Any) {
  // The initialisers follow the field order of SubroutineSpec; inserting a field there before
  // `evaluator` shifts every value given here.
  SubroutineSpec spec{name,    id,      SubroutineKind::Function,
                      minArgs, maxArgs, {R::Any, R::Any, R::Any},
                      rest,    result,  evaluator};
  size_t i = 0;
  for (R rule : rules)
    spec.rules[i++] = rule;
  return spec;
}

// Width and signedness come from the call's result type, so a folded constant agrees with the type
// the table row declares.
SVInt intResult(const Type &type, uint64_t value) {
  return SVInt(type.getBitWidth(), value, type.isSigned());
}

// Both floating kinds are tested first because anything else is read as an integer; the value must
// therefore be a real, a shortreal or an integer.
double realOf(const ConstantValue &value) {
  if (value.isReal())
    return value.real();
  if (value.isShortReal())
    return value.shortReal();
  return value.integer().toDouble();
}

// Rounds the base-2 logarithm up, so 5 and 8 both give 3 while 9 gives 4. One x or z bit leaves
// the magnitude undetermined, and then the whole result is x.
ConstantValue clog2(EvalContext &, Args, Values values, const Type &type) {
  const SVInt &v = values[0].integer();
  if (v.hasUnknown())
    return SVInt::createFillX(type.getBitWidth(), type.isSigned());
  return intResult(type, v.clog2());
}

ConstantValue countOnes(EvalContext &, Args, Values values, const Type &type) {
  const SVInt &v = values[0].integer();
  return intResult(type, v.countOnes());
}

/// `$countbits(value, control...)` counts the bits equal to any control bit.
ConstantValue countBits(EvalContext &, Args, Values values, const Type &type) {
  // The controls are first reduced to four flags and the value is counted once per flag, so
  // repeating a control does not count its bits twice. For 4'b10x1 with controls '1 and 'x the
  // result is 2 + 1 = 3, and it stays 3 if '1 is given again.
  const SVInt &v = values[0].integer();
  bool want0 = false, want1 = false, wantX = false, wantZ = false;
  // Argument 0 is the value being counted, so the controls start at 1.
  for (size_t i = 1; i < values.size(); ++i) {
    // Only the lowest bit of a control matters: 2'b10 selects zeros, just as 1'b0 does.
    logic_t bit = values[i].integer()[0];
    if (bit.isUnknown())
      (bit.equivalentTo(logic_t::z) ? wantZ : wantX) = true;
    else
      (bit.value ? want1 : want0) = true;
  }
  uint64_t count = 0;
  if (want1)
    count += v.countOnes();
  if (want0)
    count += v.countZeros();
  if (wantX)
    count += v.countXs();
  if (wantZ)
    count += v.countZs();
  return intResult(type, count);
}

// Exactly one bit must be set: 4'b0100 gives 1, while 4'b0110 and 4'b0000 give 0. The one-bit
// unsigned result matches the Bit result rule of the table row.
ConstantValue oneHot(EvalContext &, Args, Values values, const Type &) {
  return SVInt(1, values[0].integer().isOneHot() ? 1 : 0, false);
}

// Differs from `oneHot` in also accepting a value with no bit set, so 4'b0000 gives 1 here.
ConstantValue oneHot0(EvalContext &, Args, Values values, const Type &) {
  return SVInt(1, values[0].integer().isOneHot0() ? 1 : 0, false);
}

ConstantValue isUnknown(EvalContext &, Args, Values values, const Type &) {
  return SVInt(1, values[0].integer().hasUnknown() ? 1 : 0, false);
}

/// `$signed` and `$unsigned` keep the bits and change how they are read.
ConstantValue resign(EvalContext &, Args, Values values, const Type &type) {
  // The values are read-only, so the sign flag is changed on a copy. One evaluator serves both
  // calls because the direction comes from the result type: 4'b1111 reads as -1 when that type is
  // signed and as 15 when it is not.
  SVInt v = values[0].integer();
  v.setSigned(type.isSigned());
  return v;
}

// The C math function is a template argument, so each instantiation is a plain function whose
// address fits the `Evaluator` pointer. Its parameter type also picks the double overload of names
// such as std::log. Domain errors are not intercepted: the square root of -1 folds to whatever
// std::sqrt returns, a NaN.
template <double (*Fn)(double)>
ConstantValue math1(EvalContext &, Args, Values values, const Type &) {
  return real_t(Fn(realOf(values[0])));
}

template <double (*Fn)(double, double)>
ConstantValue math2(EvalContext &, Args, Values values, const Type &) {
  return real_t(Fn(realOf(values[0]), realOf(values[1])));
}

// Copies the bit pattern instead of converting the number: 1.0 gives 64'h3FF0000000000000, not 1.
ConstantValue realToBits(EvalContext &, Args, Values values, const Type &) {
  return SVInt(64, std::bit_cast<uint64_t>(realOf(values[0])), false);
}

ConstantValue bitsToReal(EvalContext &, Args, Values values, const Type &) {
  // The argument may have any width, while the bit cast below needs exactly 64 bits.
  SVInt v = values[0].integer().resize(64);
  // Unknown bits are flattened beforehand because x and z have no counterpart in a uint64_t. If
  // the conversion still yields nothing, the pattern 0 is used, which is the real 0.0.
  std::optional<uint64_t> bits = v.flattenUnknowns().as<uint64_t>();
  return real_t(std::bit_cast<double>(bits.value_or(0)));
}

ConstantValue shortRealToBits(EvalContext &, Args, Values values,
                              const Type &) {
  // The value is narrowed to float before its bits are taken, since the pattern of a double would
  // not fit in 32 bits. 1.0 gives 32'h3F800000, and a value that float cannot hold exactly is
  // rounded first.
  return SVInt(32, std::bit_cast<uint32_t>(float(realOf(values[0]))), false);
}

ConstantValue bitsToShortReal(EvalContext &, Args, Values values,
                              const Type &) {
  SVInt v = values[0].integer().resize(32);
  std::optional<uint32_t> bits = v.flattenUnknowns().as<uint32_t>();
  return shortreal_t(std::bit_cast<float>(bits.value_or(0)));
}

// std::trunc removes the fraction toward zero before the conversion, so 2.7 gives 2 and -2.7 gives
// -2.
ConstantValue rtoi(EvalContext &, Args, Values values, const Type &type) {
  return SVInt::fromDouble(type.getBitWidth(), std::trunc(realOf(values[0])),
                           type.isSigned());
}

ConstantValue itor(EvalContext &, Args, Values values, const Type &) {
  return real_t(values[0].integer().toDouble());
}

/// The number of bits a value of `type` packs into; 0 when it has no fixed
/// size.
uint64_t bitstreamWidth(const Type &type) {
  // The canonical type looks through typedefs, so an alias measures the same as the type it names.
  const Type &canonical = type.getCanonicalType();
  if (canonical.isIntegral())
    return canonical.getBitWidth();
  if (canonical.isFloating())
    return canonical.getBitWidth();
  // Nested arrays multiply through the recursion: for `int a[2][3]` the inner array gives 32 * 3 =
  // 96 and the outer one 96 * 2 = 192.
  if (canonical.isFixedSizeUnpackedArray()) {
    const Type *element = canonical.getArrayElementType();
    return element ? bitstreamWidth(*element) *
                         canonical.getFixedRange().fullWidth()
                   : 0;
  }
  // Fields are summed without padding, so a byte followed by an int gives 8 + 32 = 40.
  if (auto *unpacked = canonical.as_if<UnpackedStructType>()) {
    uint64_t total = 0;
    for (const FieldSymbol &field : unpacked->membersOfType<FieldSymbol>())
      total += bitstreamWidth(field.getType());
    return total;
  }
  return 0;
}

// Works from the argument's type alone. A width of 0 on a non-void type means that no size is
// known from the type, and the empty value returned then leaves the call without a constant.
ConstantValue bits(EvalContext &, Args args, Values, const Type &type) {
  uint64_t width = bitstreamWidth(*args[0]->type);
  if (width == 0 && !args[0]->type->isVoid())
    return ConstantValue();
  return intResult(type, width);
}

/// The fixed dimensions of `type`, outermost first: unpacked ones, then
/// packed ones.
void fixedDimensions(const Type &type,
                     llvm::SmallVectorImpl<ConstantRange> &out,
                     bool &hasDynamic, bool unpackedOnly) {
  // Walks from the outermost type inward, one array level per turn. `logic [7:0] m [0:3]` appends
  // [0:3], then [7:0], and stops at the scalar `logic`. With `unpackedOnly` the walk ends at the
  // first packed type, leaving just [0:3].
  const Type *current = &type.getCanonicalType();
  while (current) {
    const Type &canonical = current->getCanonicalType();
    if (canonical.isUnpackedArray()) {
      // Dynamic arrays, queues and associative arrays have no range to append. They set the flag
      // instead, and since `out` then lacks a dimension, callers must test the flag before using
      // it.
      if (canonical.isFixedSizeUnpackedArray())
        out.push_back(canonical.getFixedRange());
      else
        hasDynamic = true;
    } else if (canonical.isIntegral() && !unpackedOnly) {
      // A type such as `int` is not a packed array yet has a range, so it adds one dimension,
      // [31:0]. A single-bit scalar adds none.
      if (canonical.isPackedArray() || !canonical.isScalar())
        out.push_back(canonical.getFixedRange());
      // Only packed arrays have further levels inside; any other integral type ends the walk.
      if (!canonical.isPackedArray())
        return;
    } else {
      return;
    }
    current = canonical.getArrayElementType();
  }
}

// `Which` is fixed at compile time, giving each query its own evaluator while they share the
// dimension lookup. An empty result means the call cannot be folded; an x result is a constant
// answer for a dimension out of range.
template <K Which>
ConstantValue arrayQuery(EvalContext &context, Args args, Values,
                         const Type &type) {
  llvm::SmallVector<ConstantRange, 4> dims;
  bool hasDynamic = false;
  fixedDimensions(*args[0]->type, dims, hasDynamic, false);
  // A single dynamic dimension stops the folding, even when the dimension asked for is a fixed
  // one.
  if (hasDynamic)
    return ConstantValue();
  if constexpr (Which == K::Dimensions)
    return intResult(type, dims.size());
  // Dimensions are numbered from 1, outermost first, and the first is used when the call names
  // none.
  int64_t dimension = 1;
  if (args.size() > 1) {
    // These queries are registered with `typeOnlyEval`, so the dimension number is evaluated here
    // and not taken from the values parameter. If it is not a constant integer, the call does not
    // fold.
    ConstantValue value = args[1]->eval(context);
    if (value.bad() || !value.isInteger())
      return ConstantValue();
    // A number that does not convert to int64_t becomes 0, which the range test below turns into
    // x.
    dimension = value.integer().as<int64_t>().value_or(0);
  }
  // A dimension that does not exist gives 'x.
  if (dimension < 1 || size_t(dimension) > dims.size())
    return SVInt::createFillX(type.getBitWidth(), type.isSigned());
  // For `logic [7:0] m [0:3]`, dimension 1 is [0:3] and dimension 2 is [7:0].
  ConstantRange range = dims[size_t(dimension - 1)];
  int64_t result = 0;
  switch (Which) {
  case K::Left:
    result = range.left;
    break;
  case K::Right:
    result = range.right;
    break;
  // Low and high ignore the direction of the declaration: both [7:0] and [0:7] have low 0 and high
  // 7.
  case K::Low:
    result = range.lower();
    break;
  case K::High:
    result = range.upper();
    break;
  case K::Size:
    result = int64_t(range.fullWidth());
    break;
  case K::Increment:
    // A descending range such as [7:0] gives 1 and an ascending one such as [0:3] gives -1; equal
    // bounds count as descending.
    result = range.left >= range.right ? 1 : -1;
    break;
  default:
    break;
  }
  // Bounds and the increment can be negative. The cast wraps -1 to all ones, and the signed flag
  // makes the truncated bits read as -1 again.
  return SVInt(type.getBitWidth(), uint64_t(result), true);
}

// Counts with `unpackedOnly` set, so `logic [7:0] m [0:3]` gives 1 where `$dimensions` gives 2,
// and a plain `int` gives 0.
ConstantValue unpackedDimensions(EvalContext &, Args args, Values,
                                 const Type &type) {
  llvm::SmallVector<ConstantRange, 4> dims;
  bool hasDynamic = false;
  fixedDimensions(*args[0]->type, dims, hasDynamic, true);
  if (hasDynamic)
    return ConstantValue();
  return intResult(type, dims.size());
}

ConstantValue typeName(EvalContext &, Args args, Values, const Type &) {
  return std::string(args[0]->type->toString());
}

// Looks at the value and not the type, which is why its table row is added without `typeOnlyEval`.
ConstantValue isUnbounded(EvalContext &, Args args, Values values,
                          const Type &) {
  return SVInt(1, values[0].isUnbounded() ? 1 : 0, false);
}

} // namespace

void addValueFunctions(std::vector<SubroutineSpec> &out) {
  using Res = ResultRule;
  // Rows without an evaluator, like the time and random functions here, are never folded, since
  // their results exist only while the simulation runs.
  out.push_back(function("$time", K::Time, 0, 0, {}, Res::Time));
  out.push_back(function("$stime", K::STime, 0, 0, {}, Res::Bits32));
  out.push_back(function("$realtime", K::RealTime, 0, 0, {}, Res::RealTime));
  out.push_back(function("$random", K::Random, 0, 1, {R::Seed}, Res::Int));
  out.push_back(
      function("$urandom", K::URandom, 0, 1, {R::Seed}, Res::IntUnsigned));
  out.push_back(function("$urandom_range", K::URandomRange, 1, 2,
                         {R::Integral, R::Integral}, Res::IntUnsigned));
  // The distribution functions draw from the seed variable they update
  // (IEEE 1800-2017 20.15.2); their parameters are integers.
  struct Distribution {
    std::string_view name;
    K id;
    // Excludes the seed, hence the `+ 1` in both argument limits: `$dist_uniform` takes exactly 3
    // arguments and `$dist_t` exactly 2. With one parameter the third rule is simply not reached.
    uint8_t parameters;
  };
  for (const Distribution &dist :
       {Distribution{"$dist_uniform", K::DistUniform, 2},
        Distribution{"$dist_normal", K::DistNormal, 2},
        Distribution{"$dist_exponential", K::DistExponential, 1},
        Distribution{"$dist_poisson", K::DistPoisson, 1},
        Distribution{"$dist_chi_square", K::DistChiSquare, 1},
        Distribution{"$dist_t", K::DistT, 1},
        Distribution{"$dist_erlang", K::DistErlang, 2}})
    out.push_back(function(dist.name, dist.id, dist.parameters + 1,
                           dist.parameters + 1,
                           {R::Seed, R::Integral, R::Integral}, Res::Int));

  out.push_back(
      function("$clog2", K::Clog2, 1, 1, {R::Integral}, Res::Integer, clog2));
  out.push_back(function("$countones", K::CountOnes, 1, 1, {R::Integral},
                         Res::Int, countOnes));
  // The rule is given three times and again as `rest`: the list covers the first three positions,
  // `rest` all later controls. `countBits` reads every argument as an integer, so none may be left
  // at the default.
  out.push_back(function("$countbits", K::CountBits, 2, unboundedArgs,
                         {R::Integral, R::Integral, R::Integral}, Res::Int,
                         countBits, R::Integral));
  out.push_back(
      function("$onehot", K::OneHot, 1, 1, {R::Integral}, Res::Bit, oneHot));
  out.push_back(
      function("$onehot0", K::OneHot0, 1, 1, {R::Integral}, Res::Bit, oneHot0));
  out.push_back(function("$isunknown", K::IsUnknown, 1, 1, {R::Integral},
                         Res::Bit, isUnknown));
  // `$signed` and `$unsigned` share `resign`; the result rule alone decides which signedness it
  // applies.
  out.push_back(function("$signed", K::Signed, 1, 1, {R::Integral},
                         Res::SignedArg0, resign));
  out.push_back(function("$unsigned", K::Unsigned, 1, 1, {R::Integral},
                         Res::UnsignedArg0, resign));

  struct Math1 {
    std::string_view name;
    K id;
    Evaluator eval;
  };
  const Math1 unary[] = {
      {"$ln", K::Ln, math1<std::log>},
      {"$log10", K::Log10, math1<std::log10>},
      {"$exp", K::Exp, math1<std::exp>},
      {"$sqrt", K::Sqrt, math1<std::sqrt>},
      {"$floor", K::Floor, math1<std::floor>},
      {"$ceil", K::Ceil, math1<std::ceil>},
      {"$sin", K::Sin, math1<std::sin>},
      {"$cos", K::Cos, math1<std::cos>},
      {"$tan", K::Tan, math1<std::tan>},
      {"$asin", K::Asin, math1<std::asin>},
      {"$acos", K::Acos, math1<std::acos>},
      {"$atan", K::Atan, math1<std::atan>},
      {"$sinh", K::Sinh, math1<std::sinh>},
      {"$cosh", K::Cosh, math1<std::cosh>},
      {"$tanh", K::Tanh, math1<std::tanh>},
      {"$asinh", K::Asinh, math1<std::asinh>},
      {"$acosh", K::Acosh, math1<std::acosh>},
      {"$atanh", K::Atanh, math1<std::atanh>},
  };
  // The Real rule converts the argument, so integral operands such as the 4 in `$sqrt(4)` are
  // accepted.
  for (const Math1 &m : unary)
    out.push_back(function(m.name, m.id, 1, 1, {R::Real}, Res::Real, m.eval));
  out.push_back(function("$pow", K::Pow, 2, 2, {R::Real, R::Real}, Res::Real,
                         math2<std::pow>));
  out.push_back(function("$atan2", K::Atan2, 2, 2, {R::Real, R::Real},
                         Res::Real, math2<std::atan2>));
  out.push_back(function("$hypot", K::Hypot, 2, 2, {R::Real, R::Real},
                         Res::Real, math2<std::hypot>));

  out.push_back(function("$realtobits", K::RealToBits, 1, 1, {R::Real},
                         Res::Bits64, realToBits));
  out.push_back(function("$bitstoreal", K::BitsToReal, 1, 1, {R::Integral},
                         Res::Real, bitsToReal));
  out.push_back(function("$shortrealtobits", K::ShortRealToBits, 1, 1,
                         {R::Real}, Res::Bits32, shortRealToBits));
  out.push_back(function("$bitstoshortreal", K::BitsToShortReal, 1, 1,
                         {R::Integral}, Res::ShortReal, bitsToShortReal));
  // Numeric lets the argument through in its own type; `realOf` handles each numeric kind.
  out.push_back(
      function("$rtoi", K::RToI, 1, 1, {R::Numeric}, Res::Integer, rtoi));
  // Must stay Integral, because `itor` reads the value as an integer without testing its kind.
  out.push_back(
      function("$itor", K::IToR, 1, 1, {R::Integral}, Res::Real, itor));
  // The call writes its first argument, so it has no evaluator.
  out.push_back(
      function("$cast", K::Cast, 2, 2, {R::Output, R::Any}, Res::Int));

  // Shared shape of the type queries: argument 0 supplies only its type, and argument 1, where
  // `maxArgs` allows it, is the dimension.
  auto query = [&](std::string_view name, K id, uint8_t maxArgs, Res result,
                   Evaluator eval) {
    SubroutineSpec spec = function(name, id, 1, maxArgs,
                                   {R::TypeOnly, R::Integral}, result, eval);
    // Lets `$bits(v)` fold for a variable `v` whose value is not constant.
    spec.typeOnlyEval = true;
    out.push_back(spec);
  };
  query("$bits", K::Bits, 1, Res::Int, bits);
  query("$left", K::Left, 2, Res::Integer, arrayQuery<K::Left>);
  query("$right", K::Right, 2, Res::Integer, arrayQuery<K::Right>);
  query("$low", K::Low, 2, Res::Integer, arrayQuery<K::Low>);
  query("$high", K::High, 2, Res::Integer, arrayQuery<K::High>);
  query("$size", K::Size, 2, Res::Integer, arrayQuery<K::Size>);
  query("$increment", K::Increment, 2, Res::Integer, arrayQuery<K::Increment>);
  query("$dimensions", K::Dimensions, 1, Res::Integer,
        arrayQuery<K::Dimensions>);
  query("$unpacked_dimensions", K::UnpackedDimensions, 1, Res::Integer,
        unpackedDimensions);
  query("$typename", K::TypeName, 1, Res::String, typeName);
  out.push_back(function("$isunbounded", K::IsUnbounded, 1, 1, {R::Any},
                         Res::Bit, isUnbounded));

  // The plusargs functions depend on the command line of the simulation run, so neither has an
  // evaluator.
  out.push_back(
      function("$test$plusargs", K::TestPlusArgs, 1, 1, {R::String}, Res::Int));
  out.push_back(function("$value$plusargs", K::ValuePlusArgs, 2, 2,
                         {R::String, R::Output}, Res::Int));
}

} // namespace slang::ast
