// What --validate runs: every asset file under the asset root is checked, each problem one line
// naming the file and what is wrong.
#pragma once

#include <string>
#include <vector>

namespace app {

std::vector<std::string> CheckAssets();

}  // namespace app
