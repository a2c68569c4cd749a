# The preference table, generated from gen/preferences.txt.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(_pref_gen_dir "${CMAKE_CURRENT_BINARY_DIR}/generated/preferences")
add_custom_command(
  OUTPUT "${_pref_gen_dir}/preferencetable.cpp"
  COMMAND Python3::Interpreter "${CMAKE_CURRENT_SOURCE_DIR}/gen/gen_preferences.py"
          "${CMAKE_CURRENT_SOURCE_DIR}/gen/preferences.txt" "${_pref_gen_dir}"
  DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/gen/gen_preferences.py"
          "${CMAKE_CURRENT_SOURCE_DIR}/gen/gen_symbols.py"
          "${CMAKE_CURRENT_SOURCE_DIR}/gen/preferences.txt"
  COMMENT "Generating the preference table"
  VERBATIM)
target_sources(canzo_engine PRIVATE "${_pref_gen_dir}/preferencetable.cpp")
