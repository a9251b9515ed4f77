// Setting a component's fields from JSON in tests the way scene data sets them: through the
// registry's field list, with {"ref": "name"} naming an object the test made; every problem a read
// reports is a test failure naming the component type.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/data/ReadContext.h"
#include "engine/data/Registry.h"
#include "engine/data/TypeInfo.h"
#include "engine/scene/GameObject.h"

namespace testsupport {

inline void SetFields(engine::Component& c, const std::string& fields,
                      const std::map<std::string, engine::GameObject*>& ids) {
    const engine::ComponentInfo* info = engine::Registry::FindFor(c);
    ASSERT_NE(info, nullptr) << "component type not registered for scene data";
    std::vector<std::string> errors;
    std::vector<engine::PendingRef> refs;
    engine::ReadContext ctx("test", &errors, &refs);
    engine::ReadFields(info->fields, info->self(c), nlohmann::json::parse(fields), ctx, info->name);
    for (engine::PendingRef& ref : refs) {
        auto it = ids.find(ref.id);
        std::string problem = "no object " + ref.id;
        if (it == ids.end() || !ref.apply(*it->second, problem)) errors.push_back(ref.pointer + ": " + problem);
    }
    for (const std::string& e : errors) ADD_FAILURE() << info->name << ": " << e;
}

}  // namespace testsupport
