# The accidental type enumeration and the accidental table, generated from gen/accidentals.txt;
# the symbol names are checked against the same lists that the symbol ids come from.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(_acc_gen_dir "${CMAKE_CURRENT_BINARY_DIR}/generated/accidentals")
set(_acc_gen_outputs "${_acc_gen_dir}/accidentaltype.h" "${_acc_gen_dir}/accidentaltable.cpp")
add_custom_command(
  OUTPUT ${_acc_gen_outputs}
  COMMAND Python3::Interpreter "${CMAKE_CURRENT_SOURCE_DIR}/gen/gen_accidentals.py"
          "${CMAKE_CURRENT_SOURCE_DIR}/gen/accidentals.txt"
          "${CANZO_RES_DIR}/fonts/smufl/glyphnames.json"
          "${CMAKE_CURRENT_SOURCE_DIR}/gen/symbols.json" "${_acc_gen_dir}"
  DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/gen/gen_accidentals.py"
          "${CMAKE_CURRENT_SOURCE_DIR}/gen/gen_symbols.py"
          "${CMAKE_CURRENT_SOURCE_DIR}/gen/accidentals.txt"
          "${CMAKE_CURRENT_SOURCE_DIR}/gen/symbols.json"
          "${CANZO_RES_DIR}/fonts/smufl/glyphnames.json"
  COMMENT "Generating the accidental table"
  VERBATIM)
# accidentaltype.h declares a Q_NAMESPACE; AUTOMOC picks up generated headers listed as sources.
add_custom_target(canzo_accidental_table DEPENDS ${_acc_gen_outputs})
target_sources(canzo_engine PRIVATE ${_acc_gen_outputs})
target_include_directories(canzo_engine PUBLIC "${_acc_gen_dir}")
add_dependencies(canzo_engine canzo_accidental_table)
