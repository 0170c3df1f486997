//===- Elaboration.h - Building symbols from syntax -------------*- C++ -*-===//
//
// Internal interface between the compilation, scopes and the builders that
// turn design-unit syntax into symbols.
//
//===----------------------------------------------------------------------===//

#ifndef SLANG_LIB_AST_ELABORATION_ELABORATION_H
#define SLANG_LIB_AST_ELABORATION_ELABORATION_H

#include "slang/ast/AllSymbols.h"
#include "slang/syntax/AllSyntax.h"

#include "llvm/ADT/DenseSet.h"
#include "llvm/ADT/StringSet.h"

namespace slang::ast {

class ASTContext;
class Compilation;

/// The built-in net kind a keyword (`wire`, `tri0` ...) names.
std::optional<NetKind> netKindForKeyword(parsing::TokenKind kind);

/// Adds the symbols declared by `members` to `scope`, in order. Members
/// that need the rest of the scope (instances, generate constructs) are
/// entered as deferred members and built by `expandDeferredMember`.
/// `dataNames` holds the names a body declares as nets or variables, so
/// that a non-ANSI port declaration leaves their creation to that
/// declaration.
void addMembers(Scope &scope, std::span<syntax::MemberSyntax *const> members,
                const llvm::StringSet<> *dataNames = nullptr);

/// Creates the net or variable a port declaration implies (`input [3:0] a`
/// or `output logic y`) as a member of `scope`.
ValueSymbol &addPortInternal(Scope &scope, std::string_view name,
                             SourceLocation location,
                             ArgumentDirection direction,
                             const syntax::DataTypeSyntax &typeSyntax,
                             parsing::Token netToken, parsing::Token varToken,
                             const syntax::DeclaratorSyntax &declarator);

/// Whether the variable of a generate loop without its own `genvar` names a
/// genvar no enclosing loop is using; reports why not.
bool checkGenerateLoopVariable(const Scope &scope,
                               const syntax::LoopGenerateSyntax &syntax,
                               LookupLocation location);

/// Whether a generate loop may go on with `value`: known bits only, and
/// never a value the loop had before (recorded in `seen`).
bool checkGenvarValue(Compilation &comp,
                      const syntax::LoopGenerateSyntax &syntax,
                      const SVInt &value, llvm::DenseSet<int64_t> &seen);

/// Reports an explicit or wildcard import naming a package or member that
/// does not exist, or clashing with another declaration of its name.
void checkImportTarget(const Symbol &import);

/// The kind of definition a `module`, `interface` or `program` declaration
/// declares; none for any other syntax.
std::optional<DefinitionKind> definitionKindFor(syntax::SyntaxKind kind);

/// Whether instantiating `definition` in `scope` repeats an enclosing
/// instance of it with nothing that could end the recursion: the definition
/// has no parameters.
bool isEndlessSelfInstantiation(const Scope &scope,
                                const DefinitionSymbol &definition);

/// Builds the symbols a deferred member stands for; `constructIndex`
/// numbers the generate constructs of the scope from 1.
void expandDeferredMember(Scope &scope, const DeferredMemberSymbol &member,
                          uint32_t constructIndex,
                          llvm::SmallVectorImpl<const Symbol *> &results);

/// Creates the implicit nets of `members`: simple names used as port
/// connections or continuous-assignment targets that name nothing.
void addImplicitNets(Scope &scope,
                     std::span<syntax::MemberSyntax *const> members);

/// Creates the function or task `prototype` declares under `name`; a
/// member of `scope` when `asMember`, else only looking names up from it.
SubroutineSymbol &addSubroutineSymbol(
    Scope &scope, const syntax::FunctionPrototypeSyntax &prototype,
    const syntax::SyntaxNode &syntax, parsing::Token name, bool asMember);

/// Adds the parameters one parameter declaration declares.
void addParameterMembers(Scope &scope,
                         const syntax::ParameterDeclarationBaseSyntax &syntax,
                         bool isPort, bool forceLocal);

/// Creates the body of an instance of `definition`, placed in
/// `overrideScope`. `overrides` holds the parameter value assignment of the
/// instantiation, bound in `overrideScope` at `overrideLocation`. The
/// caller adds the implicit nets once every override is applied.
InstanceBodySymbol &
createInstanceBody(Compilation &comp, const DefinitionSymbol &definition,
                   const syntax::ParameterValueAssignmentSyntax *overrides,
                   const Scope &overrideScope, LookupLocation overrideLocation);

/// Adds the `PrimitiveSymbol` of a `primitive ... endprimitive` declaration
/// to `scope` and registers it with the compilation.
void addUdp(Scope &scope, const syntax::UdpDeclarationSyntax &syntax);

/// Reports rows of a primitive's table that match a common input but give
/// it different outputs; `rows` are the rows of well-formed fields.
void checkUdpRowConflicts(Compilation &comp, const PrimitiveSymbol &primitive,
                          std::span<const syntax::UdpEntrySyntax *const> rows);

/// Builds the port list of a body with a non-ANSI header from the port
/// declarations among its members.
void buildNonAnsiPorts(Compilation &comp, InstanceBodySymbol &body,
                       const syntax::NonAnsiPortListSyntax &list);

/// The `DefParamSymbol`s of a `defparam` declaration, applying each
/// assignment to the parameter it names.
void expandDefParams(Scope &scope, const syntax::DefParamSyntax &syntax,
                     const DeferredMemberSymbol &deferred,
                     llvm::SmallVectorImpl<const Symbol *> &results);

/// Adds the `ConfigBlockSymbol` of a `config` declaration to `scope`.
void addConfigBlock(Scope &scope,
                    const syntax::ConfigDeclarationSyntax &syntax);

/// Adds the items of an `export` declaration to a package.
void addPackageExports(Scope &scope,
                       const syntax::PackageImportDeclarationSyntax &syntax);
/// A name a package exports but does not declare, or null.
const Symbol *findPackageExport(const PackageSymbol &package,
                                std::string_view name);

/// Adds the `NetType` a `nettype` declaration declares to `scope`.
void addNetTypeDeclaration(Scope &scope,
                           const syntax::NetTypeDeclarationSyntax &syntax);
/// The user-defined nettype a data type names (`nt` or `pkg::nt`) as seen
/// from `scope` while its members are added; null when it names none.
const NetType *findDeclaredNetType(const Scope &scope,
                                   const syntax::DataTypeSyntax &type);
/// The type a declaration of `parent` written with `typeSyntax` carries,
/// given the type the syntax names: a user-defined nettype stands for its
/// data type on nets and ports and is an error elsewhere; a net declared
/// with a built-in kind must carry four-state integral values.
const Type &checkNetDataType(const Symbol &parent, const Type &type,
                             const syntax::SyntaxNode &typeSyntax,
                             const ASTContext &context);
/// Adds the nets a data declaration over the user-defined nettype
/// `netType` declares, `nt a, b;`, to `scope`; true when `scope` can hold
/// nets, false to leave the declaration to the variables.
bool addNetsOfNetType(Scope &scope, const syntax::DataDeclarationSyntax &syntax,
                      const NetType &netType);

/// Reports a use of an interconnect net anywhere but in a port
/// connection; false when the use is reported.
bool checkInterconnectUse(const ValueSymbol &value, SourceRange range,
                          const ASTContext &context);
/// Reports a data type, strength or initializer on an `interconnect`
/// declaration.
void checkInterconnectDeclaration(Compilation &comp,
                                  const syntax::NetDeclarationSyntax &syntax);

/// Adds the `NetAliasSymbol` of an `alias` statement to `scope`.
void addNetAlias(Scope &scope, const syntax::NetAliasSyntax &syntax);

/// Adds the `CovergroupType` of a covergroup declaration to `scope`; in a
/// class, a property of that type under the covergroup's name.
void addCovergroup(Scope &scope,
                   const syntax::CovergroupDeclarationSyntax &syntax);

/// Adds the `CheckerSymbol` of a checker declaration to `scope`.
void addChecker(Scope &scope, const syntax::CheckerDeclarationSyntax &syntax);

/// Adds a `specify` block, with its items, to `scope`.
void addSpecifyBlock(Scope &scope, const syntax::SpecifyBlockSyntax &syntax);
/// Adds the specparams of a declaration in a module or specify block.
void addSpecparams(Scope &scope,
                   const syntax::SpecparamDeclarationSyntax &syntax);
/// The strengths written on a net, continuous assignment or gate:
/// `(strong0, weak1)`, a single `(pull1)` or a charge `(medium)`.
struct DeclaredStrength {
  std::optional<DriveStrength> for0, for1;
  std::optional<ChargeStrength> charge;
  /// Set for the one-value form `(pull1)` that pull gates take.
  bool isSingle = false;
};
DeclaredStrength readStrength(Compilation &comp,
                              const syntax::NetStrengthSyntax &syntax);
/// Records the strength and delay syntax of a net declaration, or of a
/// continuous assignment, on one of the symbols it declares.
void applyNetStrengthAndDelay(Compilation &comp,
                              const syntax::NetDeclarationSyntax &syntax,
                              NetSymbol &net);
void applyAssignStrengthAndDelay(Compilation &comp,
                                 const syntax::ContinuousAssignSyntax &syntax,
                                 ContinuousAssignSymbol &assign);
/// Reports a delay with more values than `gate` accepts.
void checkPrimitiveDelayCount(Compilation &comp, const PrimitiveSymbol &gate,
                              const syntax::SyntaxNode &syntax);
/// The instances of a built-in gate instantiation.
void expandPrimitiveInstances(
    Scope &scope, const syntax::PrimitiveInstantiationSyntax &syntax,
    llvm::SmallVectorImpl<const Symbol *> &results);
/// The range of one dimension of an instance array: `[3:0]` or `[4]`.
std::optional<ConstantRange>
evalInstanceDimension(const syntax::VariableDimensionSyntax &dim,
                      const ASTContext &context);
/// The instances of a user-defined primitive, written like module
/// instances; the `#(...)` list is their delay.
void addUdpInstances(Scope &scope, const PrimitiveSymbol &primitive,
                     const syntax::HierarchyInstantiationSyntax &syntax,
                     llvm::SmallVectorImpl<const Symbol *> &results);

/// Declares the implicit nets of a body's members. Looking their names up
/// elaborates the body's instances, so this waits for the parameter
/// overrides.
void addBodyImplicitNets(InstanceBodySymbol &body);

/// The interface instance, or interface array for an arrayed port, that an
/// interface port stands for, following ports passed down from parents;
/// null when it is not connected.
const Symbol *resolveInterfacePort(const InterfacePortSymbol &port);

/// The interface instance element `index` of an arrayed interface port
/// stands for; null when there is none.
const Symbol *selectInterfacePortElement(const InterfacePortSymbol &port,
                                         int32_t index);

/// The interface instance, array, array element or parent interface port a
/// port connection names, with the modport it names (`inst.mp`); null,
/// reported, when it names none.
/// Reports a connection of an interface port to an instance of another
/// interface, or through another modport than the port declares; true when
/// the connection is good. `resolved` is the instance or instance array the
/// connection ends at, if known.
bool checkInterfaceConnection(const InterfacePortSymbol &port,
                              const Symbol *resolved,
                              const ModportSymbol *modport, SourceRange range);

const Symbol *bindInterfaceConnection(const syntax::SyntaxNode &expr,
                                      const ASTContext &context,
                                      const ModportSymbol *&modport);

/// The modport a port declaration `bus_if.mp p` names, in the interface
/// instance the port is connected to; null when it names none or the
/// instance has no such modport.
const ModportSymbol *findDeclaredModport(const InterfacePortSymbol &port,
                                         const Symbol &instance);

/// Adds to `owner` the formal argument one entry of a function-style port
/// list declares. An entry without a direction takes `direction`, the
/// previous entry's (`input` for the first); one with neither a direction
/// nor a type takes `lastType` too. Both are updated for the next entry.
FormalArgumentSymbol &
addFunctionPortArgument(Scope &owner, const syntax::FunctionPortSyntax &port,
                        ArgumentDirection &direction,
                        const syntax::DataTypeSyntax *&lastType);

/// Adds to `subroutine` the arguments its items declare in the old style,
/// `input [7:0] a;`, appending them to `out`; such declarations in a
/// subroutine with a port list are errors.
/// Reports `arg` when an argument before it has the same name.
void reportDuplicateArgument(
    const FormalArgumentSymbol &arg,
    std::span<const FormalArgumentSymbol *const> previous);

void addItemArguments(SubroutineSymbol &subroutine,
                      const syntax::FunctionDeclarationSyntax &syntax,
                      llvm::SmallVectorImpl<const FormalArgumentSymbol *> &out);

/// The subroutines a modport imports or exports, as prototypes.
void addModportSubroutines(
    Compilation &comp, const syntax::ModportSubroutinePortListSyntax &syntax,
    llvm::SmallVectorImpl<const Symbol *> &results);

/// Builds the ports of the modport `syntax` declares, a deferred member of
/// `modport`.
void expandModportPorts(Scope &modport, const syntax::ModportItemSyntax &syntax,
                        llvm::SmallVectorImpl<const Symbol *> &results);

/// The subroutine of the interface a modport's prototype stands for; null,
/// reported, when the interface has none of that name.
const SubroutineSymbol *findModportSubroutine(const MethodPrototypeSymbol &port,
                                              const ModportSymbol &modport);

/// Binds the port connections of an instance from its syntax.
std::span<const PortConnection *const>
bindPortConnections(const InstanceSymbol &instance);

} // namespace slang::ast

#endif // SLANG_LIB_AST_ELABORATION_ELABORATION_H
