#include "core/commands/correlate_file.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <future>
#include <limits>
#include <span>

#include "core/common/error.h"
#include "core/compute/elastic.h"
#include "core/store/field.h"

namespace lithora::commands {

namespace {

// Thrown out of the reader when the reference is no curve: the whole read says so.
struct ReadWhole {};

constexpr double kNull = std::numeric_limits<double>::quiet_NaN();

// A piece of a kept column, as the reader handed it. Where every value is a whole number of
// 10^-decimals that the division k / 10^decimals gives back bit for bit (the text of most
// files has a few decimals), it is kept as those whole numbers, in half the room.
class Piece {
  public:
    Piece(std::span<const double> values, int& decimals) : rows_(values.size()) {
        // The decimals of the piece before first: a curve keeps its number of decimals.
        if (scale(values, decimals)) return;
        for (int d = 0; d <= kMostDecimals; ++d)
            if (d != decimals && scale(values, d)) {
                decimals = d;
                return;
            }
        values_.assign(values.begin(), values.end());
    }
    std::size_t rows() const { return rows_; }
    std::size_t bytes() const { return scaled_.size() * 4 + values_.size() * 8; }
    // The values, decoded into scratch where the piece holds whole numbers.
    std::span<const double> values(std::vector<double>& scratch) const {
        if (scaled_.empty() && rows_ > 0) return values_;
        scratch.resize(rows_);
        const double power = kPowers[static_cast<std::size_t>(decimals_)];
        for (std::size_t i = 0; i < rows_; ++i)
            scratch[i] = scaled_[i] == kNullScaled ? kNull : scaled_[i] / power;
        return scratch;
    }

  private:
    static constexpr int kMostDecimals = 8;
    static constexpr std::array<double, kMostDecimals + 1> kPowers = {1,   1e1, 1e2, 1e3, 1e4,
                                                                      1e5, 1e6, 1e7, 1e8};
    static constexpr std::int32_t kNullScaled = std::numeric_limits<std::int32_t>::min();

    bool scale(std::span<const double> values, int decimals) {
        const double power = kPowers[static_cast<std::size_t>(decimals)];
        scaled_.resize(values.size());
        for (std::size_t i = 0; i < values.size(); ++i) {
            const double v = values[i];
            if (std::isnan(v)) {
                // The reader's nulls are all one NaN.
                if (std::bit_cast<std::uint64_t>(v) != std::bit_cast<std::uint64_t>(kNull)) break;
                scaled_[i] = kNullScaled;
                continue;
            }
            const double whole = std::nearbyint(v * power);
            if (!(std::fabs(whole) < 2147483647.0)) break;
            const auto k = static_cast<std::int32_t>(whole);
            // Bit for bit, so that a negative zero is not taken for zero.
            if (std::bit_cast<std::uint64_t>(k / power) != std::bit_cast<std::uint64_t>(v)) break;
            scaled_[i] = k;
            if (i + 1 == values.size()) {
                decimals_ = decimals;
                return true;
            }
        }
        scaled_.clear();
        return values.empty();
    }

    std::size_t rows_ = 0;
    int decimals_ = 0;
    std::vector<std::int32_t> scaled_;
    std::vector<double> values_;
};

// A column kept in the pieces the reader handed it in; every kept column is cut alike.
struct Held {
    std::vector<Piece> pieces;
    std::size_t bytes = 0;
    int decimals = 4;
};

std::span<const double> firstRows(const std::vector<double>& column, std::size_t rows) {
    return {column.data(), rows};
}

bool anyPassNeeded(std::span<const compute::CorrelationSums> sums) {
    return std::any_of(sums.begin(), sums.end(),
                       [](const compute::CorrelationSums& s) { return s.needsPass(); });
}

// The file as the first read leaves it: every curve's sums of the first pass, the kept
// columns, and what the workspace needs.
struct FirstRead {
    std::size_t curves = 0, ref = 0, rows = 0, pieces = 0;
    std::vector<bool> needed, held;  // per curve: kept whole always, or while there is room
    std::vector<Held> columns;       // per curve held
    std::vector<compute::CorrelationSums> sums;  // per curve (the depth's is not used)
    std::vector<double> firstRow, lastRow;
    double firstDepth = kNull, lastDepth = kNull;
    import::ImportResult header;
};

std::optional<FirstRead> readFirst(const CorrelationStream& how) {
    FirstRead r;
    auto choose = [&](const import::ImportResult& header) {
        r.curves = header.fieldNames.size();
        const std::string folded = store::foldName(how.reference);
        r.ref = r.curves;
        for (std::size_t c = 0; c < r.curves; ++c)
            if (store::foldName(header.fieldNames[c]) == folded) r.ref = c;
        if (r.ref == r.curves) throw ReadWhole{};
        r.needed = how.elasticCurves ? how.elasticCurves(header) : std::vector<bool>();
        r.needed.resize(r.curves, false);
        r.needed[0] = r.needed[r.ref] = true;
        r.held.assign(r.curves, true);
        r.columns.assign(r.curves, {});
        r.sums.assign(r.curves, {});
        return std::vector<bool>(r.curves, true);
    };
    auto take = [&](const std::vector<std::vector<double>>& columns, std::size_t n) {
        const auto x = firstRows(columns[r.ref], n);
        for (std::size_t c = 1; c < r.curves; ++c) r.sums[c].add(x, firstRows(columns[c], n));
        const auto& depth = columns[0];
        for (std::size_t i = 0; i < n && std::isnan(r.firstDepth); ++i) r.firstDepth = depth[i];
        for (std::size_t i = n; i-- > 0;)
            if (!std::isnan(depth[i])) {
                r.lastDepth = depth[i];
                break;
            }
        if (r.rows == 0)
            for (const auto& column : columns) r.firstRow.push_back(column[0]);
        r.lastRow.clear();
        for (const auto& column : columns) r.lastRow.push_back(column[n - 1]);
        r.rows += n;
        ++r.pieces;
        std::size_t bytes = 0;
        for (std::size_t c = 0; c < r.curves; ++c) {
            if (!r.held[c]) continue;
            Held& h = r.columns[c];
            h.pieces.emplace_back(firstRows(columns[c], n), h.decimals);
            h.bytes += h.pieces.back().bytes();
            bytes += h.bytes;
        }
        // The curves kept while there is room go, the last first.
        for (std::size_t c = r.curves; c-- > 1 && bytes > how.heldBytes;)
            if (r.held[c] && !r.needed[c]) {
                r.held[c] = false;
                bytes -= r.columns[c].bytes;
                r.columns[c] = Held{};
            }
    };
    try {
        r.header = import::readLasFileRows(how.file, choose, take);
    } catch (const ReadWhole&) {
        return std::nullopt;
    } catch (const Error&) {
        return std::nullopt;
    }
    // The whole read turns such a file round, and the sums run in its order.
    if (r.lastDepth < r.firstDepth) return std::nullopt;
    for (std::size_t c = 1; c < r.curves; ++c) r.sums[c].endPass();
    return r;
}

// The kept curves, pass by pass from memory.
void passesOfHeld(FirstRead& r) {
    std::vector<double> refScratch, scratch;
    for (;;) {
        std::vector<std::size_t> pending;
        for (std::size_t c = 1; c < r.curves; ++c)
            if (r.held[c] && r.sums[c].needsPass()) pending.push_back(c);
        if (pending.empty()) return;
        for (std::size_t p = 0; p < r.pieces; ++p) {
            const auto x = r.columns[r.ref].pieces[p].values(refScratch);
            for (std::size_t c : pending)
                r.sums[c].add(x, c == r.ref ? x : r.columns[c].pieces[p].values(scratch));
        }
        for (std::size_t c : pending) r.sums[c].endPass();
    }
}

// The curves not kept, read again with the reference for as many passes as they need.
void readAgain(const CorrelationStream& how, FirstRead& r) {
    for (;;) {
        std::vector<bool> read(r.curves, false);
        bool any = false;
        for (std::size_t c = 1; c < r.curves; ++c)
            if (!r.held[c] && r.sums[c].needsPass()) any = read[c] = true;
        if (!any) return;
        read[r.ref] = true;
        std::size_t seen = 0;
        import::readLasFileRows(
            how.file, [&](const import::ImportResult&) { return read;
    },
            [&](const std::vector<std::vector<double>>& columns, std::size_t n) {
        const auto x = firstRows(columns[r.ref], n);
        for (std::size_t c = 1; c < r.curves; ++c)
            if (read[c] && !r.held[c]) r.sums[c].add(x, firstRows(columns[c], n));
        seen += n;
            });
    if (seen != r.rows) throw Error("Error reading file.");
    for (std::size_t c = 1; c < r.curves; ++c)
        if (read[c] && !r.held[c]) r.sums[c].endPass();
}
}  // namespace

// The elastic rows Poisson Ratio .. S-Impedance: the sums of each against the reference, the
// rows computed from the kept columns a piece at a time in each pass.
constexpr int kFirstField = compute::kPoissonRatio, kLastField = compute::kSImpedance;
using ElasticSums = std::array<compute::CorrelationSums, kLastField - kFirstField + 1>;

ElasticSums elasticSums(const FirstRead& r, const workspace::Workspace& ws,
                        const ElasticRequest& request, rockphysics::LithologyVsCounts& counts) {
    auto column = [&](const std::string& name) -> const Held* {
        const int f = ws.source().findField(name);  // field 1 is the depth, curve 0
        if (f < 1 || !r.held[static_cast<std::size_t>(f - 1)]) return nullptr;
        return &r.columns[static_cast<std::size_t>(f - 1)];
    };
    const Held* density = column(request.curves.density);
    const Held* pSonic = column(request.curves.pWave);
    const Held* sSonic = request.measuredVs ? column(request.curves.sWave) : nullptr;
    // The curves the request names are those elasticCurves chose, all kept.
    if (!density || !pSonic || (request.measuredVs && !sSonic))
        throw Error("The curves for the elastic parameters were not read.");

    ElasticSums sums;
    std::vector<double> rec, values;
    std::array<std::vector<double>, 5> scratch;
    for (bool firstPass = true; anyPassNeeded(sums); firstPass = false) {
        std::size_t row = 0;
        for (std::size_t p = 0; p < r.pieces; ++p) {
            const std::size_t n = r.columns[0].pieces[p].rows();
            rec.resize(n);
            for (std::size_t i = 0; i < n; ++i) rec[i] = static_cast<double>(row + i + 1);
            compute::ElasticInputs in;
            in.rec = rec;
            in.depth = r.columns[0].pieces[p].values(scratch[0]);
            in.density = density->pieces[p].values(scratch[1]);
            in.pSonic = pSonic->pieces[p].values(scratch[2]);
            if (sSonic) in.sSonic = sSonic->pieces[p].values(scratch[3]);
            in.pSonicUnit = request.units.pSonic;
            in.sSonicUnit = request.units.sSonic;
            in.densityUnit = request.units.density;
            in.measuredVs = sSonic != nullptr;
            in.vs = request.vs;
            in.litholog = request.litholog;
            compute::ElasticRowBlocks blocks(in);
            const auto x = r.columns[r.ref].pieces[p].values(scratch[4]);
            for (std::size_t at = 0; at < n; at += values.size()) {
                values.resize(std::min<std::size_t>(4096, n - at));
                for (int f = kFirstField; f <= kLastField; ++f) {
                    auto& s = sums[static_cast<std::size_t>(f - kFirstField)];
                    if (!s.needsPass()) continue;
                    blocks.values(at, static_cast<compute::ElasticField>(f), values);
                    s.add(x.subspan(at, values.size()), values);
                }
            }
            if (firstPass) {
                const auto& piece = blocks.lithologyCounts();
                for (std::size_t k = 0; k < counts.byClass.size(); ++k)
                    counts.byClass[k] += piece.byClass[k];
                counts.fallback += piece.fallback;
            }
            row += n;
        }
        for (auto& s : sums) s.endPass();
    }
    return sums;
}

}  // namespace lithora::commands

std::optional<StreamedCorrelation> streamedCorrelationList(const CorrelationStream& how) {
    auto first = readFirst(how);
    if (!first) return std::nullopt;
    FirstRead& r = *first;
    if (how.warn) how.warn(r.header.warnings);

    StreamedCorrelation out;
    for (std::size_t c = 1; c < r.curves; ++c)
        out.rows.push_back({r.header.catalog[c].mnemonic, 0});

    // The workspace holds what the choice of the elastic curves, their units and a litholog
    // look at: the curves' names, units and roles, and the depth range (the first and the
    // last row).
    std::optional<workspace::Workspace> ws;
    std::optional<ElasticRequest> request;
    if (how.elasticCurves && how.elasticRequest) {
        r.header.columns.assign(r.curves, {});
        for (std::size_t c = 0; c < r.curves; ++c) {
            r.header.columns[c].push_back(r.firstRow[c]);
            if (r.rows > 1) r.header.columns[c].push_back(r.lastRow[c]);
        }
        ws.emplace("", workspace::Storage::Memory);
        ws->openShippedTables();
        ws->installImport(std::move(r.header));
        ws->setSourceFiles({how.file});
        request = how.elasticRequest(*ws);
    }

    // The elastic rows need only the kept columns: they are computed on a second thread
    // while this one takes the source curves; each touches the sums of its own rows.
    auto elastic = std::async(std::launch::async, [&] {
        std::optional<ElasticSums> sums;
        if (request) sums = elasticSums(r, *ws, *request, out.lithologyCounts);
        return sums;
    });
    passesOfHeld(r);
    readAgain(how, r);
    const std::optional<ElasticSums> sums = elastic.get();

    for (std::size_t c = 1; c < r.curves; ++c)
        out.rows[c - 1].coefficient = r.sums[c].coefficient();
    if (sums)
        for (int f = kFirstField; f <= kLastField; ++f)
            out.rows.push_back({compute::kElasticFieldNames[static_cast<std::size_t>(f)],
                                (*sums)[static_cast<std::size_t>(f - kFirstField)].coefficient()});
    return out;
}

}  // namespace lithora::commands
