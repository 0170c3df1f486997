//===- SystemSubroutine.h - System tasks, functions and methods -*- C++ -*-===//
//
// Every `$name` subroutine and every built-in method of strings, enums,
// arrays, queues and events is a `SystemSubroutine`: it checks its
// arguments, gives the call's type and, where the language allows, folds
// constant calls. Built-in methods take their object as argument 0.
//
//===----------------------------------------------------------------------===//

#ifndef SLANG_AST_SYSTEMSUBROUTINE_H
#define SLANG_AST_SYSTEMSUBROUTINE_H

#include "slang/ast/EnumMacros.h"
#include "slang/ast/SemanticFacts.h"
#include "slang/ast/expressions/CallExpression.h"
#include "slang/numeric/ConstantValue.h"

#include <cstdint>
#include <span>
#include <string_view>

namespace slang::syntax {
struct ExpressionSyntax;
} // namespace slang::syntax

namespace slang::ast {

class ASTContext;
class Compilation;
class EvalContext;
class Expression;
class Type;

// clang-format off
#define SLANG_KNOWN_SYSTEM_NAMES(x)                                            \
  x(Unknown)                                                                   \
  x(Display) x(DisplayB) x(DisplayO) x(DisplayH)                               \
  x(Write) x(WriteB) x(WriteO) x(WriteH)                                       \
  x(FDisplay) x(FDisplayB) x(FDisplayO) x(FDisplayH)                           \
  x(FWrite) x(FWriteB) x(FWriteO) x(FWriteH)                                   \
  x(SWrite) x(SWriteB) x(SWriteO) x(SWriteH)                                   \
  x(SFormat) x(SFormatF)                                                       \
  x(Strobe) x(StrobeB) x(StrobeO) x(StrobeH)                                   \
  x(FStrobe) x(FStrobeB) x(FStrobeO) x(FStrobeH)                               \
  x(Monitor) x(MonitorB) x(MonitorO) x(MonitorH)                               \
  x(FMonitor) x(FMonitorB) x(FMonitorO) x(FMonitorH)                           \
  x(MonitorOn) x(MonitorOff)                                                   \
  x(Info) x(Warning) x(Error) x(Fatal)                                         \
  x(Finish) x(Stop) x(Exit)                                                    \
  x(FOpen) x(FClose) x(FFlush) x(FGetC) x(FGetS) x(FEof) x(FError)            \
  x(UngetC) x(FScanf) x(SScanf) x(FRead) x(FSeek) x(FTell) x(Rewind)           \
  x(ReadMemB) x(ReadMemH) x(WriteMemB) x(WriteMemH)                            \
  x(Time) x(STime) x(RealTime) x(PrintTimeScale) x(TimeFormat)                 \
  x(Random) x(URandom) x(URandomRange)                                         \
  x(DistUniform) x(DistNormal) x(DistExponential) x(DistPoisson)               \
  x(DistChiSquare) x(DistT) x(DistErlang)                                      \
  x(Clog2) x(CountOnes) x(CountBits) x(OneHot) x(OneHot0) x(IsUnknown)         \
  x(Signed) x(Unsigned)                                                        \
  x(Ln) x(Log10) x(Exp) x(Sqrt) x(Pow) x(Floor) x(Ceil) x(Sin) x(Cos) x(Tan)   \
  x(Asin) x(Acos) x(Atan) x(Atan2) x(Hypot) x(Sinh) x(Cosh) x(Tanh) x(Asinh)   \
  x(Acosh) x(Atanh)                                                            \
  x(RealToBits) x(BitsToReal) x(ShortRealToBits) x(BitsToShortReal)           \
  x(RToI) x(IToR) x(Cast)                                                      \
  x(Bits) x(Left) x(Right) x(Low) x(High) x(Size) x(Increment)                 \
  x(Dimensions) x(UnpackedDimensions) x(TypeName) x(IsUnbounded)              \
  x(Rose) x(Fell) x(Stable) x(Changed) x(Sampled) x(Past)                      \
  x(TestPlusArgs) x(ValuePlusArgs)                                             \
  x(AssertOn) x(AssertOff) x(AssertKill) x(AssertControl) x(AssertPassOn)     \
  x(AssertPassOff) x(AssertFailOn) x(AssertFailOff) x(AssertNonvacuousOn)      \
  x(AssertVacuousOff)                                                          \
  x(QInitialize) x(QAdd) x(QRemove) x(QFull) x(QExam)                         \
  x(PlaTask) x(System) x(StackTrace) x(GetInitialRandomSeed)                   \
  x(DumpFile) x(DumpVars) x(DumpOn) x(DumpOff) x(DumpAll) x(DumpLimit)         \
  x(DumpFlush) x(DumpPorts) x(DumpPortsOn) x(DumpPortsOff) x(DumpPortsAll)     \
  x(DumpPortsLimit) x(DumpPortsFlush) x(SdfAnnotate) x(IteratorIndex)         \
  x(Len) x(Putc) x(Getc) x(ToUpper) x(ToLower) x(Compare) x(ICompare)          \
  x(Substr) x(AtoI) x(AtoHex) x(AtoOct) x(AtoBin) x(AtoReal) x(IToA)           \
  x(HexToA) x(OctToA) x(BinToA) x(RealToA)                                     \
  x(EnumFirst) x(EnumLast) x(EnumNext) x(EnumPrev) x(EnumNum) x(EnumName)      \
  x(ArraySize) x(ArrayDelete) x(AssocNum) x(AssocExists) x(AssocFirst)         \
  x(AssocLast) x(AssocNext) x(AssocPrev) x(AssocSize) x(AssocDelete)           \
  x(QueueSize) x(QueueDelete) x(QueueInsert) x(QueuePopFront)                  \
  x(QueuePopBack) x(QueuePushFront) x(QueuePushBack)                           \
  x(ArraySum) x(ArrayProduct) x(ArrayAnd) x(ArrayOr) x(ArrayXor)               \
  x(ArrayReverse) x(ArraySort) x(ArrayRSort) x(ArrayShuffle)                   \
  x(ArrayFind) x(ArrayFindIndex) x(ArrayFindFirst) x(ArrayFindFirstIndex)      \
  x(ArrayFindLast) x(ArrayFindLastIndex) x(ArrayMin) x(ArrayMax)               \
  x(ArrayUnique) x(ArrayUniqueIndex) x(Triggered) x(CovergroupSample)         \
  x(Matched) x(PastGclk) x(RoseGclk) x(FellGclk) x(StableGclk)               \
  x(ChangedGclk) x(FutureGclk) x(RisingGclk) x(FallingGclk) x(SteadyGclk)      \
  x(ChangingGclk)                                                              \
  x(GetCoverage) x(GetInstCoverage) x(CovergroupStart) x(CovergroupStop)       \
  x(RandMode)                                                                  \
  x(GetCoverageTotal) x(SetCoverageDbName) x(LoadCoverageDb)                  \
  x(CoverageControl) x(CoverageGetMax) x(CoverageGet) x(CoverageMerge)         \
  x(CoverageSave) x(CovergroupSetInstName)                                     \
  x(ConstraintMode) x(Randomize) x(ScopeRandomize)
// clang-format on

/// Identifies each system subroutine and built-in method independently of
/// its spelling.
enum class KnownSystemName : uint16_t {
  SLANG_KNOWN_SYSTEM_NAMES(SLANG_ENUMERATOR)
};
std::string_view toString(KnownSystemName name);

/// The kinds of objects whose built-in methods are looked up by name.
enum class MethodObjectKind : uint8_t {
  String,
  Enum,
  FixedArray,
  DynamicArray,
  AssociativeArray,
  Queue,
  Event,
  Covergroup,
  /// A coverpoint or cross of a covergroup instance, `cg.cp`.
  CoverageItem,
  Sequence,
  /// The `item` of an array method's `with` clause.
  Iterator,
};

class SystemSubroutine {
public:
  using Args = std::span<const Expression *const>;

  std::string_view name;
  KnownSystemName knownNameId;
  SubroutineKind kind;
  /// Built-in methods are called on an object, their argument 0.
  bool isMethod = false;
  /// A method whose call may carry a `with (...)` iterator expression.
  bool allowsIterator = false;

  SystemSubroutine(const SystemSubroutine &) = delete;
  SystemSubroutine &operator=(const SystemSubroutine &) = delete;
  virtual ~SystemSubroutine() = default;

  /// Binds the argument at `index`; arguments written to become
  /// assignments whose left side is the actual.
  virtual const Expression &bindArgument(size_t index,
                                         const syntax::ExpressionSyntax &syntax,
                                         const ASTContext &context) const;

  /// Checks the bound arguments and gives the call's type; the error type
  /// after reporting an error.
  virtual const Type &checkArguments(const ASTContext &context, Args args,
                                     SourceRange range,
                                     const Expression *iterExpr) const = 0;

  /// Folds a call with constant arguments; empty (with a diagnostic in
  /// `context`) when the call is not constant.
  virtual ConstantValue eval(EvalContext &context, Args args, SourceRange range,
                             const CallExpression::SystemCallInfo &info) const;

  /// The system subroutine named `name` (with its `$`); null when none.
  static const SystemSubroutine *find(std::string_view name);
  /// The built-in method `name` of objects of `objectKind`; null when none.
  static const SystemSubroutine *findMethod(MethodObjectKind objectKind,
                                            std::string_view name);

protected:
  SystemSubroutine(std::string_view name, KnownSystemName knownNameId,
                   SubroutineKind kind)
      : name(name), knownNameId(knownNameId), kind(kind) {}

  /// Reports a wrong number of arguments; false when the count is wrong.
  bool checkArgCount(const ASTContext &context, Args args, SourceRange range,
                     size_t minArgs, size_t maxArgs) const;
  /// Reports a call that cannot be folded.
  ConstantValue notConstant(EvalContext &context, SourceRange range) const;
};

} // namespace slang::ast

#endif // SLANG_AST_SYSTEMSUBROUTINE_H
