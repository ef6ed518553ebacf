# Everything third-party, as one target. The packages are listed in scripts/packages.txt.

find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(Boost 1.81 REQUIRED COMPONENTS json)
pkg_check_modules(SYSTEM REQUIRED IMPORTED_TARGET
    sdl2 SDL2_image SDL2_ttf glesv2 egl bullet openal
    libcurl openssl pugixml libzip zlib fmt cpp-httplib sqlite3)

add_library(zanto-libraries INTERFACE)
target_link_libraries(zanto-libraries INTERFACE PkgConfig::SYSTEM Boost::json Threads::Threads)
target_include_directories(zanto-libraries INTERFACE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/tests)
target_compile_definitions(zanto-libraries INTERFACE GLM_FORCE_CTOR_INIT GLM_ENABLE_EXPERIMENTAL)
