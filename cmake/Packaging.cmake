# Install rules (`make install`) and the Debian package built from them
# (`make deb`, CPack's DEB generator). The data files live in data/.
#
# The build tree's compiler link (lib/rtl/fpc) is deliberately not
# installed: an installed Korvane uses the fpc on PATH.

set(KORVANE_APP_ID example.korvane.Korvane)
set(KORVANE_DATA_DIR ${CMAKE_CURRENT_SOURCE_DIR}/data)
set(KORVANE_MAINTAINER "The Korvane developers <developers@korvane.example>")

# Fixed paths rather than GNUInstallDirs: the package's layout must not
# follow a multiarch or lib64 guess, and nothing here is a library.
set(KORVANE_INSTALL_DOCDIR share/doc/korvane)

# Directories the install creates on its way (share/metainfo, ...) get
# 0755 whatever the umask, as Debian expects.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE
  GROUP_READ GROUP_EXECUTE
  WORLD_READ WORLD_EXECUTE)

# Installing and packaging take what is built (the Makefile builds first);
# they never start a build of their own, not even from inside a test.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

install(TARGETS korvane korvane-check RUNTIME DESTINATION bin)
# Run's helper is no command of its own: it lies where the program looks
# for it, <prefix>/libexec/korvane.
install(TARGETS korvane-run korvane-tty korvane-guard RUNTIME DESTINATION libexec/korvane)
# A stripped install (the package's) also drops the compiler's .comment
# section, as Debian's own stripping does.
foreach(binary bin/korvane bin/korvane-check libexec/korvane/korvane-run libexec/korvane/korvane-tty libexec/korvane/korvane-guard)
  install(CODE "
    if(CMAKE_INSTALL_DO_STRIP)
      execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment
        \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${binary}\" COMMAND_ERROR_IS_FATAL ANY)
    endif()")
endforeach()
install(FILES ${KORVANE_DATA_DIR}/${KORVANE_APP_ID}.desktop
  DESTINATION share/applications)
install(FILES ${KORVANE_DATA_DIR}/${KORVANE_APP_ID}.metainfo.xml
  DESTINATION share/metainfo)
# The explanations for learners, the Help pane's summaries and the code
# templates; a teacher may add to them (each file tells how).
list(TRANSFORM KORVANE_TEACHER_FILES PREPEND ${KORVANE_DATA_DIR}/ OUTPUT_VARIABLE KORVANE_TEACHER_PATHS)
install(FILES ${KORVANE_TEACHER_PATHS} DESTINATION share/korvane)
# The window's translations (built from translations/*.ts).
install(FILES ${KORVANE_QM_FILES} DESTINATION share/korvane/translations)
install(DIRECTORY ${KORVANE_DATA_DIR}/icons/hicolor
  DESTINATION share/icons
  FILES_MATCHING PATTERN "*.png" PATTERN "*.svg")

# The manual page and the changelog are installed gzipped with -9n: no name
# or time stamp in the header, so the package is reproducible.
set(KORVANE_GZIPPED)
foreach(pair "korvane.1|korvane.1.gz" "changelog|changelog.gz")
  string(REPLACE "|" ";" pair "${pair}")
  list(GET pair 0 in)
  list(GET pair 1 out)
  add_custom_command(OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/data/${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/data
    COMMAND sh -c "gzip -9n < \"$0\" > \"$1\"" ${KORVANE_DATA_DIR}/${in} ${CMAKE_CURRENT_BINARY_DIR}/data/${out}
    DEPENDS ${KORVANE_DATA_DIR}/${in}
    VERBATIM)
  list(APPEND KORVANE_GZIPPED ${CMAKE_CURRENT_BINARY_DIR}/data/${out})
endforeach()
add_custom_target(korvane_packaging_data ALL DEPENDS ${KORVANE_GZIPPED})

install(FILES ${CMAKE_CURRENT_BINARY_DIR}/data/korvane.1.gz DESTINATION share/man/man1)
install(FILES ${KORVANE_DATA_DIR}/copyright ${CMAKE_CURRENT_BINARY_DIR}/data/changelog.gz
  DESTINATION ${KORVANE_INSTALL_DOCDIR})

# Debian package.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME korvane)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Korvane developers")
set(CPACK_PACKAGE_CONTACT "${KORVANE_MAINTAINER}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR})
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "small IDE for learning and writing Free Pascal")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
"Korvane is a small, fast desktop IDE for people who learn and write
programs in Free Pascal. It keeps source files open in tabs with an editor
that colours Pascal, C, C++ and SQL, compiles the active file with the
Free Pascal compiler, shows the compiler's messages under the editor and
marks the first error line, and runs the built program in a terminal.
It also finds and replaces text and prints pages with line numbers.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION devel)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# dpkg-shlibdeps names the Qt 6, QScintilla and C++ run-time libraries the
# binary links; the compiler and the terminal the Run command starts
# programs in are run as programs, so they are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fp-compiler, xterm | x-terminal-emulator")
# Completion reads the installed units' names with ppudump; without it
# completion offers the page's names and the compiler's own routines.
# Stepping through a program needs gdb; F1 shows pages of the Free Pascal
# documentation (without it F1 names the package). All else works without
# them.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fp-utils, gdb, fp-docs-3.2.2")
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
include(CPack)
