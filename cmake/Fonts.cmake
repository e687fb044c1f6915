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
