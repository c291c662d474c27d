/*
 * Checks the text functions behind the currency commands. Amounts come in as plain numbers or as
 * mantissa#exponent, where 0.825#3 means 0.825 x 10^3 = 825, and each function writes its result
 * as one line to the given stream. Input that cannot be used is refused with a CLI::RuntimeError
 * and leaves the stream empty.
 */
#include <gtest/gtest.h>
#include <CLI/CLI.hpp>

#include <sstream>
#include <string>

#include "currency/IdleCurrency.h"

namespace lw::tools {
// Declared here by hand, so the parameter types must be kept equal to those of the definitions or
// the test will not link.
void CurrencyShort(const std::string& value, std::ostream& out);
void CurrencyRound(const std::string& value, std::ostream& out);
void CurrencyDisplay(const std::string& value, std::ostream& out);
void CurrencyPlain(const std::string& number, std::ostream& out);
void CurrencyCalc(const std::string& left, const std::string& op, const std::string& right,
                  std::ostream& out);
}  // namespace lw::tools

namespace {

using namespace lw::tools;

template <class F>
std::string Output(F f) {
    std::ostringstream out;
    f(out);
    return out.str();
}

TEST(CurrencyCommand, TextForms) {
    EXPECT_EQ(Output([](auto& o) { CurrencyShort("0.825#3", o); }), "825\n");
    EXPECT_EQ(Output([](auto& o) { CurrencyShort("1500", o); }), "1.5K\n");
    // 0.5 x 10^16 is 5 x 10^15, and "aa" stands for that 10^15.
    EXPECT_EQ(Output([](auto& o) { CurrencyShort("0.5#16", o); }), "5aa\n");
    EXPECT_EQ(Output([](auto& o) { CurrencyRound("999.5", o); }), "1000\n");
    // 0.25#5 is 25000, shown as 25 and the power of ten 3 that goes with it.
    EXPECT_EQ(Output([](auto& o) { CurrencyDisplay("0.25#5", o); }), "25 3\n");
    EXPECT_EQ(Output([](auto& o) { CurrencyDisplay("825", o); }), "825 0\n");
    EXPECT_EQ(Output([](auto& o) { CurrencyPlain("123456", o); }), "123.5k\n");
    EXPECT_EQ(Output([](auto& o) { CurrencyPlain("9999", o); }), "9999\n");
}

TEST(CurrencyCommand, Calc) {
    // 0.8 + 0.025 is not exact in binary, and the result is printed with all the digits needed to
    // show that.
    EXPECT_EQ(Output([](auto& o) { CurrencyCalc("800", "add", "25", o); }), "0.8250000000000001#3\n");
    EXPECT_EQ(Output([](auto& o) { CurrencyCalc("0.1#2", "add", "-5#0", o); }), "0.5#1\n");
    // A difference below zero comes out as zero.
    EXPECT_EQ(Output([](auto& o) { CurrencyCalc("0.3#5", "sub", "0.5#5", o); }), "0#0\n");
    EXPECT_EQ(Output([](auto& o) { CurrencyCalc("0.5#3", "mul", "0.4#2", o); }), "0.2#5\n");
    // 0.5 / 0.25 = 2 with exponent 3 - 1 = 2. The mantissa is then brought below 1, which turns
    // 2#2 into 0.2#3.
    EXPECT_EQ(Output([](auto& o) { CurrencyCalc("0.5#3", "div", "0.25#1", o); }), "0.2#3\n");
    EXPECT_EQ(Output([](auto& o) { CurrencyCalc("825", "cmp", "0.825#3", o); }), "0\n");
    // Negative amounts are still accepted as input and compare below zero.
    EXPECT_EQ(Output([](auto& o) { CurrencyCalc("-0.5#0", "cmp", "0", o); }), "-1\n");
}

TEST(CurrencyCommand, BadInputIsAnErrorWithStatusTwo) {
    // Zero as a divisor is refused with any exponent, and "inf" is refused although common number
    // parsers accept it.
    const char* const bad[][3] = {
        {"abc#3", "add", "1"}, {"1", "add", "1#x"}, {"1", "pow", "2"}, {"1", "div", "0"},
        {"1", "div", "0#5"},   {"inf", "add", "1"}, {"", "add", "1"},
    };
    for (const auto& args : bad) {
        SCOPED_TRACE(std::string(args[0]) + " " + args[1] + " " + args[2]);
        std::ostringstream out;
        try {
            CurrencyCalc(args[0], args[1], args[2], out);
            ADD_FAILURE() << "accepted";
        } catch (const CLI::RuntimeError& e) {
            EXPECT_EQ(e.get_exit_code(), 2);
        }
        EXPECT_EQ(out.str(), "");
    }
    std::ostringstream out;
    EXPECT_THROW(CurrencyShort("12abc", out), CLI::RuntimeError);
    EXPECT_THROW(CurrencyPlain("1e99999", out), CLI::RuntimeError);
    EXPECT_THROW(CurrencyPlain("ten", out), CLI::RuntimeError);
}

}  // namespace
