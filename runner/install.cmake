# Install rules: a tree that runs wherever it is put. On macOS the App library goes inside the
# bundle next to Qt's frameworks, which Qt's deployment copies in; on Linux the program finds
# App through a path relative to itself and Qt where the system keeps it.
include(GNUInstallDirs)

if(APPLE)
  set_target_properties(Runner PROPERTIES INSTALL_RPATH "@executable_path/../Frameworks")
  # Qt's frameworks are deployed beside it.
  set_target_properties(App PROPERTIES INSTALL_RPATH "@loader_path")
  install(TARGETS Runner BUNDLE DESTINATION .)
  install(TARGETS App LIBRARY DESTINATION CorvaneZazo.app/Contents/Frameworks NAMELINK_SKIP)
  include(macos/deploy_and_sign.cmake)
else()
  file(RELATIVE_PATH zazo_libdir_from_bindir ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_LIBDIR})
  set_target_properties(Runner PROPERTIES INSTALL_RPATH "$ORIGIN/${zazo_libdir_from_bindir}")
  install(TARGETS Runner RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(TARGETS App LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} NAMELINK_SKIP)
  configure_file(linux/corvane_zazo.desktop.in ${ZAZO_BUNDLE_IDENTIFIER}.desktop @ONLY)
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${ZAZO_BUNDLE_IDENTIFIER}.desktop
          DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${ZAZO_ICONSET_DIR}/icon_256x256.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps
          RENAME ${ZAZO_BUNDLE_IDENTIFIER}.png)
endif()
