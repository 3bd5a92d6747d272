# Runs at install time when the install strips (cmake --install --strip, and CPack): the plain
# strip keeps the compiler's .comment and .note sections, which no one needs at run time.
if(NOT CMAKE_INSTALL_DO_STRIP OR NOT PLOTARIS_STRIP)
    return()
endif()
set(program "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/${PLOTARIS_PROGRAM_PATH}")
execute_process(
    COMMAND "${PLOTARIS_STRIP}" --remove-section=.comment --remove-section=.note "${program}"
    RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "could not strip ${program}")
endif()
