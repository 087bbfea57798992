# Installation of the desktop program and the Debian package.
# Included from src/gui: the package carries both programs, the data and the desktop files.

install(TARGETS tolvane-gui RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# Its manual page and completion are written with those of the command-line program.
install(FILES ${CMAKE_BINARY_DIR}/src/cli/tolvane-gui.1${TOLVANE_MAN_SUFFIX}
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CMAKE_BINARY_DIR}/src/cli/tolvane.bash
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME tolvane-gui)

set(TOLVANE_DESKTOP_DIR ${CMAKE_SOURCE_DIR}/res/desktop)
install(FILES ${TOLVANE_DESKTOP_DIR}/tolvane-gui.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
# The .tlx file type (the shared MIME database takes it in when the package is installed).
install(FILES ${TOLVANE_DESKTOP_DIR}/tolvane-project.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)
install(FILES ${TOLVANE_DESKTOP_DIR}/tolvane-gui.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${TOLVANE_DESKTOP_DIR}/application-x-tolvane-project.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/mimetypes)
# The program's data (manual, tips, code tables) when the command-line program's rules
# have not installed it already.
if(NOT TARGET tolvane)
  install(DIRECTORY ${CMAKE_SOURCE_DIR}/res/ DESTINATION ${CMAKE_INSTALL_DATADIR}/tolvane
          PATTERN desktop EXCLUDE)
endif()

set(CPACK_PACKAGE_NAME "tolvane")
set(CPACK_PACKAGE_VENDOR "Brevantic Software")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "C++ class library documentation writer")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
       "Tolvane scans the headers of a C++ class library and writes a browsable HTML "
       "reference with class charts and HTML Help projects. It has a desktop program "
       "(tolvane-gui) and a command-line program (tolvane).")
set(CPACK_PACKAGE_CONTACT "Tolvane maintainers <maintainers@tolvane.invalid>")
set(CPACK_PACKAGE_INSTALL_DIRECTORY "tolvane")
set(CPACK_GENERATOR "DEB")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "devel")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# libclang is loaded only when a build asks for the clang scanner, so the dependency scan of
# the linked libraries cannot see it. Besides: fonts for the chart glyphs, the viewer programs
# the desktop opens pages with, and what loads the shell completion.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
    "libclang1-19, unifont, xdg-utils, shared-mime-info, fp-utils, bash-completion")
set(CPACK_STRIP_FILES ON)
include(CPack)
