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
# A test's guard against a hang is the processor time it spends (tests/support/main.cpp); the wall time-out behind it
# is generous, since a busy machine slows a test down without making it hang: the longest test has taken 87 s beside
# fifteen spinning processes. It is short enough that a test stuck without spinning is named by its time-out while a
# run in CI, which builds everything first, still has time left.
set(wall_limit 1200)
set(discovery DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 600 NO_PRETTY_VALUES)
# Studies and soaks are labelled long, so that `scripts/test -LE long` leaves them out.
set(soaks "Seeds/SoakJourney.*:Seeds/SoakJourneyWithFaults.*:Seeds/BattleSoakJourney.*:SoakJourneyKills.*")
set(studies FirstRookieDuelJourney VeteranDuelJourney DesertHighwayJourney)
list(TRANSFORM studies PREPEND "Seeds/" OUTPUT_VARIABLE study_cases)
list(TRANSFORM study_cases APPEND ".*")
list(JOIN study_cases ":" study_cases)
gtest_discover_tests(zanto-tests ${discovery} TEST_FILTER "-${soaks}:${study_cases}:Balance.*"
                     PROPERTIES TIMEOUT ${wall_limit})
gtest_discover_tests(zanto-tests ${discovery} TEST_FILTER "${soaks}" TEST_LIST soak_tests
                     PROPERTIES TIMEOUT ${wall_limit} LABELS long)
# A study is weighed over all its seeds, each a case of its own: the cases leave their figures in the study's folder,
# and Balance.SUITE judges them after the last.
foreach(suite IN LISTS studies)
    set(figures ${CMAKE_CURRENT_BINARY_DIR}/studies)
    gtest_discover_tests(zanto-tests ${discovery} TEST_FILTER "Seeds/${suite}.*" TEST_LIST ${suite}_tests
                         PROPERTIES TIMEOUT ${wall_limit} LABELS long FIXTURES_REQUIRED ${suite}
                                    ENVIRONMENT ZANTO_STUDY_FOLDER=${figures})
    add_test(NAME Balance.${suite}.Start COMMAND ${CMAKE_COMMAND} -E rm -rf ${figures}/${suite})
    add_test(NAME Balance.${suite} COMMAND zanto-tests --gtest_filter=Balance.${suite})
    set_tests_properties(Balance.${suite}.Start PROPERTIES FIXTURES_SETUP ${suite} LABELS long)
    set_tests_properties(Balance.${suite} PROPERTIES FIXTURES_CLEANUP ${suite} LABELS long ENVIRONMENT
                         ZANTO_STUDY_FOLDER=${figures} SKIP_REGULAR_EXPRESSION "\\[  SKIPPED \\]")
endforeach()

# What each test cost in the last run, so that CTest starts the longest first; a fresh build starts from the costs
# kept with the tests.
set(cost_data ${CMAKE_CURRENT_BINARY_DIR}/Testing/Temporary/CTestCostData.txt)
if(NOT EXISTS ${cost_data} AND EXISTS ${CMAKE_SOURCE_DIR}/tests/costs.txt)
    configure_file(${CMAKE_SOURCE_DIR}/tests/costs.txt ${cost_data} COPYONLY)
endif()

# One template drawn into a picture is a run of its own that must end once the picture is saved, with a window too.
add_test(NAME TemplateScreenshotEnds
         COMMAND zanto --template GunLevelUpPopup --screenshot ${CMAKE_CURRENT_BINARY_DIR}/template-screenshot.png)
set_tests_properties(TemplateScreenshotEnds PROPERTIES TIMEOUT ${wall_limit} ENVIRONMENT SDL_VIDEODRIVER=offscreen)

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
