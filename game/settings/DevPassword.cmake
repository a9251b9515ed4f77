# The developer password of the hidden developer panel is a build setting, never part of the sources. It is
# written into a generated header in the build tree as byte values; configure output never shows it.
set(SPELL_DEV_PASSWORD "" CACHE STRING
    "Developer panel password: 15 printable ASCII characters; empty means no input ever logs in")
mark_as_advanced(SPELL_DEV_PASSWORD)

string(LENGTH "${SPELL_DEV_PASSWORD}" _spell_dev_password_length)
if(NOT _spell_dev_password_length EQUAL 0)
  if(NOT _spell_dev_password_length EQUAL 15 OR NOT SPELL_DEV_PASSWORD MATCHES "^[!-~]+$")
    message(FATAL_ERROR "SPELL_DEV_PASSWORD must be exactly 15 printable ASCII characters without spaces")
  endif()
endif()
string(HEX "${SPELL_DEV_PASSWORD}" _spell_dev_password_hex)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," SPELL_DEV_PASSWORD_BYTES "${_spell_dev_password_hex}")
set(SPELL_DEV_PASSWORD_LENGTH ${_spell_dev_password_length})
configure_file(${CMAKE_CURRENT_LIST_DIR}/DevPasswordConfig.h.in
               ${PROJECT_BINARY_DIR}/generated/game/settings/DevPasswordConfig.h @ONLY)
unset(SPELL_DEV_PASSWORD_BYTES)
unset(_spell_dev_password_hex)
