# The line differ of diff/ is the header-only diff template library (Debian: libdtl-dev).
find_path(DTL_INCLUDE_DIR dtl/dtl.hpp)
if(NOT DTL_INCLUDE_DIR)
  message(FATAL_ERROR "dtl (diff template library) not found: install the Debian package libdtl-dev (scripts/deps.sh)")
endif()
target_include_directories(canzo_engine SYSTEM PRIVATE ${DTL_INCLUDE_DIR})
