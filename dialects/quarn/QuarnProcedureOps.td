//===- QuarnProcedureOps.td - Procedures, forks and waits --*- tablegen -*-===//

#ifndef QUARN_PROCEDURE_OPS_TD
#define QUARN_PROCEDURE_OPS_TD

def ProcedureOp : QuarnOp<"procedure", [NoRegionArguments]> {
  let summary = "an initial, final or always procedure";
  let description = [{
    The body is a control-flow region that uses the storage of the enclosing
    module; its blocks end in `quarn.return`, `quarn.unreachable` or branches.
  }];
  let arguments = (ins ProcedureKind:$kind);
  let regions = (region AnyRegion:$body);
  let assemblyFormat = "$kind attr-dict-with-keyword $body";
}

def ReturnOp : QuarnOp<"return", [
    Pure, Terminator, ReturnLike, ParentOneOf<["ProcedureOp", "CoroutineOp"]>]> {
  let summary = "the end of a procedure or a coroutine";
  let assemblyFormat = "attr-dict";
}

def UnreachableOp : QuarnOp<"unreachable", [Terminator]> {
  let summary = "a point that control never reaches";
  let description = [{
    It follows a task that ends the simulation.
  }];
  let assemblyFormat = "attr-dict";
}

def ForkJoinOp : QuarnOp<"fork", [NoRegionArguments]> {
  let summary = "concurrent branches and the way they are joined";
  let description = [{
    One region per branch, none for an empty fork. Each branch is a
    control-flow region ending in `quarn.complete`.
  }];
  let arguments = (ins JoinKind:$join);
  let regions = (region VariadicRegion<AnyRegion>:$branches);
  let assemblyFormat = "$join attr-dict-with-keyword $branches";
  let builders = [
    OpBuilder<(ins "::quarn::JoinKind":$join, "unsigned":$numBranches), [{
      $_state.addAttribute(getJoinAttrName($_state.name),
                           JoinKindAttr::get($_builder.getContext(), join));
      for (unsigned i = 0; i < numBranches; ++i)
        (void)$_state.addRegion();
    }]>
  ];
}

def CompleteOp : QuarnOp<"complete", [
    Pure, Terminator, HasParent<"ForkJoinOp">]> {
  let summary = "the end of a fork branch";
  let assemblyFormat = "attr-dict";
}

def WaitForkOp : QuarnOp<"wait_fork"> {
  let summary = "waits for all forked processes of the current one";
  let assemblyFormat = "attr-dict";
}

def WaitDelayOp : QuarnOp<"wait_delay"> {
  let summary = "suspends the process for a time";
  let arguments = (ins TimeType:$delay);
  let assemblyFormat = "$delay attr-dict";
}

def WaitEventOp : QuarnOp<"wait_event", [NoTerminator, NoRegionArguments]> {
  let summary = "suspends the process until one of its events happens";
  let description = [{
    The body computes the watched values and holds one `quarn.detect_event`
    per event. It may be empty while it is being built.
  }];
  let regions = (region MaxSizedRegion<1>:$body);
  let assemblyFormat = "attr-dict-with-keyword $body";
}

def DetectEventOp : QuarnOp<"detect_event", [HasParent<"WaitEventOp">]> {
  let summary = "an event of the enclosing wait: an edge of a value";
  let arguments = (ins Edge:$edge, AnyType:$input,
                       Optional<OneBitIntType>:$condition);
  let builders = [
    OpBuilder<(ins "::quarn::Edge":$edge, "::mlir::Value":$input), [{
      build($_builder, $_state, edge, input, ::mlir::Value());
    }]>
  ];
  let assemblyFormat = [{
    $edge $input (`if` $condition^ `:` type($condition))? attr-dict `:`
    type($input)
  }];
}

def WaitLevelOp : QuarnOp<"wait_level", [NoTerminator, NoRegionArguments]> {
  let summary = "suspends the process until a condition holds";
  let regions = (region MaxSizedRegion<1>:$body);
  let assemblyFormat = "attr-dict-with-keyword $body";
}

def DetectLevelOp : QuarnOp<"detect_level", [HasParent<"WaitLevelOp">]> {
  let summary = "the condition of the enclosing level wait";
  let arguments = (ins OneBitIntType:$condition);
  let assemblyFormat = "$condition attr-dict `:` type($condition)";
}

#endif // QUARN_PROCEDURE_OPS_TD
