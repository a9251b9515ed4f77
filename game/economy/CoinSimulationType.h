// The patterns of the coin fly animation: a queue from one origin, a crowd scattered over an area
// and sent off together, or a mix where each scattered coin leaves shortly after it appears.
#pragma once

#include <cstdint>

namespace BRELLIX {

enum class CoinSimulationType : std::int32_t { Linear = 0, Crowd = 1, Both = 2 };

}  // namespace BRELLIX
