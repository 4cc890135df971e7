# The program as a web page, into build-web/web/: index.html and everything
# it loads, by relative URLs and scripts alone, so that any static file
# server can serve it and a browser can open it as a file.
#   student-report.js          the program's glue, one instance for each run
#   program.js                 the program's code and the sample roster, as
#                              text a page opened as a file can load
#   xterm.js, xterm.css        the terminal its screen is drawn in, from npm
#   page.js, page.css          the page: the roster, the runs, the findings
#                              (page.js joined from its parts in web/page/
#                              and minified, page.js.map their source map)
#   favicon.svg                its icon
#   HOW-TO-OPEN.txt            what to do with the download, and
#   HOW-TO-OPEN.ru.txt         the same in Russian, UTF-8 with a byte
#                              order mark for Notepad and a browser
#   input.txt, input-utf8.txt  the sample, and the same in UTF-8 under a ruler
#   input.csv                  the sample as a spreadsheet saves it
#   mistakes/                  rosters with the usual mistakes
#   LICENSE.txt, xterm-LICENSE.txt
# The page's tests run from the console build (tests/web_test.sh), which
# builds this one too: BUILD_TESTING means nothing here.
set(WEB_BUILD_TESTING_UNUSED ${BUILD_TESTING})

set(WEB_DIR ${CMAKE_BINARY_DIR}/web)
set(WEB_SOURCE ${CMAKE_SOURCE_DIR}/web)

# The key wait sleeps with ASYNCIFY until the page has a key; main is called
# by the page itself, for each run in an instance of its own, so that its
# status comes back after that sleep. Only the functions on the way from
# main to the wait (web_key_wait_path.txt: the run and its report, where
# they are not inlined) are made able to sleep, not every one that calls
# through a port: the wasm is a tenth smaller. No file system of emscripten's: the files are the
# page's. The program takes nothing from the heap, and the glue little, so
# the smallest allocator serves; every browser that runs the page has a
# TextDecoder, so the glue carries no decoder of its own; and it reads of
# the settings page.js hands each instance those alone that it hands. A
# large function called from one place stays a function of its own rather
# than grow main: main is one that can sleep, and each call in it carries
# the sleep's bookkeeping; the wasm is a thirtieth smaller.
target_link_options(student-report PRIVATE
  --js-library ${CMAKE_SOURCE_DIR}/src/platform/web_page.js
  -sASYNCIFY -sASYNCIFY_IMPORTS=['web_page_wait_key'] -sASYNCIFY_IGNORE_INDIRECT
  -sASYNCIFY_ADD=@${CMAKE_SOURCE_DIR}/cmake/web_key_wait_path.txt
  -sMODULARIZE -sEXPORT_NAME=StudentReport -sENVIRONMENT=web
  -sFILESYSTEM=0 -sINVOKE_RUN=0 -sEXPORTED_RUNTIME_METHODS=['ccall']
  -sTOTAL_STACK=256KB -sINITIAL_MEMORY=2MB -sMALLOC=none -sTEXTDECODER=2
  -sINCOMING_MODULE_JS_API=['page','onAbort','instantiateWasm']
  -sBINARYEN_EXTRA_PASSES=--one-caller-inline-max-function-size=100)
# The exports the page's form calls (web_page.h): no caller in the program
# pulls them from a library, so they are linked in as they are.
target_sources(student-report PRIVATE ${CMAKE_SOURCE_DIR}/src/platform/web_form.cc)
# Built beside the page, which takes its glue and its code (in program.js).
set(PROGRAM_DIR ${CMAKE_BINARY_DIR}/program)
set_target_properties(student-report PROPERTIES
  SUFFIX .js
  RUNTIME_OUTPUT_DIRECTORY ${PROGRAM_DIR}
  LINK_DEPENDS
    "${CMAKE_SOURCE_DIR}/src/platform/web_page.js;${CMAKE_SOURCE_DIR}/cmake/web_key_wait_path.txt")
# emcc's optimiser runs on node and needs Debian's acorn, which a node of
# another origin does not look for.
if(IS_DIRECTORY /usr/share/nodejs)
  set_target_properties(student-report PROPERTIES CXX_LINKER_LAUNCHER
    "${CMAKE_COMMAND};-E;env;NODE_PATH=/usr/share/nodejs")
endif()

# xterm.js as package-lock.json pins it, installed in the build tree with a
# cache of its own there, and copied into the page; and terser, which
# minifies page.js.
find_program(NPM npm REQUIRED)
set(NPM_DIR ${CMAKE_BINARY_DIR}/npm)
set(XTERM_DIR ${NPM_DIR}/node_modules/@xterm/xterm)
file(MAKE_DIRECTORY ${NPM_DIR})
add_custom_command(
  OUTPUT ${XTERM_DIR}/lib/xterm.js ${XTERM_DIR}/css/xterm.css ${XTERM_DIR}/LICENSE
  COMMAND ${CMAKE_COMMAND} -E copy ${WEB_SOURCE}/package.json ${WEB_SOURCE}/package-lock.json
          ${NPM_DIR}
  # In the directory itself: --prefix would also move where npm reads the
  # machine's own settings from (its CA certificates, say).
  COMMAND ${NPM} ci --cache ${NPM_DIR}/cache --prefer-offline --ignore-scripts
          --no-audit --no-fund --update-notifier=false --loglevel=error
  WORKING_DIRECTORY ${NPM_DIR}
  DEPENDS ${WEB_SOURCE}/package.json ${WEB_SOURCE}/package-lock.json
  COMMENT "Installing xterm.js from npm"
  VERBATIM)

set(PAGE_FILES)
string(ASCII 239 187 191 BYTE_ORDER_MARK)
file(READ ${WEB_SOURCE}/how-to-open.ru.txt HOW_TO_OPEN_RU)
file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/how-to-open.ru.txt "${BYTE_ORDER_MARK}${HOW_TO_OPEN_RU}")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${WEB_SOURCE}/how-to-open.ru.txt)
foreach(copy
    ${WEB_SOURCE}/index.html:index.html
    ${WEB_SOURCE}/page.css:page.css
    ${WEB_SOURCE}/favicon.svg:favicon.svg
    ${WEB_SOURCE}/how-to-open.txt:HOW-TO-OPEN.txt
    ${CMAKE_CURRENT_BINARY_DIR}/how-to-open.ru.txt:HOW-TO-OPEN.ru.txt
    ${CMAKE_SOURCE_DIR}/examples/input.txt:input.txt
    ${CMAKE_SOURCE_DIR}/examples/input-utf8.txt:input-utf8.txt
    ${CMAKE_SOURCE_DIR}/examples/input.csv:input.csv
    ${XTERM_DIR}/lib/xterm.js:xterm.js
    ${XTERM_DIR}/css/xterm.css:xterm.css
    ${XTERM_DIR}/LICENSE:xterm-LICENSE.txt
    ${CMAKE_SOURCE_DIR}/LICENSE:LICENSE.txt)
  string(REPLACE ":" ";" copy "${copy}")
  list(GET copy 0 from)
  list(GET copy 1 to)
  add_custom_command(OUTPUT ${WEB_DIR}/${to}
    COMMAND ${CMAKE_COMMAND} -E copy ${from} ${WEB_DIR}/${to}
    DEPENDS ${from}
    VERBATIM)
  list(APPEND PAGE_FILES ${WEB_DIR}/${to})
endforeach()
# The rosters with the usual mistakes, each file as it is.
file(GLOB_RECURSE MISTAKES RELATIVE ${CMAKE_SOURCE_DIR}/examples/mistakes
  ${CMAKE_SOURCE_DIR}/examples/mistakes/*)
foreach(mistake ${MISTAKES})
  add_custom_command(OUTPUT ${WEB_DIR}/mistakes/${mistake}
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/examples/mistakes/${mistake}
            ${WEB_DIR}/mistakes/${mistake}
    DEPENDS ${CMAKE_SOURCE_DIR}/examples/mistakes/${mistake}
    VERBATIM)
  list(APPEND PAGE_FILES ${WEB_DIR}/mistakes/${mistake})
endforeach()
# The page's script from its parts, each a job of its own, in the order in
# which each needs those before it; the page's words first, a table a
# language, in the order the switch lists them.
set(PAGE_PARTS)
foreach(part words-ru words-en language load screen check conversion instance run class print form pick)
  list(APPEND PAGE_PARTS ${WEB_SOURCE}/page/${part}.js)
endforeach()
find_program(NODE node REQUIRED)
add_custom_command(OUTPUT ${WEB_DIR}/page.js ${WEB_DIR}/page.js.map
  COMMAND ${NODE} ${WEB_SOURCE}/join.mjs ${WEB_DIR}/page.js ${NPM_DIR}/node_modules ${PAGE_PARTS}
  DEPENDS ${WEB_SOURCE}/join.mjs ${PAGE_PARTS} ${XTERM_DIR}/lib/xterm.js
  VERBATIM)
list(APPEND PAGE_FILES ${WEB_DIR}/page.js)
add_custom_target(web_page ALL DEPENDS ${PAGE_FILES})
add_dependencies(student-report web_page)

# The program's glue as it is, and its code with the sample as text in a
# script (by node, which emscripten runs on).
add_custom_command(
  OUTPUT ${WEB_DIR}/student-report.js ${WEB_DIR}/program.js
  COMMAND ${CMAKE_COMMAND} -E copy ${PROGRAM_DIR}/student-report.js
          ${WEB_DIR}/student-report.js
  COMMAND ${NODE} ${WEB_SOURCE}/embed.mjs ${WEB_DIR}/program.js
          student-report.wasm=${PROGRAM_DIR}/student-report.wasm
          input.txt=${CMAKE_SOURCE_DIR}/examples/input.txt
  DEPENDS student-report ${PROGRAM_DIR}/student-report.wasm ${WEB_SOURCE}/embed.mjs
          ${CMAKE_SOURCE_DIR}/examples/input.txt
  VERBATIM)
add_custom_target(web_program ALL DEPENDS ${WEB_DIR}/student-report.js ${WEB_DIR}/program.js)
