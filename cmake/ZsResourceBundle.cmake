# zs_add_resource_bundle(TARGET XML SOURCE_DIR): pages, pictures and icons
# compiled into whatever links TARGET (docs/html-dialog-host.md names the
# paths); usable in every folder, whatever order they are added in. An
# OBJECT library, because the bundle registers itself from a constructor
# that nothing references: inside a static library the linker would leave
# it out.
find_program(GLIB_COMPILE_RESOURCES glib-compile-resources REQUIRED)
function(zs_add_resource_bundle target xml sourceDir)
  set(generated ${CMAKE_CURRENT_BINARY_DIR}/${target}.c)
  execute_process(
    COMMAND ${GLIB_COMPILE_RESOURCES} --generate-dependencies --sourcedir=${sourceDir} ${xml}
    OUTPUT_VARIABLE dependencies OUTPUT_STRIP_TRAILING_WHITESPACE)
  string(REPLACE "\n" ";" dependencies "${dependencies}")
  add_custom_command(
    OUTPUT ${generated}
    COMMAND ${GLIB_COMPILE_RESOURCES} --generate-source --sourcedir=${sourceDir}
            --target=${generated} ${xml}
    DEPENDS ${xml} ${dependencies}
    VERBATIM)
  add_library(${target} OBJECT ${generated})
  set_source_files_properties(${generated} PROPERTIES COMPILE_OPTIONS "-w")
  target_link_libraries(${target} PRIVATE zs_gui_host)
endfunction()
