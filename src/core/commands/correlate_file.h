#pragma once
// The correlation list of a LAS file read as it streams, without its table held whole.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/commands/compute_elastic.h"
#include "core/compute/correlation.h"
#include "core/import/las_reader.h"
#include "core/rockphysics/lithology_vs.h"
#include "core/workspace/workspace.h"

namespace lithora::commands {

// The bytes of source columns a streamed list keeps by default: twelve curves of 1,000,000
// steps written with a few decimals.
inline constexpr std::size_t kCorrelationHeldBytes = 48u << 20;

// The elastic computation a workspace asks for, or why there is none (what the whole read
// says after "No elastic parameters: ").
struct ElasticChoice {
    std::optional<ElasticRequest> request;
    std::string whyNone;
};

struct CorrelationStream {
    std::filesystem::path file;
    std::string reference;  // a curve of the file, the depth included
    // The curves the elastic computation reads; none: the list has no elastic rows.
    import::CurveChoice elasticCurves;
    // Called once, when the file has been read once, with its warnings.
    std::function<void(const std::vector<std::string>& warnings)> warn;
    // Called once, with a workspace that holds the file's curves
    // (names, units, roles) and its first and last depth steps, to give the elastic
    // computation: after the first rows are read (the last step is then the first), or, when
    // elasticReadsDepthRange, once the whole file has been read. Not called when the file is
    // read whole instead.
    std::function<ElasticChoice(workspace::Workspace& ws)> elasticRequest;
    // The elastic computation checks a litholog against the depth range.
    bool elasticReadsDepthRange = false;
    // The depth, the elastic computation's curves and the reference are kept whole; the other
    // curves while all fit in this many bytes (8 a step, 4 once room runs short for a curve
    // whose text has a few decimals). The curves not kept are read again.
    std::size_t heldBytes = kCorrelationHeldBytes;
};

struct StreamedCorrelation {
    // What workspace::correlationList gives for the file read whole, bit for bit.
    std::vector<compute::CorrelationRow> rows;
    // With Vs by lithology: what the rows took.
    rockphysics::LithologyVsCounts lithologyCounts;
    // Why there are no elastic rows, when the computation was asked for and cannot run.
    std::string noElastic;
};

// The correlation list of a LAS file without its table or its elastic table held whole:
// every curve is read once and its sums taken as the rows come; the curves not kept are read
// again for the deviations (and, for samples whose scaling loses bits, for the means), and the
// elastic rows are computed a piece at a time in each pass. nullopt, with
// nothing said, where the file is better read whole: it cannot be read (the whole read says why),
// the reference is no curve, or the file runs deepest first. Throws lithora::Error when a later
// pass cannot read the file it read before.
std::optional<StreamedCorrelation> streamedCorrelationList(const CorrelationStream& how);

}  // namespace lithora::commands
