// The standard pieces that the browser build's libc++ lacks and src/compat/web supplies; natively
// the same cases check the compiler's own library, so both must agree with the standard.
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <coroutine>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <system_error>

namespace {

// to_chars writes no terminator, so the string is cut at the returned pointer. 64 bytes are ample:
// the longest shortest-form double takes 24 characters.
std::string ToText(double v) {
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    EXPECT_EQ(r.ec, std::errc{});
    return std::string(buf, r.ptr);
}

// A separate overload keeps floats as floats. Widened to double, 10.3f would need the digits
// 10.300000190734863 to read back.
std::string ToText(float v) {
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    EXPECT_EQ(r.ec, std::errc{});
    return std::string(buf, r.ptr);
}

TEST(CompatCharconv, ShortestFormsOfDoublesAndFloats) {
    // Fixed or scientific, whichever is shorter (fixed on a tie), with the fewest digits that read back.
    const struct {
        // In the table, 1e5 takes 6 characters fixed and 5 as 1e+05, so scientific wins; 0.001
        // takes 5 either way, so the tie goes to fixed.
        double value;
        const char* text;
    } doubles[] = {{0.0, "0"},
                   {-0.0, "-0"},
                   {10.3, "10.3"},
                   {0.1, "0.1"},
                   {1e20, "1e+20"},
                   {1e-7, "1e-07"},
                   {123456.0, "123456"},
                   {1e5, "1e+05"},
                   {1.5e-5, "1.5e-05"},
                   {0.001, "0.001"},
                   {-2.5, "-2.5"},
                   {1e300, "1e+300"},
                   {5e-324, "5e-324"},
                   {0.30000000000000004, "0.30000000000000004"},
                   {1234567890123.0, "1234567890123"},
                   {std::numeric_limits<double>::infinity(), "inf"}};
    for (const auto& c : doubles) EXPECT_EQ(ToText(c.value), c.text) << c.text;
    EXPECT_EQ(ToText(10.3f), "10.3");
    EXPECT_EQ(ToText(0.1f), "0.1");
    EXPECT_EQ(ToText(16777216.0f), "16777216");
    EXPECT_EQ(ToText(3.4028235e38f), "3.4028235e+38");
    // 10.3 needs four characters, and a short buffer has to be reported instead of overrun.
    char tiny[2];
    EXPECT_EQ(std::to_chars(tiny, tiny + sizeof tiny, 10.3).ec, std::errc::value_too_large);
}

TEST(CompatCharconv, RandomValuesReadBackExactly) {
    // The fixed seed gives the same values on every run, so a failing one can be reproduced.
    std::mt19937_64 random(7);
    for (int i = 0; i < 20000; ++i) {
        const std::uint64_t bits = random();
        const double d = std::bit_cast<double>(bits);
        const float f = std::bit_cast<float>(static_cast<std::uint32_t>(bits));
        // Random bits also form infinities and NaNs. A NaN's payload is not kept in text, so only
        // finite values make the round trip.
        if (std::isfinite(d)) {
            const std::string text = ToText(d);
            double back = 0;
            const auto r = std::from_chars(text.data(), text.data() + text.size(), back);
            ASSERT_EQ(r.ec, std::errc{}) << text;
            ASSERT_EQ(r.ptr, text.data() + text.size()) << text;
            // Comparing bits tells -0 from 0, which == would not.
            ASSERT_EQ(std::bit_cast<std::uint64_t>(back), bits) << text;
        }
        if (std::isfinite(f)) {
            const std::string text = ToText(f);
            float back = 0;
            // The result code needs no check here: a failed read leaves back at 0, which the bit
            // comparison rejects for every f but +0.
            std::from_chars(text.data(), text.data() + text.size(), back);
            ASSERT_EQ(std::bit_cast<std::uint32_t>(back), std::bit_cast<std::uint32_t>(f)) << text;
        }
    }
}

TEST(CompatCharconv, FromCharsTakesOnlyTheStandardForms) {
    // used counts the characters consumed. An exponent without digits is not part of the number,
    // so "1e" reads as 1 and stops after one character, while "1e999" is consumed whole although
    // its value does not fit.
    const struct {
        const char* text;
        std::errc ec;
        std::size_t used;
        double value;
    } cases[] = {{"10.3", std::errc{}, 4, 10.3},
                 {"-2.5e3x", std::errc{}, 6, -2500.0},
                 {"1e", std::errc{}, 1, 1.0},
                 {".5", std::errc{}, 2, 0.5},
                 {"+1", std::errc::invalid_argument, 0, 0},
                 {" 1", std::errc::invalid_argument, 0, 0},
                 {"", std::errc::invalid_argument, 0, 0},
                 {"abc", std::errc::invalid_argument, 0, 0},
                 {"1e999", std::errc::result_out_of_range, 5, 0},
                 {"inf", std::errc{}, 3, HUGE_VAL}};
    for (const auto& c : cases) {
        double value = 0;
        const auto r = std::from_chars(c.text, c.text + std::strlen(c.text), value);
        EXPECT_EQ(r.ec, c.ec) << c.text;
        // The used and value columns of the invalid rows are only fillers, as is the value for
        // "1e999"; each is compared only where the expected code gives it a meaning.
        if (c.ec != std::errc::invalid_argument) {
            EXPECT_EQ(static_cast<std::size_t>(r.ptr - c.text), c.used) << c.text;
        }
        if (c.ec == std::errc{}) {
            EXPECT_EQ(value, c.value) << c.text;
        }
    }
    double fixed = 0;
    const char* sci = "2e3";
    // With fixed alone the exponent is not read, so "2e3" gives 2 and stops at the e.
    EXPECT_EQ(std::from_chars(sci, sci + 3, fixed, std::chars_format::fixed).ptr, sci + 1);
    EXPECT_EQ(fixed, 2.0);
    // Scientific alone demands an exponent, and the one-character range holds only the 2.
    EXPECT_EQ(std::from_chars(sci, sci + 1, fixed, std::chars_format::scientific).ec,
              std::errc::invalid_argument);
}

TEST(CompatBit, BitCastKeepsTheBits) {
    // The static_assert also requires bit_cast to work at compile time. 1.0 has a biased exponent
    // of 1023 (0x3ff) and an empty fraction.
    static_assert(std::bit_cast<std::uint64_t>(1.0) == 0x3ff0000000000000ull);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(-0.0f), 0x80000000u);
    EXPECT_EQ(std::bit_cast<double>(std::bit_cast<std::uint64_t>(10.3)), 10.3);
}

// A bare handle with no destructor: whoever calls the coroutine has to destroy the frame, once.
struct Resumable {
    struct promise_type {
        int value = 0;
        Resumable get_return_object() { return {std::coroutine_handle<promise_type>::from_promise(*this)}; }
        // The body does not start until the first resume, so no value is ready straight after the
        // call.
        std::suspend_always initial_suspend() noexcept { return {}; }
        // Staying suspended at the end keeps the frame alive, which done() and destroy() need;
        // otherwise it would free itself on finishing.
        std::suspend_always final_suspend() noexcept { return {}; }
        std::suspend_always yield_value(int v) {
            value = v;
            return {};
        }
        void return_void() {}
        void unhandled_exception() {}
    };
    std::coroutine_handle<promise_type> handle;
};

Resumable Count(int to) {
    for (int i = 1; i <= to; ++i) co_yield i;
}

TEST(CompatCoroutine, SuspendsAndResumes) {
    Resumable r = Count(3);
    int sum = 0;
    // Three resumes stop at the yields 1, 2 and 3, which sum to 6; the fourth runs off the end,
    // and done() stops the loop before the last value is added again.
    for (r.handle.resume(); !r.handle.done(); r.handle.resume()) sum += r.handle.promise().value;
    EXPECT_EQ(sum, 6);
    r.handle.destroy();
    std::coroutine_handle<> noop = std::noop_coroutine();
    noop.resume();  // does nothing, as the standard's does
    // A no-op coroutine never counts as finished, even after a resume.
    EXPECT_FALSE(noop.done());
}

}  // namespace
