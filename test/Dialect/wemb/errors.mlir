// RUN: quarn-opt %s -verify-diagnostics

func.func @empty_name(%v: i8) {
  // expected-error @+1 {{needs a non-empty name}}
  wemb.variable "" = %v : i8
  return
}
