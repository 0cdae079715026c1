#include "core/commands/correlate_file.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <future>
#include <limits>
#include <mutex>
#include <span>

#include "core/common/error.h"
#include "core/compute/elastic.h"
#include "core/store/field.h"

namespace lithora::commands {

namespace {

// Thrown out of the reader when the reference is no curve: the whole read says so.
struct ReadWhole {};

constexpr double kNull = std::numeric_limits<double>::quiet_NaN();

// Pieces of work passed from one thread to another, at most a few waiting. Either side may
// close it: the taker then gets what is left and nothing more, the giver is refused.
template <typename T>
class Handoff {
  public:
    bool give(T item) {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return closed_ || items_.size() < kWaiting; });
        if (closed_) return false;
        items_.push_back(std::move(item));
        changed_.notify_all();
        return true;
    }
    std::optional<T> take() {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return closed_ || !items_.empty(); });
        if (items_.empty()) return std::nullopt;
        T item = std::move(items_.front());
        items_.pop_front();
        changed_.notify_all();
        return item;
    }
    void close() {
        std::lock_guard lock(mutex_);
        closed_ = true;
        changed_.notify_all();
    }
    // An item the taker is done with, for the giver to fill again (its room is kept), and one
    // such item (a new one when there is none).
    void giveBack(T item) {
        std::lock_guard lock(mutex_);
        spare_.push_back(std::move(item));
    }
    T spare() {
        std::lock_guard lock(mutex_);
        if (spare_.empty()) return T{};
        T item = std::move(spare_.back());
        spare_.pop_back();
        return item;
    }

  private:
    static constexpr std::size_t kWaiting = 2;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<T> items_;
    std::vector<T> spare_;
    bool closed_ = false;
};

// Runs work on a second thread; the destructor closes the hand-off the work takes from and
// waits for it, so that no thread outlives what it uses.
template <typename T>
class Worker {
  public:
    template <typename F>
    Worker(Handoff<T>& handoff, F work)
        : handoff_(handoff), done_(std::async(std::launch::async, std::move(work))) {}
    ~Worker() {
        handoff_.close();
        if (done_.valid()) done_.wait();
    }
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;
    // Waits for the work, rethrowing what it threw.
    void finish() {
        handoff_.close();
        done_.get();
    }

  private:
    Handoff<T>& handoff_;
    std::future<void> done_;
};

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
        for (std::size_t i = 0; i < rows_; ++i) scratch[i] = scaled_[i] / power;
        if (hasNulls_)
            for (std::size_t i = 0; i < rows_; ++i)
                if (scaled_[i] == kNullScaled) scratch[i] = kNull;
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
            scaled_[i] = k;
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
    // The reader parses on this thread; the sums and the kept pieces are taken on another.
    using Rows = std::vector<std::vector<double>>;
    auto take = [&](const Rows& columns, std::size_t n) {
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
    Handoff<Rows> pieces;
    try {
        Worker<Rows> taker(pieces, [&] {
            try {
                while (auto piece = pieces.take()) {
                    take(*piece, piece->front().size());
                    pieces.giveBack(std::move(*piece));
                }
            } catch (...) {
                pieces.close();  // the reader stops, and the file is read whole
                throw;
            }
        });
        r.header =
            import::readLasFileRows(how.file, choose, [&](const Rows& columns, std::size_t n) {
                Rows piece = pieces.spare();
                piece.resize(columns.size());
                for (std::size_t c = 0; c < columns.size(); ++c)
                    piece[c].assign(columns[c].begin(),
                                    columns[c].begin() + static_cast<std::ptrdiff_t>(n));
                if (!pieces.give(std::move(piece))) throw Error("Error reading file.");
            });
        taker.finish();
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
constexpr std::size_t kFieldCount = kLastField - kFirstField + 1;
using ElasticSums = std::array<compute::CorrelationSums, kFieldCount>;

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
    for (bool firstPass = true; anyPassNeeded(sums); firstPass = false) {
        std::array<bool, kFieldCount> pending{};
        for (std::size_t f = 0; f < kFieldCount; ++f) pending[f] = sums[f].needsPass();
        // The rows are computed on another thread, a few pieces ahead of their sums: each
        // piece as the fields of this pass, one after the other.
        Handoff<std::vector<double>> computed;
        Worker<std::vector<double>> computer(computed, [&] {
            try {
                std::vector<double> rec;
                std::array<std::vector<double>, 4> scratch;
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
                    std::vector<double> values = computed.spare();
                    values.resize(kFieldCount * n);
                    for (std::size_t at = 0; at < n; at += compute::ElasticRowBlocks::kBlockRows) {
                        const std::size_t count =
                            std::min(compute::ElasticRowBlocks::kBlockRows, n - at);
                        for (std::size_t f = 0; f < kFieldCount; ++f)
                            if (pending[f])
                                blocks.values(at,
                                              static_cast<compute::ElasticField>(kFirstField + f),
                                              std::span(values).subspan(f * n + at, count));
                    }
                    if (firstPass) {
                        const auto& piece = blocks.lithologyCounts();
                        for (std::size_t k = 0; k < counts.byClass.size(); ++k)
                            counts.byClass[k] += piece.byClass[k];
                        counts.fallback += piece.fallback;
                    }
                    if (!computed.give(std::move(values))) return;
                    row += n;
                }
            } catch (...) {
                computed.close();
                throw;
            }
        });
        std::vector<double> scratch;
        for (std::size_t p = 0; p < r.pieces; ++p) {
            auto values = computed.take();
            if (!values) break;  // the computation failed: finish() says why
            const auto x = r.columns[r.ref].pieces[p].values(scratch);
            const std::size_t n = x.size();
            for (std::size_t f = 0; f < kFieldCount; ++f)
                if (pending[f]) sums[f].add(x, std::span(*values).subspan(f * n, n));
            computed.giveBack(std::move(*values));
        }
        computer.finish();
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
