// A curve of far more samples than pixel rows, drawn per pixel row: every sample's value
// still reaches the picture, on linear and logarithmic axes, with depths upwards or
// downwards. (A null stretch in a long curve: TrackPanelTest.)
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "gui/display/depth_curve.h"

namespace {

struct DenseCase {
    const char* name;
    bool logarithmic;
    bool depthsDownwards;  // the samples listed from the deepest up
};

class DenseCurveTest : public ::testing::TestWithParam<DenseCase> {};

bool red(QRgb p) {
    return qRed(p) > 180 && qRed(p) - std::max(qGreen(p), qBlue(p)) > 60;
}

TEST_P(DenseCurveTest, ASpikeOfOneSampleIsDrawn) {
    const DenseCase c = GetParam();
    // 100,000 samples over 400 pixel rows: 50 everywhere, one sample of 90 at 5,012.3, one
    // of 12 at 7,007.7, each in the middle of its pixel row.
    const int n = 100000;
    std::vector<double> depths(n), values(n, 50.0);
    for (int i = 0; i < n; ++i) depths[std::size_t(i)] = 0.1 * i;
    values[50123] = 90;
    values[70077] = 12;
    if (c.depthsDownwards) {
        std::reverse(depths.begin(), depths.end());
        std::reverse(values.begin(), values.end());
    }

    QCustomPlot plot;
    plot.resize(200, 420);
    plot.axisRect()->setAutoMargins(QCP::msNone);
    plot.axisRect()->setMargins(QMargins(10, 10, 10, 10));
    auto* curve = new DepthCurve(plot.yAxis, plot.xAxis);
    curve->setSource(std::make_shared<OwnedCurve>(depths, values));
    curve->setPen(QPen(QColor(255, 0, 0), 1));
    plot.yAxis->setRangeReversed(true);
    plot.yAxis->setRange(0, 10000);
    if (c.logarithmic) plot.xAxis->setScaleType(QCPAxis::stLogarithmic);
    plot.xAxis->setRange(10, 100);
    const QImage image = plot.toPixmap(200, 420).toImage();

    auto inkAt = [&](double value, double depth) {
        const int x = qRound(plot.xAxis->coordToPixel(value));
        const int y = int(std::floor(plot.yAxis->coordToPixel(depth)));
        int ink = 0;
        for (int dx = -2; dx <= 2; ++dx) ink += red(image.pixel(x + dx, y)) ? 1 : 0;
        return ink;
    };
    EXPECT_GT(inkAt(50, 1000), 0);
    EXPECT_GT(inkAt(90, 5012.3), 0) << "the high spike is lost";
    EXPECT_GT(inkAt(12, 7007.7), 0) << "the low spike is lost";
    EXPECT_EQ(inkAt(90, 6000), 0);
    EXPECT_EQ(inkAt(12, 6000), 0);
}

INSTANTIATE_TEST_SUITE_P(Axes, DenseCurveTest,
                         ::testing::Values(DenseCase{"LinearUpwards", false, false},
                                           DenseCase{"LinearDownwards", false, true},
                                           DenseCase{"LogarithmicUpwards", true, false},
                                           DenseCase{"LogarithmicDownwards", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
