// desktop_correlations [ROWS]: View > Elastic Correlations on an elastic table of ROWS records
// (default 1,000,000), measured in one process on the offscreen platform. A well of ROWS depth
// steps with density, both sonic curves and a gamma ray is made in memory and its elastic
// parameters computed; then, each as the median of five runs:
//   open     the command with its curve dialog answered, until the five tracks are drawn;
//   redraw   the five tracks drawn again (a repaint, a zoom or a range change).
#include <qcustomplot.h>

#include <QApplication>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

#include "core/workspace/workspace.h"
#include "gui/display/depth_chart.h"
#include "gui/display/elastic_correlations.h"
#include "gui/widgets/dialog_seam.h"
#include "support/desktop_bench.h"

namespace {

using lithora::bench::median;
using lithora::bench::report;
using lithora::workspace::Workspace;

// Answers the curve dialog with the curves it proposes.
class AcceptingSeam : public DialogSeam {
  public:
    int exec(QDialog&) override { return QDialog::Accepted; }
};

void drawAll(TElasticCorrelationPage& w) {
    for (int k = 1; k <= TElasticCorrelationPage::kTrackCount; ++k)
        w.track(k)->plot()->replot(QCustomPlot::rpImmediateRefresh);
}

}  // namespace

int main(int argc, char** argv) {
    const std::size_t rows = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 1'000'000;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir folder;
    Workspace ws(folder.path().toStdString(), lithora::workspace::Storage::Memory);
    lithora::bench::installComputedWell(ws, rows);

    AcceptingSeam seam;
    QWidget owner;
    ElasticCorrelationContext context;
    context.source = &ws.source();
    context.elastic = &ws.elastic();
    context.roles = [&ws] { return ws.roles(); };
    context.services.seam = [&seam]() -> DialogSeam& { return seam; };
    context.services.programFolder = folder.path();
    context.window = &owner;
    ElasticCorrelations command(context);

    report("open the window, five tracks drawn:", median([&] {
               command.showElasticCorrelations();
               QApplication::processEvents();
               const auto windows = command.windows();
               if (windows.empty()) {
                   std::fprintf(stderr, "no window opened\n");
                   std::exit(1);
               }
               drawAll(*windows.back());
               command.closeAll();
           }));

    command.showElasticCorrelations();
    QApplication::processEvents();
    const auto windows = command.windows();
    if (windows.empty()) return 1;
    report("redraw the five tracks:", median([&] { drawAll(*windows.back()); }));
    command.closeAll();
    return 0;
}
