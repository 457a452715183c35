#pragma once
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "game/core/SingletonManager.h"
#include "game/popups/PopupBase.h"
#include "game/popups/PopupCanvas.h"

namespace game {

// Holds one template per popup class and, when the game sets up, puts the popup canvas in the
// scene. Callers fetch a template by class and show it: GetPopup<T>()->ShowPopup(parameters).
class PopupManager : public engine::ComponentOf<PopupManager, SingletonManager<PopupManager>> {
public:
    engine::Ref<game::PopupCanvas> PopupCanvas;  // the canvas it made
    std::vector<engine::Ref<PopupBase>> popups;  // the templates, looked up in order
    // The authored objects: the canvas ("PopupCanvas") and the popup templates. They are kept
    // out of the scene and copied into it.
    std::shared_ptr<engine::GameObject> popupCanvasTemplate;
    std::vector<std::shared_ptr<engine::GameObject>> popupTemplates;

    void SetupManager() override;
    // Adds a template; its class is found by GetPopup.
    void AddTemplate(std::shared_ptr<engine::GameObject> popupTemplate);

    // The template of class T, or null (and an error line) when there is none.
    template <typename T>
    T* GetPopup() const {
        for (const auto& popup : popups)
            if (PopupBase* base = popup.Get())
                if (T* found = base->GetComponent<T>()) return found;
        engine::Debug::LogError("Cant fint popup of type " + ShortName(typeid(T)));
        return nullptr;
    }

private:
    static std::string ShortName(const std::type_info& type);
};

}  // namespace game
