# The style id enumeration and the table of style defaults, generated from gen/styledef.txt.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(_style_gen_dir "${CMAKE_CURRENT_BINARY_DIR}/gen")
set(_style_gen_outputs "${_style_gen_dir}/sid.h" "${_style_gen_dir}/styledef.cpp")
add_custom_command(
  OUTPUT ${_style_gen_outputs}
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/gen/gen_styledef.py
          ${CMAKE_CURRENT_SOURCE_DIR}/gen/styledef.txt ${_style_gen_dir}
  DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/gen/gen_styledef.py ${CMAKE_CURRENT_SOURCE_DIR}/gen/styledef.txt
  COMMENT "Generating the style table"
  VERBATIM)
# sid.h declares a Q_NAMESPACE; AUTOMOC picks up generated headers listed as sources.
target_sources(canzo_engine PRIVATE ${_style_gen_outputs})
target_include_directories(canzo_engine PUBLIC ${_style_gen_dir})
