#pragma once
#include <array>

// Layout of the generated sub-classification codes of one kind: how many codes
// (0 to 5) are cut and, for code k = 1..5, its start and length inside the source
// code. Index 0 is unused.
struct DisenoSubCls {
    int num = 0;
    std::array<int, 6> ini{};
    std::array<int, 6> lon{};
};
