# Warnings for the project's own targets; third-party code is left alone.
function(tintwave_warnings target)
  if(MSVC)
    target_compile_options(${target} PRIVATE /W4 $<$<BOOL:${TINTWAVE_WERROR}>:/WX>)
  else()
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic
                           $<$<BOOL:${TINTWAVE_WERROR}>:-Werror>)
  endif()
endfunction()
