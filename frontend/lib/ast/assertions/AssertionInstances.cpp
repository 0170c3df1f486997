//===- AssertionInstances.cpp - Expanding named sequences and lets --------===//
//
// A use of a named sequence, property or `let` binds the declaration's body
// once more. The actual arguments are bound first, where the use stands;
// the expansion then becomes the compilation's innermost one, so that a
// formal argument met in the body resolves to its actual.
//
//===----------------------------------------------------------------------===//

#include "AssertionBinding.h"

#include "../elaboration/CheckerElaboration.h"
#include "../statements/StatementBinding.h"

#include "slang/ast/AllExpressions.h"
#include "slang/ast/AllSymbols.h"
#include "slang/ast/Compilation.h"
#include "slang/ast/EvalContext.h"
#include "slang/ast/TimingControl.h"

namespace slang::ast {

using namespace syntax;

namespace {

// Expands uses of named sequences, properties and lets, and answers what a formal means inside an
// expansion. InstanceBinder::bind checks the use, binds the given actuals, installs the expansion,
// binds defaults and body, then restores the previous expansion; this order decides which names
// each part can see. The expansion lives on the stack and is linked to the one around it.
// findAssertionActual walks that chain, or asks the checker for a checker's formal, and
// bindAssertionPortReference turns the answer into an expression.
std::string_view declarationKindName(const Symbol &symbol) {
  switch (symbol.kind) {
  case SymbolKind::Sequence:
    return "sequence";
  case SymbolKind::Property:
    return "property";
  default:
    return "let";
  }
}

// Serves a single use of a declaration. It keeps references to the symbol and the caller's
// context, so it must not outlive the call that creates it.
class InstanceBinder {
public:
  InstanceBinder(const Symbol &symbol, const ASTContext &context)
      : symbol(symbol), context(context), comp(context.getCompilation()) {}

  const Expression &bind(const ArgumentListSyntax *args, SourceRange range) {
    bool isLet = symbol.kind == SymbolKind::LetDecl;
    // A `let` expands to an ordinary expression and may stand anywhere. A sequence or property
    // needs the flag that assertionContext sets.
    if (!isLet && !hasFlag(context.flags, ASTFlags::AssertionExpr)) {
      context.addDiag(diag::AssertionInstanceOutsideAssertion, range)
          << declarationKindName(symbol) << symbol.name;
      return bad();
    }

    // Kept for the whole call: it heads the recursion search, gives the depth and is what gets
    // restored at the end.
    const AssertionExpansion *outer = comp.getAssertionExpansion();
    // Looks for the same declaration among the expansions in progress. In `s(s(x))` the inner use
    // is not recursive, because given actuals are bound before the outer s is installed.
    for (const AssertionExpansion *e = outer; e; e = e->outer) {
      if (&e->symbol != &symbol)
        continue;
      // A property may name itself, below an operator that delays the
      // inner use; it is not expanded a second time.
      if (symbol.kind == SymbolKind::Property)
        return comp.emplace<AssertionInstanceExpression>(
            comp.getPropertyType(), symbol,
            comp.emplace<InvalidAssertionExpr>(nullptr, range),
            std::span<const Symbol *const>(), true, range);
      context.addDiag(diag::AssertionInstanceRecursive, range)
          << declarationKindName(symbol) << symbol.name;
      return bad();
    }
    // An outermost use has depth 1 and one inside its body depth 2. A use at exactly the maximum
    // is still expanded. Since recursion has been ruled out above, this limits long chains of
    // different declarations.
    uint32_t depth = outer ? outer->depth + 1 : 1;
    if (depth > maxAssertionInstanceDepth) {
      context.addDiag(diag::AssertionInstanceTooDeep, range)
          << uint64_t(maxAssertionInstanceDepth);
      return bad();
    }

    // Lives on this stack frame, so the compilation may point to it only until this function
    // returns.
    AssertionExpansion expansion{symbol, {}, outer, depth};
    llvm::SmallVector<const AssertionPortSymbol *, 4> defaulted;
    // Runs while the caller's expansion is still current, so a formal named in an argument means
    // the caller's formal, even if this declaration has one with the same name.
    if (!bindActuals(args, range, expansion, defaulted))
      return bad();

    // Defaults are bound as part of the expansion, so that one naming its
    // own declaration is found to be recursive.
    comp.setAssertionExpansion(&expansion);
    // Must precede the body, which may refer to any formal, including those left to their
    // defaults.
    bindDefaults(defaulted, expansion);
    const AssertionExpr &body = bindBody();
    // No return may be added between installing the expansion and this line, or the compilation
    // would keep a pointer to a dead stack object.
    comp.setAssertionExpansion(outer);

    const Type *type = &comp.getSequenceType();
    // A named sequence or property gets its marker type even when its body is bad. A `let` takes
    // the type of its expression; the cast holds because bindBody makes a simple node for each
    // `let` that isn't bad.
    if (symbol.kind == SymbolKind::Property)
      type = &comp.getPropertyType();
    else if (isLet)
      type = body.bad() ? &comp.getErrorType()
                        : body.as<SimpleAssertionExpr>().expr.type;

    llvm::SmallVector<const Symbol *, 4> localVars;
    for (const Symbol &member : symbol.scopeOrNull()->members())
      if (member.kind == SymbolKind::LocalAssertionVar)
        localVars.push_back(&member);
    // At least one slot is requested so that the pointer is real even without local variables; the
    // span below still has the true size.
    auto *memory = comp.getAllocator().Allocate<const Symbol *>(
        localVars.empty() ? 1 : localVars.size());
    std::copy(localVars.begin(), localVars.end(), memory);
    auto &result = comp.emplace<AssertionInstanceExpression>(
        *type, symbol, body,
        std::span<const Symbol *const>(memory, localVars.size()), false, range);
    // A `let` is used as a value, so a failed one must look like a bad expression to the code
    // around it. The instance stays attached as its child.
    if (isLet && body.bad())
      return comp.emplace<InvalidExpression>(&result, comp.getErrorType());
    return result;
  }

private:
  const Expression &bad() {
    return comp.emplace<InvalidExpression>(nullptr, comp.getErrorType());
  }

  /// Pairs every formal with its actual, by position or by name, and binds
  /// the actuals; defaults fill the gaps.
  bool
  bindActuals(const ArgumentListSyntax *args, SourceRange range,
              AssertionExpansion &expansion,
              llvm::SmallVectorImpl<const AssertionPortSymbol *> &defaulted) {
    std::span<const AssertionPortSymbol *const> ports =
        getAssertionPorts(symbol);
    // One slot per formal, in declaration order. A slot still null after the loop is a gap that a
    // default has to fill.
    llvm::SmallVector<const SyntaxNode *, 8> given(ports.size(), nullptr);
    bool ok = true;
    if (args) {
      size_t position = 0;
      size_t count = args->parameters.count();
      // Most errors only clear `ok` and go on, so one call can report several wrong arguments and
      // still bind the good ones.
      for (const ArgumentSyntax *arg : args->parameters) {
        if (auto *named = arg->as_if<NamedArgumentSyntax>()) {
          std::string_view name = named->name.valueText();
          auto it = llvm::find_if(ports, [&](const AssertionPortSymbol *port) {
            return port->name == name;
          });
          if (it == ports.end()) {
            context.addDiag(diag::NamedArgumentUnknown, named->sourceRange())
                << symbol.name << name;
            ok = false;
            continue;
          }
          size_t index = size_t(it - ports.begin());
          if (given[index]) {
            context.addDiag(diag::AssertionArgumentDuplicate,
                            named->sourceRange())
                << name << symbol.name;
            ok = false;
            continue;
          }
          // The name decides the slot and `position` doesn't move, so named arguments can come in
          // any order.
          given[index] = named->expr;
          continue;
        }
        size_t index = position++;
        // Too many positional arguments end the pairing at once, before any actual is bound.
        if (index >= ports.size()) {
          // `s()` has one empty argument in the list; it is no argument.
          if (!(count == 1 && arg->kind == SyntaxKind::EmptyArgument)) {
            context.addDiag(diag::TooManyArguments, range)
                << symbol.name << uint64_t(ports.size()) << uint64_t(count);
            return false;
          }
          continue;
        }
        // An empty position, as in `s(a, , c)`, is not an ordered argument. Its slot stays null,
        // and the second formal takes its default.
        if (auto *ordered = arg->as_if<OrderedArgumentSyntax>())
          given[index] = ordered->expr;
      }
    }

    // A `let` takes the operands of an ordinary expression; sequences and
    // properties may take sequences.
    ASTContext callerContext = argumentContext();
    for (size_t i = 0; i < ports.size(); ++i) {
      const AssertionPortSymbol &port = *ports[i];
      const SyntaxNode *actual = given[i];
      if (actual) {
        expansion.actuals.push_back(
            {&port, bindActual(port, *actual, callerContext)});
        continue;
      }
      // A default is bound in the scope around the declaration, so without such a scope it can't
      // be used and the argument counts as missing.
      if (!port.defaultValueSyntax || !symbol.getParentScope()) {
        context.addDiag(diag::AssertionArgumentMissing, range)
            << port.name << symbol.name;
        ok = false;
        continue;
      }
      // Only noted here; it is bound after the expansion is installed.
      defaulted.push_back(&port);
    }
    return ok;
  }

  /// A `let` takes the operands of an ordinary expression; sequences and
  /// properties may take sequences.
  ASTContext argumentContext() const {
    if (symbol.kind == SymbolKind::LetDecl)
      return ASTContext(context.scope, context.lookupLocation,
                        context.flags & ~ASTFlags::TopLevelStatement);
    return assertionContext(context);
  }

  /// Defaults are bound where the declaration stands.
  void bindDefaults(llvm::ArrayRef<const AssertionPortSymbol *> defaulted,
                    AssertionExpansion &expansion) {
    if (defaulted.empty())
      return;
    // Names in a default are looked up from just after the declaration, not from the use, so a
    // local name at the use can't change what the default means. The flags still come from the
    // use.
    ASTContext declContext(*symbol.getParentScope(),
                           LookupLocation::after(symbol),
                           argumentContext().flags);
    // Each default joins the actuals as soon as it is bound, so a later default can refer to an
    // earlier formal.
    for (const AssertionPortSymbol *port : defaulted)
      expansion.actuals.push_back(
          {port, bindActual(*port, *port->defaultValueSyntax, declContext)});
  }

  AssertionActualArgument bindActual(const AssertionPortSymbol &port,
                                     const SyntaxNode &syntax,
                                     const ASTContext &argContext) {
    // Tried first, and with the caller's context even for a default, because what is inferred
    // depends on where the use stands and not on the declaration.
    if (std::optional<AssertionActualArgument> inferred =
            bindInferredDefault(syntax, context))
      return *inferred;
    AssertionActualArgument actual;
    // The syntax class decides which member of the actual is filled: event, expression or
    // assertion. Those who read an actual must test which one is set.
    if (auto *timing = syntax.as_if<TimingControlSyntax>()) {
      actual.event =
          &bindTimingControl(*timing, argContext, StatementContext());
      return actual;
    }
    if (auto *event = syntax.as_if<EventExpressionSyntax>()) {
      actual.event = &bindEventExpression(*event, argContext);
      return actual;
    }
    if (auto *expr = syntax.as_if<ExpressionSyntax>()) {
      const Type &type = port.getType();
      // Untyped, sequence and property formals take the argument with its own type. Other formals
      // convert it as an assignment would, so a 16-bit value given to a `bit [7:0]` formal is cut
      // to 8 bits.
      bool untyped = port.isUntyped() ||
                     type.kind == SymbolKind::SequenceType ||
                     type.kind == SymbolKind::PropertyType;
      actual.expr = untyped ? &Expression::bind(*expr, argContext)
                            : &Expression::bindRValue(type, *expr, argContext);
      return actual;
    }
    if (auto *prop = syntax.as_if<PropertyExprSyntax>()) {
      actual.assertion = &AssertionExpr::bind(*prop, argContext);
      return actual;
    }
    context.addDiag(diag::AssertionArgumentNotExpression, syntax.sourceRange())
        << port.name;
    actual.expr = &bad();
    return actual;
  }

  const AssertionExpr &bindBody() {
    const Scope &scope = *symbol.scopeOrNull();
    // The body starts from its own flags and not the caller's, and the lookup location lets it see
    // all members of the declaration, local variables among them.
    ASTContext bodyContext(scope, LookupLocation::max, ASTFlags::AssertionExpr);
    const SyntaxNode *syntax = symbol.getSyntax();
    if (auto *seq =
            syntax ? syntax->as_if<SequenceDeclarationSyntax>() : nullptr) {
      const AssertionExpr &body =
          AssertionExpr::bind(*seq->seqExpr, bodyContext);
      // The use will have the sequence type, which hides its body from isPropertyOnly. A property
      // let through here would pass for a sequence everywhere the name is used.
      if (!body.bad() && isPropertyOnly(body)) {
        context.addDiag(diag::AssertionPropertyInSequence, body.sourceRange);
        return comp.emplace<InvalidAssertionExpr>(&body, body.sourceRange);
      }
      return body;
    }
    if (auto *prop =
            syntax ? syntax->as_if<PropertyDeclarationSyntax>() : nullptr)
      return AssertionExpr::bind(*prop->propertySpec, bodyContext);
    if (auto *let = syntax ? syntax->as_if<LetDeclarationSyntax>() : nullptr) {
      // Unlike the other two, a `let` keeps the caller's flags, so a rule in force at the use,
      // such as the need for a constant, also holds for its expression.
      ASTContext letContext(scope, LookupLocation::max,
                            context.flags & ~ASTFlags::TopLevelStatement);
      const Expression &expr =
          Expression::bind(*let->initializer->expr, letContext);
      if (expr.bad())
        return comp.emplace<InvalidAssertionExpr>(nullptr, expr.sourceRange);
      // Wrapped in a simple node so that an instance has the same kind of body for all three
      // declarations; bind and evalImpl unwrap it.
      return comp.emplace<SimpleAssertionExpr>(expr, std::nullopt,
                                               expr.sourceRange);
    }
    return comp.emplace<InvalidAssertionExpr>(nullptr, SourceRange());
  }

  const Symbol &symbol;
  const ASTContext &context;
  Compilation &comp;
};

} // namespace

const Expression &bindAssertionInstance(const Symbol &symbol,
                                        const ArgumentListSyntax *args,
                                        SourceRange range,
                                        const ASTContext &context) {
  return InstanceBinder(symbol, context).bind(args, range);
}

// The result is null when the formal's declaration is not being expanded. A non-null result for a
// sequence, property or `let` points into an expansion on the stack and must not be kept.
const AssertionActualArgument *
findAssertionActual(const AssertionPortSymbol &port, const Compilation &comp) {
  const Scope *owner = port.getParentScope();
  if (!owner)
    return nullptr;
  // A checker's formals are held with the checker instance, not in the expansion chain, so they
  // are found even when nothing is being expanded.
  if (auto *checker = owner->asSymbol().as_if<CheckerInstanceBodySymbol>())
    return findCheckerActual(*checker, port);
  for (const AssertionExpansion *e = comp.getAssertionExpansion(); e;
       e = e->outer)
    if (&e->symbol == &owner->asSymbol())
      return e->find(port);
  return nullptr;
}

const Expression &bindAssertionPortReference(const AssertionPortSymbol &port,
                                             SourceRange range,
                                             const ASTContext &context) {
  Compilation &comp = context.getCompilation();
  // The input formals of a checker stand for values the instance reads;
  // writing one would write whatever the instance connects to it.
  const Scope *owner = port.getParentScope();
  // Tested before the actual is looked up, since the actual may itself be assignable and would
  // hide the mistake.
  if (hasFlag(context.flags, ASTFlags::LValue) && owner &&
      owner->asSymbol().kind == SymbolKind::CheckerInstanceBody) {
    context.addDiag(diag::CheckerInputAssigned, range) << port.name;
    return comp.emplace<InvalidExpression>(nullptr, comp.getErrorType());
  }
  // Returns the actual's own expression, so each mention of the formal shares one node. An actual
  // that is an event or an assertion has no expression and is reported below.
  const AssertionActualArgument *actual = findAssertionActual(port, comp);
  if (actual && actual->expr)
    return *actual->expr;
  // `$inferred_disable` with no `default disable iff` in force is false.
  if (actual && actual->inferred)
    return comp.emplace<IntegerLiteral>(comp.getBitType(), SVInt(1, 0, false),
                                        false, range);
  // Outside a use of its declaration (in the initializer of a local
  // variable, bound with the declaration) a formal has no value yet; the
  // declaration is only ever used through its instances.
  if (actual)
    context.addDiag(diag::AssertionArgumentNotExpression, range) << port.name;
  return comp.emplace<InvalidExpression>(nullptr, comp.getErrorType());
}

// The ports are in declaration order, which pairing by position depends on. Other kinds of symbol
// give an empty list.
std::span<const AssertionPortSymbol *const>
getAssertionPorts(const Symbol &symbol) {
  if (auto *seq = symbol.as_if<SequenceSymbol>())
    return seq->ports;
  if (auto *prop = symbol.as_if<PropertySymbol>())
    return prop->ports;
  if (auto *let = symbol.as_if<LetDeclSymbol>())
    return let->ports;
  return {};
}

bool AssertionPortSymbol::isUntyped() const {
  return getType().kind == SymbolKind::UntypedType;
}

ConstantValue
AssertionInstanceExpression::evalImpl(EvalContext &context) const {
  // Only a `let` has a value at compile time, that of its expression. Sequences and properties
  // describe behaviour over time, so asking for their value is reported.
  if (auto *simple = body.as_if<SimpleAssertionExpr>();
      simple && symbol.kind == SymbolKind::LetDecl)
    return simple->expr.eval(context);
  context.addDiag(diag::ExpressionNotConstant, sourceRange);
  return ConstantValue();
}

// An event is something to wait for and has no value, so evaluating it always reports an error and
// returns an empty constant.
ConstantValue ClockingEventExpression::evalImpl(EvalContext &context) const {
  context.addDiag(diag::ExpressionNotConstant, sourceRange);
  return ConstantValue();
}

// Lets a clocking event stand where an argument expression is expected, by wrapping the bound
// timing control in an expression of void type. A bad event becomes an invalid expression, so
// callers need only the usual bad() test.
const Expression &bindClockingEventArgument(const TimingControlSyntax &syntax,
                                            const ASTContext &context) {
  Compilation &comp = context.getCompilation();
  const TimingControl &timing =
      bindTimingControl(syntax, context, StatementContext());
  if (timing.bad())
    return comp.emplace<InvalidExpression>(nullptr, comp.getErrorType());
  return comp.emplace<ClockingEventExpression>(comp.getVoidType(), timing,
                                               syntax.sourceRange());
}

} // namespace slang::ast
