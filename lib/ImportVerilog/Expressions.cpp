//===- Expressions.cpp - Expressions and references -----------------------===//
//
// The value and reference visitors over the elaborated expressions: literals,
// names, operators, selects, concatenations, conditionals and assignments.
// Implicit conversions and constants live in their own files.
//
//===----------------------------------------------------------------------===//

#include "ImportVerilogInternals.h"

#include "slang/ast/EvalContext.h"

#include "mlir/IR/Diagnostics.h"

#include <cmath>
#include <variant>

using namespace orvix;
using namespace orvix::ImportVerilog;

namespace {

/// Whether `type` itself (not an alias of one) is a floating type.
bool isFloatingType(const slang::ast::Type &type) {
  return type.kind == slang::ast::SymbolKind::FloatingType;
}

/// The integer constant of `expr`, read as a signed 32-bit integer: the
/// one the front end attached, else the expression folded here; nothing when
/// it is not constant, needs more bits or holds X or Z bits.
std::optional<int32_t> getConstantInt32(Context &context,
                                        const slang::ast::Expression &expr) {
  // Declared outside the branch because `constant` may point to it until the function returns.
  slang::ConstantValue folded;
  const slang::ConstantValue *constant = expr.constant;
  if (!constant) {
    folded = context.evaluateConstant(expr);
    constant = &folded;
  }
  if (!constant->isInteger())
    return std::nullopt;
  const slang::SVInt &value = constant->integer();
  if (value.hasUnknown())
    return std::nullopt;
  // The test is on the value, not on the declared width: a 64-bit 5 passes, and so does a 40-bit
  // signed -3. An unsigned value may use all 32 bits and is then reinterpreted, so 32'hFFFFFFFF
  // comes back as -1.
  llvm::APInt bits = value.getValuePlane();
  if (value.isSigned()) {
    if (!bits.isSignedIntN(32))
      return std::nullopt;
    return static_cast<int32_t>(bits.getSExtValue());
  }
  if (!bits.isIntN(32))
    return std::nullopt;
  return static_cast<int32_t>(bits.getZExtValue());
}

/// The zero-based offset of `index` within `range`: the distance from the
/// right bound in the direction of the range.
int32_t translateIndex(slang::ConstantRange range, int32_t index) {
  // With [8:1], index 3 gives 3 - 1 = 2; with [1:8], index 3 gives 8 - 3 = 5. No bounds check is
  // made, so an index outside the range gives a negative or too large offset.
  return range.isLittleEndian() ? index - range.right : range.right - index;
}

/// A reference to a class property: a static one through its global
/// variable, an instance one through the implicit `this`.
mlir::Value
visitClassProperty(Context &context,
                   const slang::ast::ClassPropertySymbol &property) {
  mlir::OpBuilder &builder = context.builder;
  mlir::Location loc = context.convertLocation(property.location);
  mlir::Type type = context.convertType(property.getType());
  if (!type)
    return {};
  auto refType = quarn::RefType::get(llvm::cast<quarn::UnpackedType>(type));

  if (property.lifetime == slang::ast::VariableLifetime::Static) {
    // A static property may be used before its declaration has been converted. In that case its
    // global is created on demand here and looked up again below, since convertGlobalVariable
    // reports just success or failure.
    if (!context.globalVariables.lookup(&property) &&
        llvm::failed(context.convertGlobalVariable(property)))
      return {};
    quarn::GlobalVariableOp global = context.globalVariables.lookup(&property);
    if (!global) {
      mlir::emitError(loc) << "Failed to access static member variable "
                           << property.name << " as a global variable";
      return {};
    }
    return quarn::GetGlobalVariableOp::create(builder, loc, global);
  }

  // Instance properties need the handle of the object whose method is being converted. The cast
  // further down asserts that this value has a class handle type.
  mlir::Value thisRef = context.currentThisRef;
  if (!thisRef) {
    mlir::emitError(loc) << "class property '" << property.name
                         << "' referenced without an implicit 'this'";
    return {};
  }
  // The property may be declared in a base class. The handle is converted to the class found here,
  // so that the reference is formed on the type that declares the property.
  auto ancestor = context.getAncestorClassWithProperty(
      llvm::cast<quarn::ClassHandleType>(thisRef.getType()), property.name,
      loc);
  if (!ancestor)
    return {};
  mlir::Value handle = context.materializeConversion(
      ancestor, thisRef, /*isSigned=*/false, thisRef.getLoc());
  if (!handle)
    return {};
  return quarn::ClassPropertyRefOp::create(
      builder, loc, refType, handle,
      mlir::FlatSymbolRefAttr::get(context.getContext(), property.name));
}

/// Whether a hierarchical name starts at an instance of the body that
/// declares its target, so that the target is bound in this body.
bool refersIntoOwnBody(const slang::ast::HierarchicalValueExpression &expr) {
  // The checks run from the cheapest to the widest: a path must exist, it must start at an
  // instance, and the target must lie inside some instance body. Failing one of them means the
  // target is not taken as local.
  if (expr.ref.path.empty())
    return false;
  const auto *instance =
      expr.ref.path.front().symbol->as_if<slang::ast::InstanceSymbol>();
  if (!instance)
    return false;
  const slang::ast::Scope *scope = expr.symbol.getParentScope();
  const slang::ast::Symbol *body =
      scope ? scope->getContainingInstance() : nullptr;
  if (!body)
    return false;
  if (body == &instance->body)
    return true;
  // Two instances of one module have separate body symbols but share a definition. Comparing
  // definitions therefore also accepts a path through a sibling instance of the same module, which
  // the body comparison above misses.
  const slang::ast::DefinitionSymbol *definition =
      body->getDeclaringDefinition();
  return definition && definition == instance->body.getDeclaringDefinition();
}

/// The value of a hierarchical target from an expanded interface instance on
/// its path; null when there is none.
mlir::Value lookupExpandedInterfaceMember(
    Context &context, const slang::ast::HierarchicalValueExpression &expr) {
  // The path is walked from its start and the first hit wins. Instances that were not expanded as
  // interfaces have no entry and are passed over.
  for (const auto &element : expr.ref.path) {
    const auto *instance = element.symbol->as_if<slang::ast::InstanceSymbol>();
    if (!instance)
      continue;
    InterfaceLowering *lowering = context.interfaceInstances.lookup(instance);
    if (!lowering)
      continue;
    if (mlir::Value value = lowering->valuesBySymbol.lookup(&expr.symbol))
      return value;
    // The name is tried after the symbol: a member recorded under another symbol object of the
    // same name is still found this way.
    if (mlir::Value value = lowering->valuesByName.lookup(
            context.builder.getStringAttr(expr.symbol.name)))
      return value;
  }
  return {};
}

/// The value a hierarchical name stands for in the tables: the local binding,
/// a value delivered by an instance, a bound path input or an interface
/// member, in that order.
mlir::Value
lookupHierarchicalValue(Context &context,
                        const slang::ast::HierarchicalValueExpression &expr) {
  // The order matters where several tables know the symbol. A target of this body takes its local
  // binding first; a target elsewhere first looks for the value delivered under its path key, and
  // falls back to a plain symbol lookup after that.
  if (refersIntoOwnBody(expr))
    if (mlir::Value value = context.valueSymbols.lookup(&expr.symbol))
      return value;
  if (auto key = context.buildHierValueKey(expr)) {
    auto it = context.hierValues.find(*key);
    // An entry may exist with a null value. It counts as not found, so that the later lookups
    // still get their chance.
    if (it != context.hierValues.end() && it->second)
      return it->second;
  }
  if (mlir::Value value = context.valueSymbols.lookup(&expr.symbol))
    return value;
  return lookupExpandedInterfaceMember(context, expr);
}

/// The shared part of the value and reference visitors.
struct ExprVisitor {
  Context &context;
  // The location of the visited expression. Operands converted through convertFresh get visitors
  // with their own locations, so their ops and messages point at the operand.
  mlir::Location loc;
  // An alias of the context's builder, not a copy: moving its insertion point moves it for every
  // visitor and for the context's own methods.
  mlir::OpBuilder &builder;
  // Fixed for the life of the visitor. An operand needed in the other mode is converted by a new
  // visitor, as an index inside an assignment target is.
  bool isLvalue;

  ExprVisitor(Context &context, mlir::Location loc, bool isLvalue)
      : context(context), loc(loc), builder(context.builder),
        isLvalue(isLvalue) {}

  mlir::MLIRContext *getContext() { return context.getContext(); }

  /// Converts `expr` by a fresh visitor at its own location, in reference
  /// mode when `asLvalue` is set.
  mlir::Value convertFresh(const slang::ast::Expression &expr, bool asLvalue);
  mlir::Value convertInMode(const slang::ast::Expression &expr) {
    return convertFresh(expr, isLvalue);
  }
  mlir::Value convertAsValue(const slang::ast::Expression &expr) {
    return convertFresh(expr, /*asLvalue=*/false);
  }

  /// The type a value has, or that a reference wraps.
  static mlir::Type getBaseType(mlir::Value value) {
    // Lets the selects choose an op by the base's type without caring for the mode: a reference to
    // a queue and a queue value both give the queue type.
    if (auto ref = llvm::dyn_cast<quarn::RefType>(value.getType()))
      return ref.getNestedType();
    return value.getType();
  }

  mlir::Type wrapInMode(mlir::Type type) {
    if (!isLvalue)
      return type;
    // In reference mode the cast asserts that `type` is an UnpackedType, so a null or foreign type
    // must be ruled out before this call.
    return quarn::RefType::get(llvm::cast<quarn::UnpackedType>(type));
  }

  // With `notify` set, the callback, if one is installed, receives the finished read op.
  // Surrounding conversions can follow reads that way, so a new kind of read has to decide whether
  // it should be seen.
  mlir::Value createRead(mlir::Value ref, mlir::Location readLoc, bool notify) {
    auto read = quarn::ReadOp::create(builder, readLoc, ref);
    if (notify && context.rvalueReadCallback)
      context.rvalueReadCallback(read);
    return read;
  }

  // Reads a symbol that no expression names directly, here the base of a virtual interface access.
  // It looks in the local bindings, then the globals, then the class properties, and returns null
  // without a message when none of them has the symbol.
  mlir::Value materializeSymbolRvalue(const slang::ast::ValueSymbol &symbol) {
    if (mlir::Value value = context.valueSymbols.lookup(&symbol)) {
      if (llvm::isa<quarn::RefType>(value.getType()))
        return createRead(value, loc, /*notify=*/true);
      return value;
    }
    if (auto global = context.globalVariables.lookup(&symbol)) {
      mlir::Value ref =
          quarn::GetGlobalVariableOp::create(builder, loc, global);
      return createRead(ref, loc, /*notify=*/true);
    }
    if (const auto *property =
            symbol.as_if<slang::ast::ClassPropertySymbol>()) {
      mlir::Value ref = visitClassProperty(context, *property);
      if (!ref)
        return {};
      return createRead(ref, loc, /*notify=*/true);
    }
    return {};
  }

  /// A reference to a member reached through a virtual interface; null
  /// without a message when the symbol is no such member.
  mlir::Value
  materializeVirtualInterfaceMemberRef(const slang::ast::Expression &expr,
                                       const slang::ast::ValueSymbol &symbol,
                                       bool &failed) {
    // Null has two meanings here, told apart by `failed`. With `failed` false the symbol is no
    // interface member and the caller may try other ways; with `failed` true it is one but could
    // not be built, and the caller has to stop.
    VirtualInterfaceMemberAccess access =
        context.virtualInterfaceMembers.lookup(&symbol);
    if (!access.base)
      return {};
    // Set ahead of the steps that can fail and cleared once they have all succeeded, so that no
    // early return in between needs to set it.
    failed = true;
    mlir::Type type = context.convertType(*expr.type);
    if (!type)
      return {};
    if (!llvm::isa<quarn::UnpackedType>(type)) {
      mlir::emitError(loc) << "unsupported virtual interface member type: "
                           << type;
      return {};
    }
    mlir::Value base = materializeSymbolRvalue(*access.base);
    if (!base) {
      auto diag = mlir::emitError(loc)
                  << "unknown name `" << access.base->name << "`";
      diag.attachNote(context.convertLocation(access.base->location))
          << "no rvalue generated for virtual interface base";
      return {};
    }
    // The access may name a field that differs from the symbol; the symbol's own name is used when
    // it does not.
    mlir::StringAttr fieldName = access.fieldName
                                     ? access.fieldName
                                     : builder.getStringAttr(symbol.name);
    failed = false;
    // The interface base is a value whose fields are references. Extracting a field thus gives
    // something that can be both read and assigned, although the base itself was read.
    return quarn::StructExtractOp::create(
        builder, loc,
        quarn::RefType::get(llvm::cast<quarn::UnpackedType>(type)), fieldName,
        base);
  }

  mlir::Value visit(const slang::ast::NullLiteral &expr) {
    mlir::Type type = context.convertType(*expr.type);
    if (!type)
      return {};
    // These are the types NullOp is built for. A null literal converted to any other type is
    // reported instead of reaching the op.
    if (llvm::isa<quarn::NullType, quarn::EventType, quarn::ClassHandleType,
                  quarn::ChandleType>(type))
      return quarn::NullOp::create(builder, loc, type);
    mlir::emitError(loc) << "No null value definition found for value of type "
                         << type;
    return {};
  }

  mlir::Value visit(const slang::ast::NewArrayExpression &expr) {
    return convertNewArray(context, expr, loc);
  }
  mlir::Value visit(const slang::ast::MemberAccessExpression &expr);
  mlir::Value visit(const slang::ast::ConcatenationExpression &expr);
  mlir::Value visit(const slang::ast::ElementSelectExpression &expr);
  mlir::Value visit(const slang::ast::RangeSelectExpression &expr);

  /// Restores `Context::currentQueue` when it goes out of scope.
  struct QueueGuard {
    Context &context;
    mlir::Value saved;
    // The old queue is kept in the guard, so guards nest: in `q[r[$]]` the inner select installs
    // `r` for its `$`, and leaving it puts `q` back for the rest of the outer index.
    QueueGuard(Context &context, mlir::Value queue)
        : context(context), saved(context.currentQueue) {
      context.currentQueue = queue;
    }
    ~QueueGuard() { context.currentQueue = saved; }
  };
};

/// Turns a dynamic index into the zero-based offset within `range`.
mlir::Value getSelectIndex(Context &context, mlir::Location loc,
                           mlir::Value index, slang::ConstantRange range) {
  // This is the run-time counterpart of translateIndex and has to agree with it. `index` must
  // already be a simple bit vector, because the cast to IntType below asserts it.
  mlir::OpBuilder &builder = context.builder;
  bool isSigned = range.left < 0 || range.right < 0;
  // The bounds are widened to 64 bits before the absolute value is taken, since the magnitude of
  // the smallest 32-bit integer does not fit in 32 bits.
  uint64_t magnitude = std::max(std::abs(static_cast<int64_t>(range.left)),
                                std::abs(static_cast<int64_t>(range.right)));
  // The width wanted by the bounds: [7:0] has magnitude 7 and gives 3 bits, while [-4:3] has
  // magnitude 4 and gives 1 + 2 = 3 bits with the sign. The lower limits keep a range such as
  // [0:0] from asking for zero bits.
  unsigned boundBits =
      isSigned ? 1 + llvm::bit_width(std::max<uint64_t>(magnitude, 1) - 1)
               : std::max<unsigned>(llvm::bit_width(magnitude), 1);
  auto indexIntType = llvm::cast<quarn::IntType>(index.getType());
  // Taking the larger width means the index is not cut down before the subtraction. The index's
  // domain is kept, so a four-valued index stays four-valued and unknown bits can reach the select
  // op.
  auto type = quarn::IntType::get(context.getContext(),
                                  std::max(boundBits, indexIntType.getWidth()),
                                  indexIntType.getDomain());
  mlir::Value converted =
      context.materializeConversion(type, index, isSigned, loc);
  if (!converted)
    return {};
  // With a right bound of 0 the subtraction falls away. For [7:0] the index already is the offset;
  // for [-3:0] the offset is 0 - index, so index -3 gives 3.
  if (range.right == 0) {
    if (range.left >= range.right)
      return converted;
    return quarn::NegOp::create(builder, loc, converted);
  }
  mlir::Value right = quarn::ConstantOp::create(
      builder, loc, type, static_cast<int64_t>(range.right), isSigned);
  // [8:1] with index 5 gives 5 - 1 = 4. The ascending [1:8] gives 8 - 5 = 3, counted from the
  // right bound as well.
  if (range.left >= range.right)
    return quarn::SubOp::create(builder, loc, converted, right);
  return quarn::SubOp::create(builder, loc, right, converted);
}

mlir::Value ExprVisitor::visit(const slang::ast::MemberAccessExpression &expr) {
  mlir::Type type = context.convertType(*expr.type);
  if (!type)
    return {};
  mlir::StringAttr name = builder.getStringAttr(expr.member.name);
  // The canonical type sees through typedefs, so the tests below hold for named struct, class and
  // interface types too.
  const slang::ast::Type &baseType = expr.value().type->getCanonicalType();

  // The base is converted as a value even in reference mode: the interface value holds references
  // to its members, and the extract below yields one of them. Reference mode returns that
  // reference, value mode reads it.
  if (baseType.isVirtualInterface()) {
    auto memberType = llvm::dyn_cast<quarn::UnpackedType>(type);
    if (!memberType) {
      mlir::emitError(loc) << "unsupported virtual interface member type: "
                           << type;
      return {};
    }
    mlir::Value base = convertAsValue(expr.value());
    if (!base)
      return {};
    mlir::Value ref = quarn::StructExtractOp::create(
        builder, loc, quarn::RefType::get(memberType), name, base);
    if (isLvalue)
      return ref;
    return quarn::ReadOp::create(builder, loc, ref);
  }

  if (baseType.isStruct() || baseType.isUnion()) {
    bool isStruct = baseType.isStruct();
    // The base is converted in the visitor's own mode: a reference to the aggregate gives a
    // reference to the field, a value gives the field's value. This way `s.a.b = x` reaches the
    // storage of `b` without reading `s`.
    mlir::Value base = convertInMode(expr.value());
    if (!base)
      return {};
    if (isLvalue) {
      mlir::Type refType = wrapInMode(type);
      if (isStruct)
        return quarn::StructExtractRefOp::create(builder, loc, refType, name,
                                                 base);
      return quarn::UnionExtractRefOp::create(builder, loc, refType, name,
                                              base);
    }
    if (isStruct)
      return quarn::StructExtractOp::create(builder, loc, type, name, base);
    return quarn::UnionExtractOp::create(builder, loc, type, name, base);
  }

  if (baseType.isClass()) {
    auto handleType = llvm::dyn_cast_or_null<quarn::ClassHandleType>(
        context.convertType(*expr.value().type));
    if (!handleType)
      return {};
    // A class parameter has no storage in the object, so its value is built as a constant and the
    // handle expression is not converted at all.
    if (const auto *param = expr.member.as_if<slang::ast::ParameterSymbol>()) {
      mlir::Value value =
          context.materializeConstant(param->getValue(), *expr.type, loc);
      if (!value)
        mlir::emitError(loc)
            << "Parameter " << param->name << " has no constant value";
      return value;
    }
    // The member may come from a base class. The ancestor that declares it becomes the required
    // type of the handle, and the conversion of the base expression does the upcast.
    auto ancestor =
        context.getAncestorClassWithProperty(handleType, expr.member.name, loc);
    if (!ancestor)
      return {};
    // The handle is needed as a value in both modes; assigning to a property writes through the
    // handle and does not change it.
    mlir::Value handle =
        context.convertRvalueExpression(expr.value(), ancestor);
    if (!handle)
      return {};
    mlir::Value ref = quarn::ClassPropertyRefOp::create(
        builder, loc,
        quarn::RefType::get(llvm::cast<quarn::UnpackedType>(type)), handle,
        mlir::FlatSymbolRefAttr::get(name));
    if (isLvalue)
      return ref;
    return quarn::ReadOp::create(builder, loc, ref);
  }

  mlir::emitError(loc) << "expression of type " << expr.value().type->toString()
                       << " has no member fields";
  return {};
}

mlir::Value
ExprVisitor::visit(const slang::ast::ConcatenationExpression &expr) {
  // Four kinds of concatenation follow, chosen by the result type: strings, queues, unpacked
  // arrays and, for what is left, packed bits. The first three return from inside their branch.
  const slang::ast::Type &canonical = expr.type->getCanonicalType();

  if (canonical.isString()) {
    llvm::SmallVector<mlir::Value> operands;
    auto stringType = quarn::StringType::get(getContext());
    for (const slang::ast::Expression *operand : expr.operands()) {
      mlir::Value value = convertInMode(*operand);
      if (!value)
        return {};
      // Operands of a string concatenation may be packed values, as string literals can be, so
      // each one is brought to the string type first.
      value = context.materializeConversion(stringType, value,
                                            /*isSigned=*/false, value.getLoc());
      if (!value)
        return {};
      operands.push_back(value);
    }
    return quarn::StringConcatOp::create(builder, loc, stringType, operands);
  }

  if (canonical.isQueue()) {
    auto queueType = llvm::dyn_cast_or_null<quarn::QueueType>(
        context.convertType(*expr.type, loc));
    if (!queueType)
      return {};
    mlir::Type elementType = queueType.getElementType();
    llvm::SmallVector<mlir::Value> operands;
    // QueueConcatOp joins queues, so runs of single elements are gathered in a temporary queue
    // variable. For `{a, q, b, c}` with `q` a queue, the operands become a queue holding a, then
    // q, then a queue holding b and c.
    mlir::Value pending;
    auto closePending = [&] {
      if (!pending)
        return;
      operands.push_back(quarn::ReadOp::create(builder, loc, pending));
      pending = {};
    };
    for (const slang::ast::Expression *operand : expr.operands()) {
      // An operand that is not a single element ends the current run. The run has to be closed
      // before the operand is added, or the elements in front of it would end up behind it.
      if (context.convertType(*operand->type) != elementType)
        closePending();
      mlir::Value value = convertInMode(*operand);
      if (!value)
        return {};
      if (value.getType() == elementType) {
        // The temporary is made at the first element of a run, without a name or an initial value,
        // so a concatenation of queues alone creates none.
        if (!pending)
          pending = quarn::VariableOp::create(
              builder, loc, quarn::RefType::get(queueType), mlir::StringAttr(),
              mlir::Value());
        quarn::QueuePushBackOp::create(builder, loc, pending, value);
        continue;
      }
      // A queue with the same element type is passed on even if its own type differs from the
      // result's, for instance in its bound. Anything else, such as an unpacked array, is
      // converted to the result queue type.
      auto valueQueue = llvm::dyn_cast<quarn::QueueType>(value.getType());
      if (!valueQueue || valueQueue.getElementType() != elementType) {
        value =
            context.materializeConversion(queueType, value,
                                          /*isSigned=*/false, value.getLoc());
        if (!value)
          return {};
      }
      operands.push_back(value);
    }
    // Closes a run that reaches the end of the list; without this its elements would be missing
    // from the result.
    closePending();
    return quarn::QueueConcatOp::create(builder, loc, queueType, operands);
  }

  if (canonical.isUnpackedArray()) {
    mlir::Type type = context.convertType(*expr.type);
    mlir::Type elementType;
    // Fixed-size and dynamic arrays both supply an element type. Any other converted type gives
    // null without a message.
    if (auto array = llvm::dyn_cast_or_null<quarn::UnpackedArrayType>(type))
      elementType = array.getElementType();
    else if (auto open =
                 llvm::dyn_cast_or_null<quarn::OpenUnpackedArrayType>(type))
      elementType = open.getElementType();
    else
      return {};
    llvm::SmallVector<mlir::Value> elements;
    for (const slang::ast::Expression *operand : expr.operands()) {
      // The front end gives a replication with count zero, `{0{x}}`, a void type. It adds no
      // elements and has no value to convert.
      if (operand->type->isVoid())
        continue;
      mlir::Value value = convertAsValue(*operand);
      if (!value)
        return {};
      value = context.materializeConversion(
          elementType, value, operand->type->isSigned(),
          context.convertLocation(operand->sourceRange));
      if (!value)
        return {};
      elements.push_back(value);
    }
    // The result type is sized by the elements collected, not by the declared type. A dynamic
    // array target therefore receives a fixed-size array, which has to be converted by whoever
    // needs the dynamic type.
    auto arrayType = quarn::UnpackedArrayType::get(
        getContext(), elements.size(),
        llvm::cast<quarn::UnpackedType>(elementType));
    return quarn::ArrayCreateOp::create(builder, loc, arrayType, elements);
  }

  llvm::SmallVector<mlir::Value> operands;
  for (const slang::ast::Expression *operand : expr.operands()) {
    if (operand->type->isVoid())
      continue;
    mlir::Value value = convertInMode(*operand);
    if (!value)
      return {};
    // Values are flattened to bit vectors so that packed structs and arrays can be joined.
    // References stay as they are, because flattening would need a read and lose the storage to
    // assign to.
    if (!isLvalue) {
      value = context.convertToSimpleBitVector(value);
      if (!value)
        return {};
    }
    operands.push_back(value);
  }
  if (isLvalue)
    return quarn::ConcatRefOp::create(builder, loc, operands);
  return quarn::ConcatOp::create(builder, loc, operands);
}

mlir::Value
ExprVisitor::visit(const slang::ast::ElementSelectExpression &expr) {
  mlir::Type type = context.convertType(*expr.type);
  mlir::Value base = convertInMode(expr.value());
  if (!base || !type)
    return {};
  // From here on the base type decides the op family, and the mode decides between the reference
  // and the value form within it.
  mlir::Type baseType = getBaseType(base);
  mlir::Type resultType = wrapInMode(type);

  if (!llvm::isa<quarn::StringType, quarn::AssocArrayType,
                 quarn::OpenUnpackedArrayType, quarn::QueueType,
                 quarn::UnpackedArrayType, quarn::IntType, quarn::ArrayType>(
          baseType)) {
    mlir::emitError(loc) << "unsupported expression: element select into "
                         << expr.value().type->toString() << "\n";
    return {};
  }

  if (auto assoc = llvm::dyn_cast<quarn::AssocArrayType>(baseType)) {
    mlir::Value selector = convertAsValue(expr.selector());
    if (!selector)
      return {};
    // The selector's type has to match the index type exactly; no conversion is tried, so a
    // difference in width or domain is reported as well.
    if (selector.getType() != assoc.getIndexType()) {
      mlir::emitError(loc) << "Incorrect index type: expected index type of "
                           << assoc.getIndexType() << " but was given "
                           << selector.getType();
      return {};
    }
    if (isLvalue)
      return quarn::AssocArrayExtractRefOp::create(builder, loc, resultType,
                                                   base, selector);
    return quarn::AssocArrayExtractOp::create(builder, loc, resultType, base,
                                              selector);
  }

  // A string's character has no reference form, so assignments to one stop here. For reads the
  // index is brought to a 32-bit two-valued integer first.
  if (llvm::isa<quarn::StringType>(baseType)) {
    if (isLvalue) {
      mlir::emitError(loc) << "string index assignment not supported";
      return {};
    }
    mlir::Value selector = convertAsValue(expr.selector());
    if (!selector)
      return {};
    selector = context.materializeConversion(
        quarn::IntType::get(getContext(), 32, quarn::Domain::TwoValued),
        selector, expr.selector().type->isSigned(),
        context.convertLocation(expr.selector().sourceRange));
    if (!selector)
      return {};
    return quarn::StringGetOp::create(builder, loc, base, selector);
  }

  bool isQueue = llvm::isa<quarn::QueueType>(baseType);
  // Types without a fixed range, such as dynamic arrays and queues, give the default range 0:0.
  // Both index translations leave an index unchanged for it.
  slang::ConstantRange range = expr.value().type->getFixedRange();
  // An index that folds to a known 32-bit value uses the ops with a constant offset. A constant
  // holding X or Z gives nothing here and takes the dynamic path, where its unknown bits are kept.
  if (std::optional<int32_t> index =
          getConstantInt32(context, expr.selector())) {
    if (isQueue) {
      mlir::emitError(loc)
          << (isLvalue ? "Unexpected LValue extract on Queue Type!"
                       : "Unexpected RValue extract on Queue Type!");
      return {};
    }
    // For a vector declared [8:1], index 3 becomes offset 2. An index outside the declared range
    // is not caught here and passes on as it is.
    auto offset = builder.getI32IntegerAttr(translateIndex(range, *index));
    if (isLvalue)
      return quarn::ExtractRefOp::create(builder, loc, resultType, base,
                                         offset);
    return quarn::ExtractOp::create(builder, loc, resultType, base, offset);
  }

  mlir::Value queue;
  // `$` needs the size of a queue value, but in reference mode the base is a reference, so the
  // queue is read first. The select itself still works on `base`.
  if (isQueue)
    queue =
        isLvalue ? quarn::ReadOp::create(builder, loc, base).getResult() : base;
  // Has to be in place before the selector is converted, since that is when `$` is resolved. For a
  // base that is no queue the surrounding one stays in force.
  QueueGuard guard(context, isQueue ? queue : context.currentQueue);
  mlir::Value selector = convertAsValue(expr.selector());
  if (!selector)
    return {};
  selector = context.convertToSimpleBitVector(selector);
  if (!selector)
    return {};
  mlir::Value offset = getSelectIndex(context, loc, selector, range);
  if (!offset)
    return {};
  if (isLvalue) {
    if (isQueue)
      return quarn::DynQueueRefElementOp::create(builder, loc, resultType, base,
                                                 offset);
    return quarn::DynExtractRefOp::create(builder, loc, resultType, base,
                                          offset);
  }
  // One element is taken as a range whose two ends are the same offset; the result type asks for
  // the element instead of a queue.
  if (isQueue)
    return quarn::DynQueueExtractOp::create(builder, loc, resultType, base,
                                            offset, offset);
  return quarn::DynExtractOp::create(builder, loc, resultType, base, offset);
}

mlir::Value ExprVisitor::visit(const slang::ast::RangeSelectExpression &expr) {
  mlir::Type type = context.convertType(*expr.type);
  mlir::Value base = convertInMode(expr.value());
  if (!base || !type)
    return {};
  mlir::Type baseType = getBaseType(base);
  mlir::Type resultType = wrapInMode(type);

  // Queue bounds are passed to the op as they are, without any translation of the range. The guard
  // makes `$` in either bound, as in `q[1:$]`, refer to this queue.
  if (llvm::isa<quarn::QueueType>(baseType)) {
    QueueGuard guard(context, base);
    mlir::Value left = convertAsValue(expr.left());
    if (!left)
      return {};
    mlir::Value right = convertAsValue(expr.right());
    if (!right)
      return {};
    if (isLvalue) {
      mlir::emitError(loc) << "queue lvalue range selections are not supported";
      return {};
    }
    return quarn::DynQueueExtractOp::create(builder, loc, resultType, base,
                                            left, right);
  }

  std::optional<int32_t> left = getConstantInt32(context, expr.left());
  std::optional<int32_t> right = getConstantInt32(context, expr.right());
  // For a simple range `right` is a bound; for `+:` and `-:` it is the width. It must be constant
  // in both uses, while `left` may be dynamic in the indexed forms.
  if (!right) {
    mlir::emitError(loc)
        << "unsupported expression: range select with non-constant bounds";
    return {};
  }
  // The direction of the declared range decides which end of an indexed select is the least
  // significant one.
  slang::ConstantRange range = expr.value().type->getFixedRange();
  bool isAscending = range.left < range.right;

  std::optional<int32_t> constStart;
  mlir::Value dynStart;
  if (expr.selectionKind == slang::ast::RangeSelectionKind::Simple) {
    // The right bound is the least significant end in both directions: [5:2] on [7:0] starts at
    // offset 2, and [2:5] on [0:7] at 7 - 5 = 2. The width follows from the result type.
    constStart = *right;
  } else {
    // Moves the start to the end nearest the right bound. On [7:0], `[3 +: 4]` covers 6:3 and
    // starts at 3, while `[6 -: 4]` covers the same bits and needs 6 + (1 - 4) = 3. On [0:7], `[2
    // +: 4]` covers 2:5 and needs 2 + (4 - 1) = 5, while `[5 -: 4]` starts at 5 already.
    int32_t adjustment = 0;
    bool isUp = expr.selectionKind == slang::ast::RangeSelectionKind::IndexedUp;
    if (isUp && isAscending)
      adjustment = *right - 1;
    else if (!isUp && !isAscending)
      adjustment = 1 - *right;
    if (left) {
      constStart = *left + adjustment;
    } else {
      dynStart = convertAsValue(expr.left());
      if (!dynStart)
        return {};
      dynStart = context.convertToSimpleBitVector(dynStart);
      if (!dynStart)
        return {};
      // The step is a constant of the start's own type, so that both operands of the addition
      // agree; it is signed when the step is negative.
      if (adjustment != 0) {
        auto startType = llvm::cast<quarn::IntType>(dynStart.getType());
        mlir::Value step = quarn::ConstantOp::create(
            builder, loc, startType, adjustment, /*isSigned=*/adjustment < 0);
        dynStart = quarn::AddOp::create(builder, loc, dynStart, step);
      }
    }
  }

  // At this point either `dynStart` is set or `constStart` holds a value, so the dereference
  // further down is valid whenever this branch is not taken.
  if (dynStart) {
    mlir::Value offset = getSelectIndex(context, loc, dynStart, range);
    if (!offset)
      return {};
    if (isLvalue)
      return quarn::DynExtractRefOp::create(builder, loc, resultType, base,
                                            offset);
    return quarn::DynExtractOp::create(builder, loc, resultType, base, offset);
  }
  // The offset is relative to the right bound: a start of 5 within [0:7] becomes 7 - 5 = 2.
  auto offset = builder.getI32IntegerAttr(translateIndex(range, *constStart));
  if (isLvalue)
    return quarn::ExtractRefOp::create(builder, loc, resultType, base, offset);
  return quarn::ExtractOp::create(builder, loc, resultType, base, offset);
}

/// Builds the value of an expression.
struct RvalueExprVisitor : ExprVisitor {
  // The using-declaration that follows keeps the base class overloads visible. Without it the
  // overloads here would hide them, and selects or concatenations would bind to the catch-all that
  // reports an unsupported expression.
  RvalueExprVisitor(Context &context, mlir::Location loc)
      : ExprVisitor(context, loc, /*isLvalue=*/false) {}
  using ExprVisitor::visit;

  mlir::Value visit(const slang::ast::IntegerLiteral &expr) {
    return context.materializeSVInt(expr.getValue(), *expr.type, loc);
  }

  mlir::Value visit(const slang::ast::UnbasedUnsizedIntegerLiteral &expr) {
    return context.materializeSVInt(expr.getValue(), *expr.type, loc);
  }

  mlir::Value visit(const slang::ast::RealLiteral &expr) {
    return quarn::ConstantRealOp::create(
        builder, loc, builder.getF64FloatAttr(expr.getValue()));
  }

  mlir::Value visit(const slang::ast::TimeLiteral &expr) {
    // The literal holds units of its scope's time scale; quarn times are
    // femtoseconds, rounded half away from zero.
    double femtoseconds = std::round(
        expr.getValue() * static_cast<double>(getFemtosecondsPerUnit(context)));
    // The largest double below 2^64.
    constexpr double maxFemtoseconds = 18446744073709549568.0;
    // This check has to come before the cast, because converting a double too large for uint64_t
    // is undefined. With a unit of 1 ns, a literal of 2.5 is 2500000 fs and passes.
    if (femtoseconds > maxFemtoseconds) {
      mlir::emitError(loc) << "time value is larger than "
                           << static_cast<uint64_t>(maxFemtoseconds) << " fs";
      return {};
    }
    return quarn::ConstantTimeOp::create(builder, loc,
                                         static_cast<uint64_t>(femtoseconds));
  }

  mlir::Value visit(const slang::ast::StringLiteral &expr) {
    mlir::Type type = context.convertType(*expr.type);
    if (!type)
      return {};
    return quarn::ConstantStringOp::create(
        builder, loc, type, builder.getStringAttr(expr.getValue()));
  }

  mlir::Value visit(const slang::ast::UnboundedLiteral &) {
    // `$` stands for the last index of the queue being selected from.
    if (!context.currentQueue) {
      mlir::emitError(loc) << "unsupported expression: UnboundedLiteral "
                              "outside a queue index";
      return {};
    }
    // The size is asked for where `$` occurs, so it is the size at run time. A queue of 4 elements
    // gives 4 - 1 = 3; an empty one gives 0 - 1.
    mlir::Value size =
        quarn::QueueSizeBIOp::create(builder, loc, context.currentQueue);
    mlir::Value one = quarn::ConstantOp::create(
        builder, loc, llvm::cast<quarn::IntType>(size.getType()), 1,
        /*isSigned=*/true);
    return quarn::SubOp::create(builder, loc, size, one);
  }

  /// Builds a constant-folded value, or nothing when `constant` has no
  /// supported form.
  mlir::Value materializeFolded(const slang::ConstantValue &constant,
                                const slang::ast::Type &type) {
    // The type is tested first, as array constants are recognised by their declared type. An
    // evaluation that failed leaves a constant that is neither real, string nor integer, and so
    // falls through to null; callers then report what they were looking for.
    if (auto *array = type.as_if<slang::ast::FixedSizeUnpackedArrayType>())
      return context.materializeFixedSizeUnpackedArrayType(constant, *array,
                                                           loc);
    if (constant.isReal() || constant.isShortReal())
      return context.materializeSVReal(constant, type, loc);
    if (constant.isString())
      return context.materializeString(constant, type, loc);
    if (constant.isInteger())
      return context.materializeSVInt(constant.integer(), type, loc);
    return {};
  }

  mlir::Value visit(const slang::ast::NamedValueExpression &expr) {
    const slang::ast::ValueSymbol &symbol = expr.symbol;
    // The binding is either a reference to storage, which must be read, or a value that can be
    // used directly. Local bindings come first and so win over the later sources.
    if (mlir::Value value = context.valueSymbols.lookup(&symbol)) {
      if (llvm::isa<quarn::RefType>(value.getType()))
        return createRead(value, loc, /*notify=*/true);
      return value;
    }
    if (auto global = context.globalVariables.lookup(&symbol)) {
      mlir::Value ref =
          quarn::GetGlobalVariableOp::create(builder, loc, global);
      // Reads of globals and class properties are made with `notify` off, so the read callback
      // hears of local bindings and virtual interface members from this visitor, but not of these.
      return createRead(ref, loc, /*notify=*/false);
    }
    if (const auto *property =
            symbol.as_if<slang::ast::ClassPropertySymbol>()) {
      mlir::Value ref = visitClassProperty(context, *property);
      if (!ref)
        return {};
      return createRead(ref, loc, /*notify=*/false);
    }
    bool failed = false;
    if (mlir::Value ref =
            materializeVirtualInterfaceMemberRef(expr, symbol, failed))
      return createRead(ref, loc, /*notify=*/true);
    // The symbol was an interface member that could not be built. Stopping here avoids a second,
    // misleading message about an unknown name.
    if (failed)
      return {};
    // Names without storage, such as parameters and enumeration values, get this far and are built
    // from their folded value. It comes last so that a bound variable is read at run time and not
    // folded.
    slang::ConstantValue constant = context.evaluateConstant(expr);
    if (mlir::Value value = materializeFolded(constant, *expr.type))
      return value;
    auto diag = mlir::emitError(loc) << "unknown name `" << symbol.name << "`";
    diag.attachNote(context.convertLocation(symbol.location))
        << "no rvalue generated for " << slang::ast::toString(symbol.kind);
    return {};
  }

  mlir::Value visit(const slang::ast::HierarchicalValueExpression &expr) {
    const slang::ast::ValueSymbol &symbol = expr.symbol;
    mlir::Location declLoc = context.convertLocation(symbol.location);
    if (mlir::Value value = lookupHierarchicalValue(context, expr)) {
      // The read is placed at the target's declaration, not at the place of use, unlike the reads
      // of simple names.
      if (llvm::isa<quarn::RefType>(value.getType()))
        return createRead(value, declLoc, /*notify=*/true);
      return value;
    }
    // A parameter reached by a hierarchical path has no table entry and is folded here.
    slang::ConstantValue constant = context.evaluateConstant(expr);
    if (mlir::Value value = materializeFolded(constant, *expr.type))
      return value;
    auto diag = mlir::emitError(loc)
                << "unknown hierarchical name `" << symbol.name << "`";
    diag.attachNote(declLoc)
        << "no rvalue generated for " << slang::ast::toString(symbol.kind);
    return {};
  }

  /// Calls that fold are constants; the others are not converted yet.
  mlir::Value visit(const slang::ast::CallExpression &expr) {
    // A call such as `$clog2(16)` folds and becomes the constant 4. One that depends on run-time
    // values leaves no constant and ends in the error below.
    slang::ConstantValue constant = context.evaluateConstant(expr);
    if (mlir::Value value = materializeFolded(constant, *expr.type))
      return value;
    mlir::emitError(loc) << "unsupported "
                         << (expr.isSystemCall() ? "system call `"
                                                 : "subroutine call `")
                         << expr.getSubroutineName() << "`";
    return {};
  }

  mlir::Value visit(const slang::ast::ConversionExpression &expr) {
    mlir::Type type = context.convertType(*expr.type);
    if (!type)
      return {};
    // The operand is converted with its own signedness, not that of the result: an 8-bit signed
    // operand widened to 16 bits is sign-extended even if the target is unsigned.
    return context.convertRvalueExpression(expr.operand(), type);
  }

  //===------------------------------------------------------------------===//
  // Operators
  //===------------------------------------------------------------------===//

  template <typename Op>
  mlir::Value createReduction(mlir::Value value, bool invert) {
    // Reduces one operand to a single bit and inverts it on request, which gives the negated
    // reductions without ops of their own. For 4'b1101 the AND reduction is 0 and its NAND form is
    // 1.
    value = context.convertToSimpleBitVector(value);
    if (!value)
      return {};
    mlir::Value result = Op::create(builder, loc, value);
    if (invert)
      result = quarn::NotOp::create(builder, loc, result);
    return result;
  }

  template <typename Op>
  mlir::Value createBinary(mlir::Value lhs, mlir::Value rhs) {
    // Flattens both operands before the op is built. Widths are not matched here; they are
    // expected to agree already through the conversions the front end puts into the tree.
    lhs = context.convertToSimpleBitVector(lhs);
    if (!lhs)
      return {};
    rhs = context.convertToSimpleBitVector(rhs);
    if (!rhs)
      return {};
    return Op::create(builder, loc, lhs, rhs);
  }

  void notifyAssign(mlir::Operation *op) {
    // Runs after the op exists, so the callback can inspect the finished assignment. Each place in
    // this visitor that creates an assignment calls it.
    if (context.variableAssignCallback)
      context.variableAssignCallback(op);
  }

  mlir::Value createIncrement(mlir::Value ref, bool increment, bool postfix) {
    // The reference is read once, and this value serves both the update and the postfix result, so
    // the operand is not evaluated twice.
    mlir::Value old = quarn::ReadOp::create(builder, loc, ref);
    auto intType = llvm::dyn_cast<quarn::IntType>(old.getType());
    if (!intType) {
      mlir::emitError(loc) << "unsupported increment of a value of type "
                           << old.getType();
      return {};
    }
    mlir::Value updated;
    // Adding or subtracting 1 modulo 2 flips the bit either way, so one op covers both directions.
    // A signed one-bit constant could not hold 1, as its values are 0 and -1.
    if (intType.getWidth() == 1) {
      updated = quarn::NotOp::create(builder, loc, old);
    } else {
      mlir::Value one = quarn::ConstantOp::create(builder, loc, intType, 1,
                                                  /*isSigned=*/true);
      if (increment)
        updated = quarn::AddOp::create(builder, loc, old, one);
      else
        updated = quarn::SubOp::create(builder, loc, old, one);
    }
    notifyAssign(quarn::BlockingAssignOp::create(builder, loc, ref, updated));
    // `i++` yields the value read before the update, `++i` the value that was stored.
    return postfix ? old : updated;
  }

  quarn::RealType getReal64() {
    return quarn::RealType::get(getContext(), quarn::RealWidth::f64);
  }

  mlir::Value createRealIncrement(mlir::Value ref, bool increment,
                                  bool postfix) {
    mlir::Value old = quarn::ReadOp::create(builder, loc, ref);
    // Times have no addition of their own here: the value is taken to a 64-bit real, stepped there
    // and converted back before it is stored.
    bool isTime = llvm::isa<quarn::TimeType>(old.getType());
    if (isTime)
      old = context.materializeConversion(getReal64(), old,
                                          /*isSigned=*/false, loc);
    // The conversion above may have failed, so the null check comes first; a null `old` then ends
    // in the same early return as a type that is not real.
    auto realType = llvm::dyn_cast_or_null<quarn::RealType>(old ? old.getType()
                                                                : mlir::Type());
    if (!realType)
      return {};
    // The step has the precision of the operand, so that a shortreal is not added to a 64-bit
    // constant.
    mlir::FloatAttr stepAttr = realType.getWidth() == quarn::RealWidth::f32
                                   ? builder.getF32FloatAttr(1.0)
                                   : builder.getF64FloatAttr(1.0);
    mlir::Value step = quarn::ConstantRealOp::create(builder, loc, stepAttr);
    mlir::Value updated =
        increment
            ? quarn::AddRealOp::create(builder, loc, old, step).getResult()
            : quarn::SubRealOp::create(builder, loc, old, step).getResult();
    mlir::Value stored = updated;
    if (isTime) {
      stored = context.materializeConversion(quarn::TimeType::get(getContext()),
                                             updated, /*isSigned=*/false, loc);
      if (!stored)
        return {};
    }
    notifyAssign(quarn::BlockingAssignOp::create(builder, loc, ref, stored));
    // For a time operand both of these are the real values, not the time that was stored.
    return postfix ? old : updated;
  }

  static bool isIncrementOrDecrement(slang::ast::UnaryOperator op) {
    using slang::ast::UnaryOperator;
    return op == UnaryOperator::Preincrement ||
           op == UnaryOperator::Predecrement ||
           op == UnaryOperator::Postincrement ||
           op == UnaryOperator::Postdecrement;
  }
  // False for every operator that is not an increment, decrements included, so the answer is
  // useful only after isIncrementOrDecrement has said yes.
  static bool isIncrement(slang::ast::UnaryOperator op) {
    return op == slang::ast::UnaryOperator::Preincrement ||
           op == slang::ast::UnaryOperator::Postincrement;
  }
  static bool isPostfix(slang::ast::UnaryOperator op) {
    return op == slang::ast::UnaryOperator::Postincrement ||
           op == slang::ast::UnaryOperator::Postdecrement;
  }

  mlir::Value visitRealUOp(const slang::ast::UnaryExpression &expr) {
    using slang::ast::UnaryOperator;
    const slang::ast::Expression &operandExpr = expr.operand();
    mlir::Location operandLoc =
        context.convertLocation(operandExpr.sourceRange);
    bool isStep = isIncrementOrDecrement(expr.op);
    // Increments and decrements write their operand and need a reference; the other operators work
    // on the value.
    mlir::Value operand = convertFresh(operandExpr, /*asLvalue=*/isStep);
    if (operand && !isStep) {
      if (mlir::Type type = context.convertType(*operandExpr.type))
        operand = context.materializeConversion(
            type, operand, operandExpr.type->isSigned(), operandLoc);
    }
    if (!operand)
      return {};
    // Brings times to 64-bit reals, which the real-valued ops below take. Step operators are left
    // out because their operand is still a reference here and createRealIncrement makes that
    // conversion itself.
    if (!isStep && llvm::isa<quarn::TimeType>(operand.getType()))
      operand = context.materializeConversion(getReal64(), operand,
                                              /*isSigned=*/false, loc);
    if (!operand)
      return {};
    switch (expr.op) {
    case UnaryOperator::Plus:
      return operand;
    case UnaryOperator::Minus:
      return quarn::NegRealOp::create(builder, loc, operand);
    // Logical negation leaves the real domain: the operand is tested for truth first and the
    // resulting bit is inverted.
    case UnaryOperator::LogicalNot: {
      mlir::Value boolean = context.convertToBool(operand);
      if (!boolean)
        return {};
      return quarn::NotOp::create(builder, loc, boolean);
    }
    case UnaryOperator::Preincrement:
    case UnaryOperator::Predecrement:
    case UnaryOperator::Postincrement:
    case UnaryOperator::Postdecrement:
      return createRealIncrement(operand, isIncrement(expr.op),
                                 isPostfix(expr.op));
    default:
      mlir::emitError(loc) << "Unary operator " << slang::ast::toString(expr.op)
                           << " not supported with real values!\n";
      return {};
    }
  }

  mlir::Value visit(const slang::ast::UnaryExpression &expr) {
    using slang::ast::UnaryOperator;
    // Real operands have ops of their own and cannot be flattened to bits, so they leave before
    // anything is converted.
    if (isFloatingType(*expr.operand().type))
      return visitRealUOp(expr);
    // The step operators store into their operand, so they take a reference, and createIncrement
    // does the read.
    mlir::Value operand = isIncrementOrDecrement(expr.op)
                              ? context.convertLvalueExpression(expr.operand())
                              : context.convertRvalueExpression(expr.operand());
    if (!operand)
      return {};
    switch (expr.op) {
    case UnaryOperator::Plus:
      // Unary plus changes no bits, but its result is still flattened, so that it has the same
      // kind of type as the other operators give.
      return context.convertToSimpleBitVector(operand);
    case UnaryOperator::Minus:
      if (mlir::Value value = context.convertToSimpleBitVector(operand))
        return quarn::NegOp::create(builder, loc, value);
      return {};
    case UnaryOperator::BitwiseNot:
      if (mlir::Value value = context.convertToSimpleBitVector(operand))
        return quarn::NotOp::create(builder, loc, value);
      return {};
    case UnaryOperator::BitwiseAnd:
      return createReduction<quarn::ReduceAndOp>(operand, false);
    case UnaryOperator::BitwiseOr:
      return createReduction<quarn::ReduceOrOp>(operand, false);
    case UnaryOperator::BitwiseXor:
      return createReduction<quarn::ReduceXorOp>(operand, false);
    case UnaryOperator::BitwiseNand:
      return createReduction<quarn::ReduceAndOp>(operand, true);
    case UnaryOperator::BitwiseNor:
      return createReduction<quarn::ReduceOrOp>(operand, true);
    case UnaryOperator::BitwiseXnor:
      return createReduction<quarn::ReduceXorOp>(operand, true);
    case UnaryOperator::LogicalNot:
      if (mlir::Value value = context.convertToBool(operand))
        return quarn::NotOp::create(builder, loc, value);
      return {};
    case UnaryOperator::Preincrement:
    case UnaryOperator::Predecrement:
    case UnaryOperator::Postincrement:
    case UnaryOperator::Postdecrement:
      return createIncrement(operand, isIncrement(expr.op), isPostfix(expr.op));
    }
    mlir::emitError(loc) << "unsupported unary operator";
    return {};
  }

  mlir::Value buildLogicalBOp(slang::ast::BinaryOperator op, mlir::Value lhs,
                              mlir::Value rhs,
                              std::optional<quarn::Domain> domain) {
    using slang::ast::BinaryOperator;
    // With a domain given, both bits are forced into it, so the ops below see operands of one
    // type. Without one, convertToBool chooses. Both operands have been converted before this
    // call, so the right one is evaluated whatever the left one holds.
    lhs = domain ? context.convertToBool(lhs, *domain)
                 : context.convertToBool(lhs);
    rhs = domain ? context.convertToBool(rhs, *domain)
                 : context.convertToBool(rhs);
    if (!lhs || !rhs)
      return {};
    switch (op) {
    case BinaryOperator::LogicalAnd:
      return quarn::AndOp::create(builder, loc, lhs, rhs);
    case BinaryOperator::LogicalOr:
      return quarn::OrOp::create(builder, loc, lhs, rhs);
    // `a -> b` is built as !a | b: it is false just for a = 1 and b = 0.
    case BinaryOperator::LogicalImplication: {
      mlir::Value notLhs = quarn::NotOp::create(builder, loc, lhs);
      return quarn::OrOp::create(builder, loc, notLhs, rhs);
    }
    // `a <-> b` is built as (a & b) | (!a & !b): 1 and 1 or 0 and 0 give 1, mixed operands give 0.
    case BinaryOperator::LogicalEquivalence: {
      mlir::Value notLhs = quarn::NotOp::create(builder, loc, lhs);
      mlir::Value notRhs = quarn::NotOp::create(builder, loc, rhs);
      mlir::Value both = quarn::AndOp::create(builder, loc, lhs, rhs);
      mlir::Value neither = quarn::AndOp::create(builder, loc, notLhs, notRhs);
      return quarn::OrOp::create(builder, loc, both, neither);
    }
    default:
      llvm_unreachable("not a logical operator");
    }
  }

  static bool isLogicalOperator(slang::ast::BinaryOperator op) {
    using slang::ast::BinaryOperator;
    return op == BinaryOperator::LogicalAnd ||
           op == BinaryOperator::LogicalOr ||
           op == BinaryOperator::LogicalImplication ||
           op == BinaryOperator::LogicalEquivalence;
  }

  mlir::Value visitRealBOp(const slang::ast::BinaryExpression &expr) {
    using slang::ast::BinaryOperator;
    mlir::Value lhs = convertAsValue(expr.left());
    if (!lhs)
      return {};
    mlir::Value rhs = convertAsValue(expr.right());
    if (!rhs)
      return {};
    // One time operand takes both sides to 64-bit reals, so that a time combined with a real meets
    // it in one type. The null check follows both conversions.
    if (llvm::isa<quarn::TimeType>(lhs.getType()) ||
        llvm::isa<quarn::TimeType>(rhs.getType())) {
      lhs = context.materializeConversion(getReal64(), lhs, false, loc);
      rhs = context.materializeConversion(getReal64(), rhs, false, loc);
      if (!lhs || !rhs)
        return {};
    }
    // Logical operators test each real for truth and then work on bits, so they are split off
    // before the switch over the arithmetic and comparison ops.
    if (isLogicalOperator(expr.op))
      return buildLogicalBOp(expr.op, lhs, rhs, std::nullopt);
    switch (expr.op) {
    case BinaryOperator::Add:
      return quarn::AddRealOp::create(builder, loc, lhs, rhs);
    case BinaryOperator::Subtract:
      return quarn::SubRealOp::create(builder, loc, lhs, rhs);
    case BinaryOperator::Multiply:
      return quarn::MulRealOp::create(builder, loc, lhs, rhs);
    case BinaryOperator::Divide:
      return quarn::DivRealOp::create(builder, loc, lhs, rhs);
    case BinaryOperator::Power:
      return quarn::PowRealOp::create(builder, loc, lhs, rhs);
    case BinaryOperator::Equality:
      return quarn::EqRealOp::create(builder, loc, lhs, rhs);
    case BinaryOperator::Inequality:
      return quarn::NeRealOp::create(builder, loc, lhs, rhs);
    case BinaryOperator::GreaterThanEqual:
      return quarn::FgeOp::create(builder, loc, lhs, rhs);
    case BinaryOperator::GreaterThan:
      return quarn::FgtOp::create(builder, loc, lhs, rhs);
    case BinaryOperator::LessThanEqual:
      return quarn::FleOp::create(builder, loc, lhs, rhs);
    case BinaryOperator::LessThan:
      return quarn::FltOp::create(builder, loc, lhs, rhs);
    default:
      mlir::emitError(loc) << "Binary operator "
                           << slang::ast::toString(expr.op)
                           << " not supported with real valued operands!\n";
      return {};
    }
  }

  mlir::Value visitHandleBOp(const slang::ast::BinaryExpression &expr) {
    using slang::ast::BinaryOperator;
    // The operands are compared as handles, without being flattened to bits, so this path supports
    // the four equality operators and reports all others.
    mlir::Value lhs = convertAsValue(expr.left());
    if (!lhs)
      return {};
    mlir::Value rhs = convertAsValue(expr.right());
    if (!rhs)
      return {};
    switch (expr.op) {
    case BinaryOperator::Equality:
      return quarn::HandleEqOp::create(builder, loc, lhs, rhs);
    case BinaryOperator::Inequality:
      return quarn::HandleNeOp::create(builder, loc, lhs, rhs);
    case BinaryOperator::CaseEquality:
      return quarn::HandleCaseEqOp::create(builder, loc, lhs, rhs);
    case BinaryOperator::CaseInequality:
      return quarn::HandleCaseNeOp::create(builder, loc, lhs, rhs);
    default:
      mlir::emitError(loc) << "Binary operator "
                           << slang::ast::toString(expr.op)
                           << " not supported with class handle valued "
                              "operands!\n";
      return {};
    }
  }

  /// An equality or inequality of two values, by the kind of the left one.
  mlir::Value createEquality(mlir::Value lhs, mlir::Value rhs, bool isEqual) {
    // Only the left type is examined, relying on the front end to have given both sides matching
    // types. Arrays, strings and queues need whole-value comparisons; everything else is compared
    // as bits.
    mlir::Type type = lhs.getType();
    auto arrayPredicate =
        isEqual ? quarn::UArrayCmpPredicate::eq : quarn::UArrayCmpPredicate::ne;
    if (llvm::isa<quarn::UnpackedArrayType>(type))
      return quarn::UArrayCmpOp::create(builder, loc, arrayPredicate, lhs, rhs);
    if (llvm::isa<quarn::StringType>(type))
      return quarn::StringCmpOp::create(builder, loc,
                                        isEqual ? quarn::StringCmpPredicate::eq
                                                : quarn::StringCmpPredicate::ne,
                                        lhs, rhs);
    if (llvm::isa<quarn::QueueType>(type))
      return quarn::QueueCmpOp::create(builder, loc, arrayPredicate, lhs, rhs);
    if (isEqual)
      return createBinary<quarn::EqOp>(lhs, rhs);
    return createBinary<quarn::NeOp>(lhs, rhs);
  }

  /// A relational comparison: signed when the left operand's slang type is,
  /// a string comparison for string operands, unsigned otherwise.
  template <typename SignedOp, typename UnsignedOp>
  mlir::Value createRelation(const slang::ast::BinaryExpression &expr,
                             mlir::Value lhs, mlir::Value rhs,
                             quarn::StringCmpPredicate stringPredicate) {
    // The operand's sign matters, not the result's, because the result of a comparison is a single
    // unsigned bit. With 8 bits, -1 < 1 holds signed, but as unsigned 255 < 1 it does not.
    if (expr.left().type->isSigned())
      return createBinary<SignedOp>(lhs, rhs);
    if (llvm::isa<quarn::StringType>(lhs.getType()))
      return quarn::StringCmpOp::create(builder, loc, stringPredicate, lhs,
                                        rhs);
    return createBinary<UnsignedOp>(lhs, rhs);
  }

  mlir::Value visit(const slang::ast::BinaryExpression &expr) {
    using slang::ast::BinaryOperator;
    const slang::ast::Type &leftType = *expr.left().type;
    const slang::ast::Type &rightType = *expr.right().type;
    // One floating operand is enough to make the whole operation real. This test and the handle
    // test below come before the operands are converted, because those paths convert them in their
    // own way.
    if (isFloatingType(leftType) || isFloatingType(rightType))
      return visitRealBOp(expr);
    auto isHandle = [](const slang::ast::Type &type) {
      const slang::ast::Type &canonical = type.getCanonicalType();
      return canonical.isClass() || canonical.isCHandle();
    };
    // One handle side suffices, so a comparison with `null` comes here too.
    if (isHandle(leftType) || isHandle(rightType))
      return visitHandleBOp(expr);

    mlir::Value lhs = context.convertRvalueExpression(expr.left());
    if (!lhs)
      return {};
    mlir::Value rhs = context.convertRvalueExpression(expr.right());
    if (!rhs)
      return {};

    // Division, modulus, power and arithmetic right shift follow the sign of the whole expression.
    // With 8 bits, -7 / 2 is -3 when signed, while the same bits read unsigned give 249 / 2 = 124.
    bool resultSigned = expr.type->isSigned();
    switch (expr.op) {
    case BinaryOperator::Add:
      return createBinary<quarn::AddOp>(lhs, rhs);
    case BinaryOperator::Subtract:
      return createBinary<quarn::SubOp>(lhs, rhs);
    case BinaryOperator::Multiply:
      return createBinary<quarn::MulOp>(lhs, rhs);
    case BinaryOperator::Divide:
      if (resultSigned)
        return createBinary<quarn::DivSOp>(lhs, rhs);
      return createBinary<quarn::DivUOp>(lhs, rhs);
    case BinaryOperator::Mod:
      if (resultSigned)
        return createBinary<quarn::ModSOp>(lhs, rhs);
      return createBinary<quarn::ModUOp>(lhs, rhs);
    case BinaryOperator::BinaryAnd:
      return createBinary<quarn::AndOp>(lhs, rhs);
    case BinaryOperator::BinaryOr:
      return createBinary<quarn::OrOp>(lhs, rhs);
    case BinaryOperator::BinaryXor:
      return createBinary<quarn::XorOp>(lhs, rhs);
    case BinaryOperator::BinaryXnor:
      // There is no separate op for XNOR: the XOR is built and inverted, with the check in between
      // because flattening an operand may fail.
      if (mlir::Value value = createBinary<quarn::XorOp>(lhs, rhs))
        return quarn::NotOp::create(builder, loc, value);
      return {};
    case BinaryOperator::Equality:
      return createEquality(lhs, rhs, /*isEqual=*/true);
    case BinaryOperator::Inequality:
      return createEquality(lhs, rhs, /*isEqual=*/false);
    case BinaryOperator::CaseEquality:
      return createBinary<quarn::CaseEqOp>(lhs, rhs);
    case BinaryOperator::CaseInequality:
      return createBinary<quarn::CaseNeOp>(lhs, rhs);
    case BinaryOperator::GreaterThanEqual:
      return createRelation<quarn::SgeOp, quarn::UgeOp>(
          expr, lhs, rhs, quarn::StringCmpPredicate::ge);
    case BinaryOperator::GreaterThan:
      return createRelation<quarn::SgtOp, quarn::UgtOp>(
          expr, lhs, rhs, quarn::StringCmpPredicate::gt);
    case BinaryOperator::LessThanEqual:
      return createRelation<quarn::SleOp, quarn::UleOp>(
          expr, lhs, rhs, quarn::StringCmpPredicate::le);
    case BinaryOperator::LessThan:
      return createRelation<quarn::SltOp, quarn::UltOp>(
          expr, lhs, rhs, quarn::StringCmpPredicate::lt);
    case BinaryOperator::WildcardEquality:
      return createBinary<quarn::WildcardEqOp>(lhs, rhs);
    case BinaryOperator::WildcardInequality:
      return createBinary<quarn::WildcardNeOp>(lhs, rhs);
    case BinaryOperator::LogicalAnd:
    case BinaryOperator::LogicalOr:
    case BinaryOperator::LogicalImplication:
    case BinaryOperator::LogicalEquivalence: {
      // A four-state type on either side or on the result makes both truth values four-valued.
      // Deciding it once for both keeps a two-state and a four-state operand from meeting in one
      // op with different domains.
      bool fourState = expr.type->isFourState() || leftType.isFourState() ||
                       rightType.isFourState();
      return buildLogicalBOp(expr.op, lhs, rhs,
                             fourState ? quarn::Domain::FourValued
                                       : quarn::Domain::TwoValued);
    }
    // Both left shifts fill with zeros from the right, so they share one op.
    case BinaryOperator::LogicalShiftLeft:
    case BinaryOperator::ArithmeticShiftLeft:
      return createBinary<quarn::ShlOp>(lhs, rhs);
    case BinaryOperator::LogicalShiftRight:
      return createBinary<quarn::ShrOp>(lhs, rhs);
    // The sign is copied in only if the expression is signed: 4'b1000 >>> 1 gives 4'b1100 when
    // signed and 4'b0100 when unsigned.
    case BinaryOperator::ArithmeticShiftRight: {
      lhs = context.convertToSimpleBitVector(lhs);
      rhs = context.convertToSimpleBitVector(rhs);
      if (!lhs || !rhs)
        return {};
      if (resultSigned)
        return quarn::AShrOp::create(builder, loc, lhs, rhs);
      return quarn::ShrOp::create(builder, loc, lhs, rhs);
    }
    case BinaryOperator::Power: {
      // The exponent may have a type of its own, so it is brought to the type of the base before
      // the op is built, with the exponent's own signedness.
      rhs = context.materializeConversion(lhs.getType(), rhs,
                                          rightType.isSigned(), rhs.getLoc());
      if (!rhs)
        return {};
      if (resultSigned)
        return createBinary<quarn::PowSOp>(lhs, rhs);
      return createBinary<quarn::PowUOp>(lhs, rhs);
    }
    }
    mlir::emitError(loc) << "unsupported binary operator";
    return {};
  }

  //===------------------------------------------------------------------===//
  // Compound value expressions
  //===------------------------------------------------------------------===//

  mlir::Value visit(const slang::ast::ConditionalExpression &expr) {
    mlir::Type type = context.convertType(*expr.type);
    if (expr.conditions.size() > 1) {
      mlir::emitError(loc)
          << "unsupported conditional expression with more than one condition";
      return {};
    }
    // A condition with `matches` carries a pattern. Neither this nor a chain of conditions is
    // converted, so both are turned down before any op is created.
    if (expr.conditions.front().pattern) {
      mlir::emitError(loc) << "unsupported conditional expression with pattern";
      return {};
    }
    mlir::Value condition = context.convertToBool(
        context.convertRvalueExpression(expr.condition()));
    if (!condition || !type)
      return {};
    // Each arm gets a region of its own, so reads and assignments made while converting an arm sit
    // in that arm instead of running ahead of the choice.
    auto conditional =
        quarn::ConditionalOp::create(builder, loc, type, condition);
    mlir::Block &trueBlock = conditional.getTrueRegion().emplaceBlock();
    mlir::Block &falseBlock = conditional.getFalseRegion().emplaceBlock();
    // Puts the builder back behind the conditional on every way out, the failing ones included.
    // Without it later ops would land inside an arm's block.
    InsertionGuard guard(builder);
    builder.setInsertionPointToEnd(&trueBlock);
    // Both arms are converted to the result type, so the two yields agree with each other and with
    // the op.
    mlir::Value trueValue = context.convertRvalueExpression(expr.left(), type);
    if (!trueValue)
      return {};
    quarn::YieldOp::create(builder, loc, trueValue);
    builder.setInsertionPointToEnd(&falseBlock);
    mlir::Value falseValue =
        context.convertRvalueExpression(expr.right(), type);
    if (!falseValue)
      return {};
    quarn::YieldOp::create(builder, loc, falseValue);
    return conditional.getResult();
  }

  mlir::Value visit(const slang::ast::InsideExpression &expr) {
    // The tested value is converted once, outside the loop, and shared by all the checks; its side
    // effects therefore happen once.
    mlir::Value value =
        context.convertToSimpleBitVector(convertAsValue(expr.left()));
    if (!value)
      return {};
    llvm::SmallVector<mlir::Value, 4> matches;
    for (const slang::ast::Expression *element : expr.rangeList()) {
      // Each check gives one bit: a range test for `[lo:hi]`, a wildcard match for a single value.
      mlir::Value match = context.convertInsideCheck(value, loc, *element);
      if (!match)
        return {};
      matches.push_back(match);
    }
    if (matches.empty()) {
      mlir::emitError(loc) << "'inside' expression without set elements";
      return {};
    }
    // Joined from the right: c0 | (c1 | (... | cn-1)).
    mlir::Value result = matches.back();
    for (mlir::Value match : llvm::reverse(llvm::ArrayRef(matches).drop_back()))
      result = quarn::OrOp::create(builder, loc, match, result);
    return result;
  }

  mlir::Value visit(const slang::ast::AssignmentExpression &expr) {
    // The target comes first, so its index expressions are evaluated ahead of the right-hand side.
    mlir::Value ref = convertFresh(expr.left(), /*asLvalue=*/true);
    if (!ref)
      return {};
    // The reference visitor returns a plain value for kinds that have no reference form. This
    // check turns such targets away before an assignment op is built on them.
    auto refType = llvm::dyn_cast<quarn::RefType>(ref.getType());
    if (!refType) {
      mlir::emitError(context.convertLocation(expr.left().sourceRange))
          << "expression of type " << ref.getType() << " cannot be assigned to";
      return {};
    }
    // While the right side is converted, its target is at the top of the stack, where conversions
    // in between can find it. Assignments nested in the right side push their own.
    context.lvalueStack.push_back(ref);
    mlir::Value value =
        context.convertRvalueExpression(expr.right(), refType.getNestedType());
    // Popped before the null check, so that a failed right side does not leave a stale entry
    // behind.
    context.lvalueStack.pop_back();
    if (!value)
      return {};

    const slang::ast::TimingControl *timing = expr.getTimingControl();
    mlir::Operation *assign = nullptr;
    if (!expr.isNonBlocking) {
      // The value has been computed by now, so in `a = #5 b` the variable `b` is sampled before
      // the wait and `a` is written after it.
      if (timing && llvm::failed(context.convertTimingControl(*timing)))
        return {};
      assign = quarn::BlockingAssignOp::create(builder, loc, ref, value);
    } else if (!timing) {
      assign = quarn::NonBlockingAssignOp::create(builder, loc, ref, value);
    } else if (timing->kind == slang::ast::TimingControlKind::Delay) {
      // A non-blocking assignment must not wait here: the delay becomes an operand of the op
      // instead of a timing control in the current flow.
      mlir::Value delay = context.convertRvalueExpression(
          timing->as<slang::ast::DelayControl>().expr,
          quarn::TimeType::get(getContext()));
      if (!delay)
        return {};
      assign = quarn::DelayedNonBlockingAssignOp::create(builder, loc, ref,
                                                         value, delay);
    } else {
      mlir::emitError(context.convertLocation(timing->sourceRange))
          << "unsupported non-blocking assignment timing control: "
          << slang::ast::toString(timing->kind);
      return {};
    }
    notifyAssign(assign);
    // An assignment is an expression as well; its value is the right side after conversion to the
    // target's type, which is what `a = b = c` hands on to `a`.
    return value;
  }

  mlir::Value visit(const slang::ast::StreamingConcatenationExpression &expr) {
    return convertStreamingValue(context, expr, loc);
  }

  mlir::Value visit(const slang::ast::ReplicationExpression &expr) {
    mlir::Type type = context.convertType(*expr.type);
    if (!type)
      return {};
    mlir::Value value = convertAsValue(expr.concat());
    if (!value)
      return {};
    // The op receives no count, as the result type implies it: `{3{2'b01}}` has a 6-bit type over
    // a 2-bit value.
    return quarn::ReplicateOp::create(builder, loc, type, value);
  }

  //===------------------------------------------------------------------===//
  // Assignment patterns
  //===------------------------------------------------------------------===//

  mlir::Value visit(const slang::ast::SimpleAssignmentPatternExpression &expr) {
    return visitAssignmentPattern(expr, 1);
  }

  mlir::Value
  visit(const slang::ast::StructuredAssignmentPatternExpression &expr) {
    return visitAssignmentPattern(expr, 1);
  }

  mlir::Value
  visit(const slang::ast::ReplicatedAssignmentPatternExpression &expr) {
    // A count that does not fit 32 signed bits or holds X or Z gives one
    // copy, as a count of 0 does.
    unsigned count = static_cast<unsigned>(std::max(
        getConstantInt32(context, expr.count()).value_or(0), int32_t(0)));
    return visitAssignmentPattern(expr, count);
  }

  /// One type for every element (null for none), or one per element.
  using ElementTypes = std::variant<mlir::Type, llvm::ArrayRef<mlir::Type>>;

  /// The pattern's element values, each converted to its element type when
  /// it has one, repeated `count` times.
  llvm::FailureOr<llvm::SmallVector<mlir::Value>>
  convertElements(const slang::ast::AssignmentPatternExpressionBase &expr,
                  ElementTypes types, unsigned count) {
    auto elements = expr.elements();
    // Null when `types` holds a single type. A list that is present but empty means that no
    // element types are known.
    auto *typeList = std::get_if<llvm::ArrayRef<mlir::Type>>(&types);
    // The length is compared with the elements as written, before they are repeated; an empty list
    // passes and leaves the elements unconverted.
    if (typeList && !typeList->empty() && typeList->size() != elements.size()) {
      mlir::emitError(loc) << "assignment pattern arity mismatch: expected "
                           << typeList->size() << " elements, got "
                           << elements.size();
      return llvm::failure();
    }
    llvm::SmallVector<mlir::Value> values;
    for (auto [index, element] : llvm::enumerate(elements)) {
      mlir::Value value = convertAsValue(*element);
      if (!value)
        return llvm::failure();
      mlir::Type type;
      if (auto *single = std::get_if<mlir::Type>(&types))
        type = *single;
      else if (!typeList->empty())
        type = (*typeList)[index];
      // A null type leaves the element as it came out of its own conversion. Otherwise the
      // element's signedness decides how it is extended.
      if (type) {
        value = context.materializeConversion(
            type, value, element->type->isSigned(),
            context.convertLocation(element->sourceRange));
        if (!value)
          return llvm::failure();
      }
      values.push_back(value);
    }
    // The elements are converted once; every copy reuses their values.
    size_t perCopy = values.size();
    // Starts at 1 because the first copy is already in the list: `'{2{a, b}}` with a count of 2
    // gives a, b, a, b.
    for (unsigned copy = 1; copy < count; ++copy)
      for (size_t i = 0; i < perCopy; ++i)
        values.push_back(values[i]);
    return values;
  }

  mlir::Value visitAssignmentPattern(
      const slang::ast::AssignmentPatternExpressionBase &expr, unsigned count) {
    mlir::Type type = context.convertType(*expr.type);
    if (!type)
      return {};

    // A packed vector is filled by concatenation, so the elements keep their own widths and no
    // element type is passed.
    if (auto intType = llvm::dyn_cast<quarn::IntType>(type)) {
      auto elements = convertElements(expr, mlir::Type(), count);
      if (llvm::failed(elements))
        return {};
      // The first element is the leftmost, most significant part, as is
      // the first operand of a concatenation.
      return quarn::ConcatOp::create(builder, loc, intType, *elements);
    }

    if (llvm::isa<quarn::StructType, quarn::UnpackedStructType>(type)) {
      llvm::ArrayRef<quarn::StructLikeMember> members =
          llvm::isa<quarn::StructType>(type)
              ? llvm::cast<quarn::StructType>(type).getMembers()
              : llvm::cast<quarn::UnpackedStructType>(type).getMembers();
      llvm::SmallVector<mlir::Type> memberTypes;
      // The types are filled in only when each member has an element of its own. For a replicated
      // pattern such as `'{2{a, b}}` on four members the list stays empty, and the elements go to
      // the op unconverted.
      if (expr.elements().size() == members.size())
        for (const quarn::StructLikeMember &member : members)
          memberTypes.push_back(member.type);
      auto elements =
          convertElements(expr, llvm::ArrayRef<mlir::Type>(memberTypes), count);
      if (llvm::failed(elements))
        return {};
      return quarn::StructCreateOp::create(builder, loc, type, *elements);
    }

    mlir::Type elementType;
    if (auto array = llvm::dyn_cast<quarn::ArrayType>(type))
      elementType = array.getElementType();
    else if (auto array = llvm::dyn_cast<quarn::UnpackedArrayType>(type))
      elementType = array.getElementType();
    else if (auto open = llvm::dyn_cast<quarn::OpenUnpackedArrayType>(type))
      elementType = open.getElementType();
    // Still null when the type is none of the three array forms; everything but vectors, structs
    // and these is reported here.
    if (!elementType) {
      mlir::emitError(loc) << "unsupported assignment pattern with type "
                           << type;
      return {};
    }
    // A single type serves every element, so the length check in convertElements does not apply.
    auto elements = convertElements(expr, elementType, count);
    if (llvm::failed(elements))
      return {};
    // A dynamic array takes the fixed-size array of the pattern's elements.
    if (llvm::isa<quarn::OpenUnpackedArrayType>(type))
      type = quarn::UnpackedArrayType::get(
          getContext(), elements->size(),
          llvm::cast<quarn::UnpackedType>(elementType));
    return quarn::ArrayCreateOp::create(builder, loc, type, *elements);
  }

  /// Kinds without a conversion of their own.
  mlir::Value visit(const slang::ast::Expression &expr) {
    // Overload resolution picks this one only for expression kinds that no other `visit` here or
    // in the base class accepts.
    mlir::emitError(loc) << "unsupported expression: "
                         << slang::ast::toString(expr.kind);
    return {};
  }
};

/// Builds a reference to the storage an expression names.
struct LvalueExprVisitor : ExprVisitor {
  // The base class overloads are brought in here for the same reason as in the value visitor:
  // otherwise a select on the left of an assignment would bind to the fallback below and be read.
  LvalueExprVisitor(Context &context, mlir::Location loc)
      : ExprVisitor(context, loc, /*isLvalue=*/true) {}
  using ExprVisitor::visit;

  mlir::Value visit(const slang::ast::NamedValueExpression &expr) {
    const slang::ast::ValueSymbol &symbol = expr.symbol;
    // The binding is returned unchanged, and it may be a plain value and no reference. The
    // assignment visitor checks for that itself.
    if (mlir::Value value = context.valueSymbols.lookup(&symbol))
      return value;
    if (auto global = context.globalVariables.lookup(&symbol))
      return quarn::GetGlobalVariableOp::create(builder, loc, global);
    if (const auto *property = symbol.as_if<slang::ast::ClassPropertySymbol>())
      return visitClassProperty(context, *property);
    // The same protocol as in the value visitor: a null reference with `failed` set ends the
    // search without a further message.
    bool failed = false;
    if (mlir::Value ref =
            materializeVirtualInterfaceMemberRef(expr, symbol, failed))
      return ref;
    if (failed)
      return {};
    auto diag = mlir::emitError(loc) << "unknown name `" << symbol.name << "`";
    diag.attachNote(context.convertLocation(symbol.location))
        << "no lvalue generated for " << slang::ast::toString(symbol.kind);
    return {};
  }

  mlir::Value visit(const slang::ast::HierarchicalValueExpression &expr) {
    const slang::ast::ValueSymbol &symbol = expr.symbol;
    if (mlir::Value value = lookupHierarchicalValue(context, expr))
      return value;
    // Globals are tried after the hierarchical tables, for targets that have storage at the top
    // level and no entry in this body.
    if (auto global = context.globalVariables.lookup(&symbol))
      return quarn::GetGlobalVariableOp::create(builder, loc, global);
    auto diag = mlir::emitError(loc)
                << "unknown hierarchical name `" << symbol.name << "`";
    diag.attachNote(context.convertLocation(symbol.location))
        << "no lvalue generated for " << slang::ast::toString(symbol.kind);
    return {};
  }

  mlir::Value visit(const slang::ast::StreamingConcatenationExpression &expr) {
    return convertStreamingReference(context, expr, loc);
  }

  /// Kinds without a reference form yield their value.
  mlir::Value visit(const slang::ast::Expression &expr) {
    // This goes to a value visitor, whose own fallback reports an error, so the two cannot call
    // each other without end. Callers that need storage have to check for a reference type.
    return convertAsValue(expr);
  }
};

mlir::Value ExprVisitor::convertFresh(const slang::ast::Expression &expr,
                                      bool asLvalue) {
  // The location is taken from the operand's own source range, and a temporary visitor is built
  // for this one dispatch, so nothing but the shared context carries over between operands.
  mlir::Location exprLoc = context.convertLocation(expr.sourceRange);
  if (asLvalue)
    return expr.visitExpression(LvalueExprVisitor(context, exprLoc));
  return expr.visitExpression(RvalueExprVisitor(context, exprLoc));
}

} // namespace

mlir::Value Context::convertRvalueExpression(const slang::ast::Expression &expr,
                                             mlir::Type requiredType) {
  mlir::Location loc = convertLocation(expr.sourceRange);
  mlir::Value value = expr.visitExpression(RvalueExprVisitor(*this, loc));
  // Without a required type the value keeps the type it was built with. Otherwise it is converted
  // with the signedness of the expression itself, so a signed source is extended by its sign
  // whatever the target.
  if (value && requiredType)
    value =
        materializeConversion(requiredType, value, expr.type->isSigned(), loc);
  return value;
}

mlir::Value
Context::convertLvalueExpression(const slang::ast::Expression &expr) {
  mlir::Location loc = convertLocation(expr.sourceRange);
  return expr.visitExpression(LvalueExprVisitor(*this, loc));
}

slang::ConstantValue
Context::evaluateConstant(const slang::ast::Expression &expr) {
  // Each call uses a new evaluation context, and what it collects about a failed evaluation is
  // dropped with it. Trying to fold a run-time expression is therefore silent and gives an empty
  // constant. Cached results stay with the expression tree and spare a later evaluation.
  slang::ast::EvalContext evalContext(
      compilation, slang::ast::EvalFlags::CacheResults |
                       slang::ast::EvalFlags::SpecparamsAllowed);
  return expr.eval(evalContext);
}

std::optional<std::pair<const slang::ast::InstanceSymbol *, mlir::StringAttr>>
Context::buildHierValueKey(
    const slang::ast::HierarchicalValueExpression &expr) {
  // The key is the first instance on the path plus the dotted rest below it. A path through
  // instances `a`, `b` and `c` to the target `sig` gives (a, "b.c.sig"); with `a` alone the name
  // is just "sig".
  const slang::ast::InstanceSymbol *first = nullptr;
  llvm::SmallString<64> name;
  for (const auto &element : expr.ref.path) {
    // The target may be the last path element itself. It is skipped because its name is appended
    // after the loop and must not appear twice.
    if (element.symbol == &expr.symbol)
      continue;
    // Scopes that are not instances, such as generate blocks, leave no trace in the name. Whoever
    // fills the table must build names in the same way, or the lookup misses.
    const auto *instance = element.symbol->as_if<slang::ast::InstanceSymbol>();
    if (!instance)
      continue;
    if (!first) {
      first = instance;
      continue;
    }
    name += instance->name;
    name += ".";
  }
  // A path without an instance has nothing to hang a key on, so callers have to fall back to
  // looking up the symbol.
  if (!first)
    return std::nullopt;
  name += expr.symbol.name;
  return std::make_pair(first, builder.getStringAttr(name));
}

mlir::Value Context::convertInsideCheck(mlir::Value value, mlir::Location loc,
                                        const slang::ast::Expression &element) {
  // Elements are converted as plain values without a required type and then flattened, since the
  // comparisons below work on bit vectors.
  auto convertBitVector = [&](const slang::ast::Expression &expr) {
    return convertToSimpleBitVector(expr.visitExpression(
        RvalueExprVisitor(*this, convertLocation(expr.sourceRange))));
  };
  if (auto *range = element.as_if<slang::ast::ValueRangeExpression>()) {
    mlir::Value lower = convertBitVector(range->left());
    mlir::Value upper = convertBitVector(range->right());
    if (!value || !lower || !upper)
      return {};
    // Both ends belong to the range: 5 lies in [3:7] because 5 >= 3 and 5 <= 7. Each comparison
    // takes its sign from the bound it uses, not from the tested value.
    mlir::Value aboveLower =
        range->left().type->isSigned()
            ? quarn::SgeOp::create(builder, loc, value, lower).getResult()
            : quarn::UgeOp::create(builder, loc, value, lower).getResult();
    mlir::Value belowUpper =
        range->right().type->isSigned()
            ? quarn::SleOp::create(builder, loc, value, upper).getResult()
            : quarn::UleOp::create(builder, loc, value, upper).getResult();
    return quarn::AndOp::create(builder, loc, aboveLower, belowUpper);
  }
  const slang::ast::Type &type = *element.type;
  if (type.isIntegral()) {
    mlir::Value converted = convertBitVector(element);
    if (!value || !converted)
      return {};
    return quarn::WildcardEqOp::create(builder, loc, value, converted);
  }
  if (type.isUnpackedArray()) {
    mlir::emitError(loc)
        << "unpacked arrays in 'inside' expressions not supported";
    return {};
  }
  mlir::emitError(loc)
      << "only simple bit vectors supported in 'inside' expressions";
  return {};
}
