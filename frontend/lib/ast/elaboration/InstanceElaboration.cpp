//===- InstanceElaboration.cpp - Instances, bodies and generate blocks ----===//

#include "BindElaboration.h"
#include "CheckerElaboration.h"
#include "DesignElementElaboration.h"
#include "Elaboration.h"

#include "../classes/ClassElaboration.h"

#include "slang/ast/ASTContext.h"
#include "slang/ast/AllExpressions.h"
#include "slang/ast/Compilation.h"
#include "slang/ast/EvalContext.h"

#include "llvm/ADT/SmallVector.h"
#include "llvm/ADT/StringMap.h"

#include <string>

namespace slang::ast {

using namespace syntax;
using parsing::Token;
using parsing::TokenKind;

namespace {

/// Whether `scope` lies in a generate block whose condition did not select
/// it.
bool inUninstantiatedBlock(const Scope &scope) {
  // The walk starts at `scope` itself and climbs through every ancestor. A block whose own
  // condition holds but which sits inside a branch not taken must count as uninstantiated too, and
  // its own flag does not tell.
  for (const Scope *s = &scope; s; s = s->getParent()) {
    auto *block = s->asSymbol().as_if<GenerateBlockSymbol>();
    if (block && block->isUninstantiated)
      return true;
  }
  return false;
}

/// How deep `scope` sits in the instance hierarchy.
uint32_t instanceDepth(const Scope &scope) {
  uint32_t depth = 0;
  // Only instance bodies count; generate blocks and instance arrays on the way up add nothing. The
  // climb depends on each body being linked to the scope of its instantiation, which
  // `createInstanceBody` does before it adds members.
  for (const Scope *s = &scope; s; s = s->getParent()) {
    if (s->asSymbol().kind == SymbolKind::InstanceBody)
      ++depth;
  }
  return depth;
}

/// Builds the port list of a body. ANSI ports create their internal net or
/// variable as a member of the body, found by the port's name; non-ANSI
/// ports refer to the port declarations of the body.
class PortBuilder {
public:
  PortBuilder(Compilation &comp, InstanceBodySymbol &body)
      : comp(comp), body(body) {}

  // The caller picks the moment: ANSI ports are built before the members of the body, non-ANSI
  // ports after them. Without a port list nothing is set.
  void build(const PortListSyntax *ports) {
    if (!ports)
      return;
    if (auto *nonAnsi = ports->as_if<NonAnsiPortListSyntax>()) {
      buildNonAnsiPorts(comp, body, *nonAnsi);
      return;
    }
    auto *ansi = ports->as_if<AnsiPortListSyntax>();
    if (!ansi) {
      comp.addDiag(diag::UnsupportedMember, ports->sourceRange());
      return;
    }
    // Kept in header order. A port of an unsupported form is reported and gets no entry, so the
    // list can be shorter than the header.
    llvm::SmallVector<const Symbol *, 8> list;
    for (const MemberSyntax *port : ansi->ports) {
      if (auto *implicit = port->as_if<ImplicitAnsiPortSyntax>())
        list.push_back(addImplicit(*implicit));
      else
        comp.addDiag(diag::UnsupportedMember, port->sourceRange());
    }
    body.setPortList(copy(list));
  }

private:
  std::span<const Symbol *const> copy(llvm::ArrayRef<const Symbol *> symbols) {
    // The body keeps the list longer than the local vector lives, so it is copied into the
    // compilation's allocator. An empty list still allocates one slot, but the span returned has
    // size 0.
    auto *memory = comp.getAllocator().Allocate<const Symbol *>(
        symbols.size() ? symbols.size() : 1);
    std::copy(symbols.begin(), symbols.end(), memory);
    return {memory, symbols.size()};
  }

  const Symbol *addImplicit(const ImplicitAnsiPortSyntax &syntax) {
    const DeclaratorSyntax &decl = *syntax.declarator;
    std::string_view name = decl.name.valueText();
    SourceLocation location = decl.name.location();

    if (auto *iface = syntax.header->as_if<InterfacePortHeaderSyntax>()) {
      auto &port = comp.emplace<InterfacePortSymbol>(name, location);
      port.setSyntax(syntax);
      // The plain keyword `interface` accepts any interface, so there is no definition to look up.
      // Otherwise the name is looked up and the result is stored without a check here.
      if (iface->nameOrKeyword.kind == TokenKind::InterfaceKeyword)
        port.isGeneric = true;
      else
        port.interfaceDef =
            comp.getDefinition(iface->nameOrKeyword.valueText());
      if (iface->modport)
        port.modport = iface->modport->member.valueText();
      body.addMember(port);
      // An interface port has no direction to hand on. Clearing the record makes a following port
      // without a direction start afresh as `inout` instead of continuing the port before the
      // interface.
      previous = {};
      return &port;
    }

    // A missing direction continues the previous port's, or is `inout`
    // for the first port (IEEE 1800-2017 23.2.2.3).
    Token directionToken, netToken, varToken;
    const DataTypeSyntax *typeSyntax = nullptr;
    if (auto *var = syntax.header->as_if<VariablePortHeaderSyntax>()) {
      directionToken = var->direction;
      varToken = var->varKeyword;
      typeSyntax = var->dataType;
    } else {
      auto &net = syntax.header->as<NetPortHeaderSyntax>();
      directionToken = net.direction;
      netToken = net.netType;
      typeSyntax = net.dataType;
    }
    bool implicitType = typeSyntax->kind == SyntaxKind::ImplicitType;
    ArgumentDirection direction = ArgumentDirection::InOut;
    if (auto dir = getDirection(directionToken.kind)) {
      direction = *dir;
    } else if (previous.valid) {
      // With direction, kind and type all left out, the port repeats the
      // previous one's.
      direction = previous.direction;
      // In `input logic [7:0] a, b` the port `b` has nothing of its own and takes over the type of
      // `a`. In `input logic [7:0] a, [3:0] b` it has a dimension, so it inherits only the
      // direction and keeps its own implicit 4-bit type.
      auto *implicit = typeSyntax->as_if<ImplicitTypeSyntax>();
      if (implicit && implicit->dimensions.empty() &&
          !implicit->signing.valid() && !netToken && !varToken) {
        typeSyntax = previous.type;
        netToken = previous.netToken;
        varToken = previous.varToken;
        implicitType = typeSyntax->kind == SyntaxKind::ImplicitType;
      }
    }
    // Recorded after the inherited parts are filled in, so they pass down a whole run: in `input
    // logic [7:0] a, b, c` the port `c` copies from `b` what `b` took from `a`.
    previous = {true, direction, typeSyntax, netToken, varToken, implicitType};

    auto &port = comp.emplace<PortSymbol>(name, location, direction);
    port.setSyntax(syntax);
    // `typeSyntax` may belong to an earlier port by now, but the dimensions after the name are
    // always this declarator's own. The internal symbol gets the same pair, which keeps the two
    // types in step.
    port.declaredType.setTypeSyntax(*typeSyntax, decl.dimensions.items());

    // The internal symbol comes first so that lookups of the name find the
    // value, not the port.
    ValueSymbol &internal = addPortInternal(
        body, name, location, direction, *typeSyntax, netToken, varToken, decl);
    body.addMember(port);
    port.internalSymbol = &internal;
    return &port;
  }

  // What the next port may inherit. `valid` is false before the first port and after an interface
  // port. Syntax and tokens are kept rather than a finished type, because each port combines them
  // with its own declarator.
  struct Previous {
    bool valid = false;
    ArgumentDirection direction = ArgumentDirection::InOut;
    const DataTypeSyntax *type = nullptr;
    Token netToken, varToken;
    bool implicitType = false;
  };

  Compilation &comp;
  InstanceBodySymbol &body;
  Previous previous;
};

/// Applies the `#(...)` assignments of an instantiation to the body's
/// overridable parameters.
void applyOverrides(Compilation &comp, InstanceBodySymbol &body,
                    const ParameterValueAssignmentSyntax &syntax,
                    const Scope &scope, LookupLocation location) {
  // Ordered assignments skip local parameters. With the parameters `A`, local `B` and `C`, `#(1,
  // 2)` sets `A` to 1 and `C` to 2.
  llvm::SmallVector<const Symbol *, 8> overridable;
  for (const Symbol *param : body.getParameters()) {
    bool isLocal = param->kind == SymbolKind::Parameter
                       ? param->as<ParameterSymbol>().isLocalParam
                       : param->as<TypeParameterSymbol>().isLocalParam;
    if (!isLocal)
      overridable.push_back(param);
  }

  // Value and type parameters differ in timing. A value is handed over as syntax together with the
  // instantiating scope and location, so its names mean what they mean where the instance is
  // written, not inside the body. A type is bound right here, and when that fails the parameter
  // keeps its default and is not marked as overridden.
  auto assign = [&](const Symbol &param, const SyntaxNode &expr) {
    if (auto *value = param.as_if<ParameterSymbol>()) {
      auto &target = const_cast<ParameterSymbol &>(*value);
      target.getDeclaredTypeRef().setInitializerSyntax(expr, &scope, location);
      target.isOverridden = true;
      return;
    }
    auto &typeParam =
        const_cast<TypeParameterSymbol &>(param.as<TypeParameterSymbol>());
    ASTContext context(scope, location);
    // `.T(name_t)` reads like a value; the name decides.
    if (const Type *type = context.tryBindTypeName(expr)) {
      const_cast<TypeAliasSymbol &>(typeParam.typeAlias)
          .targetType.setType(*type);
      typeParam.isOverridden = true;
    } else if (auto *id = expr.as_if<IdentifierNameSyntax>();
               id && !Lookup::unqualified(scope, id->identifier.valueText(),
                                          location)) {
      comp.addDiag(diag::UndeclaredIdentifier, expr.sourceRange())
          << id->identifier.valueText();
    } else {
      comp.addDiag(diag::NotAType, expr.sourceRange())
          << expr.getFirstToken().valueText();
    }
  };

  size_t position = 0;
  llvm::StringMap<bool> seen;
  for (const ArgumentSyntax *arg : syntax.parameters) {
    if (auto *ordered = arg->as_if<OrderedArgumentSyntax>()) {
      // The first surplus assignment ends the whole list, since the ones after it would be surplus
      // too. Those already made stay in effect.
      if (position >= overridable.size()) {
        comp.addDiag(diag::TooManyParamAssignments, arg->sourceRange())
            << body.definition.name << syntax.parameters.count()
            << overridable.size();
        return;
      }
      assign(*overridable[position++], *ordered->expr);
      continue;
    }
    auto *named = arg->as_if<NamedArgumentSyntax>();
    if (!named)
      continue;
    std::string_view name = named->name.valueText();
    // The first assignment to a name wins. The name is recorded before it is looked up, so an
    // unknown name written twice is reported once as missing and once as a duplicate.
    if (!seen.try_emplace(name, true).second) {
      comp.addDiag(diag::DuplicateParamAssignment, named->name.range()) << name;
      continue;
    }
    // Looked up among the parameters only: a lookup in the body would
    // elaborate its generate constructs before their parameters have their
    // values, and a recursive definition would then instantiate itself
    // without end.
    auto params = body.getParameters();
    auto found = llvm::find_if(
        params, [&](const Symbol *param) { return param->name == name; });
    const Symbol *param = found == params.end() ? nullptr : *found;
    if (!param) {
      comp.addDiag(diag::ParameterDoesNotExist, named->name.range())
          << name << body.definition.name;
      continue;
    }
    // The search above covers local parameters as well, so that naming one gets its own message
    // instead of the one for a parameter that does not exist.
    bool isLocal = param->kind == SymbolKind::Parameter
                       ? param->as<ParameterSymbol>().isLocalParam
                       : param->as<TypeParameterSymbol>().isLocalParam;
    if (isLocal) {
      comp.addDiag(diag::AssignedToLocalParam, named->name.range()) << name;
      continue;
    }
    // `.P()` keeps the default.
    if (named->expr)
      assign(*param, *named->expr);
  }
}

/// One instance of `definition`, placed in `scope` by the caller.
InstanceSymbol &makeInstance(Scope &scope, const DefinitionSymbol &definition,
                             const HierarchyInstantiationSyntax &syntax,
                             const HierarchicalInstanceSyntax &inst,
                             LookupLocation location, std::string_view name,
                             std::span<const int32_t> arrayPath) {
  // The order matters: the body is built with its overrides applied, the instance is wrapped
  // around it, the body is linked back, and only then are its implicit nets added.
  // `createInstanceBody` leaves those last two steps to its caller.
  Compilation &comp = scope.getCompilation();
  InstanceBodySymbol &body =
      createInstanceBody(comp, definition, syntax.parameters, scope, location);
  auto &instance =
      comp.emplace<InstanceSymbol>(name, inst.decl->name.location(), body);
  instance.setSyntax(inst);
  instance.arrayPath = arrayPath;
  body.setParentInstance(instance);
  addBodyImplicitNets(body);
  return instance;
}

/// `m u [3:0] (...)`: an array symbol holding one element per index, the
/// elements unnamed and known by their index path. Further dimensions nest.
const Symbol *makeInstanceArray(Scope &scope,
                                const DefinitionSymbol &definition,
                                const HierarchyInstantiationSyntax &syntax,
                                const HierarchicalInstanceSyntax &inst,
                                LookupLocation location,
                                std::span<VariableDimensionSyntax *const> dims,
                                llvm::ArrayRef<int32_t> outerPath) {
  // Handles the first dimension and recurses for the rest, so `u [1:0][2:0]` becomes an array of
  // two arrays of three instances. A dimension that cannot be used is reported and gives null,
  // which callers leave out.
  Compilation &comp = scope.getCompilation();
  const VariableDimensionSyntax &dim = *dims.front();
  ASTContext context(scope, location, ASTFlags::Constant);
  std::optional<ConstantRange> range = evalInstanceDimension(dim, context);
  if (!range) {
    comp.addDiag(diag::InvalidInstanceArrayRange, dim.sourceRange());
    return nullptr;
  }
  // Checked before anything is allocated, and for each dimension by itself. The total over several
  // dimensions is held down by `countInstance` in the loop below.
  if (range->fullWidth() > comp.getOptions().maxInstanceArray) {
    comp.addDiag(diag::InstanceArrayTooLarge, dim.sourceRange())
        << range->fullWidth() << comp.getOptions().maxInstanceArray;
    return nullptr;
  }

  // Only the outermost array carries the declared name; the inner ones are unnamed, like the
  // elements.
  auto &array = comp.emplace<InstanceArraySymbol>(
      comp, outerPath.empty() ? inst.decl->name.valueText() : "",
      inst.decl->name.location(), *range);
  array.setSyntax(inst);
  // Linked before the elements are made, because their bodies take this array as their parent.
  // `instanceDepth` and `inUninstantiatedBlock` climb through it to reach the enclosing instance.
  array.setParent(scope, SymbolIndex(location.getIndex()));
  // Elements are made from the left bound to the right: `[3:0]` gives 3, 2, 1, 0 and `[0:3]` gives
  // 0, 1, 2, 3. The end test sits at the bottom of the loop, so `[2:2]` still yields its one
  // element.
  int32_t step = range->isLittleEndian() ? -1 : 1;
  for (int32_t index = range->left;; index += step) {
    // Only the innermost dimension creates instances, so only there is one counted. When the count
    // is refused, the array is returned with the elements made so far.
    if (dims.size() == 1 && !comp.countInstance(inst.sourceRange()))
      break;
    // The path holds the declared indices, outermost first: the first element of `u [1:0][2:0]`
    // has the path 1, 2. The instance keeps a span of it, so the numbers must live in the
    // compilation's allocator.
    llvm::SmallVector<int32_t, 4> path(outerPath.begin(), outerPath.end());
    path.push_back(index);
    auto *stored = comp.getAllocator().Allocate<int32_t>(path.size());
    std::copy(path.begin(), path.end(), stored);
    std::span<const int32_t> arrayPath(stored, path.size());
    if (dims.size() > 1) {
      if (const Symbol *inner = makeInstanceArray(
              array, definition, syntax, inst, location, dims.subspan(1), path))
        array.addMember(*inner);
    } else {
      array.addMember(makeInstance(array, definition, syntax, inst, location,
                                   "", arrayPath));
    }
    if (index == range->right)
      break;
  }
  return &array;
}

} // namespace

/// Creates the instances of one `HierarchyInstantiation`.
void expandHierarchyInstantiation(
    Scope &scope, const HierarchyInstantiationSyntax &syntax,
    const DeferredMemberSymbol &deferred,
    llvm::SmallVectorImpl<const Symbol *> &results) {
  Compilation &comp = scope.getCompilation();
  std::string_view defName = syntax.type.valueText();
  // Placeholders stand in for the instances in two cases: when the name is not known at all, and
  // when the instantiation lies in a branch that was not taken.
  auto addUninstantiated = [&] {
    for (const HierarchicalInstanceSyntax *inst : syntax.instances) {
      std::string_view name = inst->decl ? inst->decl->name.valueText() : "";
      auto &symbol = comp.emplace<UninstantiatedDefSymbol>(
          name,
          inst->decl ? inst->decl->name.location() : syntax.type.location(),
          defName);
      symbol.setSyntax(*inst);
      results.push_back(&symbol);
    }
  };
  // The name is tried as a definition first, then as a primitive, then as a checker. The first
  // match decides, so a definition hides a primitive or checker of the same name.
  const DefinitionSymbol *definition = findDefinition(scope, defName);
  if (!definition) {
    if (const PrimitiveSymbol *primitive = comp.getPrimitive(defName)) {
      addUdpInstances(scope, *primitive, syntax, results);
      return;
    }
    LookupLocation here(&scope, uint32_t(deferred.getIndex()));
    if (const CheckerSymbol *checker = findChecker(scope, defName, here)) {
      expandCheckerInstances(scope, *checker, syntax, here, false, results);
      return;
    }
    // The flag silences the message only; the placeholders are added either way.
    if (!comp.hasFlag(CompilationFlags::IgnoreUnknownModules))
      comp.addDiag(diag::UnknownModule, syntax.type.range()) << defName;
    addUninstantiated();
    return;
  }
  // Set ahead of the checks below, so a definition counts as instantiated even if it is named only
  // in a branch not taken or in a place where the instance is refused.
  definition->setInstantiated();
  if (auto *owner = scope.getContainingInstance();
      owner && owner->kind == SymbolKind::CheckerInstanceBody) {
    comp.addDiag(diag::CheckerItemNotAllowed, syntax.type.range())
        << "an instance of a " + std::string(definition->getKindString());
    return;
  }
  if (isInProgram(scope)) {
    comp.addDiag(diag::ProgramInstanceNotAllowed, syntax.type.range())
        << definition->getKindString() << defName;
    return;
  }
  // Instances in a generate branch that was not taken are not elaborated:
  // their parameters may hold values the taken branches rule out, and a
  // recursive definition would then never reach the branch that ends it.
  if (inUninstantiatedBlock(scope)) {
    addUninstantiated();
    return;
  }

  uint32_t depth = instanceDepth(scope);
  // This ends endless recursion of a definition that instantiates itself. `depth` counts the
  // bodies around the instantiation, so with a limit of 8 a body nested eight deep is still built,
  // but an instance inside it is reported and not created.
  if (depth >= comp.getOptions().maxInstanceDepth) {
    comp.addDiag(diag::MaxInstanceDepthExceeded, syntax.type.range())
        << definition->getKindString() << comp.getOptions().maxInstanceDepth;
    return;
  }

  // Parameter expressions and array bounds are looked up from the position of the instantiation in
  // its scope, not from the end of that scope.
  LookupLocation location(&scope, uint32_t(deferred.getIndex()));
  for (const HierarchicalInstanceSyntax *inst : syntax.instances) {
    if (!inst->decl) {
      comp.addDiag(diag::UnsupportedMember, inst->sourceRange());
      continue;
    }
    if (!inst->decl->dimensions.empty()) {
      if (const Symbol *array =
              makeInstanceArray(scope, *definition, syntax, *inst, location,
                                inst->decl->dimensions.items(), {}))
        results.push_back(array);
      continue;
    }
    // A refused count ends the whole statement, not just this instance; the results gathered
    // before it remain. Arrays do not come this way, since they count each element themselves.
    if (!comp.countInstance(inst->sourceRange()))
      return;
    results.push_back(&makeInstance(scope, *definition, syntax, *inst, location,
                                    inst->decl->name.valueText(), {}));
  }
}

namespace {

/// The genvar's value after the step of a loop generate: `i = expr`,
/// `i += expr`, `i -= expr`, `i++`, `++i`, `i--` or `--i`, evaluated with the
/// current value visible in `context`.
std::optional<SVInt> nextGenvarValue(const SyntaxNode &step,
                                     std::string_view genvar,
                                     const ASTContext &context,
                                     const SVInt &current) {
  Compilation &comp = context.getCompilation();
  auto isGenvar = [&](const SyntaxNode &target) {
    auto *id = target.as_if<IdentifierNameSyntax>();
    return id && id->identifier.valueText() == genvar;
  };
  // Goes through `context`, where the loop variable is a parameter with the current value. In `i =
  // i * 2` at 4 the right side therefore gives 8.
  auto integer = [&](const SyntaxNode &expr) -> std::optional<SVInt> {
    ConstantValue v = context.evalConstant(expr);
    if (!v.isInteger())
      return std::nullopt;
    return v.integer();
  };
  // Brings a right side to the width and sign of the current value, so that the genvar keeps the
  // form of its start value through all iterations and both operands of the sums below agree.
  auto sized = [&](SVInt v) {
    v = v.getBitWidth() == current.getBitWidth()
            ? v
            : v.resize(current.getBitWidth());
    v.setSigned(current.isSigned());
    return v;
  };
  SVInt one(current.getBitWidth(), 1, current.isSigned());

  switch (step.kind) {
  case SyntaxKind::PostincrementExpression:
  case SyntaxKind::PostdecrementExpression:
    // Leaving the switch leads to the diagnostic at the end, so `j++` in a loop over `i` is
    // reported as an invalid step. The other forms check their target in the same way.
    if (!isGenvar(*step.as<PostfixUnaryExpressionSyntax>().operand))
      break;
    return step.kind == SyntaxKind::PostincrementExpression ? current + one
                                                            : current - one;
  case SyntaxKind::UnaryPreincrementExpression:
  case SyntaxKind::UnaryPredecrementExpression:
    if (!isGenvar(*step.as<PrefixUnaryExpressionSyntax>().operand))
      break;
    return step.kind == SyntaxKind::UnaryPreincrementExpression ? current + one
                                                                : current - one;
  case SyntaxKind::AssignmentExpression:
  case SyntaxKind::AddAssignmentExpression:
  case SyntaxKind::SubtractAssignmentExpression: {
    auto &assign = step.as<BinaryExpressionSyntax>();
    if (!isGenvar(*assign.left))
      break;
    std::optional<SVInt> rhs = integer(*assign.right);
    // The form of the step is fine here, only its value is not an integer constant. It ends the
    // loop without the message about an invalid step.
    if (!rhs)
      return std::nullopt;
    if (step.kind == SyntaxKind::AssignmentExpression)
      return sized(*rhs);
    return step.kind == SyntaxKind::AddAssignmentExpression
               ? current + sized(*rhs)
               : current - sized(*rhs);
  }
  default:
    break;
  }
  comp.addDiag(diag::InvalidGenvarStep, step.sourceRange()) << genvar;
  return std::nullopt;
}

/// A generate block holding the members of `syntax` (a `begin`-`end` block
/// or a single member).
GenerateBlockSymbol &makeGenerateBlock(Scope &scope, const MemberSyntax &syntax,
                                       SymbolIndex index,
                                       uint32_t constructIndex,
                                       bool isUninstantiated) {
  Compilation &comp = scope.getCompilation();
  std::string_view name;
  std::span<MemberSyntax *const> members;
  // Either `members` or `single` describes the contents. A `begin`-`end` block clears `single`, so
  // an empty block adds no members instead of being added as a member of itself.
  const MemberSyntax *single = &syntax;
  if (auto *block = syntax.as_if<GenerateBlockSyntax>()) {
    // A label in front of `begin` takes precedence over a name after it. With neither, the block
    // stays unnamed.
    if (block->label)
      name = block->label->name.valueText();
    else if (block->beginName)
      name = block->beginName->name.valueText();
    members = block->members.items();
    single = nullptr;
  }
  auto &generate = comp.emplace<GenerateBlockSymbol>(
      comp, name, syntax.getFirstToken().location(), constructIndex,
      isUninstantiated);
  generate.setSyntax(syntax);
  // A first form without leading zeros. For an unnamed block `nameUnnamedGenerateBlocks` sets it
  // again once it can see the names of the scope, for example to `genblk01` when `genblk1` is
  // declared.
  generate.setGeneratedName(
      comp.copyString("genblk" + std::to_string(constructIndex)));
  // The block is linked to its scope and position before its members are
  // built, so that lookups from inside it continue outward from there.
  generate.setParent(scope, index);
  if (single) {
    MemberSyntax *const list[] = {const_cast<MemberSyntax *>(single)};
    addMembers(generate, list);
    // A branch not taken keeps its members but gets no implicit nets.
    if (!isUninstantiated)
      addImplicitNets(generate, list);
  } else {
    addMembers(generate, members);
    if (!isUninstantiated)
      addImplicitNets(generate, members);
  }
  return generate;
}

// Every branch gets a block, but at most one of them is instantiated. The blocks of a whole `else
// if` chain share one position and one construct number, which is how their common `genblk` name
// comes about.
void expandIf(Scope &scope, const IfGenerateSyntax &syntax, SymbolIndex index,
              uint32_t constructIndex,
              llvm::SmallVectorImpl<const Symbol *> &results) {
  ASTContext context(scope, LookupLocation(&scope, uint32_t(index)),
                     ASTFlags::Constant);
  ConstantValue condition = context.evalConstant(*syntax.condition);
  // A condition with unknown bits is neither true nor false: for `1'bx`, `known` and `taken` are
  // both false, and the block here and the one for `else` are both kept uninstantiated.
  bool known = condition.isInteger() && !condition.integer().hasUnknown();
  bool taken = known && !condition.integer().isZero();

  results.push_back(
      &makeGenerateBlock(scope, *syntax.block, index, constructIndex, !taken));
  if (!syntax.elseClause)
    return;
  auto *elseMember = syntax.elseClause->clause->as_if<MemberSyntax>();
  if (!elseMember)
    return;
  // `else if` chains continue the same construct.
  if (auto *nested = elseMember->as_if<IfGenerateSyntax>();
      nested && known && !taken) {
    // Followed only when this condition is known to be false. With `A` = 1 in `if (A) ... else if
    // (B) ...`, the second `if` is instead wrapped whole in an uninstantiated block below.
    expandIf(scope, *nested, index, constructIndex, results);
    return;
  }
  results.push_back(&makeGenerateBlock(scope, *elseMember, index,
                                       constructIndex, !known || taken));
}

/// `case (expr) ... endcase` at module level: the first item whose value
/// equals the condition (as `===` compares) is instantiated, else the
/// default; the other items are kept uninstantiated.
void expandCase(Scope &scope, const CaseGenerateSyntax &syntax,
                SymbolIndex index, uint32_t constructIndex,
                llvm::SmallVectorImpl<const Symbol *> &results) {
  LookupLocation location(&scope, uint32_t(index));
  ASTContext context(scope, location, ASTFlags::Constant);
  ConstantValue condition = context.evalConstant(*syntax.condition);
  // Unlike in `expandIf`, unknown bits are allowed here, since the comparison is exact: a
  // condition of `2'b1x` selects an item `2'b1x`.
  bool known = condition.isInteger();
  bool matched = false;
  const SyntaxNode *defaultClause = nullptr;

  auto matches = [&](const ExpressionSyntax &item) {
    ConstantValue value = context.evalConstant(item);
    if (!known || !value.isInteger())
      return false;
    const SVInt &a = condition.integer();
    const SVInt &b = value.integer();
    // Values are compared at the larger width, and the sign is extended only if both are signed.
    // `4'sb1111` against a signed 32-bit -1 extends to all ones and matches; against `32'd15` it
    // is filled with zeros and matches as 15.
    bitwidth_t width = std::max(a.getBitWidth(), b.getBitWidth());
    bool isSigned = a.isSigned() && b.isSigned();
    SVInt wa = a.getBitWidth() < width ? a.extend(width, isSigned) : a;
    SVInt wb = b.getBitWidth() < width ? b.extend(width, isSigned) : b;
    return wa.caseEquals(wb);
  };

  // `default` may stand anywhere among the items, so its clause is only remembered here and
  // decided after the loop, once it is known whether another item matched.
  for (const CaseItemSyntax *item : syntax.items) {
    if (auto *fallback = item->as_if<DefaultCaseItemSyntax>()) {
      defaultClause = fallback->clause;
      continue;
    }
    auto &standard = item->as<StandardCaseItemSyntax>();
    bool hit = false;
    // After a match, the expressions of later items are not evaluated. Their blocks are still
    // created, with `hit` false and so uninstantiated.
    if (!matched) {
      for (const ExpressionSyntax *expr : standard.expressions)
        hit = hit || matches(*expr);
    }
    if (auto *member = standard.clause->as_if<MemberSyntax>())
      results.push_back(
          &makeGenerateBlock(scope, *member, index, constructIndex, !hit));
    matched = matched || hit;
  }
  // The block of the default comes last in `results`, wherever it was written. It is instantiated
  // only if the condition is an integer and no item matched it.
  if (defaultClause) {
    if (auto *member = defaultClause->as_if<MemberSyntax>())
      results.push_back(&makeGenerateBlock(scope, *member, index,
                                           constructIndex, matched || !known));
  }
}

// The array symbol is added to `results` before anything can fail, so a loop with an unusable
// genvar or start value still leaves an array in the scope, one without entries.
void expandLoop(Scope &scope, const LoopGenerateSyntax &syntax,
                SymbolIndex index, uint32_t constructIndex,
                llvm::SmallVectorImpl<const Symbol *> &results) {
  Compilation &comp = scope.getCompilation();
  std::string_view genvarName = syntax.identifier.valueText();
  std::string_view name;
  if (auto *block = syntax.block->as_if<GenerateBlockSyntax>()) {
    if (block->label)
      name = block->label->name.valueText();
    else if (block->beginName)
      name = block->beginName->name.valueText();
  }
  auto &array = comp.emplace<GenerateBlockArraySymbol>(
      comp, name, syntax.keyword.location(), constructIndex);
  array.setSyntax(syntax);
  array.setGeneratedName(
      comp.copyString("genblk" + std::to_string(constructIndex)));
  array.setParent(scope, index);
  results.push_back(&array);

  // The loop variable is a parameter inside each entry; the loop itself is
  // evaluated with a scratch parameter in the enclosing scope's view.
  ASTContext context(scope, LookupLocation(&scope, uint32_t(index)),
                     ASTFlags::Constant);
  if (!checkGenerateLoopVariable(scope, syntax,
                                 LookupLocation(&scope, uint32_t(index))))
    return;
  ConstantValue start = context.evalConstant(*syntax.initialExpr);
  if (!start.isInteger())
    return;

  llvm::SmallVector<const GenerateBlockSymbol *, 8> entries;
  SVInt value = start.integer();
  llvm::DenseSet<int64_t> seen;
  uint32_t steps = 0;
  // Each round builds an entry for `value`, tests the stop condition inside it, fills it and
  // steps. For `i = 0; i < 2; i = i + 1` the entries 0 and 1 are kept; one for 2 is begun, fails
  // the test and is dropped.
  while (checkGenvarValue(comp, syntax, value, seen)) {
    // The bound for a loop whose condition stays true while its values keep changing, which the
    // check for duplicates cannot catch. The entries made so far are kept.
    if (++steps > comp.getOptions().maxGenerateSteps) {
      comp.addDiag(diag::MaxGenerateStepsExceeded, syntax.keyword.range())
          << comp.getOptions().maxGenerateSteps;
      break;
    }
    // One entry per iteration, holding the genvar as a local parameter.
    auto &entry = comp.emplace<GenerateBlockSymbol>(
        comp, "", syntax.keyword.location(), constructIndex, false);
    entry.setSyntax(*syntax.block);
    // A copy of its own, since `value` moves on. Its presence also marks the block as a loop
    // entry, by which `checkGenerateLoopVariable` recognizes a nested loop that reuses this
    // genvar.
    entry.arrayIndex = &comp.emplace<SVInt>(value);
    // Positions in the array count from 1, so the first entry gets 1. The link comes before any
    // member is added, so that lookups from inside the entry can go on outward.
    entry.setParent(array, SymbolIndex(uint32_t(entries.size()) + 1));
    auto &loopVar = comp.emplace<ParameterSymbol>(
        genvarName, syntax.identifier.location(), true, false);
    loopVar.setType(comp.getIntegerType());
    // The parameter has type `integer`, so its value is brought to 32 bits and made signed.
    // `value` itself keeps its width for the step.
    SVInt asInteger = value.getBitWidth() == 32 ? value : value.resize(32);
    asInteger.setSigned(true);
    loopVar.setValue(comp.emplace<ConstantValue>(asInteger));
    // Added ahead of the stop condition and of the members, so that the name finds this parameter
    // with its current value rather than the genvar outside.
    entry.addMember(loopVar);

    ASTContext entryContext(entry, LookupLocation::max, ASTFlags::Constant);
    ConstantValue keepGoing = entryContext.evalConstant(*syntax.stopExpr);
    // An unknown result ends the loop just as zero does. The entry has not been added to the array
    // yet, so leaving here discards it.
    if (!keepGoing.isInteger() || keepGoing.integer().hasUnknown() ||
        keepGoing.integer().isZero())
      break;

    if (auto *block = syntax.block->as_if<GenerateBlockSyntax>()) {
      addMembers(entry, block->members.items());
      addImplicitNets(entry, block->members.items());
    } else {
      MemberSyntax *const list[] = {syntax.block};
      addMembers(entry, list);
      addImplicitNets(entry, list);
    }

    array.addMember(entry);
    entries.push_back(&entry);

    std::optional<SVInt> next =
        nextGenvarValue(*syntax.iterationExpr, genvarName, entryContext, value);
    // The entry for the current value is already in the array and stays; only the iterations after
    // it are lost.
    if (!next)
      break;
    value = *next;
  }

  // `entries` is in the order of iteration, not of genvar value: in a loop counting down from 3,
  // the first element is the entry for 3.
  auto *memory = comp.getAllocator().Allocate<const GenerateBlockSymbol *>(
      entries.size() ? entries.size() : 1);
  std::copy(entries.begin(), entries.end(), memory);
  array.entries = {memory, entries.size()};
}

/// The net type of a port declared without one: the default net type of
/// its definition. Under `default_nettype none` a port that also leaves
/// out its data type declares nothing and is reported; one with a data
/// type is a `wire`.
const NetType &defaultPortNetType(const Scope &scope,
                                  const DataTypeSyntax &typeSyntax,
                                  SourceLocation location) {
  Compilation &comp = scope.getCompilation();
  auto *body = scope.asSymbol().as_if<InstanceBodySymbol>();
  // Only an instance body has a definition to supply a default net type.
  if (!body)
    return comp.getWireNetType();
  if (const NetType *netType = body->getDefinition().defaultNetType)
    return *netType;
  if (typeSyntax.kind == SyntaxKind::ImplicitType)
    comp.addDiag(diag::ImplicitNetPortNoDefault, location);
  return comp.getWireNetType();
}

} // namespace

// The kind of symbol is decided in this order: user-defined net type, variable, net keyword,
// default net type. So `output logic q` is a variable, while `input logic d` and `output q` are
// nets of the default type.
ValueSymbol &addPortInternal(Scope &scope, std::string_view name,
                             SourceLocation location,
                             ArgumentDirection direction,
                             const DataTypeSyntax &typeSyntax, Token netToken,
                             Token varToken, const DeclaratorSyntax &decl) {
  Compilation &comp = scope.getCompilation();
  bool implicitType = typeSyntax.kind == SyntaxKind::ImplicitType;
  // Outputs with a data type and anything declared `var` are variables;
  // everything else is a net of the default net type.
  bool isVariable = varToken.valid() ||
                    (!netToken.valid() && !implicitType &&
                     direction == ArgumentDirection::Out) ||
                    direction == ArgumentDirection::Ref;
  ValueSymbol *internal = nullptr;
  // Skipped when a net keyword is present, because the port is then a net of that built-in kind
  // and the type is only its data type.
  const NetType *userNetType =
      netToken.valid() ? nullptr : findDeclaredNetType(scope, typeSyntax);
  if (userNetType) {
    // The conflict is reported, but the net is created all the same, since callers rely on getting
    // a symbol back.
    if (varToken.valid())
      comp.addDiag(diag::NetTypeVarDeclaration, varToken.range())
          << userNetType->name;
    internal = &comp.emplace<NetSymbol>(name, location, *userNetType);
  } else if (isVariable) {
    auto &var =
        comp.emplace<VariableSymbol>(name, location, VariableLifetime::Static);
    var.flags = VariableFlags::ImplicitFromPort;
    internal = &var;
  } else if (netToken.valid()) {
    internal = &comp.emplace<NetSymbol>(
        name, location,
        comp.getNetType(
            netKindForKeyword(netToken.kind).value_or(NetKind::Wire)));
  } else {
    internal = &comp.emplace<NetSymbol>(
        name, location, defaultPortNetType(scope, typeSyntax, location));
  }
  internal->setSyntax(decl);
  internal->getDeclaredTypeRef().setTypeSyntax(typeSyntax,
                                               decl.dimensions.items());
  // A default value goes to the internal symbol, which is the one that holds the port's value.
  if (decl.initializer)
    internal->getDeclaredTypeRef().setInitializerSyntax(
        *decl.initializer->expr);
  scope.addMember(*internal);
  return *internal;
}

// Needs the syntax that `createInstanceBody` sets on the body. It is a separate step so that it
// can run after the overrides are applied and the instance is linked.
void addBodyImplicitNets(InstanceBodySymbol &body) {
  auto &syntax = body.getSyntax()->as<ModuleDeclarationSyntax>();
  addImplicitNets(body, syntax.members.items());
}

// Builds a body in source order and applies the overrides at the very end. The body returned is
// not finished: the caller still has to link it to its instance and add its implicit nets, as
// `makeInstance` does.
InstanceBodySymbol &
createInstanceBody(Compilation &comp, const DefinitionSymbol &definition,
                   const ParameterValueAssignmentSyntax *overrides,
                   const Scope &overrideScope,
                   LookupLocation overrideLocation) {
  auto &body = comp.emplace<InstanceBodySymbol>(comp, definition);
  auto &syntax = definition.getSyntax()->as<ModuleDeclarationSyntax>();
  body.setSyntax(syntax);
  // Linked before any member exists: a lookup into the body while it is
  // built elaborates its instances, and their depth is counted through
  // this link.
  body.setParent(overrideScope);
  if (definition.timeScale)
    body.setTimeScale(*definition.timeScale);
  const ModuleHeaderSyntax &header = resolveModuleHeader(comp, syntax);

  // Header imports, parameter ports, then the ports, then the body's
  // members.
  for (PackageImportDeclarationSyntax *import : header.imports) {
    MemberSyntax *const list[] = {import};
    addMembers(body, list);
  }
  // Tests that the list is there, not that it has entries; its presence alone makes the parameters
  // in the body local.
  bool hasParamPorts = header.parameters != nullptr;
  if (header.parameters) {
    for (const ParameterDeclarationBaseSyntax *decl :
         header.parameters->declarations)
      addParameterMembers(body, *decl, /*isPort=*/true, /*forceLocal=*/false);
  }
  bool nonAnsi =
      header.ports && header.ports->kind == SyntaxKind::NonAnsiPortList;
  // Also taken when there is no port list at all, where `build` returns at once. ANSI ports come
  // before the body so that they precede its members.
  if (!nonAnsi)
    PortBuilder(comp, body).build(header.ports);

  // Names declared as nets or variables take over the internal symbols of
  // non-ANSI port declarations (`output q; reg q;`).
  llvm::StringSet<> dataNames;
  // Gathered in a pass of its own, because the data declaration may follow the port declaration:
  // on reaching `output q;` it must already be known that `reg q;` comes later.
  if (nonAnsi) {
    for (const MemberSyntax *member : syntax.members) {
      if (auto *data = member->as_if<DataDeclarationSyntax>())
        for (const DeclaratorSyntax *decl : data->declarators)
          dataNames.insert(decl->name.valueText());
      if (auto *net = member->as_if<NetDeclarationSyntax>())
        for (const DeclaratorSyntax *decl : net->declarators)
          dataNames.insert(decl->name.valueText());
    }
  }

  checkTimeUnitsPlacement(comp, syntax.members.items());
  for (const MemberSyntax *member : syntax.members) {
    if (auto *params = member->as_if<ParameterDeclarationStatementSyntax>()) {
      // Body parameters of a definition with a parameter port list are
      // local (IEEE 1800-2017 23.2.3).
      addParameterMembers(body, *params->parameter, false, hasParamPorts);
      continue;
    }
    if (definition.definitionKind == DefinitionKind::Program &&
        !checkProgramMember(comp, *member))
      continue;
    MemberSyntax *const list[] = {const_cast<MemberSyntax *>(member)};
    addMembers(body, list, nonAnsi ? &dataNames : nullptr);
  }
  // Non-ANSI ports refer to the port declarations among the members, so those must have been added
  // first.
  if (nonAnsi)
    PortBuilder(comp, body).build(header.ports);

  // Holds the parameters of the header and the body in member order, the order ordered assignments
  // count by. Local ones are included; `applyOverrides` sorts them out.
  llvm::SmallVector<const Symbol *, 8> params;
  // The members are walked without expanding deferred members: instances
  // inside must see the parameter overrides applied below.
  for (const Symbol *member = body.getFirstMemberUnelaborated(); member;
       member = member->getNextSibling()) {
    if (member->kind == SymbolKind::Parameter ||
        member->kind == SymbolKind::TypeParameter)
      params.push_back(member);
  }
  auto *memory = comp.getAllocator().Allocate<const Symbol *>(
      params.size() ? params.size() : 1);
  std::copy(params.begin(), params.end(), memory);
  // Must precede `applyOverrides`, which finds its targets through this list.
  body.setParameters({memory, params.size()});

  addBindTargets(body);
  if (overrides)
    applyOverrides(comp, body, *overrides, overrideScope, overrideLocation);
  return body;
}

// Turns one postponed piece of syntax into symbols by its kind. They are handed back in `results`,
// in order, and the caller places them in the scope. `constructIndex` matters for the three
// generate forms only.
void expandDeferredMember(Scope &scope, const DeferredMemberSymbol &member,
                          uint32_t constructIndex,
                          llvm::SmallVectorImpl<const Symbol *> &results) {
  switch (member.node.kind) {
  case SyntaxKind::HierarchyInstantiation:
    expandHierarchyInstantiation(
        scope, member.node.as<HierarchyInstantiationSyntax>(), member, results);
    return;
  case SyntaxKind::BindDirective:
    expandBindDirective(scope, member.node.as<BindDirectiveSyntax>(), member,
                        results);
    return;
  case SyntaxKind::DefParam:
    expandDefParams(scope, member.node.as<DefParamSyntax>(), member, results);
    return;
  case SyntaxKind::PrimitiveInstantiation:
    expandPrimitiveInstances(
        scope, member.node.as<PrimitiveInstantiationSyntax>(), results);
    return;
  case SyntaxKind::IfGenerate:
    expandIf(scope, member.node.as<IfGenerateSyntax>(), member.getIndex(),
             constructIndex, results);
    return;
  case SyntaxKind::CaseGenerate:
    expandCase(scope, member.node.as<CaseGenerateSyntax>(), member.getIndex(),
               constructIndex, results);
    return;
  case SyntaxKind::LoopGenerate:
    expandLoop(scope, member.node.as<LoopGenerateSyntax>(), member.getIndex(),
               constructIndex, results);
    return;
  case SyntaxKind::ClassDeclaration:
    // Works on `scope` itself and adds nothing to `results`.
    finalizeClass(scope);
    return;
  case SyntaxKind::ModportItem:
    expandModportPorts(scope, member.node.as<ModportItemSyntax>(), results);
    return;
  default:
    // A kind with no case above is reported and yields no symbols.
    scope.getCompilation().addDiag(diag::UnsupportedMember,
                                   member.node.sourceRange());
    return;
  }
}

} // namespace slang::ast
