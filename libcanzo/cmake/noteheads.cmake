# The note head group names and the head symbol table, generated from gen/noteheads.txt into a
# fragment that notehead.cpp includes; symbol names are checked against the generated symid.h.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(_noteheads_gen_dir "${CMAKE_CURRENT_BINARY_DIR}/generated/noteheads")
set(_noteheads_symid "${CMAKE_CURRENT_BINARY_DIR}/generated/symbols/symid.h")
add_custom_command(
  OUTPUT "${_noteheads_gen_dir}/noteheadtable.inc"
  COMMAND Python3::Interpreter "${CMAKE_CURRENT_SOURCE_DIR}/gen/gen_noteheads.py"
          "${CMAKE_CURRENT_SOURCE_DIR}/gen/noteheads.txt" "${_noteheads_symid}" "${_noteheads_gen_dir}"
  DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/gen/gen_noteheads.py"
          "${CMAKE_CURRENT_SOURCE_DIR}/gen/gen_symbols.py"
          "${CMAKE_CURRENT_SOURCE_DIR}/gen/noteheads.txt"
          "${_noteheads_symid}"
  COMMENT "Generating the note head tables"
  VERBATIM)
add_custom_target(canzo_notehead_tables DEPENDS "${_noteheads_gen_dir}/noteheadtable.inc")
target_sources(canzo_engine PRIVATE "${_noteheads_gen_dir}/noteheadtable.inc")
target_include_directories(canzo_engine PRIVATE "${_noteheads_gen_dir}")
add_dependencies(canzo_engine canzo_notehead_tables)
