#pragma once
#include <cstddef>
#include <vector>

namespace engine {

// Keeps a list of the live, enabled members of a kind (cameras, lights, renderers) so the
// renderer finds them without walking the scene. Copies start unregistered.
template <typename T>
class Registered {
public:
    static const std::vector<T*>& All() { return List(); }

protected:
    Registered() = default;
    Registered(const Registered&) {}
    Registered& operator=(const Registered&) { return *this; }
    ~Registered() { RemoveFromRegistry(); }

    void AddToRegistry() {
        if (index_ >= 0) return;
        index_ = std::ptrdiff_t(List().size());
        List().push_back(static_cast<T*>(this));
    }
    void RemoveFromRegistry() {
        if (index_ < 0) return;
        auto& list = List();
        T* last = list.back();
        list[std::size_t(index_)] = last;
        static_cast<Registered*>(last)->index_ = index_;
        list.pop_back();
        index_ = -1;
    }
    bool registered() const { return index_ >= 0; }

private:
    static std::vector<T*>& List() {
        static std::vector<T*> list;
        return list;
    }
    std::ptrdiff_t index_ = -1;
};

}  // namespace engine
