// spellrunner: the game's program. Everything but the process entry lives in app_lib.
#include <iostream>

#include "app/Runner.h"

int main(int argc, char** argv) {
    app::ForgetGeneratedContentAfterRegistration(true);
    return app::Main(argc, argv, std::cout, std::cerr);
}
