# Installation on Windows, and the zip for its users made of it, as
# debian_package.cmake is the Debian package's: the .exe, the sample input,
# the faulty rosters, and the how-to (in English and in Russian) and the
# licence, which are text for Notepad, so their lines end in CR LF. The
# Russian how-to is UTF-8 with a byte order mark, by which Notepad and a
# browser alike know its set. Included by the top-level
# CMakeLists.txt; `cpack -G ZIP` in the build directory makes the zip.

install(TARGETS student-report RUNTIME DESTINATION .)
install(FILES examples/input.txt examples/input-utf8.txt examples/input.csv DESTINATION .)
install(DIRECTORY examples/mistakes DESTINATION .)
string(ASCII 239 187 191 BYTE_ORDER_MARK)
foreach(text packaging/windows/how-to-run.txt:HOW-TO-RUN.txt
        packaging/windows/how-to-run.ru.txt:HOW-TO-RUN.ru.txt LICENSE:LICENSE)
  string(REPLACE ":" ";" text "${text}")
  list(GET text 0 from)
  list(GET text 1 to)
  file(READ ${from} content)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${from})
  string(REPLACE "\n" "\r\n" content "${content}")
  if(to MATCHES "[.]ru[.]txt$")
    set(content "${BYTE_ORDER_MARK}${content}")
  endif()
  file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/windows/${to} "${content}")
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/windows/${to} DESTINATION .)
endforeach()
set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME student-report)
set(CPACK_SYSTEM_NAME windows-x64)
set(CPACK_STRIP_FILES ON)
# strip writes a PE time stamp of its own: the last commit's.
pass_date_to_cpack()
include(CPack)
