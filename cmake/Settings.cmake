# How everything is compiled, and the few functions that the folders share.

option(PINEWOOD_SANITIZE "Build the game and its tests with AddressSanitizer and UBSan" OFF)
option(PINEWOOD_WERROR "Treat warnings as errors" ON)

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(CMAKE_LINK_DEPENDS_NO_SHARED ON)

# Programs, libraries and content packages all lie side by side.
set(PINEWOOD_BIN ${PROJECT_BINARY_DIR}/bin)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PINEWOOD_BIN})
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${PINEWOOD_BIN})
set(CMAKE_BUILD_RPATH_USE_ORIGIN ON)
set(CMAKE_INSTALL_RPATH "$ORIGIN")

find_program(CCACHE ccache)
if(CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 ${CCACHE})
endif()

set(PINEWOOD_LIBRARY_KIND SHARED)
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
if(EMSCRIPTEN)
    include(cmake/Web.cmake)
else()
    find_package(nlohmann_json REQUIRED)
endif()
enable_testing()

include_directories(${PROJECT_SOURCE_DIR})
# GCC 12 warns falsely of overlapping copies in std::string's own code.
add_compile_options(-Wall -Wextra -Wpedantic -Wno-missing-field-initializers $<$<CXX_COMPILER_ID:GNU>:-Wno-restrict>
                    $<$<BOOL:${PINEWOOD_WERROR}>:-Werror>)
if(NOT EMSCRIPTEN)
    add_link_options(LINKER:--no-undefined LINKER:--as-needed)
endif()
if(PINEWOOD_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_compile_definitions(_GLIBCXX_ASSERTIONS)
    add_link_options(-fsanitize=address,undefined)
endif()

# pinewood_sources(VAR folder...): the C++ files that lie directly in those folders.
function(pinewood_sources result)
    list(TRANSFORM ARGN APPEND /*.cpp OUTPUT_VARIABLE patterns)
    file(GLOB files CONFIGURE_DEPENDS ${patterns})
    set(${result} ${files} PARENT_SCOPE)
endfunction()

# pinewood_library(name FOLDERS folder... USES target...): one layer, as a shared library (static in the browser).
function(pinewood_library name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "FOLDERS;USES")
    pinewood_sources(sources ${arg_FOLDERS})
    add_library(${name} ${PINEWOOD_LIBRARY_KIND} ${sources})
    target_link_libraries(${name} PUBLIC ${arg_USES})
endfunction()

# pinewood_module(Name FOLDERS folder... USES target...): Name.so, which the shell loads by that name, and
# beside it Name.so.sha256, its digest.
function(pinewood_module name)
    pinewood_library(${ARGV})
    set_target_properties(${name} PROPERTIES PREFIX "")
    if(EMSCRIPTEN)
        # All modules are linked into one program, so each entry needs a name of its own.
        target_compile_definitions(${name} PRIVATE ${PINEWOOD_ENTRY}=${PINEWOOD_ENTRY}_${name})
    else()
        add_custom_command(TARGET ${name} POST_BUILD
                           COMMAND ${CMAKE_COMMAND} -DLIBRARY=$<TARGET_FILE:${name}>
                                   -P ${PROJECT_SOURCE_DIR}/cmake/LibraryDigest.cmake VERBATIM)
    endif()
    add_dependencies(game_data ${name})
endfunction()

# All that a running game looks for beside itself: the modules and the content packages.
add_custom_target(game_data ALL)
