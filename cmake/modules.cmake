# How folders become modules and modules become programs.
#
# Components, graph actions and sandbox handlers register themselves, so a program must keep every object file of its
# modules. Modules are therefore object libraries, or shared ones where relinking quickly matters more.

file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/empty.cpp CONTENT "")
add_library(zanto-pch OBJECT ${CMAKE_BINARY_DIR}/empty.cpp)
target_link_libraries(zanto-pch PRIVATE zanto-libraries)
target_precompile_headers(zanto-pch PRIVATE ${CMAKE_SOURCE_DIR}/cmake/precompiled.h)

function(zanto_configure target)
    target_link_libraries(${target} PRIVATE zanto-libraries)
    target_precompile_headers(${target} REUSE_FROM zanto-pch)
    # The precompiled header only fits code that is compiled exactly as it was.
    set_target_properties(${target} PROPERTIES DEFINE_SYMBOL "")
endfunction()

# Makes a module of each folder that matches a pattern and has sources; a main.cpp belongs to its program instead.
function(zanto_modules result)
    file(GLOB folders CONFIGURE_DEPENDS LIST_DIRECTORIES true RELATIVE ${CMAKE_SOURCE_DIR} ${ARGN})
    set(modules "")
    foreach(folder IN LISTS folders)
        file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${folder}/*.cpp)
        list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
        if(NOT sources)
            continue()
        endif()
        string(REGEX REPLACE "^src/" "" name ${folder})
        string(REPLACE "/" "-" name "module/${name}")
        if(ZANTO_SHARED_MODULES)
            add_library(${name} SHARED ${sources})
            # A function that nobody defines shows here only when it is called; the release build refuses to link.
            target_link_options(${name} PRIVATE LINKER:--as-needed)
        else()
            add_library(${name} OBJECT ${sources})
        endif()
        set_target_properties(${name} PROPERTIES EXCLUDE_FROM_ALL ON)
        zanto_configure(${name})
        list(APPEND modules ${name})
    endforeach()
    set(${result} ${modules} PARENT_SCOPE)
endfunction()

function(zanto_program name)
    cmake_parse_arguments(PARSE_ARGV 1 program "" "" "SOURCES;MODULES")
    add_executable(${name} ${program_SOURCES})
    zanto_configure(${name})
    target_link_libraries(${name} PRIVATE ${program_MODULES})
    if(ZANTO_SHARED_MODULES)
        set_target_properties(${name} PROPERTIES ENABLE_EXPORTS ON DEFINE_SYMBOL "")
    else()
        target_link_options(${name} PRIVATE LINKER:--as-needed)
    endif()
    if(ZANTO_LINKER STREQUAL "lld" AND EXISTS "${ZANTO_CODE_ORDER}")
        set_property(TARGET ${name} APPEND PROPERTY LINK_DEPENDS "${ZANTO_CODE_ORDER}")
    endif()
endfunction()
