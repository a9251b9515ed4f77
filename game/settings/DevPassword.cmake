# The developer password of the hidden developer panel is a build setting, never part of the sources.
include(${PROJECT_SOURCE_DIR}/cmake/BuildSecret.cmake)
spell_build_secret(SPELL_DEV_PASSWORD 15
  "Developer panel password: 15 printable ASCII characters; empty means no input ever logs in"
  ${CMAKE_CURRENT_LIST_DIR}/DevPasswordConfig.h.in
  ${PROJECT_BINARY_DIR}/generated/game/settings/DevPasswordConfig.h)
