// loomworks-tool currency: the amount calculator for content designers.
//
//   currency short VALUE | round VALUE | display VALUE | plain NUMBER
//   currency calc VALUE (add|sub|mul|div|cmp) VALUE
//
// VALUE is the stored text form (0.825#3), read exactly as a saved value is read, or a plain
// decimal number, converted as a double is (825 → 0.825#3). Negative values follow "--".
// Bad input is an error on standard error with exit status 2, never a fallback.
#include <CLI/CLI.hpp>

#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <ostream>
#include <string>

#include "currency/CurrencyConvertor.h"
#include "currency/IdleCurrency.h"
#include "currency/IdleCurrencyExtension.h"
#include "currency/IdleCurrencyToShortString.h"
#include "currency/IdleCurrencyToShortStringWithRound.h"
#include "tools/ToolRegistry.h"

namespace lw::tools {

namespace {

// Prints the message itself and throws CLI11's RuntimeError, which carries 2 as the exit code.
// Being noreturn, it lets callers use a parsed value right after their check.
[[noreturn]] void Fail(const std::string& message) {
    std::cerr << "loomworks-tool currency: " << message << "\n";
    throw CLI::RuntimeError(2);
}

// to_chars without a precision writes the shortest text that reads back as the same double. It
// adds no terminating zero, so the string is built from the returned end pointer; 32 characters
// are enough for any double.
std::string Shortest(double v) {
    char buf[32];
    return std::string(buf, std::to_chars(buf, buf + sizeof buf, v).ptr);
}

}  // namespace

// A VALUE argument: the text form when it holds "#", otherwise a plain decimal number.
IdleCurrency ParseCurrencyArgument(const std::string& text) {
    // Text with "#" is returned as parsed, keeping the mantissa and exponent the user typed.
    if (text.find('#') != std::string::npos) {
        const auto v = IdleCurrencyExtension::TryParse(text);
        if (!v) Fail("\"" + text + "\" is not an amount (expected mantissa#exponent, e.g. 0.825#3)");
        return *v;
    }
    const auto v = IdleCurrencyExtension::TryParse(text);
    if (!v) Fail("\"" + text + "\" is not a number or an amount (e.g. 825 or 0.825#3)");
    // A plain number is rebuilt from its double value, so that 825 becomes 0.825#3 instead of
    // keeping the form TryParse gave it.
    return IdleCurrency(v->Value());
}

void CurrencyShort(const std::string& value, std::ostream& out) {
    // The argument is parsed before anything is written, so bad input leaves the output empty.
    out << IdleCurrencyToShortString().ToReadbleString(ParseCurrencyArgument(value)) << "\n";
}

void CurrencyRound(const std::string& value, std::ostream& out) {
    out << IdleCurrencyToShortStringWithRound().ToReadbleString(ParseCurrencyArgument(value)) << "\n";
}

void CurrencyDisplay(const std::string& value, std::ostream& out) {
    const IdleCurrency::DisplayForm d = ParseCurrencyArgument(value).ToDisplayForm();
    out << Shortest(d.mantissa) << " " << d.exp << "\n";
}

// Takes a plain number only and never goes through IdleCurrency, so the mantissa#exponent form is
// refused here.
void CurrencyPlain(const std::string& number, std::ostream& out) {
    char* end = nullptr;
    const long double n = std::strtold(number.c_str(), &end);
    // strtold also accepts leading spaces, hexadecimal, "inf" and "nan"; the character list keeps
    // those out.
    const bool digitsOnly = number.find_first_not_of("0123456789.+-eE") == std::string::npos;
    // Each test catches something the others let through: empty text would read as 0, "1.2.3"
    // stops after "1.2" and so misses the end, and 1e999999 overflows to infinity.
    if (number.empty() || !digitsOnly || end != number.c_str() + number.size() || !std::isfinite(n)) {
        Fail("\"" + number + "\" is not a decimal number");
    }
    out << CurrencyConvertor::FormatNumberCurrency(n) << "\n";
}

void CurrencyCalc(const std::string& left, const std::string& op, const std::string& right,
                  std::ostream& out) {
    // Both amounts are parsed before the operation is looked at, so a bad amount is reported ahead
    // of an unknown operation.
    const IdleCurrency a = ParseCurrencyArgument(left);
    const IdleCurrency b = ParseCurrencyArgument(right);
    IdleCurrency r;
    try {
        if (op == "add") {
            r = a + b;
        } else if (op == "sub") {
            r = a - b;
        } else if (op == "mul") {
            r = a * b;
        } else if (op == "div") {
            r = a / b;
        } else if (op == "cmp") {
            // A comparison yields no amount, so it prints its result and skips the save form
            // written at the end.
            out << IdleCurrency::Compare(a, b) << "\n";
            return;
        } else {
            // Thrown inside the try block, but CLI::RuntimeError is not an overflow_error, so it
            // passes the handlers below and keeps its exit status.
            Fail("unknown operation \"" + op + "\" (add, sub, mul, div or cmp)");
        }
    } catch (const DivideByZeroError&) {
        Fail("division by zero (" + right + ")");
    } catch (const std::overflow_error& e) {
        // Overflow in the arithmetic becomes an ordinary command error with the exception's own
        // text.
        Fail(e.what());
    }
    out << IdleCurrencyExtension::GetStringForSave(r) << "\n";
}

namespace {

// Builds the command tree; nothing is computed until CLI11 has parsed the line and runs the chosen
// callback.
void AddCurrencyCommands(CLI::App& root) {
    CLI::App* currency =
        root.add_subcommand("currency", "Amounts: text forms and arithmetic of IdleCurrency");
    // Exactly one subcommand must be given. This is what allows all of them to share the same
    // three argument slots.
    currency->require_subcommand(1);
    // Arguments live as long as the command line does.
    auto args = std::make_shared<std::array<std::string, 3>>();

    // Adds a subcommand with one amount. The inner callback copies args and run, since it runs
    // after this function has returned; the shared pointer keeps alive the strings that the
    // options refer to.
    const auto single = [&](const char* name, const char* help, const char* argName, auto run) {
        CLI::App* sub = currency->add_subcommand(name, help);
        // A name without dashes makes the option positional, and required() stops a missing value
        // before the callback runs.
        sub->add_option(argName, (*args)[0], "an amount: 0.825#3 or a number")->required();
        sub->callback([args, run] { run((*args)[0], std::cout); });
    };
    single("short", "Print the short form (1.5K)", "VALUE", &CurrencyShort);
    single("round", "Print the rounding short form of the money counter", "VALUE", &CurrencyRound);
    single("display", "Print the display form as 'mantissa exponent'", "VALUE", &CurrencyDisplay);
    single("plain", "Print the plain-number form (12k, 123.5k)", "NUMBER", &CurrencyPlain);

    CLI::App* calc =
        currency->add_subcommand("calc", "Compute VALUE OP VALUE, OP one of add sub mul div cmp");
    calc->add_option("left", (*args)[0], "an amount")->required();
    calc->add_option("op", (*args)[1], "add, sub, mul, div or cmp")->required();
    calc->add_option("right", (*args)[2], "an amount")->required();
    // The slots are read when the callback runs, after parsing has filled them.
    calc->callback([args] { CurrencyCalc((*args)[0], (*args)[1], (*args)[2], std::cout); });
}

}  // namespace

// Construction only stores the function pointer under its name; the subcommands are created when
// SetupAllCommands runs.
static ToolCommandRegistrar currencyRegistrar{"currency", &AddCurrencyCommands};

}  // namespace lw::tools
