// Intrusive reference counting. Every engine object derives from Ref and is
// held through RefPtr; a node added to the graph is owned by its parent.
#pragma once

#include <cstddef>
#include <utility>

namespace qe {

class Ref {
public:
    Ref() = default;
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref() = default;

    void retain() { ++refCount_; }
    void release() {
        if (--refCount_ == 0) delete this;
    }
    int referenceCount() const { return refCount_; }

private:
    int refCount_ = 0;
};

template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) {}
    RefPtr(T* p) : p_(p) {
        if (p_) p_->retain();
    }
    RefPtr(const RefPtr& o) : RefPtr(o.p_) {}
    RefPtr(RefPtr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    template <class U>
    RefPtr(const RefPtr<U>& o) : RefPtr(o.get()) {}
    ~RefPtr() {
        if (p_) p_->release();
    }
    RefPtr& operator=(RefPtr o) noexcept {
        std::swap(p_, o.p_);
        return *this;
    }
    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }
    void reset() { *this = RefPtr(); }
    friend bool operator==(const RefPtr& a, const RefPtr& b) { return a.p_ == b.p_; }

private:
    T* p_ = nullptr;
};

// Creates a T and hands back the first reference.
template <class T, class... Args>
RefPtr<T> make(Args&&... args) {
    return RefPtr<T>(new T(std::forward<Args>(args)...));
}

}  // namespace qe
