#include "svgnumber.h"

#include <cmath>
#include <cstdint>
#include <cstring>

#include <QTextStream>

namespace Cv {

namespace {

// 10^-4 .. 10^5: a number at least 10^x has x as its decimal exponent. Each
// of these doubles lies at or above its power of ten, so x is never guessed
// too high; a guess too low shows as seven digits and is left to the stream.
constexpr double lowestPowers[] = { 1e-4, 1e-3, 1e-2, 1e-1, 1e0, 1e1, 1e2, 1e3, 1e4, 1e5 };
// exact in a double
constexpr double scales[] = { 1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9 };

// "00" to "99"
constexpr char digitPairs[] = "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
                              "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
                              "8081828384858687888990919293949596979899";

// The rounding error of the product p = a * b: a * b is exactly p + error.
double productError(double a, double b, double p)
{
#ifdef FP_FAST_FMA
    return std::fma(a, b, -p);
#else
    // Dekker's product, halves of 26 bits multiplied exactly
    constexpr double split = 134217729.0;
    const double ca = split * a;
    const double ah = ca - (ca - a);
    const double al = a - ah;
    const double cb = split * b;
    const double bh = cb - (cb - b);
    const double bl = b - bh;
    return ((ah * bh - p) + ah * bl + al * bh) + al * bl;
#endif
}

}  // namespace

int SvgNumber::fastDigits(double v, char* buf)
{
    if (v == 0.0) {
        if (std::signbit(v)) {
            return 0;
        }
        buf[0] = '0';
        return 1;
    }
    const double a = std::fabs(v);
    // fixed notation runs from 1e-4 to just under 1e6; NaN fails here too
    if (!(a >= 1e-4 && a < 999999.0)) {
        return 0;
    }
    // the largest x of -4 .. 5 with a at or above lowestPowers[x + 4]
    int x;
    if (a >= lowestPowers[6]) {
        x = a >= lowestPowers[8] ? (a >= lowestPowers[9] ? 5 : 4) : (a >= lowestPowers[7] ? 3 : 2);
    } else if (a >= lowestPowers[4]) {
        x = a >= lowestPowers[5] ? 1 : 0;
    } else {
        x = a >= lowestPowers[2] ? (a >= lowestPowers[3] ? -1 : -2) : (a >= lowestPowers[1] ? -3 : -4);
    }
    // six significant digits, rounded as the stream rounds the exact value:
    // a half and more up. The remainder is exact; the product is off by less
    // than half its last bit, which decides only a remainder of one half.
    const double scale = scales[5 - x];
    const double scaled = a * scale;
    // below 1e7 and positive: the integer part by truncation
    const uint32_t whole = uint32_t(scaled);
    const double rest = scaled - double(whole);
    const bool up = rest > 0.5 || (rest == 0.5 && productError(a, scale, scaled) >= 0.0);
    uint32_t n = whole + (up ? 1 : 0);
    if (n < 100000 || n >= 1000000) {
        return 0;
    }
    // the six digits by pairs, with room for the copies below to overrun
    char digits[16] = {};
    const uint32_t high = n / 10000;
    const uint32_t rem = n - high * 10000;
    const uint32_t mid = rem / 100;
    std::memcpy(digits, digitPairs + 2 * high, 2);
    std::memcpy(digits + 2, digitPairs + 2 * mid, 2);
    std::memcpy(digits + 4, digitPairs + 2 * (rem - mid * 100), 2);
    // digits[0..x] stand before the point; trailing zeros after it go
    int last = 5;
    while (last > x && last > 0 && digits[last] == '0') {
        --last;
    }
    int len = 0;
    if (v < 0) {
        buf[len++] = '-';
    }
    if (x >= 0) {
        // the integer digits, then the point and the rest copied over what
        // followed them: at most 1 + 6 + 8 chars of buf are touched
        std::memcpy(buf + len, digits, 8);
        if (last > x) {
            buf[len + x + 1] = '.';
            std::memcpy(buf + len + x + 2, digits + x + 1, 8);
            return len + last + 2;
        }
        return len + x + 1;
    }
    buf[len++] = '0';
    buf[len++] = '.';
    for (int i = -1; i > x; --i) {
        buf[len++] = '0';
    }
    for (int i = 0; i <= last; ++i) {
        buf[len++] = digits[i];
    }
    return len;
}

void SvgNumber::append(QByteArray& out, double v)
{
    char buf[16];
    const int n = fastDigits(v, buf);
    if (n > 0) {
        out.append(buf, n);
        return;
    }
    QString s;
    QTextStream(&s) << v;
    out += s.toLatin1();
}

QString SvgNumber::toString(double v)
{
    QByteArray s;
    append(s, v);
    return QString::fromLatin1(s);
}

}  // namespace Cv
