//===- SFormatTest.cpp - Splitting of display format strings --------------===//

#include "slang/ast/SFormat.h"

#include "slang/diagnostics/Diagnostics.h"

#include "gtest/gtest.h"

#include <string>

using namespace slang;
using namespace slang::ast;

namespace {

/// Renders the pieces of a parse in one line: text as-is in brackets,
/// specifiers as {letter:text:width.precision flags}, errors as !Code(text).
std::string render(std::string_view format, bool *ok = nullptr) {
  std::string out;
  // The three callbacks append to the same string, so `out` records the order in which parse
  // reports text, specifiers and errors, not just what it reports.
  bool result = SFormat::parse(
      format,
      [&](std::string_view text) { out += "[" + std::string(text) + "]"; },
      [&](char letter, std::string_view text,
          const SFormat::FormatOptions &options) {
        out += "{";
        out += letter;
        out += ":" + std::string(text) + ":";
        // An absent width differs from a width of zero: `%d` renders as `{d:%d:}` and `%0d` as
        // `{d:%0d:0}`.
        if (options.width)
          out += std::to_string(*options.width);
        if (options.precision)
          out += "." + std::to_string(*options.precision);
        if (options.leftJustify)
          out += " left";
        if (options.zeroPad)
          out += " zero";
        out += "}";
      },
      [&](DiagCode code, std::string_view text) {
        out +=
            "!" + std::string(toString(code)) + "(" + std::string(text) + ")";
      });
  // `ok` may be null for a caller that wants only the pieces.
  if (ok)
    *ok = result;
  return out;
}

struct FormatCase {
  std::string_view format;
  std::string_view pieces;
  bool ok;
};

class SFormatParseTest : public testing::TestWithParam<FormatCase> {};

TEST_P(SFormatParseTest, SplitsTextAndSpecifiers) {
  const FormatCase &c = GetParam();
  bool ok = false;
  // render must run before the next check, since it is the call that stores parse's result in
  // `ok`.
  EXPECT_EQ(render(c.format, &ok), c.pieces) << c.format;
  EXPECT_EQ(ok, c.ok) << c.format;
}

// A zero is padding only when more digits follow it: `%08b` has width 8 with zero padding, `%0d`
// has width 0 without padding, and `%00h` has both. The largest width accepted is 1048576, and
// 1048577 is reported as too large. A row with an error expects false even when later pieces are
// still parsed, as in `%q and %d`.
const FormatCase formatCases[] = {
    {"", "", true},
    {"plain", "[plain]", true},
    {"a=%d b=%h", "[a=]{d:%d:}[ b=]{h:%h:}", true},
    {"%D%H%X%O%B%S%C%T%E%F%G%M%L",
     "{D:%D:}{H:%H:}{X:%X:}{O:%O:}{B:%B:}{S:%S:}{C:%C:}{T:%T:}{E:%E:}{F:%F:}"
     "{G:%G:}{M:%M:}{L:%L:}",
     true},
    // A doubled percent is text, and splits the run it sits in.
    {"100%% done", "[100%][ done]", true},
    {"%%%d", "[%]{d:%d:}", true},
    {"%0d|%8h|%-5s|%08b",
     "{d:%0d:0}[|]{h:%8h:8}[|]{s:%-5s:5 left}[|]{b:%08b:8 zero}", true},
    {"%10.3f %.2e %-12.0g",
     "{f:%10.3f:10.3}[ ]{e:%.2e:.2}[ ]{g:%-12.0g:12.0 left}", true},
    {"%-0d %00h", "{d:%-0d:0 left}[ ]{h:%00h:0 zero}", true},
    {"%v%u%z%p", "{v:%v:}{u:%u:}{z:%z:}{p:%p:}", true},
    // Errors are reported and parsing goes on after them.
    {"a%", "[a]!FormatSpecifierMissing(%)", false},
    {"%-08", "!FormatSpecifierMissing(%-08)", false},
    {"%q and %d", "!FormatSpecifierUnknown(%q)[ and ]{d:%d:}", false},
    {"%5m", "!FormatSpecifierWidthNotAllowed(%5m)", false},
    {"%-l", "!FormatSpecifierWidthNotAllowed(%-l)", false},
    {"%3.1d", "!FormatSpecifierPrecisionNotAllowed(%3.1d)", false},
    {"%99999999999999999999d",
     "!FormatSpecifierWidthTooLarge(%99999999999999999999d)", false},
    {"%1048577d", "!FormatSpecifierWidthTooLarge(%1048577d)", false},
    {"%1048576d", "{d:%1048576d:1048576}", true},
};

INSTANTIATE_TEST_SUITE_P(Formats, SFormatParseTest,
                         testing::ValuesIn(formatCases),
                         [](const testing::TestParamInfo<FormatCase> &info) {
                           // Cases are named by their index because format strings contain
                           // characters such as `%` that GoogleTest does not allow in test names.
                           // Inserting a row renumbers those after it.
                           return std::to_string(info.index);
                         });

TEST(SFormatTest, SpecifierTextPointsIntoTheFormat) {
  std::string_view format = "x=%-4d";
  SFormat::parse(
      format, [](std::string_view) {},
      [&](char, std::string_view text, const SFormat::FormatOptions &) {
        // The specifier follows the two characters `x=` and spans the four of `%-4d`. Subtracting
        // the pointers is meaningful only because the text is a view into `format` and not a copy.
        EXPECT_EQ(text.data() - format.data(), 2);
        EXPECT_EQ(text.size(), 4u);
      },
      [](DiagCode, std::string_view) { FAIL(); });
}

TEST(SFormatTest, OnlyHierarchyAndLibrarySpecifiersTakeNoArgument) {
  // Both cases of each letter are checked, as the format may spell a specifier either way.
  for (char c : std::string_view("mMlL"))
    EXPECT_FALSE(SFormat::isArgumentSpecifier(c)) << c;
  for (char c : std::string_view("bBoOdDhHxXeEfFgGsScCtTvVuUzZpP"))
    EXPECT_TRUE(SFormat::isArgumentSpecifier(c)) << c;
  // A letter that is no specifier at all also answers false, so false alone does not mean that the
  // specifier is known.
  EXPECT_FALSE(SFormat::isArgumentSpecifier('q'));
}

} // namespace
