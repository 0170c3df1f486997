//===- AllSymbols.h - Every symbol class and its kind -----------*- C++ -*-===//

#ifndef SLANG_AST_ALLSYMBOLS_H
#define SLANG_AST_ALLSYMBOLS_H

#include "slang/ast/symbols/AssertionSymbols.h"
#include "slang/ast/symbols/CheckerSymbols.h"
#include "slang/ast/symbols/ClassSymbols.h"
#include "slang/ast/symbols/CompilationUnitSymbols.h"
#include "slang/ast/symbols/InstanceSymbols.h"
#include "slang/ast/symbols/MemberSymbols.h"
#include "slang/ast/symbols/OtherSymbols.h"
#include "slang/ast/symbols/ParameterSymbols.h"
#include "slang/ast/symbols/PortSymbols.h"
#include "slang/ast/symbols/SubroutineSymbols.h"
#include "slang/ast/symbols/VariableSymbols.h"
#include "slang/ast/types/AllTypes.h"

/// The concrete class of every symbol kind. `Unknown` symbols have no class
/// of their own.
// clang-format off
#define SLANG_SYMBOL_CLASSES(x)                                                \
  x(Unknown, Symbol) x(Root, RootSymbol) x(Definition, DefinitionSymbol)       \
  x(CompilationUnit, CompilationUnitSymbol)                                    \
  x(DeferredMember, DeferredMemberSymbol)                                      \
  x(TransparentMember, TransparentMemberSymbol)                                \
  x(EmptyMember, EmptyMemberSymbol)                                            \
  x(ScalarType, ScalarType) x(PredefinedIntegerType, PredefinedIntegerType)    \
  x(FloatingType, FloatingType) x(EnumType, EnumType)                          \
  x(TypeAlias, TypeAliasSymbol) x(PackedArrayType, PackedArrayType)            \
  x(FixedSizeUnpackedArrayType, FixedSizeUnpackedArrayType)                    \
  x(DynamicArrayType, DynamicArrayType) x(DPIOpenArrayType, DPIOpenArrayType)  \
  x(AssociativeArrayType, AssociativeArrayType) x(QueueType, QueueType)        \
  x(PackedStructType, PackedStructType)                                        \
  x(UnpackedStructType, UnpackedStructType)                                    \
  x(PackedUnionType, PackedUnionType) x(UnpackedUnionType, UnpackedUnionType)  \
  x(ClassType, ClassType) x(VoidType, SimpleType) x(NullType, SimpleType)      \
  x(CHandleType, SimpleType) x(StringType, SimpleType)                         \
  x(EventType, SimpleType) x(VirtualInterfaceType, VirtualInterfaceType)       \
  x(CovergroupType, CovergroupType) x(UnboundedType, SimpleType)               \
  x(TypeRefType, SimpleType) x(UntypedType, SimpleType)                        \
  x(SequenceType, SimpleType) x(PropertyType, SimpleType)                      \
  x(ErrorType, SimpleType) x(NetType, NetType)                                 \
  x(EnumValue, EnumValueSymbol) x(ForwardingTypedef, ForwardingTypedefSymbol)  \
  x(Parameter, ParameterSymbol) x(TypeParameter, TypeParameterSymbol)          \
  x(Port, PortSymbol) x(MultiPort, MultiPortSymbol)                            \
  x(InterfacePort, InterfacePortSymbol) x(Modport, ModportSymbol)              \
  x(ModportPort, ModportPortSymbol) x(ModportClocking, ModportClockingSymbol)  \
  x(Instance, InstanceSymbol) x(InstanceBody, InstanceBodySymbol)              \
  x(InstanceArray, InstanceArraySymbol) x(Package, PackageSymbol)              \
  x(ExplicitImport, ExplicitImportSymbol)                                      \
  x(WildcardImport, WildcardImportSymbol) x(Attribute, AttributeSymbol)        \
  x(Genvar, GenvarSymbol) x(GenerateBlock, GenerateBlockSymbol)                \
  x(GenerateBlockArray, GenerateBlockArraySymbol)                              \
  x(ProceduralBlock, ProceduralBlockSymbol)                                    \
  x(StatementBlock, StatementBlockSymbol) x(Net, NetSymbol)                    \
  x(Variable, VariableSymbol) x(FormalArgument, FormalArgumentSymbol)          \
  x(Field, FieldSymbol) x(ClassProperty, ClassPropertySymbol)                  \
  x(Subroutine, SubroutineSymbol) x(ContinuousAssign, ContinuousAssignSymbol)  \
  x(ElabSystemTask, ElabSystemTaskSymbol)                                      \
  x(GenericClassDef, GenericClassDefSymbol)                                    \
  x(MethodPrototype, MethodPrototypeSymbol)                                    \
  x(UninstantiatedDef, UninstantiatedDefSymbol) x(Iterator, IteratorSymbol)    \
  x(PatternVar, PatternVarSymbol) x(ConstraintBlock, ConstraintBlockSymbol)    \
  x(DefParam, DefParamSymbol) x(Specparam, SpecparamSymbol)                    \
  x(Primitive, PrimitiveSymbol) x(PrimitivePort, PrimitivePortSymbol)          \
  x(PrimitiveInstance, PrimitiveInstanceSymbol)                                \
  x(SpecifyBlock, SpecifyBlockSymbol) x(Sequence, SequenceSymbol)              \
  x(Property, PropertySymbol) x(AssertionPort, AssertionPortSymbol)            \
  x(ClockingBlock, ClockingBlockSymbol) x(ClockVar, ClockVarSymbol)            \
  x(LocalAssertionVar, LocalAssertionVarSymbol) x(LetDecl, LetDeclSymbol)      \
  x(Checker, CheckerSymbol) x(CheckerInstance, CheckerInstanceSymbol)          \
  x(CheckerInstanceBody, CheckerInstanceBodySymbol)                            \
  x(RandSeqProduction, RandSeqProductionSymbol)                                \
  x(CovergroupBody, CovergroupBodySymbol) x(Coverpoint, CoverpointSymbol)      \
  x(CoverCross, CoverCrossSymbol) x(CoverCrossBody, CoverCrossBodySymbol)      \
  x(CoverageBin, CoverageBinSymbol) x(TimingPath, TimingPathSymbol)            \
  x(PulseStyle, PulseStyleSymbol)                                              \
  x(SystemTimingCheck, SystemTimingCheckSymbol)                                \
  x(AnonymousProgram, AnonymousProgramSymbol) x(NetAlias, NetAliasSymbol)      \
  x(ConfigBlock, ConfigBlockSymbol)
// clang-format on

namespace slang::ast {

// Turns the stored `kind` back into a static type and makes a single call to the visitor with it.
// Ordinary overload resolution does the rest: a visitor with just `visit(const Symbol &)` receives
// every symbol through the base class, while adding `visit(const NetSymbol &)` diverts the nets to
// that overload. Members of a scope are not visited from here. The return type is deduced from all
// the cases together, so every overload that can be selected must return the identical type.
template <typename TVisitor, typename... Args>
decltype(auto) Symbol::visit(TVisitor &&visitor, Args &&...args) const {
  // Types are symbols too, so they are dispatched here together with declarations and instances.
  // The class does not always identify the kind: eleven kinds, among them `VoidType`, `StringType`
  // and `ErrorType`, share `SimpleType`. A visitor overload taking `const SimpleType &` must
  // therefore look at `kind` again to tell them apart. With no default in this switch, a compiler
  // that checks enum switches can warn about a kind that the table lacks.
  switch (kind) {
// The first argument is pasted after `SymbolKind::` and the second names the cast target, so
// `x(TypeAlias, TypeAliasSymbol)` becomes `case SymbolKind::TypeAlias` with a cast to
// `TypeAliasSymbol`. The cast is not checked at run time: an object created with a kind that
// belongs to another class would be read through the wrong type. For `Unknown` the target is
// `Symbol` itself, so nothing changes.
#define SLANG_VISIT_SYMBOL_CASE(k, cls)                                        \
  case SymbolKind::k:                                                          \
    return visitor.visit(*static_cast<const cls *>(this),                      \
                         std::forward<Args>(args)...);
    // Kinds may share a class but may not repeat, because a second entry for the same kind would
    // produce a duplicate case label. Each class named in the table must derive from `Symbol` and
    // be complete at this point, or the cast does not compile; that is the reason for the long
    // include list. Code that calls `visit` needs this header as well, since the template body has
    // to be visible where it is instantiated. The order of the entries has no effect on the
    // result.
    SLANG_SYMBOL_CLASSES(SLANG_VISIT_SYMBOL_CASE)
#undef SLANG_VISIT_SYMBOL_CASE
  }
  // Every kind has a case above; a corrupted kind is treated as unknown.
  return visitor.visit(*this, std::forward<Args>(args)...);
}

} // namespace slang::ast

#endif // SLANG_AST_ALLSYMBOLS_H
