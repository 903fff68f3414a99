# Run by cpack after it made the disk image: signs it, sends it to Apple's notary service and
# waits for the verdict, then staples the ticket so Gatekeeper accepts it offline.
# `notarytool submit --wait` exits 0 whatever the verdict, so the verdict is read from its
# JSON: anything but "Accepted" fails the packaging with Apple's log of the submission, not
# later as the stapler's "record not found". XCRUN and CODESIGN name the tools.
if(NOT XCRUN)
  set(XCRUN xcrun)
endif()
if(NOT CODESIGN)
  set(CODESIGN codesign)
endif()

function(zazo_run out_var)
  execute_process(COMMAND ${ARGN} OUTPUT_VARIABLE output ERROR_VARIABLE errors RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    list(JOIN ARGN " " command)
    message(FATAL_ERROR "${command} failed (${result}):\n${errors}${output}")
  endif()
  set(${out_var} "${output}" PARENT_SCOPE)
endfunction()

foreach(image IN LISTS CPACK_PACKAGE_FILES)
  zazo_run(ignored ${CODESIGN} --force --timestamp --sign "${CPACK_ZAZO_CODESIGN_IDENTITY}" "${image}")
  zazo_run(submission ${XCRUN} notarytool submit "${image}" --keychain-profile "${CPACK_ZAZO_NOTARY_PROFILE}" --wait
           --output-format json)
  string(JSON status ERROR_VARIABLE no_status GET "${submission}" status)
  string(JSON id ERROR_VARIABLE no_id GET "${submission}" id)
  if(no_status)
    message(FATAL_ERROR "notarytool gave no verdict for ${image}:\n${submission}")
  endif()
  if(NOT status STREQUAL "Accepted")
    set(log "")
    if(NOT no_id)
      execute_process(COMMAND ${XCRUN} notarytool log "${id}" --keychain-profile "${CPACK_ZAZO_NOTARY_PROFILE}"
                      OUTPUT_VARIABLE log ERROR_VARIABLE log_errors)
      string(APPEND log "${log_errors}")
      # Indented, CMake prints the log as it is instead of rewrapping it.
      string(REPLACE "\n" "\n  " log "  ${log}")
    endif()
    message(FATAL_ERROR "Apple's notary service answered \"${status}\" for ${image} (submission ${id}):\n${log}")
  endif()
  zazo_run(ignored ${XCRUN} stapler staple "${image}")
endforeach()
