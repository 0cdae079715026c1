#include "core/commands/correlate_file.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include "core/commands/import_file.h"
#include "core/store/field.h"
#include "core/workspace/correlation_list.h"
#include "support/temp_folder.h"

namespace lithora::commands {
namespace {

using compute::CorrelationRow;

constexpr int kRows = 6000;

// A well of 6,000 steps (two pieces of the reader): the elastic curves with nulls, a gamma
// ray, a curve of huge and tiny values (its scaled samples lose bits, so its means take a
// pass of their own), a constant curve and an empty one.
std::string wellText(bool deepestFirst) {
    std::string text =
        "~VERSION INFORMATION\n VERS. 2.0: CWLS LOG ASCII STANDARD\n WRAP. NO: ONE LINE\n"
        "~WELL INFORMATION\n NULL. -999.25: NULL VALUE\n"
        "~CURVE INFORMATION\n DEPT.M : DEPTH\n RHOB.G/CC : DENSITY\n DT  .US/M : SONIC\n"
        " DTSM.US/M : SHEAR SONIC\n GR  .GAPI : GAMMA RAY\n BIG . : HUGE AND TINY\n"
        " FLAT. : CONSTANT\n NONE. : EMPTY\n~A\n";
    for (int k = 0; k < kRows; ++k) {
        const int i = deepestFirst ? kRows - 1 - k : k;
        char line[256];
        const double big = i % 3 == 0 ? 1e300 * (1 + i * 1e-5) : 1e-300 * (i + 1);
        std::snprintf(
            line, sizeof line, "%.4f %s %s %.3f %.2f %.17g 7 -999.25\n", 1000 + 0.1524 * i,
            i % 97 == 0 ? "-999.25" : std::to_string(2.2 + 0.3 * std::sin(i * 0.01)).c_str(),
            i % 101 == 0 ? "-999.25" : std::to_string(250 + 50 * std::cos(i * 0.013)).c_str(),
            450 + 80 * std::sin(i * 0.007), 40.0 + (i * 37 % 100), big);
        text += line;
    }
    return text;
}

std::vector<bool> readsElasticCurves(const import::ImportResult& header) {
    std::vector<bool> read;
    for (const auto& name : header.fieldNames)
        read.push_back(name == "RHOB" || name == "DT" || name == "DTSM");
    return read;
}

ElasticRequest measured() {
    return {{"RHOB", "", "DT", "DTSM"},
            true,
            {compute::SonicUnit::PerMetre, compute::SonicUnit::PerMetre,
             compute::DensityUnit::GramsPerCc},
            compute::kDefaultVsSettings,
            {}};
}

ElasticRequest byLithology() {
    ElasticRequest r = measured();
    r.measuredVs = false;
    r.vs.kind = compute::VsEquationKind::Lithology;
    r.litholog = {{1000, 1400, "Sandstone"}, {1400, 1900, "Shale"}, {1950, 2000, "Coal"}};
    return r;
}

// The list and the Vs counts of the file read whole, as the desktop computes them.
std::pair<std::vector<CorrelationRow>, rockphysics::LithologyVsCounts> whole(
    const std::filesystem::path& file, const std::string& reference,
    const ElasticRequest& request) {
    workspace::Workspace ws("", workspace::Storage::Memory);
    ws.openShippedTables();
    EXPECT_TRUE(importLas(ws, {file}).ok());
    EXPECT_EQ(computeElastic(ws, request), "");
    return {workspace::correlationList(ws, reference), ws.lithologyVsCounts()};
}

TEST(StreamedCorrelation, GivesTheListOfTheWholeTableBitForBit) {
    test::TempFolder folder;
    const auto file = folder.write("well.las", wellText(false));
    for (const ElasticRequest& request : {measured(), byLithology()}) {
        for (const std::string reference : {"GR", "big", "DEPTH"}) {
            const auto [expected, counts] = whole(file, reference, request);
            ASSERT_EQ(expected.size(), 7u + 13u);
            // Everything kept, and only what must be (the rest read again).
            for (std::size_t held : {kCorrelationHeldBytes, std::size_t{0}}) {
                const std::string what = reference + ", " + std::to_string(held) + " bytes, " +
                                         (request.measuredVs ? "measured Vs" : "Vs by lithology");
                int warned = 0, asked = 0;
                CorrelationStream how;
                how.file = file;
                how.reference = reference;
                how.elasticCurves = readsElasticCurves;
                how.warn = [&](const std::vector<std::string>& warnings) {
                    ++warned;
                    EXPECT_TRUE(warnings.empty()) << what;
                };
                // Vs by lithology checks its litholog against the depth range, so it is asked
                // for once the file is read; otherwise after the first rows.
                const bool late = !request.measuredVs;
                how.elasticReadsDepthRange = late;
                how.elasticRequest = [&](workspace::Workspace& ws) {
                    ++asked;
                    EXPECT_EQ(ws.sourceFieldCount(), 1 + 8) << what;  // "Rec", every curve
                    EXPECT_EQ(ws.depthWindow().top, 1000) << what;
                    EXPECT_NEAR(ws.depthWindow().bottom, late ? 1000 + 0.1524 * (kRows - 1) : 1000,
                                1e-9)
                        << what;
                    return ElasticChoice{request, {}};
                };
                how.heldBytes = held;
                const auto streamed = streamedCorrelationList(how);
                ASSERT_TRUE(streamed) << what;
                EXPECT_EQ(warned, 1) << what;
                EXPECT_EQ(asked, 1) << what;
                ASSERT_EQ(streamed->rows.size(), expected.size()) << what;
                for (std::size_t i = 0; i < expected.size(); ++i) {
                    EXPECT_EQ(streamed->rows[i].name, expected[i].name) << what;
                    EXPECT_EQ(std::bit_cast<std::uint64_t>(streamed->rows[i].coefficient),
                              std::bit_cast<std::uint64_t>(expected[i].coefficient))
                        << what << ": " << expected[i].name << " " << streamed->rows[i].coefficient
                        << " " << expected[i].coefficient;
                }
                EXPECT_EQ(streamed->lithologyCounts.byClass, counts.byClass) << what;
                EXPECT_EQ(streamed->lithologyCounts.fallback, counts.fallback) << what;
            }
        }
    }
}

TEST(StreamedCorrelation, LeavesToTheWholeReadWhatItCannotStream) {
    test::TempFolder folder;
    const auto upward = folder.write("up.las", wellText(true));
    const auto plain = folder.write("plain.las", wellText(false));
    const auto broken = folder.write("broken.las", "~VERSION\n VERS. 2.0:\n");
    int said = 0;
    auto attempt = [&](const std::filesystem::path& file, const std::string& reference) {
        CorrelationStream how;
        how.file = file;
        how.reference = reference;
        how.warn = [&](const std::vector<std::string>&) { ++said; };
        return streamedCorrelationList(how);
    };
    // Deepest first: the whole read turns the rows round, and the sums follow their order.
    EXPECT_FALSE(attempt(upward, "GR"));
    EXPECT_FALSE(attempt(plain, "NOPE"));  // the whole read names the field it lacks
    EXPECT_FALSE(attempt(broken, "GR"));   // and says why the file cannot be read
    EXPECT_EQ(said, 0);
    const auto streamed = attempt(plain, "GR");
    ASSERT_TRUE(streamed);
    EXPECT_EQ(said, 1);
    EXPECT_EQ(streamed->rows.size(), 7u);  // no elastic computation asked for
}

}  // namespace
}  // namespace lithora::commands
