# Lays out the data root next to the program from the files of data/ and what the build-time
# generators wrote (fonts, sounds, pictures): copied loose, or, with DULCETTA3_PACK_DATA, all
# packed into "main.pak" by the pack builder, with only the files that must stay on the disk
# (songs are opened from the disk by name) copied loose beside it.

option(DULCETTA3_PACK_DATA "Pack the data root into main.pak with the pack builder" OFF)
set(DULCETTA3_LOOSE_DATA_PATTERNS "*.ogg;*.wav;*.mp3" CACHE STRING
  "Data files that stay loose on the disk when the data root is packed")

set(KITE_DATA_SOURCE ${CMAKE_SOURCE_DIR}/data)
set(KITE_DATA_ROOT ${CMAKE_BINARY_DIR})
file(GLOB_RECURSE kite_data_files CONFIGURE_DEPENDS ${KITE_DATA_SOURCE}/*)
set(kite_data_stamp ${CMAKE_BINARY_DIR}/data-root.stamp)

# The generators' targets and the stamps they leave.
set(kite_generator_targets "")
set(kite_generator_stamps "")
foreach(gen IN ITEMS font sound art)
  if(TARGET ${gen}_data)
    list(APPEND kite_generator_targets ${gen}_data)
    list(APPEND kite_generator_stamps ${CMAKE_BINARY_DIR}/${gen}-data.stamp)
  endif()
endforeach()

set(kite_layout_args -DSOURCE=${KITE_DATA_SOURCE} -DGENERATED=${KITE_GENERATED_DATA}
  -DTARGET=${KITE_DATA_ROOT} -DEMPTY=${CMAKE_BINARY_DIR}/data-empty)
if(DULCETTA3_PACK_DATA)
  add_custom_command(OUTPUT ${kite_data_stamp} ${KITE_DATA_ROOT}/main.pak
    COMMAND ${CMAKE_COMMAND} ${kite_layout_args} -DSTAGE=${CMAKE_BINARY_DIR}/data-stage
      "-DPATTERNS=${DULCETTA3_LOOSE_DATA_PATTERNS}" -DPAKBUILD=$<TARGET_FILE:pakbuild>
      -P ${CMAKE_SOURCE_DIR}/cmake/LayOutData.cmake
    COMMAND ${CMAKE_COMMAND} -E touch ${kite_data_stamp}
    DEPENDS pakbuild ${kite_data_files} ${kite_generator_stamps}
      ${CMAKE_SOURCE_DIR}/cmake/LayOutData.cmake
    COMMENT "Packing the data root into main.pak"
    VERBATIM)
else()
  add_custom_command(OUTPUT ${kite_data_stamp}
    COMMAND ${CMAKE_COMMAND} ${kite_layout_args} -P ${CMAKE_SOURCE_DIR}/cmake/LayOutData.cmake
    COMMAND ${CMAKE_COMMAND} -E touch ${kite_data_stamp}
    DEPENDS ${kite_data_files} ${kite_generator_stamps} ${CMAKE_SOURCE_DIR}/cmake/LayOutData.cmake
    COMMENT "Laying out the data root"
    VERBATIM)
endif()
add_custom_target(data_root ALL DEPENDS ${kite_data_stamp})
if(kite_generator_targets)
  add_dependencies(data_root ${kite_generator_targets})
endif()
# The program always starts in a complete data root.
add_dependencies(dulcetta3 data_root)

# The pack tests run the builder, and open the laid-out main.pak when there is one.
if(TARGET test_framework_formats_pak)
  add_dependencies(test_framework_formats_pak pakbuild data_root)
  target_compile_definitions(test_framework_formats_pak PRIVATE
    DULCETTA3_PAKBUILD="$<TARGET_FILE:pakbuild>"
    DULCETTA3_DATA_SOURCE="${KITE_DATA_SOURCE}")
  if(DULCETTA3_PACK_DATA)
    string(REPLACE ";" "," kite_loose_comma "${DULCETTA3_LOOSE_DATA_PATTERNS}")
    target_compile_definitions(test_framework_formats_pak PRIVATE
      DULCETTA3_MAIN_PAK="${KITE_DATA_ROOT}/main.pak"
      DULCETTA3_LOOSE_DATA_PATTERNS="${kite_loose_comma}")
  endif()
endif()

# Lets each named test program read the built data root: it is built after the root and told
# the root's folder. A name with no program (a folder without window tests) is skipped.
function(kite_use_built_data_root)
  foreach(t IN LISTS ARGN)
    if(TARGET ${t})
      add_dependencies(${t} data_root)
      target_compile_definitions(${t} PRIVATE DULCETTA3_BUILT_DATA_ROOT="${KITE_DATA_ROOT}")
    endif()
  endforeach()
endfunction()

# The resource tests load the built data root's manifest with its generated fonts.
kite_use_built_data_root(test_framework_resources_manager)

# The shop data's start-up test runs the game's test application on the built data root.
kite_use_built_data_root(test_game_customers_shop_data)

# The animation data test reads the animation description files of the built data root.
kite_use_built_data_root(test_game_app_animation_data)

# The loading picture's and the fader's tests run the game on the built data root; the treat
# catalogues' tests read its catalogues and pictures and select its days, and their window test
# draws them; the heroine's tests load her sample outfit and shoes, and her window test walks her;
# the bubbles' window test draws the sample bubbles over the sample customers.
kite_use_built_data_root(test_game_screens_loading_animation test_game_screens_fader
    test_game_customers_treat_catalogues test_game_customers_treat_catalogues_gui
    test_game_customers_heroine_object test_game_customers_heroine_object_gui
    test_game_customers_bubble_gui)

# The cake model's tests read the sample catalogues; the customer tool's, the serving tests', the
# machine base's and the equipment manager's tests show a scene or a screen on a headless game,
# and the power-up indicators', the machine base's and the equipment manager's window tests run
# the game, all over the built data root.
kite_use_built_data_root(test_game_customers_cake_model test_game_customers_customer_tool
    test_game_customers_customer_serving
    test_game_shopfloor_equipment_base test_game_shopfloor_equipment_base_gui
    test_game_shopfloor_powerup_indicators_gui
    test_game_shopfloor_equipment_manager test_game_shopfloor_equipment_manager_gui
    # The day on the scene: its dialogs from the sample templates, the heroine in the sample
    # outfits and shoes.
    test_game_shopfloor_scene_day test_game_shopfloor_scene_day_gui)

# The game screen's day is built, run and decided on the sample shop of the built data root.
kite_use_built_data_root(test_game_shopfloor_game_screen_day)

# The game screen's window test lays out a root of its own from the sample content and what the
# generators wrote.
if(TARGET test_game_shopfloor_game_screen_day_gui)
  add_dependencies(test_game_shopfloor_game_screen_day_gui data_root)
  target_compile_definitions(test_game_shopfloor_game_screen_day_gui PRIVATE
    DULCETTA3_BUILT_DATA_ROOT="${KITE_DATA_ROOT}"
    DULCETTA3_DATA_SOURCE="${KITE_DATA_SOURCE}"
    DULCETTA3_GENERATED_DATA="${KITE_GENERATED_DATA}")
endif()

# The arrival schedule's tests schedule the sample day of the built data root.
kite_use_built_data_root(test_game_customers_arrival_schedule)

# The equipment templates' tests read the sample templates and set up a level over the built
# data root.
kite_use_built_data_root(test_game_shopfloor_equipment_templates)

# The window test of the fader, the loading picture and the circle reveal runs the game on the
# built data root.
kite_use_built_data_root(test_game_screens_transition_window_gui)

# The game's start-up tests run the program, the pack builder and the generators on copies of
# the data root; the main menu's saved-game tests start a test pack in a copy of their own.
foreach(t test_game_app_startup test_game_app_startup_gui test_game_app_core
    test_game_app_screen_manager test_game_app_screen_manager_gui test_game_app_audio
    test_game_app_level_manager test_game_app_exppacks test_game_toolkit_particle_data
    test_game_screens_main_menu_saves)
  if(TARGET ${t})
    add_dependencies(${t} data_root dulcetta3 pakbuild artgen fontgen soundgen)
    target_compile_definitions(${t} PRIVATE
      DULCETTA3_BUILT_DATA_ROOT="${KITE_DATA_ROOT}"
      DULCETTA3_DATA_SOURCE="${KITE_DATA_SOURCE}"
      DULCETTA3_GENERATED_DATA="${KITE_GENERATED_DATA}"
      DULCETTA3_PROGRAM="$<TARGET_FILE:dulcetta3>"
      DULCETTA3_PAKBUILD="$<TARGET_FILE:pakbuild>"
      DULCETTA3_ARTGEN="$<TARGET_FILE:artgen>"
      DULCETTA3_FONTGEN="$<TARGET_FILE:fontgen>"
      DULCETTA3_SOUNDGEN="$<TARGET_FILE:soundgen>")
  endif()
endforeach()

# The save-slots tests start the game over the sample data root and run the save decode tool.
if(TARGET test_game_app_saveslots)
  add_dependencies(test_game_app_saveslots data_root savedecode)
  target_compile_definitions(test_game_app_saveslots PRIVATE
    DULCETTA3_BUILT_DATA_ROOT="${KITE_DATA_ROOT}"
    DULCETTA3_SAVEDECODE="$<TARGET_FILE:savedecode>")
endif()

# The title's and the splashes' tests run the game on the built data root; the title's window
# test and the program's process tests (signals, a single copy) also start the program.
foreach(t test_game_screens_title test_game_screens_title_gui test_game_screens_splash
    test_game_app_process test_game_app_process_gui)
  if(TARGET ${t})
    add_dependencies(${t} data_root dulcetta3)
    target_compile_definitions(${t} PRIVATE
      DULCETTA3_BUILT_DATA_ROOT="${KITE_DATA_ROOT}"
      DULCETTA3_PROGRAM="$<TARGET_FILE:dulcetta3>")
  endif()
endforeach()

# The scene's tests read the sample shop and its dialogs; its window test runs the game, all
# over the built data root.
kite_use_built_data_root(test_game_shopfloor_shop_layout test_game_shopfloor_scene_base
    test_game_shopfloor_scene_assets test_game_shopfloor_scene_assets_gui)

# The screen base's tests run the game's test application on the built data root.
kite_use_built_data_root(test_game_screens_screen_base test_game_screens_shared_dialogs
    test_game_screens_trophies)

# The dialog tests build the templates of the built data root with its skin and fonts.
kite_use_built_data_root(test_game_dialogs_dialog_template test_game_dialogs_dialog_base
    test_game_dialogs_dialog_base_gui)

# The game dialogs' tests build their dialogs from the sample templates and skin of the built
# data root.
kite_use_built_data_root(test_game_dialogs_game_dialogs)

# The slot, high-score and save-chain dialogs' tests build their dialogs from the sample
# templates of the built data root.
kite_use_built_data_root(test_game_dialogs_slot_dialogs test_game_dialogs_highscore_dialog
    test_game_dialogs_save_chain)

# The comics screen's tests run the game on the built data root (with the comics fixtures
# beside it) and its window test on the sample pack; the main menu's, the gallery's and the map's
# tests (and its icons') and their window tests run it on the built data root's layouts and
# pictures.
kite_use_built_data_root(test_game_screens_comics test_game_screens_comics_gui
    test_game_screens_main_menu_layers test_game_screens_main_menu_layers_gui
    test_game_screens_gallery test_game_screens_gallery_gui
    test_game_screens_map_screen test_game_screens_map_screen_gui
    test_game_screens_map_icons test_game_screens_map_icons_gui)

# The card designer's tests load the sample card layout of the built data root with its
# pictures and generated fonts.
kite_use_built_data_root(test_game_ecard_designer)
# The e-card screen's tests and its window test run the game on the built data root's page
# layouts, dialogs, pictures and texts.
kite_use_built_data_root(test_game_ecard_screen test_game_ecard_screen_gui test_game_ecard_dialogs
    test_game_ecard_send test_game_ecard_send_gui)

# The machine kinds', the phone's and the TV's tests and the heroine manager's show a game
# screen on a headless game, and the machine kinds' window test runs the game, over the built
# data root.
kite_use_built_data_root(test_game_shopfloor_machine_kinds test_game_shopfloor_machine_kinds_gui
    test_game_shopfloor_phone_tv
    test_game_customers_heroine_manager)

# The club and hint tests show hints and the tutorial arrow on a game screen over the sample
# shop of the built data root.
kite_use_built_data_root(test_game_shopfloor_club_hints)

# The power-ups' tests read the sample pictures, rules, sugar-rush day and thumbs-up of the
# built data root.
kite_use_built_data_root(test_game_shopfloor_powerup_config)
# The shop floor's tests run the sample customers on a game screen of a headless game, and its
# window test runs the game, over the built data root.
kite_use_built_data_root(test_game_customers_customer_floor test_game_customers_customer_floor_gui)
# The tutorial's tests run its scripts on a tutorial screen with the sample customers, over
# the built data root.
kite_use_built_data_root(test_game_shopfloor_tutorial)

# The conveyor's tests run its test game on the built data root's area, catalogues and puff; its
# window test runs the game in a window over it.
kite_use_built_data_root(test_game_minigames_conveyor test_game_minigames_conveyor_gui)

# The trophy room's tests and its window test run the game on the built data root's room.
kite_use_built_data_root(test_game_screens_trophy_room test_game_screens_trophy_room_gui)
# The closet's tests and its window test run the game on the built data root's closet files
# (and on a copy of it with an expansion pack's outfit file).
kite_use_built_data_root(test_game_screens_closet test_game_screens_closet_gui)

# The cake-building base's tests load the sample catalogues of the cake-building screens, and its
# window test shows the wedding-cake screen, over the built data root.
kite_use_built_data_root(test_game_minigames_cake_building test_game_minigames_cake_building_gui)
# The special upgrades' tests run them on a game screen over the sample shop of the built data
# root, with its animation files and texts.
kite_use_built_data_root(test_game_shopfloor_special_upgrades)
# The boxing game's tests run it on the built data root's sample mini-game, area and
# catalogues; its window test runs the game in a window over it.
kite_use_built_data_root(test_game_minigames_vuzev_odado test_game_minigames_vuzev_odado_gui)

# The serving game's tests run it on the built data root's shop, belt scenery and dialogs; its
# window test runs the game with the sample customers over it.
kite_use_built_data_root(test_game_minigames_roruz_e_veda test_game_minigames_roruz_e_veda_gui)
# The equipment shop's tests show the shop of the sample location through the screen manager,
# and its window test runs the game, over the built data root.
kite_use_built_data_root(test_game_screens_shop_screen test_game_screens_shop_screen_gui)
# Buying, pointing and moving machines in the shop run on the same sample shop.
kite_use_built_data_root(test_game_screens_shop_purchase test_game_screens_shop_purchase_gui)

# The copying game's round, scoring and result run its screen on the built data root's sample
# level, screen folder and dialogs.
kite_use_built_data_root(test_game_minigames_copy_zozu_round test_game_minigames_copy_zozu_round_gui)
# The game screen's answers are clicked in the sample dialogs of the built data root.
kite_use_built_data_root(test_game_shopfloor_game_screen_answers)
# The tutorial screen's tests show the lessons on the sample shop of the built data root.
kite_use_built_data_root(test_game_shopfloor_tutorial_screen)
# The tutorial screen's window test lays out a root of its own from the sample content and what
# the generators wrote.
if(TARGET test_game_shopfloor_tutorial_screen_gui)
  add_dependencies(test_game_shopfloor_tutorial_screen_gui data_root)
  target_compile_definitions(test_game_shopfloor_tutorial_screen_gui PRIVATE
    DULCETTA3_BUILT_DATA_ROOT="${KITE_DATA_ROOT}"
    DULCETTA3_DATA_SOURCE="${KITE_DATA_SOURCE}"
    DULCETTA3_GENERATED_DATA="${KITE_GENERATED_DATA}")
endif()

# The movie screen's tests and its window test run the game on the built data root's movie
# table and placeholder movies.
kite_use_built_data_root(test_game_screens_movie_screen test_game_screens_movie_screen_gui)

# The copying game's building input drives its screen on the built data root's sample day.
kite_use_built_data_root(test_game_minigames_copy_zozu_build test_game_minigames_copy_zozu_build_gui)

# The wedding-cake creator's tests, and its window test, run its screen on the built data
# root's sample folder.
kite_use_built_data_root(test_game_minigames_wedding_zozu test_game_minigames_wedding_zozu_gui)

# The game's own benchmarks run over the built data root; the start-up benchmark also over the
# same root packed into main.pak, laid out in a folder of its own.
# The career's player plays the shipped days from the main menu on, and the tutorial lessons
# by their hints, also in a real window.
kite_use_built_data_root(test_game_career test_game_career_gui)

# The text-fit check measures the shipped texts with the built root's fonts.
kite_use_built_data_root(test_game_text_fit)

kite_use_built_data_root(bench_GameFrameBench bench_IdleScreensBench bench_StartupBench)
if(TARGET bench_StartupBench)
  set(kite_packed_root ${CMAKE_BINARY_DIR}/packed-data-root)
  add_custom_command(OUTPUT ${kite_packed_root}/main.pak
    COMMAND ${CMAKE_COMMAND} -DSOURCE=${KITE_DATA_SOURCE} -DGENERATED=${KITE_GENERATED_DATA}
      -DTARGET=${kite_packed_root} -DEMPTY=${CMAKE_BINARY_DIR}/data-empty
      -DSTAGE=${CMAKE_BINARY_DIR}/packed-data-stage "-DPATTERNS=${DULCETTA3_LOOSE_DATA_PATTERNS}"
      -DPAKBUILD=$<TARGET_FILE:pakbuild> -P ${CMAKE_SOURCE_DIR}/cmake/LayOutData.cmake
    DEPENDS pakbuild ${kite_data_files} ${kite_generator_stamps}
      ${CMAKE_SOURCE_DIR}/cmake/LayOutData.cmake
    COMMENT "Packing the data root into packed-data-root/main.pak"
    VERBATIM)
  add_custom_target(packed_data_root DEPENDS ${kite_packed_root}/main.pak)
  if(kite_generator_targets)
    add_dependencies(packed_data_root ${kite_generator_targets})
  endif()
  add_dependencies(bench_StartupBench packed_data_root)
  target_compile_definitions(bench_StartupBench PRIVATE
    DULCETTA3_PACKED_DATA_ROOT="${kite_packed_root}")
endif()
