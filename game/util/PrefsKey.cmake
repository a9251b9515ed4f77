# The cipher key of the encrypted preferences is a build setting, never part of the sources.
include(${PROJECT_SOURCE_DIR}/cmake/BuildSecret.cmake)
spell_build_secret(SPELL_PREFS_KEY 32
  "Cipher key of the encrypted preferences: 32 printable ASCII characters; empty leaves enciphering off"
  ${CMAKE_CURRENT_LIST_DIR}/PrefsKeyConfig.h.in ${PROJECT_BINARY_DIR}/generated/game/util/PrefsKeyConfig.h)
