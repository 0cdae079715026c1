#include "core/compute/correlation.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <limits>
#include <unordered_map>

namespace lithora::compute {

double correlationCoefficient(std::span<const double> x, std::span<const double> y) {
    const std::size_t n = std::min(x.size(), y.size());
    auto paired = [&](std::size_t i) { return !std::isnan(x[i]) && !std::isnan(y[i]); };

    std::size_t pairs = 0;
    double minX = 0, maxX = 0, minY = 0, maxY = 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (!paired(i)) continue;
        if (pairs++ == 0) {
            minX = maxX = x[i];
            minY = maxY = y[i];
        } else {
            minX = std::min(minX, x[i]);
            maxX = std::max(maxX, x[i]);
            minY = std::min(minY, y[i]);
            maxY = std::max(maxY, y[i]);
        }
    }
    // A constant column is decided on the samples themselves: its mean, computed in floating
    // point, need not equal the constant, and the tiny deviations would give any coefficient.
    if (pairs == 0 || minX == maxX || minY == maxY) return 0;
    if (!std::isfinite(minX) || !std::isfinite(maxX) || !std::isfinite(minY) ||
        !std::isfinite(maxY))
        return 0;

    // The samples are scaled by a power of two (exact) to magnitudes near 1, so that neither
    // the sums nor the squares of deviations overflow for very large values.
    auto scaleFor = [](double lo, double hi) {
        const int e = std::clamp(std::ilogb(std::max(std::fabs(lo), std::fabs(hi))), -1022, 1022);
        return std::ldexp(1.0, -e);
    };
    const double kx = scaleFor(minX, maxX), ky = scaleFor(minY, maxY);

    double sumX = 0, sumY = 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (!paired(i)) continue;
        sumX += x[i] * kx;
        sumY += y[i] * ky;
    }
    const double meanX = sumX / static_cast<double>(pairs);
    const double meanY = sumY / static_cast<double>(pairs);

    double sxx = 0, syy = 0, sxy = 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (!paired(i)) continue;
        const double dx = x[i] * kx - meanX;
        const double dy = y[i] * ky - meanY;
        sxx += dx * dx;
        syy += dy * dy;
        sxy += dx * dy;
    }
    const double d = std::sqrt(sxx) * std::sqrt(syy);
    if (!(d > 0) || !std::isfinite(d)) return 0;
    const double r = sxy / d;
    if (!std::isfinite(r)) return 0;
    return std::clamp(r, -1.0, 1.0);
}

namespace {

// Scaled down by 2^-e with e <= kLargestExponent, every magnitude of at least kTiny stays in
// the normal range, so only the samples below kTiny need watching.
constexpr double kTiny = 0x1p-900;
constexpr int kLargestExponent = 1022 - 900;

// The smaller magnitude above zero of the smallest so far (0: none yet) and a sample.
double smallerMagnitude(double smallest, double sample) {
    const double m = std::fabs(sample);
    return m != 0 && (smallest == 0 || m < smallest) ? m : smallest;
}

}  // namespace

// The first pass of K columns against one x, each column's sums taken in the order add()
// takes them.
template <int K>
void CorrelationSums::rangeOf(CorrelationSums* const* sums, std::span<const double> x,
                              const std::span<const double>* ys) {
    std::size_t n = x.size();
    for (int k = 0; k < K; ++k) n = std::min(n, ys[k].size());
    std::size_t pairs[K];
    double minX[K], maxX[K], minY[K], maxY[K], sumX[K], sumY[K], smallX[K], smallY[K];
    const double* y[K];
    for (int k = 0; k < K; ++k) {
        const CorrelationSums& s = *sums[k];
        pairs[k] = s.pairs_;
        minX[k] = s.x_.min, maxX[k] = s.x_.max, minY[k] = s.y_.min, maxY[k] = s.y_.max;
        sumX[k] = s.x_.sum, sumY[k] = s.y_.sum;
        smallX[k] = s.x_.smallest, smallY[k] = s.y_.smallest;
        y[k] = ys[k].data();
    }
    for (std::size_t i = 0; i < n; ++i) {
        const double a = x[i];
        if (std::isnan(a)) continue;
        const bool tinyA = std::fabs(a) < kTiny;
        for (int k = 0; k < K; ++k) {
            const double b = y[k][i];
            if (std::isnan(b)) continue;
            ++pairs[k];
            minX[k] = std::min(minX[k], a);
            maxX[k] = std::max(maxX[k], a);
            minY[k] = std::min(minY[k], b);
            maxY[k] = std::max(maxY[k], b);
            sumX[k] += a;
            sumY[k] += b;
            if (tinyA) smallX[k] = smallerMagnitude(smallX[k], a);
            if (std::fabs(b) < kTiny) smallY[k] = smallerMagnitude(smallY[k], b);
        }
    }
    for (int k = 0; k < K; ++k) {
        CorrelationSums& s = *sums[k];
        s.pairs_ = pairs[k];
        s.x_.min = minX[k], s.x_.max = maxX[k], s.y_.min = minY[k], s.y_.max = maxY[k];
        s.x_.sum = sumX[k], s.y_.sum = sumY[k];
        s.x_.smallest = smallX[k], s.y_.smallest = smallY[k];
    }
}

// The deviations of K columns against one x, each column's sums taken in the order add()
// takes them.
template <int K>
void CorrelationSums::deviationsOf(CorrelationSums* const* sums, std::span<const double> x,
                                   const std::span<const double>* ys) {
    std::size_t n = x.size();
    for (int k = 0; k < K; ++k) n = std::min(n, ys[k].size());
    double sxx[K], syy[K], sxy[K], kx[K], ky[K], meanX[K], meanY[K];
    const double* y[K];
    for (int k = 0; k < K; ++k) {
        const CorrelationSums& s = *sums[k];
        sxx[k] = s.sxx_, syy[k] = s.syy_, sxy[k] = s.sxy_;
        kx[k] = s.x_.scale, ky[k] = s.y_.scale, meanX[k] = s.x_.mean, meanY[k] = s.y_.mean;
        y[k] = ys[k].data();
    }
    for (std::size_t i = 0; i < n; ++i) {
        const double a = x[i];
        if (std::isnan(a)) continue;
        for (int k = 0; k < K; ++k) {
            const double b = y[k][i];
            if (std::isnan(b)) continue;
            const double dx = a * kx[k] - meanX[k];
            const double dy = b * ky[k] - meanY[k];
            sxx[k] += dx * dx;
            syy[k] += dy * dy;
            sxy[k] += dx * dy;
        }
    }
    for (int k = 0; k < K; ++k) {
        CorrelationSums& s = *sums[k];
        s.sxx_ = sxx[k], s.syy_ = syy[k], s.sxy_ = sxy[k];
    }
}

void CorrelationSums::add(std::span<const double> x, std::span<const double> y) {
    CorrelationSums* const self = this;
    switch (stage_) {
        case Stage::Range:
            rangeOf<1>(&self, x, &y);
            break;
        case Stage::Means: {
            const std::size_t n = std::min(x.size(), y.size());
            double sumX = x_.sum, sumY = y_.sum;
            const double kx = x_.scale, ky = y_.scale;
            for (std::size_t i = 0; i < n; ++i) {
                if (std::isnan(x[i]) || std::isnan(y[i])) continue;
                sumX += x[i] * kx;
                sumY += y[i] * ky;
            }
            x_.sum = sumX, y_.sum = sumY;
            break;
        }
        case Stage::Deviations:
            deviationsOf<1>(&self, x, &y);
            break;
        case Stage::Done:
            break;
    }
}

void CorrelationSums::addEach(std::span<CorrelationSums* const> sums, std::span<const double> x,
                              std::span<const std::span<const double>> ys) {
    std::size_t k = 0;
    while (k < sums.size()) {
        const Stage stage = sums[k]->stage_;
        const bool paired = k + 1 < sums.size() && sums[k + 1]->stage_ == stage;
        if (paired && stage == Stage::Range) {
            rangeOf<2>(&sums[k], x, &ys[k]);
            k += 2;
        } else if (paired && stage == Stage::Deviations) {
            deviationsOf<2>(&sums[k], x, &ys[k]);
            k += 2;
        } else {
            sums[k]->add(x, ys[k]);
            k += 1;
        }
    }
}

// After the first pass: the scale correlationCoefficient takes, and the mean of the scaled
// samples where it follows from the sum of the unscaled ones. Scaling by a power of two
// commutes with every rounding of the sum as long as no scaled sample loses bits (a sample
// scaled down below the normal range) and no partial sum overflows; a sum of doubles that
// falls into the subnormal range is exact either way. Scaled up (scale >= 1) the samples
// stay below 2 in magnitude, so both always hold. Scaled down, the samples below kTiny are
// the only ones that could lose bits, and a finite sum had no partial sum overflow (an
// infinite one stays infinite).
void CorrelationSums::Side::scaleAndMean(std::size_t pairs) {
    const int e = std::clamp(std::ilogb(std::max(std::fabs(min), std::fabs(max))), -1022, 1022);
    scale = std::ldexp(1.0, -e);
    meanKnown = scale >= 1 || (std::isfinite(sum) && e <= kLargestExponent &&
                               (smallest == 0 || smallest * scale >= DBL_MIN));
    if (meanKnown)
        mean = sum * scale / static_cast<double>(pairs);
    else
        sum = 0;
}

void CorrelationSums::endPass() {
    switch (stage_) {
        case Stage::Range:
            if (pairs_ == 0 || x_.min == x_.max || y_.min == y_.max || !std::isfinite(x_.min) ||
                !std::isfinite(x_.max) || !std::isfinite(y_.min) || !std::isfinite(y_.max)) {
                coefficient_ = 0;
                stage_ = Stage::Done;
                return;
            }
            x_.scaleAndMean(pairs_);
            y_.scaleAndMean(pairs_);
            stage_ = x_.meanKnown && y_.meanKnown ? Stage::Deviations : Stage::Means;
            return;
        case Stage::Means:
            // Both sides were summed again; only the ones not known take the new sum.
            for (Side* side : {&x_, &y_})
                if (!side->meanKnown) side->mean = side->sum / static_cast<double>(pairs_);
            stage_ = Stage::Deviations;
            return;
        case Stage::Deviations: {
            const double d = std::sqrt(sxx_) * std::sqrt(syy_);
            double r = 0;
            if (d > 0 && std::isfinite(d)) {
                r = sxy_ / d;
                r = std::isfinite(r) ? std::clamp(r, -1.0, 1.0) : 0;
            }
            coefficient_ = r;
            stage_ = Stage::Done;
            return;
        }
        case Stage::Done:
            return;
    }
}

std::string coefficientText(double r, char decimalSeparator) {
    if (!std::isfinite(r)) r = 0;
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.4f", r);
    std::string text = buf;
    if (text == "-0.0000") text.erase(0, 1);
    if (auto dot = text.find('.'); dot != std::string::npos) text[dot] = decimalSeparator;
    return text;
}

std::vector<double> referenceByRec(std::span<const double> sourceRec,
                                   std::span<const double> reference,
                                   std::span<const double> elasticRec) {
    constexpr double kNull = std::numeric_limits<double>::quiet_NaN();
    std::vector<double> out(elasticRec.size(), kNull);
    const std::size_t n = std::min(sourceRec.size(), reference.size());

    // Both tables keep their records in "Rec" order, so the usual case is one merge walk;
    // records in any other order are paired through a map.
    auto ascending = [](std::span<const double> r) {
        for (std::size_t i = 1; i < r.size(); ++i)
            if (!(r[i - 1] < r[i])) return false;
        return true;
    };
    if (ascending(sourceRec.first(n)) && ascending(elasticRec)) {
        std::size_t s = 0;
        for (std::size_t e = 0; e < elasticRec.size(); ++e) {
            while (s < n && sourceRec[s] < elasticRec[e]) ++s;
            if (s < n && sourceRec[s] == elasticRec[e]) out[e] = reference[s];
        }
        return out;
    }
    std::unordered_map<double, double> byRec;
    byRec.reserve(n);
    for (std::size_t i = 0; i < n; ++i)
        if (!std::isnan(sourceRec[i])) byRec.emplace(sourceRec[i], reference[i]);
    for (std::size_t e = 0; e < elasticRec.size(); ++e) {
        auto it = byRec.find(elasticRec[e]);
        if (it != byRec.end()) out[e] = it->second;
    }
    return out;
}

std::vector<CorrelationRow> correlationRows(const CorrelationInput& in) {
    std::vector<CorrelationRow> rows;
    rows.reserve(in.sourceCurves.size() + in.elasticFields.size());
    for (const auto& c : in.sourceCurves)
        rows.push_back({c.name, correlationCoefficient(in.reference, c.values)});
    if (!in.elasticFields.empty()) {
        const auto paired = referenceByRec(in.sourceRec, in.reference, in.elasticRec);
        for (const auto& c : in.elasticFields)
            rows.push_back({c.name, correlationCoefficient(paired, c.values)});
    }
    return rows;
}

}  // namespace lithora::compute
