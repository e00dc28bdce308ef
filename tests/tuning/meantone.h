#pragma once

// Quarter-comma meantone from C, as a Scala file: the temperament of
// renaissance keyboards, with pure major thirds.
inline constexpr const char* kQuarterCommaMeantone = R"(! meantone.scl
!
1/4-comma meantone scale. Pietro Aaron's temperament (1523)
 12
!
 76.04900
 193.15686
 310.26471
 5/4
 503.42157
 579.47057
 696.57843
 25/16
 889.73529
 1006.84314
 1082.89214
 2/1
)";
