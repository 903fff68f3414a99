# Run by cpack after it made the disk image: signs it, sends it to Apple's notary service and
# waits for the verdict, then staples the ticket so Gatekeeper accepts it offline. A refused
# submission leaves no ticket, and stapling then fails the packaging.
foreach(image IN LISTS CPACK_PACKAGE_FILES)
  execute_process(COMMAND codesign --force --timestamp --sign "${CPACK_ZAZO_CODESIGN_IDENTITY}" "${image}"
                  COMMAND_ERROR_IS_FATAL ANY)
  execute_process(COMMAND xcrun notarytool submit "${image}" --keychain-profile "${CPACK_ZAZO_NOTARY_PROFILE}" --wait
                  COMMAND_ERROR_IS_FATAL ANY)
  execute_process(COMMAND xcrun stapler staple "${image}" COMMAND_ERROR_IS_FATAL ANY)
endforeach()
