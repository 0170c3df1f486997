//===- AssignmentPatternExpressions.cpp - Binding and folding '{...} ------===//
//
// Patterns are bound against their type's shape: the members of a struct,
// the elements of a fixed-size array or vector, any number of elements of
// a dynamic array or queue, or the entries of an associative array. Keyed
// patterns are resolved here, element by element, as IEEE 1800-2017 10.9.1
// and 10.9.2 prescribe: an explicit member name or index first, then a type key
// matching the element's type, then the default; an unpacked struct or array
// element that neither covers directly takes the keys into its own members.
//
//===----------------------------------------------------------------------===//

#include "slang/ast/expressions/AssignmentPatternExpressions.h"

#include "slang/ast/ASTContext.h"
#include "slang/ast/AllExpressions.h"
#include "slang/ast/AllSymbols.h"
#include "slang/ast/Compilation.h"
#include "slang/ast/EvalContext.h"
#include "slang/ast/types/AllTypes.h"
#include "slang/syntax/AllSyntax.h"

#include "llvm/ADT/DenseMap.h"
#include "llvm/ADT/SmallVector.h"

#include <string>

namespace slang::ast {

using namespace syntax;

namespace {

/// The most elements one pattern may build; a larger fixed-size array or a
/// replication beyond it would only exhaust memory.
constexpr uint64_t maxPatternElements = SVInt::MAX_BITS;

/// What a pattern builds for a type.
struct PatternShape {
  enum Kind { Struct, FixedArray, OpenArray, AssociativeArray };
  Kind kind = FixedArray;
  /// The members of a struct, in declaration order.
  llvm::SmallVector<const FieldSymbol *, 8> fields;
  /// The element type of an array.
  const Type *element = nullptr;
  /// The range of a fixed-size array; `[w-1:0]` for an integer type.
  ConstantRange range;
  /// The index type of an associative array; null for a wildcard index.
  const Type *index = nullptr;

  bool isFixed() const { return kind == Struct || kind == FixedArray; }
  uint64_t size() const {
    return kind == Struct ? fields.size() : range.fullWidth();
  }
  const Type &elementType(uint64_t position) const {
    return kind == Struct ? fields[position]->getType() : *element;
  }
  /// The index of the array element at `position`, counted from the left
  /// bound.
  int64_t indexAt(uint64_t position) const {
    return range.isLittleEndian() ? int64_t(range.left) - int64_t(position)
                                  : int64_t(range.left) + int64_t(position);
  }
};

/// The shape of the values a pattern can build for `type`; nothing for a
/// type that takes no pattern.
std::optional<PatternShape> shapeOf(Compilation &comp, const Type &type) {
  const Type &t = type.getCanonicalType();
  PatternShape shape;
  switch (t.kind) {
  case SymbolKind::PackedStructType:
  case SymbolKind::UnpackedStructType:
    shape.kind = PatternShape::Struct;
    for (const FieldSymbol &field :
         t.scopeOrNull()->membersOfType<FieldSymbol>())
      shape.fields.push_back(&field);
    return shape;
  case SymbolKind::PackedArrayType:
    shape.element = &t.as<PackedArrayType>().elementType;
    shape.range = t.as<PackedArrayType>().range;
    return shape;
  case SymbolKind::FixedSizeUnpackedArrayType:
    shape.element = &t.as<FixedSizeUnpackedArrayType>().elementType;
    shape.range = t.as<FixedSizeUnpackedArrayType>().range;
    return shape;
  case SymbolKind::PredefinedIntegerType:
    // An integer type is a vector of bits `[w-1:0]`.
    shape.element = t.isFourState() ? &comp.getLogicType() : &comp.getBitType();
    shape.range = t.getFixedRange();
    return shape;
  case SymbolKind::DynamicArrayType:
  case SymbolKind::QueueType:
    shape.kind = PatternShape::OpenArray;
    shape.element = t.getArrayElementType();
    return shape;
  case SymbolKind::AssociativeArrayType:
    shape.kind = PatternShape::AssociativeArray;
    shape.element = t.getArrayElementType();
    shape.index = t.getAssociativeIndexType();
    return shape;
  default:
    return std::nullopt;
  }
}

/// The type a key names, or null when the key is not a type.
const Type *keyType(const ExpressionSyntax &key, const ASTContext &context) {
  Compilation &comp = context.getCompilation();
  if (DataTypeSyntax::isKind(key.kind))
    return &comp.getType(key, context);
  const Symbol *symbol = nullptr;
  if (auto *id = key.as_if<IdentifierNameSyntax>()) {
    symbol = Lookup::unqualified(context.scope, id->identifier.valueText(),
                                 context.lookupLocation);
  } else if (auto *scoped = key.as_if<ScopedNameSyntax>()) {
    auto *package = scoped->left->as_if<IdentifierNameSyntax>();
    auto *member = scoped->right->as_if<IdentifierNameSyntax>();
    if (package && member &&
        scoped->separator.kind == parsing::TokenKind::DoubleColon) {
      LookupResult result;
      Lookup::packageMember(context.scope, package->identifier.valueText(),
                            member->identifier.valueText(), key.sourceRange(),
                            result);
      symbol = result.found;
    }
  }
  if (!symbol)
    return nullptr;
  if (symbol->isType())
    return &symbol->as<Type>();
  if (auto *param = symbol->as_if<TypeParameterSymbol>())
    return &param->typeAlias;
  return nullptr;
}

/// The value of a constant integer such as a count or an index, reported
/// when it is not one.
std::optional<int32_t> constantInt(const ASTContext &context,
                                   const Expression &expr) {
  if (expr.bad())
    return std::nullopt;
  Compilation &comp = context.getCompilation();
  EvalContext eval(comp);
  ConstantValue value = expr.eval(eval);
  comp.addDiagnostics(eval.getDiagnostics());
  if (value.bad()) {
    if (eval.getDiagnostics().empty())
      context.addDiag(diag::ExpressionNotConstant, expr.sourceRange);
    return std::nullopt;
  }
  if (!value.isInteger() || value.integer().hasUnknown()) {
    context.addDiag(diag::ValueMustBeIntegral, expr.sourceRange);
    return std::nullopt;
  }
  std::optional<int32_t> result = value.integer().as<int32_t>();
  if (!result)
    context.addDiag(diag::ValueOutOfRange, expr.sourceRange)
        << value.integer().toString();
  return result;
}

/// The type keys and default of one keyed pattern, and what they give for
/// each element type met so far. Elements of one type resolve alike, so
/// the default of a large array is bound once.
struct PatternKeys {
  llvm::SmallVector<std::pair<const Type *, const ExpressionSyntax *>, 4>
      typeKeys;
  const ExpressionSyntax *defaultValue = nullptr;
  /// The default bound by itself, to see which element types it fits.
  const Expression *selfDefault = nullptr;
  /// Null for a type that nothing covers.
  llvm::DenseMap<const Type *, const Expression *> resolved;
};

class PatternBinder {
public:
  explicit PatternBinder(const ASTContext &context)
      : context(context), comp(context.getCompilation()) {}

  const Expression &bind(const AssignmentPatternExpressionSyntax &syntax,
                         const Type *target) {
    SourceRange range = syntax.sourceRange();
    const Type *type =
        syntax.type ? &comp.getType(*syntax.type, context) : target;
    if (!type) {
      context.addDiag(diag::PatternWithoutTargetType, range);
      return bad();
    }
    if (type->isError())
      return bad();
    std::optional<PatternShape> shape = shapeOf(comp, *type);
    if (!shape) {
      context.addDiag(diag::PatternBadTargetType, range) << type->toString();
      return bad();
    }
    if (!checkSize(*shape, range))
      return bad();

    bool keyed =
        syntax.pattern->kind == SyntaxKind::StructuredAssignmentPattern;
    if (shape->kind == PatternShape::AssociativeArray) {
      if (!keyed) {
        context.addDiag(diag::PatternPositionalAssociative, range)
            << type->toString();
        return bad();
      }
      return bindAssociative(
          *type, *shape,
          syntax.pattern->as<StructuredAssignmentPatternSyntax>(), range);
    }
    switch (syntax.pattern->kind) {
    case SyntaxKind::SimpleAssignmentPattern:
      return bindSimple(*type, *shape,
                        syntax.pattern->as<SimpleAssignmentPatternSyntax>(),
                        range);
    case SyntaxKind::StructuredAssignmentPattern:
      return bindStructured(
          *type, *shape,
          syntax.pattern->as<StructuredAssignmentPatternSyntax>(), range);
    default:
      return bindReplicated(
          *type, *shape,
          syntax.pattern->as<ReplicatedAssignmentPatternSyntax>(), range);
    }
  }

private:
  const Expression &bad() {
    return comp.emplace<InvalidExpression>(nullptr, comp.getErrorType());
  }

  bool checkSize(const PatternShape &shape, SourceRange range) {
    if (!shape.isFixed() || shape.size() <= maxPatternElements)
      return true;
    context.addDiag(diag::PatternTooLarge, range)
        << shape.size() << maxPatternElements;
    return false;
  }

  std::span<const Expression *const>
  store(llvm::ArrayRef<const Expression *> elements) {
    auto *memory =
        comp.getAllocator().Allocate<const Expression *>(elements.size());
    std::copy(elements.begin(), elements.end(), memory);
    return {memory, elements.size()};
  }

  /// Binds the items in order, each as a value of its element's type.
  bool bindItems(const PatternShape &shape,
                 const SeparatedSyntaxList<ExpressionSyntax> &items,
                 llvm::SmallVectorImpl<const Expression *> &elements) {
    bool ok = true;
    for (size_t i = 0; i < items.count(); ++i) {
      const Expression &element =
          Expression::bindRValue(shape.elementType(i), *items[i], context);
      ok &= !element.bad();
      elements.push_back(&element);
    }
    return ok;
  }

  const Expression &bindSimple(const Type &type, const PatternShape &shape,
                               const SimpleAssignmentPatternSyntax &syntax,
                               SourceRange range) {
    uint64_t count = syntax.items.count();
    if (shape.isFixed() && count != shape.size()) {
      context.addDiag(diag::PatternElementCount, range)
          << type.toString() << shape.size() << count;
      return bad();
    }
    llvm::SmallVector<const Expression *, 8> elements;
    if (!bindItems(shape, syntax.items, elements))
      return bad();
    return comp.emplace<SimpleAssignmentPatternExpression>(
        type, store(elements), range);
  }

  const Expression &
  bindReplicated(const Type &type, const PatternShape &shape,
                 const ReplicatedAssignmentPatternSyntax &syntax,
                 SourceRange range) {
    const Expression &count = Expression::bind(*syntax.countExpr, context);
    std::optional<int32_t> times = constantInt(context, count);
    if (!times)
      return bad();
    if (*times <= 0) {
      context.addDiag(diag::PatternReplicationCount, count.sourceRange);
      return bad();
    }
    uint64_t itemCount = syntax.items.count();
    uint64_t total = uint64_t(*times) * itemCount;
    if (shape.isFixed() && total != shape.size()) {
      context.addDiag(diag::PatternElementCount, range)
          << type.toString() << shape.size() << total;
      return bad();
    }
    if (total > maxPatternElements) {
      context.addDiag(diag::PatternTooLarge, range)
          << total << maxPatternElements;
      return bad();
    }
    // Every copy of the items holds the same values, so the members each
    // item lands on must all be of one type.
    if (shape.kind == PatternShape::Struct) {
      for (uint64_t i = itemCount; i < total; ++i) {
        if (!shape.elementType(i).isMatching(
                shape.elementType(i % itemCount))) {
          context.addDiag(diag::PatternReplicatedMemberTypes, range)
              << type.toString();
          return bad();
        }
      }
    }
    llvm::SmallVector<const Expression *, 8> elements;
    if (!bindItems(shape, syntax.items, elements))
      return bad();
    return comp.emplace<ReplicatedAssignmentPatternExpression>(
        type, count, store(elements), range);
  }

  const Expression &
  bindStructured(const Type &type, const PatternShape &shape,
                 const StructuredAssignmentPatternSyntax &syntax,
                 SourceRange range) {
    if (!shape.isFixed()) {
      context.addDiag(diag::PatternKeyedOpenArray, range) << type.toString();
      return bad();
    }
    PatternKeys keys;
    std::vector<const ExpressionSyntax *> explicitValues(shape.size());
    bool ok = true;
    for (const AssignmentPatternItemSyntax *item : syntax.items) {
      const ExpressionSyntax &key = *item->key;
      SourceRange keyRange = key.sourceRange();
      if (key.kind == SyntaxKind::DefaultPatternKeyExpression) {
        if (keys.defaultValue) {
          context.addDiag(diag::PatternDuplicateKey, keyRange) << "default";
          ok = false;
        }
        keys.defaultValue = item->expr;
        continue;
      }
      std::optional<uint64_t> position;
      if (shape.kind == PatternShape::Struct) {
        if (const FieldSymbol *field = memberKey(key, shape)) {
          position = field->fieldIndex;
        } else if (const Type *named = keyType(key, context)) {
          ok &= !named->isError();
          keys.typeKeys.push_back({named, item->expr});
          continue;
        } else {
          reportBadMemberKey(key, type);
          ok = false;
          continue;
        }
      } else {
        if (const Type *named = keyType(key, context)) {
          ok &= !named->isError();
          keys.typeKeys.push_back({named, item->expr});
          continue;
        }
        position = indexKey(key, shape);
        if (!position) {
          ok = false;
          continue;
        }
      }
      if (explicitValues[*position]) {
        std::string what =
            shape.kind == PatternShape::Struct
                ? "member '" + std::string(shape.fields[*position]->name) + "'"
                : "element [" + std::to_string(shape.indexAt(*position)) + "]";
        context.addDiag(diag::PatternDuplicateKey, keyRange) << what;
        ok = false;
        continue;
      }
      explicitValues[*position] = item->expr;
    }
    if (!ok)
      return bad();
    return bindKeyed(type, shape, explicitValues, keys, range);
  }

  /// `'{key: value, default: value}` for an associative array: the keys
  /// and values as written, each converted to the index or element type.
  const Expression &
  bindAssociative(const Type &type, const PatternShape &shape,
                  const StructuredAssignmentPatternSyntax &syntax,
                  SourceRange range) {
    llvm::SmallVector<const Expression *, 8> keys, values;
    const Expression *defaultValue = nullptr;
    bool ok = true;
    for (const AssignmentPatternItemSyntax *item : syntax.items) {
      const ExpressionSyntax &key = *item->key;
      const Expression &value =
          Expression::bindRValue(*shape.element, *item->expr, context);
      ok &= !value.bad();
      if (key.kind == SyntaxKind::DefaultPatternKeyExpression) {
        if (defaultValue) {
          context.addDiag(diag::PatternDuplicateKey, key.sourceRange())
              << "default";
          ok = false;
        }
        defaultValue = &value;
        continue;
      }
      if (DataTypeSyntax::isKind(key.kind)) {
        context.addDiag(diag::PatternBadAssociativeKey, key.sourceRange());
        ok = false;
        continue;
      }
      const Expression &bound =
          shape.index ? Expression::bindRValue(*shape.index, key, context)
                      : Expression::bind(key, context);
      // A wildcard index takes integral keys only.
      if (!shape.index && !bound.bad() && !bound.type->isIntegral()) {
        context.addDiag(diag::IndexMustBeIntegral, key.sourceRange());
        ok = false;
      }
      ok &= !bound.bad();
      keys.push_back(&bound);
      values.push_back(&value);
    }
    if (!ok)
      return bad();
    auto &result = comp.emplace<StructuredAssignmentPatternExpression>(
        type, store(values), range);
    result.setAssociativeKeys(store(keys), defaultValue);
    return result;
  }

  /// The member a key names; null when the key is no member name.
  static const FieldSymbol *memberKey(const ExpressionSyntax &key,
                                      const PatternShape &shape) {
    auto *id = key.as_if<IdentifierNameSyntax>();
    if (!id)
      return nullptr;
    for (const FieldSymbol *field : shape.fields) {
      if (field->name == id->identifier.valueText())
        return field;
    }
    return nullptr;
  }

  void reportBadMemberKey(const ExpressionSyntax &key, const Type &type) {
    if (auto *id = key.as_if<IdentifierNameSyntax>()) {
      context.addDiag(diag::UnknownMember, key.sourceRange())
          << id->identifier.valueText() << type.toString();
      return;
    }
    context.addDiag(diag::PatternBadStructKey, key.sourceRange());
  }

  /// The position of the element an index key names, counted from the
  /// left bound; reported when the key is no constant index in range.
  std::optional<uint64_t> indexKey(const ExpressionSyntax &key,
                                   const PatternShape &shape) {
    ASTContext constant(context.scope, context.lookupLocation,
                        context.flags | ASTFlags::Constant);
    const Expression &bound = Expression::bind(key, constant);
    std::optional<int32_t> index = constantInt(constant, bound);
    if (!index)
      return std::nullopt;
    if (!shape.range.containsPoint(*index)) {
      context.addDiag(diag::PatternIndexOutOfRange, key.sourceRange())
          << *index << shape.range.toString();
      return std::nullopt;
    }
    return shape.range.isLittleEndian()
               ? uint64_t(int64_t(shape.range.left) - *index)
               : uint64_t(int64_t(*index) - shape.range.left);
  }

  /// One element per member or array element: the explicit value where a
  /// key named it, else what the type keys and default give.
  const Expression &bindKeyed(const Type &type, const PatternShape &shape,
                              llvm::ArrayRef<const ExpressionSyntax *> values,
                              PatternKeys &keys, SourceRange range) {
    llvm::SmallVector<const Expression *, 8> elements;
    elements.reserve(shape.size());
    bool ok = true;
    for (uint64_t position = 0; position < shape.size(); ++position) {
      const Type &elementType = shape.elementType(position);
      const Expression *element = nullptr;
      if (!values.empty() && values[position])
        element =
            &Expression::bindRValue(elementType, *values[position], context);
      else
        element = resolveUncovered(elementType, keys, range);
      if (!element) {
        if (shape.kind == PatternShape::Struct)
          context.addDiag(diag::PatternMissingMember, range)
              << type.toString() << shape.fields[position]->name;
        else
          context.addDiag(diag::PatternMissingElement, range)
              << type.toString() << shape.indexAt(position);
        return bad();
      }
      ok &= !element->bad();
      elements.push_back(element);
    }
    if (!ok)
      return bad();
    return comp.emplace<StructuredAssignmentPatternExpression>(
        type, store(elements), range);
  }

  /// The value of an element no member name or index sets; null when
  /// nothing covers it.
  const Expression *resolveUncovered(const Type &type, PatternKeys &keys,
                                     SourceRange range) {
    if (auto it = keys.resolved.find(&type); it != keys.resolved.end())
      return it->second;

    const ExpressionSyntax *typed = nullptr;
    for (auto &[keyType, value] : keys.typeKeys) {
      if (type.isMatching(*keyType))
        typed = value;
    }
    std::optional<PatternShape> nested = shapeOf(comp, type);
    if (nested && !nested->isFixed())
      nested.reset();
    // Packed aggregates are integral values that a default fills as a
    // whole; only unpacked ones are filled member by member.
    bool unpacked = nested && type.getCanonicalType().isUnpackedAggregate();

    const Expression *result = nullptr;
    if (typed) {
      result = &Expression::bindRValue(type, *typed, context);
    } else if (keys.defaultValue && !(unpacked && !defaultFits(type, keys))) {
      result = &Expression::bindRValue(type, *keys.defaultValue, context);
    } else if (nested && (keys.defaultValue || !keys.typeKeys.empty())) {
      result = checkSize(*nested, range)
                   ? &bindKeyed(type, *nested, {}, keys, range)
                   : &bad();
    }
    keys.resolved[&type] = result;
    return result;
  }

  /// Whether the default is a value of the whole unpacked `type` rather
  /// than of its members.
  bool defaultFits(const Type &type, PatternKeys &keys) {
    if (AssignmentPatternExpressionBase::asUntyped(*keys.defaultValue))
      return true;
    if (!keys.selfDefault)
      keys.selfDefault = &Expression::bind(*keys.defaultValue, context);
    return keys.selfDefault->bad() ||
           type.isAssignmentCompatible(*keys.selfDefault->type);
  }

  const ASTContext &context;
  Compilation &comp;
};

} // namespace

const Expression &AssignmentPatternExpressionBase::fromSyntax(
    const AssignmentPatternExpressionSyntax &syntax, const Type *target,
    const ASTContext &context) {
  const Expression &result = PatternBinder(context).bind(syntax, target);
  if (!result.syntax)
    const_cast<Expression &>(result).syntax = &syntax;
  return result;
}

const AssignmentPatternExpressionSyntax *
AssignmentPatternExpressionBase::asUntyped(const SyntaxNode &syntax) {
  auto *pattern = syntax.as_if<AssignmentPatternExpressionSyntax>();
  return pattern && !pattern->type ? pattern : nullptr;
}

ConstantValue
AssignmentPatternExpressionBase::evalElements(EvalContext &context,
                                              uint64_t copies) const {
  ConstantValue::Elements values;
  values.reserve(elements().size());
  for (const Expression *element : elements()) {
    ConstantValue value = element->eval(context);
    if (value.bad())
      return value;
    values.push_back(std::move(value));
  }

  const Type &t = type->getCanonicalType();
  if (t.isIntegral()) {
    // The first element is the leftmost, most significant part.
    llvm::SmallVector<SVInt, 8> parts;
    for (uint64_t copy = 0; copy < copies; ++copy) {
      for (const ConstantValue &value : values) {
        if (!value.isInteger()) {
          context.addDiag(diag::ExpressionNotConstant, sourceRange);
          return ConstantValue();
        }
        parts.push_back(value.integer());
      }
    }
    if (parts.empty()) {
      context.addDiag(diag::ExpressionNotConstant, sourceRange);
      return ConstantValue();
    }
    SVInt result = SVInt::concat(parts);
    result.setSigned(t.isSigned());
    return result;
  }

  ConstantValue::Elements all;
  all.reserve(values.size() * copies);
  for (uint64_t copy = 0; copy < copies; ++copy)
    all.insert(all.end(), values.begin(), values.end());
  if (auto *queue = t.as_if<QueueType>()) {
    SVQueue result(std::deque<ConstantValue>(all.begin(), all.end()),
                   queue->maxBound);
    result.resizeToBound();
    return result;
  }
  return all;
}

ConstantValue
StructuredAssignmentPatternExpression::evalImpl(EvalContext &context) const {
  if (keys().empty() && !defaultValue())
    return evalElements(context, 1);
  // An associative array: a later entry for a key replaces an earlier one.
  AssociativeArray map;
  for (size_t i = 0; i < keys().size(); ++i) {
    ConstantValue key = keys()[i]->eval(context);
    ConstantValue value = elements()[i]->eval(context);
    if (key.bad() || value.bad())
      return ConstantValue();
    map[std::move(key)] = std::move(value);
  }
  if (defaultValue()) {
    map.defaultValue = defaultValue()->eval(context);
    if (map.defaultValue.bad())
      return ConstantValue();
  }
  return map;
}

ConstantValue
ReplicatedAssignmentPatternExpression::evalImpl(EvalContext &context) const {
  ConstantValue times = count().eval(context);
  std::optional<int32_t> copies;
  if (times.isInteger() && !times.integer().hasUnknown())
    copies = times.integer().as<int32_t>();
  if (!copies || *copies < 0) {
    context.addDiag(diag::ExpressionNotConstant, count().sourceRange);
    return ConstantValue();
  }
  return evalElements(context, uint64_t(*copies));
}

} // namespace slang::ast
