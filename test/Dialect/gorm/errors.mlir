// RUN: quarn-opt %s -split-input-file -verify-diagnostics

func.func @property_not_temporal(%x: f32) {
  // expected-error @+1 {{operand #0 must be builtin integer, sequence or property}}
  "gorm.assert"(%x) <{operandSegmentSizes = array<i32: 1, 0>}> : (f32) -> ()
  return
}

// -----

func.func @wide_enable(%a: i1, %en: i4) {
  // expected-error @+1 {{operand #1 must be 1-bit signless integer}}
  "gorm.assume"(%a, %en) <{operandSegmentSizes = array<i32: 1, 1>}> : (i1, i4) -> ()
  return
}
