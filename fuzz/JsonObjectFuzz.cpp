// The engine's JSON-object reader and its range-checked numbers, on any text.
#include "engine/platform/JsonFile.h"
#include "fuzz/FuzzSupport.h"

// Feeds the raw bytes to the object parser as text and traps when a result breaks its contract;
// each member of a parsed object also goes through both number readers.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    std::optional<nlohmann::json> object = engine::ParseJsonObject(fuzz::Text(data, size), error);
    // Either an object or a message, not both and not neither.
    fuzz::Require(object.has_value() != !error.empty());
    if (!object) return 0;
    fuzz::Require(object->is_object());
    for (const auto& [key, value] : object->items()) {
        engine::JsonInt32(value);
        engine::JsonFloat(value);
        fuzz::Require(engine::JsonShown(value).size() <= 40);
    }
    return 0;
}
