/*
 * Implements the five PNG row filters in both directions and a heuristic score for picking among
 * them. FilterRow writes a filtered copy for the deflater, UnfilterRow undoes a filter in place
 * for the inflater, and both treat bytes left of the first pixel as zero. UnfilterRow turns the
 * runtime pixel distance into a template argument, so each filter loop runs with a fixed distance.
 */
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "png/GLDZLIB.h"

namespace tintwave::png {

namespace {

// Without branches: on photographs the choice is close to random and mispredictions dominate.
inline int PaethPredictor(int a, int b, int c) {
    // With p = a + b - c these are the distances of p from a, b and c; ties go to a, then b, as
    // PNG requires.
    const int pa = std::abs(b - c);
    const int pb = std::abs(a - c);
    const int pc = std::abs(a + b - 2 * c);
    const int bOrC = pb <= pc ? b : c;
    return ((pa <= pb) & (pa <= pc)) ? a : bOrC;
}

// Wrapping to 8 bits is the modulo-256 arithmetic all PNG filters use.
inline std::uint8_t U8(int v) { return static_cast<std::uint8_t>(v); }

// Fixed distances let the compiler keep each channel's chain in registers.
template <int D>
void UnSub(std::uint8_t* r, std::size_t n) {
    // The first D bytes have no left neighbour and stay as stored.
    for (std::size_t i = D; i < n; ++i) r[i] = U8(r[i] + r[i - D]);
}

void UnUp(std::uint8_t* __restrict r, const std::uint8_t* __restrict p, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) r[i] = U8(r[i] + p[i]);
}

template <int D>
void UnAverage(std::uint8_t* r, const std::uint8_t* p, std::size_t n) {
    // Bytes of the first pixel average with a left value of 0, so only half the prior byte is
    // added; head guards rows shorter than one pixel.
    const std::size_t head = n < D ? n : D;
    for (std::size_t i = 0; i < head; ++i) r[i] = U8(r[i] + (p[i] >> 1));
    for (std::size_t i = D; i < n; ++i) r[i] = U8(r[i] + ((r[i - D] + p[i]) >> 1));
}

template <int D>
void UnPaeth(std::uint8_t* r, const std::uint8_t* p, std::size_t n) {
    const std::size_t head = n < D ? n : D;
    // For the first pixel both a and c are 0, so the predictor is always b, the byte above.
    for (std::size_t i = 0; i < head; ++i) r[i] = U8(r[i] + p[i]);
    for (std::size_t i = D; i < n; ++i) r[i] = U8(r[i] + PaethPredictor(r[i - D], p[i], p[i - D]));
}

template <int D>
bool Unfilter(int type, std::uint8_t* r, const std::uint8_t* p, std::size_t n) {
    switch (type) {
        case ftNone:
            return true;
        case ftSub:
            UnSub<D>(r, n);
            return true;
        case ftUp:
            UnUp(r, p, n);
            return true;
        case ftAverage:
            UnAverage<D>(r, p, n);
            return true;
        case ftPaeth:
            UnPaeth<D>(r, p, n);
            return true;
        default:
            return false;
    }
}

}  // namespace

void FilterRow(TFilterType type, const std::uint8_t* __restrict raw,
               const std::uint8_t* __restrict prior, std::uint8_t* __restrict out,
               std::size_t count, int distance) {
    // The first pixel has no left neighbour: its a and c count as 0. One loop per filter, so
    // that each vectorises.
    const std::size_t d = std::min(static_cast<std::size_t>(distance), count);
    switch (type) {
        case ftNone:
            std::memcpy(out, raw, count);
            break;
        case ftSub:
            std::memcpy(out, raw, d);
            for (std::size_t i = d; i < count; ++i) out[i] = U8(raw[i] - raw[i - d]);
            break;
        case ftUp:
            for (std::size_t i = 0; i < count; ++i) out[i] = U8(raw[i] - prior[i]);
            break;
        case ftAverage:
            for (std::size_t i = 0; i < d; ++i) out[i] = U8(raw[i] - (prior[i] >> 1));
            for (std::size_t i = d; i < count; ++i) {
                out[i] = U8(raw[i] - ((raw[i - d] + prior[i]) >> 1));
            }
            break;
        case ftPaeth:
            for (std::size_t i = 0; i < d; ++i) out[i] = U8(raw[i] - prior[i]);
            for (std::size_t i = d; i < count; ++i) {
                out[i] = U8(raw[i] - PaethPredictor(raw[i - d], prior[i], prior[i - d]));
            }
            break;
    }
}

bool UnfilterRow(int type, std::uint8_t* row, const std::uint8_t* prior, std::size_t count,
                 int distance) {
    // PNG pixel sizes give distances 1, 2, 3, 4, 6 or 8; any other value goes to the 8-byte
    // instantiation.
    switch (distance) {
        case 1:
            return Unfilter<1>(type, row, prior, count);
        case 2:
            return Unfilter<2>(type, row, prior, count);
        case 3:
            return Unfilter<3>(type, row, prior, count);
        case 4:
            return Unfilter<4>(type, row, prior, count);
        case 6:
            return Unfilter<6>(type, row, prior, count);
        default:
            return Unfilter<8>(type, row, prior, count);
    }
}

std::int64_t RowScore(const std::uint8_t* row, std::size_t count, int bitsPerPixel,
                      std::array<std::int32_t, 256>& histogram) {
    // The histogram is caller-owned scratch cleared on each call, so no table is allocated per
    // row.
    histogram.fill(0);
    for (std::size_t i = 0; i < count; ++i) ++histogram[row[i]];
    int distinct = 0;
    std::int64_t c1 = 0, c2 = 0, c3 = 0;
    for (const std::int32_t c : histogram) {
        if (c == 0) continue;
        ++distinct;
        // Keeps the three largest counts, c1 >= c2 >= c3, in one pass; a tie pushes the earlier
        // counts down.
        if (c >= c1) {
            c3 = c2;
            c2 = c1;
            c1 = c;
        } else if (c >= c2) {
            c3 = c2;
            c2 = c;
        } else if (c > c3) {
            c3 = c;
        }
    }
    if (distinct <= 8) return -1;
    const double n = static_cast<double>(count);
    // Fewer distinct values and a larger share for the most common ones both raise the score; e.g.
    // 100 bytes, 10 distinct, top counts 30, 20 and 10 at 24 bits give 100/1.5/10*1000 +
    // 60/100*1000 = 6666 + 600 = 7266. Below 8 bits the distinct term weighs 1500 and only the top
    // two counts add.
    const double score =
        bitsPerPixel < 8 ? n / 1.5 / distinct * 1500 + static_cast<double>(c1 + c2) / n * 1000
                         : n / 1.5 / distinct * 1000 + static_cast<double>(c1 + c2 + c3) / n * 1000;
    return static_cast<std::int64_t>(score);
}

}  // namespace tintwave::png
