#include "core/commands/correlate_file.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <span>

#include "core/common/error.h"
#include "core/compute/elastic.h"
#include "core/store/field.h"

namespace lithora::commands {

namespace {

// Thrown out of the reader when the reference is no curve: the whole read says so.
struct ReadWhole {};

// A column kept in the pieces the reader handed it in; every kept column is cut alike.
using Pieces = std::vector<std::vector<double>>;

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
    std::size_t curves = 0, ref = 0, rows = 0;
    std::vector<bool> needed, held;  // per curve: kept whole always, or while there is room
    std::vector<Pieces> pieces;      // per curve held
    std::vector<std::size_t> pieceRows;
    std::vector<compute::CorrelationSums> sums;  // per curve (the depth's is not used)
    std::vector<double> firstRow, lastRow;
    double firstDepth = std::numeric_limits<double>::quiet_NaN();
    double lastDepth = std::numeric_limits<double>::quiet_NaN();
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
        r.pieces.assign(r.curves, {});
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
        r.pieceRows.push_back(n);
        std::size_t heldCount = 0;
        for (std::size_t c = 0; c < r.curves; ++c) {
            if (!r.held[c]) continue;
            r.pieces[c].emplace_back(columns[c].begin(),
                                     columns[c].begin() + static_cast<std::ptrdiff_t>(n));
            ++heldCount;
        }
        // The curves kept while there is room go, the last first.
        for (std::size_t c = r.curves;
             c-- > 1 && heldCount * r.rows * sizeof(double) > how.heldBytes;)
            if (r.held[c] && !r.needed[c]) {
                r.held[c] = false;
                Pieces().swap(r.pieces[c]);
                --heldCount;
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
    auto column = [&](const std::string& name) -> const Pieces* {
        const int f = ws.source().findField(name);  // field 1 is the depth, curve 0
        if (f < 1 || !r.held[static_cast<std::size_t>(f - 1)]) return nullptr;
        return &r.pieces[static_cast<std::size_t>(f - 1)];
    };
    const Pieces* density = column(request.curves.density);
    const Pieces* pSonic = column(request.curves.pWave);
    const Pieces* sSonic = request.measuredVs ? column(request.curves.sWave) : nullptr;
    // The curves the request names are those elasticCurves chose, all kept.
    if (!density || !pSonic || (request.measuredVs && !sSonic))
        throw Error("The curves for the elastic parameters were not read.");

    ElasticSums sums;
    std::vector<double> rec, values;
    for (bool firstPass = true; anyPassNeeded(sums); firstPass = false) {
        std::size_t row = 0;
        for (std::size_t p = 0; p < r.pieceRows.size(); ++p) {
            const std::size_t n = r.pieceRows[p];
            rec.resize(n);
            for (std::size_t i = 0; i < n; ++i) rec[i] = static_cast<double>(row + i + 1);
            compute::ElasticInputs in;
            in.rec = rec;
            in.depth = r.pieces[0][p];
            in.density = (*density)[p];
            in.pSonic = (*pSonic)[p];
            if (sSonic) in.sSonic = (*sSonic)[p];
            in.pSonicUnit = request.units.pSonic;
            in.sSonicUnit = request.units.sSonic;
            in.densityUnit = request.units.density;
            in.measuredVs = sSonic != nullptr;
            in.vs = request.vs;
            in.litholog = request.litholog;
            compute::ElasticRowBlocks blocks(in);
            const std::span<const double> x = r.pieces[r.ref][p];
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

    // The kept curves, pass by pass from memory.
    for (std::size_t c = 1; c < r.curves; ++c) {
        if (!r.held[c]) continue;
        while (r.sums[c].needsPass()) {
            for (std::size_t p = 0; p < r.pieceRows.size(); ++p)
                r.sums[c].add(r.pieces[r.ref][p], r.pieces[c][p]);
            r.sums[c].endPass();
        }
    }
    readAgain(how, r);

    StreamedCorrelation out;
    for (std::size_t c = 1; c < r.curves; ++c)
        out.rows.push_back({r.header.catalog[c].mnemonic, r.sums[c].coefficient()});
    if (!how.elasticCurves || !how.elasticRequest) return out;

    // The workspace holds what the choice of the elastic curves, their units and a litholog
    // look at: the curves' names, units and roles, and the depth range (the first and the
    // last row).
    r.header.columns.assign(r.curves, {});
    for (std::size_t c = 0; c < r.curves; ++c) {
        r.header.columns[c].push_back(r.firstRow[c]);
        if (r.rows > 1) r.header.columns[c].push_back(r.lastRow[c]);
    }
    workspace::Workspace ws("", workspace::Storage::Memory);
    ws.openShippedTables();
    ws.installImport(std::move(r.header));
    ws.setSourceFiles({how.file});
    const auto request = how.elasticRequest(ws);
    if (!request) return out;
    const ElasticSums sums = elasticSums(r, ws, *request, out.lithologyCounts);
    for (int f = kFirstField; f <= kLastField; ++f)
        out.rows.push_back({compute::kElasticFieldNames[static_cast<std::size_t>(f)],
                            sums[static_cast<std::size_t>(f - kFirstField)].coefficient()});
    return out;
}

}  // namespace lithora::commands
