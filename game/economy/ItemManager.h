// Moves the player towards the next ball shape: each won level adds a step of progress to the first
// item not yet unlocked, a progress bar reveals the item's picture from the bottom up, and a full bar
// raises the item-unlocked event and opens the new-item popup.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/Singleton.h"
#include "game/core/StaticEvent.h"
#include "game/economy/Item.h"

namespace BRELLIX {

class ItemManager : public Singleton<ItemManager> {
public:
    static inline engine::Event<Item> OnItemUnlocked = EventWithEmptyHandler<Item>();

    static constexpr const char* PROGRESS = "PROGRESS : {0}%";
    // One won level's step; three of them reach the unlocked mark.
    static constexpr int WIN_PROGRESS = 33;
    // The range of the bar built at run time, so that three steps complete an item.
    static constexpr float BUILT_SLIDER_MAX = 99.f;

    // True while some item of the list is not unlocked.
    bool IsItemUnlockAvailable() const;
    // Applies `progress` to the first item not yet unlocked; false when there is none.
    bool UnlockItem(int progress);
    void UnlockItem(const std::string& itemName, int progress);
    void UnlockProgress(float newValue);
    void ProgressComplete();
    // Builds the progress widget for `i` on the canvas: the slider "NewItem" and its two labels.
    void CreateItem(const Item& i);
    // The scene's canvas, made (with an event system) when the scene has none.
    engine::GameObject* SetUpCanvas();

    // The item being progressed; empty before the first choice or after a failed lookup.
    const std::optional<Item>& UnlockedItem() const { return _unlockedItem; }
    engine::Slider* ItemSlider() const { return _itemSlider.Get(); }
    engine::Text* ProgressText() const { return _progressText.Get(); }
    const std::vector<Item>& Items() const { return _items; }

    // PROGRESS with {0} replaced by `value` truncated towards zero.
    static std::string ProgressLabel(float value);

    static void Reflect(engine::TypeBuilder<ItemManager>& t);

private:
    void RestyleSlider(const Item& i);

    std::vector<Item> _items;
    bool _autoCreateItem = false;
    engine::Ref<engine::GameObject> _backgroundParticles;
    engine::Ref<engine::Slider> _itemSlider;
    engine::Ref<engine::Text> _progressText;
    engine::Ref<engine::Transform> _canvas;

    std::optional<Item> _unlockedItem;
};

}  // namespace BRELLIX
