# Data we author for the program's shared folder. It is installed beside the
# program and copied into the build tree, where a program run from the build
# folder finds it at <build>/share/canzo-portable-3.6/.

set(CANZO_SHARE_SUBDIR "share/canzo-portable-3.6")
file(GLOB _canzo_styles CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/share/styles/*.xml)
file(GLOB _canzo_locale CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/share/locale/*.xml)
file(GLOB _canzo_instruments CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/share/instruments/*.xml)
# score templates: templates/NN-Category/NN-Name.cvcx
file(GLOB_RECURSE _canzo_templates CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}/share
     ${CMAKE_SOURCE_DIR}/share/templates/*.cvcx)

set(_canzo_share_out "")
foreach(f ${_canzo_styles} ${_canzo_locale} ${_canzo_instruments})
  get_filename_component(n ${f} NAME)
  get_filename_component(d ${f} DIRECTORY)
  get_filename_component(d ${d} NAME)
  set(dst ${CMAKE_BINARY_DIR}/${CANZO_SHARE_SUBDIR}/${d}/${n})
  add_custom_command(OUTPUT ${dst}
                     COMMAND ${CMAKE_COMMAND} -E copy_if_different ${f} ${dst}
                     DEPENDS ${f}
                     COMMENT "Copying ${n} to the build tree's shared folder")
  list(APPEND _canzo_share_out ${dst})
endforeach()
# guided tours: tours/*.tour
file(GLOB_RECURSE _canzo_tours CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}/share ${CMAKE_SOURCE_DIR}/share/tours/*.tour)
foreach(rel ${_canzo_templates} ${_canzo_tours})
  set(dst ${CMAKE_BINARY_DIR}/${CANZO_SHARE_SUBDIR}/${rel})
  add_custom_command(OUTPUT ${dst}
                     COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_SOURCE_DIR}/share/${rel} ${dst}
                     DEPENDS ${CMAKE_SOURCE_DIR}/share/${rel}
                     COMMENT "Copying ${rel} to the build tree's shared folder")
  list(APPEND _canzo_share_out ${dst})
endforeach()
# built-in workspaces: each document packed into its workspace file
find_package(Python3 REQUIRED COMPONENTS Interpreter)
file(GLOB _canzo_workspaces CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/share/workspaces/*.xml)
set(_canzo_workspace_files "")
foreach(f ${_canzo_workspaces})
  get_filename_component(n ${f} NAME_WE)
  set(dst ${CMAKE_BINARY_DIR}/${CANZO_SHARE_SUBDIR}/workspaces/${n}.workspace)
  add_custom_command(OUTPUT ${dst}
                     COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/${CANZO_SHARE_SUBDIR}/workspaces
                     COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/scripts/make_workspace.py ${f} ${dst}
                     DEPENDS ${f} ${CMAKE_SOURCE_DIR}/scripts/make_workspace.py
                     COMMENT "Packing the workspace ${n}")
  list(APPEND _canzo_share_out ${dst})
  list(APPEND _canzo_workspace_files ${dst})
endforeach()
# the default paper and background textures, generated
set(_canzo_wallpaper_dir ${CMAKE_BINARY_DIR}/${CANZO_SHARE_SUBDIR}/wallpaper)
set(_canzo_wallpapers ${_canzo_wallpaper_dir}/background1.png ${_canzo_wallpaper_dir}/paper5.png)
add_custom_command(OUTPUT ${_canzo_wallpapers}
                   COMMAND ${CMAKE_COMMAND} -E make_directory ${_canzo_wallpaper_dir}
                   COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/scripts/make_wallpaper.py ${_canzo_wallpaper_dir}
                   DEPENDS ${CMAKE_SOURCE_DIR}/scripts/make_wallpaper.py
                   COMMENT "Making the default wallpapers")
list(APPEND _canzo_share_out ${_canzo_wallpapers})
add_custom_target(canzo_share ALL DEPENDS ${_canzo_share_out})

install(FILES ${_canzo_styles} DESTINATION ${CANZO_SHARE_SUBDIR}/styles)
install(FILES ${_canzo_locale} DESTINATION ${CANZO_SHARE_SUBDIR}/locale)
install(FILES ${_canzo_instruments} DESTINATION ${CANZO_SHARE_SUBDIR}/instruments)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/share/templates/ DESTINATION ${CANZO_SHARE_SUBDIR}/templates
        FILES_MATCHING PATTERN "*.cvcx")
install(DIRECTORY ${CMAKE_SOURCE_DIR}/share/tours/ DESTINATION ${CANZO_SHARE_SUBDIR}/tours
        FILES_MATCHING PATTERN "*.tour")
install(FILES ${_canzo_workspace_files} DESTINATION ${CANZO_SHARE_SUBDIR}/workspaces)
install(FILES ${_canzo_wallpapers} DESTINATION ${CANZO_SHARE_SUBDIR}/wallpaper)
