//===- Compilation.h - Owner of an elaborated design ------------*- C++ -*-===//
//
// The compilation owns every symbol, type and bound node of a design in one
// bump allocator and hands out the built-in and derived types, interned so
// that each distinct type exists exactly once.
//
//===----------------------------------------------------------------------===//

#ifndef SLANG_AST_COMPILATION_H
#define SLANG_AST_COMPILATION_H

#include "slang/ast/types/AllTypes.h"
#include "slang/diagnostics/Diagnostics.h"
#include "slang/util/Bag.h"

#include "llvm/ADT/DenseMap.h"
#include "llvm/ADT/StringMap.h"
#include "llvm/Support/Allocator.h"

#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace slang {
class SourceManager;
} // namespace slang

namespace slang::syntax {
class SyntaxNode;
class SyntaxTree;
struct BindDirectiveSyntax;
struct ModuleHeaderSyntax;
struct VariableDimensionSyntax;
} // namespace slang::syntax

namespace slang::ast {

class ASTContext;
struct AssertionExpansion;
class AttributeSymbol;
class ClockingBlockSymbol;
class Expression;
class Scope;
class Statement;
class CompilationUnitSymbol;
class DefinitionSymbol;
class RootSymbol;
class InstanceBodySymbol;
class PackageSymbol;
class PrimitiveSymbol;

enum class CompilationFlags : uint32_t {
  None = 0,
  /// Only check the design: no top-level instances are required.
  LintMode = 1 << 0,
  /// Names may be used before their declaration.
  AllowUseBeforeDeclare = 1 << 1,
  /// Instances of unknown definitions are not errors.
  IgnoreUnknownModules = 1 << 2,
  /// Every instance gets its own body even when parameters are equal.
  DisableInstanceCaching = 1 << 3,
};

constexpr CompilationFlags operator|(CompilationFlags a, CompilationFlags b) {
  return CompilationFlags(uint32_t(a) | uint32_t(b));
}
constexpr bool hasFlag(CompilationFlags flags, CompilationFlags flag) {
  return (uint32_t(flags) & uint32_t(flag)) != 0;
}

/// Settings of a compilation, passed in a `Bag`.
struct CompilationOptions {
  CompilationFlags flags = CompilationFlags::None;
  /// Limits on elaboration that input controls.
  uint32_t maxInstanceDepth = 128;
  uint32_t maxGenerateSteps = 131072;
  uint32_t maxInstanceArray = 65535;
  /// Instances in the whole design, counted per instance even where
  /// instances share a body: a design whose size doubles with each level
  /// of its hierarchy stops here, not when memory runs out.
  uint32_t maxInstances = 1000000;
  uint32_t maxConstexprDepth = 128;
  uint32_t maxConstexprSteps = 1000000;
  /// The time scale of scopes that neither declare nor inherit one.
  std::optional<TimeScale> defaultTimeScale;
  /// Names of the top-level definitions; empty selects every definition
  /// that is never instantiated.
  std::vector<std::string> topModules;
  /// `name=value` overrides of top-level parameters.
  std::vector<std::string> paramOverrides;
};

class Compilation {
public:
  explicit Compilation(const Bag &options = {});
  ~Compilation();
  Compilation(const Compilation &) = delete;
  Compilation &operator=(const Compilation &) = delete;

  /// Creates a node in the compilation's memory. Nodes that own heap memory
  /// of their own are destroyed with the compilation.
  template <typename T, typename... Args> T &emplace(Args &&...args) {
    void *memory = allocator.Allocate(sizeof(T), alignof(T));
    T *node = new (memory) T(std::forward<Args>(args)...);
    if constexpr (!std::is_trivially_destructible_v<T>)
      destructors.emplace_back(node,
                               [](void *p) { static_cast<T *>(p)->~T(); });
    return *node;
  }

  /// Copies `text` into the compilation's memory.
  std::string_view copyString(std::string_view text);

  llvm::BumpPtrAllocator &getAllocator() { return allocator; }

  /// Adds the design units and declarations of a parsed source. Trees must
  /// be added before `getRoot` is first called.
  void addSyntaxTree(std::shared_ptr<syntax::SyntaxTree> tree);
  llvm::ArrayRef<std::shared_ptr<syntax::SyntaxTree>> getSyntaxTrees() const {
    return syntaxTrees;
  }
  /// The design root; selects and elaborates the top-level instances on
  /// first call.
  const RootSymbol &getRoot();
  /// Every diagnostic of parsing and elaboration, after elaborating the
  /// whole design, sorted by location and without duplicates.
  Diagnostics getAllDiagnostics();
  /// The source manager of the first syntax tree; null without trees.
  const SourceManager *getSourceManager() const;

  const CompilationOptions &getOptions() const { return options; }
  bool hasFlag(CompilationFlags flag) const {
    return ast::hasFlag(options.flags, flag);
  }

  // Design units, by name.
  /// Registers a package; a second one of the same name is reported.
  void addPackage(const PackageSymbol &package);
  const PackageSymbol *getPackage(std::string_view name) const;
  /// The built-in package `std` with the classes `semaphore`, `mailbox`
  /// and `process`, built on first use. It is not part of the design:
  /// names find it only when nothing else declares them.
  const PackageSymbol *getStdPackage() const;
  /// Registers a module, interface or program declared in a compilation
  /// unit; a second one of the same name is reported.
  void addDefinition(const DefinitionSymbol &definition);
  const DefinitionSymbol *getDefinition(std::string_view name) const;
  /// Every registered definition, in registration order.
  llvm::ArrayRef<const DefinitionSymbol *> getDefinitions() const {
    return definitionList;
  }

  /// The canonical body of instances whose definition and parameter
  /// values make up `key`; null until one is recorded.
  const InstanceBodySymbol *getCachedBody(std::string_view key) const {
    auto it = cachedBodies.find(key);
    return it == cachedBodies.end() ? nullptr : it->second;
  }
  void setCachedBody(std::string_view key, const InstanceBodySymbol &body) {
    cachedBodies[key] = &body;
  }

  /// Counts one more instance of the design; false once the total passes
  /// `maxInstances`, which is reported at `range` the first time.
  bool countInstance(SourceRange range);

  /// Bodies of extern class methods given outside their class, keyed by
  /// the scope holding them, the class name and the method name; each is
  /// represented in that scope by a member whose syntax is the body.
  /// Adding a second body for one method fails.
  bool addOutOfBlockDecl(const Scope &scope, std::string_view className,
                         std::string_view methodName, const Symbol &member);
  const Symbol *findOutOfBlockDecl(const Scope &scope,
                                   std::string_view className,
                                   std::string_view methodName) const;
  /// The method names of the out-of-block bodies given for a class.
  void
  getOutOfBlockMethods(const Scope &scope, std::string_view className,
                       llvm::SmallVectorImpl<std::string_view> &names) const;

  /// The attributes written on a statement, in source order.
  std::span<const AttributeSymbol *const>
  getAttributes(const Statement &stmt) const;
  void setAttributes(const Statement &stmt,
                     std::span<const AttributeSymbol *const> attributes);

  // Diagnostics found during elaboration.
  Diagnostic &addDiag(DiagCode code, SourceLocation location);
  Diagnostic &addDiag(DiagCode code, SourceRange range);
  void addDiagnostics(const Diagnostics &diagnostics);
  /// The diagnostics reported so far, in the order they were found.
  const Diagnostics &getSemanticDiagnostics() const { return diags; }

  // Built-in types.
  const Type &getScalarType(ScalarType::Kind kind, bool isSigned = false) const;
  const Type &getBitType() const { return getScalarType(ScalarType::Bit); }
  const Type &getLogicType() const { return getScalarType(ScalarType::Logic); }
  const Type &getRegType() const { return getScalarType(ScalarType::Reg); }
  const Type &getPredefinedType(PredefinedIntegerType::Kind kind) const;
  const Type &getPredefinedType(PredefinedIntegerType::Kind kind,
                                bool isSigned) const;
  const Type &getIntType() const {
    return getPredefinedType(PredefinedIntegerType::Int);
  }
  const Type &getIntegerType() const {
    return getPredefinedType(PredefinedIntegerType::Integer);
  }
  const Type &getTimeType() const {
    return getPredefinedType(PredefinedIntegerType::Time);
  }
  const Type &getFloatingType(FloatingType::Kind kind) const;
  const Type &getRealType() const {
    return getFloatingType(FloatingType::Real);
  }
  const Type &getShortRealType() const {
    return getFloatingType(FloatingType::ShortReal);
  }
  const Type &getVoidType() const { return voidType; }
  const Type &getNullType() const { return nullType; }
  const Type &getCHandleType() const { return chandleType; }
  const Type &getStringType() const { return stringType; }
  const Type &getEventType() const { return eventType; }
  const Type &getUnboundedType() const { return unboundedType; }
  const Type &getTypeRefType() const { return typeRefType; }
  const Type &getUntypedType() const { return untypedType; }
  const Type &getSequenceType() const { return sequenceType; }
  const Type &getPropertyType() const { return propertyType; }
  const Type &getErrorType() const { return errorType; }

  /// The built-in net type of a kind (`Unknown` gives the error net type).
  const NetType &getNetType(NetKind kind) const;
  const NetType &getWireNetType() const { return getNetType(NetKind::Wire); }

  /// The built-in gate primitive of a keyword (`and`, `bufif0` ...), or
  /// null.
  const PrimitiveSymbol *getGateType(std::string_view name) const;
  /// Registers a user-defined primitive; a name taken by another primitive
  /// or a definition is reported.
  void addPrimitive(const PrimitiveSymbol &primitive);
  /// The user-defined primitive of this name, or null.
  const PrimitiveSymbol *getPrimitive(std::string_view name) const;

  // Types from syntax.
  /// The type a data type syntax names, in the given context.
  const Type &getType(const syntax::SyntaxNode &typeSyntax,
                      const ASTContext &context);
  /// `elementType` with the unpacked dimensions of a declarator.
  const Type &
  getUnpackedType(const Type &elementType,
                  std::span<syntax::VariableDimensionSyntax *const> dimensions,
                  const ASTContext &context);

  /// The nominal type (enum, struct, union) declared by a type syntax, so
  /// that every declarator of one declaration shares it.
  const Type *getTypeForSyntax(const syntax::SyntaxNode &syntax) const {
    auto it = syntaxTypes.find(&syntax);
    return it == syntaxTypes.end() ? nullptr : it->second;
  }
  void setTypeForSyntax(const syntax::SyntaxNode &syntax, const Type &type) {
    syntaxTypes[&syntax] = &type;
  }

  // Derived types, interned by their parts.
  const Type &getPackedArrayType(const Type &element, ConstantRange range,
                                 bool isSigned);
  /// A `logic` or `bit` vector `[width-1:0]`; width 1 gives the scalar.
  const Type &getType(bitwidth_t width, bool isSigned, bool isFourState);
  const Type &getFixedSizeUnpackedArrayType(const Type &element,
                                            ConstantRange range);
  const Type &getDynamicArrayType(const Type &element);
  const Type &getDPIOpenArrayType(const Type &element, bool isPacked);
  const Type &getAssociativeArrayType(const Type &element,
                                      const Type *indexType);
  const Type &getQueueType(const Type &element, uint32_t maxBound);

  // Assertions.
  /// The default clocking block in force in `scope`, declared there or in
  /// an enclosing scope of the same design element; null without one.
  const ClockingBlockSymbol *getDefaultClocking(const Scope &scope);
  /// The `global clocking` block that holds for `scope`: the one of its
  /// design element, else the nearest one up the instance hierarchy; null
  /// without one.
  const ClockingBlockSymbol *getGlobalClocking(const Scope &scope);
  /// The condition of the `default disable iff` in force in `scope`, or
  /// null; bound once per declaration.
  const Expression *getDefaultDisable(const Scope &scope);
  /// The innermost named sequence, property or `let` whose body is being
  /// bound for one of its uses.
  const AssertionExpansion *getAssertionExpansion() const {
    return assertionExpansion;
  }
  void setAssertionExpansion(const AssertionExpansion *expansion) {
    assertionExpansion = expansion;
  }

  // Bind directives.
  /// A `bind` directive with the definition whose body writes it (null in
  /// a compilation unit), and whether it bound anything.
  struct BindDirective {
    const syntax::BindDirectiveSyntax *syntax;
    const DefinitionSymbol *owner;
    bool applied = false;
  };
  void addBindDirective(const syntax::BindDirectiveSyntax &syntax,
                        const DefinitionSymbol *owner) {
    bindDirectives.push_back({&syntax, owner});
  }
  /// Every directive of the design, in source order.
  std::span<const BindDirective> getBindDirectives() const {
    return bindDirectives;
  }
  BindDirective *findBindDirective(const syntax::BindDirectiveSyntax &syntax) {
    for (BindDirective &bind : bindDirectives)
      if (bind.syntax == &syntax)
        return &bind;
    return nullptr;
  }

  // Extern and nested design elements.
  /// Records the header of an `extern module`; the first one of a name
  /// holds.
  void addExternModule(const syntax::ModuleHeaderSyntax &header);
  const syntax::ModuleHeaderSyntax *
  getExternModule(std::string_view name) const {
    auto it = externModules.find(name);
    return it == externModules.end() ? nullptr : it->second;
  }
  /// A module, interface or program declared inside the body `scope`.
  void addNestedDefinition(const Scope &scope,
                           const DefinitionSymbol &definition);
  const DefinitionSymbol *getNestedDefinition(const Scope &scope,
                                              std::string_view name) const {
    auto it = nestedDefinitions.find({&scope, name});
    return it == nestedDefinitions.end() ? nullptr : it->second;
  }

private:
  /// Applies the `name=value` overrides of the options to a top's
  /// parameters.
  void applyTopOverrides(InstanceBodySymbol &body);

  CompilationOptions options;
  llvm::BumpPtrAllocator allocator;
  std::vector<std::pair<void *, void (*)(void *)>> destructors;

  ScalarType scalarTypes[3][2];
  PredefinedIntegerType predefinedTypes[6][2];
  FloatingType floatingTypes[3];
  SimpleType voidType, nullType, chandleType, stringType, eventType,
      unboundedType, typeRefType, untypedType, sequenceType, propertyType,
      errorType;
  NetType *netTypes[15];
  llvm::StringMap<const PrimitiveSymbol *> gateTypes;
  llvm::StringMap<const PrimitiveSymbol *> primitives;
  llvm::StringMap<const PackageSymbol *> packages;
  llvm::StringMap<const DefinitionSymbol *> definitions;
  std::vector<const DefinitionSymbol *> definitionList;
  llvm::StringMap<const InstanceBodySymbol *> cachedBodies;
  uint32_t instanceCount = 0;
  Diagnostics diags;
  llvm::DenseMap<const Statement *, std::span<const AttributeSymbol *const>>
      statementAttributes;
  std::map<std::tuple<const Scope *, std::string_view, std::string_view>,
           const Symbol *>
      outOfBlockDecls;
  std::vector<std::shared_ptr<syntax::SyntaxTree>> syntaxTrees;
  mutable std::shared_ptr<syntax::SyntaxTree> stdTree;
  mutable const PackageSymbol *stdPackage = nullptr;
  std::vector<const CompilationUnitSymbol *> units;
  /// Names of the definitions some source instantiates.
  llvm::StringMap<bool> instantiatedNames;
  RootSymbol *root = nullptr;
  bool rootElaborated = false;
  const AssertionExpansion *assertionExpansion = nullptr;
  llvm::DenseMap<const syntax::SyntaxNode *, const Expression *>
      defaultDisables;
  std::vector<BindDirective> bindDirectives;
  llvm::StringMap<const syntax::ModuleHeaderSyntax *> externModules;
  std::map<std::pair<const Scope *, std::string_view>, const DefinitionSymbol *>
      nestedDefinitions;

  using PackedKey = std::tuple<const Type *, int32_t, int32_t, uint32_t>;
  using UnpackedKey = std::tuple<const Type *, int32_t, int32_t>;
  using ElementKey = std::pair<const Type *, uint64_t>;
  llvm::DenseMap<PackedKey, const Type *> packedArrays;
  llvm::DenseMap<UnpackedKey, const Type *> fixedUnpackedArrays;
  llvm::DenseMap<const Type *, const Type *> dynamicArrays;
  llvm::DenseMap<const syntax::SyntaxNode *, const Type *> syntaxTypes;
  llvm::DenseMap<ElementKey, const Type *> dpiOpenArrays;
  llvm::DenseMap<std::pair<const Type *, const Type *>, const Type *>
      associativeArrays;
  llvm::DenseMap<ElementKey, const Type *> queues;
};

} // namespace slang::ast

#endif // SLANG_AST_COMPILATION_H
