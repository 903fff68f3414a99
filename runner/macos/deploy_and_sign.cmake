# macOS only: Qt's frameworks and plug-ins into the installed bundle, then, when an identity
# is given, the hardened-runtime signature; CPack makes the disk image and, with a notary
# profile, has it notarized and stapled. None of it is needed for a local build.
if(Qt6_VERSION VERSION_GREATER_EQUAL 6.5)
  qt_generate_deploy_app_script(TARGET Runner OUTPUT_SCRIPT zazo_deploy_script)
else()
  qt_generate_deploy_app_script(TARGET Runner FILENAME_VARIABLE zazo_deploy_script)
endif()
install(SCRIPT ${zazo_deploy_script})

set(ZAZO_CODESIGN_IDENTITY "" CACHE STRING
    "Signing identity (\"Developer ID Application: …\"); empty leaves the bundle unsigned")
set(ZAZO_NOTARY_PROFILE "" CACHE STRING
    "notarytool keychain profile; with an identity, cpack notarizes and staples the disk image")

if(ZAZO_CODESIGN_IDENTITY)
  set(zazo_entitlements ${CMAKE_CURRENT_LIST_DIR}/CorvaneZazo.entitlements)
  # Everything nested first, then the app itself again with its entitlements, which belong to
  # the app alone.
  install(CODE "
    set(bundle \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/CorvaneZazo.app\")
    execute_process(COMMAND codesign --force --deep --options runtime --timestamp
                            --sign \"${ZAZO_CODESIGN_IDENTITY}\" \"\${bundle}\" COMMAND_ERROR_IS_FATAL ANY)
    execute_process(COMMAND codesign --force --options runtime --timestamp
                            --entitlements \"${zazo_entitlements}\"
                            --sign \"${ZAZO_CODESIGN_IDENTITY}\" \"\${bundle}\" COMMAND_ERROR_IS_FATAL ANY)
    execute_process(COMMAND codesign --verify --strict --deep \"\${bundle}\" COMMAND_ERROR_IS_FATAL ANY)")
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
