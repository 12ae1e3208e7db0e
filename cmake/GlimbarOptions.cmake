# Compiler settings shared by every target of the project.
function(glimbar_target_defaults target)
    target_compile_options(${target} PRIVATE -Wall -Wextra)
    if(GLIMBAR_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
endfunction()

if(GLIMBAR_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
endif()

# Fuzzing: every object gets libFuzzer's coverage hooks and the sanitizers;
# the fuzz targets in tests/fuzz add libFuzzer's driver.
if(GLIMBAR_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
        message(FATAL_ERROR "GLIMBAR_FUZZ needs clang (CC=clang CXX=clang++)")
    endif()
    add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
                        -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
endif()
