# The program's version text, for the version functions of utils.cpp only.
set_property(SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/core/utils.cpp APPEND PROPERTY
  COMPILE_DEFINITIONS CANTOVIA_VERSION="${PROJECT_VERSION}")
