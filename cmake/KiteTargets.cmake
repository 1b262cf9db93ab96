# One static library per source folder ("room"). Sources are collected by glob so that a new
# class needs no build edit; a folder with no sources yet yields no library.
#
# Every room links one way, only to the libraries of the rooms below it (tools/include-rooms.txt
# names the order; `make includes` checks the link lines): where a room reaches something above
# it (the running application, a screen made by kind, the scene a dialog reports to), it does so
# through an interface of its own room or below that the room above implements or fills
# (framework/widgets/WidgetHost.h and the hosts it derives from; the screen factory, the dialog
# listeners, the customers' services), wired together where the game is assembled.
# Dependencies point one way: game -> framework -> platform.

add_library(kite_all INTERFACE)

function(kite_area_sources out dir)
  if(dir STREQUAL "platform")
    # The stand-in layer keeps one sub-folder per service, all in one library.
    file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  else()
    file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  endif()
  list(FILTER srcs EXCLUDE REGEX "/Main\\.cpp$")
  set(${out} ${srcs} PARENT_SCOPE)
endfunction()

# Most of a room's compile went to parsing the same standard headers again for every one of its
# files: each room parses them once, into a precompiled header of its own (one per room, since a
# header serves only files compiled with the room's own flags and definitions). A file that needs
# other flags than its room's skips it (SKIP_PRECOMPILE_HEADERS).
set(KITE_STANDARD_HEADERS <algorithm> <array> <atomic> <cmath> <cstdint> <cstring> <deque>
  <functional> <map> <memory> <mutex> <string> <utility> <vector>)
function(kite_precompile_headers target)
  target_precompile_headers(${target} PRIVATE ${ARGN})
  # clang stamps a precompiled header with its time by default, which would make every later
  # compile with it a compiler-cache miss.
  target_compile_options(${target} PRIVATE
    "$<$<CXX_COMPILER_ID:Clang>:SHELL:-Xclang -fno-pch-timestamp>")
endfunction()

function(kite_add_area name dir unused)
  cmake_parse_arguments(ARG "" "" "PUBLIC_DEPS" ${ARGN})
  kite_area_sources(srcs ${dir})
  if(NOT srcs)
    return()
  endif()
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_PUBLIC_DEPS})
  kite_precompile_headers(${name} ${KITE_STANDARD_HEADERS})
  set_property(GLOBAL APPEND PROPERTY KITE_AREAS ${name})
  target_link_libraries(kite_all INTERFACE ${name})
endfunction()

# The game's rooms, lowest first, in the order of tools/include-rooms.txt.
set(KITE_GAME_DIRS toolkit app dialogs screenbase customers shopfloor minigames ecard screens
  assembly)

# The framework's rooms, lowest first, each linked to the rooms it includes (a library passes
# its own links on to the rooms above). kite_LIBS lists them for the game above.
macro(kite_add_framework_areas)
  set(_lower "")
  if(TARGET platform)
    set(_lower platform)
  endif()
  # String and path utilities, then the file formats (pack layer, XML reader, descriptor
  # parser, image files) above them.
  kite_add_area(kite_util framework/util "" PUBLIC_DEPS ${_lower})
  kite_add_area(kite_formats framework/formats "" PUBLIC_DEPS kite_util ZLIB::ZLIB PNG::PNG
    JPEG::JPEG)
  kite_add_area(kite_sound framework/sound "" PUBLIC_DEPS kite_formats PkgConfig::VORBISFILE)
  # The graphics value types, image base and drawing context; the triangle rasterizer; memory
  # images (their row kernels are Highway vector code); the 3D layer; the 2D display (its
  # rotated rows are vector code too); the fonts.
  kite_add_area(kite_graphics framework/graphics "" PUBLIC_DEPS kite_util)
  kite_add_area(kite_graphics_rasterizer framework/graphics/rasterizer "" PUBLIC_DEPS
    kite_graphics)
  kite_add_area(kite_graphics_memory framework/graphics/memory "" PUBLIC_DEPS
    kite_graphics_rasterizer PkgConfig::HWY)
  kite_add_area(kite_graphics_d3d framework/graphics/d3d "" PUBLIC_DEPS kite_graphics_memory)
  kite_add_area(kite_graphics_display framework/graphics/display "" PUBLIC_DEPS
    kite_graphics_d3d PkgConfig::HWY)
  kite_add_area(kite_graphics_fonts framework/graphics/fonts "" PUBLIC_DEPS kite_graphics_display
    kite_formats)
  # The resource manifest and manager, the widgets, the application.
  kite_add_area(kite_resources framework/resources "" PUBLIC_DEPS kite_graphics_fonts kite_sound)
  kite_add_area(kite_widgets framework/widgets "" PUBLIC_DEPS kite_resources)
  kite_add_area(kite_app framework/app "" PUBLIC_DEPS kite_widgets)
  set(kite_LIBS kite_app kite_widgets kite_resources kite_graphics_fonts kite_graphics_display
    kite_graphics_d3d kite_graphics_memory kite_graphics_rasterizer kite_graphics kite_sound
    kite_formats kite_util)
endmacro()

# One library per game room (dulcetta_app, dulcetta_screens ...), linked to the framework and
# to every game room below it and to none above, so that a room builds, links and is tested
# without the rooms above it. The program links the top room, the assembly.
macro(kite_add_game_areas)
  set(_below ${kite_LIBS} ${_lower} PkgConfig::TINYXML2)
  foreach(_room IN LISTS KITE_GAME_DIRS)
    kite_add_area(dulcetta_${_room} game/${_room} "" PUBLIC_DEPS ${_below})
    if(TARGET dulcetta_${_room})
      list(APPEND _below dulcetta_${_room})
    endif()
  endforeach()
endmacro()
