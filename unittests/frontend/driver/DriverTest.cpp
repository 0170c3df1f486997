/*
 * Exercises the driver from raw arguments through to parsed syntax trees. The fixture gives a test
 * its own Driver, a client that records the messages issued, and a scratch directory for input
 * files. Control usually runs in a fixed order: parse fills the options, processOptions checks and
 * applies them, and parseAllSources reads the files and builds the trees. Messages and state are
 * compared after the step that should have produced them. Where a test needs a second set of
 * arguments it builds another Driver, which must register the standard arguments itself.
 */
#include "slang/driver/Driver.h"
#include "slang/diagnostics/DiagnosticClient.h"
#include "slang/numeric/Time.h"
#include "slang/parsing/Preprocessor.h"

#include "llvm/ADT/STLExtras.h"
#include "llvm/ADT/SmallString.h"
#include "llvm/Support/FileSystem.h"
#include "llvm/Support/Path.h"
#include "llvm/Support/raw_ostream.h"

#include <gtest/gtest.h>

using namespace slang;
using namespace slang::driver;

namespace {

/// Records every reported diagnostic as "severity: message".
class RecordingClient : public DiagnosticClient {
public:
  // Builds owned strings, so the recorded messages stay valid after the reported diagnostic is
  // gone.
  void report(const ReportedDiagnostic &diagnostic) override {
    messages.push_back(std::string(toString(diagnostic.severity)) + ": " +
                       std::string(diagnostic.formattedMessage));
  }
  std::vector<std::string> messages;
};

/// A scratch directory with files written into it; removed at the end.
class ScratchDir {
public:
  ScratchDir() {
    // The code is read only by the assert, which vanishes when NDEBUG is defined; the attribute
    // keeps such builds free of an unused variable warning. The name gets a random suffix, so
    // tests running side by side do not share a directory.
    [[maybe_unused]] std::error_code ec =
        llvm::sys::fs::createUniqueDirectory("driver-test", root);
    assert(!ec && "cannot create a scratch directory");
  }
  // Deletes the whole tree, including subdirectories made by write. A failure to delete is ignored
  // and does not fail a test.
  ~ScratchDir() { llvm::sys::fs::remove_directories(root); }

  std::string path(std::string_view relative) const {
    // Works on a copy, because append changes its argument in place and root must stay the same
    // for later calls.
    llvm::SmallString<128> result(root);
    llvm::sys::path::append(result, relative);
    return std::string(result);
  }

  // Returns the full path, so the result can be handed straight to the driver as an argument.
  std::string write(std::string_view relative, std::string_view text) const {
    std::string file = path(relative);
    // Creates missing parents first, which lets a name such as "sub/cmd.f" be written in one call.
    llvm::sys::fs::create_directories(llvm::sys::path::parent_path(file));
    std::error_code ec;
    // The stream is flushed and closed when the function returns, so the file is complete before a
    // caller can name it to the driver.
    llvm::raw_fd_ostream out(file, ec);
    out << text;
    return file;
  }

private:
  llvm::SmallString<128> root;
};

// GoogleTest constructs a new fixture for each test, so options, messages and files never carry
// over from one test to the next.
struct DriverFixture : testing::Test {
  Driver driver;
  std::shared_ptr<RecordingClient> client = std::make_shared<RecordingClient>();
  ScratchDir dir;

  // The standard options have to be registered before parse is called, or the parser would not
  // know their names.
  DriverFixture() {
    driver.diagEngine.addClient(client);
    driver.addStandardArgs();
  }

  // Takes the list by value so that it can put "tool" in the first place, where the parser expects
  // the program name rather than an argument. The elements are views: the text behind them must
  // live through the call, which a temporary such as dir.path("x") in the calling statement does.
  bool parse(std::vector<std::string_view> args) {
    args.insert(args.begin(), "tool");
    return driver.cmdLine.parse(std::span<const std::string_view>(args));
  }
};

// Mixes the ways of attaching a value: joined to a short name, in the next argument, after "=",
// and in the plus form. The checks read driver.options directly after the parse, without
// processOptions.
TEST_F(DriverFixture, StandardOptionsFillTheOptionValues) {
  std::string lib = dir.write("lib.v", "module lib; endmodule\n");
  EXPECT_TRUE(parse({"-Ia",
                     "--include-directory",
                     "b",
                     "+incdir+c+d",
                     "--isystem",
                     "s",
                     "-DX",
                     "+define+Y=2",
                     "-UZ",
                     "--max-include-depth=7",
                     "--libraries-inherit-macros",
                     "--ignore-directive",
                     "foo",
                     "--exclude-ext",
                     ".vhd",
                     "--timescale",
                     "1ns/1ps",
                     "--top",
                     "t",
                     "-GW=3",
                     "--single-unit",
                     "--lint-only",
                     "--allow-use-before-declare",
                     "--ignore-unknown-modules",
                     "--disable-instance-caching",
                     "--error-limit=5",
                     "-Wno-foo",
                     "-v",
                     lib}));
  const Driver::Options &o = driver.options;
  // The three spellings feed one list in command line order: "-Ia" gives a, the long name gives b,
  // and "+incdir+c+d" is split at the plus signs into c and d.
  EXPECT_EQ(o.includeDirs, (std::vector<std::string>{"a", "b", "c", "d"}));
  EXPECT_EQ(o.includeSystemDirs, std::vector<std::string>{"s"});
  // "+define+Y=2" is split only at plus signs, so the "=2" stays part of the entry.
  EXPECT_EQ(o.defines, (std::vector<std::string>{"X", "Y=2"}));
  EXPECT_EQ(o.undefines, std::vector<std::string>{"Z"});
  EXPECT_EQ(o.maxIncludeDepth, 7u);
  EXPECT_EQ(o.librariesInheritMacros, true);
  EXPECT_EQ(o.ignoreDirectives, std::vector<std::string>{"foo"});
  // The argument was ".vhd"; the leading dot is dropped on storing, so lookups use the bare
  // extension.
  EXPECT_TRUE(o.excludeExts.contains("vhd"));
  EXPECT_EQ(o.timeScale, "1ns/1ps");
  EXPECT_EQ(o.topModules, std::vector<std::string>{"t"});
  EXPECT_EQ(o.paramOverrides, std::vector<std::string>{"W=3"});
  EXPECT_EQ(o.singleUnit, true);
  using ast::CompilationFlags;
  for (CompilationFlags flag :
       {CompilationFlags::LintMode, CompilationFlags::AllowUseBeforeDeclare,
        CompilationFlags::IgnoreUnknownModules,
        CompilationFlags::DisableInstanceCaching})
    EXPECT_EQ(o.compilationFlags.at(flag), true);
  EXPECT_EQ(o.errorLimit, 5u);
  // Only the "-W" is removed. The name foo is stored here without a check that such a warning
  // exists.
  EXPECT_EQ(o.warningOptions, std::vector<std::string>{"no-foo"});

  // The library file is a source of the default library.
  std::vector<SourceBuffer> sources = driver.sourceLoader.loadSources();
  ASSERT_EQ(sources.size(), 1u);
  // Compares addresses: the buffer must refer to the loader's own default library object, not to
  // one that merely has the same name.
  EXPECT_EQ(sources[0].library, &driver.sourceLoader.getDefaultLibrary());
}

// Follows the settings one step further, from the parsed options into the typed option sets that
// the preprocessor and the compilation read.
TEST_F(DriverFixture, OptionBagCarriesTheSettings) {
  EXPECT_TRUE(parse({"-DA=1", "-UB", "--max-include-depth=3",
                     "--ignore-directive", "`tool", "--ignore-directive",
                     "other", "--lint-only", "--ignore-unknown-modules=false",
                     "--timescale=10ns/1ps", "--top", "t", "-GP=1"}));
  Bag bag = driver.createOptionBag();
  const auto *pp = bag.get<parsing::PreprocessorOptions>();
  ASSERT_NE(pp, nullptr);
  EXPECT_EQ(pp->predefines, std::vector<std::string>{"A=1"});
  EXPECT_EQ(pp->undefines, std::vector<std::string>{"B"});
  EXPECT_EQ(pp->maxIncludeDepth, 3u);
  // A leading backtick is removed, so "`tool" and "tool" name the same directive, while "other"
  // passes unchanged.
  EXPECT_EQ(pp->ignoreDirectives, (std::vector<std::string>{"tool", "other"}));
  const auto *compilation = bag.get<ast::CompilationOptions>();
  ASSERT_NE(compilation, nullptr);
  // A flag set false is as good as unset.
  EXPECT_EQ(compilation->flags, ast::CompilationFlags::LintMode);
  // The option is kept as text and turned into a TimeScale only when the bag is made.
  EXPECT_EQ(compilation->defaultTimeScale, TimeScale::fromString("10ns/1ps"));
  EXPECT_EQ(compilation->topModules, std::vector<std::string>{"t"});
  EXPECT_EQ(compilation->paramOverrides, std::vector<std::string>{"P=1"});

  // A driver that has parsed nothing must leave the defaults alone. The include depth is compared
  // with a default constructed PreprocessorOptions, so the test still holds if that default
  // changes.
  Driver plain;
  plain.addStandardArgs();
  Bag defaults = plain.createOptionBag();
  EXPECT_EQ(defaults.get<parsing::PreprocessorOptions>()->maxIncludeDepth,
            parsing::PreprocessorOptions().maxIncludeDepth);
  EXPECT_EQ(defaults.get<ast::CompilationOptions>()->flags,
            ast::CompilationFlags::None);
  EXPECT_FALSE(defaults.get<ast::CompilationOptions>()->defaultTimeScale);
}

// One parse collects both errors: it goes on after the unknown "--bogus" and then finds that
// "--top", being last, has no value.
TEST_F(DriverFixture, CommandLineErrorsAreIssuedOnce) {
  EXPECT_FALSE(parse({"--bogus", "--top"}));
  driver.issueCommandLineErrors();
  // The second call must add nothing, so the client still holds two messages and the engine still
  // counts two errors.
  driver.issueCommandLineErrors();
  EXPECT_EQ(client->messages,
            (std::vector<std::string>{
                "error: unknown command line argument '--bogus'",
                "error: no value provided for argument '--top'"}));
  EXPECT_EQ(driver.diagEngine.getNumErrors(), 2);
}

// One row of the table below: a command file's text, the option that names it and the include
// directories expected from it.
struct CommandFileCase {
  // Used as the suffix of the test name, so it must be unique in the table and made of letters,
  // digits or underscores.
  const char *title;
  /// How the file is named: "-f", "-F" or "-C".
  const char *option;
  const char *contents;
  /// The include directories that result, with "<dir>" standing for the
  /// directory of the command file.
  std::vector<std::string> includeDirs;
};

class CommandFileTest : public DriverFixture,
                        public testing::WithParamInterface<CommandFileCase> {};

// Writes the row's text to a command file, reads it through the row's option and compares the
// resulting include directories.
TEST_P(CommandFileTest, PathsFollowTheRules) {
  const CommandFileCase &c = GetParam();
  // The file lies in a subdirectory of the scratch directory, away from the working directory, so
  // a path relative to the file differs from one relative to the working directory.
  std::string file = dir.write("sub/cmd.f", c.contents);
  std::string subDir = dir.path("sub");
  // Fills in the directory, which is known only at run time. The marker is 5 characters long, so
  // "<dir>/inc" becomes subDir followed by "/inc"; values without the marker are left as they are.
  auto expand = [&](std::vector<std::string> values) {
    for (std::string &value : values)
      if (value.starts_with("<dir>"))
        value = subDir + value.substr(5);
    return values;
  };

  // The command file is read during the parse itself, so its failures and errors can be asked for
  // right afterwards.
  EXPECT_TRUE(parse({c.option, file}));
  EXPECT_FALSE(driver.anyFailedCommandFiles());
  EXPECT_TRUE(driver.cmdLine.getErrors().empty());
  EXPECT_TRUE(driver.processOptions(/*requireSources=*/false));

  std::vector<std::string> includeDirs = driver.options.includeDirs;
  std::vector<SourceLoader::LoadedUnit> units = driver.sourceLoader.loadUnits();
  // With "-C" the directories belong to the listing's own unit instead of the driver's options.
  // Unit 0 is the design and unit 1 the listing, which is there even though this listing names no
  // source.
  if (std::string_view(c.option) == "-C") {
    ASSERT_EQ(units.size(), 2u);
    includeDirs = units[1].settings->includeDirs;
  }
  EXPECT_EQ(includeDirs, expand(c.includeDirs));
}

// The first two rows share their text and differ only in the option: "-f" leaves "inc" as written,
// "-F" puts the command file's directory in front. An absolute path is not changed by "-F". In the
// comment row every "-I no" must be skipped, in line, hash and block comments alike, and the
// quotes keep "with space" together as one value.
const CommandFileCase commandFileCases[] = {
    {"CwdRelative", "-f", "-I inc +incdir+x\n", {"inc", "x"}},
    {"FileRelative", "-F", "-I inc +incdir+x\n", {"<dir>/inc", "<dir>/x"}},
    {"AbsoluteStays", "-F", "-I /abs/inc\n", {"/abs/inc"}},
    {"CommentsAndQuotes",
     "-F",
     "// line comment -I no\n# hash comment -I no\n/* block\n -I no */\n"
     "-I \"with space\"\n",
     {"<dir>/with space"}},
    {"UnitListing", "-C", "-I inc -DX=1 --library lib\n", {"<dir>/inc"}},
};

INSTANTIATE_TEST_SUITE_P(Cases, CommandFileTest,
                         testing::ValuesIn(commandFileCases),
                         [](const auto &info) {
                           // Names the tests by title instead of by index, so a failure shows up
                           // as, for example, PathsFollowTheRules/CwdRelative.
                           return std::string(info.param.title);
                         });

// A plain file name in a command file follows the same rule as an include directory: under "-F",
// "a.sv" becomes the path of sub/a.sv.
TEST_F(DriverFixture, CommandFileSourcesAreRelativeToTheFile) {
  dir.write("sub/a.sv", "module a; endmodule\n");
  std::string file = dir.write("sub/cmd.f", "a.sv\n");
  EXPECT_TRUE(parse({"-F", file}));
  EXPECT_TRUE(driver.processOptions(/*requireSources=*/true));
  EXPECT_EQ(driver.sourceLoader.getFilePaths(),
            std::vector<std::string>{dir.path("sub/a.sv")});
  // Loading the file shows that the rewritten path can really be opened.
  EXPECT_EQ(driver.sourceLoader.loadSources().size(), 1u);
}

// Calls processCommandFiles directly, without a command line, and checks that everything in the
// listing ends up in the settings of its unit.
TEST_F(DriverFixture, UnitListingGivesASeparateUnit) {
  dir.write("sub/a.sv", "module a; endmodule\n");
  std::string file =
      dir.write("sub/unit.f", "-DX=1 -I inc --library mylib a.sv\n");
  EXPECT_TRUE(driver.processCommandFiles(file, /*makeRelative=*/true,
                                         /*separateUnit=*/true));
  std::vector<SourceLoader::LoadedUnit> units = driver.sourceLoader.loadUnits();
  ASSERT_EQ(units.size(), 2u);
  // The design's unit comes first even when it is empty, as here, where the only source belongs to
  // the listing.
  EXPECT_TRUE(units[0].buffers.empty());
  ASSERT_EQ(units[1].buffers.size(), 1u);
  const SourceLoader::UnitSettings &settings = *units[1].settings;
  EXPECT_EQ(settings.defines, std::vector<std::string>{"X=1"});
  EXPECT_EQ(settings.includeDirs,
            std::vector<std::string>{dir.path("sub/inc")});
  EXPECT_EQ(settings.libraryName, "mylib");
  // The name given with --library also becomes the library of the unit's buffers, not just a
  // setting.
  ASSERT_NE(units[1].buffers[0].library, nullptr);
  EXPECT_EQ(units[1].buffers[0].library->name, "mylib");
  // A source inside a separate unit is enough to count as having sources.
  EXPECT_TRUE(driver.sourceLoader.hasSources());
}

// A listing accepts fewer options than the command line: "--top" is valid there but unknown here.
// Reading goes on after it, so the "-I" without a value is reported as well.
TEST_F(DriverFixture, UnitListingErrorsAreIssuedByProcessCommandFiles) {
  std::string file = dir.write("unit.f", "--top x a.sv\n-I\n");
  EXPECT_FALSE(driver.processCommandFiles(file, true, true));
  EXPECT_EQ(
      client->messages,
      (std::vector<std::string>{"error: unknown command line argument '--top'",
                                "error: no value provided for argument '-I'"}));
  // Nothing of a rejected listing is kept.
  EXPECT_FALSE(driver.sourceLoader.hasSources());
  // The errors were already issued by processCommandFiles, so this call must not repeat them.
  driver.issueCommandLineErrors();
  EXPECT_EQ(client->messages.size(), 2u);
}

// Failing to read a command file is signalled only by the return value; no diagnostic reaches the
// client, so telling the user is left to the caller.
TEST_F(DriverFixture, UnreadableCommandFileFails) {
  EXPECT_FALSE(driver.processCommandFiles(dir.path("missing.f"), false, false));
  EXPECT_TRUE(client->messages.empty());

  // Named by an argument, the failure is remembered for the caller.
  EXPECT_TRUE(parse({"-f", dir.path("missing.f")}));
  // The parse above still returned true, so a caller that looks only at its result would miss the
  // failure.
  EXPECT_TRUE(driver.anyFailedCommandFiles());
}

// The two files name each other, so only the depth limit ends the reading. The error must appear
// once, not once for each level that is left.
TEST_F(DriverFixture, NestedCommandFilesAreLimited) {
  std::string a = dir.write("a.f", "-F b.f\n");
  dir.write("b.f", "-F a.f\n");
  EXPECT_FALSE(parse({"-F", a}));
  driver.issueCommandLineErrors();
  EXPECT_EQ(client->messages,
            std::vector<std::string>{
                "error: command files are nested more than 32 levels deep"});
}

// Calls processOptions twice on one driver with no files. The missing sources show only in the
// result, never as a message, so the caller has to explain the failure.
TEST_F(DriverFixture, NoSourcesFailsOnlyWhenRequired) {
  EXPECT_TRUE(parse({}));
  EXPECT_TRUE(driver.processOptions(/*requireSources=*/false));
  EXPECT_FALSE(driver.processOptions(/*requireSources=*/true));
  EXPECT_TRUE(client->messages.empty());
}

// "a.vhd" stands before the option that excludes it and is still dropped, so the filter must not
// depend on argument order. "c" has no extension and stays. The files need not exist, since only
// their names are looked at.
TEST_F(DriverFixture, ExcludedExtensionsDropSourceFiles) {
  EXPECT_TRUE(parse({"a.vhd", "--exclude-ext", "vhd", "b.sv", "c"}));
  EXPECT_TRUE(driver.processOptions(/*requireSources=*/true));
  EXPECT_EQ(driver.sourceLoader.getFilePaths(),
            (std::vector<std::string>{"b.sv", "c"}));
}

// An unknown warning name is itself just a warning, so processOptions still succeeds.
TEST_F(DriverFixture, ProcessOptionsAppliesDiagnosticSettings) {
  EXPECT_TRUE(parse({"x.sv", "-Wbogus"}));
  EXPECT_TRUE(driver.processOptions(true));
  // Without --error-limit the engine gets the driver's default.
  EXPECT_EQ(driver.diagEngine.getErrorLimit(),
            static_cast<int>(Driver::DefaultErrorLimit));
  EXPECT_EQ(client->messages, std::vector<std::string>{
                                  "warning: unknown warning option 'bogus'"});

  // An explicit 0 must reach the engine as 0 and not be mistaken for an option that was left out.
  Driver limited;
  limited.addStandardArgs();
  std::vector<std::string_view> args = {"tool", "x.sv", "--error-limit=0"};
  EXPECT_TRUE(limited.cmdLine.parse(std::span<const std::string_view>(args)));
  EXPECT_TRUE(limited.processOptions(true));
  EXPECT_EQ(limited.diagEngine.getErrorLimit(), 0);
}

TEST_F(DriverFixture, MissingIncludeDirectoryIsAWarning) {
  EXPECT_TRUE(parse({"x.sv", "-I", dir.path("none")}));
  EXPECT_TRUE(driver.processOptions(true));
  // A missing include directory does not stop the run, but it must be mentioned exactly once.
  ASSERT_EQ(client->messages.size(), 1u);
  // A result of 0 from find means that the message starts with this text. The rest is not
  // compared, because the scratch directory has another name on each run.
  EXPECT_EQ(client->messages[0].find("warning: include directory '"), 0u);
}

// One row of the value table: the arguments to try and the single error they should give.
struct ValueCase {
  const char *title;
  // Views of string literals, which live as long as the program, so the rows can be copied freely.
  std::vector<std::string_view> args;
  /// Empty when the values are accepted.
  const char *error;
};

class OptionValueTest : public DriverFixture,
                        public testing::WithParamInterface<ValueCase> {};

TEST_P(OptionValueTest, ChecksValues) {
  const ValueCase &c = GetParam();
  std::vector<std::string_view> args = c.args;
  // Adds a source name so that requiring sources cannot be the reason for a failure. The file is
  // never opened, so it need not exist.
  args.push_back("x.sv");
  // The parse accepts even the bad values; they are judged later, in processOptions.
  EXPECT_TRUE(parse(args));
  bool ok = driver.processOptions(true);
  if (std::string_view(c.error).empty()) {
    EXPECT_TRUE(ok);
    EXPECT_TRUE(client->messages.empty());
  } else {
    EXPECT_FALSE(ok);
    ASSERT_EQ(client->messages.size(), 1u);
    EXPECT_EQ(client->messages[0], c.error);
  }
}

// The rows mark the edges of each format. A precision may equal its base (100s/100s) but not be
// coarser (1ns/10ns), and the magnitude 5 is refused where 1, 10 and 100 pass. A macro name may
// contain "$" after its first character, so "c$" passes and "$x" does not. Only the first "="
// separates name and value, so "_d=a=b" is valid. A parameter override needs both a name and a
// value, so "W=" and "=1" fail.
const ValueCase valueCases[] = {
    {"TimeScales", {"--timescale=1ns/1ps"}, ""},
    {"TimeScaleWithSpaces", {"--timescale= 10 us / 100ns"}, ""},
    {"TimeScaleEqualParts", {"--timescale=100s/100s"}, ""},
    {"TimeScaleWithoutPrecision",
     {"--timescale=1ns"},
     "error: invalid value '1ns' for the time scale option; expected "
     "<base>/<precision>, such as 1ns/1ps"},
    {"TimeScaleCoarsePrecision",
     {"--timescale=1ns/10ns"},
     "error: invalid value '1ns/10ns' for the time scale option; expected "
     "<base>/<precision>, such as 1ns/1ps"},
    {"TimeScaleBadMagnitude",
     {"--timescale=5ns/1ns"},
     "error: invalid value '5ns/1ns' for the time scale option; expected "
     "<base>/<precision>, such as 1ns/1ps"},
    {"TimeScaleBadUnit",
     {"--timescale=1ns/1xs"},
     "error: invalid value '1ns/1xs' for the time scale option; expected "
     "<base>/<precision>, such as 1ns/1ps"},
    {"Defines", {"-DA", "-DB_1=x", "-Dc$=", "-D_d=a=b"}, ""},
    {"DefineStartsWithDigit", {"-D1A"}, "error: invalid macro name in '1A'"},
    {"DefineEmptyName",
     {"--define-macro", "=1"},
     "error: invalid macro name in '=1'"},
    // "=" after a short name separates the value, as after a long one.
    {"ShortNameWithEquals", {"-D=1"}, "error: invalid macro name in '1'"},
    {"DefineStartsWithDollar", {"-D$x"}, "error: invalid macro name in '$x'"},
    {"UndefineWithValue", {"-UA=1"}, "error: invalid macro name in 'A=1'"},
    {"ParamOverrides", {"-GW=8", "-Gp_1='h3"}, ""},
    {"ParamOverrideWithoutValue",
     {"-GW="},
     "error: invalid parameter override 'W='; expected <name>=<value>"},
    {"ParamOverrideWithoutEquals",
     {"-GW"},
     "error: invalid parameter override 'W'; expected <name>=<value>"},
    {"ParamOverrideWithoutName",
     {"-G", "=1"},
     "error: invalid parameter override '=1'; expected <name>=<value>"},
};

INSTANTIATE_TEST_SUITE_P(Cases, OptionValueTest, testing::ValuesIn(valueCases),
                         [](const auto &info) {
                           return std::string(info.param.title);
                         });

/// Whether each tree of the driver has errors, in order.
std::vector<bool> treeErrors(const Driver &driver) {
  // Gets one entry per tree, so comparing the whole vector also checks how many trees there are.
  // Warnings do not count.
  std::vector<bool> result;
  for (const auto &tree : driver.syntaxTrees)
    result.push_back(
        llvm::any_of(tree->diagnostics(),
                     [](const Diagnostic &diag) { return diag.isError(); }));
  return result;
}

// The second file uses a macro that only the first defines, which shows whether macros pass from
// one file to the next.
TEST_F(DriverFixture, SourcesAreParsedApartUnlessSingleUnit) {
  std::string first =
      dir.write("first.sv", "`define W 4\nmodule a; endmodule\n");
  std::string second =
      dir.write("second.sv", "module b; wire [`W:0] x; endmodule\n");
  EXPECT_TRUE(parse({first, second}));
  EXPECT_TRUE(driver.processOptions(true));
  // Succeeds although the second tree has an error: errors found in the source text stay with the
  // tree and do not make this call fail.
  EXPECT_TRUE(driver.parseAllSources());
  EXPECT_EQ(treeErrors(driver), (std::vector<bool>{false, true}));

  Driver single;
  single.addStandardArgs();
  std::vector<std::string_view> args = {"tool", first, second, "--single-unit"};
  EXPECT_TRUE(single.cmdLine.parse(std::span<const std::string_view>(args)));
  EXPECT_TRUE(single.processOptions(true));
  EXPECT_TRUE(single.parseAllSources());
  // Both files now share one tree, so `W is known as 4 when the second file is reached and no
  // error is left.
  EXPECT_EQ(treeErrors(single), std::vector<bool>{false});
}

// Modules are looked up repeatedly: top needs mid, and mid, once read from the library directory,
// needs leaf in turn.
TEST_F(DriverFixture, UndefinedModulesComeFromLibraryDirectories) {
  std::string top =
      dir.write("top.sv", "module top; mid m(); top t(); endmodule\n");
  dir.write("lib/mid.sv", "module mid; leaf l(); missing x(); endmodule\n");
  dir.write("lib/leaf.v", "module leaf; endmodule\n");
  // Broken on purpose: if this file were read, it would add a tree with an error.
  dir.write("lib/top.v", "module top; wire broken = ; endmodule\n");
  EXPECT_TRUE(parse({top, "-y", dir.path("lib")}));
  EXPECT_TRUE(driver.processOptions(true));
  EXPECT_TRUE(driver.parseAllSources());
  // top.sv, then mid.sv, then leaf.v: a module the design defines ("top")
  // and one found nowhere ("missing") are not read.
  ASSERT_EQ(driver.syntaxTrees.size(), 3u);
  EXPECT_EQ(treeErrors(driver), (std::vector<bool>{false, false, false}));
  // A module that is found nowhere is not reported at this stage.
  EXPECT_TRUE(client->messages.empty());
}

TEST_F(DriverFixture, UnitsKeepTheirOwnMacrosAndIncludes) {
  // Needs both settings of the listing: "-I inc" to be found and "-DX=3" to give `X a value.
  dir.write("unit/inc/h.svh", "wire [`X:0] h;\n");
  dir.write("unit/u.sv", "module u; `include \"h.svh\" endmodule\n");
  std::string listing = dir.write("unit/u.f", "-DX=3 -I inc u.sv\n");
  std::string other =
      dir.write("other.sv", "module o; wire [`X:0] w; endmodule\n");
  EXPECT_TRUE(parse({"-C", listing, other}));
  EXPECT_TRUE(driver.processOptions(true));
  EXPECT_TRUE(driver.parseAllSources());
  // The design's own file does not see the unit's macro.
  EXPECT_EQ(treeErrors(driver), (std::vector<bool>{true, false}));
}

// The option is refused only when there is a library it would affect; with a design alone it is
// accepted.
TEST_F(DriverFixture, InheritingMacrosIntoLibrariesIsRefused) {
  std::string top = dir.write("top.sv", "module top; endmodule\n");
  std::string lib = dir.write("lib.v", "module lib; endmodule\n");
  EXPECT_TRUE(parse({top, "--libraries-inherit-macros"}));
  EXPECT_TRUE(driver.processOptions(true));
  EXPECT_TRUE(driver.parseAllSources());

  // The fixture's driver has already parsed its arguments, so the case with a library gets a new
  // driver and a recorder of its own.
  Driver withLibrary;
  auto recorder = std::make_shared<RecordingClient>();
  withLibrary.diagEngine.addClient(recorder);
  withLibrary.addStandardArgs();
  std::vector<std::string_view> args = {"tool", top, "-v", lib,
                                        "--libraries-inherit-macros"};
  EXPECT_TRUE(
      withLibrary.cmdLine.parse(std::span<const std::string_view>(args)));
  EXPECT_TRUE(withLibrary.processOptions(true));
  // The refusal comes from this step; processOptions still accepts the combination.
  EXPECT_FALSE(withLibrary.parseAllSources());
  EXPECT_EQ(recorder->messages,
            std::vector<std::string>{
                "error: option '--libraries-inherit-macros' is not supported "
                "yet"});
}

// A source that does not exist passes processOptions, which does not open it, and fails only when
// the sources are read.
TEST_F(DriverFixture, UnreadableSourcesFailTheParse) {
  EXPECT_TRUE(parse({dir.path("missing.sv")}));
  EXPECT_TRUE(driver.processOptions(true));
  EXPECT_FALSE(driver.parseAllSources());
  ASSERT_EQ(client->messages.size(), 1u);
  EXPECT_EQ(client->messages[0].find("error: could not open file '"), 0u);
  // No empty tree is left in place of the file that could not be read.
  EXPECT_TRUE(driver.syntaxTrees.empty());
}

} // namespace
