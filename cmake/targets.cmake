# Every .cpp file in and below a folder.
function(cloudberry_sources result folder)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${folder}/*.cpp)
    set(${result} ${sources} PARENT_SCOPE)
endfunction()

# A target that only holds precompiled headers for others to reuse.
function(cloudberry_precompiled name)
    file(CONFIGURE OUTPUT ${name}.cpp CONTENT "")
    add_library(${name} OBJECT ${CMAKE_CURRENT_BINARY_DIR}/${name}.cpp)
    target_precompile_headers(${name} PRIVATE ${ARGN})
    target_link_libraries(${name} PRIVATE fmt::fmt)
endfunction()

# Compiles the files of each subfolder as one, which parses the game's headers far fewer times. So the names in
# anonymous namespaces must be unique within a subfolder.
function(cloudberry_compile_by_folder target)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ${CLOUDBERRY_UNITY} UNITY_BUILD_MODE GROUP)
    get_target_property(sources ${target} SOURCES)
    foreach(source ${sources})
        cmake_path(GET source PARENT_PATH folder)
        file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${folder})
        string(MAKE_C_IDENTIFIER ${folder} group)
        set_source_files_properties(${source} PROPERTIES UNITY_GROUP ${group})
    endforeach()
endfunction()

# Makes the calling folder a part of the game.
function(cloudberry_game_folder name)
    cloudberry_sources(sources ${CMAKE_CURRENT_SOURCE_DIR})
    add_library(${name} OBJECT ${sources})
    cloudberry_compile_by_folder(${name})
    target_precompile_headers(${name} REUSE_FROM game_headers)
    target_link_libraries(${name} PRIVATE fmt::fmt)
    target_sources(game INTERFACE $<TARGET_OBJECTS:${name}>)
endfunction()
