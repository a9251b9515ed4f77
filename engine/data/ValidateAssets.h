// Checks every JSON file under the asset root the way the game would load it (spellrunner
// --validate): scenes with their included levels, prefabs, settings assets. Needs an Engine and
// every type registered; nothing built wakes up and nothing is kept.
#pragma once

#include <string>
#include <vector>

namespace engine {

// One line per problem, "file: /json/pointer: problem"; empty when every file is sound.
std::vector<std::string> ValidateAssets();

}  // namespace engine
