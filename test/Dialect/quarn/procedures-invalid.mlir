// RUN: quarn-opt %s -split-input-file -verify-diagnostics

quarn.module @m : !zov.module<> {
  quarn.procedure initial {
    quarn.fork join {
      // A return cannot leave a fork branch.
      // expected-error @+1 {{expects parent op to be one of 'quarn.procedure, quarn.coroutine'}}
      quarn.return
    }
    quarn.return
  }
  quarn.output
}

// -----

quarn.module @m : !zov.module<> {
  quarn.procedure initial {
    // expected-error @+1 {{expects parent op 'quarn.fork'}}
    quarn.complete
  }
  quarn.output
}

// -----

func.func @f(%v: !quarn.l1) {
  // expected-error @+1 {{expects parent op 'quarn.wait_event'}}
  quarn.detect_event posedge %v : !quarn.l1
  return
}

// -----

func.func @f(%v: !quarn.l1, %c: !quarn.i2) {
  quarn.wait_event {
    // expected-error @+1 {{operand #1 must be 1-bit integer}}
    quarn.detect_event posedge %v if %c : !quarn.i2 : !quarn.l1
  }
  return
}

// -----

func.func @f(%c: !quarn.l8) {
  quarn.wait_level {
    // expected-error @+1 {{operand #0 must be 1-bit integer}}
    quarn.detect_level %c : !quarn.l8
  }
  return
}

// -----

func.func @f(%c: !quarn.l2) {
  // expected-error @+1 {{operand #0 must be 1-bit integer}}
  quarn.assert immediate %c : !quarn.l2
  return
}

// -----

func.func @f(%d: !quarn.i64) {
  // expected-error @+1 {{operand #0 must be}}
  "quarn.wait_delay"(%d) : (!quarn.i64) -> ()
  return
}

// -----

// expected-error @+1 {{expected string or keyword containing one of the following enum values for attribute 'kind'}}
quarn.procedure always_now {
  quarn.return
}
