/*
 * Checks command line parsing by binding options to variables, parsing arguments and comparing the
 * variables and error messages as text. Most tests share a fixture that registers one set of
 * options, with tables of cases for values and errors, for paths joined to a base directory and
 * for splitting a string into arguments. The rest cover what a table row can't express: program
 * names, preset values, repeated parses, nesting and help text. Parsing writes straight into the
 * bound variables, so these must outlive the command line's use of them.
 */
#include "slang/driver/CommandLine.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace slang::driver;

namespace {

/// A command line with one option of every kind, and a rendering of all
/// their values that the tables below compare against.
struct Fixture {
  // The options registered on this object refer to the members below and to the fixture itself, so
  // a fixture has to stay where it was constructed.
  CommandLine cmdLine;
  // An empty optional means the option was not given, which differs from a given false, zero or
  // empty string.
  std::optional<bool> flag;
  std::optional<int32_t> depth;
  std::optional<uint32_t> limit;
  std::optional<int64_t> big;
  std::optional<uint64_t> ubig;
  std::optional<double> ratio;
  std::optional<std::string> timescale;
  std::vector<std::string> defines;
  std::vector<std::string> includes;
  std::vector<std::string> tops;
  std::vector<int32_t> levels;
  std::vector<uint32_t> ports;
  std::vector<std::string> files;
  // Filled by the callback option rather than by a bound variable.
  std::vector<std::string> seen;

  Fixture() {
    cmdLine.add("--flag", flag, "a flag");
    // One string lists all spellings of an option, separated by commas. They share one value, so
    // -j and --depth together count as the same option given twice.
    cmdLine.add("-j,--depth", depth, "signed", "<n>");
    cmdLine.add("--error-limit", limit, "unsigned", "<n>");
    cmdLine.add("--big", big, "64-bit signed", "<n>");
    cmdLine.add("--ubig", ubig, "64-bit unsigned", "<n>");
    cmdLine.add("--ratio", ratio, "real", "<r>");
    cmdLine.add("--timescale", timescale, "string", "<ts>");
    // The plus spelling takes its values in the same argument, separated by plus signs:
    // +define+D+E=3 adds D and E=3.
    cmdLine.add("-D,--define-macro,+define", defines, "macros", "<m>");
    // The FilePath flag makes values follow the path base in the parse options. The macros above
    // lack it, so a slash in a define is left alone.
    cmdLine.add("-I,--include-directory,+incdir", includes, "dirs", "<dir>",
                CommandLineFlags::FilePath);
    // Only lists with the CommaList flag are split at commas: --top=c,,d adds c and d, while
    // -DX=a,b stays one define.
    cmdLine.add("--top", tops, "tops", "<name>", CommandLineFlags::CommaList);
    cmdLine.add("--level", levels, "levels", "<n>");
    cmdLine.add("--port", ports, "ports", "<n>");
    cmdLine.add(
        "-x,--check",
        [this](std::string_view value) -> std::string {
          // A non-empty result is reported as the error for this argument, and an empty one means
          // success. The rejected value is not stored, so a test can tell the two outcomes apart.
          if (value == "bad")
            return "rejected '" + std::string(value) + "'";
          seen.emplace_back(value);
          return "";
        },
        "callback", "<v>");
    cmdLine.setPositional(files, "files", CommandLineFlags::FilePath);
  }

  // Parses arguments that carry no program name. The options are taken by value, so the flag set
  // here does not change the caller's copy.
  bool parse(std::vector<std::string_view> args,
             CommandLine::ParseOptions options = {}) {
    // Without this the first argument would be taken as the program name and not be parsed.
    options.ignoreProgramName = true;
    return cmdLine.parse(std::span<const std::string_view>(args), options);
  }

  // Writes the values in a fixed order whatever the order of the arguments, and leaves out options
  // that were not given and empty lists. For example, files [a.sv] with flag true gives "flag=true
  // files=[a.sv]".
  std::string render() const {
    std::ostringstream out;
    // Tests presence and not the value, so a given empty string still prints as "timescale=".
    auto opt = [&](const char *name, const auto &value) {
      if (value)
        out << name << '=' << *value << ' ';
    };
    auto list = [&](const char *name, const auto &values) {
      if (values.empty())
        return;
      out << name << "=[";
      for (size_t i = 0; i < values.size(); ++i)
        out << (i ? "," : "") << values[i];
      out << "] ";
    };
    // Booleans are written as words here, since the stream would print 1 or 0.
    if (flag)
      out << "flag=" << (*flag ? "true" : "false") << ' ';
    opt("depth", depth);
    opt("limit", limit);
    opt("big", big);
    opt("ubig", ubig);
    opt("ratio", ratio);
    opt("timescale", timescale);
    list("defines", defines);
    list("includes", includes);
    list("tops", tops);
    list("levels", levels);
    list("ports", ports);
    list("seen", seen);
    list("files", files);
    std::string text = out.str();
    // Drops the space after the last item. The check is needed because pop_back on an empty string
    // is undefined.
    if (!text.empty())
      text.pop_back();
    return text;
  }

  // Joins the errors with newlines between them and none at the end, so an empty result means
  // there were no errors.
  std::string errorText() const {
    std::string text;
    for (const std::string &error : cmdLine.getErrors())
      text += (text.empty() ? "" : "\n") + error;
    return text;
  }
};

// The values and errors are the exact texts expected from the fixture's render and errorText.
struct ParseCase {
  const char *title;
  std::vector<std::string_view> args;
  const char *values;
  const char *errors;
};

class CommandLineParseTest : public testing::TestWithParam<ParseCase> {};

TEST_P(CommandLineParseTest, ValuesAndErrors) {
  const ParseCase &c = GetParam();
  Fixture fixture;
  bool ok = fixture.parse(c.args);
  EXPECT_EQ(fixture.render(), c.values);
  EXPECT_EQ(fixture.errorText(), c.errors);
  // Parsing must return true exactly when no error is expected, even in rows where some values
  // were still stored.
  EXPECT_EQ(ok, std::string_view(c.errors).empty());
}

// An error does not undo or stop the rest: for "--depth=1", "-j2" the first value stays, and the
// message names -j, the spelling that was repeated. An option that needs a value takes the next
// argument even if it begins with a dash, while a flag takes one only after an equals sign. The
// integer rows sit at the edges of their types: 4294967295 fits 32 unsigned bits and 4294967296
// does not.
const ParseCase parseCases[] = {
    {"Empty", {}, "", ""},
    {"FlagSetsTrue", {"--flag"}, "flag=true", ""},
    {"FlagWithExplicitValue", {"--flag=false"}, "flag=false", ""},
    {"FlagRejectsNonBoolean",
     {"--flag=yes"},
     "",
     "invalid value 'yes' for boolean argument '--flag'"},
    {"FlagDoesNotEatNextArgument",
     {"--flag", "a.sv"},
     "flag=true files=[a.sv]",
     ""},
    {"ValueInNextArgument", {"--depth", "-3"}, "depth=-3", ""},
    {"ValueAfterEquals", {"--depth=12"}, "depth=12", ""},
    {"ValueAttachedToShortName", {"-j7"}, "depth=7", ""},
    {"ShortNameWithSeparateValue", {"-j", "7"}, "depth=7", ""},
    {"AllNamesOfOneOption",
     {"-DA", "--define-macro", "B=1", "--define-macro=C=2", "+define+D+E=3"},
     "defines=[A,B=1,C=2,D,E=3]",
     ""},
    {"PlusFormHoldsSeveralValues",
     {"+incdir+a+b", "-Ic"},
     "includes=[a,b,c]",
     ""},
    {"PlusFormSkipsEmptyPieces", {"+incdir++a+"}, "includes=[a]", ""},
    {"PlusFormWithoutValue",
     {"+incdir"},
     "",
     "no value provided for argument '+incdir'"},
    {"PlusFormUnknown",
     {"+foo+bar"},
     "",
     "unknown command line argument '+foo+bar'"},
    {"CommaListSplits", {"--top", "a,b", "--top=c,,d"}, "tops=[a,b,c,d]", ""},
    {"CommaInPlainListIsKept", {"-DX=a,b"}, "defines=[X=a,b]", ""},
    {"UnsignedLimits", {"--error-limit", "4294967295"}, "limit=4294967295", ""},
    {"UnsignedOverflow",
     {"--error-limit=4294967296"},
     "",
     "invalid value '4294967296' for unsigned integer argument "
     "'--error-limit'"},
    {"UnsignedRejectsNegative",
     {"--error-limit=-1"},
     "",
     "invalid value '-1' for unsigned integer argument '--error-limit'"},
    {"SignedRejectsText",
     {"--depth=3x"},
     "",
     "invalid value '3x' for integer argument '--depth'"},
    {"SignedOverflow",
     {"--depth=2147483648"},
     "",
     "invalid value '2147483648' for integer argument '--depth'"},
    {"SixtyFourBit",
     {"--big=-9223372036854775808", "--ubig=18446744073709551615"},
     "big=-9223372036854775808 ubig=18446744073709551615",
     ""},
    {"Real", {"--ratio=0.5"}, "ratio=0.5", ""},
    {"RealRejectsText",
     {"--ratio=half"},
     "",
     "invalid value 'half' for floating-point argument '--ratio'"},
    {"StringValue", {"--timescale", "1ns/1ps"}, "timescale=1ns/1ps", ""},
    {"EmptyStringValue", {"--timescale="}, "timescale=", ""},
    {"SingleValueGivenTwice",
     {"--depth=1", "-j2"},
     "depth=1",
     "more than one value provided for argument '-j'"},
    {"IntegerLists",
     {"--level=-1", "--level", "2", "--port=3"},
     "levels=[-1,2] ports=[3]",
     ""},
    {"IntegerListRejectsText",
     {"--level=x", "--port=-1"},
     "",
     "invalid value 'x' for integer argument '--level'\n"
     "invalid value '-1' for unsigned integer argument '--port'"},
    {"MissingValueAtEnd",
     {"a.sv", "--top"},
     "files=[a.sv]",
     "no value provided for argument '--top'"},
    {"OptionTakesNextArgumentEvenIfDashed",
     {"--timescale", "--flag"},
     "timescale=--flag",
     ""},
    {"UnknownLongOptionSuggests",
     {"--tpo", "x"},
     "files=[x]",
     "unknown command line argument '--tpo', did you mean '--top'?"},
    {"UnknownWithEqualsSuggests",
     {"--timescal=1ns/1ns"},
     "",
     "unknown command line argument '--timescal=1ns/1ns', did you mean "
     "'--timescale'?"},
    {"UnknownFarFromEverything",
     {"--completely-unknown"},
     "",
     "unknown command line argument '--completely-unknown'"},
    {"UnknownShortOption", {"-q"}, "", "unknown command line argument '-q'"},
    {"FlagNameIsNotAPrefix",
     {"--flagx"},
     "",
     "unknown command line argument '--flagx', did you mean '--flag'?"},
    {"CallbackReceivesValues",
     {"-xone", "--check", "two"},
     "seen=[one,two]",
     ""},
    {"CallbackError", {"-x", "bad", "-xok"}, "seen=[ok]", "rejected 'bad'"},
    {"LoneDashIsPositional", {"-"}, "files=[-]", ""},
    {"DoubleDashEndsOptions",
     {"--", "--flag", "+incdir+x"},
     "files=[--flag,+incdir+x]",
     ""},
    {"ErrorsDoNotStopParsing",
     {"--unheard-of", "--flag", "-j", "q", "a.sv"},
     "flag=true files=[a.sv]",
     "unknown command line argument '--unheard-of'\n"
     "invalid value 'q' for integer argument '-j'"},
};

INSTANTIATE_TEST_SUITE_P(Cases, CommandLineParseTest,
                         testing::ValuesIn(parseCases), [](const auto &info) {
                           // The title becomes part of the test name, so it must be unique in its
                           // table and consist of letters and digits, without spaces or dashes.
                           return std::string(info.param.title);
                         });

TEST(CommandLineTest, ProgramNameComesFromFirstArgument) {
  Fixture fixture;
  const char *argv[] = {"/usr/bin/tool", "--flag", "x.sv"};
  // Calls the command line directly, because the fixture's own parse would treat the path as an
  // argument. Only the last path component, "tool", is kept as the name.
  EXPECT_TRUE(fixture.cmdLine.parse(3, argv));
  EXPECT_EQ(fixture.cmdLine.getProgramName(), "tool");
  EXPECT_EQ(fixture.render(), "flag=true files=[x.sv]");
}

TEST(CommandLineTest, PresetValuesAreReplacedAndListsExtended) {
  // A driver stores values before parsing further arguments: those do not
  // count as given twice, and lists keep what they held.
  Fixture fixture;
  // Values set before the parse, standing in for those of an earlier one. The 5 is replaced
  // without an error and PRE stays in front of POST.
  fixture.depth = 5;
  fixture.defines = {"PRE"};
  EXPECT_TRUE(fixture.parse({"--depth=6", "-DPOST"}));
  EXPECT_EQ(fixture.render(), "depth=6 defines=[PRE,POST]");
}

TEST(CommandLineTest, DuplicatesAllowedOnRequest) {
  Fixture fixture;
  CommandLine::ParseOptions options;
  // With this set the last value wins, so depth ends as 2. By default the first is kept and the
  // second is an error.
  options.ignoreDuplicates = true;
  EXPECT_TRUE(fixture.parse({"--depth=1", "--depth=2"}, options));
  EXPECT_EQ(fixture.render(), "depth=2");
}

TEST(CommandLineTest, WithoutPositionalRegistrationArgumentsAreErrors) {
  // Uses a bare command line because the fixture registers a place for positional arguments.
  CommandLine cmdLine;
  std::optional<bool> flag;
  cmdLine.add("--flag", flag, "a flag");
  std::vector<std::string_view> args = {"--flag", "a.sv"};
  CommandLine::ParseOptions options;
  options.ignoreProgramName = true;
  EXPECT_FALSE(cmdLine.parse(std::span<const std::string_view>(args), options));
  ASSERT_EQ(cmdLine.getErrors().size(), 1u);
  EXPECT_EQ(cmdLine.getErrors()[0], "unexpected positional argument 'a.sv'");
}

// The base is the directory put in front of relative paths, and an empty one leaves them as
// written.
struct PathCase {
  const char *title;
  std::vector<std::string_view> args;
  const char *base;
  const char *values;
};

class CommandLinePathTest : public testing::TestWithParam<PathCase> {};

TEST_P(CommandLinePathTest, RelativePathsFollowTheBase) {
  const PathCase &c = GetParam();
  Fixture fixture;
  CommandLine::ParseOptions options;
  options.pathBase = c.base;
  // None of the path rows expects an error, so a failed parse is a failure here.
  EXPECT_TRUE(fixture.parse(c.args, options));
  EXPECT_EQ(fixture.render(), c.values);
}

// Joining removes a "." component, so ./y becomes dir/sub/y, but keeps "..": if dir is a symbolic
// link, dir/../a.sv and a.sv can be different files. The base applies to positional files and
// include directories, not to macros or top names.
const PathCase pathCases[] = {
    {"NoBaseKeepsPaths", {"a.sv", "-Iinc"}, "", "includes=[inc] files=[a.sv]"},
    {"RelativeJoined",
     {"a.sv", "-Iinc", "+incdir+x+./y"},
     "dir/sub",
     "includes=[dir/sub/inc,dir/sub/x,dir/sub/y] files=[dir/sub/a.sv]"},
    {"AbsoluteKept",
     {"/abs/a.sv", "-I/abs/inc"},
     "dir",
     "includes=[/abs/inc] files=[/abs/a.sv]"},
    {"ParentDirectoryKept", {"../a.sv"}, "dir", "files=[dir/../a.sv]"},
    {"NonPathOptionsUntouched",
     {"-DX=y/z", "--top=t"},
     "dir",
     "defines=[X=y/z] tops=[t]"},
};

INSTANTIATE_TEST_SUITE_P(Cases, CommandLinePathTest,
                         testing::ValuesIn(pathCases), [](const auto &info) {
                           return std::string(info.param.title);
                         });

// A row expects either arguments or one error. When the error is set, the arguments are not
// compared.
struct SplitCase {
  const char *title;
  const char *text;
  bool comments;
  std::vector<std::string> args;
  const char *error;
};

class CommandLineSplitTest : public testing::TestWithParam<SplitCase> {};

TEST_P(CommandLineSplitTest, Splits) {
  const SplitCase &c = GetParam();
  std::vector<std::string> errors;
  std::vector<std::string> args =
      CommandLine::splitArguments(c.text, c.comments, errors);
  // A failed split checks just the error, so nothing is asserted about the arguments it returned.
  if (std::string_view(c.error).empty()) {
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(args, c.args);
  } else {
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], c.error);
  }
}

const SplitCase splitCases[] = {
    {"Whitespace", " a\tb\n\r\nc  ", false, {"a", "b", "c"}, ""},
    {"DoubleQuotes", "\"a b\" c\"d e\"f", false, {"a b", "cd ef"}, ""},
    {"EscapesInDoubleQuotes",
     R"("say \"hi\" \\ \n")",
     false,
     {R"(say "hi" \ \n)"},
     ""},
    {"SingleQuotesAreLiteral", R"('a \" b')", false, {R"(a \" b)"}, ""},
    {"EmptyQuotesGiveEmptyArgument", "a \"\" b", false, {"a", "", "b"}, ""},
    {"BackslashEscapesSpace", R"(a\ b c)", false, {"a b", "c"}, ""},
    {"BackslashNewlineJoins", "a\\\nb c\\\r\nd", false, {"ab", "cd"}, ""},
    {"LineComments", "a // b c\nd # e\nf#g", true, {"a", "d", "f#g"}, ""},
    {"CommentEndsToken", "a//b\nc", true, {"a", "c"}, ""},
    {"BlockComment", "a /* b\n c */ d/**/e", true, {"a", "d", "e"}, ""},
    {"CommentsOffByDefault",
     "a // b # c",
     false,
     {"a", "//", "b", "#", "c"},
     ""},
    {"CommentMarkersInQuotes", "\"// x\" '/* y'", true, {"// x", "/* y"}, ""},
    {"UnterminatedQuote",
     "a \"b c",
     false,
     {},
     "unterminated quoted string in argument list"},
    {"UnterminatedSingleQuote",
     "a 'b",
     false,
     {},
     "unterminated quoted string in argument list"},
    {"UnterminatedBlockComment",
     "a /* b",
     true,
     {},
     "unterminated block comment in argument list"},
};

INSTANTIATE_TEST_SUITE_P(Cases, CommandLineSplitTest,
                         testing::ValuesIn(splitCases), [](const auto &info) {
                           return std::string(info.param.title);
                         });

TEST(CommandLineTest, ParsesArgumentString) {
  Fixture fixture;
  CommandLine::ParseOptions options;
  // The line comment ends at the newline, so the define after it is still read. Its quotes are
  // removed and the space inside them kept, which gives X=1 2.
  options.supportComments = true;
  options.ignoreProgramName = true;
  EXPECT_TRUE(fixture.cmdLine.parse(
      std::string_view("--top a // the top\n+define+X=\"1 2\" b.sv"), options));
  EXPECT_EQ(fixture.render(), "defines=[X=1 2] tops=[a] files=[b.sv]");
}

TEST(CommandLineTest, SplitErrorFailsParse) {
  Fixture fixture;
  CommandLine::ParseOptions options;
  options.ignoreProgramName = true;
  EXPECT_FALSE(fixture.cmdLine.parse(std::string_view("--flag 'x"), options));
  // The string is split completely before any option is applied, so the unclosed quote leaves even
  // the earlier --flag unset.
  EXPECT_EQ(fixture.render(), "");
  EXPECT_EQ(fixture.errorText(), "unterminated quoted string in argument list");
}

TEST(CommandLineTest, NestedParsesAreLimited) {
  // An option whose value names more arguments, parsed again by the same
  // command line, as a command file that includes itself does.
  CommandLine cmdLine;
  unsigned calls = 0;
  cmdLine.add(
      "-f",
      [&](std::string_view value) -> std::string {
        // Counts how often the option is reached, one for each level that was allowed to parse.
        ++calls;
        CommandLine::ParseOptions options;
        options.ignoreProgramName = true;
        // The joined string is a temporary that lives until this call ends, which is long enough
        // for the view. The result is ignored because a nested error is recorded on the shared
        // command line and fails the outer parse too.
        cmdLine.parse(std::string_view("-f " + std::string(value)), options);
        return "";
      },
      "again", "<file>");
  std::vector<std::string_view> args = {"-f", "self"};
  CommandLine::ParseOptions options;
  options.ignoreProgramName = true;
  EXPECT_FALSE(cmdLine.parse(std::span<const std::string_view>(args), options));
  // The outer parse is the first level. The callback of the last allowed level still runs and is
  // counted, and the parse it starts is refused.
  EXPECT_EQ(calls, CommandLine::MaxNestingDepth);
  // The refusal is reported once, not again by each level as the nesting unwinds.
  ASSERT_EQ(cmdLine.getErrors().size(), 1u);
  EXPECT_EQ(cmdLine.getErrors()[0],
            "command files are nested more than 32 levels deep");

  // The limit is on depth, not on the number of parses.
  for (unsigned i = 0; i < 2 * CommandLine::MaxNestingDepth; ++i)
    EXPECT_TRUE(cmdLine.parse(std::string_view(""), options));
}

TEST(CommandLineTest, HelpListsOptionsInOrder) {
  Fixture fixture;
  // No parse has run to supply a name, so the usage line needs it set here.
  fixture.cmdLine.setProgramName("tool");
  std::string help = fixture.cmdLine.getHelpText("Does things");
  // Position 0 means the help starts with this text. The trailing "files" is the name given to the
  // positional arguments.
  EXPECT_EQ(help.find("OVERVIEW: Does things\n\nUSAGE: tool [options] files"),
            0u);
  // The leading spaces and the space after the name match the option's own row rather than a
  // mention elsewhere.
  size_t flagPos = help.find("  --flag ");
  size_t definePos = help.find("  -D,--define-macro,+define <m> ");
  ASSERT_NE(flagPos, std::string::npos);
  ASSERT_NE(definePos, std::string::npos);
  // The fixture registers --flag before the macro option, and the help keeps that order.
  EXPECT_LT(flagPos, definePos);
  EXPECT_NE(help.find("macros\n"), std::string::npos);
}

} // namespace
