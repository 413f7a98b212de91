#pragma once
// Process-wide singleton of a type, created on first use (thread-safe) and
// the same object ever after.
//
//   class ViewModelManager : public DefaultObject<ViewModelManager> { ... };
//   ViewModelManager::Default().Binders() ...
//
// T needs a constructor without arguments reachable from DefaultObject<T>
// (make DefaultObject<T> a friend when it is private). The object lives until
// the process ends; it is never destroyed, so late users at exit stay safe.
namespace karvolin::framework {

template <class T>
class DefaultObject {
public:
    static T& Default() {
        // A function-local static is initialised exactly once even when
        // several threads arrive together; the pointer is never deleted.
        static T* const instance = new T();
        return *instance;
    }

protected:
    DefaultObject() = default;
    ~DefaultObject() = default;
};

}  // namespace karvolin::framework
