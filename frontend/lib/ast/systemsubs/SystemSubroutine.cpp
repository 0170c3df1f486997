//===- SystemSubroutine.cpp - Registry and table-driven checks ------------===//

#include "SystemSubroutineSupport.h"

#include "slang/ast/ASTContext.h"
#include "slang/ast/AllExpressions.h"
#include "slang/ast/AllSymbols.h"
#include "slang/ast/Compilation.h"
#include "slang/ast/EvalContext.h"
#include "slang/ast/expressions/AssignmentExpressions.h"
#include "slang/ast/types/AllTypes.h"
#include "slang/syntax/AllSyntax.h"

#include "../binding/HierarchicalNames.h"

#include "llvm/ADT/StringMap.h"

namespace slang::ast {

SLANG_DEFINE_ENUM_TO_STRING(KnownSystemName, SLANG_KNOWN_SYSTEM_NAMES)

namespace {

/// Every system subroutine, built once; the registry never changes after
/// construction, so compilations share it.
class Registry {
public:
  Registry() {
    // The specs are collected first and then indexed, methods by object kind and name, the rest by
    // name alone. If two specs share a key, the later one replaces the earlier in the map, so the
    // order of these calls matters for duplicates.
    std::vector<SubroutineSpec> specs;
    addDisplayTasks(specs);
    addValueFunctions(specs);
    addUtilityTasks(specs);
    addSampledValueFunctions(specs);
    addAssertionControlTasks(specs);
    addBuiltInMethods(specs);
    addCoverageFunctions(specs);
    for (const SubroutineSpec &spec : specs) {
      // The maps keep raw pointers. They stay valid while `all` grows because the vector moves the
      // `unique_ptr`s, not the objects they own.
      auto &entry = all.emplace_back(std::make_unique<TableSubroutine>(spec));
      if (spec.object)
        methods[methodKey(*spec.object, spec.name)] = entry.get();
      else
        byName[spec.name] = entry.get();
    }
  }

  const SystemSubroutine *find(std::string_view name) const {
    auto it = byName.find(name);
    return it == byName.end() ? nullptr : it->second;
  }
  const SystemSubroutine *findMethod(MethodObjectKind kind,
                                     std::string_view name) const {
    auto it = methods.find(methodKey(kind, name));
    return it == methods.end() ? nullptr : it->second;
  }

private:
  // Prefixes the name with one character for the object kind, so kind 2 and `size` give `2size`.
  // Methods of the same name on different kinds therefore stay apart.
  static std::string methodKey(MethodObjectKind kind, std::string_view name) {
    return std::string(1, char('0' + int(kind))) + std::string(name);
  }

  std::vector<std::unique_ptr<TableSubroutine>> all;
  llvm::StringMap<const SystemSubroutine *> byName;
  llvm::StringMap<const SystemSubroutine *> methods;
};

const Registry &registry() {
  // A function-local static is built on first use, and C++ guarantees that concurrent first calls
  // construct it once.
  static const Registry instance;
  return instance;
}

} // namespace

const SystemSubroutine *SystemSubroutine::find(std::string_view name) {
  return registry().find(name);
}

const SystemSubroutine *SystemSubroutine::findMethod(MethodObjectKind kind,
                                                     std::string_view name) {
  return registry().findMethod(kind, name);
}

// Default binding is self-determined and ignores the position; subclasses override it when an
// argument's position matters.
const Expression &
SystemSubroutine::bindArgument(size_t, const syntax::ExpressionSyntax &syntax,
                               const ASTContext &context) const {
  return Expression::bind(syntax, context);
}

ConstantValue
SystemSubroutine::eval(EvalContext &context, Args, SourceRange range,
                       const CallExpression::SystemCallInfo &) const {
  // A subroutine is not constant unless a subclass overrides this.
  return notConstant(context, range);
}

bool SystemSubroutine::checkArgCount(const ASTContext &context, Args args,
                                     SourceRange range, size_t minArgs,
                                     size_t maxArgs) const {
  // Methods count their arguments without the object.
  size_t offset = isMethod ? 1 : 0;
  // For a method `args` must include the object, otherwise the subtraction wraps. `q.push_back(x)`
  // arrives as two arguments and counts as one.
  size_t count = args.size() - offset;
  if (count < minArgs) {
    context.addDiag(diag::TooFewArguments, range)
        << name << uint64_t(minArgs) << uint64_t(count);
    return false;
  }
  if (count > maxArgs) {
    context.addDiag(diag::TooManyArguments, range)
        << name << uint64_t(maxArgs) << uint64_t(count);
    return false;
  }
  return true;
}

ConstantValue SystemSubroutine::notConstant(EvalContext &context,
                                            SourceRange range) const {
  // Reports and returns an empty value, which callers pass on as the failed result.
  context.addDiag(diag::ExpressionNotConstant, range);
  return ConstantValue();
}

// Only a plain name is looked up further: it must refer to a variable, so a parameter is refused.
// Selects, member accesses, concatenations and hierarchical names are accepted by their expression
// kind alone.
bool isAssignable(const Expression &expr) {
  switch (expr.kind) {
  case ExpressionKind::NamedValue: {
    const ValueSymbol &symbol = expr.as<NamedValueExpression>().symbol;
    return VariableSymbol::isKind(symbol.kind);
  }
  case ExpressionKind::HierarchicalValue:
  case ExpressionKind::ElementSelect:
  case ExpressionKind::RangeSelect:
  case ExpressionKind::MemberAccess:
  case ExpressionKind::Concatenation:
  case ExpressionKind::Streaming:
    return true;
  default:
    return false;
  }
}

TableSubroutine::TableSubroutine(const SubroutineSpec &spec)
    : SystemSubroutine(spec.name, spec.id, spec.kind), spec(spec) {
  // `isMethod` shifts argument positions by one throughout this class, since argument 0 is then
  // the object.
  isMethod = spec.object.has_value();
  allowsIterator = spec.iterator;
}

const Expression &
TableSubroutine::bindArgument(size_t index,
                              const syntax::ExpressionSyntax &syntax,
                              const ASTContext &context) const {
  Compilation &comp = context.getCompilation();
  // Rules are numbered without the object. For a method `index` must therefore start at 1; 0 would
  // wrap around.
  ArgRule rule = ruleFor(isMethod ? index - 1 : index);
  // Assertion targets and scopes are resolved before ordinary binding, because the names they use
  // need not denote values.
  if (rule == ArgRule::AssertionTarget)
    return bindAssertionTarget(syntax, context);
  // A scope is wrapped in a void-typed expression, which `checkArguments` recognises by its kind.
  // When no scope is found, the syntax is bound as a normal expression below.
  if (rule == ArgRule::ScopeOrValue)
    if (const Symbol *scope = findHierarchicalScope(syntax, context))
      return comp.emplace<ArbitrarySymbolExpression>(comp.getVoidType(), *scope,
                                                     syntax.sourceRange());
  // The extra flag lets a data type such as `int` stand where an expression is expected.
  const Expression &expr =
      rule == ArgRule::TypeOnly
          ? Expression::bind(
                syntax, ASTContext(context.scope, context.lookupLocation,
                                   context.flags | ASTFlags::AllowDataType))
          : Expression::bind(syntax, context);
  if (expr.bad())
    return expr;
  switch (rule) {
  case ArgRule::Output:
  case ArgRule::Inout:
  case ArgRule::MemoryInout:
  case ArgRule::Seed:
    // The invalid expression returned here is bad, so `checkArguments` stops at it without a
    // second diagnostic.
    if (!isAssignable(expr)) {
      context.addDiag(diag::ArgumentNotLValue, expr.sourceRange)
          << uint64_t(index + 1) << name;
      return comp.emplace<InvalidExpression>(&expr, comp.getErrorType());
    }
    // The other rules in this group also read the actual, so it is passed on as the plain
    // expression.
    if (rule != ArgRule::Output)
      return expr;
    // The call produces the value; the actual receives it.
    return comp.emplace<AssignmentExpression>(
        *expr.type, expr,
        comp.emplace<EmptyArgumentExpression>(*expr.type, expr.sourceRange),
        false, expr.sourceRange);
  case ArgRule::Real:
    // Only integral numbers are converted. Anything non-numeric is left as it is for
    // `checkArguments` to reject.
    if (expr.type->isNumeric() && !expr.type->isFloating())
      return ConversionExpression::convert(comp, comp.getRealType(),
                                           ConversionKind::Implicit, expr);
    return expr;
  default:
    return expr;
  }
}

// Null means that the type cannot be derived from the arguments. `checkArguments` turns that into
// the error type and `eval` into a non-constant result, so new callers must handle it too.
const Type *TableSubroutine::resultType(Compilation &comp, Args args) const {
  const Type *arg0 = args.empty() ? nullptr : args[0]->type;
  switch (spec.result) {
  case ResultRule::Void:
    return &comp.getVoidType();
  case ResultRule::Int:
    return &comp.getIntType();
  case ResultRule::IntUnsigned:
    return &comp.getPredefinedType(PredefinedIntegerType::Int, false);
  case ResultRule::Integer:
    return &comp.getIntegerType();
  case ResultRule::Bit:
    return &comp.getBitType();
  case ResultRule::Real:
  case ResultRule::RealTime:
    return &comp.getRealType();
  case ResultRule::ShortReal:
    return &comp.getShortRealType();
  case ResultRule::Time:
    return &comp.getTimeType();
  case ResultRule::String:
    return &comp.getStringType();
  case ResultRule::Bits64:
    return &comp.getType(64, false, false);
  case ResultRule::Bits32:
    return &comp.getType(32, false, false);
  case ResultRule::Byte:
    return &comp.getPredefinedType(PredefinedIntegerType::Byte);
  case ResultRule::Arg0:
    return arg0;
  case ResultRule::SignedArg0:
  case ResultRule::UnsignedArg0: {
    // Only the signedness changes; width and four-state property are kept. An unsigned 8-bit
    // `logic` vector becomes a signed one under `SignedArg0`, while a real keeps its type.
    if (!arg0 || !arg0->isIntegral())
      return arg0;
    return &comp.getType(arg0->getBitWidth(),
                         spec.result == ResultRule::SignedArg0,
                         arg0->isFourState());
  }
  case ResultRule::Element:
    return arg0 ? arg0->getCanonicalType().getArrayElementType() : nullptr;
  case ResultRule::Index:
    return arg0 ? arg0->getCanonicalType().getAssociativeIndexType() : nullptr;
  case ResultRule::QueueOfElement:
  case ResultRule::QueueOfIndex: {
    if (!arg0)
      return nullptr;
    const Type &object = arg0->getCanonicalType();
    const Type *element = spec.result == ResultRule::QueueOfElement
                              ? object.getArrayElementType()
                              : object.getAssociativeIndexType();
    // Arrays without an associative index type are indexed by `int`, so their index queues hold
    // `int`.
    if (!element)
      element = &comp.getIntType();
    return &comp.getQueueType(*element, 0);
  }
  case ResultRule::IteratorIndex: {
    // The first argument must name an iterator whose iterated type is known. Iterating over an
    // array indexed by `string` gives `string`; over a queue it gives `int`.
    auto *named =
        args.empty() ? nullptr : args[0]->as_if<NamedValueExpression>();
    auto *iter = named ? named->symbol.as_if<IteratorSymbol>() : nullptr;
    if (!iter || !iter->iteratedType)
      return nullptr;
    const Type *index =
        iter->iteratedType->getCanonicalType().getAssociativeIndexType();
    return index ? index : &comp.getIntType();
  }
  }
  return nullptr;
}

// The first failing step returns the error type. The order matters: `extraCheck` and `resultType`
// run once the count has been checked and no argument is bad.
const Type &TableSubroutine::checkArguments(const ASTContext &context,
                                            Args args, SourceRange range,
                                            const Expression *iterExpr) const {
  Compilation &comp = context.getCompilation();
  if (iterExpr && !spec.iterator) {
    context.addDiag(diag::IteratorNotAllowed, iterExpr->sourceRange) << name;
    return comp.getErrorType();
  }
  // The stored limit is a small integer with a sentinel for no limit. Widening the sentinel to
  // `SIZE_MAX` keeps the count check from treating it as a real maximum.
  size_t maxArgs = spec.maxArgs == unboundedArgs ? SIZE_MAX : spec.maxArgs;
  if (!checkArgCount(context, args, range, spec.minArgs, maxArgs))
    return comp.getErrorType();

  size_t offset = isMethod ? 1 : 0;
  for (size_t i = offset; i < args.size(); ++i) {
    const Expression &arg = *args[i];
    if (arg.bad())
      return comp.getErrorType();
    size_t position = i - offset;
    if (arg.kind == ExpressionKind::EmptyArgument) {
      // Empty format arguments are legal, as in `$display(a, , b)`.
      if (spec.formatFrom != noFormat && position >= spec.formatFrom)
        continue;
      // The bound keeps the shift within the eight positions the mask describes; later positions
      // cannot be left empty. For `$past` the mask 0b0110 admits empty arguments at positions 1
      // and 2.
      if (position < 8 && (spec.omittable >> position) & 1)
        continue;
      // A left-out argument has no text of its own to point at.
      context.addDiag(diag::EmptyArgumentNotAllowed,
                      arg.sourceRange.start().valid() ? arg.sourceRange : range)
          << uint64_t(i + 1) << name;
      return comp.getErrorType();
    }
    // Format arguments are judged by their specifiers after the loop, not by position rules.
    if (spec.formatFrom != noFormat && position >= spec.formatFrom)
      continue;
    const Type &type = arg.type->getCanonicalType();
    bool ok = true;
    switch (ruleFor(position)) {
    case ArgRule::Integral:
    case ArgRule::Seed:
      ok = type.isIntegral();
      break;
    case ArgRule::Numeric:
    case ArgRule::Real:
      ok = type.isNumeric();
      break;
    case ArgRule::String:
      // Integral values are accepted because packed bits can carry characters in SystemVerilog.
      ok = type.isString() || type.isIntegral();
      break;
    case ArgRule::Event:
      ok = type.isEvent();
      break;
    case ArgRule::Any:
      // A clocking event is admitted by its kind, whatever its type.
      ok = !type.isVoid() || arg.kind == ExpressionKind::ClockingEvent;
      break;
    case ArgRule::Output:
    case ArgRule::Inout:
    case ArgRule::TypeOnly:
      // An output arrives wrapped in an assignment that has the actual's own type, so this tests
      // the actual.
      ok = !type.isVoid();
      break;
    case ArgRule::ScopeOrValue:
      ok = !type.isVoid() || arg.kind == ExpressionKind::ArbitrarySymbol;
      break;
    case ArgRule::Memory:
    case ArgRule::MemoryInout:
      ok = type.isUnpackedArray();
      break;
    case ArgRule::AssertionTarget:
      break;
    }
    if (!ok) {
      context.addDiag(diag::BadSystemArgument, arg.sourceRange)
          << arg.type->toString() << name;
      return comp.getErrorType();
    }
  }

  // The offset is added because `args` still contains the object here.
  if (spec.formatFrom != noFormat &&
      !checkFormatArguments(context, args, offset + spec.formatFrom, name,
                            spec.strictFormat))
    return comp.getErrorType();

  // The check receives the arguments without the object, so its indexes match the rule positions.
  if (spec.extraCheck && !spec.extraCheck(context, args.subspan(offset), range))
    return comp.getErrorType();

  const Type *result = resultType(comp, args);
  return result ? *result : comp.getErrorType();
}

// Evaluates the arguments in order and hands their values to the table's evaluator together with
// the result type.
ConstantValue
TableSubroutine::eval(EvalContext &context, Args args, SourceRange range,
                      const CallExpression::SystemCallInfo &) const {
  if (!spec.evaluator)
    return notConstant(context, range);
  std::vector<ConstantValue> values;
  // With `typeOnlyEval` the arguments are never evaluated, so `values` stays empty and the
  // evaluator must work from `args`.
  if (!spec.typeOnlyEval) {
    values.reserve(args.size());
    for (const Expression *arg : args) {
      values.push_back(arg->eval(context));
      // Stops at the first argument that fails, without adding a diagnostic for the call itself.
      if (values.back().bad())
        return ConstantValue();
    }
  }
  const Type *result = resultType(context.getCompilation(), args);
  if (!result)
    return notConstant(context, range);
  ConstantValue value = spec.evaluator(context, args, values, *result);
  // An evaluator signals failure by returning a bad value; the diagnostic for the whole call is
  // added here.
  if (value.bad())
    context.addDiag(diag::ExpressionNotConstant, range);
  return value;
}

} // namespace slang::ast
