// The game's static events start out holding one empty handler, so raising one never finds it empty.
#pragma once

#include "engine/core/Event.h"

namespace BRELLIX {

template <class... Args>
engine::Event<Args...> EventWithEmptyHandler() {
    engine::Event<Args...> e;
    e.Subscribe([](Args...) {});
    return e;
}

}  // namespace BRELLIX
