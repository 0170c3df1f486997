//===- CompilationRoot.cpp - Syntax trees, the root and top instances -----===//

#include "BindElaboration.h"
#include "DesignElementElaboration.h"
#include "Elaboration.h"

#include "../symbols/DPI.h"

#include "slang/ast/ASTContext.h"
#include "slang/ast/AllExpressions.h"
#include "slang/ast/Compilation.h"
#include "slang/syntax/SyntaxTree.h"
#include "slang/text/SourceManager.h"

#include "llvm/ADT/SmallVector.h"

#include <cstdlib>

namespace slang::ast {

using namespace syntax;

// Maps the syntax kinds that become a `DefinitionSymbol` and returns nothing for all others,
// packages included. `addSyntaxTree` uses this to sort the members of each source unit into
// definitions, packages, bind directives and ordinary unit members, while it collects the names
// that are instantiated. `getRoot` later picks the tops from those names and instantiates them
// once, and `getAllDiagnostics` walks the result to force lazy binding before it gathers the
// errors. Trees therefore have to be added before the root is asked for.
std::optional<DefinitionKind> definitionKindFor(SyntaxKind kind) {
  switch (kind) {
  case SyntaxKind::ModuleDeclaration:
    return DefinitionKind::Module;
  case SyntaxKind::InterfaceDeclaration:
    return DefinitionKind::Interface;
  case SyntaxKind::ProgramDeclaration:
    return DefinitionKind::Program;
  default:
    return std::nullopt;
  }
}

namespace {

/// Records the definition names instantiated anywhere below `node`. The
/// walk uses an explicit stack: source nesting cannot exhaust it.
void collectInstantiations(const SyntaxNode &node,
                           llvm::StringMap<bool> &names) {
  llvm::SmallVector<const SyntaxNode *, 64> stack{&node};
  while (!stack.empty()) {
    const SyntaxNode *current = stack.pop_back_val();
    // The map serves as a set. The name is recorded as written, whether or not it refers to a
    // known definition, because definitions in later trees are not known yet.
    if (auto *inst = current->as_if<HierarchyInstantiationSyntax>())
      names[inst->type.valueText()] = true;
    for (size_t i = 0, e = current->getChildCount(); i < e; ++i) {
      // Child slots that hold a token or an absent optional part give null and are skipped.
      if (const SyntaxNode *child = current->childNode(i))
        stack.push_back(child);
    }
  }
}

/// Forces every lazily bound part of the design, collecting the errors
/// they report. Bodies are walked once each; untaken generate branches are
/// not elaborated.
class DesignWalker {
public:
  // Visits direct members only; `visit` descends into nested scopes where a symbol kind calls for
  // it.
  void walk(const Scope &scope) {
    for (const Symbol &member : scope.members())
      visit(member);
  }

  /// Walks every specialisation of a parameterised class made so far,
  /// until walking makes no new ones. Their nesting is bounded, so this
  /// ends.
  void walkSpecializations() {
    // A further pass is needed because walking a specialisation of a later class can add one to an
    // earlier class whose inner loop has already finished. The last pass finds nothing new and
    // ends the loop.
    for (bool progress = true; progress;) {
      progress = false;
      // Indexing is deliberate: `visit` can append to `generics` and move its storage, which would
      // break iterators or references. The counter is advanced while the argument is evaluated,
      // before `visit` runs.
      for (size_t i = 0; i < generics.size(); ++i) {
        while (generics[i].second <
               generics[i].first->specializations().size()) {
          visit(*generics[i].first->specializations()[generics[i].second++]);
          progress = true;
        }
      }
    }
  }

private:
  // Binds what the symbol itself holds, then walks its members. The getters are called for their
  // effect, since binding reports errors, and their results are dropped. In the switch, `return`
  // means there is nothing further to walk, while `break` goes on to the symbol's own scope.
  void visit(const Symbol &symbol) {
    // Does not return, because several value kinds need more below; a net, for example, still has
    // its delay to bind.
    if (auto *value = symbol.as_if<ValueSymbol>()) {
      walkStructMembers(value->getType());
      value->getInitializer();
      if (auto *param = value->as_if<ParameterSymbol>())
        param->getValue();
    }
    switch (symbol.kind) {
    case SymbolKind::TypeAlias:
      walkStructMembers(symbol.as<TypeAliasSymbol>().targetType.getType());
      return;
    case SymbolKind::TypeParameter:
      symbol.as<TypeParameterSymbol>().typeAlias.targetType.getType();
      return;
    case SymbolKind::Port:
      symbol.as<PortSymbol>().getType();
      return;
    case SymbolKind::ContinuousAssign:
      symbol.as<ContinuousAssignSymbol>().getAssignment();
      symbol.as<ContinuousAssignSymbol>().getDelay();
      return;
    case SymbolKind::Net:
      symbol.as<NetSymbol>().getDelay();
      return;
    case SymbolKind::NetType:
      symbol.as<NetType>().getResolutionFunction();
      return;
    case SymbolKind::Specparam:
      symbol.as<SpecparamSymbol>().getValue();
      return;
    case SymbolKind::TimingPath:
      symbol.as<TimingPathSymbol>().getDelays();
      return;
    case SymbolKind::NetAlias:
      symbol.as<NetAliasSymbol>().getNetReferences();
      return;
    case SymbolKind::PulseStyle:
      symbol.as<PulseStyleSymbol>().getTerminals();
      return;
    case SymbolKind::SystemTimingCheck:
      symbol.as<SystemTimingCheckSymbol>().getArguments();
      return;
    case SymbolKind::PrimitiveInstance:
      symbol.as<PrimitiveInstanceSymbol>().getPortConnections();
      symbol.as<PrimitiveInstanceSymbol>().getDelay();
      return;
    case SymbolKind::ProceduralBlock:
      symbol.as<ProceduralBlockSymbol>().getBody();
      return;
    case SymbolKind::Subroutine:
      symbol.as<SubroutineSymbol>().getBody();
      if (hasFlag(symbol.as<SubroutineSymbol>().flags, MethodFlags::DPIImport))
        dpi.checkImport(symbol.as<SubroutineSymbol>());
      break;
    case SymbolKind::MethodPrototype:
      // A prototype leads to the subroutine that implements it, and that body is visited from
      // here. The pointer is null when there is no such subroutine.
      if (const SubroutineSymbol *body =
              symbol.as<MethodPrototypeSymbol>().getSubroutine())
        visit(*body);
      break;
    case SymbolKind::GenericClassDef:
      // Specialisations are made while the rest of the design is walked;
      // they are walked at the end.
      generics.push_back({&symbol.as<GenericClassDefSymbol>(), 0});
      return;
    case SymbolKind::ClassType:
      symbol.as<ClassType>().getBaseConstructorCall();
      break;
    case SymbolKind::ConstraintBlock:
      symbol.as<ConstraintBlockSymbol>().getConstraints();
      return;
    case SymbolKind::ExplicitImport:
    case SymbolKind::WildcardImport:
      checkImportTarget(symbol);
      return;
    case SymbolKind::ForwardingTypedef:
      symbol.as<ForwardingTypedefSymbol>().getTargetType();
      return;
    // Connections belong to the instance and members to its body, so both are handled here. The
    // body is entered directly, as the general scope walk at the end excludes instance bodies.
    case SymbolKind::Instance: {
      auto &instance = symbol.as<InstanceSymbol>();
      instance.getPortConnections();
      walk(instance.body);
      return;
    }
    case SymbolKind::CheckerInstance: {
      auto &instance = symbol.as<CheckerInstanceSymbol>();
      instance.getPortConnections();
      walk(instance.body);
      return;
    }
    case SymbolKind::GenerateBlock:
      // The block stays in the member list as a symbol, so it has to be skipped explicitly or its
      // contents would be bound.
      if (symbol.as<GenerateBlockSymbol>().isUninstantiated)
        return;
      break;
    case SymbolKind::Coverpoint:
      symbol.as<CoverpointSymbol>().getCoverageExpr();
      break;
    case SymbolKind::CovergroupBody:
      symbol.as<CovergroupBodySymbol>().getOptions();
      break;
    case SymbolKind::CoverCross:
      symbol.as<CoverCrossSymbol>().getTargets();
      break;
    case SymbolKind::CoverageBin:
      symbol.as<CoverageBinSymbol>().getValues();
      return;
    case SymbolKind::ClockingBlock:
      symbol.as<ClockingBlockSymbol>().getEvent();
      break;
    case SymbolKind::EmptyMember:
      if (auto *dpiExport = symbol.getSyntax()
                                ? symbol.getSyntax()->as_if<DPIExportSyntax>()
                                : nullptr)
        dpi.checkExport(symbol, *dpiExport);
      // `default disable iff` marks its scope with an empty member.
      if (symbol.getSyntax() &&
          symbol.getSyntax()->kind == SyntaxKind::DefaultDisableDeclaration)
        symbol.getParentScope()->getCompilation().getDefaultDisable(
            *symbol.getParentScope());
      return;
    default:
      break;
    }
    // An instance body is reached through its instance above; excluding it here keeps it from
    // being walked a second time.
    if (symbol.kind != SymbolKind::InstanceBody)
      if (const Scope *scope = symbol.scopeOrNull())
        walk(*scope);
  }

  /// The members of a struct declared by `type` itself, not through an
  /// alias, so that each declaration's member defaults are bound once.
  void walkStructMembers(const Type &type) {
    // With `typedef struct { int a = 1; } s_t; s_t x, y;`, the types of `x` and `y` are aliases
    // and are skipped, while the visit to the typedef itself walks the struct once. A variable
    // declared directly with a struct type walks it here.
    if (!type.isAlias() && type.isStruct())
      walk(*type.scopeOrNull());
  }

  /// Each parameterised class with the number of its specialisations
  /// walked.
  std::vector<std::pair<const GenericClassDefSymbol *, size_t>> generics;
  // One checker serves all imports and exports met during the walk, so a design should be walked
  // by a single `DesignWalker`.
  DPIChecker dpi;
};

} // namespace

/// The time scale of a design element: the `timescale in effect where it
/// begins, else the default one.
static std::optional<TimeScale>
getElementTimeScale(const SyntaxTree &tree, const SyntaxNode &element,
                    const std::optional<TimeScale> &defaultTimeScale) {
  std::optional<parsing::DirectiveTimeScale> directive =
      tree.getDirectiveTimeScale(element);
  // Without a directive in effect the result is the default, which may itself be empty; an element
  // can thus end up with no time scale.
  if (!directive)
    return defaultTimeScale;
  // Turns the parser's unit and magnitude into the AST's type. For a directive of 1ns/10ps the
  // base is unit ns with magnitude 1 and the precision is unit ps with magnitude 10.
  auto convert = [](parsing::DirectiveTimeScale::Value value) {
    return TimeScaleValue(value.unit, TimeScaleMagnitude(value.magnitude));
  };
  return TimeScale(convert(directive->base), convert(directive->precision));
}

void Compilation::addSyntaxTree(std::shared_ptr<SyntaxTree> tree) {
  // The first tree creates the root; `getRoot` does the same for a compilation without trees.
  if (!root)
    root = &emplace<RootSymbol>(*this);
  auto &unit = emplace<CompilationUnitSymbol>(*this);
  unit.setSyntax(tree->root());
  if (options.defaultTimeScale)
    unit.setTimeScale(*options.defaultTimeScale);
  root->addMember(unit);
  units.push_back(&unit);

  // A tree whose root is some other node still gets a unit and is kept below, but contributes no
  // members.
  if (auto *syntax = tree->root().as_if<CompilationUnitSyntax>()) {
    for (MemberSyntax *member : syntax->members) {
      if (auto kind = definitionKindFor(member->kind)) {
        auto &module = member->as<ModuleDeclarationSyntax>();
        // A definition is registered with the compilation and is not added as a member of the
        // unit, which is why this branch ends with `continue`.
        auto &definition = emplace<DefinitionSymbol>(
            module.header->name.valueText(), module.header->name.location(),
            *kind, unit);
        definition.setSyntax(module);
        definition.timeScale =
            getElementTimeScale(*tree, module, options.defaultTimeScale);
        // A keyword that names no net kind leaves the default net type null.
        std::optional<NetKind> netKind =
            netKindForKeyword(tree->getDefaultNetType(module));
        definition.defaultNetType = netKind ? &getNetType(*netKind) : nullptr;
        addDefinition(definition);
        // Works on syntax, before any generate condition is known. A module instantiated only in
        // an untaken branch is therefore recorded too and is not picked as a top automatically.
        collectInstantiations(module, instantiatedNames);
        for (const MemberSyntax *inner : module.members)
          collectBindDirectives(*this, *inner, &definition);
        continue;
      }
      if (member->kind == SyntaxKind::PackageDeclaration) {
        auto &module = member->as<ModuleDeclarationSyntax>();
        auto &package =
            emplace<PackageSymbol>(*this, module.header->name.valueText(),
                                   module.header->name.location());
        package.setSyntax(module);
        if (std::optional<TimeScale> timeScale =
                getElementTimeScale(*tree, module, options.defaultTimeScale))
          package.setTimeScale(*timeScale);
        // The package becomes a member of its unit and is also registered by name. Its items are
        // added last, when the symbol already has its syntax, time scale and parent.
        unit.addMember(package);
        addPackage(package);
        checkTimeUnitsPlacement(*this, module.members.items());
        addMembers(package, module.members.items());
        continue;
      }
      if (member->kind == SyntaxKind::BindDirective) {
        collectBindDirectives(*this, *member, nullptr);
        // What a bind directive instantiates counts as instantiated, so a module used only through
        // `bind` does not become a top. Directives inside a definition are covered by the walk
        // over that definition.
        collectInstantiations(*member, instantiatedNames);
      }
      MemberSyntax *const list[] = {member};
      addMembers(unit, list);
    }
  }
  // Moved in last, since the loop above still reads `tree`. Keeping the shared pointer keeps alive
  // the syntax nodes that the symbols refer to.
  syntaxTrees.push_back(std::move(tree));
}

// Takes the manager of the first tree for the whole compilation, so the trees are expected to
// share one. Null when no tree has been added.
const SourceManager *Compilation::getSourceManager() const {
  return syntaxTrees.empty() ? nullptr : &syntaxTrees.front()->sourceManager();
}

// Replaces the initializers of the top's parameters with the values from the options. The full
// list is applied to each top, so a name this body lacks is passed over, as is a local parameter.
void Compilation::applyTopOverrides(InstanceBodySymbol &body) {
  for (const std::string &text : options.paramOverrides) {
    std::string_view spec = text;
    size_t equals = spec.find('=');
    // `W=8` splits into `W` and `8`. Text without an equals sign, or with nothing before it, is
    // reported. Only the first equals sign splits, so later ones stay in the value.
    if (equals == std::string_view::npos || equals == 0) {
      addDiag(diag::InvalidParamOverride, SourceLocation()) << text;
      continue;
    }
    std::string_view name = spec.substr(0, equals);
    std::string_view valueText = spec.substr(equals + 1);
    auto *param = body.find<ParameterSymbol>(name);
    if (!param || param->isLocalParam)
      continue;

    // Values are integer literals (`8`, `4'b1010`) or reals (`2.5`).
    const Expression *value = nullptr;
    if (std::optional<SVInt> integer = SVInt::fromString(valueText)) {
      // The apostrophe separates the two integer forms: `4'b1010` keeps its own width of 4 and its
      // own signedness, while `8` becomes a signed 32-bit `int`.
      bool sized = valueText.find('\'') != std::string_view::npos;
      const Type &type =
          sized ? getType(integer->getBitWidth(), integer->isSigned(), true)
                : getIntType();
      SVInt v = sized ? *integer : integer->resize(32);
      if (!sized)
        v.setSigned(true);
      value = &emplace<IntegerLiteral>(type, v, !sized, SourceRange());
    } else {
      char *end = nullptr;
      // `strtod` needs a terminated string, which a view does not promise. It stops at the first
      // character it cannot use, so `2.5x` leaves `end` at `x` and is rejected. Empty text would
      // leave `end` at the terminator and look valid, hence the separate test.
      std::string copy(valueText);
      double real = std::strtod(copy.c_str(), &end);
      if (copy.empty() || *end != '\0') {
        addDiag(diag::InvalidParamOverride, SourceLocation()) << text;
        continue;
      }
      value = &emplace<RealLiteral>(getRealType(), real, SourceRange());
    }

    auto &target = const_cast<ParameterSymbol &>(*param);
    DeclaredType &declared = target.getDeclaredTypeRef();
    // A parameter without a declared type takes the type of the override: `parameter P = 1`
    // overridden with `2.5` becomes real. A declared type stays, and the value is converted to it.
    const Type &type = declared.isInferredFromInitializer()
                           ? *value->type
                           : declared.getType();
    if (!type.isAssignmentCompatible(*value->type)) {
      addDiag(diag::InvalidParamOverride, SourceLocation()) << text;
      continue;
    }
    // The type is fixed before the initializer is replaced, so an inferred type no longer depends
    // on the initializer in the source.
    declared.setType(type);
    declared.setInitializer(
        ConversionExpression::convertAssignment(*this, type, *value));
    target.isOverridden = true;
  }
}

// Elaborates on the first call and returns the same root afterwards. The tops are chosen only that
// once.
const RootSymbol &Compilation::getRoot() {
  if (!root)
    root = &emplace<RootSymbol>(*this);
  if (rootElaborated)
    return *root;
  // Set before the work starts, so a call made during elaboration gets the root under construction
  // instead of starting over.
  rootElaborated = true;

  llvm::SmallVector<const DefinitionSymbol *, 4> tops;
  // Named tops replace the automatic choice entirely. An unknown name or an interface is reported,
  // and the remaining names are still used.
  if (!options.topModules.empty()) {
    for (const std::string &name : options.topModules) {
      const DefinitionSymbol *definition = getDefinition(name);
      if (!definition ||
          definition->definitionKind == DefinitionKind::Interface)
        addDiag(diag::InvalidTopModule, SourceLocation()) << name;
      else
        tops.push_back(definition);
    }
  } else {
    for (const DefinitionSymbol *definition : definitionList) {
      // An interface is not chosen even when nothing instantiates it. A module that instantiates
      // itself has its name recorded and is not chosen either.
      if (definition->definitionKind != DefinitionKind::Interface &&
          !instantiatedNames.count(definition->name))
        tops.push_back(definition);
    }
    if (tops.empty() && !hasFlag(CompilationFlags::LintMode))
      addDiag(diag::NoTopModules, SourceLocation());
  }

  llvm::SmallVector<const InstanceSymbol *, 4> topInstances;
  for (const DefinitionSymbol *definition : tops) {
    InstanceBodySymbol &body = createInstanceBody(*this, *definition, nullptr,
                                                  *root, LookupLocation::max);
    auto &instance =
        emplace<InstanceSymbol>(definition->name, definition->location, body);
    root->addMember(instance);
    // Links the body back to its instance before the overrides and implicit nets are handled, so
    // code that asks the body for its instance finds one.
    body.setParentInstance(instance);
    definition->setInstantiated();
    topInstances.push_back(&instance);

    // Overrides go in first, so that the steps after it, including the check for missing values,
    // see the replaced initializers.
    applyTopOverrides(body);
    addBodyImplicitNets(body);

    // Every parameter of a top needs a value of its own.
    for (const Symbol *param : body.getParameters()) {
      auto *value = param->as_if<ParameterSymbol>();
      // An override leaves no initializer syntax, only a bound initializer, so both are tested.
      // With `parameter W` and no default, an override `W=8` passes and no override is an error.
      // Type parameters fail the cast and are not checked here.
      if (value && !value->getDeclaredTypeRef().getInitializerSyntax() &&
          !value->getInitializer())
        addDiag(diag::ParamHasNoValue, definition->location)
            << definition->name << value->name;
    }
  }

  // The root keeps a span, so the list is copied out of the local vector into memory owned by the
  // compilation. One slot is requested even when the list is empty.
  auto *instances = getAllocator().Allocate<const InstanceSymbol *>(
      topInstances.size() ? topInstances.size() : 1);
  std::copy(topInstances.begin(), topInstances.end(), instances);
  root->topInstances = {instances, topInstances.size()};
  auto *unitList = getAllocator().Allocate<const CompilationUnitSymbol *>(
      units.size() ? units.size() : 1);
  std::copy(units.begin(), units.end(), unitList);
  root->compilationUnits = {unitList, units.size()};
  return *root;
}

// The order matters: elaborating, walking and reporting binds all add to `diags`, so the
// compilation's own diagnostics are copied only after these steps.
Diagnostics Compilation::getAllDiagnostics() {
  DesignWalker walker;
  walker.walk(getRoot());
  walker.walkSpecializations();
  reportUnappliedBinds(*this);

  Diagnostics all;
  for (const auto &tree : syntaxTrees)
    all.append(tree->diagnostics());
  all.append(diags);
  // Without a tree there is no source manager to order locations by, and the diagnostics stay in
  // the order they were added.
  if (const SourceManager *sourceManager = getSourceManager())
    all.sort(*sourceManager);

  Diagnostics unique;
  for (const Diagnostic &diagnostic : all) {
    // Compares with the last one kept, so only neighbours are merged: A, A, B becomes A, B. This
    // relies on the sort to bring repeats together, such as those from several instances of the
    // same source.
    if (!unique.empty() && unique.back() == diagnostic)
      continue;
    unique.push_back(diagnostic);
  }
  return unique;
}

} // namespace slang::ast
