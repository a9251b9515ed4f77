# The browser build's libraries, under the names the native build gets from find_package, so the
# modules' CMake files stay as they are. scripts/build-web compiles Bullet, SQLite and SDL2 from
# Debian's source packages into SPELL_WEB_DEPS; OpenAL and WebGL 2 come with emscripten; the
# header-only libraries are Debian's own headers.
set(SPELL_WEB_DEPS "${PROJECT_SOURCE_DIR}/build/web-deps" CACHE PATH "Libraries compiled for the browser")
foreach(lib Bullet sqlite3 SDL2)
  if(NOT EXISTS ${SPELL_WEB_DEPS}/lib/lib${lib}.a)
    message(FATAL_ERROR "${SPELL_WEB_DEPS}/lib/lib${lib}.a is missing: scripts/build-web builds it")
  endif()
endforeach()

# Each header-only library's own folder alone goes on the include path: the whole of /usr/include
# would bring the host's C library headers in front of emscripten's.
set(_web_headers ${CMAKE_BINARY_DIR}/web-headers)
file(MAKE_DIRECTORY ${_web_headers})
foreach(dir nlohmann fmt glm stb CLI)
  if(NOT EXISTS /usr/include/${dir})
    message(FATAL_ERROR "/usr/include/${dir} is missing: scripts/build-web installs it")
  endif()
  if(NOT EXISTS ${_web_headers}/${dir})
    file(CREATE_LINK /usr/include/${dir} ${_web_headers}/${dir} SYMBOLIC)
  endif()
endforeach()
# stb is named by its folder and then "..": that folder must be a real one here, or ".." would lead
# back to /usr/include.
set(STB_INCLUDE_DIR ${CMAKE_BINARY_DIR}/web-stb/stb)
file(GLOB _stb_headers /usr/include/stb/*.h)
file(MAKE_DIRECTORY ${STB_INCLUDE_DIR})
foreach(h ${_stb_headers})
  get_filename_component(_name ${h} NAME)
  if(NOT EXISTS ${STB_INCLUDE_DIR}/${_name})
    file(CREATE_LINK ${h} ${STB_INCLUDE_DIR}/${_name} SYMBOLIC)
  endif()
endforeach()

# The routines' coroutines come from <experimental/coroutine> in this toolchain (engine/core/CompatCoroutine.h).
add_compile_options(-Wno-deprecated-experimental-coroutine)

add_library(Threads::Threads INTERFACE IMPORTED)

add_library(SQLite::SQLite3 STATIC IMPORTED)
set_target_properties(SQLite::SQLite3 PROPERTIES IMPORTED_LOCATION ${SPELL_WEB_DEPS}/lib/libsqlite3.a
                      INTERFACE_INCLUDE_DIRECTORIES ${SPELL_WEB_DEPS}/include)

add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${_web_headers})
add_library(fmt::fmt INTERFACE IMPORTED)
set_target_properties(fmt::fmt PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${_web_headers}
                      INTERFACE_COMPILE_DEFINITIONS FMT_HEADER_ONLY=1)
add_library(CLI11::CLI11 INTERFACE IMPORTED)
set_target_properties(CLI11::CLI11 PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${_web_headers})
add_library(glm::glm INTERFACE IMPORTED)
set_target_properties(glm::glm PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${_web_headers})

set(BULLET_INCLUDE_DIRS ${SPELL_WEB_DEPS}/include/bullet)
set(BULLET_LIBRARIES ${SPELL_WEB_DEPS}/lib/libBullet.a)

if(SPELL_BUILD_WINDOW)
  add_library(SDL2::SDL2 STATIC IMPORTED)
  set_target_properties(SDL2::SDL2 PROPERTIES IMPORTED_LOCATION ${SPELL_WEB_DEPS}/lib/libSDL2.a
                        INTERFACE_INCLUDE_DIRECTORIES ${SPELL_WEB_DEPS}/include)
  # The renderer's GL header and OpenAL's extension header, answered from WebGL 2 and emscripten's
  # OpenAL (web/compat).
  add_library(PkgConfig::EPOXY INTERFACE IMPORTED)
  set_target_properties(PkgConfig::EPOXY PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${PROJECT_SOURCE_DIR}/web/compat
                        INTERFACE_LINK_OPTIONS "-sUSE_WEBGL2=1;-sMIN_WEBGL_VERSION=2;-sMAX_WEBGL_VERSION=2")
  add_library(PkgConfig::OPENAL INTERFACE IMPORTED)
  set_target_properties(PkgConfig::OPENAL PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${PROJECT_SOURCE_DIR}/web/compat
                        INTERFACE_LINK_LIBRARIES openal)
endif()
