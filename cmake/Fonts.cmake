# The game names two fonts. Both come from Debian font packages and are
# copied into res/Font when the build is configured, with their licences.
set(_font_dir "${COBBLEWICK_RESOURCE_ROOT}/res/Font")
file(MAKE_DIRECTORY "${_font_dir}")

set(_mplus "/usr/share/fonts/opentype/mplus/Mplus1-Regular.otf")
set(_vlgothic "/usr/share/fonts/truetype/vlgothic/VL-Gothic-Regular.ttf")
foreach(_f IN ITEMS "${_mplus}" "${_vlgothic}")
  if(NOT EXISTS "${_f}")
    message(FATAL_ERROR "Font ${_f} is missing: install fonts-mplus and fonts-vlgothic (scripts/install-deps.sh)")
  endif()
endforeach()

configure_file("${_mplus}" "${_font_dir}/mplus-1c-regular.ttf" COPYONLY)
configure_file("${_vlgothic}" "${_font_dir}/OsakaMono.ttf" COPYONLY)
foreach(_lic IN ITEMS "/usr/share/doc/fonts-mplus/copyright" "/usr/share/doc/fonts-vlgothic/copyright")
  if(EXISTS "${_lic}")
    get_filename_component(_pkg "${_lic}" DIRECTORY)
    get_filename_component(_pkg "${_pkg}" NAME)
    configure_file("${_lic}" "${_font_dir}/LICENSE-${_pkg}.txt" COPYONLY)
  endif()
endforeach()

# The installed game does not carry copies of the fonts: it links to the
# system's files, which the font packages keep up to date.
set(_link_dir "${CMAKE_BINARY_DIR}/font-links")
file(MAKE_DIRECTORY "${_link_dir}")
file(CREATE_LINK "${_mplus}" "${_link_dir}/mplus-1c-regular.ttf" SYMBOLIC)
file(CREATE_LINK "${_vlgothic}" "${_link_dir}/OsakaMono.ttf" SYMBOLIC)
set(COBBLEWICK_FONT_LINKS "${_link_dir}/mplus-1c-regular.ttf" "${_link_dir}/OsakaMono.ttf")
