#pragma once
#include <cstdint>

/// The player's language; also the column a translation lookup returns. A plain enum stored as a
/// 32-bit integer, so a value read from saved data outside 0..5 can be held (it matches no column).
enum Language : int32_t {
    English = 0,
    Indonesia = 1,
    Melayu = 2,
    Rusia = 3,
    Arab = 4,
    Chinese = 5,
};
