//===- ImplicitConversions.cpp - Conversions between quarn types ----------===//
//
// Turns a value into a value of another quarn type: resizing and domain
// changes of bit vectors, reals, strings, queues, class upcasts and times.
// A time value holds femtoseconds; a number made from it holds units of the
// current time scale, so every conversion between the two scales.
//
//===----------------------------------------------------------------------===//

#include "ImportVerilogInternals.h"

#include "mlir/IR/Diagnostics.h"

using namespace orvix;
using namespace orvix::ImportVerilog;

// Builds the operations that turn a value of one quarn type into another, with
// materializeConversion as the hub. It tries its cases from top to bottom and yields the value in
// the target type, or null when a case fails. Packed values travel through a flat bit vector:
// flattened, resized, moved to the target's domain and packed again. Conversions between times and
// numbers scale by the factor computed here, read from currentTimeScale at the moment of the call,
// so that field must be set beforehand. The boolean and bit vector helpers rest on the hub, and
// the class lookups climb the chain of base classes.
uint64_t ImportVerilog::getFemtosecondsPerUnit(const Context &context) {
  const slang::TimeScaleValue &base = context.currentTimeScale.base;
  return slang::getFemtosecondsPerUnit(base.unit) *
         static_cast<uint64_t>(base.magnitude);
}

namespace {

quarn::IntType getSimpleBitVector(mlir::Type type) {
  if (auto packed = llvm::dyn_cast<quarn::PackedType>(type))
    return packed.getSimpleBitVector();
  return {};
}

bool containsTimeType(mlir::Type type) {
  auto packed = llvm::dyn_cast<quarn::PackedType>(type);
  return packed && packed.containsTimeType();
}

quarn::IntType getTwoValued(quarn::IntType type) {
  return quarn::IntType::get(type.getContext(), type.getWidth(),
                             quarn::Domain::TwoValued);
}

mlir::Value materializeRealConstant(mlir::OpBuilder &builder,
                                    mlir::Location loc, quarn::RealType type,
                                    double value) {
  return quarn::ConstantRealOp::create(builder, loc, type, value);
}

/// A packed value as its simple bit vector; a time becomes its whole units.
mlir::Value materializePackedToSBVConversion(Context &context,
                                             mlir::Value value,
                                             mlir::Location loc,
                                             bool allowFailure) {
  mlir::OpBuilder &builder = context.builder;
  mlir::Type type = value.getType();
  if (llvm::isa<quarn::IntType>(type))
    return value;
  quarn::IntType sbv = getSimpleBitVector(type);
  if (llvm::isa<quarn::TimeType>(type)) {
    mlir::Value fs = builder.createOrFold<quarn::TimeToLogicOp>(loc, value);
    mlir::Value perUnit = builder.createOrFold<quarn::ConstantOp>(
        loc, sbv, static_cast<int64_t>(getFemtosecondsPerUnit(context)),
        /*isSigned=*/true);
    // Unsigned division drops any part of a unit: with a 10 ns unit, 25,000,000 fs / 10,000,000
    // gives 2. materializeConversion resizes only afterwards, so a narrow target loses high bits
    // of the unit count and not of the femtoseconds.
    return builder.createOrFold<quarn::DivUOp>(loc, fs, perUnit);
  }
  // A plain time has returned above, so this catches aggregates with a time inside. Flattening one
  // would expose raw femtoseconds next to ordinary bits with no scaling.
  if (containsTimeType(type)) {
    if (!allowFailure)
      mlir::emitError(loc) << "unsupported conversion: " << type
                           << " cannot be converted to " << sbv
                           << "; contains a time type";
    return {};
  }
  return builder.createOrFold<quarn::PackedToSBVOp>(loc, value);
}

/// A handle converted to one of its base classes.
mlir::Value maybeUpcastHandle(Context &context, mlir::Value value,
                              quarn::ClassHandleType target) {
  auto derived = llvm::cast<quarn::ClassHandleType>(value.getType());
  if (derived == target)
    return value;
  // Only the direction from derived to base is accepted; a handle to a base class fails here even
  // if the object behind it may be of the target class.
  if (context.isClassDerivedFrom(derived, target))
    return quarn::ClassUpcastOp::create(context.builder, value.getLoc(), target,
                                        value);
  mlir::emitError(value.getLoc())
      << "receiver class " << derived.getClassSym()
      << " is not the same as, or derived from, expected base class "
      << target.getClassSym().getRootReference().getValue();
  return {};
}

} // namespace

// isSigned describes the source number and matters only where bits are added or a real is made. A
// null result means that no conversion was built, so callers must test for it.
mlir::Value Context::materializeConversion(mlir::Type type, mlir::Value value,
                                           bool isSigned, mlir::Location loc,
                                           bool allowFailure) {
  mlir::Type sourceType = value.getType();
  if (sourceType == type)
    return value;

  quarn::IntType sourceSBV = getSimpleBitVector(sourceType);
  quarn::IntType targetSBV = getSimpleBitVector(type);

  // Between packed types: resize, change the domain, repack.
  if (sourceSBV && targetSBV) {
    value = materializePackedToSBVConversion(*this, value, loc, allowFailure);
    if (!value)
      return {};
    auto current = llvm::cast<quarn::IntType>(value.getType());
    // The resize keeps the source's domain, and the domain changes in a step of its own below.
    // Widening 8-bit 0xF0 to 16 bits gives 0xFFF0 when signed and 0x00F0 when not; narrowing keeps
    // the low bits.
    auto resized = quarn::IntType::get(getContext(), targetSBV.getWidth(),
                                       current.getDomain());
    if (targetSBV.getWidth() < current.getWidth())
      value = builder.createOrFold<quarn::TruncOp>(loc, resized, value);
    else if (targetSBV.getWidth() > current.getWidth())
      value = isSigned
                  ? builder.createOrFold<quarn::SExtOp>(loc, resized, value)
                  : builder.createOrFold<quarn::ZExtOp>(loc, resized, value);
    if (targetSBV.getDomain() != current.getDomain())
      value = targetSBV.getDomain() == quarn::Domain::TwoValued
                  ? builder.createOrFold<quarn::LogicToIntOp>(loc, value)
                  : builder.createOrFold<quarn::IntToLogicOp>(loc, value);
    if (value.getType() == type)
      return value;
    if (llvm::isa<quarn::TimeType>(type) && value.getType() == targetSBV) {
      mlir::Value perUnit = builder.createOrFold<quarn::ConstantOp>(
          loc, targetSBV, static_cast<int64_t>(getFemtosecondsPerUnit(*this)),
          /*isSigned=*/true);
      // An integer counts units, so it is multiplied up to femtoseconds: 3 at a 10 ns unit becomes
      // 30,000,000 fs.
      mlir::Value fs = builder.createOrFold<quarn::MulOp>(loc, value, perUnit);
      return builder.createOrFold<quarn::LogicToTimeOp>(loc, fs);
    }
    // Packing the bits as they are would put unscaled numbers into the time fields, so such
    // targets are refused. allowFailure silences the message, not the null result.
    if (containsTimeType(type)) {
      if (!allowFailure)
        mlir::emitError(loc)
            << "unsupported conversion: " << value.getType()
            << " cannot be converted to " << type << "; contains a time type";
      return {};
    }
    return builder.createOrFold<quarn::SBVToPackedOp>(loc, type, value);
  }

  if (llvm::isa<quarn::StringType>(type) &&
      llvm::isa<quarn::FormatStringType>(sourceType))
    return builder.createOrFold<quarn::FormatStringToStringOp>(loc, value);
  if (llvm::isa<quarn::FormatStringType>(type) &&
      llvm::isa<quarn::StringType>(sourceType))
    return builder.createOrFold<quarn::FormatStringOp>(loc, value);

  // Both queue cases require identical element types; any other source runs on to the generic
  // fallback at the end.
  if (auto targetQueue = llvm::dyn_cast<quarn::QueueType>(type)) {
    if (auto sourceQueue = llvm::dyn_cast<quarn::QueueType>(sourceType))
      if (sourceQueue.getElementType() == targetQueue.getElementType())
        return builder.createOrFold<quarn::QueueResizeOp>(loc, type, value);
    if (auto array = llvm::dyn_cast<quarn::UnpackedArrayType>(sourceType))
      if (array.getElementType() == targetQueue.getElementType())
        return builder.createOrFold<quarn::QueueFromUnpackedArrayOp>(loc, type,
                                                                     value);
  }

  // A time target takes its real source in units below, not as an integer.
  if (targetSBV && !llvm::isa<quarn::TimeType>(type) &&
      llvm::isa<quarn::RealType>(sourceType)) {
    // The integer is made two-valued and already at the target's width, so the call that follows
    // has only the domain to change or the bits to repack, and its sign flag has no effect.
    mlir::Value integer = builder.createOrFold<quarn::RealToIntOp>(
        loc, getTwoValued(targetSBV), value);
    return materializeConversion(type, integer, /*isSigned=*/true, loc,
                                 allowFailure);
  }

  if (auto realType = llvm::dyn_cast<quarn::RealType>(type)) {
    if (auto intType = llvm::dyn_cast<quarn::IntType>(sourceType)) {
      // The operations that make a real are fed two-valued integers, so a four-valued source
      // changes its domain first. The width stays the same, so the true passed for the sign
      // changes nothing.
      if (intType.getDomain() == quarn::Domain::FourValued)
        value = materializeConversion(getTwoValued(intType), value,
                                      /*isSigned=*/true, loc);
      if (!value)
        return {};
      if (isSigned)
        return builder.createOrFold<quarn::SIntToRealOp>(loc, type, value);
      return builder.createOrFold<quarn::UIntToRealOp>(loc, type, value);
    }
    if (llvm::isa<quarn::TimeType>(sourceType)) {
      // The division happens in reals, unlike the integer path, so a fraction of a unit survives:
      // 25,000,000 fs at a 10 ns unit gives 2.5.
      mlir::Value fs = quarn::TimeToLogicOp::create(builder, loc, value);
      fs = quarn::LogicToIntOp::create(builder, loc, fs);
      mlir::Value real = quarn::UIntToRealOp::create(builder, loc, type, fs);
      mlir::Value perUnit = materializeRealConstant(
          builder, loc, realType,
          static_cast<double>(getFemtosecondsPerUnit(*this)));
      return quarn::DivRealOp::create(builder, loc, real, perUnit);
    }
    if (llvm::isa<quarn::RealType>(sourceType))
      return builder.createOrFold<quarn::ConvertRealOp>(loc, type, value);
  }

  if (llvm::isa<quarn::TimeType>(type)) {
    if (auto realType = llvm::dyn_cast<quarn::RealType>(sourceType)) {
      mlir::Value perUnit = materializeRealConstant(
          builder, loc, realType,
          static_cast<double>(getFemtosecondsPerUnit(*this)));
      // Scaling comes before the step to an integer; the other way round, 2.5 units of 10 ns would
      // lose their half instead of giving 25,000,000 fs.
      mlir::Value fs =
          builder.createOrFold<quarn::MulRealOp>(loc, value, perUnit);
      mlir::Value integer = quarn::RealToIntOp::create(
          builder, loc,
          quarn::IntType::get(getContext(), 64, quarn::Domain::TwoValued), fs);
      integer = quarn::IntToLogicOp::create(builder, loc, integer);
      return quarn::LogicToTimeOp::create(builder, loc, integer);
    }
  }

  if (llvm::isa<quarn::StringType>(type)) {
    if (auto intType = llvm::dyn_cast<quarn::IntType>(sourceType)) {
      if (intType.getDomain() == quarn::Domain::FourValued)
        value = quarn::LogicToIntOp::create(builder, loc, value);
      return quarn::IntToStringOp::create(builder, loc, value);
    }
  }

  if (auto intType = llvm::dyn_cast<quarn::IntType>(type)) {
    if (llvm::isa<quarn::StringType>(sourceType)) {
      mlir::Value integer = quarn::StringToIntOp::create(
          builder, loc, getTwoValued(intType), value);
      if (intType.getDomain() == quarn::Domain::FourValued)
        integer = quarn::IntToLogicOp::create(builder, loc, integer);
      return integer;
    }
  }

  if (llvm::isa<quarn::FormatStringType>(type)) {
    mlir::Value string = materializeConversion(
        quarn::StringType::get(getContext()), value, isSigned, loc);
    if (!string)
      return {};
    return quarn::FormatStringOp::create(builder, loc, string);
  }

  if (auto targetHandle = llvm::dyn_cast<quarn::ClassHandleType>(type))
    if (llvm::isa<quarn::ClassHandleType>(sourceType))
      return maybeUpcastHandle(*this, value, targetHandle);

  // No case applied. With allowFailure the null says so without a message; otherwise the pair is
  // recorded in a generic conversion operation and the call still succeeds.
  if (allowFailure)
    return {};
  return quarn::ConversionOp::create(builder, loc, type, value);
}

// Null passes through, so a failed conversion can be handed in unchecked and no second error
// appears.
mlir::Value Context::convertToBool(mlir::Value value) {
  if (!value)
    return {};
  // A single bit comes back in whatever domain it has; callers that need a certain domain use the
  // overload below.
  if (auto intType = llvm::dyn_cast<quarn::IntType>(value.getType()))
    if (intType.getWidth() == 1)
      return value;
  if (llvm::isa<quarn::UnpackedType>(value.getType()))
    return quarn::BoolCastOp::create(builder, value.getLoc(), value);
  mlir::emitError(value.getLoc()) << "expression of type " << value.getType()
                                  << " cannot be cast to a boolean";
  return {};
}

mlir::Value Context::convertToBool(mlir::Value value, quarn::Domain domain) {
  value = convertToBool(value);
  if (!value)
    return {};
  // The value is one bit wide by now, so this only settles the domain and the sign flag has no
  // effect.
  return materializeConversion(quarn::IntType::get(getContext(), 1, domain),
                               value, /*isSigned=*/false, value.getLoc());
}

mlir::Value Context::convertToSimpleBitVector(mlir::Value value) {
  if (!value)
    return {};
  if (llvm::isa<quarn::IntType>(value.getType()))
    return value;
  if (quarn::IntType sbv = getSimpleBitVector(value.getType()))
    return materializeConversion(sbv, value, /*isSigned=*/false,
                                 value.getLoc());
  mlir::emitError(value.getLoc()) << "expression of type " << value.getType()
                                  << " cannot be cast to a simple bit vector";
  return {};
}

namespace {

/// The class declaration a handle type names, if the module has one.
quarn::ClassDeclOp lookupClassDecl(Context &context,
                                   mlir::SymbolRefAttr classSym) {
  return llvm::dyn_cast_or_null<quarn::ClassDeclOp>(
      mlir::SymbolTable::lookupNearestSymbolFrom(context.intoModuleOp,
                                                 classSym));
}

} // namespace

// A class counts as derived from itself. For C extends B extends A, asking about C and A looks up
// C, sees base B, looks up B, sees base A and answers true.
bool Context::isClassDerivedFrom(quarn::ClassHandleType derived,
                                 quarn::ClassHandleType base) {
  if (!derived || !base)
    return false;
  mlir::SymbolRefAttr baseSym = base.getClassSym();
  if (derived.getClassSym() == baseSym)
    return true;
  quarn::ClassDeclOp decl = lookupClassDecl(*this, derived.getClassSym());
  while (decl) {
    std::optional<mlir::SymbolRefAttr> parent = decl.getBase();
    if (!parent)
      return false;
    // Names are compared before the parent is looked up, so the base needs no declaration of its
    // own to be found.
    if (*parent == baseSym)
      return true;
    decl = lookupClassDecl(*this, *parent);
  }
  return false;
}

// The search starts at the handle's own class and climbs, so the nearest declaration of a name
// wins over one further up. The result names the declaring class, which lets a caller upcast the
// handle to it before the access.
quarn::ClassHandleType
Context::getAncestorClassWithProperty(quarn::ClassHandleType handleType,
                                      llvm::StringRef propertyName,
                                      mlir::Location loc) {
  mlir::SymbolRefAttr classSym = handleType.getClassSym();
  while (quarn::ClassDeclOp decl = lookupClassDecl(*this, classSym)) {
    for (auto property : decl.getBody().getOps<quarn::ClassPropertyDeclOp>())
      if (property.getSymName() == propertyName)
        return quarn::ClassHandleType::get(getContext(), classSym);
    std::optional<mlir::SymbolRefAttr> parent = decl.getBase();
    if (!parent)
      break;
    classSym = *parent;
  }
  mlir::emitError(loc) << "unknown property `" << propertyName << "`";
  return {};
}
