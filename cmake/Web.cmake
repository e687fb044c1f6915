# The web edition's libraries: SDL2, SDL2_ttf with FreeType and SDL2_image
# with libwebp's decoder, built for the browser by scripts/web-libs.sh. They
# are given the same target names the desktop build gets from pkg-config, so
# the engine links either.
set(COBBLEWICK_WEB_LIBS "${CMAKE_SOURCE_DIR}/build/web-libs" CACHE PATH "The browser builds of the libraries")
if(NOT EXISTS "${COBBLEWICK_WEB_LIBS}/lib/libSDL2.a")
  message(FATAL_ERROR "No browser libraries in ${COBBLEWICK_WEB_LIBS}: run scripts/web-libs.sh")
endif()
set(COBBLEWICK_KANJI OFF CACHE BOOL "" FORCE)

function(_web_library name)
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${name} PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${COBBLEWICK_WEB_LIBS}/include;${COBBLEWICK_WEB_LIBS}/include/SDL2"
    INTERFACE_LINK_LIBRARIES "${ARGN}")
endfunction()
_web_library(PkgConfig::SDL2 "${COBBLEWICK_WEB_LIBS}/lib/libSDL2.a")
_web_library(PkgConfig::SDL2_TTF "${COBBLEWICK_WEB_LIBS}/lib/libSDL2_ttf.a;${COBBLEWICK_WEB_LIBS}/lib/libfreetype.a")
_web_library(PkgConfig::SDL2_IMAGE "${COBBLEWICK_WEB_LIBS}/lib/libSDL2_image.a;${COBBLEWICK_WEB_LIBS}/lib/libwebpdecoder.a")

# Header-only libraries of the build machine, seen through a folder that
# holds nothing else (the machine's other headers are not for the browser).
set(_headers "${CMAKE_BINARY_DIR}/web-headers")
file(MAKE_DIRECTORY "${_headers}")
foreach(_h IN ITEMS nlohmann stb)
  if(NOT EXISTS "/usr/include/${_h}")
    message(FATAL_ERROR "/usr/include/${_h} is missing: install nlohmann-json3-dev and libstb-dev")
  endif()
  file(CREATE_LINK "/usr/include/${_h}" "${_headers}/${_h}" SYMBOLIC)
endforeach()
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${_headers}")

# The engine's files the page replaces with its own, and its platform folder.
set(COBBLEWICK_EDITION_REPLACES
  "${CMAKE_SOURCE_DIR}/engine/audio/AudioDecoder.cpp"
  "${CMAKE_SOURCE_DIR}/engine/platform/Threads.cpp")
file(GLOB COBBLEWICK_EDITION_SOURCES CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/engine/platform/web/*.cpp")
set(COBBLEWICK_HOST_REPLACES "${CMAKE_SOURCE_DIR}/host/desktop/SystemServices.cpp")

# The browser's vector instructions (every current browser has them). With
# -msse2 the toolchain's SSE2 headers turn the renderer's vector loops (the
# tinted and translucent picture copies and fills) into the same integer
# arithmetic on the browser's vectors, so the page runs the desktop's code
# and gets its bytes, at about 2.5 times the speed of the plain loops.
add_compile_options(-msimd128 -msse2)
add_link_options(-msimd128)
