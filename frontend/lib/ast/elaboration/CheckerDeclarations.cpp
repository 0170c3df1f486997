//===- CheckerDeclarations.cpp - Checkers and their instances -------------===//
//
// A checker declaration becomes a `CheckerSymbol` in the scope that
// declares it, found by name like a module. Each instance gets a body of its
// own, built from the declaration's syntax: the input formals become
// `AssertionPortSymbol`s whose uses resolve to the instance's actuals, the
// outputs variables of the body, and the declaration's items its members.
//
//===----------------------------------------------------------------------===//

#include "CheckerElaboration.h"
#include "Elaboration.h"

#include "slang/ast/Compilation.h"

#include "llvm/ADT/StringMap.h"

namespace slang::ast {

using namespace syntax;
using parsing::Token;
using parsing::TokenKind;

// Registers a checker as a named member of its scope and leaves its ports and body alone; those
// are read from the stored syntax once per instance. From there `findChecker` resolves the name,
// `expandCheckerInstances` takes each instance of an instantiation, and `CheckerInstanceBuilder`
// makes a body, fills it with formals and members, and pairs the formals with actuals. The builder
// casts `getSyntax()` to a checker declaration, so the `setSyntax` call here must come before any
// instantiation.
void addChecker(Scope &scope, const CheckerDeclarationSyntax &syntax) {
  Compilation &comp = scope.getCompilation();
  auto &checker = comp.emplace<CheckerSymbol>(comp, syntax.name.valueText(),
                                              syntax.name.location());
  checker.setSyntax(syntax);
  scope.addMember(checker);
}

// Uses the ordinary unqualified lookup, so `location` decides which declarations are visible. A
// name that resolves to something else, such as a variable hiding the checker, gives null just as
// an unknown name does.
const CheckerSymbol *findChecker(const Scope &scope, std::string_view name,
                                 LookupLocation location) {
  const Symbol *found = Lookup::unqualified(scope, name, location);
  return found ? found->as_if<CheckerSymbol>() : nullptr;
}

// Each forbidden kind either reports and returns at once or sets `what` and falls out to the
// shared diagnostic. A kind that is not listed counts as allowed, so a new forbidden item needs a
// case here.
bool checkCheckerMember(Compilation &comp, const MemberSyntax &member) {
  std::string_view what;
  switch (member.kind) {
  // This one has a diagnostic of its own and returns early, because the shared message below is
  // built around the noun in `what`.
  case SyntaxKind::AlwaysBlock:
    comp.addDiag(diag::CheckerAlwaysNotAllowed, member.getFirstToken().range());
    return false;
  case SyntaxKind::NetDeclaration:
    what = "a net";
    break;
  case SyntaxKind::PortDeclaration:
    what = "a port";
    break;
  case SyntaxKind::ModuleDeclaration:
  case SyntaxKind::InterfaceDeclaration:
  case SyntaxKind::ProgramDeclaration:
  case SyntaxKind::PackageDeclaration:
  case SyntaxKind::ExternModuleDecl:
    what = "a design element";
    break;
  case SyntaxKind::PrimitiveInstantiation:
    what = "a gate instance";
    break;
  case SyntaxKind::SpecifyBlock:
    what = "a specify block";
    break;
  case SyntaxKind::ModportDeclaration:
    what = "a modport";
    break;
  case SyntaxKind::DefParam:
    what = "a defparam";
    break;
  case SyntaxKind::BindDirective:
    what = "a bind directive";
    break;
  case SyntaxKind::TaskDeclaration:
    what = "a task";
    break;
  default:
    return true;
  }
  comp.addDiag(diag::CheckerItemNotAllowed, member.getFirstToken().range())
      << what;
  return false;
}

namespace {

/// A formal's name from its declaration.
Token formalName(const AssertionItemPortSyntax &item) {
  return item.declarator->name;
}

// Builds one instance per `build` call from a fixed checker, scope and lookup location. It holds
// references to the scope and checker, so both must outlive it. The formals, the actual states and
// the port list in the syntax share one index, which `addFormals` sets up and `matchActuals`
// depends on.
class CheckerInstanceBuilder {
  /// Whether `where` lies in an instance of this checker, at any depth of
  /// checker instances.
  bool isInstantiatedWithin(const Scope &where) const {
    // Climbs from body to enclosing body through the scope each was instantiated in. If `a` holds
    // `b` and `b` instantiates `a`, the climb starts in the body of `b`, moves to the body of `a`
    // and finds a match. It ends with false at the first containing instance that is not a
    // checker's, or when there is none.
    const Scope *current = &where;
    while (current) {
      auto *outer = current->getContainingInstance();
      auto *body = outer ? outer->as_if<CheckerInstanceBodySymbol>() : nullptr;
      if (!body)
        return false;
      if (&body->checker == &checker)
        return true;
      current = body->getParentScope();
    }
    return false;
  }

public:
  CheckerInstanceBuilder(const Scope &scope, const CheckerSymbol &checker,
                         LookupLocation location, bool isProcedural)
      : scope(scope), checker(checker), location(location),
        isProcedural(isProcedural), comp(scope.getCompilation()),
        syntax(checker.getSyntax()->as<CheckerDeclarationSyntax>()) {}

  // Returns null after a refusal, before any body is allocated. The checks come first because
  // adding the members of a body can lead to further instantiations.
  const CheckerInstanceSymbol *build(const HierarchicalInstanceSyntax &inst) {
    // Depth counts nested checker bodies only: an instance written in a module has depth 0, and
    // one inside that checker has depth 1.
    uint32_t depth = 0;
    if (auto *outer = scope.getContainingInstance())
      if (auto *outerBody = outer->as_if<CheckerInstanceBodySymbol>())
        depth = outerBody->depth + 1;
    uint32_t limit = comp.getOptions().maxInstanceDepth;
    // With a limit of 2, depths 0 and 1 are built and depth 2 is refused.
    if (depth >= limit) {
      comp.addDiag(diag::CheckerInstanceTooDeep, inst.sourceRange())
          << checker.name << limit;
      return nullptr;
    }
    // Nothing can end a checker's instantiation of itself, and with more
    // than one such instance the copies would grow exponentially.
    if (isInstantiatedWithin(scope)) {
      comp.addDiag(diag::CheckerInstantiatesItself, inst.sourceRange())
          << checker.name;
      return nullptr;
    }
    if (!comp.countInstance(inst.sourceRange()))
      return nullptr;

    // The body is created before its instance symbol, since the instance takes the body in its
    // constructor; `setParentInstance` closes the link in the other direction further down.
    auto &body = comp.emplace<CheckerInstanceBodySymbol>(comp, checker);
    body.setSyntax(syntax);
    body.isProcedural = isProcedural;
    body.depth = depth;
    // The scope and location of the instantiation are kept because actuals are bound later, on
    // first use, and have to be looked up as seen from the place where the instance was written.
    body.instantiationScope = &scope;
    body.instantiationLocation = location;
    // Linked to where it is instantiated for the hierarchy; lookups from
    // inside continue where the checker is declared.
    body.setParent(scope);

    // Formals go in before the declaration's items, so they come first in the member order. This
    // also creates the actual states that `matchActuals` fills.
    addFormals(body);
    for (const MemberSyntax *member : syntax.members) {
      // A forbidden item is reported and left out, and the rest of the body is still built. As the
      // check runs per instance, a checker with two instances reports the same item twice;
      // `getAllDiagnostics` drops equal neighbours after sorting.
      if (!checkCheckerMember(comp, *member))
        continue;
      // `addMembers` takes a list of non-const pointers, so the single item is wrapped in a
      // one-element array.
      MemberSyntax *const list[] = {const_cast<MemberSyntax *>(member)};
      addMembers(body, list);
    }

    // An instantiation without a declarator has an empty name and is located at its first token.
    std::string_view name = inst.decl ? inst.decl->name.valueText() : "";
    SourceLocation where = inst.decl ? inst.decl->name.location()
                                     : inst.getFirstToken().location();
    auto &instance =
        comp.emplace<CheckerInstanceSymbol>(name, where, checker, body);
    instance.setSyntax(inst);
    body.setParentInstance(instance);
    matchActuals(body, inst);
    return &instance;
  }

private:
  /// The formals in order: a missing direction repeats the previous one
  /// (input for the first), a missing type likewise; the first formal
  /// without a type is untyped.
  void addFormals(CheckerInstanceBodySymbol &body) {
    llvm::SmallVector<const Symbol *, 8> formals;
    if (syntax.portList) {
      // For `input logic a, b, output c`, `b` repeats both the direction and the type of `a`,
      // while `c` switches to output and still takes `logic` from `b`.
      ArgumentDirection direction = ArgumentDirection::In;
      const DataTypeSyntax *previousType = nullptr;
      for (const AssertionItemPortSyntax *item : syntax.portList->ports) {
        const DeclaratorSyntax &decl = *item->declarator;
        if (item->direction.kind == TokenKind::OutputKeyword)
          direction = ArgumentDirection::Out;
        else if (item->direction.kind == TokenKind::InputKeyword)
          direction = ArgumentDirection::In;
        const DataTypeSyntax *type = item->type;
        // An implicit type counts as missing only when it has neither dimensions nor signing. One
        // written as `[3:0]` or `signed` is a type in its own right and replaces the previous one.
        auto *implicit = type ? type->as_if<ImplicitTypeSyntax>() : nullptr;
        if (!type || (implicit && implicit->dimensions.empty() &&
                      !implicit->signing.valid()))
          type = previousType;
        // Set for outputs too, before the branches split, so that a type carries over from an
        // output to a following input and the other way round. An explicit `untyped` carries over
        // in the same way.
        previousType = type;
        bool untyped = !type || type->kind == SyntaxKind::Untyped;

        if (direction == ArgumentDirection::Out) {
          auto &var = comp.emplace<VariableSymbol>(decl.name.valueText(),
                                                   decl.name.location(),
                                                   VariableLifetime::Static);
          var.setSyntax(decl);
          // An output is a real variable of the body and needs a concrete type. The error type
          // stands in after the report, so the variable still exists and can be found by name.
          if (untyped) {
            comp.addDiag(diag::CheckerOutputUntyped, decl.name.range())
                << decl.name.valueText();
            var.setType(comp.getErrorType());
          } else {
            var.getDeclaredTypeRef().setTypeSyntax(*type,
                                                   decl.dimensions.items());
          }
          // The default of an output is its initial value.
          if (item->defaultValue)
            var.getDeclaredTypeRef().setInitializerSyntax(
                *item->defaultValue->expr);
          body.addMember(var);
          formals.push_back(&var);
          continue;
        }

        auto &port = comp.emplace<AssertionPortSymbol>(decl.name.valueText(),
                                                       decl.name.location());
        port.setSyntax(*item);
        if (untyped)
          port.declaredType.setType(comp.getUntypedType());
        else
          port.declaredType.setTypeSyntax(*type, decl.dimensions.items());
        if (item->defaultValue)
          port.defaultValueSyntax = item->defaultValue->expr;
        // The port is both a member, so that names in the body find it, and an entry in `formals`,
        // which keeps its position for matching.
        body.addMember(port);
        formals.push_back(&port);
      }
    }
    // The lists move from the local vector into the compilation's allocator, because the body
    // keeps spans over them. At least one element is requested so that a checker without formals
    // does not ask for zero bytes.
    auto *list = comp.getAllocator().Allocate<const Symbol *>(
        formals.empty() ? 1 : formals.size());
    std::copy(formals.begin(), formals.end(), list);
    auto *states =
        comp.getAllocator().Allocate<CheckerInstanceBodySymbol::ActualState>(
            formals.empty() ? 1 : formals.size());
    // The allocator hands out raw memory, so each state is constructed in place before the body
    // may read it.
    for (size_t i = 0; i < formals.size(); ++i)
      new (&states[i]) CheckerInstanceBodySymbol::ActualState();
    body.setFormals({list, formals.size()}, {states, formals.size()});
  }

  /// The default of a formal, or null.
  const SyntaxNode *defaultOf(const AssertionItemPortSyntax &item) const {
    return item.defaultValue ? item.defaultValue->expr : nullptr;
  }

  /// Pairs each formal with what the instance gives it: by position, by
  /// name, by `.name`, or through `.*`; formals left out take their
  /// defaults.
  void matchActuals(CheckerInstanceBodySymbol &body,
                    const HierarchicalInstanceSyntax &inst) {
    std::span<const AssertionItemPortSyntax *const> items;
    llvm::SmallVector<const AssertionItemPortSyntax *, 8> itemList;
    if (syntax.portList)
      for (const AssertionItemPortSyntax *item : syntax.portList->ports)
        itemList.push_back(item);
    items = itemList;
    auto states = body.getActualStates();
    // Tracks which formals a connection has named, even one that supplies no expression. This lets
    // the loop at the end tell an explicitly empty connection from one that was left out.
    llvm::SmallVector<bool, 8> given(items.size(), false);
    bool wildcard = false;
    size_t position = 0;
    bool sawOrdered = false, sawNamed = false;

    for (const PortConnectionSyntax *conn : inst.connections) {
      if (auto *ordered = conn->as_if<OrderedPortConnectionSyntax>()) {
        sawOrdered = true;
        // With formals `a, b`, the connections `(x, , z)` give `a` index 0 and `b` index 1 with
        // its default, if any; `z` gets index 2, which is out of range and is reported.
        size_t index = position++;
        if (index >= items.size()) {
          // `c()` has one empty connection; it connects nothing.
          if (!(inst.connections.count() == 1 && !ordered->expr))
            comp.addDiag(diag::TooManyPortConnections, conn->sourceRange())
                << checker.name << inst.connections.count() << items.size();
          return;
        }
        given[index] = true;
        if (ordered->expr) {
          states[index].syntax = ordered->expr;
        } else if (const SyntaxNode *fallback = defaultOf(*items[index])) {
          states[index].syntax = fallback;
          states[index].isDefault = true;
        }
        continue;
      }
      sawNamed = true;
      if (conn->kind == SyntaxKind::WildcardPortConnection) {
        wildcard = true;
        continue;
      }
      auto &named = conn->as<NamedPortConnectionSyntax>();
      std::string_view name = named.name.valueText();
      // The position found here also indexes `given` and `states`, since all three follow the
      // order of the port list.
      auto it = llvm::find_if(items, [&](const AssertionItemPortSyntax *item) {
        return formalName(*item).valueText() == name;
      });
      if (it == items.end()) {
        comp.addDiag(diag::PortDoesNotExist, named.name.range())
            << name << checker.name;
        continue;
      }
      size_t index = size_t(it - items.begin());
      // The first connection to a formal wins; a later one is reported and changes nothing.
      if (given[index]) {
        comp.addDiag(diag::DuplicatePortConnection, named.name.range()) << name;
        continue;
      }
      given[index] = true;
      if (named.expr) {
        // Three written forms are told apart here: `.a(x)` has an expression, `.a` has no opening
        // parenthesis, and `.a()` has the parenthesis but no expression and so takes the default.
        states[index].syntax = named.expr;
      } else if (!named.openParen.valid()) {
        // `.name` connects the value of the same name.
        states[index].implicitName = named.name;
      } else if (const SyntaxNode *fallback = defaultOf(*items[index])) {
        states[index].syntax = fallback;
        states[index].isDefault = true;
      }
    }
    // Reported once for the whole instance, and the pairs made so far stay in place. `.*` counts
    // as named here.
    if (sawOrdered && sawNamed)
      comp.addDiag(diag::MixingOrderedAndNamedPorts, inst.sourceRange());

    for (size_t i = 0; i < items.size(); ++i) {
      if (given[i])
        continue;
      const AssertionItemPortSyntax &item = *items[i];
      Token name = formalName(item);
      // `.*` connects a value of the formal's name when there is one, else
      // leaves the formal to its default.
      if (wildcard && Lookup::unqualified(scope, name.valueText(), location)) {
        states[i].implicitName = name;
        continue;
      }
      if (const SyntaxNode *fallback = defaultOf(item)) {
        states[i].syntax = fallback;
        states[i].isDefault = true;
        continue;
      }
      // An output may stay unconnected without a report, as it is still a variable of the body. A
      // missing input without a default is an error.
      if (body.getFormals()[i]->kind == SymbolKind::Variable)
        continue;
      comp.addDiag(diag::CheckerArgumentMissing, inst.sourceRange())
          << checker.name << name.valueText();
    }
  }

  const Scope &scope;
  const CheckerSymbol &checker;
  LookupLocation location;
  bool isProcedural;
  Compilation &comp;
  const CheckerDeclarationSyntax &syntax;
};

} // namespace

// Appends the instances that were built to `results`, in source order; refused ones are reported
// and leave no entry, so the count may be smaller than the number written.
void expandCheckerInstances(const Scope &scope, const CheckerSymbol &checker,
                            const HierarchyInstantiationSyntax &syntax,
                            LookupLocation location, bool isProcedural,
                            llvm::SmallVectorImpl<const Symbol *> &results) {
  Compilation &comp = scope.getCompilation();
  // A parameter assignment is reported but does not stop the expansion, so errors in the instances
  // themselves still appear.
  if (syntax.parameters)
    comp.addDiag(diag::CheckerItemNotAllowed, syntax.parameters->sourceRange())
        << "a parameter assignment";
  for (const HierarchicalInstanceSyntax *inst : syntax.instances) {
    // A checker instance with dimensions is rejected outright rather than expanded, and its
    // neighbours in the same statement are still handled.
    if (inst->decl && !inst->decl->dimensions.empty()) {
      comp.addDiag(diag::InvalidInstanceArrayRange,
                   inst->decl->dimensions.sourceRange());
      continue;
    }
    CheckerInstanceBuilder builder(scope, checker, location, isProcedural);
    if (const CheckerInstanceSymbol *instance = builder.build(*inst))
      results.push_back(instance);
  }
}

} // namespace slang::ast
