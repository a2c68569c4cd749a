# Symbol ids and their name tables, generated from the SMuFL glyph-name list copied into the
# resource tree and from gen/symbols.json (own symbols, old names, common symbols).
find_package(Python3 REQUIRED COMPONENTS Interpreter)

set(_sym_dir "${CMAKE_CURRENT_BINARY_DIR}/generated/symbols")
set(_sym_out "${_sym_dir}/symid.h" "${_sym_dir}/symtables.cpp")
add_custom_command(
  OUTPUT ${_sym_out}
  COMMAND Python3::Interpreter "${CMAKE_CURRENT_SOURCE_DIR}/gen/gen_symbols.py"
          "${CANZO_RES_DIR}/fonts/smufl/glyphnames.json"
          "${CMAKE_CURRENT_SOURCE_DIR}/gen/symbols.json" "${_sym_dir}"
  DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/gen/gen_symbols.py"
          "${CMAKE_CURRENT_SOURCE_DIR}/gen/symbols.json"
          "${CANZO_RES_DIR}/fonts/smufl/glyphnames.json"
  COMMENT "Generating symbol tables"
  VERBATIM)
add_custom_target(canzo_symbol_tables DEPENDS ${_sym_out})
target_sources(canzo_engine PRIVATE ${_sym_out})
target_include_directories(canzo_engine PUBLIC "${_sym_dir}")
add_dependencies(canzo_engine canzo_symbol_tables)
