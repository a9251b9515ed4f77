#include "game/economy/ShapeSelection.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"
#include "engine/data/Registry.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/scene/GameObject.h"
#include "game/core/PlayerPrefsKey.h"
#include "game/economy/Item.h"
#include "game/economy/ItemInfo.h"
#include "game/economy/ItemManager.h"
#include "game/util/Extentions.h"

namespace BRELLIX {

namespace {

std::string Normalised(const std::string& name) {
    auto notSpace = [](unsigned char c) { return !std::isspace(c); };
    auto first = std::find_if(name.begin(), name.end(), notSpace);
    auto last = std::find_if(name.rbegin(), name.rend(), notSpace).base();
    std::string out = first < last ? std::string(first, last) : std::string();
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

}  // namespace

int ShapeSelection::GetShapeIndex(const std::string& shapeName) {
    std::string wanted = Normalised(shapeName);
    for (int k = 0; k < SHAPE_COUNT; ++k) {
        if (Normalised(ShapeNames[static_cast<std::size_t>(k)]) == wanted) return k;
    }
    return 0;
}

int ShapeSelection::SavedShapeIndex() {
    int index = engine::PlayerPrefs::GetInt(PlayerPrefsKey::SHAPE_INDEX, 0);
    if (IsShapeIndex(index)) return index;
    engine::Log::Warning("Saved ShapeIndex " + std::to_string(index) + " is not a ball shape; using shape 0");
    return 0;
}

std::vector<int> ShapeSelection::AvailableShapes() {
    std::string saved = engine::PlayerPrefs::GetString(PlayerPrefsKey::AVAILABLE_SHAPES, "0");
    // The game only ever writes "0", "0,1", ... "0,1,2,3,4"; anything else is a damaged save.
    std::vector<int> shapes{0};
    while (Extentions::JoinToString(shapes, ",") != saved) {
        if (shapes.size() == SHAPE_COUNT) {
            std::string shown = saved.size() > 40 ? saved.substr(0, 40) + "..." : saved;
            engine::Log::Warning("Saved AvailableShapes \"" + shown +
                                 "\" is not a list 0,1,... of ball shapes; using \"0\"");
            return {0};
        }
        shapes.push_back(static_cast<int>(shapes.size()));
    }
    return shapes;
}

void ShapeSelection::InvokeShapeChangeEvent() {
    if (!CurrentItemInfo) {
        engine::Log::Warning("No shape tile was clicked; the ball keeps its shape");
        return;
    }
    OnShapeChanged.Raise(CurrentItemInfo->ShapeIndex());
}

void ShapeSelection::OnAwake() {
    ItemManager::OnItemUnlocked.Subscribe(this, &ShapeSelection::ShapeSelectionOnItemUnlocked);
    InitializeItems();
}

void ShapeSelection::OnDestroy() {
    ItemManager::OnItemUnlocked.Unsubscribe(this, &ShapeSelection::ShapeSelectionOnItemUnlocked);
}

// One selection makes at most one shape available in its lifetime, whatever completes after it.
void ShapeSelection::ShapeSelectionOnItemUnlocked(Item) {
    ItemManager::OnItemUnlocked.Unsubscribe(this, &ShapeSelection::ShapeSelectionOnItemUnlocked);
    UnlockNewShape();
}

void ShapeSelection::InitializeItems() {
    std::vector<int> available = AvailableShapes();
    if (available.size() == 1) {
        Extentions::Hide(gameObject());
        return;
    }
    if (_itemParent) {
        // Deactivated at once so that this frame's layout and drawing only see the new tiles.
        std::vector<engine::Transform*> old = _itemParent->Children();
        for (engine::Transform* child : old) {
            child->gameObject()->SetActive(false);
            engine::Object::Destroy(child->gameObject());
        }
    }
    int inUse = SavedShapeIndex();
    for (std::size_t i = 0; i < available.size(); ++i) {
        int k = available[i];
        if (k == inUse) continue;
        ItemInfo* tile = _itemPrefab.Instantiate<ItemInfo>(_itemParent.Get(), false);
        if (!tile) {
            engine::Log::Warning("The shape list's tile template has no ItemInfo; no tile for " +
                                 ShapeNames[i]);
            continue;
        }
        // Named after its shape, so that input scripts and scene dumps can tell the tiles apart.
        tile->gameObject()->SetName(ShapeNames[i] + "Tile");
        if (!tile->instance) tile->instance = this;
        ItemInfo::Data data;
        data.isFree = true;
        data.index = k;
        data.name = ShapeNames[i];
        data.itemSprite = i < _shapes.size() ? _shapes[i] : nullptr;
        tile->Refresh(data);
    }
    if (gameObject()->ActiveInHierarchy()) StartRoutine(ResetScrollRectPosition());
}

void ShapeSelection::UnlockNewShape() {
    std::vector<int> available = AvailableShapes();
    if (available.size() == SHAPE_COUNT) {
        engine::Log::Info("all shapes are already unlocked");
        return;
    }
    available.push_back(available.back() + 1);
    engine::PlayerPrefs::SetString(PlayerPrefsKey::AVAILABLE_SHAPES,
                                   Extentions::JoinToString(available, ","));
    OnNewShapeUnlocked.Raise(available.back());
}

engine::Routine ShapeSelection::ResetScrollRectPosition() {
    co_await engine::NextFrame();
    if (!_scrollRect) co_return;
    // Back to the start horizontally; the vertical position stays as it is. Only the one axis is set:
    // a normalised position read back from content smaller than its view is an end flag, and setting
    // it again would push that content to the view's far edge.
    _scrollRect->SetHorizontalNormalizedPosition(0.f);
}

void ShapeSelection::Reflect(engine::TypeBuilder<ShapeSelection>& t) {
    t.Field("_dontDestroyOnLoad", &ShapeSelection::_dontDestroyOnLoad)
        .Field("_scrollRect", &ShapeSelection::_scrollRect)
        .Field("_itemPrefab", &ShapeSelection::_itemPrefab)
        .Field("_itemParent", &ShapeSelection::_itemParent)
        .Field("_shapes", &ShapeSelection::_shapes)
        .Method("InitializeItems", &ShapeSelection::InitializeItems)
        .Method("UnlockNewShape", &ShapeSelection::UnlockNewShape);
}

}  // namespace BRELLIX
