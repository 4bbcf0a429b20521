# One header is precompiled for everything. It holds only libraries, so the game's own changes never rebuild it.
set(precompiled_headers <algorithm> <array> <atomic> <cmath> <coroutine> <cstdint> <functional> <limits> <map>
    <memory> <optional> <span> <string> <string_view> <unordered_map> <utility> <variant> <vector>
    <fmt/core.h> <glm/glm.hpp> <glm/gtc/quaternion.hpp>)
file(CONFIGURE OUTPUT precompiled.cpp CONTENT "")

function(halvorn_precompile target)
    add_library(${target} OBJECT ${PROJECT_BINARY_DIR}/precompiled.cpp)
    target_precompile_headers(${target} PRIVATE ${precompiled_headers} ${ARGN})
    # GCC never writes the same precompiled header twice, so ccache is given a checksum of its inputs instead.
    string(SHA1 checksum "${precompiled_headers};${ARGN};${glm_VERSION};${fmt_VERSION};${GTest_VERSION}")
    file(CONFIGURE OUTPUT CMakeFiles/${target}.dir/cmake_pch.hxx.gch.sum CONTENT ${checksum})
endfunction()

halvorn_precompile(precompiled)
halvorn_precompile(precompiled_tests <gtest/gtest.h>)
target_link_libraries(precompiled_tests PRIVATE GTest::gtest)

# A static library of one folder of src/, named after the folder.
function(halvorn_library folder)
    cmake_parse_arguments(ARG "" "" USES ${ARGN})
    cmake_path(GET folder FILENAME name)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS src/${folder}/*.cpp)
    list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
    add_library(halvorn_${name} STATIC ${sources} ${PROJECT_BINARY_DIR}/precompiled.cpp)
    target_include_directories(halvorn_${name} PUBLIC src)
    target_link_libraries(halvorn_${name} PUBLIC glm::glm fmt::fmt PRIVATE ${ARG_USES})
    target_precompile_headers(halvorn_${name} REUSE_FROM precompiled)
    set_property(GLOBAL APPEND PROPERTY HALVORN_LIBRARIES halvorn_${name})
endfunction()

# Names all the libraries declared so far as one thing to link with. Those of a layer may call each other.
function(halvorn_layer name)
    get_property(libraries GLOBAL PROPERTY HALVORN_LIBRARIES)
    list(JOIN libraries "," group)
    add_library(layer_${name} INTERFACE)
    target_link_libraries(layer_${name} INTERFACE "$<LINK_GROUP:RESCAN,${group}>")
endfunction()

# A program made of the files that match `pattern`, linked with the whole game.
function(halvorn_program name pattern)
    cmake_parse_arguments(ARG "" "" USES ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${pattern})
    if(sources)
        add_executable(${name} ${sources})
        target_include_directories(${name} PRIVATE tools)
        target_link_libraries(${name} PRIVATE layer_game CLI11::CLI11 ${ARG_USES})
        target_precompile_headers(${name} REUSE_FROM precompiled)
        add_dependencies(${name} content)
    endif()
endfunction()

# One test program for each folder of tests/. The engine's tests link with the engine alone.
function(halvorn_tests)
    add_library(support_engine STATIC tests/support/AllocationCount.cpp tests/support/LogCapture.cpp
                                      tests/support/TestEngine.cpp)
    target_include_directories(support_engine PUBLIC src tests tools)
    target_link_libraries(support_engine PUBLIC GTest::gtest glm::glm fmt::fmt)
    add_library(support_game STATIC tests/support/TestApplication.cpp)
    target_link_libraries(support_game PUBLIC support_engine)
    target_precompile_headers(support_engine REUSE_FROM precompiled_tests)
    target_precompile_headers(support_game REUSE_FROM precompiled_tests)

    file(GLOB_RECURSE sources RELATIVE ${PROJECT_SOURCE_DIR}/tests CONFIGURE_DEPENDS tests/*.cpp)
    list(FILTER sources EXCLUDE REGEX "^support/")
    foreach(source ${sources})
        string(REGEX MATCH "^(engine/)?([^/]+)" folder ${source})
        set(target test_${CMAKE_MATCH_2})
        if(NOT TARGET ${target})
            set(layer game)
            if(CMAKE_MATCH_1)
                set(layer engine)
            endif()
            add_executable(${target})
            target_link_libraries(${target} PRIVATE support_${layer} layer_${layer} GTest::gtest_main)
            target_precompile_headers(${target} REUSE_FROM precompiled_tests)
            add_dependencies(${target} content)
            add_test(NAME ${target} COMMAND ${target} --gtest_brief=1)
        endif()
        target_sources(${target} PRIVATE tests/${source})
    endforeach()
endfunction()
