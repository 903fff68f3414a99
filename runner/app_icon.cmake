# The application icon, drawn at build time by render_iconset with App's own brand-icon
# painter: a macOS iconset (16 to 512 points, 1x and 2x), the bundle's .icns made from it on
# macOS, and elsewhere the 64-pixel image as the window icon (title bars and window switchers;
# launchers take the desktop entry's 256-pixel icon, which install.cmake installs).
add_executable(render_iconset render_iconset.cpp)
target_link_libraries(render_iconset PRIVATE App zazo_warnings)

set(ZAZO_ICONSET_DIR ${CMAKE_CURRENT_BINARY_DIR}/CorvaneZazo.iconset)
set(zazo_iconset_files)
foreach(points IN ITEMS 16 32 128 256 512)
  list(APPEND zazo_iconset_files ${ZAZO_ICONSET_DIR}/icon_${points}x${points}.png
                                 ${ZAZO_ICONSET_DIR}/icon_${points}x${points}@2x.png)
endforeach()
# Under the sanitizers a leak report at exit would fail the build; the tool ends at once.
# Under ThreadSanitizer it paints with the same suppressions as the tests.
set(zazo_iconset_env ASAN_OPTIONS=detect_leaks=0)
if(ZAZO_THREAD_SANITIZE)
  list(APPEND zazo_iconset_env ${ZAZO_SANITIZER_ENV})
endif()
add_custom_command(OUTPUT ${zazo_iconset_files}
  COMMAND ${CMAKE_COMMAND} -E env ${zazo_iconset_env} $<TARGET_FILE:render_iconset> ${ZAZO_ICONSET_DIR}
  DEPENDS render_iconset
  COMMENT "Drawing the application icon"
  VERBATIM)

if(APPLE)
  set(zazo_icns ${CMAKE_CURRENT_BINARY_DIR}/CorvaneZazo.icns)
  add_custom_command(OUTPUT ${zazo_icns}
    COMMAND iconutil --convert icns --output ${zazo_icns} ${ZAZO_ICONSET_DIR}
    DEPENDS ${zazo_iconset_files}
    VERBATIM)
  target_sources(Runner PRIVATE ${zazo_icns})
  set_source_files_properties(${zazo_icns} PROPERTIES MACOSX_PACKAGE_LOCATION Resources)
  set_target_properties(Runner PROPERTIES MACOSX_BUNDLE_ICON_FILE CorvaneZazo.icns)
else()
  qt_add_resources(RunnerHost app_icon PREFIX /icons BASE ${ZAZO_ICONSET_DIR}
                   FILES ${ZAZO_ICONSET_DIR}/icon_32x32@2x.png)
endif()
