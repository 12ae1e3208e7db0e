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
