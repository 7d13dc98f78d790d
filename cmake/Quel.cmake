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

# Fuzz builds trace coverage only in the engine and game folders, where the
# readers are, and in the platform's byte parsers (see platform/): the fuzzer
# walks every counter after every run, and the platform's drawing, clock and
# backends would only add counters and comparisons it never steers by.
set(QUEL_FUZZ_COVER_FLAGS -fsanitize=fuzzer-no-link)

# quel_cp950_texts(<list variable>): the *_texts.cpp files of the list hold
# Big5 text tables written in UTF-8, to be stored as CP950 bytes. g++ does
# that itself (-fexec-charset=CP950); clang only stores UTF-8, so for it each
# such file is replaced by a generated copy that spells its non-ASCII
# characters as octal escapes of their CP950 bytes.
function(quel_cp950_texts list_var)
  set(out)
  foreach(s ${${list_var}})
    if(NOT s MATCHES "_texts\\.cpp$")
      list(APPEND out ${s})
    elseif(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      set_source_files_properties(${s} PROPERTIES COMPILE_OPTIONS "-fexec-charset=CP950")
      list(APPEND out ${s})
    else()
      file(RELATIVE_PATH rel ${QUEL_ROOT} ${s})
      set(gen ${CMAKE_BINARY_DIR}/cp950/${rel})
      get_filename_component(gen_dir ${gen} DIRECTORY)
      add_custom_command(OUTPUT ${gen}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${gen_dir}
        COMMAND python3 ${QUEL_ROOT}/cmake/cp950_escapes.py ${s} ${gen}
        DEPENDS ${s} ${QUEL_ROOT}/cmake/cp950_escapes.py VERBATIM)
      list(APPEND out ${gen})
    endif()
  endforeach()
  set(${list_var} ${out} PARENT_SCOPE)
endfunction()

# quel_game_library(<folder>): every .cpp under the folder becomes the static
# library quel_<folder>, on the platform; the top level links it to the tiers
# below it. Files named *_texts.cpp hold Big5 text tables and are compiled
# with the CP950 execution charset.
function(quel_game_library folder)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT srcs)
    set(stub ${CMAKE_CURRENT_BINARY_DIR}/${folder}_empty.cpp)
    # Written only when its text changes, so a new configure rebuilds nothing.
    file(CONFIGURE OUTPUT ${stub} CONTENT "// ${folder} has no sources yet\n")
    set(srcs ${stub})
  endif()
  quel_cp950_texts(srcs)
  set(name quel_${folder})
  add_library(${name} STATIC ${srcs})
  quel_target_flags(${name})
  if(QUEL_FUZZ)
    target_compile_options(${name} PRIVATE ${QUEL_FUZZ_COVER_FLAGS})
  endif()
  target_include_directories(${name} PUBLIC ${QUEL_ROOT})
  target_link_libraries(${name} PUBLIC platform_core)
endfunction()

# quel_game_group(<folders>): the game folders call one another both ways
# (a stage script opens screens, screens run the script), so they link as one
# group, quel_game, each on the engine below them.
function(quel_game_group)
  set(libs)
  foreach(dir ${ARGN})
    target_link_libraries(quel_${dir} PUBLIC quel_frame)
    list(APPEND libs quel_${dir})
  endforeach()
  list(JOIN libs "," joined)
  add_library(quel_game INTERFACE)
  target_link_libraries(quel_game INTERFACE "$<LINK_GROUP:RESCAN,${joined}>" quel_frame)
endfunction()
