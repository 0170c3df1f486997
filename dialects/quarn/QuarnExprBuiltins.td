//===- QuarnExprBuiltins.td - quarn built-in tasks and functions -*- tablegen -*-===//
//
// The system tasks and functions: output, simulation control, files, time,
// random numbers, command-line arguments and real mathematics.
//
//===----------------------------------------------------------------------===//

#ifndef QUARN_EXPR_BUILTINS_TD
#define QUARN_EXPR_BUILTINS_TD

// Tasks act on the simulation and must be kept even when nothing uses them.
class QE_Task<string mnemonic, list<Trait> traits = []>
    : QE_Op<mnemonic, traits # [MemoryEffects<[MemRead, MemWrite]>]>;

//===----------------------------------------------------------------------===//
// Output and simulation control
//===----------------------------------------------------------------------===//

def DisplayBIOp : QE_Task<"display"> {
  let summary = "print a message";
  let arguments = (ins QE_FormatString:$message);
  let assemblyFormat = "$message attr-dict";
}
def FDisplayBIOp : QE_Task<"fdisplay"> {
  let summary = "write a message to a file";
  let arguments = (ins QE_Int:$fd, QE_FormatString:$message);
  let assemblyFormat = "$fd `,` $message attr-dict `:` type($fd)";
}
def SeverityBIOp : QE_Task<"severity"> {
  let summary = "report a message with a severity";
  let arguments = (ins Severity:$severity, QE_FormatString:$message);
  let assemblyFormat = "$severity $message attr-dict";
}
def FinishBIOp : QE_Task<"finish"> {
  let summary = "end the simulation with an exit code";
  let arguments = (ins I8Attr:$exitCode);
  let assemblyFormat = "$exitCode attr-dict";
}
def FinishMessageBIOp : QE_Task<"finish_message"> {
  let summary = "print the message that ends a simulation";
  let description = [{
    With `withStats` set, the message also reports simulation statistics.
  }];
  let arguments = (ins UnitAttr:$withStats);
  let assemblyFormat = "(`stats` $withStats^)? attr-dict";
}
def StopBIOp : QE_Task<"stop"> {
  let summary = "suspend the simulation";
  let assemblyFormat = "attr-dict";
}

//===----------------------------------------------------------------------===//
// Files
//===----------------------------------------------------------------------===//

def FOpenBIOp : QE_Task<"fopen"> {
  let summary = "open a file and give its descriptor, 0 on failure";
  let arguments = (ins QE_String:$fileName, OptionalAttr<FOpenMode>:$mode);
  let results = (outs QE_Int32Two:$fd);
  let assemblyFormat = "$fileName (`mode` $mode^)? attr-dict";
}
def FCloseBIOp : QE_Task<"fclose"> {
  let summary = "close a file";
  let arguments = (ins QE_Int:$fd);
  let assemblyFormat = "$fd attr-dict `:` type($fd)";
}
def FFlushBIOp : QE_Task<"fflush"> {
  let summary = "flush one file, or every open file without a descriptor";
  let arguments = (ins Optional<QE_Int>:$fd);
  let assemblyFormat = "($fd^ `:` type($fd))? attr-dict";
  let builders = [
    OpBuilder<(ins), [{ build($_builder, $_state, ::mlir::Value()); }]>
  ];
}

//===----------------------------------------------------------------------===//
// Time, random numbers and command-line arguments
//===----------------------------------------------------------------------===//

def TimeBIOp : QE_Op<"time", [MemoryEffects<[MemRead]>]> {
  let summary = "the current simulation time";
  let results = (outs QE_Time:$result);
  let assemblyFormat = "attr-dict";
}

def UrandomRangeBIOp : QE_Task<"urandom_range"> {
  let summary = "a random number between two bounds inclusive";
  let description = [{
    Draws from the simulation's generator, or from the seed that the
    optional reference designates, which is updated.
  }];
  let arguments = (ins QE_Int:$min, QE_Int:$max, Optional<QE_Ref>:$seed);
  let results = (outs QE_Int32Two:$result);
  let builders = [
    OpBuilder<(ins "::mlir::Value":$min, "::mlir::Value":$max), [{
      build($_builder, $_state, min, max, ::mlir::Value());
    }]>
  ];
  let assemblyFormat = [{
    $min `,` $max (`seed` $seed^)? attr-dict `:` type($min) `,` type($max)
    (`,` type($seed)^)?
  }];
}

def Clog2BIOp : QE_FixedCast<"clog2", QE_Int, QE_Int32Two> {
  let summary = "the ceiling of the base-2 logarithm";
}

def PlusArgsTestBIOp : QE_Op<"plusargs_test", [MemoryEffects<[MemRead]>]> {
  let summary = "whether a command-line argument starts with a text";
  let arguments = (ins StrAttr:$format);
  let results = (outs QE_Bit:$found);
  let assemblyFormat = "$format attr-dict `:` type($found)";
}
def PlusArgsValueBIOp : QE_Task<"plusargs_value"> {
  let summary = "the value of a command-line argument read by a format";
  let description = [{
    `found` is 1 when an argument matches; `value` is then the value read.
  }];
  let arguments = (ins StrAttr:$format);
  let results = (outs QE_Bit:$found, QE_Unpacked:$value);
  let assemblyFormat = "$format attr-dict `:` type($found) `,` type($value)";
}

//===----------------------------------------------------------------------===//
// Real mathematics
//===----------------------------------------------------------------------===//

def QE_Numeric : Type<Or<[QE_Int.predicate, QE_Real.predicate]>,
                      "quarn integer or real">;

// A real function of one argument; an integer argument is taken as a
// 64-bit real.
class QE_RealMath<string mnemonic>
    : QE_DerivedCast<mnemonic, QE_Numeric, QE_Real,
                     "::llvm::isa<::quarn::RealType>($_self) ? $_self : "
                     "::quarn::RealType::get($_self.getContext(), "
                     "::quarn::RealWidth::f64)">;

def LnBIOp : QE_RealMath<"ln"> { let summary = "natural logarithm"; }
def Log10BIOp : QE_RealMath<"log10"> { let summary = "decimal logarithm"; }
def ExpBIOp : QE_RealMath<"exp"> { let summary = "exponential"; }
def SqrtBIOp : QE_RealMath<"sqrt"> { let summary = "square root"; }
def FloorBIOp : QE_RealMath<"floor"> { let summary = "round down"; }
def CeilBIOp : QE_RealMath<"ceil"> { let summary = "round up"; }
def SinBIOp : QE_RealMath<"sin"> { let summary = "sine"; }
def CosBIOp : QE_RealMath<"cos"> { let summary = "cosine"; }
def TanBIOp : QE_RealMath<"tan"> { let summary = "tangent"; }
def AsinBIOp : QE_RealMath<"asin"> { let summary = "arc sine"; }
def AcosBIOp : QE_RealMath<"acos"> { let summary = "arc cosine"; }
def AtanBIOp : QE_RealMath<"atan"> { let summary = "arc tangent"; }
def SinhBIOp : QE_RealMath<"sinh"> { let summary = "hyperbolic sine"; }
def CoshBIOp : QE_RealMath<"cosh"> { let summary = "hyperbolic cosine"; }
def TanhBIOp : QE_RealMath<"tanh"> { let summary = "hyperbolic tangent"; }
def AsinhBIOp : QE_RealMath<"asinh"> {
  let summary = "inverse hyperbolic sine";
}
def AcoshBIOp : QE_RealMath<"acosh"> {
  let summary = "inverse hyperbolic cosine";
}
def AtanhBIOp : QE_RealMath<"atanh"> {
  let summary = "inverse hyperbolic tangent";
}

def RealtobitsBIOp : QE_FixedCast<"realtobits", QE_Real64, QE_Int64Two> {
  let summary = "the bits of a 64-bit real";
}
def BitstorealBIOp : QE_FixedCast<"bitstoreal", QE_Int, QE_Real64> {
  let summary = "the 64-bit real with the low 64 bits of an integer";
}
def ShortrealtobitsBIOp
    : QE_FixedCast<"shortrealtobits", QE_Real32, QE_Int32Two> {
  let summary = "the bits of a 32-bit real";
}
def BitstoshortrealBIOp : QE_FixedCast<"bitstoshortreal", QE_Int, QE_Real32> {
  let summary = "the 32-bit real with the low 32 bits of an integer";
}

#endif // QUARN_EXPR_BUILTINS_TD
