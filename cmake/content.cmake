# Packs content/ into the build folder, and checks it against the game's components.

file(GLOB packer_sources CONFIGURE_DEPENDS tools/pack/*.cpp)
zanto_program(zanto-pack SOURCES ${packer_sources} MODULES module-engine-base module-engine-scene module-engine-assets)

# The list of files is an input too, or removing one would not pack again.
file(GLOB_RECURSE content_files CONFIGURE_DEPENDS content/*)
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/content-files.txt CONTENT "${content_files}")
add_custom_command(
    OUTPUT ${CMAKE_BINARY_DIR}/content/builtin.zip
    COMMAND zanto-pack ${CMAKE_SOURCE_DIR}/content ${CMAKE_BINARY_DIR}/content
    DEPENDS zanto-pack ${content_files} ${CMAKE_BINARY_DIR}/content-files.txt src/engine/assets/packer.cpp
    COMMENT "Packing content")
add_custom_target(packed-content DEPENDS ${CMAKE_BINARY_DIR}/content/builtin.zip)

zanto_program(zanto-check SOURCES tools/check/main.cpp MODULES ${CLIENT_MODULES})
add_custom_target(content-check ALL COMMAND zanto-check DEPENDS packed-content COMMENT "Checking content")

foreach(program IN ITEMS zanto zanto-sandbox ${check_programs})
    add_dependencies(${program} packed-content)
endforeach()

# Run by scripts/portraits, when a model has changed.
zanto_program(zanto-portraits SOURCES tools/portraits/main.cpp MODULES ${CLIENT_MODULES})
add_dependencies(zanto-portraits packed-content)
set_target_properties(zanto-portraits PROPERTIES EXCLUDE_FROM_ALL ON)

# Run by hand after moving a track's way points: zanto-bake-track content/battle_tracks/tracks.xml
zanto_program(zanto-bake-track SOURCES tools/bake_track/main.cpp MODULES ${CLIENT_MODULES})
set_target_properties(zanto-bake-track PROPERTIES EXCLUDE_FROM_ALL ON)

# Run by hand before publishing tables: zanto-validate [DATA_FOLDER]. The sample paths check the packed content.
zanto_program(zanto-validate SOURCES tools/validate/main.cpp MODULES ${CLIENT_MODULES})
add_dependencies(zanto-validate packed-content)
foreach(file IN ITEMS Paths.txt Schema.txt)
    configure_file(tools/validate/03_TestAssets/Validator/${file} 03_TestAssets/Validator/${file} COPYONLY)
endforeach()
