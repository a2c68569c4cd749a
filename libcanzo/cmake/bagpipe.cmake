# The bagpipe embellishment table, generated from gen/bagpipe.txt.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(_bagpipe_gen_dir "${CMAKE_CURRENT_BINARY_DIR}/generated/bagpipe")
set(_bagpipe_gen_outputs "${_bagpipe_gen_dir}/bagpipetable.cpp")
add_custom_command(
  OUTPUT ${_bagpipe_gen_outputs}
  COMMAND Python3::Interpreter "${CMAKE_CURRENT_SOURCE_DIR}/gen/gen_bagpipe.py"
          "${CMAKE_CURRENT_SOURCE_DIR}/gen/bagpipe.txt" "${_bagpipe_gen_dir}"
  DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/gen/gen_bagpipe.py"
          "${CMAKE_CURRENT_SOURCE_DIR}/gen/gen_symbols.py"
          "${CMAKE_CURRENT_SOURCE_DIR}/gen/bagpipe.txt"
  COMMENT "Generating the bagpipe embellishment table"
  VERBATIM)
add_custom_target(canzo_bagpipe_table DEPENDS ${_bagpipe_gen_outputs})
target_sources(canzo_engine PRIVATE ${_bagpipe_gen_outputs})
add_dependencies(canzo_engine canzo_bagpipe_table)
