//===- Structure.cpp - Design structure -----------------------------------===//
//
// The walk over the elaborated design: compilation units and packages, the
// headers and bodies of modules, their nets, variables, procedures,
// continuous assignments, generate blocks and instances. Top-level
// operations are placed in source order whatever the order in which they
// are converted.
//
//===----------------------------------------------------------------------===//

#include "ImportVerilogInternals.h"

#include "wemb/WembOps.h"

#include "slang/syntax/AllSyntax.h"

#include "mlir/IR/Diagnostics.h"

#include "llvm/ADT/ScopeExit.h"

using namespace orvix;
using namespace orvix::ImportVerilog;
using slang::ast::ArgumentDirection;
using slang::ast::SymbolKind;

//===----------------------------------------------------------------------===//
// Time scales and placement
//===----------------------------------------------------------------------===//

slang::TimeScale ImportVerilog::getDefaultTimeScale() {
  // One nanosecond serves as both the time unit and the precision for scopes that specify no time
  // scale.
  slang::TimeScaleValue oneNanosecond(slang::TimeUnit::Nanoseconds,
                                      slang::TimeScaleMagnitude::One);
  return slang::TimeScale(oneNanosecond, oneNanosecond);
}

void Context::setTimeScaleFrom(const slang::ast::Scope &scope) {
  // This overwrites the current time scale without saving the old one, so each caller in this file
  // constructs a TimeScaleGuard first.
  currentTimeScale = scope.getTimeScale().value_or(getDefaultTimeScale());
}

void Context::setInsertionPointForRootOp(slang::SourceLocation loc) {
  auto it = orderedRootOps.upper_bound(LocationKey::get(sourceManager, loc));
  if (it != orderedRootOps.end())
    builder.setInsertionPoint(it->second);
  else
    builder.setInsertionPointToEnd(intoModuleOp.getBody());
}

void Context::recordRootOp(slang::SourceLocation loc, mlir::Operation *op) {
  // The first operation recorded for a position stays its anchor; later ones at the same position
  // leave the map unchanged. Inserting into the symbol table renames the operation if its name is
  // already taken, so code that refers to it must read the name from the operation and not from
  // the source symbol.
  orderedRootOps.try_emplace(LocationKey::get(sourceManager, loc), op);
  symbolTable.insert(op);
}

void ImportVerilog::guessNamespacePrefix(const slang::ast::Symbol &symbol,
                                         llvm::SmallString<64> &prefix) {
  // Anything but a package ends the recursion and adds nothing, so a variable of a compilation
  // unit gets no prefix while one in package `p` gets `p::`. The parent is handled first so that
  // outer names come out on the left.
  if (symbol.kind != SymbolKind::Package)
    return;
  if (const slang::ast::Scope *parent = symbol.getParentScope())
    guessNamespacePrefix(parent->asSymbol(), prefix);
  if (!symbol.name.empty()) {
    prefix += symbol.name;
    prefix += "::";
  }
}

static bool isVariableLike(SymbolKind kind) {
  return slang::ast::isVariableKind(kind);
}

//===----------------------------------------------------------------------===//
// DPI export directives
//===----------------------------------------------------------------------===//

/// Records the C name of every subroutine of `scope` that a DPI export
/// directive under `syntax` names.
static void recordDPIExportDirectives(Context &context,
                                      const slang::ast::Scope &scope,
                                      const slang::syntax::SyntaxNode *syntax) {
  // An explicit stack keeps deep syntax trees off the call stack; children
  // are pushed in reverse so that they are visited in order.
  llvm::SmallVector<const slang::syntax::SyntaxNode *, 32> worklist;
  // `syntax` must not be null; the callers test it before the call.
  worklist.push_back(syntax);
  while (!worklist.empty()) {
    const slang::syntax::SyntaxNode *node = worklist.pop_back_val();
    if (node->kind == slang::syntax::SyntaxKind::DPIExport) {
      const auto &directive = node->as<slang::syntax::DPIExportSyntax>();
      std::string_view name = directive.name.valueText();
      if (name.empty())
        continue;
      // The name is looked up in `scope` alone. The syntax of a compilation unit can also contain
      // directives that belong to the modules and packages inside it; a name that is not found is
      // passed over without an error, and convertPackage and convertModuleBody walk their own
      // syntax against their own scope.
      const auto *subroutine = scope.find<slang::ast::SubroutineSymbol>(name);
      if (!subroutine)
        continue;
      // The C identifier is optional in the directive. Without it the subroutine is exported under
      // its own name.
      std::string_view cName = directive.c_identifier.valueText();
      context.dpiExports[subroutine] =
          std::string(cName.empty() ? subroutine->name : cName);
      continue;
    }
    // Counting down from the child count and using `i - 1` keeps the unsigned index from wrapping
    // below zero. A child that is a token and not a node yields null and is left out.
    for (size_t i = node->getChildCount(); i > 0; --i)
      if (const slang::syntax::SyntaxNode *child = node->childNode(i - 1))
        worklist.push_back(child);
  }
}

//===----------------------------------------------------------------------===//
// Constructs converted elsewhere
//===----------------------------------------------------------------------===//

// Subroutines, classes, gate primitives and interface instances are
// converted by parts of the importer that this build does not have; a
// design that uses one fails at the construct.

static llvm::LogicalResult
emitUnsupportedConstruct(Context &context, const slang::ast::Symbol &symbol) {
  // The message is placed at the symbol itself. Returning failure from here lets the stubs below
  // report and fail in one statement.
  mlir::emitError(context.convertLocation(symbol.location))
      << "unsupported construct: " << slang::ast::toString(symbol.kind);
  return llvm::failure();
}

FunctionLowering *
Context::declareFunction(const slang::ast::SubroutineSymbol &subroutine) {
  (void)emitUnsupportedConstruct(*this, subroutine);
  // Null is the failure signal of this method; the visitors turn it into a failed result, and the
  // error has been reported by then.
  return nullptr;
}

llvm::LogicalResult
Context::buildClassProperties(const slang::ast::ClassType &classType) {
  return emitUnsupportedConstruct(*this, classType);
}

llvm::LogicalResult
Context::materializeClassMethods(const slang::ast::ClassType &classType) {
  return emitUnsupportedConstruct(*this, classType);
}

llvm::LogicalResult
Context::defineFunction(const slang::ast::SubroutineSymbol &subroutine) {
  return emitUnsupportedConstruct(*this, subroutine);
}

llvm::LogicalResult Context::convertPrimitiveInstance(
    const slang::ast::PrimitiveInstanceSymbol &instance) {
  return emitUnsupportedConstruct(*this, instance);
}

//===----------------------------------------------------------------------===//
// Members shared by every scope
//===----------------------------------------------------------------------===//

namespace {

/// The handlers of members that compilation units, packages and module
/// bodies have in common.
struct BaseVisitor {
  // A visitor is made for one member and carries that member's location for its operations and
  // errors. Dispatch picks the overload for the concrete symbol type, and the derived visitors add
  // a template for everything that has none. They need the using-declaration for `visit`, because
  // their own overloads would otherwise hide the ones declared here.
  Context &context;
  mlir::Location loc;
  mlir::OpBuilder &builder;

  BaseVisitor(Context &context, mlir::Location loc)
      : context(context), loc(loc), builder(context.builder) {}

  llvm::LogicalResult visit(const slang::ast::ParameterSymbol &param) {
    return visitParameter(param, param.getValue());
  }

  llvm::LogicalResult visit(const slang::ast::SpecparamSymbol &param) {
    return visitParameter(param, param.getValue());
  }

  llvm::LogicalResult visit(const slang::ast::ClassType &classType) {
    // The properties come first, and the methods are attempted only if that succeeds.
    if (llvm::failed(context.buildClassProperties(classType)))
      return llvm::failure();
    return context.materializeClassMethods(classType);
  }

  llvm::LogicalResult visitParameter(const slang::ast::ValueSymbol &param,
                                     const slang::ConstantValue &value) {
    // Parameters are folded into constants wherever they are used, so leaving them out here loses
    // only the named record of their values.
    if (!context.importOptions.emitParameterInfo)
      return llvm::success();
    mlir::Value constant =
        context.materializeConstant(value, param.getType(), loc);
    // A value that cannot be turned into a constant is dropped without failing the import, since
    // the operation built from it only records the parameter.
    if (!constant)
      return llvm::success();
    // A parameter of a unit or package sits among the top-level operations,
    // which are then placed around its constant.
    if (builder.getInsertionBlock() == context.intoModuleOp.getBody())
      if (mlir::Operation *defOp = constant.getDefiningOp())
        context.orderedRootOps.try_emplace(
            LocationKey::get(context.sourceManager, param.location), defOp);
    // Only packages contribute a prefix: parameter `W` of package `p` is recorded as `p::W`, while
    // one in a module body is plain `W`.
    llvm::SmallString<64> name;
    if (const slang::ast::Scope *parent = param.getParentScope())
      guessNamespacePrefix(parent->asSymbol(), name);
    name += param.name;
    wemb::VariableOp::create(builder, loc, name.str(), constant);
    return llvm::success();
  }

  /// Members without effect on the produced module.
  static bool isSkippedMember(SymbolKind kind) {
    // These members only introduce names or types, or were dealt with by the front end, so there
    // is nothing to emit for them. Any kind not listed ends in an error in the visitors unless
    // they handle it themselves.
    switch (kind) {
    case SymbolKind::TransparentMember:
    case SymbolKind::EmptyMember:
    case SymbolKind::TypeAlias:
    case SymbolKind::ForwardingTypedef:
    case SymbolKind::TypeParameter:
    case SymbolKind::ExplicitImport:
    case SymbolKind::WildcardImport:
    case SymbolKind::ElabSystemTask:
    case SymbolKind::GenericClassDef:
      return true;
    default:
      return false;
    }
  }

  /// The kind name in messages; deferred members that were never elaborated
  /// count as unknown.
  static std::string_view getKindName(SymbolKind kind) {
    if (kind == SymbolKind::DeferredMember)
      kind = SymbolKind::Unknown;
    return slang::ast::toString(kind);
  }
};

/// Members of a compilation unit.
struct RootVisitor : BaseVisitor {
  using BaseVisitor::BaseVisitor;
  using BaseVisitor::visit;

  llvm::LogicalResult visit(const slang::ast::PackageSymbol &package) {
    return context.convertPackage(package);
  }

  llvm::LogicalResult visit(const slang::ast::VariableSymbol &var) {
    return context.convertGlobalVariable(var);
  }

  llvm::LogicalResult visit(const slang::ast::SubroutineSymbol &subroutine) {
    return llvm::success(context.declareFunction(subroutine) != nullptr);
  }

  // Reached by every type without an overload of its own. A type derived from one that has an
  // overload, such as a subclass of VariableSymbol, also lands here, because the template matches
  // it exactly while the overload would need a conversion to the base class.
  template <typename T> llvm::LogicalResult visit(const T &member) {
    if (isSkippedMember(member.kind))
      return llvm::success();
    mlir::emitError(loc) << "unsupported construct: "
                         << getKindName(member.kind);
    return llvm::failure();
  }
};

/// Members of a package.
struct PackageVisitor : BaseVisitor {
  using BaseVisitor::BaseVisitor;
  using BaseVisitor::visit;

  llvm::LogicalResult visit(const slang::ast::VariableSymbol &var) {
    return context.convertGlobalVariable(var);
  }

  llvm::LogicalResult visit(const slang::ast::SubroutineSymbol &subroutine) {
    return llvm::success(context.declareFunction(subroutine) != nullptr);
  }

  // The same fallback as in RootVisitor, with a message that names the package. Packages have no
  // overload for nested packages, so one would be reported here.
  template <typename T> llvm::LogicalResult visit(const T &member) {
    if (isSkippedMember(member.kind))
      return llvm::success();
    mlir::emitError(loc) << "unsupported package member: "
                         << getKindName(member.kind);
    return llvm::failure();
  }
};

} // namespace

//===----------------------------------------------------------------------===//
// Packages and global variables
//===----------------------------------------------------------------------===//

llvm::LogicalResult
Context::convertPackage(const slang::ast::PackageSymbol &package) {
  // The guard has to stand before the call that changes the time scale, as that call does not keep
  // the previous value.
  TimeScaleGuard timeScaleGuard(*this);
  setTimeScaleFrom(package);
  if (const slang::syntax::SyntaxNode *syntax = package.getSyntax())
    recordDPIExportDirectives(*this, package, syntax);

  // Constants of parameters are created at the builder's current position, so the builder is first
  // moved to the end of the top-level module. Variables choose their own place in
  // convertGlobalVariable, which puts the builder back afterwards.
  InsertionGuard insertionGuard(builder);
  builder.setInsertionPointToEnd(intoModuleOp.getBody());
  // Values entered while the package is converted disappear with this scope and cannot leak into
  // the next unit or module. Package variables outlive it because they are kept in
  // `globalVariables`.
  llvm::ScopedHashTableScope<const slang::ast::ValueSymbol *, mlir::Value>
      scope(valueSymbols);

  for (const slang::ast::Symbol &member : package.members()) {
    // A new visitor for each member gives each its own source location.
    PackageVisitor visitor(*this, convertLocation(member.location));
    if (llvm::failed(member.visit(visitor)))
      return llvm::failure();
  }
  return llvm::success();
}

llvm::LogicalResult
Context::convertGlobalVariable(const slang::ast::VariableSymbol &var) {
  mlir::Location loc = convertLocation(var.location);
  // The guard puts the builder back where it was, because the next line moves it to the place that
  // the variable's source position calls for.
  InsertionGuard insertionGuard(builder);
  setInsertionPointForRootOp(var.location);

  llvm::SmallString<64> name;
  if (var.kind == SymbolKind::ClassProperty) {
    // Static properties are named by their class, which needs the class
    // declarations.
    return emitUnsupportedConstruct(*this, var);
  }
  // A variable `x` of package `p` becomes `p::x`; at unit level it stays `x`. Names that still
  // collide are made unique by the symbol table in recordRootOp.
  if (const slang::ast::Scope *parent = var.getParentScope())
    guessNamespacePrefix(parent->asSymbol(), name);
  name += var.name;

  mlir::Type type = convertType(var.getDeclaredTypeRef());
  if (!type)
    return llvm::failure();

  auto global = quarn::GlobalVariableOp::create(builder, loc, name.str(), type);
  // The operation is registered before any initializer is converted, so that expressions can refer
  // to the variable from now on.
  globalVariables.try_emplace(&var, global);
  recordRootOp(var.location, global);
  // The initializer is only queued. convertCompilation fills it in after the units and module
  // bodies are done, so it may refer to a variable that is declared further down. A variable
  // without an initializer keeps an empty init region.
  if (var.getInitializer())
    pendingGlobalInitializers.push_back(&var);
  return llvm::success();
}

//===----------------------------------------------------------------------===//
// Module headers
//===----------------------------------------------------------------------===//

namespace {

/// Lays out the ports of one module header.
struct ModuleHeaderBuilder {
  // Inputs and outputs are numbered separately while `modulePorts` keeps them in declaration
  // order. For ports `in a, out b, in c`, `a` is input 0, `b` is output 0 and `c` is input 1. The
  // block is still detached, since the module operation can be created only when all port types
  // are known.
  Context &context;
  ModuleLowering &lowering;
  mlir::Block &block;
  llvm::SmallVector<zov::ModulePort> modulePorts;
  uint32_t numOutputs = 0;
  uint32_t numInputs = 0;

  mlir::MLIRContext *getContext() { return context.getContext(); }

  /// Appends a port; inputs get a block argument. Returns the argument
  /// (null for outputs) and sets the index the port takes.
  mlir::BlockArgument addPort(mlir::StringAttr name, mlir::Type type,
                              bool isOutput, mlir::Location loc,
                              std::optional<uint32_t> &outputIndex,
                              std::optional<uint32_t> &inputIndex) {
    if (isOutput) {
      modulePorts.push_back({name, type, zov::PortDirection::Output});
      outputIndex = numOutputs++;
      return {};
    }
    // The block argument is added in the same step as the input is counted, so an input's index is
    // also its argument number. convertModuleBody relies on this when it fetches the arguments of
    // hierarchical paths by index.
    modulePorts.push_back({name, type, zov::PortDirection::Input});
    inputIndex = numInputs++;
    return block.addArgument(type, loc);
  }

  llvm::LogicalResult addPlainPort(const slang::ast::PortSymbol &port) {
    mlir::Location loc = context.convertLocation(port.location);
    mlir::Type type = context.convertType(port.getType());
    if (!type)
      return llvm::failure();
    // Only `out` ports become results. `inout` and `ref` ports are passed as inputs of reference
    // type, which lets the module reach the storage of its parent.
    bool isOutput = port.direction == ArgumentDirection::Out;
    if (port.direction == ArgumentDirection::InOut ||
        port.direction == ArgumentDirection::Ref)
      type = quarn::RefType::get(llvm::cast<quarn::UnpackedType>(type));
    ModuleLowering::PortLowering entry{&port, loc, {}, {}, {}};
    entry.blockArg =
        addPort(mlir::StringAttr::get(getContext(), port.name), type, isOutput,
                loc, entry.outputIndex, entry.inputIndex);
    // The entry is copied into the lowering after addPort has set its index and argument. Exactly
    // one of the two indices is set, and later code tells outputs from inputs by that.
    lowering.ports.push_back(entry);
    return llvm::success();
  }

  llvm::LogicalResult
  addInterfacePort(const slang::ast::InterfacePortSymbol &port) {
    mlir::Location loc = context.convertLocation(port.location);
    // An interface port is flattened into one port per signal, named after the port and the
    // signal: `data` of port `bus` becomes `bus_data`. With a modport, its members decide the
    // signals and their directions. Without one, the signals are read from the connected instance,
    // which must then be known.
    auto [connected, modport] = port.getConnection();
    const auto *connectedInstance =
        connected ? connected->as_if<slang::ast::InstanceSymbol>() : nullptr;
    std::string prefix = std::string(port.name) + "_";

    auto addSignal = [&](std::string_view memberName, mlir::Type type,
                         ArgumentDirection direction,
                         const slang::ast::Symbol *bodySymbol,
                         const slang::ast::ModportPortSymbol *modportPort) {
      bool isOutput = direction == ArgumentDirection::Out;
      if (direction == ArgumentDirection::InOut ||
          direction == ArgumentDirection::Ref)
        type = quarn::RefType::get(llvm::cast<quarn::UnpackedType>(type));
      // In this record a direction of 1 means output and 0 means input; `inout` and `ref` signals
      // count as inputs of reference type. `bodySymbol` is the key under which the signal is later
      // found in the interface's expansion, on the side of the instance as well as in the module
      // body.
      ModuleLowering::FlatInterfacePort entry{
          mlir::StringAttr::get(getContext(), prefix + std::string(memberName)),
          isOutput ? 1u : 0u,
          type,
          loc,
          {},
          &port,
          bodySymbol,
          connectedInstance,
          modportPort,
          {},
          {}};
      entry.blockArg = addPort(entry.portName, type, isOutput, loc,
                               entry.outputIndex, entry.inputIndex);
      lowering.flatInterfacePorts.push_back(entry);
    };

    if (modport) {
      for (const slang::ast::ModportPortSymbol &member :
           modport->membersOfType<slang::ast::ModportPortSymbol>()) {
        mlir::Type type = context.convertType(member.getType());
        if (!type)
          return llvm::failure();
        // The internal symbol is the signal the modport member stands for, and the member itself
        // is passed along as well, so that the body can bind both to the same value.
        addSignal(member.name, type, member.direction, member.internalSymbol,
                  &member);
      }
      return llvm::success();
    }

    // Without a modport the signal list exists only in the connected instance, so a missing or
    // non-interface connection cannot be laid out at all.
    if (!connectedInstance || !connectedInstance->isInterface()) {
      mlir::emitError(loc) << "unsupported interface port connection for `"
                           << port.name << "`";
      return llvm::failure();
    }
    for (const slang::ast::Symbol &member : connectedInstance->body.members()) {
      // Only nets and variables carry a value between modules; parameters, modports and other
      // members of the interface get no port.
      if (member.kind != SymbolKind::Net && !isVariableLike(member.kind))
        continue;
      mlir::Type type =
          context.convertType(member.as<slang::ast::ValueSymbol>().getType());
      if (!type)
        return llvm::failure();
      // Signals without a modport are shared storage: always a reference.
      addSignal(member.name,
                quarn::RefType::get(llvm::cast<quarn::UnpackedType>(type)),
                ArgumentDirection::In, &member, nullptr);
    }
    return llvm::success();
  }
};

} // namespace

ModuleLowering *
Context::convertModuleHeader(const slang::ast::InstanceBodySymbol *body) {
  // Returns the lowering of a body, creating the module operation with its ports on first use and
  // queueing the body for convertModuleBody. Null means that an error was met. It can be called in
  // the middle of another module's body, which is why the time scale and the insertion point are
  // guarded.
  TimeScaleGuard timeScaleGuard(*this);
  setTimeScaleFrom(*body);

  // All instances that share a body share one module operation. This also keeps a body from being
  // queued twice.
  if (auto it = modules.find(body); it != modules.end())
    return it->second.get();

  mlir::Location loc = convertLocation(body->location);
  InsertionGuard insertionGuard(builder);

  const slang::ast::DefinitionSymbol &definition = body->getDefinition();
  // Interfaces are not modules of their own here; they are flattened into the ports of the modules
  // that use them.
  if (definition.definitionKind != slang::ast::DefinitionKind::Module &&
      definition.definitionKind != slang::ast::DefinitionKind::Program) {
    mlir::emitError(loc) << "unsupported definition: "
                         << definition.getKindString();
    return nullptr;
  }

  auto lowering = std::make_unique<ModuleLowering>();
  auto block = std::make_unique<mlir::Block>();
  ModuleHeaderBuilder header{*this, *lowering, *block, {}, 0, 0};
  // The body is elaborated before its port list is read.
  body->elaborate();

  for (const slang::ast::Symbol *port : body->getPortList()) {
    // An empty entry `()` of a port list carries nothing.
    if (!port)
      continue;
    llvm::LogicalResult result = llvm::success();
    if (const auto *plain = port->as_if<slang::ast::PortSymbol>()) {
      result = header.addPlainPort(*plain);
    } else if (const auto *multi = port->as_if<slang::ast::MultiPortSymbol>()) {
      // A port made of several parts, such as `.p({a, b})`, has no single counterpart in the
      // module. Each part becomes a port of its own, and the instance side splits the connected
      // expression to match.
      for (const slang::ast::PortSymbol *part : multi->ports)
        if (llvm::failed(header.addPlainPort(*part))) {
          result = llvm::failure();
          break;
        }
    } else if (const auto *iface =
                   port->as_if<slang::ast::InterfacePortSymbol>()) {
      result = header.addInterfacePort(*iface);
    } else {
      mlir::emitError(convertLocation(port->location))
          << "unsupported module port `" << port->name << "` ("
          << slang::ast::toString(port->kind) << ")";
      result = llvm::failure();
    }
    if (llvm::failed(result))
      return nullptr;
  }
  // The counts are taken before the ports for hierarchical paths are added, so they cover declared
  // ports only. Both the instance and the module body size their value lists by these counts and
  // append the path values after them.
  lowering->numOutputs = header.numOutputs;
  lowering->numInputs = header.numInputs;

  if (auto it = hierPaths.find(body); it != hierPaths.end()) {
    for (HierPathInfo &path : it->second) {
      // A path stands for at least one value; one without any has no type.
      if (path.valueSyms.empty())
        continue;
      // All symbols of a path share one port, so the first one supplies its type and location.
      const slang::ast::ValueSymbol *first = path.valueSyms.front();
      mlir::Type type = convertType(first->getType());
      if (!type)
        return nullptr;
      if (!path.hierName)
        continue;
      // Path ports carry references in both directions, so that the other side can write through
      // the path as well as read it.
      auto refType = quarn::RefType::get(llvm::cast<quarn::UnpackedType>(type));
      // The index continues the numbering of the declared ports: with two declared inputs, the
      // first path input gets index 2. It is stored in the path itself, where convertModuleBody
      // finds the block argument and the instance visitor finds the result. The order of this loop
      // therefore has to match the order in which those two append their values.
      if (path.direction == uint32_t(ArgumentDirection::Out)) {
        path.portIndex = header.numOutputs++;
        header.modulePorts.push_back(
            {path.hierName, refType, zov::PortDirection::Output});
      } else {
        path.portIndex = header.numInputs++;
        header.modulePorts.push_back(
            {path.hierName, refType, zov::PortDirection::Input});
        block->addArgument(refType, convertLocation(first->location));
      }
    }
  }

  auto moduleType = zov::ModuleType::get(getContext(), header.modulePorts);
  // The module is placed by its source position, even when its header is first needed by an
  // instance in an unrelated module. The guard above then returns the builder to that instance.
  setInsertionPointForRootOp(body->location);
  auto moduleOp =
      quarn::SVModuleOp::create(builder, loc, body->name, moduleType);
  // Releasing the block hands its ownership to the region of the module operation. It already has
  // an argument for every input.
  moduleOp.getBody().push_back(block.release());
  lowering->op = moduleOp;
  recordRootOp(body->location, moduleOp);
  // The body is left for the loop in convertCompilation. Converting it here would nest one call
  // inside another for every level of the design hierarchy.
  moduleWorklist.push_back(body);

  // Another instance of the same definition has port symbols of its own, but they come from the
  // same syntax. This map leads from that syntax to the port symbols used in the lowering.
  for (const ModuleLowering::PortLowering &entry : lowering->ports)
    lowering->portsBySyntaxNode.try_emplace(entry.port->getSyntax(),
                                            entry.port);

  ModuleLowering *result = lowering.get();
  // The map owns the lowering through a pointer, so the address returned stays valid when the map
  // grows and the object is moved.
  modules[body] = std::move(lowering);
  return result;
}

//===----------------------------------------------------------------------===//
// Module members
//===----------------------------------------------------------------------===//

/// The quarn net kind of a front-end net kind, or nothing for the kinds a
/// module body cannot hold.
static std::optional<quarn::NetKind> convertNetKind(slang::ast::NetKind kind) {
  using slang::ast::NetKind;
  // There is no default case, which lets a compiler warn when a net kind is added to the front end
  // and not handled here.
  switch (kind) {
  case NetKind::Supply0:
    return quarn::NetKind::Supply0;
  case NetKind::Supply1:
    return quarn::NetKind::Supply1;
  case NetKind::Tri:
    return quarn::NetKind::Tri;
  case NetKind::TriAnd:
    return quarn::NetKind::TriAnd;
  case NetKind::TriOr:
    return quarn::NetKind::TriOr;
  case NetKind::TriReg:
    return quarn::NetKind::TriReg;
  case NetKind::Tri0:
    return quarn::NetKind::Tri0;
  case NetKind::Tri1:
    return quarn::NetKind::Tri1;
  case NetKind::UWire:
    return quarn::NetKind::UWire;
  case NetKind::Wire:
    return quarn::NetKind::Wire;
  case NetKind::WAnd:
    return quarn::NetKind::WAnd;
  case NetKind::WOr:
    return quarn::NetKind::WOr;
  case NetKind::Interconnect:
  case NetKind::UserDefined:
  case NetKind::Unknown:
    return std::nullopt;
  }
  return std::nullopt;
}

/// The net kind of a net that stands for an unconnected port, where every
/// kind is accepted.
static quarn::NetKind convertAnyNetKind(slang::ast::NetKind kind) {
  // The kinds that convertNetKind rejects are mapped one by one, and whatever is left becomes
  // Unknown, so this function cannot fail.
  if (std::optional<quarn::NetKind> builtIn = convertNetKind(kind))
    return *builtIn;
  switch (kind) {
  case slang::ast::NetKind::Interconnect:
    return quarn::NetKind::Interconnect;
  case slang::ast::NetKind::UserDefined:
    return quarn::NetKind::UserDefined;
  default:
    return quarn::NetKind::Unknown;
  }
}

/// The name prefix of the members of a generate block.
static std::string
getGenerateBlockPrefix(const slang::ast::GenerateBlockSymbol &block,
                       llvm::StringRef prefix) {
  // An unnamed block inside an array adds nothing, because getGenerateEntryPrefix has already
  // added the name and index of its array. Any other block adds its external name, which also
  // exists for blocks left unnamed in the source.
  const slang::ast::Scope *parent = block.getParentScope();
  if (block.name.empty() && parent &&
      parent->asSymbol().kind == SymbolKind::GenerateBlockArray)
    return prefix.str();
  return (prefix + block.getExternalName() + ".").str();
}

/// The name prefix of one entry of a generate-block array.
static std::string
getGenerateEntryPrefix(const slang::ast::GenerateBlockArraySymbol &array,
                       const slang::ast::GenerateBlockSymbol &entry,
                       llvm::StringRef prefix) {
  // The entry with index 2 of array `g` gets the prefix `g_2.`, so a net `x` in it is called
  // `g_2.x`. An entry without an index value falls back on its construct index.
  std::string index = entry.arrayIndex ? entry.arrayIndex->toString(128, false)
                                       : std::to_string(entry.constructIndex);
  return (prefix + array.getExternalName() + "_" + index + ".").str();
}

namespace {

/// Converts one member of a module body.
struct ModuleVisitor : BaseVisitor {
  std::string blockNamePrefix;

  ModuleVisitor(Context &context, mlir::Location loc,
                llvm::StringRef blockNamePrefix = {})
      : BaseVisitor(context, loc), blockNamePrefix(blockNamePrefix) {}

  using BaseVisitor::visit;

  mlir::MLIRContext *getContext() { return context.getContext(); }

  llvm::LogicalResult visit(const slang::ast::GenerateBlockSymbol &block) {
    // A branch that was not chosen still exists in the tree but must not produce any hardware.
    if (block.isUninstantiated)
      return llvm::success();
    // The nested visitor extends the prefix but keeps the location of this one, so operations that
    // use `loc` inside the block point at the outermost member.
    ModuleVisitor nested(context, loc,
                         getGenerateBlockPrefix(block, blockNamePrefix));
    for (const slang::ast::Symbol &member : block.members())
      if (llvm::failed(member.visit(nested)))
        return llvm::failure();
    return llvm::success();
  }

  llvm::LogicalResult visit(const slang::ast::GenerateBlockArraySymbol &array) {
    for (const slang::ast::GenerateBlockSymbol *entry : array.entries) {
      ModuleVisitor nested(
          context, loc, getGenerateEntryPrefix(array, *entry, blockNamePrefix));
      // The entry goes through the overload for generate blocks, which skips it if it was not
      // instantiated and adds the block's own prefix to that of the entry.
      if (llvm::failed(nested.visit(*entry)))
        return llvm::failure();
    }
    return llvm::success();
  }

  llvm::LogicalResult
  visit(const slang::ast::ProceduralBlockSymbol &procedure) {
    const slang::ast::Statement *body = procedure.getBody();
    if (!body) {
      mlir::emitError(loc) << "internal error: procedure without a body";
      return llvm::failure();
    }
    // The cast works only as long as both enumerations give the same number to the same kind of
    // procedure. A kind inserted into one of them has to be added to the other at the same
    // position.
    auto kind = static_cast<quarn::ProcedureKind>(procedure.procedureKind);
    if (context.importOptions.promoteImplicitAlways &&
        procedure.procedureKind == slang::ast::ProceduralBlockKind::Always) {
      // With the option set, `always @* y = a & b;` becomes an always_comb procedure around `y = a
      // & b;`. The event control is removed because always_comb implies its own sensitivity;
      // keeping it would make the procedure wait first.
      if (const auto *timed = body->as_if<slang::ast::TimedStatement>()) {
        if (timed->timing.kind ==
            slang::ast::TimingControlKind::ImplicitEvent) {
          kind = quarn::ProcedureKind::AlwaysComb;
          body = &timed->stmt;
        }
      }
    }
    return convertProcedure(kind, *body);
  }

  llvm::LogicalResult convertProcedure(quarn::ProcedureKind kind,
                                       const slang::ast::Statement &body) {
    // A concurrent assertion is converted straight into the module body and gets no procedure
    // around it.
    if (body.kind == slang::ast::StatementKind::ConcurrentAssertion)
      return context.convertStatement(body);

    auto procedureOp = quarn::ProcedureOp::create(builder, loc, kind);
    mlir::Block &block = procedureOp.getBody().emplaceBlock();
    InsertionGuard insertionGuard(builder);
    builder.setInsertionPointToEnd(&block);
    // Variables declared in the procedure, and cached accesses to virtual interface members, end
    // with these scopes. Values defined inside the region must not be picked up by later members
    // of the module.
    llvm::ScopedHashTableScope<const slang::ast::ValueSymbol *, mlir::Value>
        valueScope(context.valueSymbols);
    llvm::ScopedHashTableScope<const slang::ast::ValueSymbol *,
                               VirtualInterfaceMemberAccess>
        memberScope(context.virtualInterfaceMembers);

    if (llvm::failed(context.convertStatement(body)))
      return llvm::failure();
    // Converting the statements can leave the builder without a block, in which case there is no
    // open end to terminate. Otherwise the block that is current now needs the return, and that
    // need not be the block the procedure started with.
    if (builder.getInsertionBlock())
      quarn::ReturnOp::create(builder, loc);
    return llvm::success();
  }

  /// The predeclared storage operation of a net or variable.
  template <typename OpTy>
  OpTy lookupStorage(const slang::ast::ValueSymbol &symbol,
                     llvm::StringRef what, llvm::StringRef opName) {
    // predeclareStorageMember must have created the storage and entered it under this same symbol.
    // A lookup that finds nothing, or a value that does not come from the expected operation, is
    // an error inside the importer and not in the design.
    mlir::Value storage = context.valueSymbols.lookup(&symbol);
    if (!storage) {
      mlir::emitError(loc) << "internal error: missing predeclared " << what
                           << " `" << symbol.name << "`";
      return {};
    }
    auto op = storage.getDefiningOp<OpTy>();
    if (!op)
      mlir::emitError(loc) << "internal error: predeclared " << what << " `"
                           << symbol.name << "` is not a " << opName;
    return op;
  }

  /// The initializer of a net or variable, converted to its storage type;
  /// a null value without initializer, failure after an error.
  llvm::FailureOr<mlir::Value>
  convertInitializer(const slang::ast::ValueSymbol &symbol,
                     mlir::Value storage) {
    // The result has three forms: a null value means there is no initializer, failure means that
    // its conversion went wrong, and otherwise it holds the converted value. Callers therefore
    // test for failure first and for null second.
    const slang::ast::Expression *init = symbol.getInitializer();
    if (!init)
      return mlir::Value();
    mlir::Value value = context.convertRvalueExpression(
        *init, llvm::cast<quarn::RefType>(storage.getType()).getNestedType());
    if (!value)
      return llvm::failure();
    return value;
  }

  llvm::LogicalResult visit(const slang::ast::NetSymbol &net) {
    auto netOp = lookupStorage<quarn::NetOp>(net, "net", "quarn.net");
    if (!netOp)
      return llvm::failure();
    // The initializer is converted only now, when the storage of the whole module exists, so it
    // may name nets and variables declared after this one. It is then attached to the net created
    // earlier, which means that its defining operation can come later in the block than the net.
    llvm::FailureOr<mlir::Value> init = convertInitializer(net, netOp);
    if (llvm::failed(init))
      return llvm::failure();
    if (*init)
      netOp.getAssignmentMutable().assign(*init);
    return llvm::success();
  }

  llvm::LogicalResult visit(const slang::ast::VariableSymbol &var) {
    auto varOp =
        lookupStorage<quarn::VariableOp>(var, "variable", "quarn.variable");
    if (!varOp)
      return llvm::failure();
    // The same two steps as for nets: the variable was created without an initial value, and the
    // operand is filled in here.
    llvm::FailureOr<mlir::Value> init = convertInitializer(var, varOp);
    if (llvm::failed(init))
      return llvm::failure();
    if (*init)
      varOp.getInitialMutable().assign(*init);
    return llvm::success();
  }

  llvm::LogicalResult visit(const slang::ast::ContinuousAssignSymbol &assign) {
    const slang::ast::Expression *expr = assign.getAssignment();
    const auto *assignment =
        expr ? expr->as_if<slang::ast::AssignmentExpression>() : nullptr;
    if (!assignment) {
      mlir::emitError(loc)
          << "internal error: continuous assignment without an assignment";
      return llvm::failure();
    }
    // The left side goes first because the type behind its reference decides the type to which the
    // right side is converted.
    mlir::Value lhs = context.convertLvalueExpression(assignment->left());
    if (!lhs)
      return llvm::failure();
    mlir::Value rhs = context.convertRvalueExpression(
        assignment->right(),
        llvm::cast<quarn::RefType>(lhs.getType()).getNestedType());
    if (!rhs)
      return llvm::failure();

    const slang::ast::TimingControl *delay = assign.getDelay();
    // Only a single delay, as in `assign #5 y = a;`, can be expressed. The form with separate
    // rise, fall and turn-off delays has another timing kind and is rejected rather than reduced
    // to one value.
    if (!delay) {
      quarn::ContinuousAssignOp::create(builder, loc, lhs, rhs);
      return llvm::success();
    }
    if (delay->kind != slang::ast::TimingControlKind::Delay) {
      mlir::emitError(loc) << "unsupported delay with rise/fall/turn-off";
      return llvm::failure();
    }
    mlir::Value time = context.convertRvalueExpression(
        delay->as<slang::ast::DelayControl>().expr,
        quarn::TimeType::get(getContext()));
    if (!time)
      return llvm::failure();
    quarn::DelayedContinuousAssignOp::create(builder, loc, lhs, rhs, time);
    return llvm::success();
  }

  llvm::LogicalResult
  visit(const slang::ast::PrimitiveInstanceSymbol &instance) {
    return context.convertPrimitiveInstance(instance);
  }

  llvm::LogicalResult visit(const slang::ast::SubroutineSymbol &subroutine) {
    return llvm::success(context.declareFunction(subroutine) != nullptr);
  }

  llvm::LogicalResult visit(const slang::ast::InstanceSymbol &instance);
  llvm::LogicalResult
  expandInterfaceInstance(const slang::ast::InstanceSymbol &instance);

  template <typename T> llvm::LogicalResult visit(const T &member) {
    if (isSkippedMember(member.kind))
      return llvm::success();
    // Ports need nothing here: convertModuleHeader has laid them out, and convertModuleBody
    // connects them after the last member. The other kinds listed produce no operations when they
    // are met as members.
    switch (member.kind) {
    case SymbolKind::Port:
    case SymbolKind::MultiPort:
    case SymbolKind::InterfacePort:
    case SymbolKind::Genvar:
    case SymbolKind::StatementBlock:
    case SymbolKind::DefParam:
    case SymbolKind::Sequence:
    case SymbolKind::Property:
    case SymbolKind::LetDecl:
      return llvm::success();
    default:
      break;
    }
    mlir::emitError(loc) << "unsupported module member: "
                         << getKindName(member.kind);
    return llvm::failure();
  }
};

} // namespace

//===----------------------------------------------------------------------===//
// Module instances
//===----------------------------------------------------------------------===//

llvm::LogicalResult ModuleVisitor::expandInterfaceInstance(
    const slang::ast::InstanceSymbol &instance) {
  mlir::emitError(loc) << "unsupported construct: interface instance `"
                       << instance.name << "`";
  return llvm::failure();
}

/// The body whose lowering stands for an instance.
static const slang::ast::InstanceBodySymbol &
getLoweredBody(const slang::ast::InstanceSymbol &instance) {
  // The front end may let instances with identical contents share one canonical body. Headers,
  // worklist entries and hierarchical paths are looked up by the body chosen here, so every user
  // has to go through this function to find the same entry.
  if (const slang::ast::InstanceBodySymbol *canonical =
          instance.getCanonicalBody())
    return *canonical;
  return instance.body;
}

llvm::LogicalResult
ModuleVisitor::visit(const slang::ast::InstanceSymbol &instance) {
  // Module instances are built during predeclaration, and the walk over the members meets them a
  // second time. Without this test each would be emitted twice.
  if (context.predeclaredInstances.contains(&instance))
    return llvm::success();

  const slang::ast::InstanceBodySymbol &body = getLoweredBody(instance);
  if (body.getDefinition().definitionKind ==
      slang::ast::DefinitionKind::Interface) {
    // An interface instance that already has an expansion needs no further work.
    if (context.interfaceInstances.lookup(&instance))
      return llvm::success();
    return expandInterfaceInstance(instance);
  }

  ModuleLowering *lowering = context.convertModuleHeader(&body);
  if (!lowering)
    return llvm::failure();
  quarn::SVModuleOp moduleOp = lowering->op;
  // A module that is instantiated is reachable through its parent, so it is made private.
  // Top-level modules that nobody instantiates do not pass through here and keep their visibility.
  mlir::SymbolTable::setSymbolVisibility(
      moduleOp, mlir::SymbolTable::Visibility::Private);
  zov::ModuleType moduleType = moduleOp.getModuleType();

  // The connections name the ports of this instance's own body, while the lowering holds those of
  // the shared one. Both have the same syntax, which makes the translation possible. Values must
  // be stored under the translated port, because they are looked up by the lowering's ports
  // further down.
  auto mapPort = [&](const slang::ast::PortSymbol *port) {
    auto it = lowering->portsBySyntaxNode.find(port->getSyntax());
    if (it != lowering->portsBySyntaxNode.end() && it->second)
      return it->second;
    return port;
  };

  llvm::SmallDenseMap<const slang::ast::PortSymbol *, mlir::Value, 4>
      portValues;
  portValues.reserve(moduleType.getNumPorts());
  llvm::SmallDenseMap<const slang::ast::InterfacePortSymbol *,
                      const slang::ast::InstanceSymbol *, 4>
      interfaceConnections;

  for (const slang::ast::PortConnection *connection :
       instance.getPortConnections()) {
    const slang::ast::Symbol &port = connection->port;
    // Interface ports are connected to an instance, not to an expression.
    if (const auto *iface = port.as_if<slang::ast::InterfacePortSymbol>()) {
      // The first half of the pair is the connected symbol. If it is not an instance nothing is
      // recorded, and the missing connection is reported when the flattened signals are resolved.
      const slang::ast::Symbol *connected = connection->getIfaceConn().first;
      if (const auto *connectedInstance =
              connected ? connected->as_if<slang::ast::InstanceSymbol>()
                        : nullptr)
        interfaceConnections[iface] = connectedInstance;
      continue;
    }

    const slang::ast::Expression *expr = connection->getExpression();
    if (!expr) {
      const auto *plain = port.as_if<slang::ast::PortSymbol>();
      if (!plain)
        continue;
      const slang::ast::PortSymbol *mapped = mapPort(plain);
      // An open output needs no storage. Its entry stays null and the result of the instance is
      // simply not assigned to anything.
      if (mapped->direction == ArgumentDirection::Out)
        continue;
      mlir::Type type = context.convertType(mapped->getType());
      if (!type)
        return llvm::failure();
      auto refType = quarn::RefType::get(llvm::cast<quarn::UnpackedType>(type));
      // An open input still needs an operand. A net or variable without a driver is created in the
      // parent, of the same kind as the port's internal symbol, so that the port sees the default
      // value of that kind. An `in` port receives a read of it and the reference-typed ports
      // receive the storage itself.
      const slang::ast::Symbol *internal = mapped->internalSymbol;
      mlir::Value storage;
      if (internal && isVariableLike(internal->kind)) {
        storage = quarn::VariableOp::create(
            builder, loc, refType,
            mlir::StringAttr::get(getContext(), internal->name), mlir::Value());
      } else if (internal && internal->kind == SymbolKind::Net) {
        storage = quarn::NetOp::create(
            builder, loc, refType,
            mlir::StringAttr::get(getContext(), internal->name),
            convertAnyNetKind(
                internal->as<slang::ast::NetSymbol>().netType.netKind));
      } else {
        mlir::emitError(loc)
            << "unsupported internal symbol for unconnected port `"
            << mapped->name << "`";
        return llvm::failure();
      }
      portValues[mapped] =
          mapped->direction == ArgumentDirection::In
              ? mlir::Value(quarn::ReadOp::create(builder, loc, storage))
              : storage;
      continue;
    }

    // The front end describes the connection of an output as an assignment to the connected
    // expression. Only its left side, the target, is of interest, since the assignment is created
    // after the instance.
    if (const auto *assignment =
            expr->as_if<slang::ast::AssignmentExpression>())
      expr = &assignment->left();

    if (const auto *plain = port.as_if<slang::ast::PortSymbol>()) {
      // An input takes the value of the expression. Outputs need a reference to assign to, and
      // `inout` and `ref` ports pass the reference on.
      mlir::Value value = plain->direction == ArgumentDirection::In
                              ? context.convertRvalueExpression(*expr)
                              : context.convertLvalueExpression(*expr);
      if (!value)
        return llvm::failure();
      portValues[mapPort(plain)] = value;
      continue;
    }

    if (const auto *multi = port.as_if<slang::ast::MultiPortSymbol>()) {
      mlir::Value ref = context.convertLvalueExpression(*expr);
      if (!ref)
        return llvm::failure();
      // The parts are listed with the most significant first, so walking them backwards lets the
      // offset grow from bit 0. For `{a, b}` with 4 bits of `a` and 8 of `b`, `b` is taken at
      // offset 0 and `a` at offset 8. Input parts are read at once, and the others stay
      // references.
      uint32_t offset = 0;
      for (const slang::ast::PortSymbol *part : llvm::reverse(multi->ports)) {
        const slang::ast::PortSymbol *mapped = mapPort(part);
        uint32_t width = mapped->getType().getBitWidth();
        mlir::Type type = context.convertType(mapped->getType());
        if (!type)
          return llvm::failure();
        mlir::Value partRef = quarn::ExtractRefOp::create(
            builder, loc,
            quarn::RefType::get(llvm::cast<quarn::UnpackedType>(type)), ref,
            offset);
        if (mapped->direction == ArgumentDirection::In)
          partRef = quarn::ReadOp::create(builder, loc, partRef);
        portValues[mapped] = partRef;
        offset += width;
      }
      continue;
    }

    mlir::emitError(loc) << "unsupported instance port `" << port.name << "` ("
                         << slang::ast::toString(port.kind) << ")";
    return llvm::failure();
  }

  // Both lists cover declared ports only and start out null. A null output means unconnected and
  // is allowed, while a null input is rejected before the instance is created.
  llvm::SmallVector<mlir::Value> inputs(lowering->numInputs);
  llvm::SmallVector<mlir::Value> outputs(lowering->numOutputs);
  for (const ModuleLowering::PortLowering &entry : lowering->ports) {
    mlir::Value value = portValues.lookup(entry.port);
    if (entry.outputIndex)
      outputs[*entry.outputIndex] = value;
    else
      inputs[*entry.inputIndex] = value;
  }
  for (const ModuleLowering::FlatInterfacePort &entry :
       lowering->flatInterfacePorts) {
    if (!entry.interfacePort || !entry.bodySymbol)
      continue;
    // A signal is found in three steps: from the interface port to the instance connected to it,
    // from there to the expansion of that instance, and from there to the value of the signal.
    // Each step reports its own error, so the message shows which link is absent.
    const slang::ast::InstanceSymbol *connected =
        interfaceConnections.lookup(entry.interfacePort);
    if (!connected) {
      mlir::emitError(loc) << "no interface connection for port `"
                           << entry.portName.getValue() << "`";
      return llvm::failure();
    }
    InterfaceLowering *expansion = context.interfaceInstances.lookup(connected);
    if (!expansion) {
      mlir::emitError(loc) << "interface instance `" << connected->name
                           << "` was not expanded";
      return llvm::failure();
    }
    mlir::Value member = expansion->valuesBySymbol.lookup(entry.bodySymbol);
    if (!member) {
      mlir::emitError(loc) << "unresolved interface port signal `"
                           << entry.portName.getValue() << "`";
      return llvm::failure();
    }
    // For an output the member is the target that will be assigned from the result. For an input
    // it is passed as it is if the port takes a reference, and read first if the port takes a
    // value.
    if (entry.direction == 1) {
      outputs[*entry.outputIndex] = member;
      continue;
    }
    if (llvm::isa<quarn::RefType>(member.getType()) &&
        !llvm::isa<quarn::RefType>(entry.portType))
      member = quarn::ReadOp::create(builder, loc, member);
    inputs[*entry.inputIndex] = member;
  }

  llvm::SmallVector<mlir::Type> inputTypes = moduleType.getInputTypes();
  // `operand` refers to the element of `inputs`, so the assignment below changes the list. The
  // walk ends with the shorter list, which leaves out the path inputs at the end of `inputTypes`.
  // Null operands are skipped here and reported below.
  for (auto [operand, type] : llvm::zip(inputs, inputTypes)) {
    if (!operand)
      continue;
    operand = context.materializeConversion(type, operand, /*isSigned=*/false,
                                            operand.getLoc());
    if (!operand) {
      mlir::emitError(loc) << "unsupported port";
      return llvm::failure();
    }
  }

  // Path inputs follow the declared ones in the order in which convertModuleHeader numbered them.
  // The parent must already have a value for the symbol, from its own storage, from a path port of
  // its own or from an instance built earlier. A lookup without a result is caught by the null
  // check that follows.
  auto pathsIt = context.hierPaths.find(&body);
  if (pathsIt != context.hierPaths.end())
    for (const HierPathInfo &path : pathsIt->second)
      if (path.hierName && path.portIndex &&
          path.direction == uint32_t(ArgumentDirection::In))
        inputs.push_back(context.valueSymbols.lookup(path.valueSyms.front()));

  if (llvm::is_contained(inputs, mlir::Value())) {
    mlir::emitError(loc) << "unsupported port";
    return llvm::failure();
  }

  auto instanceOp = quarn::InstanceOp::create(
      builder, loc, moduleType.getOutputTypes(),
      builder.getStringAttr(blockNamePrefix + std::string(instance.name)),
      mlir::FlatSymbolRefAttr::get(moduleOp.getSymNameAttr()), inputs,
      builder.getArrayAttr(moduleType.getInputNames()),
      builder.getArrayAttr(moduleType.getOutputNames()));

  // A path output makes a value from inside the instance available in the parent under all of its
  // symbols. Instances that share a body also share these symbols, and the last one built would
  // hide the others, so the result is stored under the pair of instance and path name as well.
  if (pathsIt != context.hierPaths.end()) {
    for (const HierPathInfo &path : pathsIt->second) {
      if (!path.portIndex || path.direction != uint32_t(ArgumentDirection::Out))
        continue;
      mlir::Value result = instanceOp.getResult(*path.portIndex);
      for (const slang::ast::ValueSymbol *symbol : path.valueSyms)
        context.valueSymbols.insert(symbol, result);
      context.hierValues[{&instance, path.hierName}] = result;
    }
  }

  // The list of targets ends after the declared outputs, so the path results behind them are not
  // touched. Each result is converted to the type behind its target's reference, as the connected
  // expression may differ from the port in type.
  for (auto [target, result] : llvm::zip(outputs, instanceOp.getResults())) {
    if (!target)
      continue;
    mlir::Value converted = context.materializeConversion(
        llvm::cast<quarn::RefType>(target.getType()).getNestedType(), result,
        /*isSigned=*/false, loc);
    if (!converted)
      return llvm::failure();
    quarn::ContinuousAssignOp::create(builder, loc, target, converted);
  }
  return llvm::success();
}

//===----------------------------------------------------------------------===//
// Module bodies
//===----------------------------------------------------------------------===//

namespace {

/// Creates the storage, interface expansions and module instances of a
/// body before its members are converted, so that every member finds them
/// wherever they are declared.
struct ModulePredeclaration {
  Context &context;
  mlir::OpBuilder &builder;

  using Callback = llvm::function_ref<llvm::LogicalResult(
      const slang::ast::GenerateBlockSymbol &, llvm::StringRef)>;
  using MemberHandler = llvm::LogicalResult (ModulePredeclaration::*)(
      const slang::ast::Symbol &, llvm::StringRef);

  // The callback receives the prefix that already includes the array's name and the entry's index.
  // It is only borrowed for the duration of the call and must not be stored.
  llvm::LogicalResult predeclareGenerateBlockArray(
      const slang::ast::GenerateBlockArraySymbol &array, llvm::StringRef prefix,
      Callback callback) {
    for (const slang::ast::GenerateBlockSymbol *entry : array.entries)
      if (llvm::failed(
              callback(*entry, getGenerateEntryPrefix(array, *entry, prefix))))
        return llvm::failure();
    return llvm::success();
  }

  /// Runs `handler` over the members of `scope`, descending into the
  /// instantiated generate blocks with their prefixes.
  llvm::LogicalResult walkScope(const slang::ast::Scope &scope,
                                llvm::StringRef prefix, MemberHandler handler) {
    // Members are handled in declaration order, and the first failure ends the walk. Generate
    // blocks and arrays are never passed to the handler themselves, only what they contain, so
    // handlers need no code for nesting.
    for (const slang::ast::Symbol &member : scope.members()) {
      llvm::LogicalResult result = llvm::success();
      if (const auto *block = member.as_if<slang::ast::GenerateBlockSymbol>()) {
        if (!block->isUninstantiated)
          result = walkScope(*block, getGenerateBlockPrefix(*block, prefix),
                             handler);
      } else if (const auto *array =
                     member.as_if<slang::ast::GenerateBlockArraySymbol>()) {
        result = predeclareGenerateBlockArray(
            *array, prefix,
            [&](const slang::ast::GenerateBlockSymbol &entry,
                llvm::StringRef entryPrefix) {
              // Entries of an array can be uninstantiated too, and the test for single blocks
              // above does not cover them.
              if (entry.isUninstantiated)
                return llvm::success();
              // Prefixes are built by the same two helpers as in ModuleVisitor, array entry first
              // and block second, which keeps the names alike in both walks.
              return walkScope(
                  entry, getGenerateBlockPrefix(entry, entryPrefix), handler);
            });
      } else {
        result = (this->*handler)(member, prefix);
      }
      if (llvm::failed(result))
        return llvm::failure();
    }
    return llvm::success();
  }

  llvm::LogicalResult predeclareStorageScope(const slang::ast::Scope &scope,
                                             llvm::StringRef prefix) {
    return walkScope(scope, prefix,
                     &ModulePredeclaration::predeclareStorageMember);
  }

  llvm::LogicalResult predeclareInterfaceScope(const slang::ast::Scope &scope,
                                               llvm::StringRef prefix) {
    return walkScope(scope, prefix,
                     &ModulePredeclaration::predeclareInterfaceMember);
  }

  llvm::LogicalResult
  predeclareModuleInstanceScope(const slang::ast::Scope &scope,
                                llvm::StringRef prefix) {
    return walkScope(scope, prefix,
                     &ModulePredeclaration::predeclareModuleInstanceMember);
  }

  llvm::LogicalResult predeclareStorageMember(const slang::ast::Symbol &member,
                                              llvm::StringRef prefix) {
    mlir::Location loc = context.convertLocation(member.location);
    // The full name includes the generate blocks, for example `g_2.x`, which keeps the signals of
    // different entries apart within the one module body.
    auto name = builder.getStringAttr(prefix + member.name);
    if (const auto *net = member.as_if<slang::ast::NetSymbol>()) {
      mlir::Type type = context.convertType(net->getDeclaredTypeRef());
      if (!type)
        return llvm::failure();
      std::optional<quarn::NetKind> kind = convertNetKind(net->netType.netKind);
      if (!kind) {
        mlir::emitError(loc)
            << "unsupported net kind `" << net->netType.name << "`";
        return llvm::failure();
      }
      auto netOp = quarn::NetOp::create(
          builder, loc,
          quarn::RefType::get(llvm::cast<quarn::UnpackedType>(type)), name,
          *kind);
      // The net is created without a driver and entered under its symbol. The visitor for nets
      // finds it there and adds the initializer, once everything that the initializer may name
      // exists.
      context.valueSymbols.insert(net, netOp);
      return llvm::success();
    }
    // Members that are neither nets nor variables need no storage and are passed over as a
    // success.
    if (isVariableLike(member.kind)) {
      const auto &var = member.as<slang::ast::VariableSymbol>();
      mlir::Type type = context.convertType(var.getDeclaredTypeRef());
      if (!type)
        return llvm::failure();
      auto varOp = quarn::VariableOp::create(
          builder, loc,
          quarn::RefType::get(llvm::cast<quarn::UnpackedType>(type)), name,
          mlir::Value());
      context.valueSymbols.insert(&var, varOp);
    }
    return llvm::success();
  }

  llvm::LogicalResult
  predeclareInterfaceMember(const slang::ast::Symbol &member,
                            llvm::StringRef prefix) {
    const auto *instance = member.as_if<slang::ast::InstanceSymbol>();
    // Only interface instances are of interest to this pass; module instances have to wait until
    // all the interfaces they may be connected to are in place.
    if (!instance || !instance->isInterface())
      return llvm::success();
    ModuleVisitor visitor(context, context.convertLocation(member.location),
                          prefix);
    return visitor.expandInterfaceInstance(*instance);
  }

  llvm::LogicalResult
  predeclareModuleInstanceMember(const slang::ast::Symbol &member,
                                 llvm::StringRef prefix) {
    const auto *instance = member.as_if<slang::ast::InstanceSymbol>();
    if (!instance || instance->isInterface())
      return llvm::success();
    // The visitor is made with the prefix of the enclosing generate blocks, which becomes part of
    // the instance's name.
    ModuleVisitor visitor(context, context.convertLocation(member.location),
                          prefix);
    if (llvm::failed(visitor.visit(*instance)))
      return llvm::failure();
    // The instance is marked only after it has been built. Marking it earlier would make the
    // visitor above return at once without creating anything.
    context.predeclaredInstances.insert(instance);
    return llvm::success();
  }
};

} // namespace

llvm::LogicalResult
Context::convertModuleBody(const slang::ast::InstanceBodySymbol *body) {
  // The header must exist already. This holds because bodies enter the worklist only in
  // convertModuleHeader, which also stores their lowering.
  ModuleLowering &lowering = *modules.find(body)->second;
  if (const slang::syntax::SyntaxNode *syntax = body->getSyntax())
    recordDPIExportDirectives(*this, *body, syntax);

  InsertionGuard insertionGuard(builder);
  mlir::Block *bodyBlock = lowering.op.getBodyBlock();
  builder.setInsertionPointToEnd(bodyBlock);
  // These scopes have to be open before the first insertion below. Everything entered for this
  // module, including the bindings of its ports, is gone when the method returns, on success and
  // on failure alike.
  llvm::ScopedHashTableScope<const slang::ast::ValueSymbol *, mlir::Value>
      valueScope(valueSymbols);
  llvm::ScopedHashTableScope<const slang::ast::InstanceSymbol *,
                             InterfaceLowering *>
      interfaceScope(interfaceInstances);
  llvm::ScopedHashTableScope<const slang::ast::ValueSymbol *,
                             VirtualInterfaceMemberAccess>
      memberScope(virtualInterfaceMembers);
  TimeScaleGuard timeScaleGuard(*this);
  setTimeScaleFrom(*body);
  // The set is meant for one body only. It is emptied on entry and, through the scope exit, on
  // every way out.
  predeclaredInstances.clear();
  llvm::scope_exit clearPredeclared([&] { predeclaredInstances.clear(); });

  llvm::ArrayRef<HierPathInfo> paths;
  if (auto it = hierPaths.find(body); it != hierPaths.end())
    paths = it->second;
  // Path inputs are bound to their block arguments before anything else is converted, so that
  // expressions in this body, and instances that hand the path further down, find a value for the
  // symbol.
  for (const HierPathInfo &path : paths) {
    if (path.direction != uint32_t(ArgumentDirection::In) || !path.portIndex)
      continue;
    for (const slang::ast::ValueSymbol *symbol : path.valueSyms)
      valueSymbols.insert(symbol, bodyBlock->getArgument(*path.portIndex));
  }

  for (const ModuleLowering::FlatInterfacePort &entry :
       lowering.flatInterfacePorts) {
    const auto *symbol =
        entry.bodySymbol ? entry.bodySymbol->as_if<slang::ast::ValueSymbol>()
                         : nullptr;
    if (!symbol)
      continue;
    // An input signal is represented by its block argument. An output has no argument, so a
    // variable is created for the body to write to, and it is read again when the outputs are
    // collected.
    mlir::Value value = entry.blockArg;
    if (entry.direction == 1)
      value = quarn::VariableOp::create(
          builder, entry.loc,
          quarn::RefType::get(llvm::cast<quarn::UnpackedType>(entry.portType)),
          entry.portName, mlir::Value());
    valueSymbols.insert(symbol, value);
    // The body can refer to a signal through the modport member or through the interface's own
    // symbol, so both lead to the same value.
    if (entry.modportPort && entry.modportPort != symbol)
      valueSymbols.insert(entry.modportPort, value);
    if (!entry.connectedInstance || !valueSymbols.lookup(symbol))
      continue;
    // The signals are also gathered into an expansion for the connected interface instance. When
    // this module passes its interface port on to a child, the instance visitor looks up exactly
    // this entry. The first signal creates it and the following ones add to it.
    InterfaceLowering *expansion =
        interfaceInstances.lookup(entry.connectedInstance);
    if (!expansion) {
      // The storage vector owns the expansion, while the scoped table holds only a plain pointer
      // that is dropped at the end of this body.
      interfaceInstanceStorage.push_back(std::make_unique<InterfaceLowering>());
      expansion = interfaceInstanceStorage.back().get();
      interfaceInstances.insert(entry.connectedInstance, expansion);
    }
    expansion->valuesBySymbol[symbol] = value;
    expansion->valuesByName[builder.getStringAttr(symbol->name)] = value;
  }

  // The order of the three passes matters. Connections of instances refer to nets and variables,
  // so storage comes first. They also look up interface expansions, so those come second.
  // Instances come last, and still before the ordinary members, which may use values that an
  // instance provides through a hierarchical path.
  ModulePredeclaration predeclaration{*this, builder};
  if (llvm::failed(predeclaration.predeclareStorageScope(*body, {})) ||
      llvm::failed(predeclaration.predeclareInterfaceScope(*body, {})) ||
      llvm::failed(predeclaration.predeclareModuleInstanceScope(*body, {})))
    return llvm::failure();

  for (const slang::ast::Symbol &member : body->members()) {
    ModuleVisitor visitor(*this, convertLocation(member.location));
    if (llvm::failed(member.visit(visitor)) ||
        llvm::failed(flushPendingMonitors()))
      return llvm::failure();
  }

  // Declared outputs are filled in by index, since their order among all ports differs from their
  // order among the outputs. Path outputs are appended afterwards.
  llvm::SmallVector<mlir::Value> outputs(lowering.numOutputs);
  for (const ModuleLowering::PortLowering &entry : lowering.ports) {
    const slang::ast::PortSymbol &port = *entry.port;
    mlir::Value internal;
    // A port may be tied to an expression, as in `.p(x[3:0])`, or simply to a symbol of the body.
    // The expression takes precedence, and a port with neither cannot be connected.
    if (const slang::ast::Expression *expr = port.getInternalExpr())
      internal = convertLvalueExpression(*expr);
    else if (const auto *symbol =
                 port.internalSymbol
                     ? port.internalSymbol->as_if<slang::ast::ValueSymbol>()
                     : nullptr)
      internal = valueSymbols.lookup(symbol);
    if (!internal) {
      mlir::emitError(entry.loc)
          << "unsupported port: `" << port.name
          << "` does not map to an internal symbol or expression";
      return llvm::failure();
    }
    switch (port.direction) {
    case ArgumentDirection::In:
      // The argument drives the storage of the port's internal symbol, so the body reads an input
      // like any other net or variable.
      quarn::ContinuousAssignOp::create(builder, entry.loc, internal,
                                        entry.blockArg);
      break;
    case ArgumentDirection::InOut:
    case ArgumentDirection::Ref:
      quarn::ContinuousAssignOp::create(
          builder, entry.loc, internal,
          quarn::ReadOp::create(builder, entry.loc, entry.blockArg));
      break;
    case ArgumentDirection::Out:
      // An output passes a value and not a reference, so the internal storage is read after all
      // members have been converted.
      if (llvm::isa<quarn::RefType>(internal.getType()))
        internal = quarn::ReadOp::create(builder, internal.getLoc(), internal);
      outputs[*entry.outputIndex] = internal;
      break;
    }
  }

  for (const ModuleLowering::FlatInterfacePort &entry :
       lowering.flatInterfacePorts) {
    // This completes the output signals of interface ports, by reading the variables that were
    // created for them at the start of the body.
    if (entry.direction != 1 || !entry.bodySymbol)
      continue;
    const auto *symbol = entry.bodySymbol->as_if<slang::ast::ValueSymbol>();
    mlir::Value binding = symbol ? valueSymbols.lookup(symbol) : mlir::Value();
    if (binding)
      outputs[*entry.outputIndex] =
          quarn::ReadOp::create(builder, entry.loc, binding);
  }

  // Path outputs come after the declared ones, in the order in which the header numbered them.
  // They are passed on without a read, because their port type is a reference.
  for (const HierPathInfo &path : paths) {
    if (path.direction != uint32_t(ArgumentDirection::Out) || !path.portIndex)
      continue;
    if (mlir::Value binding = valueSymbols.lookup(path.valueSyms.front()))
      outputs.push_back(binding);
  }

  // The output operation ends the module body, so it has to be created after everything else.
  quarn::OutputOp::create(builder, lowering.op.getLoc(), outputs);
  return llvm::success();
}

//===----------------------------------------------------------------------===//
// The whole design
//===----------------------------------------------------------------------===//

llvm::LogicalResult Context::convertCompilation() {
  // Conversion runs in stages: units and packages, headers of the top-level modules, module
  // bodies, class methods, functions and finally the initializers of global variables. The first
  // failure ends it, leaving whatever has been built so far in the module.
  const slang::ast::RootSymbol &root = compilation.getRoot();
  TimeScaleGuard timeScaleGuard(*this);
  setTimeScaleFrom(root);

  for (const slang::ast::CompilationUnitSymbol *unit : root.compilationUnits) {
    if (const slang::syntax::SyntaxNode *syntax = unit->getSyntax())
      recordDPIExportDirectives(*this, *unit, syntax);
    for (const slang::ast::Symbol &member : unit->members()) {
      RootVisitor visitor(*this, convertLocation(member.location));
      if (llvm::failed(member.visit(visitor)))
        return llvm::failure();
    }
  }

  // Only the top-level headers are requested here; all others follow from the instances met in the
  // bodies. A top-level interface has no module of its own and is skipped.
  for (const slang::ast::InstanceSymbol *instance : root.topInstances) {
    const slang::ast::InstanceBodySymbol &body = getLoweredBody(*instance);
    if (body.getDefinition().definitionKind ==
        slang::ast::DefinitionKind::Interface)
      continue;
    if (!convertModuleHeader(&body))
      return llvm::failure();
  }

  // Converting a body can append the bodies of the modules it instantiates, so the loop runs until
  // nothing is added any more. Each body appears once, because convertModuleHeader queues it only
  // when it creates the header.
  while (!moduleWorklist.empty()) {
    const slang::ast::InstanceBodySymbol *body = moduleWorklist.front();
    moduleWorklist.pop_front();
    if (llvm::failed(convertModuleBody(body)))
      return llvm::failure();
  }

  // Classes declared from here on keep their declarations without
  // methods.
  llvm::SmallVector<const slang::ast::ClassType *> declaredClasses;
  // The keys are copied first so that the loop below does not iterate over `classes` while a
  // conversion may change it.
  for (auto &entry : classes)
    declaredClasses.push_back(entry.first);
  for (const slang::ast::ClassType *classType : declaredClasses)
    if (llvm::failed(materializeClassMethods(*classType)))
      return llvm::failure();

  while (!functionWorklist.empty()) {
    const slang::ast::SubroutineSymbol *subroutine = functionWorklist.front();
    functionWorklist.pop_front();
    if (llvm::failed(defineFunction(*subroutine)))
      return llvm::failure();
  }

  // An initialiser can make a static class property global and so append
  // to the list; those entries are dropped with the rest.
  for (size_t i = 0, e = pendingGlobalInitializers.size(); i != e; ++i) {
    // The pointer is copied out and the list is accessed by index, since appending to it can move
    // its elements. The lookup finds an operation because convertGlobalVariable registers the
    // variable before queueing it.
    const slang::ast::VariableSymbol *var = pendingGlobalInitializers[i];
    quarn::GlobalVariableOp global = globalVariables.lookup(var);
    // The initializer gets a region of its own inside the variable's operation. The guard returns
    // the builder from it after each round, and the yield ends the block with a value converted to
    // the variable's type.
    mlir::Block &block = global.getInit().emplaceBlock();
    InsertionGuard insertionGuard(builder);
    builder.setInsertionPointToEnd(&block);
    mlir::Value value =
        convertRvalueExpression(*var->getInitializer(), global.getType());
    if (!value)
      return llvm::failure();
    quarn::YieldOp::create(builder, global.getLoc(), value);
  }
  pendingGlobalInitializers.clear();
  return llvm::success();
}
