//===- SarnDialect.td - Temporal sequences and properties --*- tablegen -*-===//
//
// The sarn dialect describes the sequences and properties of concurrent
// assertions: delays, repetitions, sequence and property operators, clocks,
// and the past and sampled values of signals.
//
//===----------------------------------------------------------------------===//

#ifndef SARN_DIALECT_TD
#define SARN_DIALECT_TD

include "mlir/IR/DialectBase.td"

def SarnDialect : Dialect {
  let name = "sarn";
  let cppNamespace = "::sarn";
  let summary = "Temporal sequences and properties of concurrent assertions";
  let description = [{
    Sequences and properties are values. An operand of a sequence or
    property operation is a builtin integer (a boolean), a sequence or a
    property; the operations produce sequences or properties that feed
    further sarn operations and the assertion statements of the gorm
    dialect.
  }];
  let useDefaultTypePrinterParser = 1;
}

#endif // SARN_DIALECT_TD
