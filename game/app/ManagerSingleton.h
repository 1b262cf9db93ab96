#pragma once

namespace Kite {

// The life of a game manager: one object per process, a function-local static of Instance
// (made on the first call, destroyed at exit in the reverse order of creation), published in
// its global pointer once made, until it is destroyed or the hub's teardown clears the
// pointer.
template <typename Manager, Manager** Published> class ManagerSingleton
{
public:
    static Manager* Instance()
    {
        static Manager* const instance = [] {
            static Manager manager;
            *Published = &manager;
            return &manager;
        }();
        return instance;
    }

    ManagerSingleton(const ManagerSingleton&) = delete;
    ManagerSingleton& operator=(const ManagerSingleton&) = delete;

protected:
    ManagerSingleton() = default;
    ~ManagerSingleton() { *Published = nullptr; }
};

} // namespace Kite
