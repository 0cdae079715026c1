// lithora-cli timelapse FIRST SECOND --curve1 NAME --curve2 NAME: the time-lapse comparison.
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "cli/cli.h"
#include "cli/commands.h"
#include "core/common/error.h"
#include "core/common/file_writer.h"
#include "core/common/number_text.h"
#include "core/import/read_failure.h"
#include "core/timelapse/lapse.h"

namespace lithora::cli {

namespace {

timelapse::LapseLog readLog(const std::string& file, const std::string& curve) {
    timelapse::LapseFile f;
    try {
        f = timelapse::readLapseFile(file, curve);
    } catch (const Error& e) {
        throw InputError{import::readFailureMessage(file, e)};
    }
    const int k = timelapse::findCurve(f, curve);
    if (k == 0) throw InputError{"Curve '" + curve + "' not found in " + file + "."};
    return timelapse::lapseLog(std::move(f), k);
}

nlohmann::json range(std::span<const double> values) {
    if (auto r = timelapse::lapseRange(values)) return nlohmann::json::array({r->lo, r->hi});
    return nullptr;
}

nlohmann::json describeLog(const timelapse::LapseLog& log) {
    return {{"curve", log.curve},          {"depth_unit", log.depthUnit},
            {"samples", log.depth.size()}, {"start", log.depth.front()},
            {"stop", log.depth.back()},    {"range", range(log.value)}};
}

int runTimelapse(const std::vector<std::string>& args) {
    const Args a =
        parseArgs(kTimelapseCommand, args, {"--curve1", "--curve2", "--table"}, {}, 2, 2);
    const auto curve1 = a.option("--curve1");
    const auto curve2 = a.option("--curve2");
    if (!curve1 || !curve2) throw UsageError{"timelapse needs --curve1 NAME and --curve2 NAME"};
    const auto table = a.option("--table");
    if (table) refuseOutputsThatAreInputs({*table}, a.files);

    const auto first = readLog(a.files[0], *curve1);
    const auto second = readLog(a.files[1], *curve2);
    // The first log at the second's depths; each becomes its row's difference once the row
    // is written, so no other column of the length of the log is held.
    std::vector<double> column;
    try {
        column = timelapse::firstAtDepthsOf(first, second);
    } catch (const Error& e) {
        throw InputError{e.what()};
    }
    const auto differenceAt = [&](std::size_t i) {
        const double was = column[i], now = second.value[i];
        return std::isnan(was) || std::isnan(now) ? std::numeric_limits<double>::quiet_NaN()
                                                  : now - was;
    };
    if (table) {
        try {
            FileWriter out(*table);
            out.line("Depth\tFirst\tSecond\tDifference");
            std::string line;
            for (std::size_t i = 0; i < column.size(); ++i) {
                line.clear();
                appendNumberText(line, second.depth[i]);
                const double difference = differenceAt(i);
                for (double v : {column[i], second.value[i], difference}) {
                    line += '\t';
                    appendNumberText(line, v);
                }
                out.line(line);
                column[i] = difference;
            }
            out.commit();
        } catch (const Error& e) {
            throw InputError{e.what()};
        }
    } else {
        for (std::size_t i = 0; i < column.size(); ++i) column[i] = differenceAt(i);
    }

    nlohmann::json j;
    j["first"] = describeLog(first);
    j["second"] = describeLog(second);
    j["difference"] = {{"samples", column.size()}, {"range", range(column)}};
    printJson(j);
    return 0;
}

}  // namespace

const Command kTimelapseCommand = {
    "timelapse", "The difference of one curve between two logs of a well.",
    "  lithora-cli timelapse FIRST SECOND --curve1 NAME --curve2 NAME [--table OUT.tsv]\n",
    runTimelapse};

}  // namespace lithora::cli
