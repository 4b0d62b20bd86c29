// Storage for the rows of an evaluation and of its single-value lists:
// rows allocated in blocks of a fixed number, so a list of thousands costs
// few allocations, each small enough for the heap to reuse (one block of all
// rows would be fresh pages for every evaluation). A block never grows past
// its reserve, so a row never moves while it lives.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

template <typename Row, size_t RowsPerBlock = 48>
class RowBlocks {
public:
    template <typename... Args>
    Row* Add(Args&&... args)
    {
        if (m_blocks.empty() || m_blocks.back().size() == RowsPerBlock) {
            m_blocks.emplace_back();
            m_blocks.back().reserve(RowsPerBlock);
        }
        return &m_blocks.back().emplace_back(std::forward<Args>(args)...);
    }
    void Clear() { m_blocks.clear(); }

private:
    std::vector<std::vector<Row>> m_blocks;
};
