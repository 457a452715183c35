// UI animation files: any text gives a controller or none, never a crash.
#include "engine/ui/AnimatorController.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::ScratchFolder();  // quiets the log
    auto controller =
        engine::AnimatorController::Parse(std::string(fuzz::Text(data, size)), "fuzz.json");
    if (controller && !controller->defaultState.empty())
        fuzz::Require(controller->Find(controller->defaultState) != nullptr);
    return 0;
}
