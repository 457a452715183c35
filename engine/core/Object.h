#pragma once
#include <cstdint>
#include <string>

namespace engine {

// Base of everything in a scene. Each live object holds a slot in the handle table; a slot's
// generation changes when its object dies, so a stale Ref can tell and never dereferences it.
class Object {
public:
    Object();
    explicit Object(std::string name);
    // A copy is a new object: the same name, a handle slot of its own.
    Object(const Object& other);
    Object& operator=(const Object& other);
    virtual ~Object();

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    std::uint32_t handleSlot() const { return slot_; }
    std::uint32_t handleGeneration() const { return generation_; }
    std::uint64_t instanceId() const { return (std::uint64_t(generation_) << 32) | slot_; }

    // The text the engine prints for this object, e.g. "Managers (BallManager)".
    virtual std::string DisplayText() const { return name_; }

    static bool IsAlive(std::uint32_t slot, std::uint32_t generation);
    static Object* Lookup(std::uint32_t slot, std::uint32_t generation);
    static std::size_t LiveObjectCount();

private:
    void Register();
    std::string name_;
    std::uint32_t slot_ = 0;
    std::uint32_t generation_ = 0;
};

}  // namespace engine
