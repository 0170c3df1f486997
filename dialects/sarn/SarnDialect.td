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

    The result type follows from the operands. `until`, `implication`,
    `not` and `eventually` always give a property. The other operators
    (`and`, `or`, `intersect`, `concat`, `delay`, the repetitions and
    `clock`) give a sequence, unless one of their operands is already a
    property. `past` and `sampled` work on builtin integers and give the
    type of their input.
  }];
  let useDefaultTypePrinterParser = 1;
}

#endif // SARN_DIALECT_TD
