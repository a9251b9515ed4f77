# The cipher key of the encrypted preferences is a build setting, never part of the sources. It is written
# into a generated header in the build tree as byte values; configure output never shows it.
set(SPELL_PREFS_KEY "" CACHE STRING
    "Cipher key of the encrypted preferences: 32 printable ASCII characters; empty leaves enciphering off")
mark_as_advanced(SPELL_PREFS_KEY)

string(LENGTH "${SPELL_PREFS_KEY}" _spell_prefs_key_length)
if(NOT _spell_prefs_key_length EQUAL 0)
  if(NOT _spell_prefs_key_length EQUAL 32 OR NOT SPELL_PREFS_KEY MATCHES "^[!-~]+$")
    message(FATAL_ERROR "SPELL_PREFS_KEY must be exactly 32 printable ASCII characters without spaces")
  endif()
endif()
string(HEX "${SPELL_PREFS_KEY}" _spell_prefs_key_hex)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," SPELL_PREFS_KEY_BYTES "${_spell_prefs_key_hex}")
set(SPELL_PREFS_KEY_LENGTH ${_spell_prefs_key_length})
configure_file(${CMAKE_CURRENT_LIST_DIR}/PrefsKeyConfig.h.in
               ${PROJECT_BINARY_DIR}/generated/game/util/PrefsKeyConfig.h @ONLY)
unset(SPELL_PREFS_KEY_BYTES)
unset(_spell_prefs_key_hex)

target_include_directories(game PRIVATE ${PROJECT_BINARY_DIR}/generated)
