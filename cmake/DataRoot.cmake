# Lays out the data root next to the program: the files of data/ copied loose, or, with
# DULCETTA3_PACK_DATA, packed into "main.pak" by the pack builder, with the files that must stay
# on the disk (songs are opened from the disk by name) copied loose beside it.

option(DULCETTA3_PACK_DATA "Pack the data root into main.pak with the pack builder" OFF)
set(DULCETTA3_LOOSE_DATA_PATTERNS "*.ogg;*.wav;*.mp3" CACHE STRING
  "Data files that stay loose on the disk when the data root is packed")

set(KITE_DATA_SOURCE ${CMAKE_SOURCE_DIR}/data)
set(KITE_DATA_ROOT ${CMAKE_BINARY_DIR})
file(GLOB_RECURSE kite_data_files CONFIGURE_DEPENDS ${KITE_DATA_SOURCE}/*)
set(kite_data_stamp ${CMAKE_BINARY_DIR}/data-root.stamp)

if(DULCETTA3_PACK_DATA)
  set(kite_exclude_args "")
  foreach(p IN LISTS DULCETTA3_LOOSE_DATA_PATTERNS)
    list(APPEND kite_exclude_args --exclude "${p}")
  endforeach()
  add_custom_command(OUTPUT ${kite_data_stamp} ${KITE_DATA_ROOT}/main.pak
    COMMAND ${CMAKE_COMMAND} -DSOURCE=${KITE_DATA_SOURCE} -DTARGET=${KITE_DATA_ROOT}
      -DEMPTY=${CMAKE_BINARY_DIR}/data-empty "-DPATTERNS=${DULCETTA3_LOOSE_DATA_PATTERNS}" -DPAKBUILD=$<TARGET_FILE:pakbuild>
      "-DEXCLUDES=${kite_exclude_args}" -P ${CMAKE_SOURCE_DIR}/cmake/LayOutData.cmake
    COMMAND ${CMAKE_COMMAND} -E touch ${kite_data_stamp}
    DEPENDS pakbuild ${kite_data_files} ${CMAKE_SOURCE_DIR}/cmake/LayOutData.cmake
    COMMENT "Packing the data root into main.pak"
    VERBATIM)
else()
  add_custom_command(OUTPUT ${kite_data_stamp}
    COMMAND ${CMAKE_COMMAND} -DSOURCE=${KITE_DATA_SOURCE} -DTARGET=${KITE_DATA_ROOT}
      -DEMPTY=${CMAKE_BINARY_DIR}/data-empty -P ${CMAKE_SOURCE_DIR}/cmake/LayOutData.cmake
    COMMAND ${CMAKE_COMMAND} -E touch ${kite_data_stamp}
    DEPENDS ${kite_data_files} ${CMAKE_SOURCE_DIR}/cmake/LayOutData.cmake
    COMMENT "Laying out the data root"
    VERBATIM)
endif()
add_custom_target(data_root ALL DEPENDS ${kite_data_stamp})

# The pack tests run the builder, and open the laid-out main.pak when there is one.
if(TARGET test_framework_resources_pak)
  add_dependencies(test_framework_resources_pak pakbuild data_root)
  target_compile_definitions(test_framework_resources_pak PRIVATE
    DULCETTA3_PAKBUILD="$<TARGET_FILE:pakbuild>"
    DULCETTA3_DATA_SOURCE="${KITE_DATA_SOURCE}")
  if(DULCETTA3_PACK_DATA)
    string(REPLACE ";" "," kite_loose_comma "${DULCETTA3_LOOSE_DATA_PATTERNS}")
    target_compile_definitions(test_framework_resources_pak PRIVATE
      DULCETTA3_MAIN_PAK="${KITE_DATA_ROOT}/main.pak"
      DULCETTA3_LOOSE_DATA_PATTERNS="${kite_loose_comma}")
  endif()
endif()

# The resource tests load the built data root's manifest with its generated fonts.
if(TARGET test_framework_resources_manager)
  add_dependencies(test_framework_resources_manager data_root)
  if(TARGET font_data)
    add_dependencies(test_framework_resources_manager font_data)
  endif()
  target_compile_definitions(test_framework_resources_manager PRIVATE
    DULCETTA3_BUILT_DATA_ROOT="${KITE_DATA_ROOT}")
endif()
