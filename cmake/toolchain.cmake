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
# The release build links with lld, which lays the code out by the calls that the battle's frames and messages make
# (written by scripts/order-hot-code), so that what runs at every frame lies together, densely, apart from what runs
# once or on errors; the others link with mold, which is quicker.
if(CMAKE_BUILD_TYPE STREQUAL "Release" AND NOT ZANTO_SANITIZERS AND NOT ZANTO_FUZZ)
    set(zanto_linker lld)
else()
    set(zanto_linker mold)
endif()
set(ZANTO_LINKER ${zanto_linker} CACHE STRING "The linker: lld, which lays the code out by ZANTO_CODE_ORDER, or mold")
set(ZANTO_CODE_ORDER "${CMAKE_SOURCE_DIR}/cmake/hot-code.txt" CACHE FILEPATH
    "Under lld, the calls to lay the code out by, a caller, a callee and a count a line; a missing file is passed over")
add_link_options(-fuse-ld=${ZANTO_LINKER})
if(ZANTO_LINKER STREQUAL "lld")
    # A section for each function, so that the linker can lay them in any order.
    add_compile_options(-ffunction-sections)
    # A function named there that is no longer in the program is passed over.
    if(EXISTS "${ZANTO_CODE_ORDER}")
        add_link_options(LINKER:--call-graph-ordering-file=${ZANTO_CODE_ORDER} LINKER:--no-warn-symbol-ordering)
        # Configured again once the file is gone, so that the build then links without it.
        set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${ZANTO_CODE_ORDER}")
    endif()
endif()

if(ZANTO_SANITIZERS)
    add_compile_options(-fsanitize=${ZANTO_SANITIZERS} -fno-sanitize-recover=all -fno-omit-frame-pointer)
    # Calls instead of inline checks: a third less to compile and link.
    add_compile_options(-fsanitize-address-outline-instrumentation)
    add_link_options(-fsanitize=${ZANTO_SANITIZERS})
endif()
if(ZANTO_FUZZ)
    add_compile_options(-fsanitize=fuzzer-no-link)
endif()
