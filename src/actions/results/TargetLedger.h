#pragma once

#include <vector>

namespace halvorn {

/// Notes on what results did to each character, kept until they are undone. All characters' notes share one pool, so
/// that a level allocates only when it needs more of them at once than ever before.
template <class Note>
class TargetLedger {
public:
    void Reset(int recordCount) {
        _newest.assign(static_cast<size_t>(recordCount), None);
        _nodes.clear();
        _nodes.reserve(_newest.size());
        _firstFree = None;
    }

    void Add(int entityIndex, const Note& note) {
        if (_firstFree == None) {
            _firstFree = _nodes.size();
            _nodes.emplace_back();
        }
        const size_t place = _firstFree;
        size_t& newest = _newest[static_cast<size_t>(entityIndex)];
        _firstFree = _nodes[place].Next;
        _nodes[place] = {note, newest};
        newest = place;
    }

    /// The character's newest note that passes the test, or null. It is good until the ledger next changes.
    template <class Test>
    Note* Find(int entityIndex, Test test) {
        for (size_t i = _newest[static_cast<size_t>(entityIndex)]; i != None; i = _nodes[i].Next)
            if (test(_nodes[i].Content))
                return &_nodes[i].Content;
        return nullptr;
    }

    /// Removes each of the character's notes that passes the test.
    template <class Test>
    void RemoveIf(int entityIndex, Test test) {
        for (size_t* link = &_newest[static_cast<size_t>(entityIndex)]; *link != None;) {
            const size_t place = *link;
            if (test(_nodes[place].Content)) {
                *link = _nodes[place].Next;
                _nodes[place].Next = _firstFree;
                _firstFree = place;
            } else {
                link = &_nodes[place].Next;
            }
        }
    }

private:
    static constexpr size_t None = ~size_t{0};

    struct Node {
        Note Content;
        size_t Next = None;
    };

    std::vector<size_t> _newest;
    std::vector<Node> _nodes;
    size_t _firstFree = None;
};

} // namespace halvorn
