# What every cross build for another Linux machine with Debian's cross
# compilers shares, for a toolchain file that sets CROSS_TRIPLE (the
# compiler's prefix), CMAKE_SYSTEM_PROCESSOR and the Debian architecture,
# then includes this.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_CXX_COMPILER ${CROSS_TRIPLE}-g++)
set(CMAKE_FIND_ROOT_PATH /usr/${CROSS_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
# Its tests run under Debian's qemu-user.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-${CMAKE_SYSTEM_PROCESSOR} -L /usr/${CROSS_TRIPLE})
# The package's one dependency, which dpkg-shlibdeps cannot find for a cross
# build.
set(STUDENT_REPORT_CROSS_DEPENDS "libc6 (>= 2.34)")
