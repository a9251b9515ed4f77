// Makes every scene-data type known before a scene file is read or checked, and lets --scene take
// scene files; one place so a new module's registration is one added line.
#pragma once

namespace app {

// Idempotent; needs an Engine.
void RegisterAllTypes();

}  // namespace app
