// The editing rule of the value boxes of both programs: reading, unit conversion, range test,
// refusal without a store, the messages of texts that cannot be read, and the acceptance steps
// every box shares.
#include "platform/runtime/field_rule.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace platform::runtime {
namespace {

namespace rt = platform::runtime;

TEST(FieldRuleRead, LeadingNumberDividedByTheDisplayFactor) {
  struct Case {
    const char* text;
    double factor;
    bool single;
    double expected;
    const char* why;
  };
  const std::vector<Case> cases = {
      {"250", 1.0, false, 250.0, "plain value in stored units"},
      {" 1 2.5e1x", 1.0, false, 125.0, "blanks ignored, reading stops at x: 12.5e1"},
      {"12abc", 1.0, false, 12.0, "the leading number: 12"},
      {"10", 1.0 / 25.4, false, 254.0, "10 in is 254 mm"},
      {"2", 1000.0, false, 0.002, "a factor above 1 divides"},
      {"0.1", 1.0, true, static_cast<double>(0.1f), "single precision keeps the float value"},
  };
  for (const Case& c : cases) {
    FieldRule rule;
    rule.displayFactor = [&] { return c.factor; };
    rule.single = c.single;
    const std::optional<double> v = ReadFieldText(rule, c.text);
    ASSERT_TRUE(v.has_value()) << c.why;
    EXPECT_NEAR(*v, c.expected, 1e-12 * std::max(1.0, std::fabs(c.expected))) << c.why;
  }
}

TEST(FieldRuleRead, NumbersOutOfRangeCannotBeRead) {
  FieldRule plain;
  EXPECT_FALSE(ReadFieldText(plain, "1e400").has_value()) << "beyond the double range";
  EXPECT_FALSE(ReadFieldText(plain, "-1e999").has_value()) << "beyond the double range";
  FieldRule single;
  single.single = true;
  EXPECT_FALSE(ReadFieldText(single, "1e39").has_value()) << "beyond the float range";
  EXPECT_TRUE(ReadFieldText(single, "1e38").has_value());
}

TEST(FieldRuleRead, TextWithoutANumberIsNotRead) {
  FieldRule plain;
  for (const char* text : {"", "  ", "abc", "nan", "inf", "-", "x12"}) {
    EXPECT_FALSE(ReadFieldText(plain, text).has_value()) << '"' << text << '"';
  }
}

TEST(FieldRuleExit, TextWithoutANumberIsRefusedAlsoWhereZeroIsInTheDomain) {
  // A stress ratio from -1 up to 1: 0 is a value of the domain, letters are not.
  FieldRule rule;
  rule.single = true;
  rule.test = [](double r) -> std::optional<FieldMessage> {
    if (r >= -1 && r < 1) return std::nullopt;
    return FieldMessage{IncorrectData(), "Stress Ratio"};
  };
  rule.unreadable = {IncorrectData(), "Stress Ratio"};
  // Each is refused with the rule it broke; the empty box, which reads 0, with the bare
  // unreadable message, 0 breaking nothing.
  const struct {
    const char* text;
    const char* message;
  } cases[] = {
      {"abc", "Sorry, Data Incorrect! (not a number)"},
      {"nan", "Sorry, Data Incorrect! (not a number)"},
      {"", "Sorry, Data Incorrect!"},
      {"1e999", "Sorry, Data Incorrect! (number too large)"},
      {"-1e999", "Sorry, Data Incorrect! (number too large)"},
      {"1e39", "Sorry, Data Incorrect! (number too large)"},
  };
  for (const auto& c : cases) {
    double r = 0.5;
    const FieldExit exit = RunFieldExit(rule, c.text, [&](double v) { r = v; });
    EXPECT_EQ(exit.outcome, ExitOutcome::Refused) << '"' << c.text << '"';
    EXPECT_EQ(exit.message, (FieldMessage{c.message, "Stress Ratio"})) << c.text;
    EXPECT_EQ(r, 0.5) << '"' << c.text << '"';
  }
  double r = 0.5;
  EXPECT_EQ(RunFieldExit(rule, "0", [&](double v) { r = v; }).outcome, ExitOutcome::Accepted);
  EXPECT_EQ(r, 0.0);
}

TEST(FieldRuleExit, StoresOnlyAcceptedValues) {
  // Toughness above a threshold of 4: 3 is refused with the condition, 60 stored.
  FieldRule rule;
  rule.test = [](double k) -> std::optional<FieldMessage> {
    if (k <= 4.0) return FieldMessage{IncorrectData("(Kth >= Kc)"), "Fracture Toughness"};
    return std::nullopt;
  };
  rule.unreadable = {IncorrectData(), "Fracture Toughness"};
  struct Case {
    const char* text;
    ExitOutcome outcome;
    double stored;
    const char* message;
  };
  const std::vector<Case> cases = {
      {"60", ExitOutcome::Accepted, 60.0, ""},
      {"3", ExitOutcome::Refused, 80.0, "Sorry, Data Incorrect! (Kth >= Kc)"},
      // An empty box reads 0: the message the range gives for 0.
      {"", ExitOutcome::Refused, 80.0, "Sorry, Data Incorrect! (Kth >= Kc)"},
      // Letters are no 0: without a range of the box, the rule they broke.
      {"abc", ExitOutcome::Refused, 80.0, "Sorry, Data Incorrect! (not a number)"},
      {"1e999", ExitOutcome::Refused, 80.0, "Sorry, Data Incorrect! (number too large)"},
  };
  for (const Case& c : cases) {
    double kc = 80.0;
    const FieldExit exit = RunFieldExit(rule, c.text, [&](double v) { kc = v; });
    EXPECT_EQ(exit.outcome, c.outcome) << c.text;
    EXPECT_EQ(kc, c.stored) << c.text;
    if (c.outcome == ExitOutcome::Refused) {
      EXPECT_EQ(exit.message.text, c.message) << c.text;
      EXPECT_EQ(exit.message.title, "Fracture Toughness");
    }
  }
}

// A refusal names the reason that applies. A crack size 0.002 <= a < 8: an empty box is 0,
// below the range; letters, "nan", "inf" and numbers no value can hold get the box's range,
// or without one the rule they broke, never a bound of the box.
TEST(FieldRuleExit, TextsWithoutAUsableNumberGetTheBoxsRange) {
  FieldRule rule;
  rule.single = true;
  rule.test = [](double a) -> std::optional<FieldMessage> {
    if (a < 0.002) return FieldMessage{IncorrectData("(a < 0.002mm)"), "Crack Size"};
    if (a >= 8) return FieldMessage{IncorrectData("(a >= 8.0mm)"), "Crack Size"};
    return std::nullopt;
  };
  rule.unreadable = {IncorrectData(), "Crack Size"};
  const std::string digits300(300, '9');
  struct Case {
    std::string text;
    const char* withRange;
    const char* withoutRange;
  };
  const Case cases[] = {
      {"", "Sorry, Data Incorrect! (a < 0.002mm)", "Sorry, Data Incorrect! (a < 0.002mm)"},
      {"nan", "Sorry, Data Incorrect! (0.002mm <= a < 8.0mm)",
       "Sorry, Data Incorrect! (not a number)"},
      {"abc", "Sorry, Data Incorrect! (0.002mm <= a < 8.0mm)",
       "Sorry, Data Incorrect! (not a number)"},
      {"inf", "Sorry, Data Incorrect! (0.002mm <= a < 8.0mm)",
       "Sorry, Data Incorrect! (not a number)"},
      {"-inf", "Sorry, Data Incorrect! (0.002mm <= a < 8.0mm)",
       "Sorry, Data Incorrect! (not a number)"},
      {"1e999", "Sorry, Data Incorrect! (0.002mm <= a < 8.0mm)",
       "Sorry, Data Incorrect! (number too large)"},
      {digits300, "Sorry, Data Incorrect! (0.002mm <= a < 8.0mm)",
       "Sorry, Data Incorrect! (number too large)"},
      {"1e39", "Sorry, Data Incorrect! (0.002mm <= a < 8.0mm)",  // beyond a single
       "Sorry, Data Incorrect! (number too large)"},
      {"-1e999", "Sorry, Data Incorrect! (0.002mm <= a < 8.0mm)",
       "Sorry, Data Incorrect! (number too large)"},
  };
  for (const bool withRange : {true, false}) {
    rule.range = withRange ? std::function<std::string()>([] { return "(0.002mm <= a < 8.0mm)"; })
                           : nullptr;
    for (const Case& c : cases) {
      SCOPED_TRACE(c.text.substr(0, 10) + (withRange ? " with a range" : " without a range"));
      double a = 0.5;
      const FieldExit exit = RunFieldExit(rule, c.text, [&](double v) { a = v; });
      EXPECT_EQ(exit.outcome, ExitOutcome::Refused);
      EXPECT_EQ(exit.message.text, withRange ? c.withRange : c.withoutRange);
      EXPECT_EQ(exit.message.title, "Crack Size");
      EXPECT_EQ(a, 0.5);
    }
  }
}

TEST(FieldRuleExit, AFailingStoreIsRefusedAndKeepsWhatWasStoredBefore) {
  FieldRule rule;
  rule.unreadable = {IncorrectData(), "Growth Constant"};
  double first = 1, derived = 2;
  const FieldExit exit = RunFieldExit(rule, "5", [&](double v) {
    first = v;
    throw std::overflow_error("derived quantity");
  });
  EXPECT_EQ(exit.outcome, ExitOutcome::Refused);
  EXPECT_EQ(exit.message, (FieldMessage{"Sorry, Data Incorrect!", "Growth Constant"}));
  EXPECT_EQ(first, 5.0);
  EXPECT_EQ(derived, 2.0);
}

TEST(FieldRuleMessages, RefusalBoxIsAStopBoxWithOk) {
  const rt::Question q = RefusalQuestion({IncorrectData("(E <10000)"), "Young's Modulus"});
  EXPECT_EQ(q.text, "Sorry, Data Incorrect! (E <10000)");
  EXPECT_EQ(q.title, "Young's Modulus");
  EXPECT_EQ(q.buttons, rt::Buttons::Ok);
  EXPECT_EQ(q.icon, rt::Icon::Critical);
}

TEST(FieldRuleAcceptance, EchoCaptionAndWidth) {
  EXPECT_EQ(EchoText(254.0, 1.0 / 25.4, "0.0#"), "10.0");
  EXPECT_EQ(EchoText(6.9e-12, 1.0, "0.0##E+##"), "6.9E-12");
  EXPECT_EQ(CaptionText("E = ", 210000.0, "######", "MPa"), "E = 210000MPa");
  EXPECT_DOUBLE_EQ(FieldWidthTwips(1.0, 8), 880.0);        // 8 x 110
  EXPECT_DOUBLE_EQ(FieldWidthTwips(1.25, 8, 100), 1000.0);  // 1.25 x 8 x 100
}

// Letters and "nan" are refused as no number, a number beyond the range as one too large,
// whatever 0 or an infinity would break; only an empty box reads as 0 and gets the condition 0
// breaks (or, when 0 breaks none, the unreadable message).
TEST(FieldRuleExit, TextWithoutANumberIsRefusedAsNoNumberNotAsZero) {
  const auto rule = [](std::function<std::optional<std::string>(double)> check) {
    FieldRule r;
    r.single = true;
    r.singleTyped = false;
    r.test = [check](double v) -> std::optional<FieldMessage> {
      if (std::optional<std::string> broken = check(v)) return FieldMessage{IncorrectData(*broken), ""};
      return std::nullopt;
    };
    return r;
  };
  const FieldRule positive = rule([](double v) -> std::optional<std::string> {
    if (v <= 0) return "(L <= 0)";
    return std::nullopt;
  });
  const FieldRule anySign = rule([](double v) -> std::optional<std::string> {
    if (std::fabs(v) > 100) return "(|Sr| > Sy)";
    return std::nullopt;
  });
  EXPECT_EQ(UnreadableMessage(positive, "abc").text, "Sorry, Data Incorrect! (not a number)");
  EXPECT_EQ(UnreadableMessage(positive, "nan").text, "Sorry, Data Incorrect! (not a number)");
  EXPECT_EQ(UnreadableMessage(positive, "inf").text, "Sorry, Data Incorrect! (not a number)");
  EXPECT_EQ(UnreadableMessage(positive, "").text, "Sorry, Data Incorrect! (L <= 0)");
  EXPECT_EQ(UnreadableMessage(anySign, "abc").text, "Sorry, Data Incorrect! (not a number)");
  EXPECT_EQ(UnreadableMessage(anySign, "").text, "Sorry, Data Incorrect!");
  EXPECT_EQ(UnreadableMessage(positive, "1e999").text,
            "Sorry, Data Incorrect! (number too large)");
  EXPECT_EQ(UnreadableMessage(anySign, "-1e999").text,
            "Sorry, Data Incorrect! (number too large)");
  // Read in double precision, beyond a single once stored: too large as well.
  EXPECT_EQ(UnreadableMessage(positive, "1e308").text,
            "Sorry, Data Incorrect! (number too large)");
}

TEST(FieldRuleMessages, AFileValueRefusalNamesTheLineTheValueAndTheBoxsText) {
  EXPECT_EQ(FileValueRefusal(13, "E", "5000", "Sorry, Data Incorrect! (E <10000)"),
            "Line 13: E 5000: Sorry, Data Incorrect! (E <10000)");
}

}  // namespace
}  // namespace platform::runtime
