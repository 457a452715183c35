// Save files: any text reads without a crash, and a record read writes and reads back equal.
#include "fuzz/FuzzSupport.h"
#include "game/core/SaveData.h"

namespace {
template <typename Record>
void ReadsBack(std::string_view text) {
    Record record;
    std::string error;
    if (!game::SaveData::FromJsonText(text, record, error)) return;
    Record again;
    fuzz::Require(game::SaveData::FromJsonText(game::SaveData::ToJsonText(record), again, error));
    fuzz::Require(again == record);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ReadsBack<game::SaveData::PlayerProgress>(fuzz::Text(data, size));
    ReadsBack<game::SaveData::PlayerInfo>(fuzz::Text(data, size));
    return 0;
}
