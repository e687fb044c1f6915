#pragma once
// Loads a layout file (*.csb, the JSON format of docs/layout-format.md) into
// a node tree. A broken file or node is reported in the log with the file,
// the node's path and what is wrong; the rest still loads, nothing crashes.

#include <string>
#include <vector>

#include "engine/2d/Node.h"

namespace engine::ui {

class LayoutLoader {
public:
    // The root node (never null: an empty node when the file is unusable).
    static Node* createNode(const std::string& fileName);
    // Problems found while loading the last file, as logged.
    static const std::vector<std::string>& lastErrors();
};

// Depth-first search below a node for a child of that name (the node itself excluded).
Node* seekByName(Node* root, const std::string& name);
template <class T>
T* seekByName(Node* root, const std::string& name) {
    return dynamic_cast<T*>(seekByName(root, name));
}
Node* seekByTag(Node* root, int tag);

}  // namespace engine::ui
