#include "core/commands/correlate_file.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <span>

#include "core/common/error.h"
#include "core/compute/elastic.h"
#include "core/store/field.h"

namespace lithora::commands {

namespace {

// Thrown out of the reader when the reference is no curve: the whole read says so.
struct ReadWhole {};

constexpr double kNull = std::numeric_limits<double>::quiet_NaN();

// A piece of a kept column, as the reader handed it. Where room is short, and every value is a
// whole number of 10^-decimals that the division k / 10^decimals gives back bit for bit (the
// text of most files has a few decimals), it is kept as those whole numbers, in half the room.
class Piece {
  public:
    // decimals: those of the curve's piece before, tried first; set to those found.
    Piece(std::span<const double> values, int& decimals, bool compact) : rows_(values.size()) {
        if (compact && scaleAny(values, decimals)) return;
        values_.assign(values.begin(), values.end());
    }
    // Keeps the piece as whole numbers from now on, where it can be.
    void compact(int& decimals) {
        if (!scaled_.empty() || values_.empty()) return;
        if (scaleAny(values_, decimals)) std::vector<double>().swap(values_);
    }
    std::size_t rows() const { return rows_; }
    std::size_t bytes() const { return scaled_.size() * 4 + values_.size() * 8; }
    // The values, decoded into scratch where the piece holds whole numbers.
    std::span<const double> values(std::vector<double>& scratch) const {
        if (scaled_.empty() && rows_ > 0) return values_;
        scratch.resize(rows_);
        const double power = kPowers[static_cast<std::size_t>(decimals_)];
        for (std::size_t i = 0; i < rows_; ++i) scratch[i] = scaled_[i] / power;
        if (hasNulls_)
            for (std::size_t i = 0; i < rows_; ++i)
                if (scaled_[i] == kNullScaled) scratch[i] = kNull;
        return scratch;
    }

  private:
    bool scaleAny(std::span<const double> values, int& decimals) {
        if (scale(values, decimals)) return true;
        for (int d = 0; d <= kMostDecimals; ++d)
            if (d != decimals && scale(values, d)) {
                decimals = d;
                return true;
            }
        std::vector<std::int32_t>().swap(scaled_);
        return false;
    }

    static constexpr int kMostDecimals = 8;
    static constexpr std::array<double, kMostDecimals + 1> kPowers = {1,   1e1, 1e2, 1e3, 1e4,
                                                                      1e5, 1e6, 1e7, 1e8};
    static constexpr std::int32_t kNullScaled = std::numeric_limits<std::int32_t>::min();

    bool scale(std::span<const double> values, int decimals) {
        const double power = kPowers[static_cast<std::size_t>(decimals)];
        scaled_.clear();
        scaled_.reserve(values.size());
        bool nulls = false;
        for (std::size_t i = 0; i < values.size(); ++i) {
            const double v = values[i];
            std::int32_t k = kNullScaled;
            if (std::isnan(v)) {
                nulls = true;
                // The reader's nulls are all one NaN.
                if (std::bit_cast<std::uint64_t>(v) != std::bit_cast<std::uint64_t>(kNull)) {
                    scaled_.clear();
                    return false;
                }
            } else {
                const double t = v * power;
                if (!(std::fabs(t) < 2147483646.0)) {
                    scaled_.clear();
                    return false;
                }
                k = static_cast<std::int32_t>(t < 0 ? t - 0.5 : t + 0.5);
                // Bit for bit, so that a negative zero is not taken for zero.
                if (std::bit_cast<std::uint64_t>(k / power) != std::bit_cast<std::uint64_t>(v)) {
                    scaled_.clear();
                    return false;
                }
            }
            scaled_.push_back(k);
        }
        decimals_ = decimals;
        hasNulls_ = nulls;
        return true;
    }

    std::size_t rows_ = 0;
    int decimals_ = 0;
    bool hasNulls_ = false;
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

// Columns whose next pieces go to their sums together against one x.
class SumsBatch {
  public:
    void push(compute::CorrelationSums& sums, std::span<const double> y) {
        sums_.push_back(&sums);
        ys_.push_back(y);
    }
    // Adds the pieces pushed since the last add.
    void add(std::span<const double> x) {
        compute::CorrelationSums::addEach(sums_, x, ys_);
        sums_.clear();
        ys_.clear();
    }

  private:
    std::vector<compute::CorrelationSums*> sums_;
    std::vector<std::span<const double>> ys_;
};

bool anyPassNeeded(std::span<const compute::CorrelationSums> sums) {
    return std::any_of(sums.begin(), sums.end(),
                       [](const compute::CorrelationSums& s) { return s.needsPass(); });
}

// The elastic rows Poisson Ratio .. S-Impedance.
constexpr int kFirstField = compute::kPoissonRatio, kLastField = compute::kSImpedance;
constexpr std::size_t kFieldCount = kLastField - kFirstField + 1;
using ElasticSums = std::array<compute::CorrelationSums, kFieldCount>;
using Pending = std::array<bool, kFieldCount>;

Pending pendingFields(const ElasticSums& sums) {
    Pending pending{};
    for (std::size_t f = 0; f < kFieldCount; ++f) pending[f] = sums[f].needsPass();
    return pending;
}

// The curves the elastic computation reads, as indexes of the file's curves.
struct ElasticCurves {
    std::size_t density = 0, pSonic = 0, sSonic = 0;
    bool measured = false;
};

// The pending fields of the rows first .. first + n - 1 (n = depth.size()), computed from
// their input curves into values, n per pending field, one field after the other; their Vs
// classes are counted into counts when given.
void computeElasticPiece(const ElasticRequest& request, const ElasticCurves& curves,
                         std::span<const double> depth, std::span<const double> density,
                         std::span<const double> pSonic, std::span<const double> sSonic,
                         std::size_t first, const Pending& pending, std::vector<double>& rec,
                         std::vector<double>& values, rockphysics::LithologyVsCounts* counts) {
    const std::size_t n = depth.size();
    rec.resize(n);
    for (std::size_t i = 0; i < n; ++i) rec[i] = static_cast<double>(first + i + 1);
    compute::ElasticInputs in;
    in.rec = rec;
    in.depth = depth;
    in.density = density;
    in.pSonic = pSonic;
    if (curves.measured) in.sSonic = sSonic;
    in.pSonicUnit = request.units.pSonic;
    in.sSonicUnit = request.units.sSonic;
    in.densityUnit = request.units.density;
    in.measuredVs = curves.measured;
    in.vs = request.vs;
    in.litholog = request.litholog;
    std::array<compute::ElasticField, kFieldCount> fields{};
    std::size_t count = 0;
    for (std::size_t f = 0; f < kFieldCount; ++f)
        if (pending[f]) fields[count++] = static_cast<compute::ElasticField>(kFirstField + f);
    values.resize(count * n);
    compute::computeElasticFields(in, std::span(fields).first(count), values, counts);
}

// The file as the first read leaves it: every curve's sums of the first pass, the kept
// columns, what the workspace needs, and the elastic computation with its first pass when
// it could be asked for early.
struct FirstRead {
    std::size_t curves = 0, ref = 0, rows = 0, pieces = 0;
    std::vector<bool> needed, held;  // per curve: kept whole always, or while there is room
    std::vector<Held> columns;       // per curve held
    bool compact = false;            // the kept pieces are whole numbers where they can be
    std::vector<compute::CorrelationSums> sums;  // per curve (the depth's is not used)
    std::vector<double> firstRow, lastRow;
    double firstDepth = kNull, lastDepth = kNull;
    import::ImportResult header;

    import::ImportResult headerRead;  // the header as the reader gave it, for a workspace
    std::unique_ptr<workspace::Workspace> ws;
    bool elasticAsked = false;
    std::optional<ElasticRequest> request;
    std::string noElastic;
    ElasticCurves elasticCurves;
    ElasticSums elasticSums;
    bool elasticCounted = false;  // a pass of the elastic rows has counted their Vs classes
    rockphysics::LithologyVsCounts counts;
    std::vector<double> rec, values;
};

// Asks for the elastic computation with a workspace that holds what the choice of the elastic
// curves, their units and a litholog look at: the curves' names, units and roles, and the
// depth range (the first row and the last one read so far).
void askElastic(FirstRead& r, const CorrelationStream& how, import::ImportResult header) {
    r.elasticAsked = true;
    header.columns.assign(r.curves, {});
    for (std::size_t c = 0; c < r.curves; ++c) {
        header.columns[c].push_back(r.firstRow[c]);
        if (r.rows > 1) header.columns[c].push_back(r.lastRow[c]);
    }
    r.ws = std::make_unique<workspace::Workspace>("", workspace::Storage::Memory);
    r.ws->openShippedTables();
    r.ws->installImport(std::move(header));
    r.ws->setSourceFiles({how.file});
    ElasticChoice choice = how.elasticRequest(*r.ws);
    r.noElastic = std::move(choice.whyNone);
    if (!choice.request) return;
    auto curve = [&](const std::string& name) {
        // Field 1 is the depth, curve 0. The curves the request names are those
        // elasticCurves chose, all kept.
        const int f = r.ws->source().findField(name);
        if (f < 1 || !r.held[static_cast<std::size_t>(f - 1)])
            throw Error("The curves for the elastic parameters were not read.");
        return static_cast<std::size_t>(f - 1);
    };
    r.elasticCurves.density = curve(choice.request->curves.density);
    r.elasticCurves.pSonic = curve(choice.request->curves.pWave);
    r.elasticCurves.measured = choice.request->measuredVs;
    if (r.elasticCurves.measured) r.elasticCurves.sSonic = curve(choice.request->curves.sWave);
    r.request = std::move(choice.request);
}

std::optional<FirstRead> readFirst(const CorrelationStream& how) {
    const bool withElastic = how.elasticCurves && how.elasticRequest;
    FirstRead r;
    auto choose = [&](const import::ImportResult& header) {
        r.curves = header.fieldNames.size();
        const std::string folded = store::foldName(how.reference);
        r.ref = r.curves;
        for (std::size_t c = 0; c < r.curves; ++c)
            if (store::foldName(header.fieldNames[c]) == folded) r.ref = c;
        if (r.ref == r.curves) throw ReadWhole{};
        r.needed = withElastic ? how.elasticCurves(header) : std::vector<bool>();
        r.needed.resize(r.curves, false);
        r.needed[0] = r.needed[r.ref] = true;
        r.held.assign(r.curves, true);
        r.columns.assign(r.curves, {});
        r.sums.assign(r.curves, {});
        if (withElastic) r.headerRead = header;
        return std::vector<bool>(r.curves, true);
    };
    SumsBatch batch;
    auto take = [&](const std::vector<std::vector<double>>& columns, std::size_t n) {
        const auto x = firstRows(columns[r.ref], n);
        for (std::size_t c = 1; c < r.curves; ++c) batch.push(r.sums[c], firstRows(columns[c], n));
        batch.add(x);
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
        // Without a litholog to check against the depth range, the elastic computation
        // follows from the header, and its first pass goes with the read.
        if (r.rows == 0 && withElastic && !how.elasticReadsDepthRange)
            askElastic(r, how, std::move(r.headerRead));
        if (r.request) {
            const ElasticCurves& e = r.elasticCurves;
            computeElasticPiece(*r.request, e, firstRows(depth, n),
                                firstRows(columns[e.density], n), firstRows(columns[e.pSonic], n),
                                firstRows(columns[e.sSonic], e.measured ? n : 0), r.rows,
                                pendingFields(r.elasticSums), r.rec, r.values, &r.counts);
            for (std::size_t f = 0; f < kFieldCount; ++f)  // every field is pending here
                batch.push(r.elasticSums[f], std::span(r.values).subspan(f * n, n));
            batch.add(x);
            r.elasticCounted = true;
        }
        r.rows += n;
        ++r.pieces;
        std::size_t bytes = 0;
        for (std::size_t c = 0; c < r.curves; ++c) {
            if (!r.held[c]) continue;
            Held& h = r.columns[c];
            h.pieces.emplace_back(firstRows(columns[c], n), h.decimals, r.compact);
            h.bytes += h.pieces.back().bytes();
            bytes += h.bytes;
        }
        // Doubles while they fit, then whole numbers, the kept pieces turned one curve at a
        // time so that they never take both rooms at once.
        if (!r.compact && bytes > how.heldBytes) {
            r.compact = true;
            bytes = 0;
            for (std::size_t c = 0; c < r.curves; ++c) {
                if (!r.held[c]) continue;
                Held& h = r.columns[c];
                h.bytes = 0;
                for (Piece& piece : h.pieces) {
                    piece.compact(h.decimals);
                    h.bytes += piece.bytes();
                }
                bytes += h.bytes;
            }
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
    if (r.request)
        for (auto& sums : r.elasticSums) sums.endPass();
    return r;
}

// The kept curves, pass by pass from memory.
void passesOfHeld(FirstRead& r) {
    std::vector<double> refScratch;
    std::vector<std::vector<double>> scratch(r.curves);
    SumsBatch batch;
    for (;;) {
        std::vector<std::size_t> pending;
        for (std::size_t c = 1; c < r.curves; ++c)
            if (r.held[c] && r.sums[c].needsPass()) pending.push_back(c);
        if (pending.empty()) return;
        for (std::size_t p = 0; p < r.pieces; ++p) {
            const auto x = r.columns[r.ref].pieces[p].values(refScratch);
            for (std::size_t k = 0; k < pending.size(); ++k) {
                const std::size_t c = pending[k];
                batch.push(r.sums[c], c == r.ref ? x : r.columns[c].pieces[p].values(scratch[k]));
            }
            batch.add(x);
        }
        for (std::size_t c : pending) r.sums[c].endPass();
    }
}

// The curves not kept, read again with the reference for as many passes as they need.
void readAgain(const CorrelationStream& how, FirstRead& r) {
    for (;;) {
        std::vector<bool> read(r.curves, false);
        bool any = false;
        for (std::size_t c = 1; c < r.curves; ++c) {
            read[c] = !r.held[c] && r.sums[c].needsPass();
            any = any || read[c];
        }
        if (!any) return;
        read[r.ref] = true;
        auto chosen = [&](const import::ImportResult&) { return read; };
        SumsBatch batch;
        std::size_t seen = 0;
        auto take = [&](const std::vector<std::vector<double>>& columns, std::size_t n) {
            for (std::size_t c = 1; c < r.curves; ++c)
                if (read[c] && !r.held[c]) batch.push(r.sums[c], firstRows(columns[c], n));
            batch.add(firstRows(columns[r.ref], n));
            seen += n;
        };
        import::readLasFileRows(how.file, chosen, take);
        if (seen != r.rows) throw Error("Error reading file.");
        for (std::size_t c = 1; c < r.curves; ++c)
            if (read[c] && !r.held[c]) r.sums[c].endPass();
    }
}

// The passes of the elastic rows still to come, computed again from the kept columns.
void passesOfElastic(FirstRead& r) {
    const ElasticCurves& e = r.elasticCurves;
    std::array<std::vector<double>, 5> scratch;
    SumsBatch batch;
    while (anyPassNeeded(r.elasticSums)) {
        const Pending pending = pendingFields(r.elasticSums);
        std::size_t row = 0;
        for (std::size_t p = 0; p < r.pieces; ++p) {
            const auto depth = r.columns[0].pieces[p].values(scratch[0]);
            computeElasticPiece(
                *r.request, e, depth, r.columns[e.density].pieces[p].values(scratch[1]),
                r.columns[e.pSonic].pieces[p].values(scratch[2]),
                e.measured ? r.columns[e.sSonic].pieces[p].values(scratch[3])
                           : std::span<const double>(),
                row, pending, r.rec, r.values, r.elasticCounted ? nullptr : &r.counts);
            const auto x = r.columns[r.ref].pieces[p].values(scratch[4]);
            const std::size_t n = x.size();
            std::size_t at = 0;
            for (std::size_t f = 0; f < kFieldCount; ++f)
                if (pending[f])
                    batch.push(r.elasticSums[f], std::span(r.values).subspan(n * at++, n));
            batch.add(x);
            row += n;
        }
        r.elasticCounted = true;
        for (auto& sums : r.elasticSums) sums.endPass();
    }
}

}  // namespace

std::optional<StreamedCorrelation> streamedCorrelationList(const CorrelationStream& how) {
    auto first = readFirst(how);
    if (!first) return std::nullopt;
    FirstRead& r = *first;
    if (how.warn) how.warn(r.header.warnings);

    StreamedCorrelation out;
    for (std::size_t c = 1; c < r.curves; ++c)
        out.rows.push_back({r.header.catalog[c].mnemonic, 0});
    if (how.elasticCurves && how.elasticRequest && !r.elasticAsked)
        askElastic(r, how, std::move(r.header));

    passesOfHeld(r);
    readAgain(how, r);
    if (r.request) passesOfElastic(r);

    for (std::size_t c = 1; c < r.curves; ++c)
        out.rows[c - 1].coefficient = r.sums[c].coefficient();
    if (r.request)
        for (std::size_t f = 0; f < kFieldCount; ++f)
            out.rows.push_back(
                {compute::kElasticFieldNames[kFirstField + f], r.elasticSums[f].coefficient()});
    out.lithologyCounts = r.counts;
    out.noElastic = std::move(r.noElastic);
    return out;
}

}  // namespace lithora::commands
