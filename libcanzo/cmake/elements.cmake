# The property table and the element type table, generated from gen/properties.txt and
# gen/elementtypes.txt into fragments that property.h/.cpp and scoreelement.cpp include.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(_elements_gen_dir "${CMAKE_CURRENT_BINARY_DIR}/generated/elements")
set(_elements_gen_outputs
  "${_elements_gen_dir}/pid.inc" "${_elements_gen_dir}/propertytable.inc"
  "${_elements_gen_dir}/elementtype.inc" "${_elements_gen_dir}/elementtypetable.inc"
  "${_elements_gen_dir}/elementtypenames.inc")
add_custom_command(
  OUTPUT ${_elements_gen_outputs}
  COMMAND Python3::Interpreter "${CMAKE_CURRENT_SOURCE_DIR}/gen/gen_elementtables.py"
          "${CMAKE_CURRENT_SOURCE_DIR}/gen/properties.txt"
          "${CMAKE_CURRENT_SOURCE_DIR}/gen/elementtypes.txt" "${_elements_gen_dir}"
  DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/gen/gen_elementtables.py"
          "${CMAKE_CURRENT_SOURCE_DIR}/gen/properties.txt"
          "${CMAKE_CURRENT_SOURCE_DIR}/gen/elementtypes.txt"
  COMMENT "Generating the property and element type tables"
  VERBATIM)
add_custom_target(canzo_element_tables DEPENDS ${_elements_gen_outputs})
target_sources(canzo_engine PRIVATE ${_elements_gen_outputs})
target_include_directories(canzo_engine PUBLIC "${_elements_gen_dir}")
add_dependencies(canzo_engine canzo_element_tables)
