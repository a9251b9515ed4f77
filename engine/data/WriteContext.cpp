/*
 * Picks the id written for an object, testing the naming function first because calling an empty
 * one throws.
 */
#include "engine/data/WriteContext.h"

#include "engine/scene/GameObject.h"

namespace engine {

std::string WriteContext::IdOf(const GameObject& go) const { return _idOf ? _idOf(go) : go.Name(); }

}  // namespace engine
