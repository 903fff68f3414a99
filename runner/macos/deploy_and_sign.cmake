# macOS only: Qt's frameworks and plug-ins into the installed bundle, a check that every binary
# in it runs on every Mac the bundle declares, then, when an identity is given, the
# hardened-runtime signature; CPack makes the disk image and, with a notary profile, has it
# notarized and stapled. None of it is needed for a local build.
set(ZAZO_CODESIGN_IDENTITY "" CACHE STRING
    "Signing identity (\"Developer ID Application: …\"); empty leaves the bundle unsigned")
set(ZAZO_NOTARY_PROFILE "" CACHE STRING
    "notarytool keychain profile; with an identity, cpack notarizes and staples the disk image")

# From Qt 6.7 the deployment tool signs what it deploys, inside out, for notarization.
set(zazo_deploy_signs OFF)
if(Qt6_VERSION VERSION_GREATER_EQUAL 6.7)
  set(zazo_deploy_options)
  if(ZAZO_CODESIGN_IDENTITY)
    set(zazo_deploy_signs ON)
    list(APPEND zazo_deploy_options "-sign-for-notarization=${ZAZO_CODESIGN_IDENTITY}")
  endif()
  qt_generate_deploy_app_script(TARGET Runner OUTPUT_SCRIPT zazo_deploy_script DEPLOY_TOOL_OPTIONS ${zazo_deploy_options})
elseif(Qt6_VERSION VERSION_GREATER_EQUAL 6.5)
  qt_generate_deploy_app_script(TARGET Runner OUTPUT_SCRIPT zazo_deploy_script)
else()
  qt_generate_deploy_app_script(TARGET Runner FILENAME_VARIABLE zazo_deploy_script)
endif()
install(SCRIPT ${zazo_deploy_script})

# The architectures asked for (CMAKE_OSX_ARCHITECTURES; the build machine's own when unset) and
# the declared minimum macOS, against every binary deployed.
set(zazo_architectures "${CMAKE_OSX_ARCHITECTURES}")
if(NOT zazo_architectures)
  set(zazo_architectures ${CMAKE_HOST_SYSTEM_PROCESSOR})
endif()
string(REPLACE ";" "," zazo_architectures "${zazo_architectures}")
install(CODE "
  execute_process(COMMAND \"${CMAKE_COMMAND}\" \"-DBUNDLE=\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/CorvaneZazo.app\"
                          -DARCHITECTURES=${zazo_architectures} -DMINIMUM_MACOS=${CMAKE_OSX_DEPLOYMENT_TARGET}
                          -P \"${CMAKE_CURRENT_LIST_DIR}/check_bundle_binaries.cmake\" COMMAND_ERROR_IS_FATAL ANY)")

if(ZAZO_CODESIGN_IDENTITY)
  install(CODE "
    execute_process(COMMAND \"${CMAKE_COMMAND}\" \"-DBUNDLE=\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/CorvaneZazo.app\"
                            \"-DIDENTITY=${ZAZO_CODESIGN_IDENTITY}\"
                            \"-DENTITLEMENTS=${CMAKE_CURRENT_LIST_DIR}/CorvaneZazo.entitlements\"
                            -DNESTED_SIGNED=${zazo_deploy_signs}
                            -P \"${CMAKE_CURRENT_LIST_DIR}/sign_bundle.cmake\" COMMAND_ERROR_IS_FATAL ANY)")
endif()

set(CPACK_GENERATOR DragNDrop)
set(CPACK_PACKAGE_NAME CorvaneZazo)
set(CPACK_PACKAGE_FILE_NAME CorvaneZazo-${PROJECT_VERSION})
set(CPACK_DMG_VOLUME_NAME "Corvane Zazo")
if(ZAZO_CODESIGN_IDENTITY AND ZAZO_NOTARY_PROFILE)
  set(CPACK_ZAZO_CODESIGN_IDENTITY ${ZAZO_CODESIGN_IDENTITY})
  set(CPACK_ZAZO_NOTARY_PROFILE ${ZAZO_NOTARY_PROFILE})
  set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/notarize_disk_image.cmake)
endif()
include(CPack)
