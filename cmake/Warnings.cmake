# One interface target carries the warning flags and the hardening; every project target links it.
add_library(tarvelin_warnings INTERFACE)
target_compile_options(tarvelin_warnings INTERFACE -Wall -Wextra -Wpedantic)
if(TARVELIN_WERROR)
  target_compile_options(tarvelin_warnings INTERFACE -Werror)
endif()

# The hardening Debian expects of its binaries, off in the sanitizer and fuzz builds.
# Fortification needs an optimised build; it is a definition, so that a target's own
# -U_FORTIFY_SOURCE (the test sources of the ci preset, compiled without optimisation) comes
# after it on the command line and cancels it.
if(NOT TARVELIN_SANITIZE AND NOT TARVELIN_BUILD_FUZZ)
  target_compile_options(tarvelin_warnings INTERFACE -fstack-protector-strong)
  target_compile_definitions(tarvelin_warnings INTERFACE
    $<$<NOT:$<CONFIG:Debug>>:_FORTIFY_SOURCE=2>)
  target_link_options(tarvelin_warnings INTERFACE LINKER:-z,relro,-z,now)
endif()
