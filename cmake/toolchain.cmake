# Language level, warnings, sanitizers and the tools that keep a rebuild short.

set(ZANTO_SANITIZERS "" CACHE STRING "What to pass to -fsanitize=")
option(ZANTO_SHARED_MODULES "Link each module on its own, so that a change relinks one folder" OFF)
option(ZANTO_FUZZ "Instrument everything for libFuzzer" OFF)

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_LINK_DEPENDS_NO_SHARED ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/lib)
set(CMAKE_BUILD_RPATH_USE_ORIGIN ON)

find_program(CCACHE ccache)
if(CCACHE)
    # Paths within the tree are hashed relative to it, so that two checkouts of one commit share their objects.
    set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
        CCACHE_BASEDIR=${CMAKE_SOURCE_DIR} CCACHE_NOHASHDIR=true ${CCACHE})
endif()

add_compile_options(
    -Wall -Wextra -Werror
    -Wno-unused-parameter -Wno-missing-field-initializers -Wno-missing-designated-field-initializers
    -Wno-deprecated-declarations # libstdc++'s own stable_sort
    -fPIC -ferror-limit=12 -fno-semantic-interposition "SHELL:-Xclang -fno-pch-timestamp")
add_link_options(-fuse-ld=mold)

if(ZANTO_SANITIZERS)
    add_compile_options(-fsanitize=${ZANTO_SANITIZERS} -fno-sanitize-recover=all -fno-omit-frame-pointer)
    # Calls instead of inline checks: a third less to compile and link.
    add_compile_options(-fsanitize-address-outline-instrumentation)
    add_link_options(-fsanitize=${ZANTO_SANITIZERS})
endif()
if(ZANTO_FUZZ)
    add_compile_options(-fsanitize=fuzzer-no-link)
endif()
