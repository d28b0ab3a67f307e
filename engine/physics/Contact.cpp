/*
 * Looks up groups and nodes in each body's BodyImpl at the time of the call; the contact itself
 * stores only two body pointers.
 */
#include "physics/Contact.h"

#include <utility>

#include "physics/detail/BodyImpl.h"

namespace sky {

using detail::BodyImpl;

int Contact::getGroupA() const {
    return BodyImpl::of(*m_a).def.group;
}

int Contact::getGroupB() const {
    return BodyImpl::of(*m_b).def.group;
}

Node* Contact::getNodeA() const {
    return BodyImpl::of(*m_a).node;
}

Node* Contact::getNodeB() const {
    return BodyImpl::of(*m_b).node;
}

bool Contact::matchGroups(int groupA, int groupB) {
    // Tested first, so with two equal groups nothing is swapped.
    if (getGroupA() == groupA && getGroupB() == groupB) return true;
    if (getGroupA() == groupB && getGroupB() == groupA) {
        std::swap(m_a, m_b);
        return true;
    }
    return false;
}

}  // namespace sky
