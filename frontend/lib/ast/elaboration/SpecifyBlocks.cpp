//===- SpecifyBlocks.cpp - Specify blocks and specparams ------------------===//
//
// A `specify` block becomes a `SpecifyBlockSymbol` holding its specparams,
// module paths, pulse-style declarations and timing checks in order. Their
// expressions are bound on first use in the block, which sees its own
// specparams and, outside it, the terminals of the module.
//
//===----------------------------------------------------------------------===//

#include "Elaboration.h"

#include "slang/ast/ASTContext.h"
#include "slang/ast/AllExpressions.h"
#include "slang/ast/Compilation.h"
#include "slang/ast/EvalContext.h"

namespace slang::ast {

using namespace syntax;
using parsing::TokenKind;

namespace {

// Turns the items of a specify block into symbols at once, but leaves the expressions of paths,
// pulse styles and timing checks unbound until a getter asks for them. addSpecifyBlock hands each
// item to addSpecifyItem, which creates a symbol, records its syntax and adds it to the block. The
// lazy getters later read that syntax and the parent scope, so both must be set before the first
// query. Bound lists are copied into the compilation's allocator, because the symbols keep only
// spans. Specparams differ: they store declared type and initializer syntax, and getValue caches
// their constant.
std::span<const Expression *const>
copyExpressions(Compilation &comp,
                llvm::ArrayRef<const Expression *> expressions) {
  // Requests room for at least one pointer, so an empty list never asks for a zero-sized block;
  // the returned span still carries the true size, 0.
  auto *memory = comp.getAllocator().Allocate<const Expression *>(
      expressions.size() ? expressions.size() : 1);
  std::copy(expressions.begin(), expressions.end(), memory);
  return {memory, expressions.size()};
}

/// The context of a specify item: the block, whose specparams it sees,
/// inside the module whose terminals it names.
ASTContext itemContext(const Symbol &item) {
  return ASTContext(*item.getParentScope(), LookupLocation::max);
}

template <typename List>
std::span<const Expression *const> bindAll(const List &list,
                                           const ASTContext &context) {
  // The vector is only scratch space on the stack; the span handed back points at the copy, in the
  // order of the source list.
  llvm::SmallVector<const Expression *, 4> bound;
  for (const auto *item : list)
    bound.push_back(&Expression::bind(*item, context));
  return copyExpressions(context.getCompilation(), bound);
}

void addSpecifyItem(Compilation &comp, SpecifyBlockSymbol &block,
                    const MemberSyntax &item) {
  switch (item.kind) {
  case SyntaxKind::SpecparamDeclaration:
    // The block itself is passed as the scope, so the specparams become its members and are found
    // by lookups that start from its items.
    addSpecparams(block, item.as<SpecparamDeclarationSyntax>());
    return;
  case SyntaxKind::PathDeclaration:
  case SyntaxKind::ConditionalPathDeclaration:
  case SyntaxKind::IfNonePathDeclaration: {
    auto &path =
        comp.emplace<TimingPathSymbol>(item.getFirstToken().location());
    path.setSyntax(item);
    // Null for the `if` and `ifnone` forms, which wrap a plain path declaration; the two tests
    // below unwrap it, so decl is set for all three case labels.
    const PathDeclarationSyntax *decl = item.as_if<PathDeclarationSyntax>();
    if (auto *conditional = item.as_if<ConditionalPathDeclarationSyntax>())
      decl = conditional->path;
    if (auto *ifNone = item.as_if<IfNonePathDeclarationSyntax>()) {
      decl = ifNone->path;
      path.isIfNone = true;
    }
    // Only the operator token decides: `(a => q) = 3` gives false and `(a, b *> q) = 3` gives
    // true. It is read here, without binding any terminal.
    path.isFullPath = decl->desc->pathOperator.kind != TokenKind::EqualsArrow;
    block.addMember(path);
    return;
  }
  case SyntaxKind::PulseStyleDeclaration: {
    auto &style =
        comp.emplace<PulseStyleSymbol>(item.getFirstToken().location());
    style.setSyntax(item);
    block.addMember(style);
    return;
  }
  case SyntaxKind::SystemTimingCheck: {
    auto &check = item.as<SystemTimingCheckSyntax>();
    auto &symbol = comp.emplace<SystemTimingCheckSymbol>(check.name.valueText(),
                                                         check.name.location());
    symbol.setSyntax(check);
    block.addMember(symbol);
    return;
  }
  // The item is reported and gets no symbol; addSpecifyBlock goes on with the next one.
  default:
    comp.addDiag(diag::UnsupportedMember, item.sourceRange());
    return;
  }
}

} // namespace

void addSpecifyBlock(Scope &scope, const SpecifyBlockSyntax &syntax) {
  Compilation &comp = scope.getCompilation();
  auto &block =
      comp.emplace<SpecifyBlockSymbol>(comp, "", syntax.specify.location());
  block.setSyntax(syntax);
  scope.addMember(block);
  for (const MemberSyntax *item : syntax.items)
    addSpecifyItem(comp, block, *item);
}

void addSpecparams(Scope &scope, const SpecparamDeclarationSyntax &syntax) {
  Compilation &comp = scope.getCompilation();
  // One declaration yields one symbol per name, and the names share its type syntax: `specparam
  // [3:0] a = 1, b = 2` gives both a and b the range.
  for (const SpecparamDeclaratorSyntax *decl : syntax.declarators) {
    auto &param = comp.emplace<SpecparamSymbol>(decl->name.valueText(),
                                                decl->name.location());
    param.setSyntax(*decl);
    // `PATHPULSE$` specparams hold a reject and an error limit.
    param.isPathPulse = decl->value2 != nullptr;
    DeclaredType &declared = param.getDeclaredTypeRef();
    declared.setTypeSyntax(*syntax.type, {});
    declared.setInitializerSyntax(*decl->value1);
    // Without a range the value gives the type (IEEE 1800-2017 6.20.5).
    if (syntax.type->dimensions.empty())
      declared.setInferredFromInitializer();
    scope.addMember(param);
  }
}

// Evaluates the initializer on the first call and returns the cached constant afterwards. The
// reference points into the compilation's storage, or to the shared Invalid constant when there is
// nothing to evaluate.
const ConstantValue &SpecparamSymbol::getValue() const {
  if (value)
    return *value;
  const Scope *scope = getParentScope();
  const Expression *init = getInitializer();
  // These exits leave value unset, so a later call tries again. A bad initializer adds no further
  // diagnostic here.
  if (!scope || !init || init->bad())
    return ConstantValue::Invalid;
  Compilation &comp = scope->getCompilation();
  // Reached when evaluation comes back to this specparam. With `specparam a = b, b = a`, asking
  // for a evaluates b, which asks for a again; that inner call reports the cycle instead of
  // recursing without end.
  if (evaluating) {
    comp.addDiag(diag::RecursiveDefinition, location) << name;
    return ConstantValue::Invalid;
  }
  evaluating = true;
  EvalContext context(comp, EvalFlags::SpecparamsAllowed);
  ConstantValue result = init->eval(context);
  comp.addDiagnostics(context.getDiagnostics());
  evaluating = false;
  // An invalid result is stored as well, so the diagnostics of a failed evaluation are added once.
  // A value already present is kept, since references to it may have been handed out.
  if (!value)
    value = &comp.emplace<ConstantValue>(std::move(result));
  return *value;
}

// Binds everything the path refers to in one pass; the five getters below call it first, so
// whichever runs first pays for all of them.
void TimingPathSymbol::resolve() const {
  if (resolved || !getSyntax() || !getParentScope())
    return;
  // Set before binding, so a getter reached again while the expressions are being bound returns
  // the fields as they stand rather than recursing. The early return above does not set it, so a
  // path without syntax or parent can still be resolved later.
  resolved = true;
  ASTContext context = itemContext(*this);
  const SyntaxNode &syntax = *getSyntax();
  const PathDeclarationSyntax *decl = syntax.as_if<PathDeclarationSyntax>();
  if (auto *conditional = syntax.as_if<ConditionalPathDeclarationSyntax>()) {
    decl = conditional->path;
    // Stays null for a plain path and for `ifnone`, which have no predicate.
    condition = &Expression::bind(*conditional->predicate, context);
  }
  if (auto *ifNone = syntax.as_if<IfNonePathDeclarationSyntax>())
    decl = ifNone->path;
  const PathDescriptionSyntax &desc = *decl->desc;
  inputs = bindAll(desc.inputs, context);
  if (auto *simple = desc.suffix->as_if<SimplePathSuffixSyntax>()) {
    outputs = bindAll(simple->outputs, context);
  } else {
    // The cast relies on a suffix being either simple or edge-sensitive. Only this form sets
    // edgeSource, the expression after the colon in `(posedge clk => (q : d))`.
    auto &edge = desc.suffix->as<EdgeSensitivePathSuffixSyntax>();
    outputs = bindAll(edge.outputs, context);
    edgeSource = &Expression::bind(*edge.expr, context);
  }
  delays = bindAll(decl->delays, context);
}

std::span<const Expression *const> TimingPathSymbol::getInputs() const {
  resolve();
  return inputs;
}
std::span<const Expression *const> TimingPathSymbol::getOutputs() const {
  resolve();
  return outputs;
}
std::span<const Expression *const> TimingPathSymbol::getDelays() const {
  resolve();
  return delays;
}
const Expression *TimingPathSymbol::getCondition() const {
  resolve();
  return condition;
}
const Expression *TimingPathSymbol::getEdgeSourceExpr() const {
  resolve();
  return edgeSource;
}

std::span<const Expression *const> PulseStyleSymbol::getTerminals() const {
  if (resolved || !getSyntax() || !getParentScope())
    return terminals;
  // Marks the list as done before binding, as TimingPathSymbol::resolve does, so it is built only
  // once, even when it turns out empty.
  resolved = true;
  terminals = bindAll(getSyntax()->as<PulseStyleDeclarationSyntax>().inputs,
                      itemContext(*this));
  return terminals;
}

std::span<const Expression *const>
SystemTimingCheckSymbol::getArguments() const {
  if (resolved || !getSyntax() || !getParentScope())
    return arguments;
  resolved = true;
  ASTContext context = itemContext(*this);
  llvm::SmallVector<const Expression *, 6> bound;
  for (const TimingCheckArgSyntax *arg :
       getSyntax()->as<SystemTimingCheckSyntax>().args) {
    // Only the terminal goes into the list. A `&&&` condition is bound in the same context, but
    // its result is not kept, so callers cannot read it from here.
    if (auto *event = arg->as_if<TimingCheckEventArgSyntax>()) {
      bound.push_back(&Expression::bind(*event->terminal, context));
      if (event->condition)
        Expression::bind(*event->condition->expr, context);
    } else if (auto *expr = arg->as_if<ExpressionTimingCheckArgSyntax>()) {
      bound.push_back(&Expression::bind(*expr->expr, context));
    } else {
      // Holds the place of an argument that has no expression, so that indexes still match the
      // positions in the call. Callers must check entries for null.
      bound.push_back(nullptr);
    }
  }
  arguments = copyExpressions(context.getCompilation(), bound);
  return arguments;
}

} // namespace slang::ast
