# The browser build (emcmake): SDL2, Bullet and SQLite as built by
# scripts/web.sh into RM_WEB_PREFIX; glm, nlohmann-json and stb are the
# desktop's own headers, linked into that prefix.
set(RM_WEB_PREFIX "" CACHE PATH "Where scripts/web.sh installed the web libraries")
if(NOT RM_WEB_PREFIX OR NOT EXISTS "${RM_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "RM_WEB_PREFIX must name the libraries scripts/web.sh builds (run scripts/web.sh)")
endif()
set(RM_WEB_INCLUDE "${RM_WEB_PREFIX}/include")

function(rm_web_library target)
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${RM_WEB_INCLUDE}")
  set(libs)
  foreach(name ${ARGN})
    list(APPEND libs "${RM_WEB_PREFIX}/lib/lib${name}.a")
  endforeach()
  if(libs)
    set_target_properties(${target} PROPERTIES INTERFACE_LINK_LIBRARIES "${libs}")
  endif()
endfunction()

rm_web_library(SQLite::SQLite3 sqlite3)
rm_web_library(nlohmann_json::nlohmann_json)
rm_web_library(glm::glm)
rm_web_library(SDL2::SDL2 SDL2)
rm_web_library(PkgConfig::STB stb)
set_target_properties(PkgConfig::STB PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${RM_WEB_INCLUDE}/stb")
set(BULLET_INCLUDE_DIRS "${RM_WEB_INCLUDE}/bullet")
set(BULLET_LIBRARIES
  "${RM_WEB_PREFIX}/lib/libBulletDynamics.a" "${RM_WEB_PREFIX}/lib/libBulletCollision.a"
  "${RM_WEB_PREFIX}/lib/libLinearMath.a")
set(OPENGL_INCLUDE_DIR "${RM_WEB_INCLUDE}")

# The page's file system: the game's folder of scenes and its fonts sit where
# the desktop build looks for them.
set(RM_ASSETS_DIR "/page/assets")
set(RM_WEB_FONTS /usr/share/fonts/truetype/dejavu)

# Catching exceptions costs every call that might throw a trip through
# JavaScript, so only the places that catch are built to (app/CMakeLists.txt);
# the link takes the standard library that throws.
add_link_options(-fexceptions)

# What the browser's standard library lacks: <coroutine> under its C++20
# name, and floating-point from_chars/to_chars.
include_directories(SYSTEM "${CMAKE_SOURCE_DIR}/web/compat")
add_compile_options("SHELL:-include ${CMAKE_SOURCE_DIR}/web/compat/float_charconv.h")

# The whole game optimised as one: calls between files are inlined as
# within one.
add_compile_options(-flto)
add_link_options(-flto)
