//===- SarnTypes.td - Sequence and property types ----------*- tablegen -*-===//

#ifndef SARN_TYPES_TD
#define SARN_TYPES_TD

include "sarn/SarnDialect.td"
include "mlir/IR/AttrTypeBase.td"

class SarnType<string name, string typeMnemonic>
    : TypeDef<SarnDialect, name> {
  let mnemonic = typeMnemonic;
}

def SequenceType : SarnType<"Sequence", "sequence"> {
  let summary = "sequence";
  let description = "A sequence of boolean conditions over clock ticks.";
}

def PropertyType : SarnType<"Property", "property"> {
  let summary = "property";
  let description = "A property that holds or fails for a run of clock ticks.";
}

// What a sequence or property operation accepts: a boolean (any builtin
// integer), a sequence or a property.
def SarnValue : AnyTypeOf<[AnyInteger, SequenceType, PropertyType],
                          "builtin integer, sequence or property">;

#endif // SARN_TYPES_TD
