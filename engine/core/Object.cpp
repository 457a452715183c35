/*
 * Gives each object a slot in one process-wide table, so that a slot and generation pair can be
 * checked later without touching freed memory. Construction claims a slot, destruction empties it
 * and raises its generation, and Lookup returns the object only when the generation still matches.
 */
#include "engine/core/Object.h"

#include <vector>

namespace engine {
namespace {

struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
};

struct HandleTable {
    std::vector<Slot> slots{Slot{}};  // slot 0 is never used: a default Ref points there
    std::vector<std::uint32_t> freeSlots;
    std::size_t live = 0;
};

HandleTable& Table() {
    // Built on first use, so an object constructed during static initialization finds it ready.
    static HandleTable table;
    return table;
}

}  // namespace

Object::Object() {
    Register();
}
Object::Object(std::string name) : name_(std::move(name)) {
    Register();
}
Object::Object(const Object& other) : name_(other.name_) {
    Register();
}

Object& Object::operator=(const Object& other) {
    name_ = other.name_;  // identity (slot) stays
    return *this;
}

Object::~Object() {
    HandleTable& table = Table();
    Slot& slot = table.slots[slot_];
    slot.object = nullptr;
    // Outdates old handles before the slot is reused: one holding slot 5, generation 1 finds
    // generation 2 there and gets null, even once a new object lives in it.
    ++slot.generation;
    table.freeSlots.push_back(slot_);
    --table.live;
}

void Object::Register() {
    HandleTable& table = Table();
    if (!table.freeSlots.empty()) {
        slot_ = table.freeSlots.back();
        table.freeSlots.pop_back();
    } else {
        slot_ = static_cast<std::uint32_t>(table.slots.size());
        table.slots.push_back(Slot{});
    }
    table.slots[slot_].object = this;
    generation_ = table.slots[slot_].generation;
    ++table.live;
}

bool Object::IsAlive(std::uint32_t slot, std::uint32_t generation) {
    return Lookup(slot, generation) != nullptr;
}

Object* Object::Lookup(std::uint32_t slot, std::uint32_t generation) {
    const HandleTable& table = Table();
    if (slot == 0 || slot >= table.slots.size()) return nullptr;
    const Slot& entry = table.slots[slot];
    return entry.generation == generation ? entry.object : nullptr;
}

std::size_t Object::LiveObjectCount() {
    return Table().live;
}

}  // namespace engine
