# Language level, warnings and the sanitizer switch shared by the game and the
# input library (which also builds on its own).

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)

option(KELVARO_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
if(KELVARO_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
add_compile_options(-Wall -Wextra -Wshadow)

# CI builds with warnings as errors, so a new warning cannot land.
option(KELVARO_WERROR "Treat compiler warnings as errors" OFF)
if(KELVARO_WERROR)
  add_compile_options(-Werror)
endif()
