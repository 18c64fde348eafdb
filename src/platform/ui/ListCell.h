#pragma once
// A cell of a RecyclingList: a node the list positions, shows, hides and hands out again.
#include <memory>
#include <string>

#include "platform/ui/Node.h"

namespace Platform {

class ListCell : public Node {
public:
    explicit ListCell(std::string name = "Cell") : Node(std::move(name)) {}
    ListCell(const ListCell&) = default;

    // Cells of one identifier are interchangeable. A template left without one gets an
    // identifier of its own when the list first copies it.
    const std::string& CellIdentifier() const { return _cellIdentifier; }
    void SetCellIdentifier(std::string identifier) { _cellIdentifier = std::move(identifier); }

    // The entry and the position among the shown cells that the list last gave this cell;
    // -1 while it waits in the pool.
    int DataIndex() const { return _dataIndex; }
    int CellIndex() const { return _cellIndex; }

protected:
    std::unique_ptr<Node> CloneSelf() const override;

private:
    std::string _cellIdentifier;
    int _dataIndex = -1;
    int _cellIndex = -1;

    friend class RecyclingList;
};

// What a RecyclingList shows: the number of entries, the height of each (list units) and a
// filled cell for an entry, taken from the list with GetFreeCell.
class RecyclingListDataSource {
public:
    virtual ~RecyclingListDataSource() = default;
    virtual int GetNumberOfCells() = 0;
    virtual float GetCellViewSize(int dataIndex) = 0;
    virtual ListCell* GetCellView(int dataIndex, int cellIndex) = 0;
};

}  // namespace Platform
