//===- SymbolKind.h - Kinds of elaborated symbols ---------------*- C++ -*-===//

#ifndef SLANG_AST_SYMBOLKIND_H
#define SLANG_AST_SYMBOLKIND_H

#include "slang/ast/EnumMacros.h"

#include <cstdint>

namespace slang::ast {

// The type kinds are listed together so that `isTypeKind` is a range test.
// clang-format off
#define SLANG_SYMBOL_KINDS(x)                                                  \
  x(Unknown) x(Root) x(Definition) x(CompilationUnit) x(DeferredMember)        \
  x(TransparentMember) x(EmptyMember) x(ScalarType) x(PredefinedIntegerType)   \
  x(FloatingType) x(EnumType) x(TypeAlias) x(PackedArrayType)                  \
  x(FixedSizeUnpackedArrayType) x(DynamicArrayType) x(DPIOpenArrayType)        \
  x(AssociativeArrayType) x(QueueType) x(PackedStructType)                     \
  x(UnpackedStructType) x(PackedUnionType) x(UnpackedUnionType) x(ClassType)   \
  x(VoidType) x(NullType) x(CHandleType) x(StringType) x(EventType)            \
  x(VirtualInterfaceType) x(CovergroupType) x(UnboundedType) x(TypeRefType)    \
  x(UntypedType) x(SequenceType) x(PropertyType) x(ErrorType) x(NetType)       \
  x(EnumValue) x(ForwardingTypedef) x(Parameter) x(TypeParameter) x(Port)      \
  x(MultiPort) x(InterfacePort) x(Modport) x(ModportPort) x(ModportClocking)   \
  x(Instance) x(InstanceBody) x(InstanceArray) x(Package) x(ExplicitImport)    \
  x(WildcardImport) x(Attribute) x(Genvar) x(GenerateBlock)                    \
  x(GenerateBlockArray) x(ProceduralBlock) x(StatementBlock) x(Net)            \
  x(Variable) x(FormalArgument) x(Field) x(ClassProperty) x(Subroutine)        \
  x(ContinuousAssign) x(ElabSystemTask) x(GenericClassDef) x(MethodPrototype)  \
  x(UninstantiatedDef) x(Iterator) x(PatternVar) x(ConstraintBlock)            \
  x(DefParam) x(Specparam) x(Primitive) x(PrimitivePort) x(PrimitiveInstance)  \
  x(SpecifyBlock) x(Sequence) x(Property) x(AssertionPort) x(ClockingBlock)    \
  x(ClockVar) x(LocalAssertionVar) x(LetDecl) x(Checker) x(CheckerInstance)    \
  x(CheckerInstanceBody) x(RandSeqProduction) x(CovergroupBody) x(Coverpoint)  \
  x(CoverCross) x(CoverCrossBody) x(CoverageBin) x(TimingPath) x(PulseStyle)   \
  x(SystemTimingCheck) x(AnonymousProgram) x(NetAlias) x(ConfigBlock)
// clang-format on

enum class SymbolKind : uint8_t { SLANG_SYMBOL_KINDS(SLANG_ENUMERATOR) };

std::string_view toString(SymbolKind kind);

/// Whether symbols of this kind are types (derive from `Type`).
constexpr bool isTypeKind(SymbolKind kind) {
  return kind >= SymbolKind::ScalarType && kind <= SymbolKind::NetType;
}

/// Whether symbols of this kind derive from `ValueSymbol`: everything that
/// holds a value a name can refer to. Ports are not values; their internal
/// symbols are.
constexpr bool isValueSymbolKind(SymbolKind kind) {
  switch (kind) {
  case SymbolKind::Net:
  case SymbolKind::Variable:
  case SymbolKind::FormalArgument:
  case SymbolKind::Field:
  case SymbolKind::ClassProperty:
  case SymbolKind::Iterator:
  case SymbolKind::PatternVar:
  case SymbolKind::ClockVar:
  case SymbolKind::LocalAssertionVar:
  case SymbolKind::EnumValue:
  case SymbolKind::Parameter:
  case SymbolKind::ModportPort:
  case SymbolKind::Specparam:
  case SymbolKind::PrimitivePort:
    return true;
  default:
    return false;
  }
}

/// Whether symbols of this kind derive from `VariableSymbol`.
constexpr bool isVariableKind(SymbolKind kind) {
  switch (kind) {
  case SymbolKind::Variable:
  case SymbolKind::FormalArgument:
  case SymbolKind::Field:
  case SymbolKind::ClassProperty:
  case SymbolKind::Iterator:
  case SymbolKind::PatternVar:
  case SymbolKind::ClockVar:
  case SymbolKind::LocalAssertionVar:
    return true;
  default:
    return false;
  }
}

} // namespace slang::ast

#endif // SLANG_AST_SYMBOLKIND_H
