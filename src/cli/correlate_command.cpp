// lithora-cli correlate FILE --reference NAME: the correlation list of one well.
#include <iostream>
#include <optional>

#include "cli/cli.h"
#include "cli/commands.h"
#include "core/commands/correlate_file.h"
#include "core/common/error.h"
#include "core/compute/correlation.h"
#include "core/workspace/correlation_list.h"
#include "core/workspace/workspace.h"

namespace lithora::cli {

namespace {

// The list of a LAS file read as it streams (see commands::streamedCorrelationList); nullopt,
// with nothing said, where the file is read whole instead.
std::optional<std::vector<compute::CorrelationRow>> streamedList(const Args& a,
                                                                 const std::string& reference) {
    commands::CorrelationStream how;
    how.file = a.files.front();
    how.reference = reference;
    if (!a.flag("--no-elastic")) how.elasticCurves = elasticCurves(elasticChoices(a));
    how.warn = [](const std::vector<std::string>& warnings) {
        for (const auto& w : warnings) std::cerr << "warning: " << w << "\n";
    };
    bool lithologyVs = false;
    how.elasticReadsDepthRange = a.option("--litholog").has_value();
    how.elasticRequest = [&](workspace::Workspace& ws) {
        commands::ElasticChoice choice;
        try {
            choice.request = elasticRequestFor(ws, a);
            lithologyVs = !choice.request->measuredVs &&
                          choice.request->vs.kind == compute::VsEquationKind::Lithology;
        } catch (const InputError& e) {
            choice.whyNone = e.message;
        }
        return choice;
    };
    std::optional<commands::StreamedCorrelation> list;
    try {
        list = commands::streamedCorrelationList(how);
    } catch (const Error& e) {
        throw InputError{e.what()};
    }
    if (!list) return std::nullopt;
    if (!list->noElastic.empty()) std::cerr << "No elastic parameters: " << list->noElastic << "\n";
    if (lithologyVs) std::cerr << commands::lithologyVsSummary(list->lithologyCounts) << "\n";
    return std::move(list->rows);
}

// The list of the well read whole into an in-memory workspace with its elastic table.
std::vector<compute::CorrelationRow> wholeList(const Args& a, const std::string& reference) {
    auto workspace = openWorkspace(std::nullopt);
    workspace::Workspace& ws = *workspace;
    loadWell(ws, a.files.front(), a.flag("--ascii"));
    if (ws.source().findField(reference) < 1)
        throw InputError{"Field '" + reference + "' not found."};

    // The elastic rows join the list whenever the computation can run; when it cannot, the
    // source rows still come, and standard error says why the others do not.
    if (!a.flag("--no-elastic")) {
        try {
            computeElasticWith(ws, a);
        } catch (const InputError& e) {
            std::cerr << "No elastic parameters: " << e.message << "\n";
        }
    }
    try {
        return workspace::correlationList(ws, reference);
    } catch (const Error& e) {
        throw InputError{e.what()};
    }
}

int runCorrelate(const std::vector<std::string>& args) {
    std::vector<std::string> valued = kElasticChoiceOptions;
    valued.push_back("--reference");
    const Args a = parseArgs(kCorrelateCommand, args, valued, {"--ascii", "--no-elastic"});
    const auto reference = a.option("--reference");
    if (!reference) throw UsageError{"correlate needs --reference NAME"};
    elasticChoices(a);  // usage errors before any work

    // A LAS file streams; an ASCII file, and a LAS file the stream cannot take, are read whole.
    std::optional<std::vector<compute::CorrelationRow>> rows;
    if (!a.flag("--ascii")) rows = streamedList(a, *reference);
    if (!rows) rows = wholeList(a, *reference);
    std::string out;
    for (const auto& r : *rows)
        out += r.name + "\t" + compute::coefficientText(r.coefficient) + "\n";
    std::cout << out;
    return 0;
}

}  // namespace

const Command kCorrelateCommand = {
    "correlate", "Correlation of every curve and elastic parameter with a reference curve.",
    "  lithora-cli correlate FILE --reference NAME [--ascii] [--density NAME] [--p-wave NAME]\n"
    "                      [--s-wave NAME] [--vs-equation sqrt3|linear|lithology]\n"
    "                      [--litholog FILE.llg] [--slope A]\n"
    "                      [--intercept B] [--depth-unit m|ft] [--density-unit GC|KM]\n"
    "                      [--no-elastic]\n",
    runCorrelate};

}  // namespace lithora::cli
