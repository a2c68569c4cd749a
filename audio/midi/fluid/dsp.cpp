#include <algorithm>
#include <cmath>

#if defined(__x86_64__)
#include <immintrin.h>
#elif defined(__SSE2__)
#include <emmintrin.h>
#include <xmmintrin.h>
#endif

#include "midi/fluid/fluid.h"
#include "midi/fluid/sample.h"
#include "midi/fluid/voice.h"

namespace FluidS {

namespace {

constexpr int INTERP_MAX = 256;
constexpr int SINC_INTERP_ORDER = 7;

float interp_coeff_linear[INTERP_MAX][2];
alignas(16) float interp_coeff[INTERP_MAX][4];
float sinc_table7[INTERP_MAX][SINC_INTERP_ORDER];

#if defined(__SSE2__)
// Fourth-order frames [i, end) whose four points all lie inside the sample,
// four frames at a time: each frame's points and coefficients are
// multiplied as vectors, and the four products transposed and summed. The
// amplitude of the k-th frame from a is a + k × incr. Returns the first
// frame not done; moves ph and a past the frames done.
unsigned fourthOrderFrames(const short* data, float* buf, unsigned i, unsigned end, uint64_t& ph, uint64_t step,
                           float& a, float incr)
{
    if (end < i + 4) {
        return i;
    }
    const float a0 = a;
    const __m128 ramp = _mm_mul_ps(_mm_set_ps(3.0f, 2.0f, 1.0f, 0.0f), _mm_set1_ps(incr));
    unsigned done = 0;
    // one frame's four products; named values, not an array, stay in registers
    auto frame = [&]() {
        const int j = int(ph >> 32);
        const unsigned row = unsigned(ph >> 24) & 0xff;
        const __m128i raw = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(data + j - 1));
        const __m128 points = _mm_cvtepi32_ps(_mm_srai_epi32(_mm_unpacklo_epi16(raw, raw), 16));
        ph += step;
        return _mm_mul_ps(points, _mm_load_ps(interp_coeff[row]));
    };
    for (; i + 4 <= end; i += 4, done += 4) {
        __m128 p0 = frame();
        __m128 p1 = frame();
        __m128 p2 = frame();
        __m128 p3 = frame();
        _MM_TRANSPOSE4_PS(p0, p1, p2, p3);
        const __m128 sum = _mm_add_ps(_mm_add_ps(p0, p1), _mm_add_ps(p2, p3));
        const __m128 amp = _mm_add_ps(_mm_set1_ps(a0 + float(done) * incr), ramp);
        _mm_storeu_ps(buf + i, _mm_mul_ps(sum, amp));
    }
    a = a0 + float(done) * incr;
    return i;
}
#endif

#if defined(__x86_64__)
// The products of two frames, the first in the low half: each frame's
// sample index and coefficient row.
__attribute__((target("avx2"), always_inline)) inline __m256 fourthOrderPair(const short* data, int j, unsigned row,
                                                                             int later, unsigned laterRow)
{
    const __m128i lo = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(data + j - 1));
    const __m128i both
        = _mm_castpd_si128(_mm_loadh_pd(_mm_castsi128_pd(lo), reinterpret_cast<const double*>(data + later - 1)));
    const __m256 points = _mm256_cvtepi32_ps(_mm256_cvtepi16_epi32(both));
    const __m256 coeff
        = _mm256_insertf128_ps(_mm256_castps128_ps256(_mm_load_ps(interp_coeff[row])), _mm_load_ps(interp_coeff[laterRow]), 1);
    return _mm256_mul_ps(points, coeff);
}

__attribute__((target("avx2"), always_inline)) inline __m256 fourthOrderPair(const short* data, uint64_t ph, uint64_t later)
{
    return fourthOrderPair(data, int(ph >> 32), unsigned(ph >> 24) & 0xff, int(later >> 32), unsigned(later >> 24) & 0xff);
}

// The same frames as fourthOrderFrames, eight at a time on processors with
// AVX2: frames k and k + 4 of a step share a register, each half computed
// as fourthOrderFrames computes one frame, the products of a frame summed
// as (p0 + p1) + (p2 + p3) and the amplitudes taken from a0 the same way,
// so every value is the same to the bit. A last group of four is done in
// halves.
__attribute__((target("avx2"))) unsigned fourthOrderFramesAvx2(const short* data, float* buf, unsigned i, unsigned end,
                                                               uint64_t& phase, uint64_t step, float& a, float incr)
{
    if (end < i + 4) {
        return i;
    }
    uint64_t ph = phase;
    const float a0 = a;
    const __m128 ramp4 = _mm_mul_ps(_mm_set_ps(3.0f, 2.0f, 1.0f, 0.0f), _mm_set1_ps(incr));
    const __m256 ramp = _mm256_insertf128_ps(_mm256_castps128_ps256(ramp4), ramp4, 1);
    unsigned done = 0;
    // The phases of frames 0-3 and 4-7 of a step as vectors: their sample
    // indices (high words) and coefficient rows (top bytes of the low words)
    // go through memory to address the loads, in the order the shuffles
    // leave them: frames 0, 1, 4, 5, 2, 3, 6, 7.
    __m256i phases0
        = _mm256_setr_epi64x(int64_t(ph), int64_t(ph + step), int64_t(ph + 2 * step), int64_t(ph + 3 * step));
    __m256i phases4 = _mm256_add_epi64(phases0, _mm256_set1_epi64x(int64_t(4 * step)));
    const __m256i eight = _mm256_set1_epi64x(int64_t(8 * step));
    alignas(32) int j[8];
    alignas(32) unsigned row[8];
    for (; i + 8 <= end; i += 8, done += 8) {
        const __m256 lo = _mm256_castsi256_ps(phases0);
        const __m256 hi = _mm256_castsi256_ps(phases4);
        _mm256_store_si256(reinterpret_cast<__m256i*>(j),
                           _mm256_castps_si256(_mm256_shuffle_ps(lo, hi, _MM_SHUFFLE(3, 1, 3, 1))));
        _mm256_store_si256(reinterpret_cast<__m256i*>(row),
                           _mm256_srli_epi32(_mm256_castps_si256(_mm256_shuffle_ps(lo, hi, _MM_SHUFFLE(2, 0, 2, 0))), 24));
        phases0 = _mm256_add_epi64(phases0, eight);
        phases4 = _mm256_add_epi64(phases4, eight);
        const __m256 f04 = fourthOrderPair(data, j[0], row[0], j[2], row[2]);
        const __m256 f15 = fourthOrderPair(data, j[1], row[1], j[3], row[3]);
        const __m256 f26 = fourthOrderPair(data, j[4], row[4], j[6], row[6]);
        const __m256 f37 = fourthOrderPair(data, j[5], row[5], j[7], row[7]);
        ph += 8 * step;
        const __m256 sum = _mm256_hadd_ps(_mm256_hadd_ps(f04, f15), _mm256_hadd_ps(f26, f37));
        const __m128 first = _mm_set1_ps(a0 + float(done) * incr);
        const __m128 second = _mm_set1_ps(a0 + float(done + 4) * incr);
        const __m256 amp = _mm256_add_ps(_mm256_insertf128_ps(_mm256_castps128_ps256(first), second, 1), ramp);
        _mm256_storeu_ps(buf + i, _mm256_mul_ps(sum, amp));
    }
    if (i + 4 <= end) {
        const uint64_t p1 = ph + step;
        const uint64_t p2 = p1 + step;
        const uint64_t p3 = p2 + step;
        const __m256 f01 = fourthOrderPair(data, ph, p1);
        const __m256 f23 = fourthOrderPair(data, p2, p3);
        ph = p3 + step;
        // frames 0 and 2 in the low halves, 1 and 3 in the high ones
        const __m256 s = _mm256_hadd_ps(_mm256_hadd_ps(f01, f23), _mm256_setzero_ps());
        const __m128 sum = _mm_unpacklo_ps(_mm256_castps256_ps128(s), _mm256_extractf128_ps(s, 1));
        const __m128 amp = _mm_add_ps(_mm_set1_ps(a0 + float(done) * incr), ramp4);
        _mm_storeu_ps(buf + i, _mm_mul_ps(sum, amp));
        i += 4;
        done += 4;
    }
    a = a0 + float(done) * incr;
    phase = ph;
    return i;
}

bool detectAvx2()
{
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2");
}

const bool hasAvx2 = detectAvx2();
#endif

}  // namespace

bool dsp_avx2()
{
#if defined(__x86_64__)
    return hasAvx2;
#else
    return false;
#endif
}

void dsp_float_config()
{
    for (int i = 0; i < INTERP_MAX; ++i) {
        const double x = double(i) / double(INTERP_MAX);
        interp_coeff[i][0] = float(x * (-0.5 + x * (1 - 0.5 * x)));
        interp_coeff[i][1] = float(1.0 + x * x * (1.5 * x - 2.5));
        interp_coeff[i][2] = float(x * (0.5 + x * (2.0 - 1.5 * x)));
        interp_coeff[i][3] = float(0.5 * x * x * (x - 1.0));
        interp_coeff_linear[i][0] = float(1.0 - x);
        interp_coeff_linear[i][1] = float(x);
    }
    for (int i = 0; i < SINC_INTERP_ORDER; ++i) {
        for (int i2 = 0; i2 < INTERP_MAX; ++i2) {
            const double b = double(i) - 3.5 + double(i2) / INTERP_MAX;
            double v;
            if (std::fabs(b) > 0.000001) {
                v = double(float(std::sin(b * M_PI))) / (M_PI * b);
                v *= 0.5 * (1.0 + std::cos(2.0 * M_PI * b / SINC_INTERP_ORDER));
            } else {
                v = 1.0;
            }
            sinc_table7[INTERP_MAX - i2 - 1][i] = float(v);
        }
    }
}

// One kernel of the given interpolation order (0 none, 1 linear, 4 fourth, 7 seventh).
// Frames whose points all lie inside [first, last] read the sample directly; the others
// take the start and loop replacement points.
template <int Order>
int Voice::interpolate(unsigned n)
{
    constexpr int before = Order == 4 ? 1 : (Order == 7 ? 3 : 0);
    constexpr int after = Order == 4 ? 2 : (Order == 7 ? 3 : (Order == 1 ? 1 : 0));
    constexpr bool rounded = Order == 0 || Order == 7;
    constexpr uint64_t half = rounded ? 0x80000000ull : 0;

    const short* data = sample->data;
    const int sampleFirst = int(sample->start);
    const int sampleLast = int(sample->end);
    const bool looping = isLooping();
    const int last = looping ? loopEnd - 1 : end;
    int first = hasLooped ? loopStart : start;

    uint64_t step = (uint64_t(unsigned(phaseIncr)) << 32)
                    | uint64_t(uint32_t((phaseIncr - float(unsigned(phaseIncr))) * 4294967296.0));
    uint64_t ph = phase + half;

    auto point = [&](int idx) -> float {
        if (idx < first) {
            idx = hasLooped ? loopEnd - (first - idx) : start;
        } else if (idx > last) {
            idx = looping ? loopStart + (idx - last - 1) : end;
        }
        if (idx < sampleFirst) {
            idx = sampleFirst;
        } else if (idx > sampleLast) {
            idx = sampleLast;
        }
        return float(data[idx]);
    };

    auto seg = ampIncrements.begin();
    if (seg == ampIncrements.end()) {
        return 0;
    }
    int segEnd = seg->first;
    float incr = float(seg->second);
    float a = amp;
    float* buf = dspBuf.data();
    unsigned i = 0;

    // Value of one frame at a phase whose points all lie inside [first, last].
    auto direct = [&](uint64_t p) -> float {
        const int j = int(p >> 32);
        const unsigned row = unsigned(p >> 24) & 0xff;
        if constexpr (Order == 0) {
            return float(data[j]);
        } else if constexpr (Order == 1) {
            const float* c = interp_coeff_linear[row];
            return c[0] * data[j] + c[1] * data[j + 1];
        } else if constexpr (Order == 4) {
            const float* c = interp_coeff[row];
            return c[0] * data[j - 1] + c[1] * data[j] + c[2] * data[j + 1] + c[3] * data[j + 2];
        } else {
            const float* c = sinc_table7[row];
            return c[0] * data[j - 3] + c[1] * data[j - 2] + c[2] * data[j - 1] + c[3] * data[j] + c[4] * data[j + 1]
                   + c[5] * data[j + 2] + c[6] * data[j + 3];
        }
    };

    for (;;) {
        // A run of frames inside one amplitude segment with every point inside the sample.
        if (!(a == 0.0f && incr == 0.0f) && step > 0) {
            const int j0 = int(ph >> 32);
            const int fastLast = last - after;
            if (j0 - before >= first && j0 <= fastLast) {
                unsigned runEnd = std::min(unsigned(segEnd), n);
                if (positionToTurnOff > 0) {
                    runEnd = std::min(runEnd, unsigned(positionToTurnOff));
                }
                const uint64_t room = ((uint64_t(fastLast) + 1) << 32) - ph;
                const uint64_t frames = (room + step - 1) / step;
                if (frames < uint64_t(runEnd - i)) {
                    runEnd = i + unsigned(frames);
                }
#if defined(__x86_64__)
                if constexpr (Order == 4) {
                    i = hasAvx2 ? fourthOrderFramesAvx2(data, buf, i, runEnd, ph, step, a, incr)
                                : fourthOrderFrames(data, buf, i, runEnd, ph, step, a, incr);
                }
#elif defined(__SSE2__)
                if constexpr (Order == 4) {
                    i = fourthOrderFrames(data, buf, i, runEnd, ph, step, a, incr);
                }
#endif
                for (; i < runEnd; ++i) {
                    buf[i] = a * direct(ph);
                    ph += step;
                    a += incr;
                }
                if (i >= n) {
                    phase = ph - half;
                    amp = a;
                    return int(n);
                }
            }
        }
        int j = int(ph >> 32);
        while (j > last) {
            if (!looping) {
                phase = ph - half;
                amp = a;
                return int(i);
            }
            ph -= uint64_t(loopEnd - loopStart) << 32;
            hasLooped = true;
            first = loopStart;
            j = int(ph >> 32);
        }
        const unsigned row = unsigned(ph >> 24) & 0xff;
        float v;
        if (j - before >= first && j + after <= last) {
            v = direct(ph);
        } else if constexpr (Order == 0) {
            v = point(j);
        } else if constexpr (Order == 1) {
            const float* c = interp_coeff_linear[row];
            v = c[0] * point(j) + c[1] * point(j + 1);
        } else if constexpr (Order == 4) {
            const float* c = interp_coeff[row];
            v = c[0] * point(j - 1) + c[1] * point(j) + c[2] * point(j + 1) + c[3] * point(j + 2);
        } else {
            const float* c = sinc_table7[row];
            v = 0.0f;
            for (int k = 0; k < 7; ++k) {
                v += c[k] * point(j - 3 + k);
            }
        }
        buf[i] = a * v;
        ph += step;
        if (positionToTurnOff > 0 && int(i) >= positionToTurnOff) {
            phase = ph - half;
            amp = a;
            return int(i);
        }
        if (a == 0.0f && incr == 0.0f) {
            // A silent stretch: skip it without moving through the sample,
            // silent up to the frame written next.
            const unsigned silentFrom = i + 1;
            auto silence = [&](unsigned upto) {
                if (upto > silentFrom) {
                    std::fill(buf + silentFrom, buf + upto, 0.0f);
                }
            };
            while (incr == 0.0f) {
                i = unsigned(segEnd);
                ++seg;
                if (seg == ampIncrements.end() || i >= n) {
                    phase = ph - half;
                    amp = a;
                    silence(std::min(i, n));
                    return int(std::min(i, n));
                }
                segEnd = seg->first;
                incr = float(seg->second);
            }
            silence(std::min(i + 1, n));
        } else if (int(i) >= segEnd) {
            ++seg;
            if (seg == ampIncrements.end()) {
                phase = ph - half;
                amp = a;
                return int(i + 1 >= n ? n : i + 1);
            }
            segEnd = seg->first;
            incr = float(seg->second);
        }
        a += incr;
        ++i;
        if (i >= n) {
            phase = ph - half;
            amp = a;
            return int(n);
        }
    }
}

int Voice::dsp_float_interpolate_none(unsigned n)
{
    return interpolate<0>(n);
}

int Voice::dsp_float_interpolate_linear(unsigned n)
{
    return interpolate<1>(n);
}

int Voice::dsp_float_interpolate_4th_order(unsigned n)
{
    return interpolate<4>(n);
}

int Voice::dsp_float_interpolate_7th_order(unsigned n)
{
    return interpolate<7>(n);
}

int Voice::interpolateGeneratedDSPData(unsigned n)
{
    // every frame up to the one returned is written: the rest need no clearing
    dspBuf.resize(n);
    int rendered;
    switch (interpMethod) {
    case 0:
        rendered = dsp_float_interpolate_none(n);
        break;
    case 1:
        rendered = dsp_float_interpolate_linear(n);
        break;
    case 7:
        rendered = dsp_float_interpolate_7th_order(n);
        break;
    default:
        rendered = dsp_float_interpolate_4th_order(n);
        break;
    }
    if (rendered < int(n) || positionToTurnOff >= 0) {
        off();
    }
    return rendered;
}

}  // namespace FluidS
