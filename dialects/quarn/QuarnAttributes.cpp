//===- QuarnAttributes.cpp - Attributes of the quarn dialect --------------===//

#include "quarn/QuarnAttributes.h"
#include "quarn/QuarnDialect.h"

#include "mlir/IR/Builders.h"
#include "mlir/IR/DialectImplementation.h"
#include "llvm/ADT/TypeSwitch.h"

using namespace mlir;
using namespace quarn;

#include "quarn/QuarnEnums.cpp.inc"

#define GET_ATTRDEF_CLASSES
#include "quarn/QuarnAttributes.cpp.inc"

// Registers the quarn attributes and gives FVIntegerAttr its text form, a width and a value in
// angle brackets. The width is written first because parseFVIntValue needs it to size the value.
void QuarnDialect::registerAttributes() {
  addAttributes<
#define GET_ATTRDEF_LIST
#include "quarn/QuarnAttributes.cpp.inc"
      >();
}

//===----------------------------------------------------------------------===//
// FVIntegerAttr
//===----------------------------------------------------------------------===//

ParseResult quarn::parseFVIntValue(AsmParser &parser, unsigned width,
                                   FVInt &value) {
  SMLoc loc = parser.getCurrentLocation();
  StringRef keyword;
  std::optional<FVInt> parsed;
  // Radix forms start with a letter and so arrive as keywords; anything else must be a decimal
  // number with an optional minus.
  if (succeeded(parser.parseOptionalKeyword(&keyword))) {
    parsed = FVInt::parse(keyword, width);
  } else {
    APInt number;
    bool negative = succeeded(parser.parseOptionalMinus());
    if (parser.parseInteger(number))
      return failure();
    // The extra bit keeps the sign of the negated number: 255 held in 8 bits would negate to 1,
    // while in 9 bits it becomes 0x101, which is -255.
    if (negative)
      number = -number.zext(number.getBitWidth() + 1);
    parsed = FVInt::fromParsedInteger(number, negative, width);
  }
  if (!parsed)
    return parser.emitError(loc, "integer value does not fit in ")
           << width << " bits";
  value = *parsed;
  return success();
}

Attribute FVIntegerAttr::parse(AsmParser &parser, Type) {
  unsigned width;
  FVInt value = FVInt::getZero(0);
  SMLoc widthLoc = parser.getCurrentLocation();
  if (parser.parseLess() || parser.parseInteger(width))
    return {};
  // Checked before the value is read, so no value of an oversized width gets built.
  if (width > IntegerType::kMaxWidth) {
    parser.emitError(widthLoc, "width ") << width << " exceeds the limit of "
                                         << IntegerType::kMaxWidth << " bits";
    return {};
  }
  if (parser.parseComma() || parseFVIntValue(parser, width, value) ||
      parser.parseGreater())
    return {};
  return FVIntegerAttr::get(parser.getContext(), value);
}

void FVIntegerAttr::print(AsmPrinter &printer) const {
  printer << '<' << getValue().getBitWidth() << ", " << getValue() << '>';
}
