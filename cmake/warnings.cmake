# Our own code builds clean with these; library headers are included as SYSTEM so their warnings stay theirs.
set(TT_WARNINGS -Wall -Wextra -Wpedantic -Wshadow=local -Wnon-virtual-dtor)
