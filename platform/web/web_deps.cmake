# The browser build's third-party code, under the target names the native
# build gets from pkg-config and CMake's find modules: the libraries
# scripts/web.sh built into QUELLORA_WEB_DEPS, and two header-only libraries
# from the system. Those are reached through a folder holding one link each,
# never through the system include root, whose C library headers would
# shadow emscripten's.
set(QUELLORA_WEB_DEPS "${PROJECT_SOURCE_DIR}/build/web-deps" CACHE PATH
    "Where scripts/web.sh installed the libraries built for WebAssembly")
if(NOT EXISTS "${QUELLORA_WEB_DEPS}/lib/libpixman-1.a" OR NOT EXISTS "${QUELLORA_WEB_DEPS}/lib/libpixman-1-simd.a")
  message(FATAL_ERROR "No WebAssembly libraries in ${QUELLORA_WEB_DEPS}: run scripts/web.sh")
endif()
if(NOT QUELLORA_PREBUILT_ASSETS)
  message(FATAL_ERROR "The web build uses a native build's asset tree: pass "
                      "-DQUELLORA_PREBUILT_ASSETS=DIR (scripts/web.sh does)")
endif()

function(quellora_web_library target lib)
  add_library(${target} STATIC IMPORTED GLOBAL)
  set_target_properties(${target} PROPERTIES IMPORTED_LOCATION ${QUELLORA_WEB_DEPS}/lib/${lib}
                                             INTERFACE_INCLUDE_DIRECTORIES "${ARGN}")
endfunction()
set(_inc ${QUELLORA_WEB_DEPS}/include)
quellora_web_library(PkgConfig::PIXMAN libpixman-1.a ${_inc}/pixman-1)
# pixman with WebAssembly SIMD, for the page's second build (platform/web).
set(QUELLORA_WEB_PIXMAN_SIMD ${QUELLORA_WEB_DEPS}/lib/libpixman-1-simd.a)
quellora_web_library(PkgConfig::PUGIXML libpugixml.a ${_inc})
quellora_web_library(PkgConfig::DEFLATE libdeflate.a ${_inc})
quellora_web_library(ZLIB::ZLIB libz.a ${_inc})
quellora_web_library(PNG::PNG libpng16.a ${_inc})
set_target_properties(PNG::PNG PROPERTIES INTERFACE_LINK_LIBRARIES ZLIB::ZLIB)

set(_links ${CMAKE_BINARY_DIR}/system-headers)
foreach(dir nlohmann stb)
  if(NOT IS_DIRECTORY /usr/include/${dir})
    message(FATAL_ERROR "/usr/include/${dir} is missing (scripts/deps.sh installs it)")
  endif()
  file(MAKE_DIRECTORY ${_links})
  file(CREATE_LINK /usr/include/${dir} ${_links}/${dir} SYMBOLIC)
endforeach()
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${_links})
# The engine links Threads::Threads; without thread support it is empty.
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)
