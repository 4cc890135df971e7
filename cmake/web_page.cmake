# The program as a web page, into build-web/web/: index.html and everything
# it loads, by relative URLs, so that any static file server can serve it.
#   student-report.js, .wasm   the program, one instance for each run
#   xterm.js, xterm.css        the terminal its screen is drawn in, from npm
#   page.js, page.css          the page: the roster, the runs, the findings
#   favicon.svg                its icon
#   input.txt                  the shipped sample
#   LICENSE.txt, xterm-LICENSE.txt
# The page's tests run from the console build (tests/web_test.sh), which
# builds this one too: BUILD_TESTING means nothing here.
set(WEB_BUILD_TESTING_UNUSED ${BUILD_TESTING})

set(WEB_DIR ${CMAKE_BINARY_DIR}/web)
set(WEB_SOURCE ${CMAKE_SOURCE_DIR}/web)

# The key wait sleeps with ASYNCIFY until the page has a key; main is called
# by the page itself, for each run in an instance of its own, so that its
# status comes back after that sleep. No file system of emscripten's: the
# files are the page's.
target_link_options(student-report PRIVATE
  --js-library ${CMAKE_SOURCE_DIR}/src/platform/web_page.js
  -sASYNCIFY -sASYNCIFY_IMPORTS=['web_page_wait_key']
  -sMODULARIZE -sEXPORT_NAME=StudentReport -sENVIRONMENT=web
  -sFILESYSTEM=0 -sINVOKE_RUN=0 -sEXPORTED_RUNTIME_METHODS=['ccall']
  -sTOTAL_STACK=256KB -sINITIAL_MEMORY=1MB)
set_target_properties(student-report PROPERTIES
  SUFFIX .js
  RUNTIME_OUTPUT_DIRECTORY ${WEB_DIR}
  LINK_DEPENDS ${CMAKE_SOURCE_DIR}/src/platform/web_page.js)
# emcc's optimiser runs on node and needs Debian's acorn, which a node of
# another origin does not look for.
if(IS_DIRECTORY /usr/share/nodejs)
  set_target_properties(student-report PROPERTIES CXX_LINKER_LAUNCHER
    "${CMAKE_COMMAND};-E;env;NODE_PATH=/usr/share/nodejs")
endif()

# xterm.js as package-lock.json pins it, installed in the build tree with a
# cache of its own there, and copied into the page.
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
foreach(copy
    ${WEB_SOURCE}/index.html:index.html
    ${WEB_SOURCE}/page.js:page.js
    ${WEB_SOURCE}/page.css:page.css
    ${WEB_SOURCE}/favicon.svg:favicon.svg
    ${CMAKE_SOURCE_DIR}/examples/input.txt:input.txt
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
add_custom_target(web_page ALL DEPENDS ${PAGE_FILES})
add_dependencies(student-report web_page)
