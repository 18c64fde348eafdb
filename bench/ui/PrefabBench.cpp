// What a list pays for a new cell: instantiating a cell template from its parsed prefab
// against cloning a cell that exists (what the recycling list does with a template node), and
// the one-off parse of the file. The cell is shaped like a chat message: a thumbnail, a
// speaker name, a sliced bubble with its text, and free values.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/core/AssetDirectory.h"
#include "platform/resources/Resources.h"
#include "platform/ui/LayoutValues.h"
#include "platform/ui/Node.h"
#include "platform/ui/Prefab.h"

namespace {

const char* CellPrefab = R"({
  "type": "ListCell", "name": "NormalDialogCell", "cellIdentifier": "dialog-other",
  "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 160],
  "values": {"maxWidth": 720, "textPadding": [36, 28], "nameGap": 8},
  "children": [
    {"type": "Image", "name": "Thumbnail", "anchor": [0, 1], "pivot": [0, 1],
     "anchoredPosition": [32, -8], "sizeDelta": [96, 96], "sprite": "Images/UI/ButtonBackground",
     "preserveAspect": true},
    {"type": "Text", "name": "Name", "anchor": [0, 1], "pivot": [0, 1],
     "anchoredPosition": [152, -8], "sizeDelta": [600, 44], "fontSize": "@Type.speakerName",
     "color": "@Palette.fog", "wrap": false},
    {"type": "Image", "name": "Bubble", "anchor": [0, 1], "pivot": [0, 1],
     "anchoredPosition": [144, -56], "sizeDelta": [400, 100],
     "sprite": "Images/UI/ButtonBackground", "imageType": "Sliced", "border": 36,
     "color": "@Palette.bubbleOther",
     "children": [
       {"type": "Text", "name": "Text", "anchorMin": [0, 0], "anchorMax": [1, 1],
        "sizeDelta": [-72, -56], "fontSize": "@Type.message", "color": "@Palette.textOnDark",
        "lineSpacing": "@Type.lineSpacing"}]}
  ]
})";

void SetUpValues() {
    Platform::AssetDirectory::SetRoot(LF_ASSETS_DIR);
    Platform::LayoutValues::LoadText(R"({
        "Palette": {"fog": "#8FA3BF", "bubbleOther": "#2E3A5C", "textOnDark": "#F2F4F8"},
        "Type": {"speakerName": 34, "message": 44, "lineSpacing": 1.25}})");
}

void ParseCellPrefab(benchmark::State& state) {
    SetUpValues();
    for (auto _ : state) {
        auto prefab = Platform::Prefab::Parse(CellPrefab, "NormalDialogCell.json");
        benchmark::DoNotOptimize(prefab.get());
    }
}

void InstantiateCellPrefab(benchmark::State& state) {
    SetUpValues();
    auto prefab = Platform::Prefab::Parse(CellPrefab, "NormalDialogCell.json");
    for (auto _ : state) {
        std::unique_ptr<Platform::Node> cell = prefab->Build();
        benchmark::DoNotOptimize(cell.get());
    }
}

// The reference: a copy of a cell built once.
void CloneCell(benchmark::State& state) {
    SetUpValues();
    auto prefab = Platform::Prefab::Parse(CellPrefab, "NormalDialogCell.json");
    std::unique_ptr<Platform::Node> cell = prefab->Build();
    for (auto _ : state) {
        std::unique_ptr<Platform::Node> copy = cell->Clone();
        benchmark::DoNotOptimize(copy.get());
    }
}

}  // namespace

BENCHMARK(ParseCellPrefab);
BENCHMARK(InstantiateCellPrefab);
BENCHMARK(CloneCell);
