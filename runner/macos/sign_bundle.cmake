# Signs the installed bundle for notarization:
#   cmake -DBUNDLE=<app> -DIDENTITY=<Developer ID> -DENTITLEMENTS=<file> [-DNESTED_SIGNED=ON] -P sign_bundle.cmake
# Nested code is signed inside out: every loose library and plug-in, then each framework as a
# whole; unless Qt's deployment already signed it (macdeployqt -sign-for-notarization, given
# with NESTED_SIGNED). The app itself comes last, with its entitlements, which belong to it
# alone. Never `codesign --deep` to sign: it skips code in places it does not expect and
# spreads the app's entitlements to every nested binary. Every signature has the hardened
# runtime and a secure timestamp, which notarization requires. CODESIGN names the tool.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/bundle_binaries.cmake)

foreach(required BUNDLE IDENTITY ENTITLEMENTS)
  if(NOT ${required})
    message(FATAL_ERROR "sign_bundle.cmake needs -D${required}=…")
  endif()
endforeach()
if(NOT CODESIGN)
  set(CODESIGN codesign)
endif()
set(sign ${CODESIGN} --force --options runtime --timestamp --sign "${IDENTITY}")

if(NOT NESTED_SIGNED)
  zazo_bundle_binaries("${BUNDLE}" binaries)
  set(loose)
  set(frameworks)
  foreach(binary IN LISTS binaries)
    if(binary MATCHES "^(.*\\.framework)/")
      list(APPEND frameworks "${CMAKE_MATCH_1}")
    elseif(NOT binary MATCHES "/Contents/MacOS/[^/]+$")
      list(APPEND loose "${binary}")
    endif()
  endforeach()
  list(REMOVE_DUPLICATES frameworks)
  # Deepest first, so that whatever holds a signed piece is signed after it.
  foreach(group loose frameworks)
    set(ordered)
    foreach(path IN LISTS ${group})
      string(REGEX MATCHALL "/" slashes "${path}")
      list(LENGTH slashes depth)
      math(EXPR key "10000 - ${depth}")
      list(APPEND ordered "${key}|${path}")
    endforeach()
    list(SORT ordered)
    foreach(entry IN LISTS ordered)
      string(REGEX REPLACE "^[0-9]+\\|" "" path "${entry}")
      zazo_run_tool(ignored ${sign} "${path}")
    endforeach()
  endforeach()
endif()

zazo_run_tool(ignored ${sign} --entitlements "${ENTITLEMENTS}" "${BUNDLE}")
# Checking deeply is what --deep is for.
zazo_run_tool(ignored ${CODESIGN} --verify --strict --deep --verbose=2 "${BUNDLE}")
