#include "gui/app/display_subsystem.h"

#include "core/workspace/workspace.h"
#include "gui/display/elastic_correlations.h"
#include "gui/display/track_commands.h"
#include "gui/display/track_panel.h"

DisplaySubsystem::DisplaySubsystem(ShellServices& shell, TrackPanel& panel) {
    ChartServices services;
    services.seam = [&shell]() -> DialogSeam& { return shell.seam(); };
    services.programFolder = shell.programFolder();
    services.depthTitle = [&shell] {
        return QString::fromStdString(shell.workspace().depthLabel());
    };
    services.restoreFolder = [&shell] { shell.restoreFolder(); };
    trackCommands_ = std::make_unique<TrackCommands>(
        TrackCommands::Context{&panel, shell.dialogParent(), services});

    auto& ws = shell.workspace();
    ElasticCorrelationContext e;
    e.source = &ws.source();
    e.elastic = &ws.elastic();
    e.roles = [&ws] { return ws.roles(); };
    e.services = std::move(services);
    e.window = shell.dialogParent();
    elasticCorrelations_ = std::make_unique<ElasticCorrelations>(std::move(e));
}

DisplaySubsystem::~DisplaySubsystem() = default;

void DisplaySubsystem::releaseTrackViews() {
    elasticCorrelations_.reset();
    trackCommands_.reset();
}

void DisplaySubsystem::registerCommands(ShellServices& shell) {
    shell.addCommand({CommandId::ElasticCorrelations,
                      [&shell] { return shell.workspace().loaded(); },
                      [this] { elasticCorrelations_->showElasticCorrelations(); }});
}
