//===- Types.cpp - SystemVerilog types as quarn types ---------------------===//
//
// Every front-end type the importer meets becomes a quarn type here. Quarn
// types are uniqued by the dialect, so nothing is cached.
//
//===----------------------------------------------------------------------===//

#include "ImportVerilogInternals.h"

#include "slang/syntax/SyntaxNode.h"

#include "mlir/IR/Diagnostics.h"

using namespace orvix;
using namespace orvix::ImportVerilog;

namespace {

// Slang's `visit` picks the overload for the concrete type, and each overload builds the matching
// quarn type or returns a null type. Null comes back only after an error has been emitted, so
// callers pass it up without reporting again. Element, alias and enum base types recurse on this
// same visitor; struct and union fields go back through `Context::convertType` instead.
struct TypeVisitor {
  Context &context;
  // Fixed for the whole nest of element types, so an unsupported element deep inside an array is
  // reported where the outer type was used.
  mlir::Location loc;

  TypeVisitor(Context &context, mlir::Location loc)
      : context(context), loc(loc) {}

  mlir::MLIRContext *getContext() { return context.getContext(); }

  mlir::Type convertElement(const slang::ast::Type &type) {
    return type.visit(*this);
  }

  mlir::Type visit(const slang::ast::ScalarType &type) {
    return quarn::IntType::get(getContext(), 1, getDomain(type));
  }

  // `time` is tested first because it is a predefined integer too and would otherwise become a
  // plain integer. The others keep only width and domain: `int` gives 32 bits two-valued,
  // `integer` 32 bits four-valued, and signedness is not carried over.
  mlir::Type visit(const slang::ast::PredefinedIntegerType &type) {
    if (type.integerKind == slang::ast::PredefinedIntegerType::Time)
      return quarn::TimeType::get(getContext());
    return quarn::IntType::get(getContext(), type.bitWidth, getDomain(type));
  }

  // `realtime` maps to the same type as `time`, not to a real type.
  mlir::Type visit(const slang::ast::FloatingType &type) {
    switch (type.floatKind) {
    case slang::ast::FloatingType::Real:
      return quarn::RealType::get(getContext(), quarn::RealWidth::f64);
    case slang::ast::FloatingType::ShortReal:
      return quarn::RealType::get(getContext(), quarn::RealWidth::f32);
    case slang::ast::FloatingType::RealTime:
      return quarn::TimeType::get(getContext());
    }
    return visitUnsupported(type);
  }

  // Only the base type survives: the enumerators and the enum's name are not part of the result.
  mlir::Type visit(const slang::ast::EnumType &type) {
    return convertElement(type.baseType);
  }

  // Peels one alias and dispatches again, so a chain of typedefs unwinds step by step until a type
  // with its own overload is reached.
  mlir::Type visit(const slang::ast::TypeAliasSymbol &type) {
    return convertElement(type.targetType.getType());
  }

  // For example, `logic [7:0]` gives one 8-bit integer, while `logic [3:0][7:0]` recurses once and
  // gives an array of 4 such integers.
  mlir::Type visit(const slang::ast::PackedArrayType &type) {
    // A vector of single bits is one integer; arrays of anything else,
    // aliases of scalars included, keep their dimension.
    if (type.elementType.kind == slang::ast::SymbolKind::ScalarType)
      return quarn::IntType::get(getContext(), type.bitWidth, getDomain(type));
    mlir::Type element = convertElement(type.elementType);
    // This check has to precede the cast below, since `llvm::cast` must not be given a null type.
    // The other array overloads follow the same order.
    if (!element)
      return {};
    return quarn::ArrayType::get(getContext(), type.range.width(),
                                 llvm::cast<quarn::PackedType>(element));
  }

  // Only the element count is kept, not the bounds or their direction: `[3:0]` and `[0:3]` both
  // give 4.
  mlir::Type visit(const slang::ast::FixedSizeUnpackedArrayType &type) {
    mlir::Type element = convertElement(type.elementType);
    if (!element)
      return {};
    return quarn::UnpackedArrayType::get(
        getContext(), type.range.width(),
        llvm::cast<quarn::UnpackedType>(element));
  }

  mlir::Type visit(const slang::ast::DynamicArrayType &type) {
    mlir::Type element = convertElement(type.elementType);
    if (!element)
      return {};
    return quarn::OpenUnpackedArrayType::get(
        getContext(), llvm::cast<quarn::UnpackedType>(element));
  }

  // The unpacked form yields the same quarn type as a dynamic array; only the packed form has a
  // type of its own, which needs a packed element.
  mlir::Type visit(const slang::ast::DPIOpenArrayType &type) {
    mlir::Type element = convertElement(type.elementType);
    if (!element)
      return {};
    if (type.isPacked)
      return quarn::OpenArrayType::get(getContext(),
                                       llvm::cast<quarn::PackedType>(element));
    return quarn::OpenUnpackedArrayType::get(
        getContext(), llvm::cast<quarn::UnpackedType>(element));
  }

  mlir::Type visit(const slang::ast::AssociativeArrayType &type) {
    mlir::Type element = convertElement(type.elementType);
    if (!element)
      return {};
    // A null index type stands for the wildcard index `[*]`, so it must be caught before the
    // dereference below.
    if (!type.indexType) {
      mlir::emitError(loc)
          << "unsupported type: associative arrays with wildcard index";
      return {};
    }
    mlir::Type index = convertElement(*type.indexType);
    if (!index)
      return {};
    return quarn::AssocArrayType::get(getContext(),
                                      llvm::cast<quarn::UnpackedType>(element),
                                      llvm::cast<quarn::UnpackedType>(index));
  }

  mlir::Type visit(const slang::ast::QueueType &type) {
    mlir::Type element = convertElement(type.elementType);
    if (!element)
      return {};
    return quarn::QueueType::get(
        getContext(), llvm::cast<quarn::UnpackedType>(element), type.maxBound);
  }

  mlir::Type visit(const slang::ast::PackedStructType &type) {
    llvm::SmallVector<quarn::StructLikeMember> members;
    if (!collectMembers(type, members))
      return {};
    return quarn::StructType::get(getContext(), members);
  }

  mlir::Type visit(const slang::ast::UnpackedStructType &type) {
    llvm::SmallVector<quarn::StructLikeMember> members;
    if (!collectMembers(type, members))
      return {};
    return quarn::UnpackedStructType::get(getContext(), members);
  }

  // The members are gathered just as for a struct; that they share storage is expressed only by
  // the union type.
  mlir::Type visit(const slang::ast::PackedUnionType &type) {
    llvm::SmallVector<quarn::StructLikeMember> members;
    if (!collectMembers(type, members))
      return {};
    return quarn::UnionType::get(getContext(), members);
  }

  mlir::Type visit(const slang::ast::UnpackedUnionType &type) {
    llvm::SmallVector<quarn::StructLikeMember> members;
    if (!collectMembers(type, members))
      return {};
    return quarn::UnpackedUnionType::get(getContext(), members);
  }

  mlir::Type visit(const slang::ast::SimpleType &type) {
    switch (type.kind) {
    case slang::ast::SymbolKind::VoidType:
      return quarn::VoidType::get(getContext());
    case slang::ast::SymbolKind::NullType:
      return quarn::NullType::get(getContext());
    case slang::ast::SymbolKind::CHandleType:
      return quarn::ChandleType::get(getContext());
    case slang::ast::SymbolKind::StringType:
      return quarn::StringType::get(getContext());
    case slang::ast::SymbolKind::EventType:
      // An event becomes a two-valued single bit, so after conversion it can't be told apart from
      // `bit`.
      return quarn::IntType::get(getContext(), 1, quarn::Domain::TwoValued);
    default:
      return visitUnsupported(type);
    }
  }

  /// Class handles need the class declarations and virtual interfaces the
  /// interface expansion, neither of which this importer converts: both
  /// take the generic answer, as do covergroups, net types and the types
  /// that only stand for syntax.
  mlir::Type visit(const slang::ast::Type &type) {
    return visitUnsupported(type);
  }

  /// Kinds that are not types never reach a type; they are reported the
  /// same way.
  mlir::Type visit(const slang::ast::Symbol &symbol) {
    return visitUnsupported(symbol);
  }

  mlir::Type visitUnsupported(const slang::ast::Symbol &symbol) {
    // The diagnostic is held in a variable because it is reported on destruction, which leaves
    // time to attach the note.
    mlir::InFlightDiagnostic diag = mlir::emitError(loc)
                                    << "unsupported type: "
                                    << slang::ast::toString(symbol.kind);
    // Both catch-all overloads end up here, so the symbol may not be a type, and the cast in the
    // note is valid only for one.
    if (symbol.isType())
      diag.attachNote() << symbol.as<slang::ast::Type>().toString();
    return {};
  }

  static quarn::Domain getDomain(const slang::ast::IntegralType &type) {
    return type.fourStateFlag ? quarn::Domain::FourValued
                              : quarn::Domain::TwoValued;
  }

  /// One member per field of a struct or union, in declaration order;
  /// false when a field type cannot be converted.
  bool collectMembers(const slang::ast::Scope &scope,
                      llvm::SmallVectorImpl<quarn::StructLikeMember> &members) {
    for (const slang::ast::FieldSymbol &field :
         scope.membersOfType<slang::ast::FieldSymbol>()) {
      // Passing the declared type starts a new visitor at the field's own type syntax, so an
      // unsupported field is reported there and not at the enclosing struct. Conversion stops at
      // the first field that fails.
      mlir::Type type = context.convertType(*field.getDeclaredType());
      if (!type)
        return false;
      members.push_back(
          {mlir::StringAttr::get(getContext(), field.name), type});
    }
    return true;
  }
};

} // namespace

// Without a `loc`, errors point at the type's own declaration, which for a typedef is where it was
// defined and not where it is used.
mlir::Type Context::convertType(const slang::ast::Type &type,
                                mlir::LocationAttr loc) {
  mlir::Location location =
      loc ? mlir::Location(loc) : convertLocation(type.location);
  TypeVisitor visitor(*this, location);
  return type.visit(visitor);
}

// Prefers the place where the type is written in the declaration, taking the first token of its
// syntax. A declaration without type syntax falls back to the location of the type itself.
mlir::Type Context::convertType(const slang::ast::DeclaredType &declared) {
  const slang::ast::Type &type = declared.getType();
  if (const slang::syntax::SyntaxNode *syntax = declared.getTypeSyntax())
    return convertType(type,
                       convertLocation(syntax->getFirstToken().location()));
  return convertType(type);
}
