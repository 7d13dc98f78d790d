# Shared compile settings and the per-folder library helper.

set(QUEL_ROOT ${CMAKE_CURRENT_LIST_DIR}/..)

# The game relies on 32-bit wrap-around, plain char being signed, unfused
# float maths and pixel code that reads one buffer through several widths.
set(QUEL_GAME_FLAGS -fsigned-char -fwrapv -ffp-contract=off -fno-strict-aliasing)

function(quel_target_flags target)
  target_compile_options(${target} PRIVATE -Wall -Wextra ${QUEL_GAME_FLAGS})
  if(QUEL_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

if(QUEL_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

# Text tables are written in UTF-8 and stored as CP950 bytes. Only g++ can
# convert the execution charset; clang (used for the fuzz build alone) keeps
# UTF-8 there, which the readers under fuzzing never look at.
function(quel_big5_source src)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    set_source_files_properties(${src} PROPERTIES COMPILE_OPTIONS "-fexec-charset=CP950")
  elseif(NOT QUEL_FUZZ)
    message(FATAL_ERROR "Big5 text tables need g++ (-fexec-charset=CP950)")
  endif()
endfunction()

# quel_game_library(<folder>): every .cpp under the folder (outside app/)
# becomes the static library quel_<folder>. Files named *_texts.cpp hold Big5
# text tables and are compiled with the CP950 execution charset.
function(quel_game_library folder)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  list(FILTER srcs EXCLUDE REGEX "/app/")
  if(NOT srcs)
    set(stub ${CMAKE_CURRENT_BINARY_DIR}/${folder}_empty.cpp)
    file(WRITE ${stub} "// ${folder} has no sources yet\n")
    set(srcs ${stub})
  endif()
  set(name quel_${folder})
  add_library(${name} STATIC ${srcs})
  quel_target_flags(${name})
  target_include_directories(${name} PUBLIC ${QUEL_ROOT})
  target_link_libraries(${name} PUBLIC platform_core)
  foreach(s ${srcs})
    if(s MATCHES "_texts\\.cpp$")
      quel_big5_source(${s})
    endif()
  endforeach()
endfunction()

# The game folders call one another both ways (start-up pushes the title
# screen, screens call back into the frame), so they link as one group.
function(quel_game_group)
  set(libs)
  foreach(dir ${ARGN})
    list(APPEND libs quel_${dir})
  endforeach()
  list(JOIN libs "," joined)
  add_library(quel_game INTERFACE)
  target_link_libraries(quel_game INTERFACE "$<LINK_GROUP:RESCAN,${joined}>")
endfunction()
