// The one way the engine's singletons are owned (director, scheduler, action
// manager, touch and key dispatchers, caches, file lookup, store, audio):
// made on first use and never destroyed. Nodes may be released late (by a
// static, by a test fixture), and their destructors reach the scheduler and
// the action manager, so nothing may depend on the order of static
// destruction; Director::reset() is the teardown. A singleton keeps its
// parts as plain members or in a std::unique_ptr<Impl>, never a raw owner.
#pragma once

namespace qe {

// A class T opts in with a private constructor and
// `friend T& singleton<T>();`.
template <class T>
T& singleton() {
    static T* const instance = new T;  // never deleted, on purpose
    return *instance;
}

}  // namespace qe
