include(CheckCXXCompilerFlag)

# Our own code builds clean with these; library headers are included as SYSTEM so their warnings stay theirs.
set(TT_WARNINGS -Wall -Wextra -Wpedantic -Wnon-virtual-dtor)
# GCC's spelling; clang knows no "=local" form and warns of an unknown option on every file.
check_cxx_compiler_flag(-Wshadow=local TT_HAS_WSHADOW_LOCAL)
if(TT_HAS_WSHADOW_LOCAL)
  list(APPEND TT_WARNINGS -Wshadow=local)
endif()
