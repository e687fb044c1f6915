# The software centre's page (metainfo) from its template. The game's web
# page and the address of its screenshot are settings with no default: what
# is not set is left out of the page, so it never points at a made-up address.
#   cobblewick_metainfo(TEMPLATE OUTPUT VERSION HOMEPAGE SCREENSHOT)
# Also a script, so the tests can make the page with any settings:
#   cmake -DTEMPLATE=... -DOUTPUT=... -DVERSION=... [-DHOMEPAGE=...] [-DSCREENSHOT=...] -P cmake/Metainfo.cmake

function(cobblewick_metainfo template output version homepage screenshot)
  # Addresses go into XML text: & and < must be escaped.
  foreach(_name IN ITEMS homepage screenshot)
    string(REPLACE "&" "&amp;" ${_name} "${${_name}}")
    string(REPLACE "<" "&lt;" ${_name} "${${_name}}")
  endforeach()
  set(METAINFO_URL "")
  if(NOT homepage STREQUAL "")
    set(METAINFO_URL "\n  <url type=\"homepage\">${homepage}</url>")
  endif()
  set(METAINFO_SCREENSHOTS "")
  if(NOT screenshot STREQUAL "")
    set(METAINFO_SCREENSHOTS "
  <screenshots>
    <screenshot type=\"default\">
      <caption>The title screen: the archway down into the labyrinth</caption>
      <image type=\"source\" width=\"640\" height=\"1136\">${screenshot}</image>
    </screenshot>
  </screenshots>")
  endif()
  set(METAINFO_VERSION "${version}")
  configure_file("${template}" "${output}" @ONLY)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE AND CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  if(NOT DEFINED TEMPLATE OR NOT DEFINED OUTPUT OR NOT DEFINED VERSION)
    message(FATAL_ERROR "needs -DTEMPLATE=... -DOUTPUT=... -DVERSION=...")
  endif()
  cobblewick_metainfo("${TEMPLATE}" "${OUTPUT}" "${VERSION}" "${HOMEPAGE}" "${SCREENSHOT}")
endif()
