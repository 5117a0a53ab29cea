#pragma once
// The design stage every screen is laid out on: 480 by 320 units, centre (240, 160). The runtime
// never scales it; screens that fit themselves to a larger device scale their own art.

namespace wh {

inline constexpr int kStageWidth = 480;
inline constexpr int kStageHeight = 320;

}  // namespace wh
