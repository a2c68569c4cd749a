# Data we author for the program's shared folder. It is installed beside the
# program and copied into the build tree, where a program run from the build
# folder finds it at <build>/share/canzo-portable-3.6/.

set(CANZO_SHARE_SUBDIR "share/canzo-portable-3.6")
file(GLOB _canzo_styles CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/share/styles/*.xml)
file(GLOB _canzo_locale CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/share/locale/*.xml)

set(_canzo_share_out "")
foreach(f ${_canzo_styles} ${_canzo_locale})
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
add_custom_target(canzo_share ALL DEPENDS ${_canzo_share_out})

install(FILES ${_canzo_styles} DESTINATION ${CANZO_SHARE_SUBDIR}/styles)
install(FILES ${_canzo_locale} DESTINATION ${CANZO_SHARE_SUBDIR}/locale)
