//===- QuarnAttributes.td - Attributes of quarn ------------*- tablegen -*-===//

#ifndef QUARN_ATTRIBUTES_TD
#define QUARN_ATTRIBUTES_TD

include "quarn/QuarnDialect.td"
include "quarn/QuarnEnums.td"
include "mlir/IR/AttrTypeBase.td"

class QuarnAttrDef<string name, list<Trait> traits = []>
    : AttrDef<QuarnDialect, name, traits>;

def FVIntegerAttr : QuarnAttrDef<"FVInteger"> {
  let mnemonic = "fvint";
  let summary = "a four-valued integer of a fixed width";
  let description = [{
    Printed as its width and its value: `#quarn.fvint<8, 42>`, or with X and Z
    bits `#quarn.fvint<4, b01xz>`.
  }];
  let parameters = (ins AttrParameter<"::orvix::FVInt", "">:$value);
  let hasCustomAssemblyFormat = 1;
}

def DPIArgAttr : QuarnAttrDef<"DPIArg"> {
  let mnemonic = "dpi_arg";
  let summary = "one argument or the return value of a DPI function";
  let parameters = (ins "::mlir::StringAttr":$name, "::mlir::Type":$type,
                        "::quarn::DPIArgDirection":$direction);
  let assemblyFormat = "`<` $direction $name `,` $type `>`";
}

#endif // QUARN_ATTRIBUTES_TD
