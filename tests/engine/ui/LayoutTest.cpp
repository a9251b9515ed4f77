// Layout groups resolve by the next frame (and on demand): a row of word slots in its three common
// set-ups, inactive children left out, a grid, and a content size fitter growing a list.
#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "tests/engine/ui/UiWorld.h"

using namespace engine;
using uitest::UiWorld;

namespace {

// One canvas unit is half a pixel. Packed, the slots take 5 * 100 + 4 * 20 = 580 units, so the
// first centre is at -290 + 50 = -240, or 270 - 120 = 150 px. Expanded, each cell gets (1000 - 80)
// / 5 = 184 units, or 92 px; the first centre is at -500 + 92 = -408, or 66 px, and the step is
// 204 units, or 102 px.
TEST(LayoutGroups, FiveSlotsInAHorizontalGroup) {
    struct Case {
        const char* what;
        bool forceExpand;
        bool controlWidth;
        float firstCentreX, step, width;  // screen pixels
    };
    // The area is 1000 units wide (500 px) centred on the screen; slots are 100 units, 20 apart.
    const Case cases[] = {
        {"packed and centred", false, false, 150.f, 60.f, 50.f},
        {"spare room spread over the cells", true, false, 66.f, 102.f, 50.f},
        {"cells sized to fill the row", true, true, 66.f, 102.f, 92.f},
    };
    for (const Case& c : cases) {
        UiWorld w;
        GameObject* area = w.Box("WordArea", nullptr, {0, 600}, {1000, 150}, false);
        auto* row = area->AddComponent<HorizontalLayoutGroup>();
        row->SetSpacing(20);
        row->SetChildAlignment(TextAnchor::MiddleCenter);
        row->SetChildForceExpandWidth(c.forceExpand);
        row->SetChildForceExpandHeight(false);
        row->SetChildControlWidth(c.controlWidth);
        std::vector<RectTransform*> slots;
        // Six slots are made and the third is hidden, so the five that remain must close up as if
        // it were not there.
        for (int k = 0; k < 6; ++k) {
            GameObject* slot = GameObject::Create("Slot" + std::to_string(k), area);
            auto* r = slot->AddComponent<RectTransform>();
            r->SetSizeDelta({100, 100});
            slot->AddComponent<Text>()->SetText(std::string(1, static_cast<char>('A' + k)));
            // Gives the slots the same preferred width whatever their letter, so cells sized by
            // the group come out equal.
            slot->AddComponent<LayoutElement>()->SetPreferredWidth(100);
            if (k == 2) {
                slot->SetActive(false);  // hidden slots take no room
                // Left out of the list as well, so that the index used below counts visible slots:
                // Slot3 is number 2 and is expected at 150 + 2 * 60 = 270 px when packed.
                continue;
            }
            slots.push_back(r);
        }
        w.Frames();
        ASSERT_EQ(slots.size(), 5u);
        for (std::size_t k = 0; k < slots.size(); ++k) {
            Rect r = slots[k]->ScreenRect();
            EXPECT_NEAR(r.Center().x, c.firstCentreX + c.step * static_cast<float>(k), 1e-3f) << c.what << " slot " << k;
            EXPECT_NEAR(r.Center().y, 780.f, 1e-3f) << c.what << " slot " << k;
            EXPECT_NEAR(r.width, c.width, 1e-3f) << c.what << " slot " << k;
            EXPECT_NEAR(r.height, 50.f, 1e-3f) << c.what << " slot " << k;
        }
    }
}

// The group is first laid out while empty and gets its children afterwards, so they can't be
// placed by that earlier pass.
TEST(LayoutGroups, NewChildrenArePlacedByTheNextFrameOrOnDemand) {
    UiWorld w;
    GameObject* area = w.Box("Area", nullptr, {0, 0}, {400, 400}, false);
    auto* column = area->AddComponent<VerticalLayoutGroup>();
    column->SetChildForceExpandHeight(false);
    // The order is left, right, top, bottom: 10 units at the left are 5 px and 20 at the top are
    // 10 px.
    column->SetPadding({10, 10, 20, 0});
    w.Frames();
    GameObject* a = w.Box("a", area, {0, 0}, {100, 50});
    GameObject* b = w.Box("b", area, {0, 0}, {100, 50});
    // No frame runs between adding the children and the checks, so this call alone has to place
    // them.
    Canvas::ForceUpdateCanvases();
    // Upper-left alignment: 20 units of top padding, then a and b stacked.
    auto* ra = a->GetComponent<RectTransform>();
    auto* rb = b->GetComponent<RectTransform>();
    // The area's top edge is at 480 + 100 = 580 px, so a starts at 570 and b, 50 units lower, at
    // 545.
    EXPECT_NEAR(ra->ScreenRect().Max().y, 480 + 100 - 10, 1e-3f);
    EXPECT_NEAR(rb->ScreenRect().Max().y, 480 + 100 - 10 - 25, 1e-3f);
    EXPECT_NEAR(ra->ScreenRect().x, 270 - 100 + 5, 1e-3f);
    // Force expand on the cross axis without control keeps the child's own width.
    EXPECT_NEAR(ra->ScreenRect().width, 50, 1e-3f);
}

// The cells are created at 10 x 10 and must end up 50 px wide, so the grid's cell size wins over
// their own.
TEST(LayoutGroups, GridFillsRowsFromTheUpperLeft) {
    UiWorld w;
    GameObject* area = w.Box("Grid", nullptr, {0, 0}, {400, 400}, false);
    auto* grid = area->AddComponent<GridLayoutGroup>();
    grid->SetCellSize({100, 100});
    grid->SetSpacing({10, 10});
    grid->SetConstraint(GridConstraint::FixedColumnCount);
    // The 400 units would hold three columns of 100 with their gaps, so two columns show that the
    // constraint decides and not the width.
    grid->SetConstraintCount(2);
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 5; ++i) cells.push_back(w.Box("c" + std::to_string(i), area, {0, 0}, {10, 10})->GetComponent<RectTransform>());
    w.Frames();
    // Cell i sits in column i % 2, row i / 2, measured from the grid's upper-left corner (170, 580).
    for (int i = 0; i < 5; ++i) {
        // A cell and its gap are 110 units, or 55 px. Cell 4 is in column 0 and row 2, so x is 170
        // and its top is at 580 - 110 = 470.
        Rect r = cells[static_cast<std::size_t>(i)]->ScreenRect();
        EXPECT_NEAR(r.x, 170 + (i % 2) * 55, 1e-3f) << i;
        EXPECT_NEAR(r.Max().y, 580 - (i / 2) * 55, 1e-3f) << i;
        EXPECT_NEAR(r.width, 50, 1e-3f) << i;
    }
    // Axis 1 is the vertical one. Five cells in two columns need three rows, and the last row has
    // no gap after it: 330 - 10 = 320.
    EXPECT_FLOAT_EQ(grid->TotalPreferredSize(1), 3 * 110 - 10);
}

// The width starts at 0 and is left to the fitter: 5 + 600 + 30 + 5 = 640 units for four children.
// Destroying one must take away its gap too, which gives 5 + 450 + 20 + 5 = 480.
TEST(LayoutGroups, ContentSizeFitterGrowsWithItsChildren) {
    UiWorld w;
    GameObject* content = w.Box("Content", nullptr, {0, 0}, {0, 200}, false);
    auto* row = content->AddComponent<HorizontalLayoutGroup>();
    row->SetSpacing(10);
    row->SetChildForceExpandWidth(false);
    row->SetPadding({5, 5, 0, 0});
    content->AddComponent<ContentSizeFitter>()->SetHorizontalFit(FitMode::PreferredSize);
    for (int i = 0; i < 4; ++i) w.Box("t" + std::to_string(i), content, {0, 0}, {150, 150});
    w.Frames();
    EXPECT_FLOAT_EQ(content->GetComponent<RectTransform>()->Size().x, 5 + 4 * 150 + 3 * 10 + 5);
    Object::Destroy(content->transform()->GetChild(0)->gameObject());
    w.Frames(2);
    EXPECT_FLOAT_EQ(content->GetComponent<RectTransform>()->Size().x, 5 + 3 * 150 + 2 * 10 + 5);
}

}  // namespace
