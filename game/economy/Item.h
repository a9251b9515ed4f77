// One unlockable item: its name (also the save-store key of its progress and the shape it stands
// for) and its picture. Set up in scene data as an element of the item manager's list.
#pragma once

#include <memory>
#include <string>

#include "engine/data/Fwd.h"
#include "engine/ui/Sprite.h"

namespace BRELLIX {

struct Item {
    static constexpr int UNLOCKED = 99;

    std::string _name;
    std::shared_ptr<engine::Sprite> _itemImage;

    // True exactly when the stored progress of `_name` is the unlocked mark.
    bool IsUnlocked() const;

    bool operator==(const Item&) const = default;

    static void Reflect(engine::RecordBuilder<Item>& t);
};

}  // namespace BRELLIX
