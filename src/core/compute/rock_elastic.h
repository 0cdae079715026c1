#pragma once
#include <span>

#include "core/compute/elastic.h"

namespace lithora::compute {

// The elastic table of a rock given by its velocities (m/s) and density (kg/m3) at each row,
// evaluated and rounded as computeElastic evaluates the rock it makes from the logs: the table
// of a rock that fluid substitution made. A row with a null input, Vs = 0 or Vp^2 = Vs^2 has
// only Rec and Depth.
//
// With `only` given, just Rec, Depth and those fields are filled and the other columns stay
// empty: a window that shows five parameters of a million rows need not hold seventeen.
ElasticColumns elasticOfRock(std::span<const double> rec, std::span<const double> depth,
                             const RockColumns& rock, std::span<const ElasticField> only = {});

}  // namespace lithora::compute
