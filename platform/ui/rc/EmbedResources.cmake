# korvalin_embed_resources(<target> <script.rc> [<included or named files>...])
# Compiles the resource script and the files it includes into <target> as
# text; at start-up they register with AfxRegisterEmbeddedResources, and
# AfxLoadResourceScript parses them. Editing a file regenerates the source.
function(korvalin_embed_resources target script)
  set(files ${script} ${ARGN})
  set(inputs)
  foreach(file IN LISTS files)
    get_filename_component(path "${file}" ABSOLUTE)
    list(APPEND inputs "${path}")
  endforeach()
  set(output "${CMAKE_CURRENT_BINARY_DIR}/${target}_resources.cpp")
  string(REPLACE ";" "|" joined "${inputs}")
  add_custom_command(
    OUTPUT "${output}"
    COMMAND ${CMAKE_COMMAND} "-DINPUTS=${joined}" "-DOUTPUT=${output}"
            -P "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/EmbedResourcesGenerate.cmake"
    DEPENDS ${inputs} "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/EmbedResourcesGenerate.cmake"
    COMMENT "Embedding resources of ${target}"
    VERBATIM)
  target_sources(${target} PRIVATE "${output}")
endfunction()
