#include "game/economy/ShapeSelection.h"

#include <algorithm>
#include <cctype>
#include <charconv>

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

std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        std::size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end - start));
        if (end == std::string::npos) return parts;
        start = end + 1;
    }
}

// A plain decimal number and nothing else: no sign, no spaces, no trailing characters.
bool ParseIndex(const std::string& text, int& out) {
    if (text.empty() || !std::isdigit(static_cast<unsigned char>(text.front()))) return false;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size();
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
    std::vector<std::string> entries = Split(saved, ',');
    std::vector<int> shapes;
    bool valid = entries.size() <= SHAPE_COUNT;
    for (std::size_t k = 0; valid && k < entries.size(); ++k) {
        int index = -1;
        valid = ParseIndex(entries[k], index) && index == static_cast<int>(k);
        shapes.push_back(index);
    }
    if (valid) return shapes;
    std::string shown = saved.size() > 40 ? saved.substr(0, 40) + "..." : saved;
    engine::Log::Warning("Saved AvailableShapes \"" + shown +
                         "\" is not a list 0,1,... of ball shapes; using \"0\"");
    return {0};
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
    _scrollRect->SetNormalizedPosition({0.f, _scrollRect->VerticalNormalizedPosition()});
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
