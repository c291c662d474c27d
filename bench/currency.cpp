// bench-link: lw_currency
// IdleCurrency against plain double, measured in the same run, and on the operand tables of the
// JavaScript big-number anchor (../shared/bench-anchors/bench.js: mulberry32 seeded 12345, the
// same draws in the same order), so the "anchor_*" figures compare with its ns/op directly.
// Every benchmark walks a 4096-entry table; the per_op counter is the time of one operation.
#include <benchmark/benchmark.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "currency/IdleCurrency.h"
#include "currency/IdleCurrencyExtension.h"
#include "currency/IdleCurrencyToShortString.h"
#include "currency/IdleCurrencyToShortStringWithRound.h"

namespace {

using lw::IdleCurrency;

// Each inner loop runs over exactly this many entries and PerOp multiplies the iteration count by
// it, so a loop of another length would make per_op wrong.
constexpr std::size_t kN = 4096;
constexpr std::size_t kMask = kN - 1;

// mulberry32 exactly as the anchor writes it (32-bit wrap-around arithmetic).
class Mulberry32 {
public:
    explicit Mulberry32(std::uint32_t seed) : a_(seed) {}
    double operator()() {
        a_ += 0x6D2B79F5u;
        std::uint32_t t = (a_ ^ (a_ >> 15)) * (1u | a_);
        t = (t + (t ^ (t >> 7)) * (61u | t)) ^ t;
        // Dividing by 2^32 gives a value in [0, 1): the largest is 4294967295 / 4294967296. So
        // floor(r() * 151) reaches 150 but never 151.
        return static_cast<double>(t ^ (t >> 14)) / 4294967296.0;
    }

private:
    std::uint32_t a_;
};

// A number sm × 10^e as both sides hold it: the double is the anchor's Number(String(sm) + "e" + e),
// the IdleCurrency its normal form (sm / 10, e + 1) as the anchor's fromMantissaExponent(sm, e).
struct Sci {
    double sm;
    int e;
    // Goes through decimal text so that the value is rounded once, by strtod; multiplying sm by a
    // power of ten could round twice. With sm = 2.5 and e = 3 the buffer holds 2.5e3 and the
    // result is 2500.
    double AsDouble() const {
        char buf[64];
        char* p = std::to_chars(buf, buf + 40, sm).ptr;
        *p++ = 'e';
        // to_chars writes no terminator, so this call stops one byte short of the end of the
        // buffer to leave room for the zero that strtod needs.
        p = std::to_chars(p, buf + sizeof buf - 1, e).ptr;
        *p = '\0';
        return std::strtod(buf, nullptr);
    }
    IdleCurrency AsCurrency() const { return IdleCurrency(sm / 10, e + 1); }
};

struct Tables {
    std::vector<Sci> a, b, inc, proc, fmt;
};

// Ten draws are made per entry, each in its own statement, so their order is fixed. Adding,
// dropping or moving one shifts every later draw, and the operands no longer match the anchor's.
Tables MakeData() {
    Mulberry32 r(12345);
    Tables d;
    for (std::size_t i = 0; i < kN; ++i) {
        const double ma = 1 + 9 * r();
        const int ea = static_cast<int>(std::floor(r() * 151));
        const double mb = 1 + 9 * r();
        const int gap = static_cast<int>(std::floor(r() * 4));
        Sci x{ma, ea}, y{mb, ea + gap};
        // This draw is taken whether or not the swap happens, which keeps the stream in step.
        // Afterwards either side may hold the larger exponent, with a difference of at most 3.
        if (r() < 0.5) std::swap(x, y);
        d.a.push_back(x);
        d.b.push_back(y);
        const double mi = 1 + 9 * r();
        // Incomes have exponents 2 to 5, so they run from 100 to just under 1,000,000.
        const int ei = 2 + static_cast<int>(std::floor(r() * 4));
        const double pm = 1 + 2 * r();
        d.inc.push_back({mi, ei});
        d.proc.push_back({pm, 0});
        const double mf = 1 + 9 * r();
        const int ef = static_cast<int>(std::floor(r() * 151));
        d.fmt.push_back({mf, ef});
    }
    return d;
}

// Built on the first call and then shared. The function-local static matters because kB and kBD
// call this while namespace-scope objects are being initialised, before main runs.
const Tables& Data() {
    static const Tables data = MakeData();
    return data;
}

std::vector<double> D(const std::vector<Sci>& v) {
    std::vector<double> out;
    for (const Sci& s : v) out.push_back(s.AsDouble());
    return out;
}
std::vector<IdleCurrency> C(const std::vector<Sci>& v) {
    std::vector<IdleCurrency> out;
    for (const Sci& s : v) out.push_back(s.AsCurrency());
    return out;
}

// The counter is operations divided by elapsed time, then inverted. For example, 1000 iterations
// are 4,096,000 operations, and 14.336 ms for them gives 3.5 ns. Call it after the timed loop,
// when state.iterations() is the final count.
void PerOp(benchmark::State& state) {
    // Seconds per operation (printed with an SI prefix: 3.5n is 3.5 ns).
    state.counters["per_op"] = benchmark::Counter(static_cast<double>(state.iterations()) * kN,
                                                  benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Our own operand tables for the cases the anchor's tables do not single out.
struct OwnTables {
    std::vector<IdleCurrency> same, gap;  // partners of a: the same exponent; a gap of 1..16
    std::vector<double> sameD, gapD;
};
const OwnTables& Own() {
    static const OwnTables t = [] {
        OwnTables o;
        const Tables& d = Data();
        for (std::size_t i = 0; i < kN; ++i) {
            const Sci same{d.b[i].sm, d.a[i].e};
            // The exponent is 1 below a's at i = 0 and 16 below at i = 15, then the cycle repeats.
            // Since a's exponent can be 0, partners go down to exponent -16 and are then
            // fractions.
            const Sci gap{d.b[i].sm, d.a[i].e - 1 - static_cast<int>(i % 16)};
            o.same.push_back(same.AsCurrency());
            o.gap.push_back(gap.AsCurrency());
            o.sameD.push_back(same.AsDouble());
            o.gapD.push_back(gap.AsDouble());
        }
        return o;
    }();
    return t;
}

// ---- binary operations: IdleCurrency and double on the same operands ----
#define LW_BINARY_BENCH(NAME, LHS, RHS, LHSD, RHSD, OP)             \
    void BM_##NAME(benchmark::State& state) {                       \
        const auto a = C(LHS);                                      \
        const auto& b = RHS;                                        \
        double s = 0;                                               \
        for (auto _ : state) {                                      \
            for (std::size_t i = 0; i < kN; ++i) {                  \
                const IdleCurrency r = a[i] OP b[i];                \
                s += r.Value() + r.Exp();                           \
            }                                                       \
            benchmark::DoNotOptimize(s);                            \
        }                                                           \
        PerOp(state);                                               \
    }                                                               \
    void BM_##NAME##_double(benchmark::State& state) {              \
        const auto a = D(LHSD);                                     \
        const auto& b = RHSD;                                       \
        double s = 0;                                               \
        for (auto _ : state) {                                      \
            for (std::size_t i = 0; i < kN; ++i) s += a[i] OP b[i]; \
            benchmark::DoNotOptimize(s);                            \
        }                                                           \
        PerOp(state);                                               \
    }                                                               \
    BENCHMARK(BM_##NAME);                                           \
    BENCHMARK(BM_##NAME##_double);

const std::vector<IdleCurrency> kB = C(Data().b);
const std::vector<double> kBD = D(Data().b);

// Each use defines and registers two benchmarks, the second with the suffix _double. The currency
// loop sums Value() and Exp() so that both halves of each result are needed; those extra additions
// are part of its measured time.
LW_BINARY_BENCH(add_same_exp, Data().a, Own().same, Data().a, Own().sameD, +)
LW_BINARY_BENCH(add_gap, Data().a, Own().gap, Data().a, Own().gapD, +)
LW_BINARY_BENCH(anchor_add, Data().a, kB, Data().a, kBD, +)
LW_BINARY_BENCH(anchor_mul, Data().a, kB, Data().a, kBD, *)
LW_BINARY_BENCH(anchor_div, Data().a, kB, Data().a, kBD, /)

#define LW_COMPARE_BENCH(NAME, OP)                                            \
    void BM_##NAME(benchmark::State& state) {                                 \
        const auto a = C(Data().a);                                           \
        std::size_t c = 0;                                                    \
        for (auto _ : state) {                                                \
            for (std::size_t i = 0; i < kN; ++i) c += a[i] OP kB[i] ? 1 : 0;  \
            benchmark::DoNotOptimize(c);                                      \
        }                                                                     \
        PerOp(state);                                                         \
    }                                                                         \
    void BM_##NAME##_double(benchmark::State& state) {                        \
        const auto a = D(Data().a);                                           \
        std::size_t c = 0;                                                    \
        for (auto _ : state) {                                                \
            for (std::size_t i = 0; i < kN; ++i) c += a[i] OP kBD[i] ? 1 : 0; \
            benchmark::DoNotOptimize(c);                                      \
        }                                                                     \
        PerOp(state);                                                         \
    }                                                                         \
    BENCHMARK(BM_##NAME);                                                     \
    BENCHMARK(BM_##NAME##_double);

LW_COMPARE_BENCH(anchor_lt, <)
LW_COMPARE_BENCH(anchor_gte, >=)

// The income step of a machine: balance += income × processing / 60; buy when it covers the price.
void BM_anchor_tick(benchmark::State& state) {
    const auto inc = C(Data().inc);
    const auto proc = C(Data().proc);
    const IdleCurrency price(0.5, 8);
    // The balance is not reset between iterations, so each step depends on the one before and the
    // steps form one long chain.
    IdleCurrency balance;
    std::size_t bought = 0;
    for (auto _ : state) {
        for (std::size_t i = 0; i < kN; ++i) {
            // A step adds less than 1,000,000 × 3 / 60 = 50,000. The balance is below the price
            // before each step, so one purchase brings it below the price again and a single if is
            // enough. A purchase comes at most about once in 1000 steps.
            balance = balance + inc[i] * proc[i] / 60;
            if (balance >= price) {
                balance = balance - price;
                ++bought;
            }
        }
        benchmark::DoNotOptimize(bought);
    }
    PerOp(state);
}
void BM_anchor_tick_double(benchmark::State& state) {
    const auto inc = D(Data().inc);
    const auto proc = D(Data().proc);
    const double price = 5e7;
    double balance = 0;
    std::size_t bought = 0;
    for (auto _ : state) {
        for (std::size_t i = 0; i < kN; ++i) {
            balance = balance + inc[i] * proc[i] / 60;
            if (balance >= price) {
                balance = balance - price;
                ++bought;
            }
        }
        benchmark::DoNotOptimize(bought);
    }
    PerOp(state);
}
BENCHMARK(BM_anchor_tick);
BENCHMARK(BM_anchor_tick_double);

// ---- text forms ----
double StringSink(const std::string& s) {
    // Reading the length and the last character makes the text itself needed. For 1.5K this is 4 +
    // 75 × 1e-3 = 4.075. back() on an empty string is undefined, hence the test; ShortDouble can
    // return one.
    return static_cast<double>(s.size()) + (s.empty() ? 0 : s.back() * 1e-3);
}

// The anchor's short form of a plain number (its shortNumber), as the double counterpart.
std::string ShortDouble(double x) {
    static const char* prim[] = {"K", "M", "B", "T"};
    // Rounds to two decimals without trailing zeros: 12.345678 gives 12.35, 1.5 stays 1.5, 0.25
    // gives .25, and a value that rounds to zero, such as 0.004, gives an empty text.
    auto hashDotHash = [](double v) {
        const double r = std::round(v * 100) / 100;
        if (r == 0) return std::string();
        char buf[32];
        std::string s(buf, std::to_chars(buf, buf + sizeof buf, r).ptr);
        return s[0] == '0' ? s.substr(1) : s;
    };
    if (x < 1000) return x < 0.001 ? "0" : hashDotHash(x);
    const int e10 = static_cast<int>(std::floor(std::log10(x)));
    // Rounds the exponent down to a multiple of three. For 12,345,678 e10 is 7, g is 6 and m is
    // 12.345678, so the result is 12.35 followed by prim[1], which is 12.35M.
    int g = e10 - e10 % 3;
    double m = x / lw::currency_detail::Pow10(g);
    // If log10 lands just below a whole number at a power of a thousand, the group below is
    // picked; a mantissa of 1000 with g = 3 then becomes 1 with g = 6.
    if (m >= 1000) {
        m /= 1000;
        g += 3;
    }
    const std::string s = hashDotHash(m);
    if (g <= 14) return s + prim[g / 3 - 1];
    // Two-letter codes start at g = 15 with aa. The last group within the limit is g = 480, where
    // k = 155 gives fz; beyond it the exponent is written out. The fmt table stops at exponent
    // 150, whose code is bt.
    if (g - 15 > 467) return s + "+e" + std::to_string(g);
    const int k = (g - 15) / 3;
    return s + static_cast<char>('a' + k / 26) + static_cast<char>('a' + k % 26);
}

template <class Formatter>
void TextBench(benchmark::State& state) {
    const auto v = C(Data().fmt);
    const Formatter f;
    double s = 0;
    for (auto _ : state) {
        for (std::size_t i = 0; i < kN; ++i) s += StringSink(f.ToReadbleString(v[i]));
        benchmark::DoNotOptimize(s);
    }
    PerOp(state);
}
void BM_anchor_fmt_short(benchmark::State& state) { TextBench<lw::IdleCurrencyToShortString>(state); }
void BM_round_text(benchmark::State& state) { TextBench<lw::IdleCurrencyToShortStringWithRound>(state); }
void BM_anchor_fmt_short_double(benchmark::State& state) {
    const auto v = D(Data().fmt);
    double s = 0;
    for (auto _ : state) {
        for (std::size_t i = 0; i < kN; ++i) s += StringSink(ShortDouble(v[i]));
        benchmark::DoNotOptimize(s);
    }
    PerOp(state);
}
BENCHMARK(BM_anchor_fmt_short);
BENCHMARK(BM_round_text);
BENCHMARK(BM_anchor_fmt_short_double);

// Parsing the stored text form, against from_chars of the same mantissa text.
void BM_parse(benchmark::State& state) {
    std::vector<std::string> texts;
    // The texts are made before timing starts, so GetStringForSave is not measured.
    for (const IdleCurrency& c : C(Data().fmt)) texts.push_back(c.GetStringForSave());
    double s = 0;
    for (auto _ : state) {
        for (std::size_t i = 0; i < kN; ++i) {
            const IdleCurrency r =
                lw::IdleCurrencyExtension::SetValueFromString(texts[i], IdleCurrency::Zero);
            s += r.Value() + r.Exp();
        }
        benchmark::DoNotOptimize(s);
    }
    PerOp(state);
}
void BM_parse_double(benchmark::State& state) {
    std::vector<std::string> texts;
    for (const IdleCurrency& c : C(Data().fmt)) {
        char buf[32];
        texts.emplace_back(buf, std::to_chars(buf, buf + sizeof buf, c.Value()).ptr);
    }
    double s = 0;
    for (auto _ : state) {
        for (std::size_t i = 0; i < kN; ++i) {
            double v = 0;
            // The error code is ignored because each text came from to_chars and parses; on a
            // failure from_chars would leave v at 0.
            std::from_chars(texts[i].data(), texts[i].data() + texts[i].size(), v);
            s += v;
        }
        benchmark::DoNotOptimize(s);
    }
    PerOp(state);
}
BENCHMARK(BM_parse);
BENCHMARK(BM_parse_double);

}  // namespace
