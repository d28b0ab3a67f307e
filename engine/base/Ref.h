// Intrusive reference counting. Objects that the scene graph or a cache shares
// derive from Ref and are held by RefPtr<T>; the count is private, so no code
// outside RefPtr can retain or release by hand. Create objects with
// sky::make<T>(args...), which hands back the first owner.
//
// Thread rule: counts are not atomic; refs belong to the game thread.
#pragma once

#include <cstdint>
#include <utility>

#include "base/Assert.h"

namespace sky {

template <class T> class RefPtr;

class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    /// Owners currently holding this object (for tests and debug dumps).
    uint32_t referenceCount() const { return m_refs; }

protected:
    Ref() = default;
    virtual ~Ref() = default;

private:
    template <class T> friend class RefPtr;
    void retain() { ++m_refs; }
    void release() {
        SKY_ASSERT(m_refs > 0, "released an object that no RefPtr holds");
        if (--m_refs == 0) delete this;
    }
    uint32_t m_refs = 0;
};

/// A strong reference. Null by default; copying shares, moving transfers.
template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) {}
    /// Adopts a raw pointer as one more owner (the object may already be owned).
    explicit RefPtr(T* p) : m_p(p) { if (m_p) m_p->retain(); }
    RefPtr(const RefPtr& o) : m_p(o.m_p) { if (m_p) m_p->retain(); }
    RefPtr(RefPtr&& o) noexcept : m_p(o.m_p) { o.m_p = nullptr; }
    template <class U>
    RefPtr(const RefPtr<U>& o) : m_p(o.get()) { if (m_p) m_p->retain(); }
    ~RefPtr() { if (m_p) m_p->release(); }

    RefPtr& operator=(RefPtr o) noexcept { std::swap(m_p, o.m_p); return *this; }

    T* get() const { return m_p; }
    T* operator->() const { return m_p; }
    T& operator*() const { return *m_p; }
    explicit operator bool() const { return m_p != nullptr; }
    bool operator==(const RefPtr& o) const { return m_p == o.m_p; }
    bool operator!=(const RefPtr& o) const { return m_p != o.m_p; }
    bool operator==(const T* p) const { return m_p == p; }
    bool operator!=(const T* p) const { return m_p != p; }

    void reset() { RefPtr().swap(*this); }
    void swap(RefPtr& o) noexcept { std::swap(m_p, o.m_p); }

private:
    T* m_p = nullptr;
};

/// Creates a reference-counted object and returns its first owner.
template <class T, class... Args>
RefPtr<T> make(Args&&... args) {
    return RefPtr<T>(new T(std::forward<Args>(args)...));
}

}  // namespace sky
