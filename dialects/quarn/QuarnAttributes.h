//===- QuarnAttributes.h - Attributes of the quarn dialect ------*- C++ -*-===//

#ifndef QUARN_QUARNATTRIBUTES_H
#define QUARN_QUARNATTRIBUTES_H

#include "quarn/QuarnEnums.h"
#include "support/FVInt.h"

#include "mlir/IR/Attributes.h"
#include "mlir/IR/BuiltinAttributes.h"
#include "mlir/IR/OpImplementation.h"

#include <cstdint>

namespace quarn {

using orvix::FVBit;
using orvix::FVInt;

/// One argument of a DPI import as the importer describes it: the argument's
/// name, its type (never a reference) and its direction as a
/// `DPIArgDirection` value. The return value comes last, named "return",
/// with direction 3.
struct DPIArgInfo {
  mlir::StringAttr name;
  mlir::Type type;
  uint32_t direction;
};

/// Reads an integer value of `width` bits: a decimal number (negative ones in
/// two's complement) or a radix keyword such as `b01xz` or `hff`.
mlir::ParseResult parseFVIntValue(mlir::AsmParser &parser, unsigned width,
                                  FVInt &value);

} // namespace quarn

#define GET_ATTRDEF_CLASSES
#include "quarn/QuarnAttributes.h.inc"

#endif // QUARN_QUARNATTRIBUTES_H
