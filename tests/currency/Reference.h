#pragma once
// The currency rules written out literally (std::pow for every power of ten, the plain loops,
// comparison through the display form, rounding on the exact decimal expansion), as the
// yardstick the fast paths of IdleCurrency and its formatters must match bit for bit.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace ref {

struct V {
    double m = 0;
    std::int64_t e = 0;
};

inline V Simplify(double m, std::int64_t e) {
    if (m <= 0) return {0, 0};
    if (m >= 1) {
        while (m >= 1) {
            m /= 10;
            e += 1;
        }
    } else if (m < 0.1) {
        while (m < 0.1) {
            m *= 10;
            e -= 1;
        }
    }
    return {m, e};
}

inline V FromNumber(double x) {
    std::int64_t e = 0;
    while (x >= 1) {
        x /= 10;
        e += 1;
    }
    return {x, e};
}

inline V Add(V a, V b) {
    if (a.e == b.e) return Simplify(a.m + b.m, a.e);
    const V h = a.e > b.e ? a : b;
    const V l = a.e > b.e ? b : a;
    const std::int64_t d = h.e - l.e;
    if (d > 16) return h;
    return Simplify(l.m / std::pow(10.0, static_cast<double>(d)) + h.m, h.e);
}
inline V Sub(V a, V b) { return Add(a, {-b.m, b.e}); }
inline V Mul(V a, V b) { return Simplify(a.m * b.m, a.e + b.e); }
inline V Div(V a, V b) { return Simplify(a.m / b.m, a.e - b.e); }

inline double P(std::int64_t n) { return std::pow(10.0, static_cast<double>(n)); }

inline V Display(V v) {
    double m = v.m;
    std::int64_t e = v.e;
    if (m < 1 && e <= 3) {
        const double r = m * P(e);
        return r >= 1000 ? V{r / 1000, 3} : V{r, 0};
    }
    std::int64_t n = e;
    if (m < 100 && n > 3) {
        do {
            m = m * 10;
            n = n - 1;
        } while (m < 100 && n > 3);
    }
    if (n < 3) {
        const double r = m * P(n);
        return r >= 1000 ? V{r / 1000, 3} : V{r, 0};
    }
    const std::int64_t k = n % 3;
    if (k != 0) {
        m = m * P(k);
        n = n - k;
    }
    return m >= 1000 ? V{m / 1000, n + 3} : V{m, n};
}

// The comparison exactly as its steps read, with the display mantissas compared as doubles.
inline int CompareThroughDisplay(V a, V b) {
    const V x = Display(a);
    const V y = Display(b);
    if (x.m == 0 && y.m == 0) return 0;
    if (x.m < 0 && y.m >= 0) return -1;
    if (x.m >= 0 && y.m < 0) return 1;
    if (x.e != y.e) return x.e > y.e ? 1 : -1;
    return x.m < y.m ? -1 : (x.m > y.m ? 1 : 0);
}

// The exact decimal expansion of |x|: digits d0 d1 d2 … with |x| = d0.d1d2… × 10^exp10.
struct Expansion {
    std::string digits;
    int exp10 = 0;
};
inline Expansion ExpandTo(double x, int precision) {
    char buf[800];
    std::snprintf(buf, sizeof buf, "%.*e", precision, std::fabs(x));
    const char* e = std::strchr(buf, 'e');
    Expansion out;
    out.digits.push_back(buf[0]);
    out.digits.append(static_cast<const char*>(buf) + 2, e);
    out.exp10 = std::atoi(e + 1);
    return out;
}
// The first 16 digits are exact unless printf's own rounding carried into them, which leaves
// digits 17..41 all zeros; then the full expansion (at most 767 digits) decides.
inline Expansion Expand(double x) {
    Expansion out = ExpandTo(x, 40);
    if (out.digits.find_first_not_of('0', 16) == std::string::npos) out = ExpandTo(x, 780);
    return out;
}

// |x| (> 0) rounded to 15 significant digits, halves away from zero: |x| ≈ k × 10^(q - 14)
// with 10^14 ≤ k < 10^15.
struct Sig15 {
    std::uint64_t k = 0;
    int q = 0;
};
inline Sig15 Round15(double x) {
    const Expansion ex = Expand(x);
    Sig15 s{std::stoull(ex.digits.substr(0, 15)), ex.exp10};
    if (ex.digits[15] >= '5') ++s.k;
    if (s.k == 1000000000000000ULL) {
        s.k = 100000000000000ULL;
        ++s.q;
    }
    return s;
}

// Numeric order after rounding each operand to 15 significant digits.
inline int CompareNoiseFree(V a, V b) {
    const int sa = a.m > 0 ? 1 : (a.m < 0 ? -1 : 0);
    const int sb = b.m > 0 ? 1 : (b.m < 0 ? -1 : 0);
    if (sa != sb) return sa < sb ? -1 : 1;
    if (sa == 0) return 0;
    const Sig15 x = Round15(a.m);
    const Sig15 y = Round15(b.m);
    const std::int64_t qx = x.q + a.e;
    const std::int64_t qy = y.q + b.e;
    int c = qx != qy ? (qx < qy ? -1 : 1) : (x.k != y.k ? (x.k < y.k ? -1 : 1) : 0);
    return sa > 0 ? c : -c;
}

// x in a "#" pattern with `decimals` decimals, or "#0" (zeroPattern, decimals 0).
__extension__ typedef unsigned __int128 U128;
inline std::string Pattern(double x, int decimals, bool zeroPattern) {
    std::string sign = x < 0 ? "-" : "";
    if (x == 0) return zeroPattern ? "0" : "";
    const Sig15 s = Round15(x);
    // units = s.k × 10^(q - 14 + decimals), rounded halves away from zero.
    const int shift = s.q - 14 + decimals;
    U128 units = s.k;
    if (shift >= 0) {
        for (int i = 0; i < shift; ++i) units *= 10;
    } else if (shift < -16) {
        units = 0;
    } else {
        U128 div = 1;
        for (int i = 0; i < -shift; ++i) div *= 10;
        units = s.k / div + (2 * (s.k % div) >= div ? 1 : 0);
    }
    if (units == 0) return zeroPattern ? "0" : "";
    std::string digits;
    for (U128 u = units; u != 0; u /= 10) digits.insert(digits.begin(), static_cast<char>('0' + int(u % 10)));
    while (digits.size() <= static_cast<std::size_t>(decimals)) digits.insert(digits.begin(), '0');
    std::string whole = digits.substr(0, digits.size() - static_cast<std::size_t>(decimals));
    std::string frac = digits.substr(whole.size());
    while (!frac.empty() && frac.back() == '0') frac.pop_back();
    if (whole == "0" && !zeroPattern) whole.clear();
    return sign + whole + (frac.empty() ? "" : "." + frac);
}

inline std::string Suffix(std::int64_t e) {
    static const char* prim[] = {"K", "M", "B", "T"};
    if (e < 3) return "";
    if (e <= 14) return prim[e / 3 - 1];
    if (e - 15 > 467) return "+e" + std::to_string(e);
    const std::int64_t k = (e - 15) / 3;
    return {static_cast<char>('a' + k / 26), static_cast<char>('a' + k % 26)};
}

inline std::string Short(V v) {
    const V d = Display(v);
    if (d.e == 0 && d.m < 0.001) return "0";
    const std::string s = Pattern(d.m, 2, false);
    return d.e < 3 ? s : s + Suffix(d.e);
}

inline std::string ShortRound(V v) {
    const V d = Display(v);
    if (d.e == 0 && d.m < 0.001) return "0";
    if (d.e < 3) return Pattern(d.m, 0, true);
    return Pattern(d.m, 2, false) + Suffix(d.e);
}

}  // namespace ref
