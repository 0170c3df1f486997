//===- TypeBinder.cpp - Types from syntax ---------------------------------===//

#include "slang/ast/ASTContext.h"
#include "slang/ast/AllExpressions.h"
#include "slang/ast/AllSymbols.h"
#include "slang/ast/Compilation.h"
#include "slang/ast/EvalContext.h"
#include "slang/syntax/AllSyntax.h"

#include "../classes/ClassElaboration.h"
#include "../types/VirtualInterfaces.h"
#include "EnumNameRanges.h"

namespace slang::ast {

using namespace syntax;
using parsing::TokenKind;

namespace {

// Turns type syntax into Type objects held by the compilation. Compilation::getType and
// getUnpackedType each create a short-lived binder; bind dispatches on the syntax kind and calls
// itself for the parts of a type, such as an enum's base, a struct's members or an associative
// index. Packed dimensions go through packed, a declarator's own dimensions through unpacked, and
// both wrap the element type from the innermost dimension outward. A failed step yields the
// compilation's error type instead of null, and callers test for it and stop, so that one mistake
// does not set off a chain of further diagnostics.
class TypeBinder {
public:
  // Both arguments are kept by reference, so the context must outlive the binder. The two entry
  // points at the end of the file meet this by using the binder as a temporary within one call.
  TypeBinder(Compilation &comp, const ASTContext &context)
      : comp(comp), context(context) {}

  const Type &bind(const SyntaxNode &syntax) {
    switch (syntax.kind) {
    case SyntaxKind::BitType:
    case SyntaxKind::LogicType:
    case SyntaxKind::RegType:
    case SyntaxKind::ByteType:
    case SyntaxKind::ShortIntType:
    case SyntaxKind::IntType:
    case SyntaxKind::LongIntType:
    case SyntaxKind::IntegerType:
    case SyntaxKind::TimeType:
      return bindInteger(syntax.as<IntegerTypeSyntax>());
    case SyntaxKind::ShortRealType:
      return comp.getShortRealType();
    case SyntaxKind::RealType:
      return comp.getRealType();
    case SyntaxKind::RealTimeType:
      return comp.getFloatingType(FloatingType::RealTime);
    case SyntaxKind::StringType:
      return comp.getStringType();
    case SyntaxKind::CHandleType:
      return comp.getCHandleType();
    case SyntaxKind::EventType:
      return comp.getEventType();
    case SyntaxKind::VoidType:
      return comp.getVoidType();
    case SyntaxKind::Untyped:
      return comp.getUntypedType();
    case SyntaxKind::PropertyType:
      return comp.getPropertyType();
    case SyntaxKind::SequenceType:
      return comp.getSequenceType();
    // A declaration without a type keyword, such as `[7:0] a` or `signed [7:0] a`, is a logic
    // vector. With no dimensions either, packed returns the one-bit logic scalar, signed if the
    // keyword was written.
    case SyntaxKind::ImplicitType: {
      auto &implicit = syntax.as<ImplicitTypeSyntax>();
      bool isSigned = implicit.signing.kind == TokenKind::SignedKeyword;
      return packed(comp.getLogicType(), implicit.dimensions.items(), isSigned);
    }
    case SyntaxKind::NamedType:
      return bindNamed(syntax.as<NamedTypeSyntax>());
    case SyntaxKind::EnumType:
      // Enums, structs and unions create a new type each time they are built, so they go through
      // the cache. The simple types above are requested from the compilation directly.
      return cached(syntax,
                    [&] { return &bindEnum(syntax.as<EnumTypeSyntax>()); });
    case SyntaxKind::StructType:
    case SyntaxKind::UnionType:
      return cached(syntax, [&] {
        return &bindStructUnion(syntax.as<StructUnionTypeSyntax>());
      });
    case SyntaxKind::VirtualInterfaceType:
      return bindVirtualInterfaceType(syntax.as<VirtualInterfaceTypeSyntax>(),
                                      context);
    case SyntaxKind::TypeReference:
      return TypeReferenceExpression::referencedType(
          syntax.as<TypeReferenceSyntax>(), context);
    default:
      context.addDiag(diag::UnsupportedType, syntax.sourceRange());
      return comp.getErrorType();
    }
  }

  /// Unpacked dimensions apply from the last one inward: `int a [2][3]` is
  /// an array of two arrays of three.
  const Type &unpacked(const Type &element,
                       std::span<VariableDimensionSyntax *const> dims) {
    // With no dimensions the element comes back unchanged. For `int a [2][3]` the first pass wraps
    // int in `[0:2]` and the second wraps that in `[0:1]`. An error from one dimension ends the
    // loop, so the dimensions further out are not examined.
    const Type *result = &element;
    for (auto it = dims.rbegin(); it != dims.rend(); ++it) {
      result = unpackedDimension(*result, **it);
      if (result->isError())
        return *result;
    }
    return *result;
  }

private:
  // Builds the type for a syntax node once and returns the same object on later requests. Without
  // this, two declarators sharing one `enum {A, B}` could get two distinct enum types with
  // separate members, and the diagnostics of the body would be repeated. The result is stored
  // after the build, whatever it is, so an error type is remembered too.
  template <typename F> const Type &cached(const SyntaxNode &syntax, F build) {
    if (const Type *known = comp.getTypeForSyntax(syntax))
      return *known;
    const Type *type = build();
    comp.setTypeForSyntax(syntax, *type);
    return *type;
  }

  // The switch fills exactly one of the two optionals: scalar for bit, logic and reg, which may
  // take packed dimensions, or predefined for the types of fixed width. The code after it depends
  // on that when it dereferences scalar without a test. The default case stands for `time`, the
  // one remaining kind that bind sends here.
  const Type &bindInteger(const IntegerTypeSyntax &syntax) {
    bool explicitSigned = syntax.signing.kind == TokenKind::SignedKeyword;
    bool explicitUnsigned = syntax.signing.kind == TokenKind::UnsignedKeyword;
    std::optional<ScalarType::Kind> scalar;
    std::optional<PredefinedIntegerType::Kind> predefined;
    switch (syntax.kind) {
    case SyntaxKind::BitType:
      scalar = ScalarType::Bit;
      break;
    case SyntaxKind::LogicType:
      scalar = ScalarType::Logic;
      break;
    case SyntaxKind::RegType:
      scalar = ScalarType::Reg;
      break;
    case SyntaxKind::ByteType:
      predefined = PredefinedIntegerType::Byte;
      break;
    case SyntaxKind::ShortIntType:
      predefined = PredefinedIntegerType::ShortInt;
      break;
    case SyntaxKind::IntType:
      predefined = PredefinedIntegerType::Int;
      break;
    case SyntaxKind::LongIntType:
      predefined = PredefinedIntegerType::LongInt;
      break;
    case SyntaxKind::IntegerType:
      predefined = PredefinedIntegerType::Integer;
      break;
    default:
      predefined = PredefinedIntegerType::Time;
      break;
    }

    if (predefined) {
      // `int [3:0]` is rejected, because a predefined type already has its width. The diagnostic
      // points at the first dimension only and names the keyword as written.
      if (!syntax.dimensions.empty()) {
        context.addDiag(diag::PackedDimsOnPredefinedType,
                        syntax.dimensions[0]->sourceRange())
            << syntax.keyword.rawText();
        return comp.getErrorType();
      }
      // A written keyword wins over the default of the type: `int` is signed, `int unsigned` is
      // not. The default is consulted only when neither keyword is present.
      bool isSigned = explicitSigned ||
                      (!explicitUnsigned &&
                       PredefinedIntegerType::isDefaultSigned(*predefined));
      return comp.getPredefinedType(*predefined, isSigned);
    }

    // `logic signed [7:0]`: the vector is signed, its bits are not.
    if (syntax.dimensions.empty())
      return comp.getScalarType(*scalar, explicitSigned);
    // The bits are requested without signedness and the flag is handed to packed, which places it
    // on the outermost dimension.
    return packed(comp.getScalarType(*scalar), syntax.dimensions.items(),
                  explicitSigned);
  }

  /// Packed dimensions apply from the last one inward, and only the whole
  /// vector takes the declared signedness.
  const Type &packed(const Type &element,
                     std::span<VariableDimensionSyntax *const> dims,
                     bool isSigned) {
    // Without dimensions there is no vector to carry the sign, so a scalar element is replaced by
    // its signed counterpart. An element of another kind is returned as it is.
    if (dims.empty())
      return isSigned && element.isScalar()
                 ? comp.getScalarType(element.as<ScalarType>().scalarKind, true)
                 : element;
    const Type *result = &element;
    // The index counts down, so dimension 0 is applied last and becomes the outermost. For `logic
    // signed [3:0][7:0]` the first pass makes an unsigned 8-bit vector and the second a signed one
    // of 4 * 8 = 32 bits.
    for (size_t i = dims.size(); i-- > 0;) {
      std::optional<ConstantRange> range = packedRange(*dims[i]);
      if (!range)
        return comp.getErrorType();
      // The product is formed in 64 bits so that a large range cannot wrap around before it is
      // compared with the limit. The check runs after each dimension, which keeps the width
      // entering the next multiplication bounded.
      uint64_t width = uint64_t(result->getBitWidth()) * range->fullWidth();
      if (width > SVInt::MAX_BITS) {
        context.addDiag(diag::PackedTypeTooLarge, dims[i]->sourceRange())
            << width << uint64_t(SVInt::MAX_BITS);
        return comp.getErrorType();
      }
      result = &comp.getPackedArrayType(*result, *range, isSigned && i == 0);
    }
    return *result;
  }

  // Gives the bounds of a packed dimension, or nothing when it is not of the form `[left:right]`
  // or a bound has no constant value. The caller turns the empty result into the error type
  // without a diagnostic of its own, so any message has to come from here or from the evaluation.
  std::optional<ConstantRange> packedRange(const VariableDimensionSyntax &dim) {
    auto *spec = dim.specifier
                     ? dim.specifier->as_if<RangeDimensionSpecifierSyntax>()
                     : nullptr;
    if (!spec) {
      context.addDiag(diag::InvalidPackedDimension, dim.sourceRange());
      return std::nullopt;
    }
    // A single expression, as in `[8]`, is not a range select, and `[0+:8]` is a range select of
    // another kind. Both are refused in a packed dimension.
    auto *select = spec->selector->as_if<RangeSelectSyntax>();
    if (!select || select->kind != SyntaxKind::SimpleRangeSelect) {
      context.addDiag(diag::PackedDimRequiresRange, dim.sourceRange());
      return std::nullopt;
    }
    return evalRange(*select);
  }

  // The bounds are evaluated in a copy of the context with the Constant flag added, at the same
  // scope and lookup location, so names resolve as they do for the declaration itself. Both sides
  // are evaluated before either is tested, so that problems in both can be reported together. The
  // order of the bounds is kept: `[7:0]` and `[0:7]` give different ranges.
  std::optional<ConstantRange> evalRange(const RangeSelectSyntax &select) {
    ASTContext constant(context.scope, context.lookupLocation,
                        context.flags | ASTFlags::Constant);
    std::optional<int32_t> left = constant.evalInteger(*select.left);
    std::optional<int32_t> right = constant.evalInteger(*select.right);
    if (!left || !right)
      return std::nullopt;
    return ConstantRange(*left, *right);
  }

  // Wraps the element in the array type one dimension asks for, and returns the error type, not
  // null, on failure. The forms are told apart in a fixed order: `[]` is dynamic, `[*]` is
  // associative with any index, `[$]` or `[$:N]` is a queue, and the rest must be a range
  // specifier, since the cast below relies on it.
  const Type *unpackedDimension(const Type &element,
                                const VariableDimensionSyntax &dim) {
    if (!dim.specifier)
      return &comp.getDynamicArrayType(element);
    if (dim.specifier->kind == SyntaxKind::WildcardDimensionSpecifier)
      return &comp.getAssociativeArrayType(element, nullptr);
    if (auto *queue = dim.specifier->as_if<QueueDimensionSpecifierSyntax>()) {
      // A bound of 0 is what a plain `[$]` passes on, so zero here means that no maximum was
      // given.
      uint32_t bound = 0;
      if (queue->maxSizeClause) {
        ASTContext constant(context.scope, context.lookupLocation,
                            context.flags | ASTFlags::Constant);
        std::optional<int32_t> value =
            constant.evalInteger(*queue->maxSizeClause->expr);
        if (!value)
          return &comp.getErrorType();
        bound = uint32_t(std::max(*value, 0));
      }
      return &comp.getQueueType(element, bound);
    }

    auto &spec = dim.specifier->as<RangeDimensionSpecifierSyntax>();
    // `[3:0]` keeps its bounds as written, unlike `[4]` further down, which is turned into a range
    // starting at 0. The indexed forms with `+:` and `-:` are rejected here as well.
    if (auto *select = spec.selector->as_if<RangeSelectSyntax>()) {
      if (select->kind != SyntaxKind::SimpleRangeSelect) {
        context.addDiag(diag::PackedDimRequiresRange, dim.sourceRange());
        return &comp.getErrorType();
      }
      std::optional<ConstantRange> range = evalRange(*select);
      if (!range)
        return &comp.getErrorType();
      return &comp.getFixedSizeUnpackedArrayType(element, *range);
    }

    // `[N]` is `[0:N-1]`, unless N names a type: `[string]` is an index.
    auto &bit = spec.selector->as<BitSelectSyntax>();
    // The question whether this is a type must come before the evaluation. For `[string]` or `[T]`
    // there is no integer to compute, so evaluating first would reject a valid associative array.
    if (const Type *index = indexType(*bit.expr))
      return &comp.getAssociativeArrayType(element, index);
    ASTContext constant(context.scope, context.lookupLocation,
                        context.flags | ASTFlags::Constant);
    std::optional<int32_t> size = constant.evalInteger(*bit.expr);
    if (!size)
      return &comp.getErrorType();
    // Zero has to be stopped here as well as negative sizes: `[0]` would become the range
    // `[0:-1]`, and a range counts both of its ends, so that would be an array of two elements.
    if (*size <= 0) {
      context.addDiag(diag::ValueOutOfRange, bit.expr->sourceRange())
          << std::to_string(*size);
      return &comp.getErrorType();
    }
    return &comp.getFixedSizeUnpackedArrayType(element,
                                               ConstantRange(0, *size - 1));
  }

  /// The type an associative index names, or null when the index is a
  /// value.
  const Type *indexType(const SyntaxNode &expr) {
    // A lone identifier may be a type or a constant, and only lookup can tell. This form of lookup
    // passes no result object to report from, so a name that is not a type just gives null, and
    // the caller goes on to evaluate it as a value.
    if (expr.kind == SyntaxKind::IdentifierName) {
      const Symbol *symbol = Lookup::unqualified(
          context.scope, expr.as<IdentifierNameSyntax>().identifier.valueText(),
          context.lookupLocation);
      if (symbol &&
          (symbol->isType() || symbol->kind == SymbolKind::TypeParameter))
        return &typeOfSymbol(*symbol);
      return nullptr;
    }
    // Keyword types such as `int` or `string` are recognised by their syntax kind alone and bound
    // in the ordinary way.
    if (DataTypeSyntax::isKind(expr.kind) && expr.kind != SyntaxKind::NamedType)
      return &bind(expr);
    return nullptr;
  }

  // A type parameter is not a Type itself, so its alias is returned in its place. Other symbols
  // are cast without a test, which obliges callers to check isType or the TypeParameter kind
  // first, as both callers in this class do.
  const Type &typeOfSymbol(const Symbol &symbol) {
    if (auto *param = symbol.as_if<TypeParameterSymbol>())
      return param->typeAlias;
    return symbol.as<Type>();
  }

  // Resolves a plain identifier by lookup and leaves names with a scope or parameters to
  // bindClassTypeName. Either way the type ends in withDimensions, which adds the packed
  // dimensions written after the name.
  const Type &bindNamed(const NamedTypeSyntax &syntax) {
    LookupResult result;
    std::string_view name;
    if (auto *id = syntax.name->as_if<IdentifierNameSyntax>()) {
      name = id->identifier.valueText();
      Lookup::unqualified(context.scope, name, context.lookupLocation,
                          syntax.name->sourceRange(), LookupFlags::None,
                          result);
    } else {
      // `P::T`, `C#(int)`, `P::C::T`.
      return withDimensions(bindClassTypeName(*syntax.name, context), syntax);
    }
    // The lookup is reported before the null test, because the result carries the messages that
    // explain why nothing was found. The error type can then be returned without another one.
    context.reportLookup(result);
    if (!result.found)
      return comp.getErrorType();
    // This step may put another symbol in place of the one found, so the test for a type has to
    // come after it and not before.
    result.found = resolveClassName(*result.found, nullptr,
                                    syntax.name->sourceRange(), context);
    if (!result.found->isType() &&
        result.found->kind != SymbolKind::TypeParameter) {
      context.addDiag(diag::NotAType, syntax.name->sourceRange()) << name;
      return comp.getErrorType();
    }
    return withDimensions(typeOfSymbol(*result.found), syntax);
  }

  // Adds packed dimensions to a type that is already bound: with `typedef logic [7:0] T`, `T
  // [3:0]` is a vector of 32 bits. The element must be integral, so `string_t [3:0]` is refused.
  // An error type passes straight through, as testing it for being integral could produce a second
  // message about the same name.
  const Type &withDimensions(const Type &type, const NamedTypeSyntax &syntax) {
    if (syntax.dimensions.empty() || type.isError())
      return type;
    if (!type.isIntegral()) {
      context.addDiag(diag::PackedMemberNotIntegral, syntax.sourceRange())
          << type.toString();
      return comp.getErrorType();
    }
    // No signedness can be written at this place, so the new outer vector is unsigned even when
    // its elements are signed.
    return packed(type, syntax.dimensions.items(), false);
  }

  // Creates the enum type, then walks its members in order and gives each one its value: the
  // initializer if there is one, otherwise the previous value plus one, or 0 at the start. Values
  // are held at the width and signedness of the base type, which is int unless another is written.
  const Type &bindEnum(const EnumTypeSyntax &syntax) {
    const Type *base = &comp.getIntType();
    if (syntax.baseType) {
      base = &bind(*syntax.baseType);
      if (base->isError())
        return *base;
      // A base written as a type name can turn out to be something else once it is bound, so the
      // check is made on the type and not on the syntax. Enums and packed structs or unions are
      // integral but are still refused.
      if (!base->isIntegral() || base->isEnum() ||
          base->isPackedStructOrUnion()) {
        context.addDiag(diag::InvalidEnumBase, syntax.baseType->sourceRange())
            << base->toString();
        return comp.getErrorType();
      }
    }
    auto &enumType =
        comp.emplace<EnumType>(comp, *base, syntax.getFirstToken().location());
    // The parent is set before any member is evaluated. Initializers are bound with the enum as
    // their scope, and a name that is not an enumerand is looked for outward through this link.
    enumType.setParent(context.scope);
    enumType.setSyntax(syntax);

    bitwidth_t width = base->getBitWidth();
    bool isSigned = base->isSigned();
    std::optional<SVInt> previous;
    std::vector<std::pair<SVInt, const EnumValueSymbol *>> seen;
    for (const DeclaratorSyntax *decl : syntax.members) {
      llvm::SmallVector<std::string_view, 4> names;
      // One declarator can stand for several members, as in `A[3]`. If its range cannot be
      // expanded, the declarator is skipped and the numbering goes on from the last valued member.
      if (!expandEnumNames(*decl, context, names))
        continue;
      for (size_t index = 0; index < names.size(); ++index) {
        auto &value =
            comp.emplace<EnumValueSymbol>(names[index], decl->name.location());
        value.setSyntax(*decl);
        value.setType(enumType);
        enumType.addMember(value);

        std::optional<SVInt> current;
        // The initializer of a range of names gives the first one its value.
        if (decl->initializer && index == 0) {
          // With the enum as scope, an initializer can use members added earlier: in `enum {A = 2,
          // B = A + 4}`, B becomes 6. This is why each value joins the enum before its own
          // initializer is evaluated.
          ASTContext constant(enumType, LookupLocation::max,
                              ASTFlags::Constant);
          ConstantValue cv = constant.evalConstant(*decl->initializer->expr);
          if (cv.isInteger()) {
            const SVInt &raw = cv.integer();
            // The value is brought to the base width by its own signedness first, and only then
            // marked with the signedness of the base. Marking it earlier would change how a narrow
            // negative number is extended.
            SVInt sized = raw.getBitWidth() < width
                              ? raw.extend(width, raw.isSigned())
                              : raw.trunc(width);
            sized.setSigned(isSigned);
            // Dropped upper bits must be a plain zero or sign extension.
            if (raw.getBitWidth() > width) {
              // These are the bits lost by truncation. For a `byte` base and a 32-bit 300, the low
              // byte is 44 and the upper part is 1, so the overflow is reported. For -1 the upper
              // 24 bits are all ones and the kept sign bit is set, so nothing is lost.
              SVInt upper =
                  raw.slice(int32_t(raw.getBitWidth()) - 1, int32_t(width));
              bool signBit = bool(sized[int32_t(width) - 1]);
              if (!upper.isZero() && !(signBit && upper.isAllOnes()))
                context.addDiag(diag::EnumValueOverflow, decl->sourceRange())
                    << value.name << base->toString();
            }
            if (sized.hasUnknown() && !base->isFourState())
              context.addDiag(diag::EnumValueUnknownBits, decl->sourceRange())
                  << value.name;
            current = sized;
          } else if (!cv.bad()) {
            // A bad value gets no further message here. A good one that is not an integer, such as
            // 1.5, is reported. In both cases current stays empty, so the member receives no value
            // and the next one counts on from the member before it.
            context.addDiag(diag::ValueMustBeIntegral,
                            decl->initializer->expr->sourceRange());
          }
        } else if (previous) {
          // With a signed `byte` base, 127 + 1 gives -128, a step from non-negative to negative.
          // With `bit [7:0]`, 255 + 1 gives 0. A previous value with unknown bits cannot be
          // incremented meaningfully and gets the same diagnostic.
          SVInt next = *previous + SVInt(width, 1, isSigned);
          // Incrementing past the largest value of the base type wraps.
          bool wrapped = isSigned
                             ? (!previous->isNegative() && next.isNegative())
                             : next.isZero();
          if (wrapped || previous->hasUnknown()) {
            context.addDiag(diag::EnumValueOverflow, decl->sourceRange())
                << value.name << base->toString();
          }
          current = next;
        } else {
          current = SVInt(width, 0, isSigned);
        }

        if (!current)
          continue;
        // The comparison is exact, so unknown bits are compared as they stand and two members with
        // the same x pattern count as duplicates. Only the first match is named. The duplicate is
        // still recorded and keeps its value, so later members are numbered from it.
        for (auto &[existing, owner] : seen) {
          if (exactlyEqual(existing, *current)) {
            context.addDiag(diag::EnumValueDuplicate, decl->sourceRange())
                << value.name << owner->name;
            break;
          }
        }
        seen.emplace_back(*current, &value);
        // The constant is allocated in the compilation because the symbol refers to it long after
        // this loop's local has gone.
        value.setValue(comp.emplace<ConstantValue>(*current));
        previous = current;
      }
    }
    if (syntax.dimensions.empty())
      return enumType;
    return packed(enumType, syntax.dimensions.items(), false);
  }

  /// Bits of the tag of a packed tagged union with `members` members.
  static bitwidth_t tagWidth(size_t members) {
    // Finds the smallest number of bits that can tell the members apart: 1 member needs 0 bits, 2
    // need 1, 3 or 4 need 2, and 5 need 3.
    bitwidth_t bits = 0;
    while ((size_t(1) << bits) < members)
      ++bits;
    return bits;
  }

  const Type &bindStructUnion(const StructUnionTypeSyntax &syntax) {
    bool isUnion = syntax.kind == SyntaxKind::UnionType;
    bool isPacked = syntax.packed.kind != TokenKind::Unknown;
    bool isSigned = syntax.signing.kind == TokenKind::SignedKeyword;
    bool isTagged = syntax.tagged.kind != TokenKind::Unknown;
    SourceLocation location = syntax.keyword.location();

    // Members first, into a scratch list: the packed layout needs them all.
    struct Member {
      const DataTypeSyntax *typeSyntax;
      const DeclaratorSyntax *decl;
      const Type *type;
    };
    std::vector<Member> members;
    // The sum of the widths sizes a packed struct, the largest width a packed union. One
    // four-state member is enough to make the whole packed type four-state.
    bitwidth_t total = 0, widest = 0;
    bool fourState = false;
    for (const StructUnionMemberSyntax *member : syntax.members) {
      const Type &memberType = bind(*member->type);
      for (const DeclaratorSyntax *decl : member->declarators) {
        // The type is bound once per member line, while the dimensions belong to each declarator:
        // in `int a, b[2];` only b is an array.
        const Type &fieldType = unpacked(memberType, decl->dimensions.items());
        // A tagged union member may be void: a tag without a value.
        bool voidTag = isTagged && fieldType.isVoid();
        // A member whose type is already in error is let through, because it has been reported and
        // should not be called non-integral as well. Any other unsuitable member of a packed type
        // makes the whole type an error.
        if (isPacked && !fieldType.isIntegral() && !fieldType.isError() &&
            !voidTag) {
          context.addDiag(diag::PackedMemberNotIntegral, decl->sourceRange())
              << fieldType.toString();
          return comp.getErrorType();
        }
        members.push_back({member->type, decl, &fieldType});
        total += fieldType.getBitWidth();
        widest = std::max(widest, fieldType.getBitWidth());
        fourState |= fieldType.isFourState();
      }
    }

    // Both pointers refer to the same new object, once as a scope that receives the fields and
    // once as the type to return. Each branch below sets the two together.
    Scope *scope = nullptr;
    Type *type = nullptr;
    if (isPacked && !isUnion) {
      auto &s = comp.emplace<PackedStructType>(comp, total, isSigned, fourState,
                                               location);
      scope = &s;
      type = &s;
    } else if (isPacked) {
      // The tag, the member index, sits above the widest member.
      bitwidth_t width = isTagged ? widest + tagWidth(members.size()) : widest;
      auto &u = comp.emplace<PackedUnionType>(comp, width, isSigned, fourState,
                                              isTagged, false, location);
      scope = &u;
      type = &u;
    } else if (!isUnion) {
      auto &s = comp.emplace<UnpackedStructType>(comp, location);
      scope = &s;
      type = &s;
    } else {
      auto &u = comp.emplace<UnpackedUnionType>(comp, isTagged, location);
      scope = &u;
      type = &u;
    }
    type->setParent(context.scope);
    type->setSyntax(syntax);

    // The first member of a packed struct holds the most significant bits.
    bitwidth_t offset = isUnion ? 0 : total;
    uint32_t index = 0;
    // Offsets are counted down from the total. For a packed `struct {logic [7:0] a; logic [3:0]
    // b;}` the total is 12, so a starts at bit 4 and b at bit 0. The members of a union all start
    // at bit 0, and those of an unpacked type are given 0 too, as they have no bit layout.
    for (const Member &member : members) {
      if (!isUnion)
        offset -= member.type->getBitWidth();
      auto &field = comp.emplace<FieldSymbol>(member.decl->name.valueText(),
                                              member.decl->name.location(),
                                              isPacked ? offset : 0, index++);
      field.setSyntax(*member.decl);
      // The syntax is kept for the location of the member's type; the type
      // itself is already bound.
      field.getDeclaredTypeRef().setTypeSyntax(*member.typeSyntax,
                                               member.decl->dimensions.items());
      field.setType(*member.type);
      // A member's default value is bound on first use, against the
      // member's type.
      if (member.decl->initializer)
        field.getDeclaredTypeRef().setInitializerSyntax(
            *member.decl->initializer->expr);
      scope->addMember(field);
    }
    if (syntax.dimensions.empty())
      return *type;
    // The cache entry made by the caller then holds this array type, not the bare struct or union.
    return packed(*type, syntax.dimensions.items(), false);
  }

  Compilation &comp;
  const ASTContext &context;
};

} // namespace

const Type &Compilation::getType(const SyntaxNode &typeSyntax,
                                 const ASTContext &context) {
  return TypeBinder(*this, context).bind(typeSyntax);
}

// Serves callers that already have the element type and only need to add a declarator's unpacked
// dimensions.
const Type &
Compilation::getUnpackedType(const Type &elementType,
                             std::span<VariableDimensionSyntax *const> dims,
                             const ASTContext &context) {
  return TypeBinder(*this, context).unpacked(elementType, dims);
}

} // namespace slang::ast
