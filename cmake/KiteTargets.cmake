# One static library per source folder ("area"). Sources are collected by glob so that a new
# class needs no build edit; a folder with no sources yet yields no library.
#
# The framework's file formats and utilities need nothing above them and link as plain
# libraries below the rest. The other framework areas may call each other (the application
# registers images, images reach the application), so they are linked as one group of static
# libraries. The game's rooms link one way, each to the rooms below it (kite_add_game_areas).
# Dependencies point one way: game -> framework -> platform.

add_library(kite_all INTERFACE)

function(kite_area_sources out dir)
  if(dir STREQUAL "platform")
    # The stand-in layer keeps one sub-folder per service, all in one library.
    file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  elseif(dir STREQUAL "framework/graphics")
    # Graphics keeps one sub-folder per kind; the kinds need each other (a memory image reaches
    # its texture on the 3D display, the 2D and 3D displays hand over to each other), so they
    # are one library. The triangle rasterizer stays a library of its own.
    file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp
      ${CMAKE_SOURCE_DIR}/${dir}/memory/*.cpp ${CMAKE_SOURCE_DIR}/${dir}/display/*.cpp
      ${CMAKE_SOURCE_DIR}/${dir}/d3d/*.cpp ${CMAKE_SOURCE_DIR}/${dir}/fonts/*.cpp)
  else()
    file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  endif()
  list(FILTER srcs EXCLUDE REGEX "/Main\\.cpp$")
  set(${out} ${srcs} PARENT_SCOPE)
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
  set_property(GLOBAL APPEND PROPERTY KITE_AREAS ${name})
  target_link_libraries(kite_all INTERFACE ${name})
endfunction()

set(KITE_FRAMEWORK_DIRS app widgets resources sound graphics graphics/rasterizer)
# The game's rooms, lowest first, in the order of tools/include-rooms.txt.
set(KITE_GAME_DIRS toolkit app dialogs screenbase customers shopfloor minigames ecard screens
  assembly)

function(kite_add_group prefix root dirs lower)
  set(made "")
  foreach(dir IN LISTS dirs)
    string(REPLACE "/" "_" id ${dir})
    kite_area_sources(srcs ${root}/${dir})
    if(srcs)
      kite_add_area(${prefix}_${id} ${root}/${dir} "" PUBLIC_DEPS ${lower})
      list(APPEND made ${prefix}_${id})
    endif()
  endforeach()
  # Members of a group may reference each other; CMake repeats cyclic static libraries on
  # the link line.
  # A symbol can pass through several members before it resolves (rasterizer -> graphics ->
  # app), so the group is repeated often enough for the longest such chain.
  foreach(a IN LISTS made)
    set_property(TARGET ${a} PROPERTY LINK_INTERFACE_MULTIPLICITY 6)
    foreach(b IN LISTS made)
      if(NOT a STREQUAL b)
        target_link_libraries(${a} PUBLIC ${b})
      endif()
    endforeach()
  endforeach()
  set(${prefix}_LIBS ${made} PARENT_SCOPE)
endfunction()

macro(kite_add_framework_areas)
  set(_lower "")
  if(TARGET platform)
    set(_lower platform)
  endif()
  # String and path utilities, then the file formats (pack layer, XML reader, descriptor
  # parser, image files) above them.
  kite_add_area(kite_util framework/util "" PUBLIC_DEPS ${_lower})
  kite_add_area(kite_formats framework/formats "" PUBLIC_DEPS kite_util ${_lower}
    ZLIB::ZLIB PNG::PNG JPEG::JPEG)
  kite_add_group(kite framework "${KITE_FRAMEWORK_DIRS}"
    "kite_formats;kite_util;${_lower};ZLIB::ZLIB;PNG::PNG;JPEG::JPEG;Freetype::Freetype;Fontconfig::Fontconfig;PkgConfig::VORBISFILE;PkgConfig::MPG123;PkgConfig::OPENMPT;PkgConfig::TINYXML2")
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
  # Until the customers reach the shop floor only through their service interfaces, their
  # library needs the shop floor's (see the pair line of tools/include-rooms.txt).
  target_link_libraries(dulcetta_customers PUBLIC dulcetta_shopfloor)
endmacro()
