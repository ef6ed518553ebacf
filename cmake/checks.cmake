# Tests, benchmarks and fuzz targets. Each is found by its folder.

find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)
include(GoogleTest)
enable_testing()

zanto_modules(SUPPORT_MODULES tests/support)
set(ALL_MODULES ${CLIENT_MODULES} ${SANDBOX_MODULES} ${SUPPORT_MODULES})

file(GLOB_RECURSE test_sources CONFIGURE_DEPENDS tests/*_test.cpp)
zanto_program(zanto-tests SOURCES tests/support/main.cpp ${test_sources} MODULES ${ALL_MODULES})
target_link_libraries(zanto-tests PRIVATE GTest::gtest GTest::gmock)
gtest_discover_tests(zanto-tests DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES PROPERTIES TIMEOUT 600)
# The balance of the computer's duels and of the story's first battle is weighed over all the battles of a suite,
# which a run of one case alone cannot do.
foreach(suite FirstRookieDuelJourney VeteranDuelJourney DesertHighwayJourney)
    add_test(NAME Balance.${suite} COMMAND zanto-tests --gtest_filter=Seeds/${suite}.*)
    set_tests_properties(Balance.${suite} PROPERTIES TIMEOUT 1200)
endforeach()

# One template drawn into a picture is a run of its own that must end once the picture is saved, with a window too.
add_test(NAME TemplateScreenshotEnds
         COMMAND zanto --template GunLevelUpPopup --screenshot ${CMAKE_CURRENT_BINARY_DIR}/template-screenshot.png)
set_tests_properties(TemplateScreenshotEnds PROPERTIES TIMEOUT 60 ENVIRONMENT SDL_VIDEODRIVER=offscreen)

# The layers' check, on small trees of its own: .ci/run checks the project's tree with it.
add_test(NAME CheckLayers COMMAND ${CMAKE_SOURCE_DIR}/tests/scripts/check_layers_test.sh)

file(GLOB bench_sources CONFIGURE_DEPENDS bench/*.cpp)
zanto_program(zanto-bench SOURCES ${bench_sources} MODULES ${ALL_MODULES})
target_link_libraries(zanto-bench PRIVATE benchmark::benchmark GTest::gtest GTest::gmock)

set(check_programs zanto-tests zanto-bench)

# A fuzz target is fuzz/NAME.cpp with seeds in fuzz/corpus/NAME. Outside the fuzz preset it only replays its seeds.
file(GLOB fuzz_sources CONFIGURE_DEPENDS fuzz/*.cpp)
foreach(source IN LISTS fuzz_sources)
    get_filename_component(name ${source} NAME_WE)
    zanto_program(fuzz-${name} SOURCES ${source} MODULES ${ALL_MODULES})
    target_link_libraries(fuzz-${name} PRIVATE GTest::gtest GTest::gmock)
    target_link_options(fuzz-${name} PRIVATE -fsanitize=fuzzer)
    if(ZANTO_SANITIZERS)
        file(GLOB seeds CONFIGURE_DEPENDS fuzz/corpus/${name}/*)
        add_test(NAME FuzzSeeds.${name} COMMAND fuzz-${name} -runs=1 ${seeds})
    else()
        set_target_properties(fuzz-${name} PROPERTIES EXCLUDE_FROM_ALL ON)
    endif()
    list(APPEND check_programs fuzz-${name})
endforeach()

if(NOT ZANTO_SANITIZERS)
    set_target_properties(zanto-tests PROPERTIES EXCLUDE_FROM_ALL ON)
endif()
