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

# Makes the calling folder a part of the game.
function(cloudberry_game_folder name)
    cloudberry_sources(sources ${CMAKE_CURRENT_SOURCE_DIR})
    add_library(${name} OBJECT ${sources})
    target_precompile_headers(${name} REUSE_FROM game_headers)
    target_link_libraries(${name} PRIVATE fmt::fmt)
    target_sources(game INTERFACE $<TARGET_OBJECTS:${name}>)
endfunction()
