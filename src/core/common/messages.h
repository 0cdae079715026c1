#pragma once

namespace lithora {

// What every window and command that shows or starts from the elastic parameters says while
// they have not been computed.
inline constexpr const char* kComputeElasticFirst = "Compute the elastic parameters first.";

}  // namespace lithora
