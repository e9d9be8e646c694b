# The browser build: every layer and module is linked into one WebAssembly program, with the C libraries
# that tools/web/libraries.sh builds, and the content that a desktop build has baked.

set(PINEWOOD_LIBRARIES "" CACHE PATH "Where the C libraries for the browser are installed")
set(PINEWOOD_CONTENT "" CACHE PATH "Where a desktop build has left the content packages")
if(NOT IS_DIRECTORY "${PINEWOOD_LIBRARIES}/lib" OR NOT EXISTS "${PINEWOOD_CONTENT}/VAVClass.pack")
    message(FATAL_ERROR "the browser build needs PINEWOOD_LIBRARIES and PINEWOOD_CONTENT; use ./run web")
endif()
list(PREPEND CMAKE_FIND_ROOT_PATH ${PINEWOOD_LIBRARIES})
set(ENV{PKG_CONFIG_LIBDIR} ${PINEWOOD_LIBRARIES}/lib/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")

# The JSON library is one header.
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES INTERFACE_INCLUDE_DIRECTORIES
                                                              ${PINEWOOD_LIBRARIES}/include)

set(PINEWOOD_LIBRARY_KIND STATIC)
set(PINEWOOD_ENTRY pinewoodModuleClass)
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
