//===- QuarnAssertOps.td - Immediate assertions ------------*- tablegen -*-===//

#ifndef QUARN_ASSERT_OPS_TD
#define QUARN_ASSERT_OPS_TD

class ImmediateAssertionOp<string mnemonic, string summaryText>
    : QuarnOp<mnemonic> {
  let summary = summaryText;
  let arguments = (ins DeferAssert:$defer, OneBitIntType:$cond,
                       OptionalAttr<StrAttr>:$label);
  let builders = [
    OpBuilder<(ins "::quarn::DeferAssert":$defer, "::mlir::Value":$cond), [{
      build($_builder, $_state, defer, cond, ::mlir::StringAttr());
    }]>
  ];
  let assemblyFormat = [{
    $defer $cond (`label` $label^)? attr-dict `:` type($cond)
  }];
}

def AssertOp : ImmediateAssertionOp<"assert", "an immediate assertion">;
def AssumeOp : ImmediateAssertionOp<"assume", "an immediate assumption">;
def CoverOp : ImmediateAssertionOp<"cover", "an immediate cover statement">;

#endif // QUARN_ASSERT_OPS_TD
