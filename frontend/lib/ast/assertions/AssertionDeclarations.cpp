//===- AssertionDeclarations.cpp - Symbols of assertion declarations ------===//

#include "AssertionBinding.h"

#include "../statements/ClockingUses.h"
#include "../statements/StatementBinding.h"
#include "../types/VirtualInterfaces.h"

#include "slang/ast/AllExpressions.h"
#include "slang/ast/AllSymbols.h"
#include "slang/ast/Compilation.h"
#include "slang/ast/TimingControl.h"

namespace slang::ast {

using namespace syntax;
using parsing::Token;
using parsing::TokenKind;

namespace {

// Turns the syntax of assertion and clocking members into symbols, and later finds the clocking
// block, clocking event or disable condition that holds at a place. A builder serves a single
// member of one scope; for the items of a clocking block, addAssertionMember is entered again with
// the block as the scope. Declared types and initializers are stored as syntax, while skews are
// bound at once. Clocking events and default disable conditions are bound on first request and
// then cached. The queries rely on the flags, syntax links and marker symbols that the builder
// leaves in the scopes.
class AssertionMemberBuilder {
public:
  explicit AssertionMemberBuilder(Scope &scope)
      : scope(scope), comp(scope.getCompilation()) {}

  // True means the member was recognized, even if errors were reported for it; false leaves it to
  // the caller.
  bool add(const MemberSyntax &member) {
    switch (member.kind) {
    case SyntaxKind::SequenceDeclaration: {
      auto &syntax = member.as<SequenceDeclarationSyntax>();
      auto &symbol = comp.emplace<SequenceSymbol>(comp, syntax.name.valueText(),
                                                  syntax.name.location());
      declare(symbol, syntax);
      // Formals and local variables become members of the sequence's own scope, formals first. The
      // body is not touched here; it stays in the syntax attached by declare.
      symbol.ports = addPorts(symbol, syntax.portList);
      addLocalVars(symbol, syntax.variables);
      return true;
    }
    case SyntaxKind::PropertyDeclaration: {
      auto &syntax = member.as<PropertyDeclarationSyntax>();
      auto &symbol = comp.emplace<PropertySymbol>(comp, syntax.name.valueText(),
                                                  syntax.name.location());
      declare(symbol, syntax);
      symbol.ports = addPorts(symbol, syntax.portList);
      addLocalVars(symbol, syntax.assertionVariables);
      return true;
    }
    case SyntaxKind::LetDeclaration: {
      auto &syntax = member.as<LetDeclarationSyntax>();
      auto &symbol = comp.emplace<LetDeclSymbol>(
          comp, syntax.identifier.valueText(), syntax.identifier.location());
      declare(symbol, syntax);
      symbol.ports = addPorts(symbol, syntax.portList);
      return true;
    }
    case SyntaxKind::ClockingDeclaration:
      addClocking(member.as<ClockingDeclarationSyntax>());
      return true;
    case SyntaxKind::DefaultClockingReference:
    case SyntaxKind::DefaultDisableDeclaration: {
      // Both only mark the scope; the queries of the compilation read
      // them.
      bool isDisable = member.kind == SyntaxKind::DefaultDisableDeclaration;
      // Both duplicate checks must run before the marker is added below, or the declaration would
      // find itself and be reported as its own duplicate.
      if (isDisable && findMember(SyntaxKind::DefaultDisableDeclaration))
        comp.addDiag(diag::AssertionMultipleDefaultDisable,
                     member.sourceRange());
      if (!isDisable && hasDefaultClocking())
        comp.addDiag(diag::AssertionMultipleDefaultClocking,
                     member.sourceRange());
      // The block named must be declared before the reference.
      if (auto *reference = member.as_if<DefaultClockingReferenceSyntax>()) {
        const Symbol *target = scope.find(reference->name.valueText());
        // A bad reference is reported but still gets its marker; getDefaultClocking looks the
        // target up again and passes over one that is not a clocking block.
        if (!target || target->kind != SymbolKind::ClockingBlock)
          comp.addDiag(diag::AssertionNotAClockingBlock,
                       reference->name.range())
              << reference->name.valueText();
      }
      // The marker carries nothing but its syntax, which is how findMember, hasDefaultClocking and
      // the scope queries recognize the declaration.
      auto &marker =
          comp.emplace<EmptyMemberSymbol>(member.getFirstToken().location());
      marker.setSyntax(member);
      scope.addMember(marker);
      return true;
    }
    case SyntaxKind::ConcurrentAssertionMember:
    case SyntaxKind::ImmediateAssertionMember: {
      // An assertion written as a module item is a procedure of its own
      // whose body is the assertion: concurrent ones run as `always`,
      // deferred immediate ones whenever their inputs change.
      auto kind = member.kind == SyntaxKind::ConcurrentAssertionMember
                      ? ProceduralBlockKind::Always
                      : ProceduralBlockKind::AlwaysComb;
      auto &block = comp.emplace<ProceduralBlockSymbol>(
          member.getFirstToken().location(), kind);
      // Only the syntax is attached; the assertion itself is not bound at this point.
      block.setSyntax(member);
      scope.addMember(block);
      return true;
    }
    default:
      return false;
    }
  }

private:
  // The syntax is attached before the symbol becomes visible as a member, since searches such as
  // findMember identify members by their syntax.
  void declare(Symbol &symbol, const MemberSyntax &syntax) {
    symbol.setSyntax(syntax);
    scope.addMember(symbol);
  }

  // Looks at this scope alone, not its parents, and skips members that have no syntax.
  const Symbol *findMember(SyntaxKind kind) const {
    for (const Symbol &member : scope.members())
      if (member.getSyntax() && member.getSyntax()->kind == kind)
        return &member;
    return nullptr;
  }

  // A default can be given in two ways: a block declared with `default`, or a separate reference
  // naming an existing block. Both count, but only in this scope, so an inner scope may set its
  // own default without a report.
  bool hasDefaultClocking() const {
    for (const Symbol &member : scope.members()) {
      if (auto *block = member.as_if<ClockingBlockSymbol>();
          block && block->isDefault)
        return true;
      if (member.getSyntax() &&
          member.getSyntax()->kind == SyntaxKind::DefaultClockingReference)
        return true;
    }
    return false;
  }

  /// The formal arguments; a formal without a type takes the type of the
  /// one before it, and the first such formal is untyped.
  std::span<const AssertionPortSymbol *const>
  addPorts(Scope &owner, const AssertionItemPortListSyntax *list) {
    if (!list)
      return {};
    llvm::SmallVector<const AssertionPortSymbol *, 8> ports;
    const DataTypeSyntax *previousType = nullptr;
    for (const AssertionItemPortSyntax *item : list->ports) {
      const DeclaratorSyntax &decl = *item->declarator;
      auto &port = comp.emplace<AssertionPortSymbol>(decl.name.valueText(),
                                                     decl.name.location());
      port.setSyntax(*item);
      const DataTypeSyntax *type = item->type;
      auto *implicit = type ? type->as_if<ImplicitTypeSyntax>() : nullptr;
      // An implicit type with a sign or packed dimensions counts as a type of its own; only a
      // wholly empty one inherits. In `(a, int b, c, untyped d, e)`, a is untyped, b and c are
      // int, and d and e are untyped.
      if (!type || (implicit && implicit->dimensions.empty() &&
                    !implicit->signing.valid()))
        type = previousType;
      // The type in effect is remembered, not the one written, so a run of formals without types
      // keeps passing the same type along.
      previousType = type;
      // Only the type is inherited, never the dimensions after the name: in `int a[2], b`, b is a
      // plain int.
      if (!type || type->kind == SyntaxKind::Untyped)
        port.declaredType.setType(comp.getUntypedType());
      else
        port.declaredType.setTypeSyntax(*type, decl.dimensions.items());
      // The default stays as syntax, with no binding here.
      if (item->defaultValue)
        port.defaultValueSyntax = item->defaultValue->expr;
      // Only a `local` formal gets a direction; for others localVarDirection is left unset.
      // Without a direction keyword a local formal is an input.
      if (item->local.valid()) {
        ArgumentDirection direction = ArgumentDirection::In;
        if (item->direction.kind == TokenKind::OutputKeyword)
          direction = ArgumentDirection::Out;
        else if (item->direction.kind == TokenKind::InoutKeyword)
          direction = ArgumentDirection::InOut;
        port.localVarDirection = direction;
      }
      owner.addMember(port);
      ports.push_back(&port);
    }
    // The returned span must outlive this call, so the pointers are copied from the temporary
    // vector into memory owned by the compilation.
    auto *memory =
        comp.getAllocator().Allocate<const AssertionPortSymbol *>(ports.size());
    std::copy(ports.begin(), ports.end(), memory);
    return {memory, ports.size()};
  }

  void addLocalVars(Scope &owner, const SyntaxList<MemberSyntax> &items) {
    for (const MemberSyntax *item : items) {
      auto *data = item->as_if<DataDeclarationSyntax>();
      // Anything but a data declaration is reported and skipped, so the remaining variables are
      // still added.
      if (!data) {
        comp.addDiag(diag::UnsupportedMember, item->sourceRange());
        continue;
      }
      for (const DeclaratorSyntax *decl : data->declarators) {
        auto &var = comp.emplace<LocalAssertionVarSymbol>(
            decl->name.valueText(), decl->name.location());
        var.setSyntax(*decl);
        DeclaredType &declared = var.getDeclaredTypeRef();
        // Declarators of one declaration share the type syntax, but each has its own dimensions:
        // `int x, y[2]` gives an int and an array of two.
        declared.setTypeSyntax(*data->type, decl->dimensions.items());
        if (decl->initializer)
          declared.setInitializerSyntax(*decl->initializer->expr);
        owner.addMember(var);
      }
    }
  }

  void addClocking(const ClockingDeclarationSyntax &syntax) {
    TokenKind which = syntax.globalOrDefault.kind;
    // A block without a name, as in `default clocking @(posedge clk)`, is located at its
    // `clocking` keyword.
    SourceLocation location = syntax.blockName.valid()
                                  ? syntax.blockName.location()
                                  : syntax.clocking.location();
    auto &block = comp.emplace<ClockingBlockSymbol>(
        comp, syntax.blockName.valueText(), location);
    block.isDefault = which == TokenKind::DefaultKeyword;
    block.isGlobal = which == TokenKind::GlobalKeyword;
    // This check and the one for global blocks must run before the block joins the scope below, or
    // it would be counted against itself.
    if (block.isDefault && hasDefaultClocking())
      comp.addDiag(diag::AssertionMultipleDefaultClocking,
                   syntax.sourceRange());
    if (block.isGlobal)
      for (const Symbol &member : scope.members())
        if (auto *other = member.as_if<ClockingBlockSymbol>();
            other && other->isGlobal)
          comp.addDiag(diag::AssertionMultipleGlobalClocking,
                       syntax.sourceRange());
    // getEvent later reads the clocking event from this syntax, and also needs the parent scope
    // that addMember provides.
    block.setSyntax(syntax);
    scope.addMember(block);

    for (const MemberSyntax *item : syntax.items) {
      if (auto *skews = item->as_if<DefaultSkewItemSyntax>()) {
        block.defaultInputSkew = bindSkew(skews->direction->inputSkew);
        block.defaultOutputSkew = bindSkew(skews->direction->outputSkew);
        checkOutputSkew(block.defaultOutputSkew, skews->direction->outputSkew);
        continue;
      }
      // Sequences and properties may be declared inside the block.
      if (addAssertionMember(block, *item))
        continue;
      auto *clockItem = item->as_if<ClockingItemSyntax>();
      if (!clockItem) {
        comp.addDiag(diag::UnsupportedMember, item->sourceRange());
        continue;
      }
      const ClockingDirectionSyntax &dir = *clockItem->direction;
      ArgumentDirection direction = ArgumentDirection::In;
      // `input` and `output` written together mean the same direction as `inout`. An item with
      // `output` alone is an output, and all else falls back to input.
      if (dir.input.kind == TokenKind::InoutKeyword ||
          (dir.input.valid() && dir.output.valid()))
        direction = ArgumentDirection::InOut;
      else if (dir.output.valid())
        direction = ArgumentDirection::Out;
      // The skews are bound once per item and shared by all its names. A missing skew stays empty
      // here; the defaults of the block are not merged in.
      ClockingSkew inputSkew = bindSkew(dir.inputSkew);
      ClockingSkew outputSkew = bindSkew(dir.outputSkew);
      checkOutputSkew(outputSkew, dir.outputSkew);
      for (const ClockingDeclAssignSyntax *decl : clockItem->decls) {
        // A repeated name is reported, yet its variable is still created and added. The search
        // must come before addMember, or each variable would find itself.
        if (block.find(decl->name.valueText()))
          comp.addDiag(diag::Redefinition, decl->name.range())
              << decl->name.valueText();
        auto &var = comp.emplace<ClockVarSymbol>(
            decl->name.valueText(), decl->name.location(), direction);
        var.setSyntax(*decl);
        var.inputSkew = inputSkew;
        var.outputSkew = outputSkew;
        // The variable samples or drives the signal of its name, or the
        // expression given for it, found outside the block.
        const ExpressionSyntax *target =
            decl->value ? decl->value->expr
                        : &comp.emplace<IdentifierNameSyntax>(
                              SyntaxKind::IdentifierName, decl->name);
        DeclaredType &declared = var.getDeclaredTypeRef();
        // The lookup starts in the enclosing scope, not in the block, where a name without an
        // expression would find the clock variable itself. LookupLocation::max sets no upper limit
        // on position, so signals declared after the block are found too.
        declared.setInitializerSyntax(*target, &scope, LookupLocation::max);
        // No type is written for a clock variable; it takes the type of the signal or expression
        // it stands for.
        declared.setInferredFromInitializer();
        block.addMember(var);
      }
    }
  }

  /// Outputs are driven after the clock; `1step` only looks back.
  void checkOutputSkew(const ClockingSkew &skew,
                       const ClockingSkewSyntax *syntax) {
    // bindSkew sets a delay only when it was given syntax, so `syntax` is not null once the first
    // test holds.
    if (skew.delay && skew.delay->kind == TimingControlKind::OneStepDelay)
      comp.addDiag(diag::ClockingOneStepOutput, syntax->sourceRange());
  }

  // Edge and delay are independent, so `posedge #2` sets both, and a null syntax gives an empty
  // skew. The delay is bound in the scope around the block.
  ClockingSkew bindSkew(const ClockingSkewSyntax *syntax) {
    ClockingSkew skew;
    if (!syntax)
      return skew;
    switch (syntax->edge.kind) {
    case TokenKind::PosEdgeKeyword:
      skew.edge = EdgeKind::PosEdge;
      break;
    case TokenKind::NegEdgeKeyword:
      skew.edge = EdgeKind::NegEdge;
      break;
    case TokenKind::EdgeKeyword:
      skew.edge = EdgeKind::BothEdges;
      break;
    default:
      break;
    }
    if (syntax->delay)
      skew.delay = &bindTimingControl(*syntax->delay,
                                      ASTContext(scope, LookupLocation::max),
                                      StatementContext());
    return skew;
  }

  Scope &scope;
  Compilation &comp;
};

/// The scopes whose declarations hold for `scope`: it and its parents up
/// to the design element they belong to.
template <typename Callback>
const Symbol *searchDesignElement(const Scope &scope, Callback &&callback) {
  // The nearest scope wins, and within a scope the first member for which the callback returns a
  // symbol. The callback also receives the owning scope, because names in a member must be
  // resolved where it was declared.
  for (const Scope *current = &scope; current; current = current->getParent()) {
    for (const Symbol &member : current->members())
      if (const Symbol *found = callback(*current, member))
        return found;
    // The boundary is tested after the members are visited, so the design element itself is still
    // searched but nothing outside it. A search from a class method, for example, ends with the
    // members of the class.
    SymbolKind kind = current->asSymbol().kind;
    if (kind == SymbolKind::InstanceBody || kind == SymbolKind::Package ||
        kind == SymbolKind::CompilationUnit || kind == SymbolKind::Checker ||
        kind == SymbolKind::CheckerInstanceBody ||
        kind == SymbolKind::ClassType)
      break;
  }
  return nullptr;
}

} // namespace

bool addAssertionMember(Scope &scope, const MemberSyntax &member) {
  return AssertionMemberBuilder(scope).add(member);
}

// Binds the event on first use and caches it, so later calls return the same object and errors in
// it are not reported again.
const TimingControl &ClockingBlockSymbol::getEvent() const {
  if (event)
    return *event;
  Compilation &comp = getCompilation();
  auto *syntax =
      getSyntax() ? getSyntax()->as_if<ClockingDeclarationSyntax>() : nullptr;
  // Without clocking syntax or a parent scope there is nothing to bind; the invalid event is
  // cached like any other result.
  if (!syntax || !getParentScope()) {
    event = &comp.emplace<InvalidTimingControl>(SourceRange());
    return *event;
  }
  // An event naming this block, directly or through other blocks, would
  // never end.
  if (resolvingEvent) {
    comp.addDiag(diag::AssertionClockingEventCycle,
                 syntax->event->sourceRange())
        << name;
    // This result goes only to the nested request and is not cached; the outer call still in
    // progress stores the final event.
    return comp.emplace<InvalidTimingControl>(syntax->event->sourceRange());
  }
  resolvingEvent = true;
  // Names are looked up from just after this block, so the event cannot refer to something
  // declared further down in the same scope.
  ASTContext context(*getParentScope(), LookupLocation::after(*this));
  const TimingControl &bound =
      bindTimingControl(*syntax->event, context, StatementContext());
  resolvingEvent = false;
  // Stored only once binding has finished; until then resolvingEvent is what tells a nested call
  // that the event is in progress.
  event = &bound;
  return *event;
}

const TimingControl *findClockingBlockEvent(const ExpressionSyntax &name,
                                            const ASTContext &context) {
  // A scoped name is handled entirely by the virtual interface lookup, and its answer is final
  // even when null.
  if (auto *scoped = name.as_if<ScopedNameSyntax>())
    return findVirtualInterfaceClocking(*scoped, context);
  // Tried before the plain identifier lookup, so a global clock event takes precedence over a
  // block found by name.
  if (const TimingControl *global = bindGlobalClockEvent(name, context))
    return global;
  auto *id = name.as_if<IdentifierNameSyntax>();
  if (!id)
    return nullptr;
  const Symbol *found = Lookup::unqualified(
      context.scope, id->identifier.valueText(), context.lookupLocation);
  if (auto *block = found ? found->as_if<ClockingBlockSymbol>() : nullptr)
    return &block->getEvent();
  // An event formal of a checker stands for the event its instance gives;
  // one left to `$inferred_clock` where no clock is inferred has none.
  if (auto *port = found ? found->as_if<AssertionPortSymbol>() : nullptr) {
    Compilation &comp = context.getCompilation();
    // There is an actual only while an expansion that binds this formal is in progress; otherwise
    // the name falls through to null.
    if (auto *actual = findAssertionActual(*port, comp)) {
      if (actual->event)
        return actual->event;
      // An inferred clock with neither event nor expression is an error. Returning an invalid
      // event rather than null keeps the caller from taking the name for something else and trying
      // again.
      if (actual->inferred && !actual->expr) {
        context.addDiag(diag::NoInferredClock, name.sourceRange())
            << port->name;
        return &comp.emplace<InvalidTimingControl>(name.sourceRange());
      }
    }
  }
  return nullptr;
}

const ClockingBlockSymbol *Compilation::getDefaultClocking(const Scope &scope) {
  const Symbol *found = searchDesignElement(
      scope, [&](const Scope &owner, const Symbol &member) -> const Symbol * {
        // A clocking block is decided by its flag alone; returning null for one that is not the
        // default lets the search go on.
        if (auto *block = member.as_if<ClockingBlockSymbol>())
          return block->isDefault ? block : nullptr;
        auto *reference =
            member.getSyntax()
                ? member.getSyntax()->as_if<DefaultClockingReferenceSyntax>()
                : nullptr;
        if (!reference)
          return nullptr;
        // A reference to anything else was reported with its declaration.
        const Symbol *target = owner.find(reference->name.valueText());
        // Null here means the bad reference is ignored and the search continues, possibly reaching
        // a default of an outer scope.
        if (!target || target->kind != SymbolKind::ClockingBlock)
          return nullptr;
        // The block itself is returned, not the member that refers to it, which is what makes the
        // cast to ClockingBlockSymbol below valid.
        return target;
      });
  return found ? &found->as<ClockingBlockSymbol>() : nullptr;
}

const ClockingBlockSymbol *Compilation::getGlobalClocking(const Scope &scope) {
  // The global clocking of the design element holds, else the nearest one
  // up the instance hierarchy; the hierarchy is finite, so the climb ends
  // at the root.
  const Scope *current = &scope;
  // Each round searches one design element and then moves to the scope that holds its instance.
  // For `u` inside `m` inside `top`, with a global clocking only in `top`, the bodies of u and m
  // are searched first and the block is found in the third round.
  while (current) {
    const Symbol *found = searchDesignElement(
        *current, [](const Scope &, const Symbol &member) -> const Symbol * {
          auto *block = member.as_if<ClockingBlockSymbol>();
          return block && block->isGlobal ? block : nullptr;
        });
    if (found)
      return &found->as<ClockingBlockSymbol>();
    const Scope *body = current;
    while (body && body->asSymbol().kind != SymbolKind::InstanceBody)
      body = body->getParent();
    // Code in a package or compilation unit has no instance body around it, so there is no
    // hierarchy to climb.
    if (!body)
      return nullptr;
    const InstanceSymbol *instance =
        body->asSymbol().as<InstanceBodySymbol>().getParentInstance();
    // The climb resumes in the scope where the instance is written, which may be a generate block,
    // so declarations there are seen before those of the enclosing body. A body with no parent
    // instance ends the loop.
    current = instance ? instance->getParentScope() : nullptr;
  }
  return nullptr;
}

// The search helper can only return symbols, so the callback passes the expression out through
// `result`; the member it returns merely stops the search.
const Expression *Compilation::getDefaultDisable(const Scope &scope) {
  const Expression *result = nullptr;
  searchDesignElement(
      scope, [&](const Scope &owner, const Symbol &member) -> const Symbol * {
        auto *syntax =
            member.getSyntax()
                ? member.getSyntax()->as_if<DefaultDisableDeclarationSyntax>()
                : nullptr;
        if (!syntax)
          return nullptr;
        // The entry is created as null before binding starts. A request for the same declaration
        // made while its condition is being bound thus gets null instead of binding it again
        // without end.
        auto [it, inserted] = defaultDisables.try_emplace(syntax, nullptr);
        // The condition is bound in the scope that declares it, not the one asking, so its names
        // mean the same at every use. Later requests reuse the stored expression, and its errors
        // are reported once.
        if (inserted)
          it->second = &bindAssertionCondition(
              *syntax->expr, ASTContext(owner, LookupLocation::max));
        result = it->second;
        return &member;
      });
  // Null when no `default disable iff` applies up to the design element.
  return result;
}

} // namespace slang::ast
