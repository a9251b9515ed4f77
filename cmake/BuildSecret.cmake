# A secret the build supplies (a key, a password) and the sources never hold: a cache variable of exactly
# LENGTH printable ASCII characters, or empty for none, written into a generated header as byte values
# (the template names @<NAME>_BYTES@ and @<NAME>_LENGTH@), so configure output never shows it.
# spell_build_secret(<NAME> <LENGTH> "<doc>" <template.h.in> <generated header>)
function(spell_build_secret name length doc template output)
  set(${name} "" CACHE STRING "${doc}")
  mark_as_advanced(${name})
  string(LENGTH "${${name}}" actual)
  if(NOT actual EQUAL 0)
    if(NOT actual EQUAL ${length} OR NOT "${${name}}" MATCHES "^[!-~]+$")
      message(FATAL_ERROR "${name} must be exactly ${length} printable ASCII characters without spaces")
    endif()
  endif()
  string(HEX "${${name}}" hex)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," ${name}_BYTES "${hex}")
  set(${name}_LENGTH ${actual})
  configure_file(${template} ${output} @ONLY)
endfunction()
