// The tiled places of the child windows cover the client area exactly, in order.
#include "shell/WindowTiling.h"

#include <gtest/gtest.h>

namespace {

using shell::TileDirection;

struct TileCase {
    const char* label;
    QSize area;
    int count;
    TileDirection direction;
    std::vector<QRect> places;
};

void PrintTo(const TileCase& c, std::ostream* os) {
    *os << c.label;
}

class TilePlaces : public ::testing::TestWithParam<TileCase> {};

TEST_P(TilePlaces, CoverTheAreaInOrder) {
    const TileCase& c = GetParam();
    EXPECT_EQ(shell::tilePlaces(c.area, c.count, c.direction), c.places);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TilePlaces,
    ::testing::Values(TileCase{"none", {800, 600}, 0, TileDirection::Horizontally, {}},
                      TileCase{"one", {800, 600}, 1, TileDirection::Vertically, {{0, 0, 800, 600}}},
                      TileCase{"stacked",
                               {800, 600},
                               2,
                               TileDirection::Horizontally,
                               {{0, 0, 800, 300}, {0, 300, 800, 300}}},
                      TileCase{"stacked_spare_to_last",
                               {800, 601},
                               3,
                               TileDirection::Horizontally,
                               {{0, 0, 800, 200}, {0, 200, 800, 200}, {0, 400, 800, 201}}},
                      TileCase{"side_by_side_spare_to_last",
                               {801, 600},
                               2,
                               TileDirection::Vertically,
                               {{0, 0, 400, 600}, {400, 0, 401, 600}}}),
    [](const auto& info) { return std::string(info.param.label); });

} // namespace
