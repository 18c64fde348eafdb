#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "support/ShippedCatalogue.h"

namespace fs = std::filesystem;

namespace {

const fs::path Content = fs::path(LF_SOURCE_DIR) / "content";

std::set<int> ShippedRoutes() {
    const std::vector<int> routes = Platform::Testing::ShippedRecordNumbers("Route");
    return {routes.begin(), routes.end()};
}

const nlohmann::json* Child(const nlohmann::json& node, const std::string& name) {
    if (!node.contains("children")) return nullptr;
    for (const nlohmann::json& child : node["children"])
        if (child.value("name", "") == name) return &child;
    return nullptr;
}

// Follows a path of node names below the prefab's root, as the screen's `info` list names them.
const nlohmann::json* Find(const nlohmann::json& root, const std::string& path) {
    const nlohmann::json* node = &root;
    std::istringstream parts(path);
    for (std::string part; node && std::getline(parts, part, '/');) node = Child(*node, part);
    return node;
}

}  // namespace

// A route the story can take but the board has no tile for is an ending the player can never
// see lit; two tiles on one spot hide each other.
TEST(ShippedBoard, EveryRouteHasOneTileOfItsOwnOnTheBoard) {
    std::ifstream in(Content / "Layout/Prefabs/End/EndCreditScreen.json");
    const nlohmann::json screen = nlohmann::json::parse(in);
    const std::set<int> routes = ShippedRoutes();
    ASSERT_FALSE(routes.empty());

    std::map<int, std::string> tileOfRoute;
    std::set<std::pair<double, double>> places;
    for (const nlohmann::json& entry : screen.at("values").at("info")) {
        const std::string path = entry.get<std::string>();
        const nlohmann::json* tile = Find(screen, path);
        ASSERT_NE(tile, nullptr) << "the board names " << path << ", which the prefab lacks";
        const int route = tile->at("values").at("routeId");
        EXPECT_TRUE(routes.count(route))
            << path << " shows route " << route << ", which Route.tsv does not have";
        EXPECT_TRUE(tileOfRoute.emplace(route, path).second)
            << "route " << route << " has two tiles: " << tileOfRoute[route] << " and " << path;
        const nlohmann::json& at = tile->at("anchoredPosition");
        EXPECT_TRUE(places.emplace(at[0].get<double>(), at[1].get<double>()).second)
            << path << " lies on another tile";
    }
    for (int route : routes)
        EXPECT_TRUE(tileOfRoute.count(route)) << "route " << route << " has no tile on the board";
}
