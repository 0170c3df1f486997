//===- SystemSubroutineSupport.h - Shared argument checks -------*- C++ -*-===//

#ifndef SLANG_LIB_AST_SYSTEMSUBS_SYSTEMSUBROUTINESUPPORT_H
#define SLANG_LIB_AST_SYSTEMSUBS_SYSTEMSUBROUTINESUPPORT_H

#include "slang/ast/SystemSubroutine.h"

#include <memory>
#include <optional>
#include <vector>

namespace slang::ast {

/// Whether `expr` names storage a call may write.
bool isAssignable(const Expression &expr);

/// Checks the arguments of a display-family call from `first` on: each
/// string literal is a format whose specifiers take the arguments after it.
/// `strict` calls (`$sformatf`, `$sformat`) have one format and reject extra
/// arguments. False after reporting an error.
bool checkFormatArguments(const ASTContext &context,
                          SystemSubroutine::Args args, size_t first,
                          std::string_view name, bool strict);

/// What an argument position accepts.
enum class ArgRule : uint8_t {
  /// Any value.
  Any,
  Integral,
  Numeric,
  /// A numeric value, converted to `real`.
  Real,
  /// A string, or an integral value holding characters.
  String,
  /// A variable the call writes; bound as an assignment to it.
  Output,
  /// A variable the call reads and writes.
  Inout,
  /// An integral variable the call reads and writes: a random seed.
  Seed,
  Event,
  /// Any value, of which only the type is used.
  TypeOnly,
  /// A module, instance, scope or assertion that assertion control tasks
  /// act on.
  AssertionTarget,
  /// An unpacked array the call reads, as `$writememh` does.
  Memory,
  /// An unpacked array variable the call writes, as `$readmemh` does.
  MemoryInout,
  /// An instance, generate block or other scope of the hierarchy named by
  /// its path, or a value.
  ScopeOrValue,
};

/// How the call's type follows from its arguments.
enum class ResultRule : uint8_t {
  Void,
  Int,
  IntUnsigned,
  Integer,
  Bit,
  Real,
  ShortReal,
  Time,
  RealTime,
  String,
  Bits64,
  Bits32,
  Byte,
  /// The type of argument 0 (`$sampled`, `$past`, `pop_front` of a queue
  /// gives the element: see `Element`).
  Arg0,
  SignedArg0,
  UnsignedArg0,
  /// The element type of the object (argument 0).
  Element,
  /// The index type of an associative object.
  Index,
  /// A queue of the object's elements (array locator methods).
  QueueOfElement,
  /// A queue of indices of the object (the `_index` locator methods).
  QueueOfIndex,
  /// The index type of the array an iterator (argument 0) walks.
  IteratorIndex,
};

using Evaluator = ConstantValue (*)(EvalContext &context,
                                    SystemSubroutine::Args args,
                                    std::span<const ConstantValue> values,
                                    const Type &resultType);

/// A check of its own that a subroutine makes once its arguments passed
/// the table's rules; false when it reported an error.
using ArgumentCheck = bool (*)(const ASTContext &context,
                               SystemSubroutine::Args args, SourceRange range);

constexpr uint8_t unboundedArgs = 255;
constexpr uint8_t noFormat = 255;

/// Everything that distinguishes one table-driven system subroutine.
struct SubroutineSpec {
  std::string_view name;
  KnownSystemName id;
  SubroutineKind kind;
  uint8_t minArgs;
  uint8_t maxArgs;
  /// Rules of the first three positions; later ones use `rest`.
  ArgRule rules[3];
  ArgRule rest;
  ResultRule result;
  /// Folds constant calls; null for calls that are never constant.
  Evaluator evaluator = nullptr;
  /// The evaluator reads only the arguments' types, not their values.
  bool typeOnlyEval = false;
  /// Position of the first format argument of display-family calls.
  uint8_t formatFrom = noFormat;
  bool strictFormat = false;
  /// Set for built-in methods: the kind of their object.
  std::optional<MethodObjectKind> object;
  bool iterator = false;
  /// Bit i set: argument i may be left out, as in `$past(a, , , @clk)`.
  uint8_t omittable = 0;
  ArgumentCheck extraCheck = nullptr;
};

/// A system subroutine described by a `SubroutineSpec`.
class TableSubroutine : public SystemSubroutine {
public:
  explicit TableSubroutine(const SubroutineSpec &spec);

  const Expression &bindArgument(size_t index,
                                 const syntax::ExpressionSyntax &syntax,
                                 const ASTContext &context) const override;
  const Type &checkArguments(const ASTContext &context, Args args,
                             SourceRange range,
                             const Expression *iterExpr) const override;
  ConstantValue eval(EvalContext &context, Args args, SourceRange range,
                     const CallExpression::SystemCallInfo &info) const override;

  const SubroutineSpec spec;

private:
  ArgRule ruleFor(size_t index) const {
    return index < 3 ? spec.rules[index] : spec.rest;
  }
  const Type *resultType(Compilation &comp, Args args) const;
};

/// Adds `$asserton`, `$assertoff`, `$assertcontrol` and the other
/// assertion control tasks.
void addAssertionControlTasks(std::vector<SubroutineSpec> &out);
/// Binds an argument naming what an assertion control task acts on.
const Expression &bindAssertionTarget(const syntax::ExpressionSyntax &syntax,
                                      const ASTContext &context);
/// Adds the display, file, severity and simulation-control tasks.
void addDisplayTasks(std::vector<SubroutineSpec> &out);
/// Adds `$sampled`, `$rose`, `$past` and the other sampled-value functions,
/// with their global-clock forms.
void addSampledValueFunctions(std::vector<SubroutineSpec> &out);
/// Adds the math, conversion, query, time and random functions.
void addValueFunctions(std::vector<SubroutineSpec> &out);
/// Adds the VCD dump, stochastic queue, PLA and other utility tasks and
/// functions.
void addUtilityTasks(std::vector<SubroutineSpec> &out);
/// Adds the built-in methods of strings, enums, arrays and events.
void addBuiltInMethods(std::vector<SubroutineSpec> &out);
/// Adds the coverage database functions and coverage methods.
void addCoverageFunctions(std::vector<SubroutineSpec> &out);

} // namespace slang::ast

#endif // SLANG_LIB_AST_SYSTEMSUBS_SYSTEMSUBROUTINESUPPORT_H
