# Installation on POSIX systems, and the Debian package made of it: the
# command, its manual page, the sample roster, and the documents Debian asks
# of every package. Included by the top-level CMakeLists.txt; `cpack -G DEB`
# in the build directory makes the package.

include(GNUInstallDirs)
install(TARGETS student-report RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
set(MAN_PAGE ${CMAKE_CURRENT_BINARY_DIR}/student-report.1.gz)
# The same in Russian, which man shows where the locale is Russian.
set(MAN_PAGE_RU ${CMAKE_CURRENT_BINARY_DIR}/ru/student-report.1.gz)
set(DEBIAN_CHANGELOG ${CMAKE_CURRENT_BINARY_DIR}/changelog.Debian.gz)
# The manual's title line takes the version from project(), whatever the
# source says (Version.OneEverywhere keeps the two the same).
foreach(page student-report.1:${MAN_PAGE} student-report.ru.1:${MAN_PAGE_RU})
  string(REPLACE ":" ";" page "${page}")
  list(GET page 0 from)
  list(GET page 1 to)
  get_filename_component(to_dir ${to} DIRECTORY)
  add_custom_command(
    OUTPUT ${to}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${to_dir}
    COMMAND sh -c "sed 's/^\\(\\.TH .*\\)\"student-report [^\"]*\"/\\1\"student-report '\"$1\"'\"/' \"$2\" | gzip -9 -n -c > \"$3\""
            _ ${PROJECT_VERSION} ${CMAKE_CURRENT_SOURCE_DIR}/docs/${from} ${to}
    DEPENDS docs/${from}
    VERBATIM)
endforeach()
add_custom_command(
  OUTPUT ${DEBIAN_CHANGELOG}
  COMMAND gzip -9 -n -c ${CMAKE_CURRENT_SOURCE_DIR}/packaging/changelog.Debian
          > ${DEBIAN_CHANGELOG}
  DEPENDS packaging/changelog.Debian
  VERBATIM)
add_custom_target(documents ALL DEPENDS ${MAN_PAGE} ${MAN_PAGE_RU} ${DEBIAN_CHANGELOG})

# The copyright file in Debian's machine-readable form, from LICENSE.
file(READ LICENSE LICENSE_TEXT)
string(REGEX REPLACE "\n$" "" LICENSE_TEXT "${LICENSE_TEXT}")
string(REGEX REPLACE "^MIT License\n\n[^\n]*\n\n" "" LICENSE_BODY "${LICENSE_TEXT}")
string(REGEX REPLACE "^Copyright \\(c\\) " "" COPYRIGHT_HOLDER "${COPYRIGHT_LINE}")
string(REPLACE "\n\n" "\n.\n" LICENSE_BODY "${LICENSE_BODY}")
string(REPLACE "\n" "\n " LICENSE_BODY "${LICENSE_BODY}")
file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/copyright
"Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: student-report

Files: *
Copyright: ${COPYRIGHT_HOLDER}
License: Expat

License: Expat
 ${LICENSE_BODY}
")

set(DOC_DIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/student-report)
install(FILES ${MAN_PAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${MAN_PAGE_RU} DESTINATION ${CMAKE_INSTALL_MANDIR}/ru/man1)
install(FILES examples/input.txt examples/input-utf8.txt examples/input.csv
  DESTINATION ${DOC_DIR}/examples)
install(DIRECTORY examples/mistakes DESTINATION ${DOC_DIR}/examples)
# Debian's own documents, and lintian's word on why a first upload closes
# no bug, belong to the package, which installs to /usr; installed anywhere
# else (cmake --install build --prefix /opt/student-report), the licence
# stands in for them.
install(CODE "
  set(documents \"\${CMAKE_INSTALL_PREFIX}/${DOC_DIR}\")
  if(CMAKE_INSTALL_PREFIX STREQUAL \"/usr\")
    file(INSTALL \"${CMAKE_CURRENT_BINARY_DIR}/copyright\" \"${DEBIAN_CHANGELOG}\"
         DESTINATION \"\${documents}\"
         PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
    file(INSTALL \"${CMAKE_CURRENT_SOURCE_DIR}/packaging/lintian-overrides\"
         DESTINATION \"\${CMAKE_INSTALL_PREFIX}/share/lintian/overrides\"
         RENAME student-report
         PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
  else()
    file(INSTALL \"${CMAKE_CURRENT_SOURCE_DIR}/LICENSE\" DESTINATION \"\${documents}\"
         PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
  endif()")

# A Debian package: cpack -G DEB in the build directory.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME student-report)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "show four students' records, their average marks and their ranking")
# The summary above is the synopsis line; this is the extended description.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "student-report reads the records of four students from input.txt in the
current directory (code page 866 text in positional fields) and shows them
in a box-drawn table on an 80-column terminal, with each student's average
mark and a second table that ranks the students by it. Redirected, it
writes the exact code page 866 transcript of the report.")
# The project has no public mail address yet; this placeholder says so.
set(CPACK_PACKAGE_CONTACT
    "student-report developers <no-public-address-yet@student-report.invalid>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
if(STUDENT_REPORT_CROSS_DEPENDS)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "${STUDENT_REPORT_CROSS_DEPENDS}")
else()
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
endif()
pass_date_to_cpack()
# `cpack --config CPackSourceConfig.cmake` packs the tree without what
# builds and git leave in it; scripts/release makes the source from git.
set(CPACK_SOURCE_GENERATOR TGZ)
set(CPACK_SOURCE_IGNORE_FILES "/build[^/]*/" "/\\\\.git/" "/\\\\.git$")
include(CPack)
