// The hook through which a node carries a physics body without the scene knowing
// about physics. The physics world implements it; the node only forwards what
// happens to it.
#pragma once

#include "base/Ref.h"

namespace sky {

class Node;

class NodeBody : public Ref {
public:
    /// The node was moved or turned by game code (not by the body itself).
    virtual void nodeTransformChanged(Node& node) = 0;
    /// The node joined or left a running scene.
    virtual void nodeEntered(Node& node) = 0;
    virtual void nodeExited(Node& node) = 0;
    /// The node is being destroyed or drops this body: forget the node.
    virtual void nodeDetached() = 0;
};

}  // namespace sky
