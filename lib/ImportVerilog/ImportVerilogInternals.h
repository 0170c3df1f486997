//===- ImportVerilogInternals.h - State shared by the converters -*- C++
//-*-===//
//
// The conversion `Context` that every converter of the importer works on,
// the lowering records it owns, and the entry points each source file of the
// importer offers to the others.
//
//===----------------------------------------------------------------------===//

#ifndef ORVIX_LIB_IMPORTVERILOG_IMPORTVERILOGINTERNALS_H
#define ORVIX_LIB_IMPORTVERILOG_IMPORTVERILOGINTERNALS_H

#include "orvix/ImportVerilog.h"

#include "quarn/QuarnOps.h"
#include "quarn/QuarnTypes.h"
#include "zov/ZovTypes.h"

#include "slang/ast/AllExpressions.h"
#include "slang/ast/AllStatements.h"
#include "slang/ast/AllSymbols.h"
#include "slang/ast/Compilation.h"
#include "slang/ast/TimingControl.h"
#include "slang/numeric/Time.h"
#include "slang/text/SourceManager.h"

#include "mlir/IR/Builders.h"
#include "mlir/IR/BuiltinOps.h"
#include "mlir/IR/SymbolTable.h"
#include "mlir/Interfaces/FunctionInterfaces.h"

#include "llvm/ADT/DenseMap.h"
#include "llvm/ADT/DenseSet.h"
#include "llvm/ADT/ScopedHashTable.h"
#include "llvm/ADT/SetVector.h"
#include "llvm/ADT/SmallString.h"
#include "llvm/ADT/SmallVector.h"

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace slang::ast {
class CallExpression;
} // namespace slang::ast

namespace orvix {
namespace ImportVerilog {

/// A source position that orders the top-level operations: the sort key of
/// its buffer, then its byte offset.
struct LocationKey {
  uint64_t bufferSortKey = 0;
  uint64_t offset = 0;

  static LocationKey get(const slang::SourceManager &sourceManager,
                         slang::SourceLocation loc) {
    return {sourceManager.getSortKey(loc.buffer()), loc.offset()};
  }

  bool operator<(const LocationKey &other) const {
    if (bufferSortKey != other.bufferSortKey)
      return bufferSortKey < other.bufferSortKey;
    return offset < other.offset;
  }
};

/// A module operation and the port layout that its body and its instances
/// agree on.
struct ModuleLowering {
  /// A plain port or one part of a multi-port.
  struct PortLowering {
    const slang::ast::PortSymbol *port = nullptr;
    mlir::Location loc;
    /// Null for outputs.
    mlir::BlockArgument blockArg;
    std::optional<uint32_t> outputIndex;
    std::optional<uint32_t> inputIndex;
  };

  /// One signal of an interface port, flattened into a port of its own.
  struct FlatInterfacePort {
    mlir::StringAttr portName;
    /// A `zov::PortDirection` value.
    uint32_t direction = 0;
    mlir::Type portType;
    mlir::Location loc;
    mlir::BlockArgument blockArg;
    const slang::ast::InterfacePortSymbol *interfacePort = nullptr;
    const slang::ast::Symbol *bodySymbol = nullptr;
    const slang::ast::InstanceSymbol *connectedInstance = nullptr;
    const slang::ast::ModportPortSymbol *modportPort = nullptr;
    std::optional<uint32_t> outputIndex;
    std::optional<uint32_t> inputIndex;
  };

  quarn::SVModuleOp op;
  llvm::SmallVector<PortLowering, 1> ports;
  llvm::SmallVector<FlatInterfacePort, 1> flatInterfacePorts;
  llvm::DenseMap<const slang::syntax::SyntaxNode *,
                 const slang::ast::PortSymbol *>
      portsBySyntaxNode;
  uint32_t numOutputs = 0;
  uint32_t numInputs = 0;
};

/// A subroutine's function-like operation and what it captures.
struct FunctionLowering {
  mlir::FunctionOpInterface op;
  llvm::SmallVector<const slang::ast::ValueSymbol *, 4> capturedSymbols;
};

/// A class's declaration.
struct ClassLowering {
  quarn::ClassDeclOp op;
  bool methodsMaterialized = false;
};

/// The member values of an expanded interface instance.
struct InterfaceLowering {
  llvm::DenseMap<const slang::ast::Symbol *, mlir::Value> valuesBySymbol;
  llvm::DenseMap<mlir::StringAttr, mlir::Value> valuesByName;
};

/// The struct type that stands for a virtual interface.
struct VirtualInterfaceLowering {
  mlir::Type structType;
  llvm::SmallVector<mlir::StringAttr, 8> fieldNames;
};

/// A value symbol reached through a virtual interface.
struct VirtualInterfaceMemberAccess {
  const slang::ast::ValueSymbol *base = nullptr;
  mlir::StringAttr fieldName;
};

/// A hierarchical reference threaded through module ports.
struct HierPathInfo {
  mlir::StringAttr hierName;
  std::optional<uint32_t> portIndex;
  /// A `slang::ast::ArgumentDirection` value: In 0, Out 1.
  uint32_t direction = 0;
  llvm::SmallVector<const slang::ast::ValueSymbol *, 2> valueSyms;
};

/// The state of one conversion of an elaborated design into a module.
struct Context {
  struct LoopFrame {
    mlir::Block *continueBlock = nullptr;
    mlir::Block *breakBlock = nullptr;
  };

  struct PendingMonitor {
    uint32_t monitorId = 0;
    mlir::Location loc;
    const slang::ast::CallExpression *call = nullptr;
  };

  Context(const ImportVerilogOptions &options,
          slang::ast::Compilation &compilation, mlir::ModuleOp intoModuleOp,
          const slang::SourceManager &sourceManager);
  Context(const Context &) = delete;
  Context &operator=(const Context &) = delete;

  mlir::MLIRContext *getContext() { return intoModuleOp.getContext(); }

  // Locations.
  mlir::Location convertLocation(slang::SourceLocation loc);
  mlir::Location convertLocation(slang::SourceRange range);

  // Types.
  mlir::Type convertType(const slang::ast::Type &type,
                         mlir::LocationAttr loc = {});
  mlir::Type convertType(const slang::ast::DeclaredType &declared);

  // Design structure.
  llvm::LogicalResult convertCompilation();
  llvm::LogicalResult convertPackage(const slang::ast::PackageSymbol &package);
  llvm::LogicalResult
  convertGlobalVariable(const slang::ast::VariableSymbol &var);
  ModuleLowering *
  convertModuleHeader(const slang::ast::InstanceBodySymbol *body);
  llvm::LogicalResult
  convertModuleBody(const slang::ast::InstanceBodySymbol *body);
  llvm::LogicalResult
  convertPrimitiveInstance(const slang::ast::PrimitiveInstanceSymbol &instance);
  FunctionLowering *
  declareFunction(const slang::ast::SubroutineSymbol &subroutine);
  llvm::LogicalResult
  defineFunction(const slang::ast::SubroutineSymbol &subroutine);
  llvm::LogicalResult
  buildClassProperties(const slang::ast::ClassType &classType);
  llvm::LogicalResult
  materializeClassMethods(const slang::ast::ClassType &classType);

  // Behaviour.
  mlir::Value convertRvalueExpression(const slang::ast::Expression &expr,
                                      mlir::Type requiredType = {});
  mlir::Value convertLvalueExpression(const slang::ast::Expression &expr);
  mlir::Value materializeConversion(mlir::Type type, mlir::Value value,
                                    bool isSigned, mlir::Location loc,
                                    bool allowFailure = false);
  mlir::Value materializeConstant(const slang::ConstantValue &constant,
                                  const slang::ast::Type &type,
                                  mlir::Location loc);
  mlir::Value materializeSVInt(const slang::SVInt &value,
                               const slang::ast::Type &type,
                               mlir::Location loc);
  mlir::Value materializeSVReal(const slang::ConstantValue &value,
                                const slang::ast::Type &type,
                                mlir::Location loc);
  mlir::Value materializeString(const slang::ConstantValue &value,
                                const slang::ast::Type &type,
                                mlir::Location loc);
  mlir::Value materializeFixedSizeUnpackedArrayType(
      const slang::ConstantValue &value,
      const slang::ast::FixedSizeUnpackedArrayType &arrayType,
      mlir::Location loc);
  slang::ConstantValue evaluateConstant(const slang::ast::Expression &expr);
  mlir::Value convertToBool(mlir::Value value);
  mlir::Value convertToBool(mlir::Value value, quarn::Domain domain);
  mlir::Value convertToSimpleBitVector(mlir::Value value);
  std::optional<std::pair<const slang::ast::InstanceSymbol *, mlir::StringAttr>>
  buildHierValueKey(const slang::ast::HierarchicalValueExpression &expr);
  bool isClassDerivedFrom(quarn::ClassHandleType derived,
                          quarn::ClassHandleType base);
  quarn::ClassHandleType
  getAncestorClassWithProperty(quarn::ClassHandleType handleType,
                               llvm::StringRef propertyName,
                               mlir::Location loc);
  mlir::Value convertInsideCheck(mlir::Value value, mlir::Location loc,
                                 const slang::ast::Expression &element);
  llvm::LogicalResult convertStatement(const slang::ast::Statement &stmt);
  llvm::LogicalResult
  convertTimingControl(const slang::ast::TimingControl &control);
  llvm::LogicalResult
  convertTimingControl(const slang::ast::TimingControl &control,
                       const slang::ast::Statement &stmt);
  llvm::LogicalResult flushPendingMonitors();

  /// Positions the builder for a new top-level operation whose symbol is
  /// declared at `loc`: before the first recorded operation with a greater
  /// key, else at the end of the module body.
  void setInsertionPointForRootOp(slang::SourceLocation loc);
  /// Records a new top-level operation under the key of `loc` (unless the
  /// key is taken) and enters it into the symbol table.
  void recordRootOp(slang::SourceLocation loc, mlir::Operation *op);

  /// Sets the time scale from `scope`, 1ns/1ns when it has none.
  void setTimeScaleFrom(const slang::ast::Scope &scope);

  //===--------------------------------------------------------------------===//
  // Members, in the order of their declaration.
  //===--------------------------------------------------------------------===//

  llvm::DenseMap<const slang::ast::CallExpression *,
                 const slang::ast::TimingControl *>
      assertionCallClocks;
  const ImportVerilogOptions &importOptions;
  slang::ast::Compilation &compilation;
  mlir::ModuleOp intoModuleOp;
  const slang::SourceManager &sourceManager;
  mlir::OpBuilder builder;
  mlir::SymbolTable symbolTable;
  std::map<LocationKey, mlir::Operation *> orderedRootOps;
  llvm::DenseMap<const slang::ast::InstanceBodySymbol *,
                 std::unique_ptr<ModuleLowering>>
      modules;
  llvm::ScopedHashTable<const slang::ast::InstanceSymbol *, InterfaceLowering *>
      interfaceInstances;
  llvm::SmallVector<std::unique_ptr<InterfaceLowering>, 6>
      interfaceInstanceStorage;
  llvm::DenseSet<const slang::ast::InstanceSymbol *> predeclaredInstances;
  llvm::DenseMap<const slang::ast::InstanceBodySymbol *,
                 VirtualInterfaceLowering>
      virtualInterfaceLowerings;
  llvm::DenseMap<const slang::ast::ModportSymbol *, VirtualInterfaceLowering>
      virtualInterfaceModportLowerings;
  std::deque<const slang::ast::InstanceBodySymbol *> moduleWorklist;
  std::deque<const slang::ast::SubroutineSymbol *> functionWorklist;
  llvm::DenseMap<const slang::ast::SubroutineSymbol *,
                 std::unique_ptr<FunctionLowering>>
      functions;
  llvm::DenseMap<const slang::ast::SubroutineSymbol *, std::string> dpiExports;
  llvm::DenseMap<const slang::ast::ClassType *, std::unique_ptr<ClassLowering>>
      classes;
  llvm::ScopedHashTable<const slang::ast::ValueSymbol *, mlir::Value>
      valueSymbols;
  llvm::ScopedHashTable<const slang::ast::ValueSymbol *,
                        VirtualInterfaceMemberAccess>
      virtualInterfaceMembers;
  llvm::DenseMap<const slang::ast::ValueSymbol *, quarn::GlobalVariableOp>
      globalVariables;
  llvm::SmallVector<const slang::ast::VariableSymbol *, 6>
      pendingGlobalInitializers;
  llvm::DenseMap<const slang::ast::SubroutineSymbol *,
                 llvm::SmallSetVector<const slang::ast::ValueSymbol *, 4>>
      functionCaptures;
  llvm::DenseMap<const slang::ast::InstanceBodySymbol *,
                 llvm::SmallVector<HierPathInfo, 1>>
      hierPaths;
  llvm::DenseMap<
      std::pair<const slang::ast::InstanceSymbol *, mlir::StringAttr>,
      mlir::Value>
      hierValues;
  llvm::SmallVector<mlir::Value, 6> lvalueStack;
  llvm::SmallVector<LoopFrame, 3> loopStack;
  std::function<void(quarn::ReadOp)> rvalueReadCallback;
  std::function<void(mlir::Operation *)> variableAssignCallback;
  bool isInsideTimingControl = false;
  slang::TimeScale currentTimeScale;
  mlir::Value currentThisRef;
  mlir::Value currentQueue;
  quarn::GlobalVariableOp monitorActiveIdGlobal;
  quarn::GlobalVariableOp monitorEnabledGlobal;
  uint32_t nextMonitorId = 1;
  llvm::SmallVector<PendingMonitor, 2> pendingMonitors;
};

/// The time scale of scopes that carry none.
slang::TimeScale getDefaultTimeScale();

/// The femtoseconds in one unit of the context's current time scale: the
/// factor between quarn time values and times in units.
uint64_t getFemtosecondsPerUnit(const Context &context);

/// Appends the package names that qualify members of the scope `symbol`,
/// each followed by "::".
void guessNamespacePrefix(const slang::ast::Symbol &symbol,
                          llvm::SmallString<64> &prefix);

/// The value of a streaming concatenation: its operands packed into one
/// integer, slices reversed when it streams right to left.
mlir::Value
convertStreamingValue(Context &context,
                      const slang::ast::StreamingConcatenationExpression &expr,
                      mlir::Location loc);
/// A reference through which an assignment unpacks a value into the
/// operands of a streaming concatenation.
mlir::Value convertStreamingReference(
    Context &context, const slang::ast::StreamingConcatenationExpression &expr,
    mlir::Location loc);
/// A case on a type: the statement of the first item whose type matches
/// the case type, else the default statement; nothing is branched on.
llvm::LogicalResult convertTypeCase(Context &context,
                                    const slang::ast::CaseStatement &stmt,
                                    mlir::Location loc);
/// A new dynamic array of the size `new[size]` gives.
mlir::Value convertNewArray(Context &context,
                            const slang::ast::NewArrayExpression &expr,
                            mlir::Location loc);

/// Restores the builder's insertion point when it goes out of scope, and
/// clears it when no block was saved.
class InsertionGuard {
public:
  explicit InsertionGuard(mlir::OpBuilder &builder)
      : builder(builder), block(builder.getInsertionBlock()),
        point(builder.getInsertionPoint()) {}
  ~InsertionGuard() {
    if (block)
      builder.setInsertionPoint(block, point);
    else
      builder.clearInsertionPoint();
  }
  InsertionGuard(const InsertionGuard &) = delete;
  InsertionGuard &operator=(const InsertionGuard &) = delete;

private:
  mlir::OpBuilder &builder;
  mlir::Block *block;
  mlir::Block::iterator point;
};

/// Restores the context's time scale when it goes out of scope.
class TimeScaleGuard {
public:
  explicit TimeScaleGuard(Context &context)
      : context(context), saved(context.currentTimeScale) {}
  ~TimeScaleGuard() { context.currentTimeScale = saved; }
  TimeScaleGuard(const TimeScaleGuard &) = delete;
  TimeScaleGuard &operator=(const TimeScaleGuard &) = delete;

private:
  Context &context;
  slang::TimeScale saved;
};

} // namespace ImportVerilog
} // namespace orvix

#endif // ORVIX_LIB_IMPORTVERILOG_IMPORTVERILOGINTERNALS_H
