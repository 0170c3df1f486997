/*
 * Exercises the variant value used for constants: which kind it holds, how it prints, converts,
 * tests as true or false, compares, hashes, copies and measures its bit width. Integer inputs are
 * written as literal text and go through one small helper, while the other kinds are built
 * directly from C++ values. Conversions that have no meaning yield a bad value, not an exception,
 * so the tests look for bad(). Each test builds its own values and depends on no other.
 */
#include "SVIntTesting.h"

#include "slang/numeric/ConstantValue.h"

#include <unordered_set>

using namespace slang;
using namespace numeric_testing;

namespace {

// Turns literal text into a ConstantValue through the return type, so table rows and container
// initializers need no explicit conversion.
ConstantValue integer(const char *text) { return lit(text); }

TEST(ConstantValueTest, KindsAndAccessors) {
  ConstantValue nothing;
  EXPECT_TRUE(nothing.bad());
  EXPECT_FALSE(bool(nothing));
  EXPECT_TRUE(ConstantValue::Invalid.bad());

  ConstantValue value = integer("8'd5");
  EXPECT_TRUE(value.isInteger());
  EXPECT_TRUE(sameAs(value.integer(), "8'd5"));
  EXPECT_TRUE(ConstantValue(real_t(1.5)).isReal());
  EXPECT_EQ(ConstantValue(real_t(1.5)).real(), 1.5);
  EXPECT_TRUE(ConstantValue(shortreal_t(2.5f)).isShortReal());
  // The two floating kinds are kept apart: a shortreal does not answer to isReal().
  EXPECT_FALSE(ConstantValue(shortreal_t(2.5f)).isReal());
  EXPECT_TRUE(ConstantValue(ConstantValue::NullPlaceholder{}).isNullHandle());
  EXPECT_TRUE(
      ConstantValue(ConstantValue::UnboundedPlaceholder{}).isUnbounded());
  EXPECT_TRUE(ConstantValue(std::string("ab")).isString());
  // For a string, size() counts characters.
  EXPECT_EQ(ConstantValue(std::string("ab")).size(), 2u);

  ConstantValue array(
      ConstantValue::Elements{integer("4'd1"), integer("4'd2")});
  EXPECT_TRUE(array.isUnpacked());
  EXPECT_TRUE(array.isContainer());
  EXPECT_EQ(array.elements().size(), 2u);

  SVUnion member;
  // The index of the active member travels with the value, and both must survive the conversion to
  // ConstantValue.
  member.activeMember = 1;
  member.value = real_t(3.0);
  ConstantValue unionValue(member);
  ASSERT_TRUE(unionValue.isUnion());
  EXPECT_EQ(unionValue.unionVal().activeMember, 1u);
}

// One value with two renderings: plain is what toString() gives with its defaults, pattern is the
// form with '{...} braces and a space after each comma.
struct TextCase {
  ConstantValue value;
  const char *plain;
  const char *pattern;
};

TEST(ConstantValueTest, Printing) {
  AssociativeArray map;
  // Key 2 goes in before key -1 so that the expected text, which starts with -1, proves that
  // printing follows key order and not insertion order.
  map[integer("32'sd2")] = std::string("b");
  map[integer("-32'sd1")] = std::string("a");
  // The default is no ordinary entry: it prints last, under the word default.
  map.defaultValue = std::string("z");
  SVQueue queue({integer("4'd1"), integer("4'bx")});

  const TextCase cases[] = {
      {ConstantValue(), "<bad>", "<bad>"},
      {integer("32'sd5"), "5", "5"},
      {integer("4'b1x0z"), "4'b1x0z", "4'b1x0z"},
      {real_t(3.5), "3.5", "3.5"},
      {real_t(1.0), "1.0", "1.0"},
      {real_t(-2e30), "-2e+30", "-2e+30"},
      {shortreal_t(0.1f), "0.1", "0.1"},
      {ConstantValue::NullPlaceholder{}, "null", "null"},
      {ConstantValue::UnboundedPlaceholder{}, "$", "$"},
      // A string prints as its characters, quoted only inside containers.
      {std::string("say \"hi\""), "say \"hi\"", "say \"hi\""},
      {ConstantValue::Elements{integer("32'sd1"), std::string("a"),
                               real_t(2.5)},
       "[1,\"a\",2.5]", "'{1, \"a\", 2.5}"},
      {ConstantValue::Elements{ConstantValue::Elements{integer("2'd1")},
                               ConstantValue::Elements{}},
       "[[1],[]]", "'{'{1}, '{}}"},
      {map, "[-1:\"a\",2:\"b\",default:\"z\"]",
       "'{-1:\"a\", 2:\"b\", default:\"z\"}"},
      {queue, "[1,4'bxxxx]", "'{1, 4'bxxxx}"},
  };
  for (const TextCase &c : cases) {
    EXPECT_EQ(c.value.toString(), c.plain);
    EXPECT_EQ(c.value.toString(64, false, true), c.pattern);
  }
  // All 200 digits are expected although the first argument is only 128.
  EXPECT_EQ(integer("200'bx").toString(128, true),
            "200'b" + std::string(200, 'x'));
}

TEST(ConstantValueTest, StringsConvertToIntegersAndBack) {
  // Five characters of 8 bits give a 40-bit integer, with the first character in the top byte.
  ConstantValue hello = ConstantValue(std::string("hello")).convertToInt();
  ASSERT_TRUE(hello.isInteger());
  EXPECT_TRUE(sameAs(hello.integer(), "40'h68656c6c6f"));
  // "h" is 0x68: its top bit is clear, so 39 bits are significant.
  EXPECT_EQ(hello.getEffectiveWidth(), 39u);
  EXPECT_EQ(hello.convertToStr().str(), "hello");

  // An empty string still needs a width of at least one bit, and it becomes one zero byte.
  EXPECT_TRUE(
      sameAs(ConstantValue(std::string()).convertToInt().integer(), "8'd0"));
  // Explicit arguments replace the natural 8-bit width with 16 bits and make the result signed;
  // 0x41 is padded with zeros above.
  EXPECT_TRUE(sameAs(
      ConstantValue(std::string("A")).convertToInt(16, true, false).integer(),
      "16'sh41"));
  // NUL characters vanish and a partial top byte is zero-padded.
  EXPECT_EQ(integer("32'h0048_0069").convertToStr().str(), "Hi");
  // The top nibble 1 becomes the byte 0x01 and the rest is 0x41, an "A". The expected literal is
  // split because "\x01A" would be read as one longer hex escape.
  EXPECT_EQ(integer("12'h141").convertToStr().str(), "\x01"
                                                     "A");
  // The unknown bit reads as 0, so the low byte is NUL and disappears, which leaves 0x41.
  EXPECT_EQ(integer("16'b0100_0001_0000_00x0").convertToStr().str(), "A");
  EXPECT_TRUE(ConstantValue(real_t(1)).convertToStr().bad());
  // Only kinds with a bit pattern have an effective width; a real reports none.
  EXPECT_EQ(ConstantValue(real_t(1)).getEffectiveWidth(), std::nullopt);
}

TEST(ConstantValueTest, NumericConversions) {
  // Halves round away from zero: 2.5 becomes 3 and -2.5 becomes -3. Without arguments a real gives
  // 64 signed bits and a shortreal 32.
  EXPECT_TRUE(
      sameAs(ConstantValue(real_t(2.5)).convertToInt().integer(), "64'sd3"));
  EXPECT_TRUE(sameAs(ConstantValue(shortreal_t(-2.5f)).convertToInt().integer(),
                     "-32'sd3"));
  EXPECT_TRUE(
      sameAs(ConstantValue(real_t(2.5)).convertToInt(16, false, true).integer(),
             "16'd3"));
  // Sizing extends by the value's own signedness, then applies the new one.
  EXPECT_TRUE(sameAs(integer("4'sb1x10").convertToInt(8, false, true).integer(),
                     "8'b1111_1x10"));
  // With the last argument false the result is two-state, so the x in 1111_1x10 turns into 0.
  EXPECT_TRUE(
      sameAs(integer("4'sb1x10").convertToInt(8, false, false).integer(),
             "8'b1111_1010"));
  // Narrowing keeps the low bits: 200 is 0xC8, and its low four bits are 8.
  EXPECT_TRUE(sameAs(integer("8'sd200").convertToInt(4, false, true).integer(),
                     "4'd8"));

  EXPECT_EQ(integer("-8'sd56").convertToReal().real(), -56.0);
  EXPECT_EQ(integer("8'd200").convertToShortReal().shortReal(), 200.0f);
  EXPECT_EQ(ConstantValue(shortreal_t(0.5f)).convertToReal().real(), 0.5);
  // The narrowed double must land on the same float as the literal 0.1f.
  EXPECT_EQ(ConstantValue(real_t(0.1)).convertToShortReal().shortReal(), 0.1f);
  // Text is not parsed as a number, even when it looks like one.
  EXPECT_TRUE(ConstantValue(std::string("1")).convertToReal().bad());
  EXPECT_TRUE(
      ConstantValue(ConstantValue::NullPlaceholder{}).convertToInt().bad());
}

// The flags are not opposites. An integer whose known bits are all 0 but which has an unknown bit
// is neither true nor false, and neither is a bad value, so both columns are needed.
struct TruthCase {
  ConstantValue value;
  bool isTrue, isFalse;
};

TEST(ConstantValueTest, Truth) {
  const TruthCase cases[] = {
      {integer("8'd0"), false, true},
      {integer("8'd4"), true, false},
      {integer("4'b0x00"), false, false},
      {integer("4'b1x00"), true, false},
      {real_t(0.0), false, true},
      {real_t(-0.5), true, false},
      {shortreal_t(0.0f), false, true},
      {std::string(), false, true},
      {std::string("a"), true, false},
      {ConstantValue::NullPlaceholder{}, false, true},
      {ConstantValue(), false, false},
  };
  for (const TruthCase &c : cases) {
    // Both queries run on each row, which catches an implementation that derives one as the
    // negation of the other.
    EXPECT_EQ(c.value.isTrue(), c.isTrue) << c.value.toString();
    EXPECT_EQ(c.value.isFalse(), c.isFalse) << c.value.toString();
  }
}

TEST(ConstantValueTest, EqualityOrderingAndHashing) {
  EXPECT_EQ(integer("8'd5"), integer("8'd5"));
  // Signedness is part of the value here: the same width and bits with another sign flag compare
  // unequal.
  EXPECT_NE(integer("8'd5"), integer("8'sd5"));
  EXPECT_NE(integer("8'd5"), ConstantValue(real_t(5)));
  // Different kinds are unequal even when both hold the number 5.
  EXPECT_NE(ConstantValue(real_t(5)), ConstantValue(shortreal_t(5)));
  EXPECT_EQ(ConstantValue(ConstantValue::Elements{integer("1'b1")}),
            ConstantValue(ConstantValue::Elements{integer("1'b1")}));

  // Associative arrays iterate in key order: signed integers numerically,
  // strings lexicographically.
  AssociativeArray numbers;
  // The keys arrive out of order. Compared as text, "10" would come before "2", so the expected
  // sequence also proves that the order is numeric.
  for (const char *key : {"32'sd10", "-32'sd3", "32'sd2", "32'sd7"})
    numbers[integer(key)] = integer("1'b1");
  std::vector<std::string> order;
  for (const auto &entry : numbers)
    order.push_back(entry.first.toString());
  EXPECT_EQ(order, (std::vector<std::string>{"-3", "2", "7", "10"}));

  AssociativeArray names;
  for (const char *key : {"beta", "alpha", "alphabet"})
    names[std::string(key)] = integer("1'b0");
  std::vector<std::string> nameOrder;
  for (const auto &entry : names)
    nameOrder.push_back(entry.first.str());
  EXPECT_EQ(nameOrder, (std::vector<std::string>{"alpha", "alphabet", "beta"}));

  // Six insertions leave three elements: the integer, one zero and one map. That needs equal
  // values to hash alike, so 0.0 and -0.0, which compare equal, must share a hash, and so must two
  // maps with the same content.
  std::unordered_set<ConstantValue> set;
  set.insert(integer("8'd5"));
  set.insert(integer("8'd5"));
  set.insert(ConstantValue(real_t(0.0)));
  set.insert(ConstantValue(real_t(-0.0)));
  set.insert(ConstantValue(numbers));
  set.insert(ConstantValue(numbers));
  EXPECT_EQ(set.size(), 3u);
}

TEST(ConstantValueTest, ContainersCopyDeeply) {
  AssociativeArray inner;
  inner[integer("8'd1")] = integer("8'd10");
  ConstantValue original(inner);
  ConstantValue copy = original;
  // Writing through the copy must leave the source at one entry; storage shared between the two
  // would show up here as a size of 2.
  copy.map()[integer("8'd2")] = integer("8'd20");
  EXPECT_EQ(original.map().size(), 1u);
  EXPECT_EQ(copy.map().size(), 2u);
  EXPECT_NE(original, copy);

  // The move must carry over both entries. The moved-from copy is not read again.
  ConstantValue moved = std::move(copy);
  EXPECT_EQ(moved.map().size(), 2u);
}

TEST(ConstantValueTest, BitstreamWidths) {
  ConstantValue mixed(ConstantValue::Elements{integer("8'd1"), integer("16'd2"),
                                              real_t(1), std::string("ab"),
                                              shortreal_t(1)});
  // The elements add up to 136 bits; the two-character string counts 8 bits per character.
  EXPECT_EQ(mixed.getBitstreamWidth(), 8u + 16 + 64 + 16 + 32);
  SVQueue queue({integer("4'd1"), integer("4'd2")});
  EXPECT_EQ(ConstantValue(queue).getBitstreamWidth(), 8u);
  EXPECT_EQ(ConstantValue(ConstantValue::NullPlaceholder{}).getBitstreamWidth(),
            0u);
}

TEST(ConstantValueTest, QueueBound) {
  // The bound is the highest allowed index, not a count, so a bound of 1 leaves room for elements
  // 0 and 1.
  SVQueue queue(
      {integer("4'd1"), integer("4'd2"), integer("4'd3"), integer("4'd4")}, 1);
  // Trimming drops elements from the back, which makes 4'd2 the last one.
  queue.resizeToBound();
  ASSERT_EQ(queue.size(), 2u);
  EXPECT_TRUE(sameAs(queue.back().integer(), "4'd2"));
  // A queue built without a bound is left alone by resizeToBound().
  SVQueue unbounded({integer("4'd1"), integer("4'd2")});
  unbounded.resizeToBound();
  EXPECT_EQ(unbounded.size(), 2u);
}

} // namespace
