/*
 * Makes the popup canvas at set-up and stores the templates that GetPopup searches. AddTemplate
 * files each popup twice: a reference in popups for the lookup, and the shared pointer in
 * popupTemplates that keeps the object alive.
 */
#include "game/popups/PopupManager.h"

#include <cxxabi.h>

#include <cstdlib>

#include "engine/core/Engine.h"

namespace game {

void PopupManager::SetupManager() {
    SingletonManager<PopupManager>::SetupManager();
    // A second manager would put a second canvas over the first.
    if (Instance.Get() != this) return;
    if (!popupCanvasTemplate) {
        engine::Debug::LogError("PopupManager: no \"PopupCanvas\" to put popups on");
        return;
    }
    // The canvas goes at the top level, the only place it can outlive a scene load.
    engine::GameObject* canvas = engine::Instantiate(*popupCanvasTemplate);
    auto* component = canvas ? canvas->GetComponent<game::PopupCanvas>() : nullptr;
    if (!component) {
        engine::Debug::LogError("PopupManager: \"PopupCanvas\" has no PopupCanvas component");
        return;
    }
    PopupCanvas = engine::Ref<game::PopupCanvas>(component);
    component->Setup();
}

void PopupManager::AddTemplate(std::shared_ptr<engine::GameObject> popupTemplate) {
    if (!popupTemplate) return;
    // An object without a PopupBase is still kept in popupTemplates, but GetPopup cannot find it.
    if (PopupBase* popup = popupTemplate->GetComponent<PopupBase>())
        popups.emplace_back(popup);
    else
        engine::Debug::LogWarning("PopupManager: " + popupTemplate->name() + " is no popup");
    popupTemplates.push_back(std::move(popupTemplate));
}

// Turns a type into its bare class name for the error line: game::NewAreaPopup has its last "::"
// at 4, so the text from 6 on, NewAreaPopup, is returned. If demangling fails, the raw type name
// is used.
std::string PopupManager::ShortName(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    // The demangler allocates its result with malloc; freeing null after a failure does nothing.
    std::free(demangled);
    const auto colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

}  // namespace game
